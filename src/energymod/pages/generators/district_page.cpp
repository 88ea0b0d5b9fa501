// What the page of district heat or combined heat and power shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/district_heat.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701Fern> districtLayout(GeneratorKind) {
    using F = C4701Fern;
    return {
        "CEVUC4701ErzFern",
        nullptr,
        false,
        {{"Bivalenter Betrieb",
          {helped(choice<F>("zqBetrieb", "Betriebsweise", bound<F>(&F::BivTyp), listOf(FillEnumColBivalenz), bivalent),
                  fixedHelp(operationHelp())),
           {.name = "zqBiv",
            .caption = "Bivalenzpunkt",
            .settings = celsius(0, -10, 5, 3),
            .value = bound<F>(&F::tBiv, &F::setTBiv),
            .open = bivalentTyped,
            .help = fixedHelp(bivalencePointHelp())}}}}};
}

}  // namespace energymod::generators
