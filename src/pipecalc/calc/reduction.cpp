#include "pipecalc/calc/reduction.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/net_iterators.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/pump_sections.h"
#include "pipecalc/calc/valves.h"
#include "pipecalc/elements/pipe_flow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pipecalc {

namespace {

/// Pa; excesses and drops within this count as none.
constexpr double pressEps = 0.1;
constexpr float sizeEps = 2e-6F;

double openingDrop(RcElementsABC_t_* e) {
    RcElementsABC_t_* parent = e ? treeParent(*e) : nullptr;
    if (!parent)
        return 0;
    const std::int32_t ref = parent->getLinkedOpeningRef(e);
    return ref > 0 ? parent->calcOpenPressDrop(static_cast<std::uint16_t>(ref)) : 0.0;
}

/// The drop of X's line with the drops recomputed for the sizes it has now.
double lineDrop(RcElementsABC_t_* x, const std::vector<RcElementsABC_t_*>& line) {
    double sum = openingDrop(x) + openingDrop(x->pCorrElem);
    for (RcElementsABC_t_* e : line) {
        if (e->getCalcFlag(RcTree_Branch) || e->isFloorEnd())
            sum += e->calcOpenPressDrop(e->inputOpening());
        else
            sum += e->calcPressDrop(e->inputOpening(), outputOf(*e));
    }
    return sum;
}

std::vector<RcStratReihe_t_> sortedRows(RcNet_t_& net, const RcElementRohr_t_& pipe) {
    std::vector<RcStratReihe_t_> rows = net.strategyRows(pipe.Strategie);
    if (rows.empty())
        corelib::failCheck("ZQ_CHECK: pStratObj[ZqDbKind_Project]->Ok()");
    std::stable_sort(rows.begin(), rows.end(),
                     [](const RcStratReihe_t_& a, const RcStratReihe_t_& b) { return a.fDN < b.fDN; });
    return rows;
}

/// Whether every pipe of the line can take size d: its series has it and the velocity does not exceed the
/// strategy's upper limit `wMax` (m/s). A limit of 0 is a limit, as the velocity status reads it.
bool lineTakes(RcNet_t_& net, const std::vector<RcElementsABC_t_*>& line, float d, float wMax) {
    for (RcElementsABC_t_* e : line) {
        RcElementRohr_t_* pipe = e->getPipeData();
        if (e->getKind() != RcElem_RR || !pipe)
            continue;
        const std::optional<RcRohrReihe_t_> row = net.findPipeSeries(pipe->RohrKey, d);
        if (!row || !(row->fDi > 0))
            return false;
        const double v = std::fabs(e->passMass()) / net.density() / (double(row->fDi) * row->fDi * 0.7853982);
        if (v > wMax)
            return false;
    }
    return true;
}

double resizeStep(RcNet_t_& net, RcElementsABC_t_* x, bool smaller) {
    const std::vector<RcElementsABC_t_*>& line = net.line(x);
    RcElementsABC_t_* pipe = firstPipe(line);
    if (!pipe)
        return 0;
    const float n = smaller ? nextSmallerSize(net, *pipe) : nextLargerSize(net, *pipe);
    if (n == x->DNout || n == pipe->DNout)
        return 0;
    if (smaller) {
        std::optional<float> wMax;
        for (const RcStratReihe_t_& row : sortedRows(net, *pipe->getPipeData()))
            if (std::fabs(row.fDN - n) < sizeEps)
                wMax = row.fWMax;
        if (!wMax || !lineTakes(net, line, n, *wMax))
            return 0;
        RcElementsABC_t_* end = stretchEnd(x);
        if (!end->getCalcFlag(RcTree_End))
            for (const RcElementsABC_t_* child : treeChildren(*end))
                if (child->DNout > n + sizeEps)
                    return 0;
    }
    const double before = lineDrop(x, line);
    applyLineSize(x, line, n, false);
    const double after = lineDrop(x, line);
    return smaller ? after - before : before - after;
}

double absorb(RcNet_t_& net, RcElementsABC_t_* x, double a, RcDistributeMode_t_ mode) {
    if (x->getCalcFlag(RcCalcFlag_NoDrop))
        return 0;
    if (a <= -pressEps) {
        if (!(a > -2))
            corelib::failCheck("ZQ_CHECK: p_Throttle > -2");
        a = 0;
    }
    if (mode == RcDistribute_Reduction) {
        double last = 1e8;
        while (a > pressEps && last > pressEps) {
            last = resizeStep(net, x, true);
            a -= last;
        }
        if (a < -pressEps)
            a += resizeStep(net, x, false);
        if (!(a > -pressEps))
            corelib::failCheck("ZQ_CHECK: p_Throttle > -PRESS_EPS");
    } else {
        a = valveAbsorption(net, *x, a, mode);
    }
    setLineThrottle(net, x, a);
    return a;
}

RcPipeSeriesLookup seriesOf(RcNet_t_& net, const RcElementRohr_t_& pipe) {
    return [&net, &pipe](float dn) { return net.findPipeSeries(pipe.RohrKey, dn); };
}

}  // namespace

bool stopsStretch(const RcElementsABC_t_& e) {
    return e.getCalcFlag(RcTree_Branch | RcTree_End) || e.isPumpTransitionOrEValve();
}

RcElementsABC_t_* stretchEnd(RcElementsABC_t_* x) {
    for (RcElementsABC_t_* e = x;;) {
        if (stopsStretch(*e))
            return e;
        const RcChildren children = treeChildren(*e);
        if (children.size() != 1)
            return e;
        e = children.front();
    }
}

void setLineThrottle(RcNet_t_& net, RcElementsABC_t_* x, double excess) {
    double value = excess <= -pressEps || std::fabs(excess) < pressEps ? 0.0 : excess;
    // An excess beyond what a pressure can hold comes of flows the net cannot carry: the run ends with a message
    // that names the first line it reaches, and the pass goes on with the largest pressure.
    if (!(value <= PRESS_MAX)) {
        if (!net.pFrame->hasMessage(corelib::ZqModulRC, RCALC_RE_PRESS_TOO_LARGE))
            net.error(RCALC_RE_PRESS_TOO_LARGE, {core::Variant(x->id())});
        value = std::isnan(value) ? 0.0 : PRESS_MAX;
    }
    for (RcElementsABC_t_* e : net.line(x))
        e->setThrottle(static_cast<float>(value));
}

double distributeByMode(RcNet_t_& net, RcElementsABC_t_* x, RcDistributeMode_t_ mode, double work) {
    RcElementsABC_t_* end = stretchEnd(x);
    if (end->isFloorEnd())
        return x->Throttle;
    if (mode == StrangVentil) {
        // Top down: what the strand above has taken already is no longer there for this one.
        if (!x->getCalcFlag(RcTree_End)) {
            const double before = x->Throttle;
            const double remaining = absorb(net, x, before - work, mode);
            work = before - remaining;
        }
        if (!end->getCalcFlag(RcTree_End)) {
            const double handed = isMixerOrBranchPipe(*end) ? 0.0 : work;
            for (RcElementsABC_t_* child : treeChildren(*end))
                distributeByMode(net, child, mode, handed);
        }
        return work;
    }
    if (mode != RcDistribute_Reduction && mode != ThermVentil)
        corelib::failCheck("ZQ_CHECK: nCurMode == StrangVentil");
    // Bottom up: the branches below take their share first; what all of them still have in common is used here.
    double excess = x->Throttle;
    if (!end->getCalcFlag(RcTree_End)) {
        const RcChildren children = treeChildren(*end);
        std::vector<double> rest;
        for (RcElementsABC_t_* child : children)
            rest.push_back(distributeByMode(net, child, mode, 0));
        if (!rest.empty()) {
            const double least = *std::min_element(rest.begin(), rest.end());
            for (RcElementsABC_t_* child : children)
                setLineThrottle(net, child, child->Throttle - least);
            excess = least;
        }
    }
    return absorb(net, x, excess, mode);
}

float nextSmallerSize(RcNet_t_& net, RcElementsABC_t_& pipe) {
    const float size = pipe.DNout;
    RcElementRohr_t_* record = pipe.getPipeData();
    if (!record || pipe.getCalcFlag(RcCalcFlag_DimFixed))
        return size;
    const std::vector<RcStratReihe_t_> rows = sortedRows(net, *record);
    const float x = size - sizeEps;
    if (rows.front().fDN >= x)
        return size;
    std::size_t i = 0;
    while (i < rows.size() && rows[i].fDN <= x)
        ++i;
    const std::optional<RcStrategyRowAt> row = nextStrategyRow(rows, i - 1, seriesOf(net, *record), false);
    return row ? rows[row->index].fDN : size;
}

float nextLargerSize(RcNet_t_& net, RcElementsABC_t_& pipe) {
    const float size = pipe.DNout;
    RcElementRohr_t_* record = pipe.getPipeData();
    if (!record || pipe.getCalcFlag(RcCalcFlag_DimFixed))
        return size;
    const std::vector<RcStratReihe_t_> rows = sortedRows(net, *record);
    const float x = size + sizeEps;
    std::size_t i = 0;
    while (i < rows.size() && rows[i].fDN < x)
        ++i;
    const std::optional<RcStrategyRowAt> row = nextStrategyRow(rows, i, seriesOf(net, *record), true);
    return row ? rows[row->index].fDN : size;
}

void reducePipes(RcNet_t_& net) {
    if (net.cancelled() || !net.getFlag(RcNet_Reduction))
        return;
    // The first spread counts every valve with the most it may take, so that pipes leave that much to the valves.
    net.setFlag(RcNetFlag_LargestDrop);
    pressurePass(net);
    net.clearFlag(RcNetFlag_LargestDrop);
    net.setFlag(RcNetFlag_MarkComputed | RcNetFlag_Reducing);
    distributeByMode(net, net.pStartBack, RcDistribute_Reduction, 0);
    net.clearFlag(RcNetFlag_MarkComputed | RcNetFlag_Reducing);
    // The new sizes change the drops and the heat losses: the excess every branch keeps is found again.
    pressurePass(net);
    supplyTemperaturePass(net);
    net.params().tRca = static_cast<float>(returnMixingPass(net));
}

}  // namespace pipecalc
