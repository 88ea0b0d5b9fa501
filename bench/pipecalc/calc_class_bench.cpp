#include "corehub/database/container.h"
#include "corelib/xml/writer.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/server/calc.h"
#include "support/pipe_net.h"
#include "support/pipe_project.h"
#include "support/ratio.h"

#include <QDir>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// The bench catalogue with sizes wide enough for the comb's trunk, as the bare driver's benchmark uses it.
RcCalcCatalog wideCatalog() {
    RcCalcCatalog rows = loadCatalog(":/pipecalc_bench/pipe_catalog.txt");
    RcRohrReihe_t_ wide = rows.pipes.back();
    RcStratReihe_t_ strategy = rows.catalogStrategies.back();
    for (float dn : {0.040F, 0.050F, 0.065F, 0.080F, 0.100F, 0.125F}) {
        wide.fDN = dn;
        wide.fDi = dn * 1.05F;
        rows.pipes.push_back(wide);
        strategy.fDN = dn;
        rows.catalogStrategies.push_back(strategy);
    }
    return rows;
}

constexpr int combRadiators = 2000;

/// The comb calculated by the driver on rows handed to it.
void bareDriver(benchmark::State& state) {
    PipeNet net;
    buildComb(net, combRadiators, [](int) { return 500.0F; });
    if (!net.init()) {
        state.SkipWithError("the comb does not set up");
        return;
    }
    RcCalc calc(net.list, net.frame, wideCatalog());
    for (auto _ : state) {
        net.frame.startMessages();
        if (!calc.calc()) {
            state.SkipWithError("the comb does not calculate");
            return;
        }
    }
}

/// The same comb handed to an opened calculation object, which reads its rows from the catalogue at every run.
void throughTheClass(benchmark::State& state) {
    const QString base = QDir::home().filePath("Haus.zq3/Kamm");
    createPipeProject(base, wideCatalog());
    corehub::CZqDbContainer container;
    CZqCalc calc;
    calc.init(container, base);
    {
        PipeNet net;
        buildComb(net, combRadiators, [](int) { return 500.0F; });
        corelib::CZqSaxWrite writer;
        writer.startDocument(CRc3dElemList_t_::xmlVersion);
        RcNetElemList_t_ noInfo;
        noInfo.saveInfo(&writer);
        net.list.saveXml(writer, bldmodel::ZqXmlFlag_All);
        calc.PutXML(nullptr, writer.endDocument());
    }
    for (auto _ : state) {
        calc.startMessages();
        if (!calc.calc()) {
            state.SkipWithError("the comb does not calculate through the class");
            return;
        }
    }
}

const bench::Ratio classOverDriver("pipe net: calculate 2,000 radiators through the calculation class : by the driver",
                                   1.2, throughTheClass, bareDriver);

}  // namespace
