/// Reads the catalogue rows a calculation run works with from the recordsets of the pipe-net catalogue and of the
/// project's own module database, once, before the run starts.
#pragma once

#include "corelib/records/recordset.h"
#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

/// The recordsets the rows come from; one left null gives no rows of its kind.
struct RcCatalogSources {
    corelib::RecordsetPtr pipes;              ///< "RCC_RohrReihe"
    corelib::RecordsetPtr insulations;        ///< "RCC_DaemmReihe"
    corelib::RecordsetPtr projectStrategies;  ///< "RC_StratReihe" of the project
    corelib::RecordsetPtr catalogStrategies;  ///< "RC_StratReihe" of the catalogue
    corelib::RecordsetPtr components;         ///< "RCC_KompNennweite"
    corelib::RecordsetPtr fluidStates;        ///< "RCC_WaermeZustand"
};

/// Every row of each table, in key order. The shared recordsets keep their block and position: the rows are read
/// through copies of them.
RcCalcCatalog readCalcCatalog(const RcCatalogSources& sources);

}  // namespace pipecalc
