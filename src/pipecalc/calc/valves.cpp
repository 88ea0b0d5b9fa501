#include "pipecalc/calc/valves.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/net_iterators.h"
#include "pipecalc/calc/passes.h"

#include <utility>
#include <vector>

namespace pipecalc {

namespace {

bool endsLine(const RcElementsABC_t_& e) {
    return e.isPumpTransitionOrEValve();
}

/// The drop of a valve element: its record's drop and those of the valve elements joined to it.
double valveDrop(RcElementsABC_t_& e) {
    double sum = 0;
    if (e.calcKind == RcCalcKind_Valve)
        if (RcElementVentil_t_* valve = e.getValveData(0))
            sum += valve->pDrop;
    if (e.getCalcFlag(RcCalcFlag_Joined))
        for (RcElementsABC_t_* joined : e.aJoinedElems)
            if (joined && joined->calcKind == RcCalcKind_Valve)
                sum += joined->getPressDiff();
    return sum;
}

}  // namespace

double lineDrop(RcElementsABC_t_& x) {
    if (x.getCalcFlag(RcTree_End))
        return x.isFloorEnd() ? 0.0 : x.getPressDiff();
    double sum = 0;
    if (RcElementsABC_t_* parent = treeParent(x))
        if (const std::int32_t ref = parent->getLinkedOpeningRef(&x); ref > 0)
            sum += parent->getRcOpening(ref).Open_pDrop;
    const bool supply = x.getCalcFlag(RcTree_Supply) != 0;
    RcNetIter_t_ it;
    for (it.init(&x); it.ok(); it.next()) {
        RcElementsABC_t_* e = it.curr();
        if (e->getCalcFlag(RcTree_Branch)) {
            sum += e->getRcOpening(e->getInputRef() > 0 ? e->getInputRef() : 1).Open_pDrop;
            break;
        }
        if (e->getKind() == RcElem_RP)
            break;
        if (e->getCalcFlag(RcTree_End)) {
            if (supply && !e->isFloorEnd())
                sum += e->getPressDiff();
            break;
        }
        sum += e->getPressDiff();
        if (endsLine(*e))
            break;
    }
    return sum;
}

double lineValveDrop(RcElementsABC_t_& x) {
    double sum = 0;
    RcNetIter_t_ it;
    for (it.init(&x); it.ok(); it.next()) {
        RcElementsABC_t_* e = it.curr();
        if (e->getCalcFlag(RcTree_Branch | RcTree_End))
            break;
        sum += valveDrop(*e);
        if (endsLine(*e))
            break;
    }
    return sum;
}

void writeLineValues(RcNet_t_& net) {
    // Pumps count with their head again: the sections are sized.
    net.clearFlag(RcRun_PumpSection);
    for (RcElementsABC_t_* start : {net.pStartBack, net.pStartTo}) {
        if (!start)
            continue;
        // Each entry carries the values its parent hands down; explicit, as strands may be very long.
        std::vector<std::pair<RcElementsABC_t_*, std::pair<double, double>>> stack{{start, {0.0, 0.0}}};
        while (!stack.empty()) {
            auto [e, values] = stack.back();
            stack.pop_back();
            auto [a, b] = values;
            const RcElementsABC_t_* parent = treeParent(*e);
            if (e->getCalcFlag(RcTree_StretchStart) || (parent && parent->isPumpTransitionOrEValve())) {
                a = lineDrop(*e);
                b = lineValveDrop(*e);
            }
            if (e->getKind() == RcElem_RP) {
                // A pump's own drop is minus the head it delivers, so its head shows as a negative line drop.
                e->setDropLine(e->getPressDiff());
                e->setValveLine(0);
            } else {
                e->setDropLine(static_cast<float>(a));
                e->setValveLine(static_cast<float>(b));
            }
            if (e->getCalcFlag(RcTree_End))
                continue;
            const RcChildren children = treeChildren(*e);
            for (std::size_t i = children.size(); i > 0; --i)
                stack.push_back({children[i - 1], {a, b}});
        }
    }
}

void sizeValves(RcNet_t_& net) {
    if (net.cancelled())
        return;
    // The excess is spread once more, with the valves at the drop of their setting.
    pressurePass(net);
    if (net.cancelled())
        return;
    writeLineValues(net);
}

}  // namespace pipecalc
