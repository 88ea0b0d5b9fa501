#include "support/energy_project.h"
#include "support/ratio.h"

namespace {

/// The balance of one variant after its volume was edited.
bench::Body recalculate(int variantCount, int facadeCount) {
    return [=](benchmark::State& state) {
        bench::EnergyProject project(variantCount, facadeCount);
        const auto edit = [&] {
            project.editVolume();
            benchmark::DoNotOptimize(project.energy().getCalcResultsVariante());
        };
        edit();
        for ([[maybe_unused]] auto iteration : state)
            edit();
    };
}

const bench::Ratio facades("Heat balance: 20 : 2 facades", 12, recalculate(1, 20), recalculate(1, 2));
const bench::Ratio variants("Heat balance: 20 : 1 variants in the file", 1.2, recalculate(20, 20), recalculate(1, 20));

}  // namespace
