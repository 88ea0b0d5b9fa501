#include "comb.h"
#include "corehub/database/container.h"
#include "corelib/xml/writer.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/server/calc.h"
#include "support/pipe_project.h"

#include <QDir>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

constexpr int combRadiators = 2000;

/// The comb handed to an opened calculation object, which reads its rows from the catalogue at every run;
/// the baseline calculates the same comb by the driver on rows handed to it.
void throughTheClass(benchmark::State& state) {
    const QString base = QDir::home().filePath("Haus.zq3/Kamm");
    createPipeProject(base, pipecalc_bench::wideCatalog());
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
    // The first run copies the catalogue's strategy into the project, once per project: the runs measured are
    // those that read it from there.
    calc.startMessages();
    if (!calc.calc()) {
        state.SkipWithError("the comb does not calculate through the class");
        return;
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
                                   1.2, throughTheClass, pipecalc_bench::driverOnComb(combRadiators, false));

}  // namespace
