#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"
#include "support/ratio.h"

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// The comb's trunk and branches in the widest sizes, so that every radiator's mass finds a size.
RcCalcCatalog benchCatalog() {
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

/// Reads, analyses and calculates a comb of `radiators` radiators of 500 W, each with a thermostatic and a
/// lockshield valve.
bench::Body calculateComb(int radiators) {
    return [radiators](benchmark::State& state) {
        PipeNet net;
        buildComb(
            net, radiators, [](int) { return 500.0F; }, 2, 3, true);
        if (!net.init()) {
            state.SkipWithError("the comb does not set up");
            return;
        }
        RcCalc calc(net.list, net.frame, benchCatalog());
        for (auto _ : state) {
            net.frame.startMessages();
            if (!calc.calc()) {
                state.SkipWithError("the comb does not calculate");
                return;
            }
        }
    };
}

const bench::Ratio calculating("pipe net: read, analyse and calculate 2,000 : 200 radiators", 15, calculateComb(2000),
                               calculateComb(200));

}  // namespace
