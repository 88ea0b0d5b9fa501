/*
 * Times how long an energy project takes to recalculate one variant after an edit, with growing
 * numbers of facades and of variants in the file. The commit counter is read before and after each
 * calculation, and a benchmark whose count is off is reported as an error.
 */
#include "support/energy_project.h"
#include "support/ratio.h"

namespace {

/// The balance of one variant after its volume was edited, which must be written in one commit.
bench::Body recalculate(int variantCount, int facadeCount) {
    return [=](benchmark::State& state) {
        bench::EnergyProject project(variantCount, facadeCount);
        const auto edit = [&] {
            project.editVolume();
            const quint32 before = project.commits();
            benchmark::DoNotOptimize(project.energy().getCalcResultsVariante());
            return project.commits() == before + 1;
        };
        // One round ahead of the loop keeps the first calculation out of the measurement.
        if (!edit()) {
            state.SkipWithError("the calculation was not written in one commit");
            return;
        }
        bool single = true;
        // The edit stands left of the "and" so that it still runs after a failed round.
        for ([[maybe_unused]] auto iteration : state)
            single = edit() && single;
        if (!single)
            state.SkipWithError("the calculation was not written in one commit");
    };
}

const bench::Ratio facades("Heat balance: 20 : 2 facades", 12, recalculate(1, 20), recalculate(1, 2));
const bench::Ratio variants("Heat balance: 20 : 1 variants in the file", 1.2, recalculate(20, 20), recalculate(1, 20));

}  // namespace
