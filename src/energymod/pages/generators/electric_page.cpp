// What the page of an electric element shows: only how it shares the heating with a peak generator.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/electric_element.h"

namespace energymod::generators {

using namespace plant;

Layout<C4701ElektroStab> electricLayout(GeneratorKind) {
    return {"CEVUC4701ErzElektro",
            nullptr,
            false,
            {bivalenceGroup<C4701ElektroStab>(optionalBivalence(), bivalentBase, bivalentBaseChosen)}};
}

}  // namespace energymod::generators
