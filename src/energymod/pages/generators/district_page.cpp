// What the page of district heat or combined heat and power shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/district_heat.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701Fern> districtLayout(GeneratorKind) {
    using F = C4701Fern;
    Line<F> operation =
        helped(choice<F>("zqBetrieb", "Betriebsweise", bound<F>(&F::BivTyp), listOf(FillEnumColBivalenz), always),
               fixedHelp(operationHelp()));
    Line<F> point{.name = "zqBiv",
                  .caption = "Bivalenzpunkt",
                  .settings = celsius(0, -10, 5, 3),
                  .value = bound<F>(&F::tBiv, &F::setTBiv),
                  .open = always,
                  .help = fixedHelp(bivalencePointHelp())};
    // Both apply only in a bivalent heating strand, the point only where it is not the standard's; otherwise they
    // are greyed out.
    operation.active = bivalent;
    point.active = bivalentTyped;
    return {"CEVUC4701ErzFern", nullptr, false, {{"Bivalenter Betrieb", {operation, point}}}};
}

}  // namespace energymod::generators
