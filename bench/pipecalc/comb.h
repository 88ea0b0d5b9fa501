/// The radiator comb that the pipe-net benchmarks calculate, and the catalogue rows it needs.
#pragma once

#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"
#include "support/ratio.h"

namespace pipecalc_bench {

/// The bench catalogue with its last row repeated in the widest sizes, so that the mass of every radiator
/// in a large comb finds a size on the trunk.
inline pipecalc::RcCalcCatalog wideCatalog() {
    pipecalc::RcCalcCatalog rows = pipecalc_tests::loadCatalog(":/pipecalc_bench/pipe_catalog.txt");
    pipecalc::RcRohrReihe_t_ wide = rows.pipes.back();
    pipecalc::RcStratReihe_t_ strategy = rows.catalogStrategies.back();
    for (float dn : {0.040F, 0.050F, 0.065F, 0.080F, 0.100F, 0.125F}) {
        wide.fDN = dn;
        wide.fDi = dn * 1.05F;
        rows.pipes.push_back(wide);
        strategy.fDN = dn;
        rows.catalogStrategies.push_back(strategy);
    }
    return rows;
}

/// Sets up a comb of `radiators` radiators of 500 W, with a thermostatic and a lockshield valve at each when
/// `withValves`, and calculates it by the driver on the wide rows at every run.
inline bench::Body driverOnComb(int radiators, bool withValves) {
    return [radiators, withValves](benchmark::State& state) {
        pipecalc_tests::PipeNet net;
        pipecalc_tests::buildComb(
            net, radiators, [](int) { return 500.0F; }, 2, 3, withValves);
        if (!net.init()) {
            state.SkipWithError("the comb does not set up");
            return;
        }
        pipecalc::RcCalc calc(net.list, net.frame, wideCatalog());
        for (auto _ : state) {
            net.frame.startMessages();
            if (!calc.calc()) {
                state.SkipWithError("the comb does not calculate");
                return;
            }
        }
    };
}

}  // namespace pipecalc_bench
