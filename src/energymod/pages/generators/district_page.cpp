// What the page of district heat or combined heat and power shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/district_heat.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701Fern> districtLayout(GeneratorKind) {
    // Both apply only in a bivalent heating strand, the point only where it is not the standard's; otherwise they
    // are greyed out.
    return {"CEVUC4701ErzFern",
            nullptr,
            false,
            {bivalenceGroup<C4701Fern>(listOf(FillEnumColBivalenz), bivalent, bivalentTyped)}};
}

}  // namespace energymod::generators
