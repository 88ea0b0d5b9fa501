#include "pipecalc/calc/valves.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/net_iterators.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/pump_sections.h"
#include "pipecalc/calc/reduction.h"
#include "pipecalc/valves/record_sizing.h"

#include <algorithm>
#include <cmath>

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

double lineDrop(RcNet_t_& net, RcElementsABC_t_& x) {
    if (x.getCalcFlag(RcTree_End))
        return x.isFloorEnd() ? 0.0 : x.getPressDiff();
    double sum = 0;
    if (RcElementsABC_t_* parent = treeParent(x))
        if (const std::int32_t ref = parent->getLinkedOpeningRef(&x); ref > 0)
            sum += parent->getRcOpening(ref).Open_pDrop;
    const bool supply = x.getCalcFlag(RcTree_Supply) != 0;
    for (RcElementsABC_t_* e : net.line(&x)) {
        if (e->getCalcFlag(RcTree_Branch)) {
            sum += e->getRcOpening(e->inputOpening()).Open_pDrop;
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

double lineValveDrop(RcNet_t_& net, RcElementsABC_t_& x) {
    double sum = 0;
    for (RcElementsABC_t_* e : net.line(&x)) {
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
        // In tree order every element finds the values its parent hands down already written.
        const RcNet_t_::SideTree& side = net.sideTree(start);
        std::vector<std::pair<double, double>> values(side.size(), {0.0, 0.0});
        for (std::size_t i = 0; i < side.size(); ++i) {
            fetchAheadUp(side.order, i);
            RcElementsABC_t_* e = side.order[i];
            const bool top = side.parent[i] == RcNet_t_::SideTree::npos;
            auto [a, b] = top ? std::pair(0.0, 0.0) : values[side.parent[i]];
            const RcElementsABC_t_* parent = top ? treeParent(*e) : side.order[side.parent[i]];
            if (e->getCalcFlag(RcTree_StretchStart) || (parent && parent->isPumpTransitionOrEValve())) {
                a = lineDrop(net, *e);
                b = lineValveDrop(net, *e);
            }
            if (e->getKind() == RcElem_RP) {
                // A pump's own drop is minus the head it delivers, so its head shows as a negative line drop.
                e->setDropLine(e->getPressDiff());
                e->setValveLine(0);
            } else {
                e->setDropLine(static_cast<float>(a));
                e->setValveLine(static_cast<float>(b));
            }
            values[i] = {a, b};
        }
    }
}

namespace {

constexpr float pressEps = 0.1F;

bool isPressureKind(std::int16_t kind) {
    return kind == RcVdiVentType_Diffdruck || kind == RcVdiVentType_Ueberstroem || kind == RcVdiVentType_DiffMitDurch ||
           kind == RcVdiVentType_DiffMitBegrenz || kind == RcVdiVentType_DiffUndBegrenz;
}

/// The valve element behind the n-th valve record of a pipe.
RcElementsABC_t_* valveElementOf(RcElementsABC_t_& pipe, int n) {
    int found = 0;
    for (RcElementsABC_t_* joined : pipe.aJoinedElems)
        if (joined->calcKind == RcCalcKind_Valve && found++ == n)
            return joined;
    return nullptr;
}

/// Every valve record that sits on a pipe, in record order, until `visit` answers true; answers whether it did.
/// Other kinds carry none.
template <class Visit>
bool forEachPipeValve(RcElementsABC_t_& pipe, Visit visit) {
    if (pipe.getKind() != RcElem_RR)
        return false;
    for (int n = 0;; ++n) {
        RcElementVentil_t_* valve = pipe.getValveData(n);
        if (!valve)
            return false;
        if (visit(RcFoundValve{valve, &pipe, valveElementOf(pipe, n)}))
            return true;
    }
}

/// Every valve record on the pipes of `x`'s line, in line order and record order.
template <class Visit>
void forEachLineValve(RcElementsABC_t_& x, Visit visit) {
    RcNetIter_t_ it;
    for (it.init(&x); it.ok(); it.next())
        if (forEachPipeValve(*it.curr(), visit))
            return;
}

}  // namespace

RcValveElement RcFoundValve::place() const {
    RcValveElement place = pipe->valveElement();
    if (element) {
        place.id = element->id();
        place.type = static_cast<std::int32_t>(element->getKind());
    }
    return place;
}

RcFoundValve findValve(RcElementsABC_t_& x, std::initializer_list<std::int16_t> kinds) {
    const bool strand = kinds.size() > 0 && *kinds.begin() == RcVdiVentType_Strangreg;
    RcFoundValve result;
    forEachLineValve(x, [&](const RcFoundValve& found) {
        if (std::find(kinds.begin(), kinds.end(), found.valve->typ) == kinds.end())
            return false;
        if (!strand) {
            result = found;
            return true;
        }
        // A thermostatic valve on a consumer's own branch belongs to the consumer, not to the strand.
        if (found.valve->typ == RcVdiVentType_Therm && stretchEnd(found.pipe)->getCalcFlag(RcTree_End))
            return false;
        if (found.valve->MaxP == 0)
            return false;
        result = found;
        return true;
    });
    return result;
}

namespace {

/// A differential-pressure or overflow valve is set for the pressure difference between the measuring points of
/// its strand (its own set point when the strand has none); the thermostatic valves below it are then preset
/// against that set point.
void prepareControlValve(RcNet_t_& net, RcElementsABC_t_& pipe, const RcFoundValve& found) {
    auto* sizing = dynamic_cast<VdiRecordSizing*>(valveSizing());
    if (!sizing)
        return;
    RcElementsABC_t_* supply = pipe.getCalcFlag(RcTree_Supply) ? &pipe : pipe.pCorrElem;
    double pressure = found.valve->p;
    if (RcElementsABC_t_* point = supply ? measuringPoint(*supply) : nullptr; point && point->pCorrElem)
        pressure = static_cast<double>(point->Static) - point->pCorrElem->Static;
    if (!sizing->selectVdiValve(*found.valve, found.place(), pressure))
        return;
    presetSection(net, pipe, found.valve->pCa, RcElementVentil_t_::DifferentialValve, 1, true);
}

}  // namespace

void prepareValves(RcNet_t_& net) {
    RcValveSizing* sizing = valveSizing();
    RcUpstreamHeads heads(net);
    const std::vector<RcElementsABC_t_*>& all = net.calcElements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        forEachPipeValve(*e, [&](const RcFoundValve& found) {
            RcElementVentil_t_* valve = found.valve;
            if (isPressureKind(valve->typ)) {
                prepareControlValve(net, *e, found);
                return false;
            }
            if (valve->typ != RcVdiVentType_Therm || valve->authorityReference == RcElementVentil_t_::DifferentialValve)
                return false;
            double b = heads.of(*e);
            if (std::fabs(b) < 1e-6)
                b = std::fabs(net.pPumpReserve);
            valve->availablePressure = static_cast<float>(b);
            const double least =
                std::max(b * (valve->AuMin >= 1e-6F ? valve->AuMin : 0.0F), static_cast<double>(valve->pOpen));
            const float selected = sizing ? sizing->selectVdiThermValve(*valve, found.place(), static_cast<float>(b),
                                                                        static_cast<float>(least))
                                          : static_cast<float>(least);
            valve->largestDrop = std::min(selected, e->Throttle + valve->largestDrop);
            return false;
        });
    }
}

bool presetSection(RcNet_t_& net, RcElementsABC_t_& x, float target, std::int32_t reference, int level, bool final) {
    if (level >= 2 && x.getCalcFlag(RcCalcFlag_SectionStart))
        return false;
    // A differential-pressure valve on the line sets the pressure for everything below it.
    RcNetIter_t_ it;
    for (it.init(&x); it.ok(); it.next()) {
        RcElementsABC_t_* e = it.curr();
        if (e->getKind() != RcElem_RR)
            continue;
        if (const RcElementVentil_t_* first = e->getValveData(0); first && isPressureKind(first->typ)) {
            target = first->pCa;
            reference = RcElementVentil_t_::DifferentialValve;
        }
    }
    if (reference == RcElementVentil_t_::DontKnow)
        corelib::failCheck("ZQ_CHECK: *pAutRef != RcElementVentil_t_::DontKnow");
    RcElementsABC_t_* end = stretchEnd(&x);
    if (end != &x && end->getCalcFlag(RcCalcFlag_SectionStart))
        return false;
    bool below = false;
    if (!end->getCalcFlag(RcTree_End))
        for (RcElementsABC_t_* child : treeChildren(*end))
            below = presetSection(net, *child, target, reference, level + 1, final);
    const RcFoundValve therm = findValve(x, {RcVdiVentType_Therm});
    if (!therm)
        return below;
    RcElementVentil_t_& valve = *therm.valve;
    if (below) {
        // A thermostatic valve further down already controls this strand.
        valve.AuMin = 0;
        return true;
    }
    if (valve.Einst.isEmpty())
        valve.calcThermValve(therm.place(), target, reference, final);
    valve.availablePressure = target;
    valve.authorityReference = reference;
    return true;
}

double valveAbsorption(RcNet_t_& net, RcElementsABC_t_& x, double a, std::int32_t nCurMode) {
    (void)net;
    ZQ_CHECK((nCurMode == ThermVentil) || (nCurMode == StrangVentil));
    const auto take = [&](const RcFoundValve& found) {
        if (found)
            a = found.valve->calcVdiSetting(found.place(), static_cast<float>(a));
    };
    if (nCurMode == ThermVentil) {
        take(findValve(x, {RcVdiVentType_Therm}));
        if (std::fabs(a) > pressEps)
            take(findValve(x, {RcVdiVentType_Verschr}));
        if (std::fabs(a) <= pressEps)
            return a;
        take(findValve(x, {RcVdiVentType_Strangreg, RcVdiVentType_Diffdruck, RcVdiVentType_Ueberstroem,
                           RcVdiVentType_DiffMitDurch, RcVdiVentType_DiffMitBegrenz, RcVdiVentType_DiffUndBegrenz}));
        return a;
    }
    take(findValve(x, {RcVdiVentType_Strangreg, RcVdiVentType_Diffdruck, RcVdiVentType_Ueberstroem,
                       RcVdiVentType_DiffMitDurch, RcVdiVentType_DiffMitBegrenz, RcVdiVentType_DiffUndBegrenz,
                       RcVdiVentType_Therm}));
    return a;
}

void valvePass(RcNet_t_& net, std::int32_t nCurMode) {
    // Any other mode would hand the valves' excess to the pipe reduction.
    ZQ_CHECK((nCurMode == ThermVentil) || (nCurMode == StrangVentil));
    if (net.cancelled())
        return;
    if (nCurMode == StrangVentil)
        net.setFlag(RcNetFlag_LargestDrop);
    pressurePass(net);
    net.clearFlag(RcNetFlag_LargestDrop);
    distributeByMode(net, net.pStartBack, static_cast<RcDistributeMode_t_>(nCurMode), 0);
    pressurePass(net);
}

RcElementsABC_t_* measuringPoint(RcElementsABC_t_& x) {
    for (RcElementsABC_t_* e = &x; e;) {
        if (e->getCalcFlag(RcTree_End) || e->getCalcFlag(RcTree_OnlyStoppers))
            return nullptr;
        const RcChildren children = treeChildren(*e);
        for (RcElementsABC_t_* child : children)
            if (child->getKind() == RcElem_RR && child->pCorrElem && child->pCorrElem->getKind() == RcElem_RR &&
                child->pCorrElem->pCorrElem == child)
                return e;
        RcElementsABC_t_* only = nullptr;
        int running = 0;
        for (RcElementsABC_t_* child : children)
            if (!child->getCalcFlag(RcTree_OnlyStoppers)) {
                ++running;
                only = child;
            }
        if (running >= 2)
            return e;
        e = running == 1 ? only : nullptr;
    }
    return nullptr;
}

namespace {

/// Only a presetting stores a valve's drop. A valve that none set (a net calculated without presetting, a
/// lockshield the thermostatic valve left nothing to, or a strand valve that may not take its strand's excess)
/// keeps the drop the pressures were counted with: fully open, or at the setting entered. Without it the valve
/// would be missing from the line values and the element's drop. Its kv and size are those of the same state.
void keepCountedValveDrops(RcNet_t_& net) {
    RcValveSizing* sizing = valveSizing();
    const auto keep = [sizing](RcElementVentil_t_& valve, const RcValveElement& place) {
        if (valve.pDrop == 0)
            valve.setPressDrop(sizing ? sizing->keepCountedDrop(valve, place) : valve.getPressDrop(place));
    };
    const std::vector<RcElementsABC_t_*>& all = net.calcElements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        if (e->calcKind == RcCalcKind_Valve) {
            if (RcElementVentil_t_* valve = e->getValveData(0))
                keep(*valve, e->valveElement());
            continue;
        }
        forEachPipeValve(*e, [&](const RcFoundValve& found) {
            keep(*found.valve, found.place());
            return false;
        });
    }
}

}  // namespace

void sizeValves(RcNet_t_& net) {
    if (net.cancelled())
        return;
    if (net.getFlag(RcNet_Presetting)) {
        prepareValves(net);
        valvePass(net, StrangVentil);
        valvePass(net, ThermVentil);
        if (net.cancelled())
            return;
    }
    // The excess left is spread once more, with the valves at the drop of their setting.
    pressurePass(net);
    if (net.cancelled())
        return;
    keepCountedValveDrops(net);
    writeLineValues(net);
}

}  // namespace pipecalc
