// What the page of district heat or combined heat and power shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/district_heat.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701Fern> districtLayout(GeneratorKind) {
    using F = C4701Fern;
    return {"CEVUC4701ErzFern",
            nullptr,
            false,
            {{"Bivalenter Betrieb",
              {choice<F>("zqBetrieb", "Betriebsweise", bound<F>(&F::BivTyp), listOf(FillEnumColBivalenz), bivalent),
               {.name = "zqBiv",
                .caption = "Bivalenzpunkt",
                .settings = tip(celsius(0, -10, 5), "Außentemperatur, bis zu der die Heizlast ausschließlich mit dem "
                                                    "Grundlast-Wärmeerzeuger gedeckt wird"),
                .value = bound<F>(&F::tBiv, &F::setTBiv),
                .open = bivalentTyped}}}}};
}

}  // namespace energymod::generators
