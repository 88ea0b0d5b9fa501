/// The tables of the catalogue "rc" of the pipe networks and the valves, and the strategy tables that a project
/// file holds as well.
#pragma once

#include "corehub/database/schema.h"

namespace pipecalc {

/// Makers, materials and series of pipes and insulations, components, fluids and strategies; parents first.
std::vector<corehub::TableDef> pipeCatalogueTables();
/// "RC_StratName" and "RC_StratReihe", in a catalogue as in a project file.
std::vector<corehub::TableDef> strategyTables();

/// The tables of the catalogue of the pipe networks and the valves: the valve catalogue's, then the pipe net's.
corehub::DatabaseDef catalogueDatabase();

}  // namespace pipecalc
