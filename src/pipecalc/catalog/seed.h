/// The example data that a new pipe-net catalogue starts with: pipe series, insulation, a component, water and two
/// sizing strategies, read from the plain files of the library's resources.
#pragma once

#include "corehub/database/schema.h"

#include <functional>

namespace pipecalc {

/// Some tables of the catalogue and what fills them at first.
struct CataloguePart {
    std::vector<corehub::TableDef> tables;
    std::function<void(corehub::CZqConnection&)> seed = {};
};

/// The tables of pipes, insulation, components, fluids and strategies, and what fills them.
CataloguePart pipeCataloguePart();

}  // namespace pipecalc
