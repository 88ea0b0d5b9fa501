/// The example data that a new pipe-net catalogue starts with: pipe series, insulation, a component, water and two
/// sizing strategies, read from the plain files of the library's resources.
#pragma once

#include "pipecalc/first_start.h"

namespace pipecalc {

/// The tables of pipes, insulation, components, fluids and strategies, and what fills them.
CataloguePart pipeCataloguePart();

}  // namespace pipecalc
