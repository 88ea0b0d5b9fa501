/// How a strand's heat is shared out: the sun first, then the base generator, and the rest to the peak generator.
#pragma once

#include "energymod/plant/generators/generator_list.h"

namespace plant {

/// The share of a base or peak generator; 0 in a ventilation strand.
float CalcAlpha(const GeneratorList& list, C4701Erzeuger& generator, PlantKind plantKind);

/// The share of a base generator that gets help, or is switched off, below the outside temperature `tBiv`.
float CalcAlphaBiv(float tBiv, Bivalence bivType);

}  // namespace plant
