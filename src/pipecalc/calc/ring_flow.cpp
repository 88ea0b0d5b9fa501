/*
 * Treats a ring as radiators in series: the heat of the whole chain and the usable spread give one
 * mass, which is written to every element. A second walk from the start then cools the water
 * radiator by radiator, so each inlet depends on the ones before it.
 */
#include "pipecalc/calc/ring_flow.h"

#include "pipecalc/calc/analysis.h"

#include <cmath>

namespace pipecalc {

namespace {

constexpr double spreadEps = 1e-6;
constexpr double shareEps = 1e-6;

/// The supply and return temperature the ring works between: those of the nearest mixer above it, else the net's.
std::pair<double, double> ringTemperatures(RcNet_t_& net, RcElementsABC_t_& start) {
    for (RcElementsABC_t_* up = treeParent(start); up; up = treeParent(*up)) {
        if (up->getKind() == RcElem_ROOT)
            break;
        if (up->getCalcFlag(MISCH_VORL | MISCH_RUECK))
            return {up->getTempTo(), up->getTempBack()};
    }
    return {net.params().tVor, net.params().tRue};
}

}  // namespace

std::vector<RcElementsABC_t_*> ringChain(RcElementsABC_t_& start) {
    std::vector<RcElementsABC_t_*> chain{&start};
    while (!chain.back()->getCalcFlag(RcTree_End)) {
        const RcChildren children = treeChildren(*chain.back());
        if (children.empty())
            break;
        chain.push_back(children.front());
    }
    return chain;
}

double ringMass(RcNet_t_& net, RcElementsABC_t_& start) {
    const std::vector<RcElementsABC_t_*> chain = ringChain(start);
    double q = 0;
    for (RcElementsABC_t_* e : chain)
        if (RcElementHk_t_* hk = e->getRadiatorData())
            q += hk->Qbed;
    const RcElementHk_t_* first = start.getRadiatorData();
    const double tIn = first ? first->tVca : net.params().tVor;
    const auto [tSupply, tReturn] = ringTemperatures(net, start);
    // The loss on the way to the ring counts twice, for the way there and the way back: 70/50 with
    // an inlet of 69 leaves 20 - 2 = 18.
    const double spread = (tSupply - tReturn) - 2 * (tSupply - tIn);
    const double c = net.heatCapacity();
    const double m = std::fabs(spread) <= spreadEps || c <= 0 ? 0.0 : q / (spread * c);
    // Leaves before the loop below, which divides by the mass.
    if (m == 0) {
        start.setIdeal(0);
        start.setReal(0);
        return 0;
    }
    double t = tIn;
    for (RcElementsABC_t_* e : chain) {
        e->setIdeal(static_cast<float>(m));
        e->setReal(static_cast<float>(m));
        e->setTempMed(static_cast<float>(t), e->id());
        RcElementHk_t_* hk = e->getRadiatorData();
        if (!hk)
            continue;
        const double qi = hk->Qbed;
        hk->tVca = static_cast<float>(t);
        if (e->calcKind == RcCalcKind_Valve) {
            const RcElementVentil_t_* valve = e->getValveData(0);
            // The valve's share is a percentage; without a usable one the radiator gets the full
            // mass.
            const double share = valve && valve->HkDu >= shareEps ? valve->HkDu : 100.0;
            const double mi = m * share / 100.0;
            hk->tRca = static_cast<float>(t - qi / (mi * c));
            hk->mCa = static_cast<float>(mi);
            hk->Qeff = static_cast<float>(qi);
            // Outlet and bypass rejoin here, so the ring cools by the full mass: with m 100, share
            // 50, c 1, heat 500 and t 70, the outlet is 60 and the ring goes on at 65.
            t -= qi / (m * c);
        } else {
            // The whole ring mass passes through, so this outlet is also the next inlet.
            t -= qi / (m * c);
            hk->tRca = static_cast<float>(t);
        }
    }
    return m;
}

}  // namespace pipecalc
