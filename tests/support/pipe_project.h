/// A pipe-network project on disk for tests and benchmarks: a catalogue holding given calculation rows beside
/// empty valve tables, and a new module file.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/project/environment.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/module_file.h"
#include "pipecalc/quick/catalogue_tables.h"
#include "pipecalc/vdi/catalogue_rows.h"

namespace pipecalc_tests {

/// Writes the rows, with a maker, material, fluid and strategy name for each, into the catalogue's tables.
inline void writeCalcCatalog(corehub::CZqConnection& connection, const pipecalc::RcCalcCatalog& rows) {
    using namespace pipecalc;
    auto& maker = connection.bind<RcBaseRohrHerst_t_>();
    auto& material = connection.bind<RcBaseRohrMat_t_>();
    auto& series = connection.bind<RcBaseRohrReihe_t_>();
    auto& carrier = connection.bind<RcBaseWaermtr_t_>();
    auto& state = connection.bind<RcBaseWaermZust_t_>();
    auto& strategy = connection.bind<RcBaseStrategie_t_>();
    auto& strategyRow = connection.bind<RcBaseStratReihe_t_>();
    for (const RcRohrReihe_t_& r : rows.pipes) {
        maker.aKey.Main = r.aKey.Main;
        maker.update();
        material.aKey = r.aKey;
        material.update();
        static_cast<RcRohrReihe_t_&>(series) = r;
        series.update();
    }
    for (const RcWaermZust_t_& s : rows.fluidStates) {
        carrier.aKey = s.aKey;
        carrier.update();
        static_cast<RcWaermZust_t_&>(state) = s;
        state.update();
    }
    for (const RcStratReihe_t_& s : rows.catalogStrategies) {
        strategy.aKey = s.aKey;
        strategy.update();
        static_cast<RcStratReihe_t_&>(strategyRow) = s;
        strategyRow.update();
    }
}

/// Makes the user's folders, a catalogue of `rows` and the module file `base` + "_rc.zq3".
inline void createPipeProject(const QString& base, const pipecalc::RcCalcCatalog& rows) {
    corelib::createDefaultEnvironment();
    pipecalc::createCatalogue(
        corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3",
        {{pipecalc::valveCatalogueTables()},
         {pipecalc::pipeCatalogueTables(), [&rows](corehub::CZqConnection& c) { writeCalcCatalog(c, rows); }}});
    pipecalc::createRcModuleFile(base + pipecalc::rcModuleSuffix);
}

}  // namespace pipecalc_tests
