#include "pipecalc/calc/pump_sections.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/reduction.h"
#include "pipecalc/calc/valves.h"

#include <cmath>
#include <map>
#include <tuple>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;
using core::Variant;

namespace {

/// How many steps up from a pump a mixer may be and still be the start of its section.
constexpr int mixerSearchDepth = 7;
/// Pa; a pump need within this of its head or of zero counts as met.
constexpr double pumpNeedEps = 0.5;
/// Pa; the smallest target a section's valves are preset for.
constexpr double leastTarget = 1e-6;
/// kg/s; an element carrying less is on no path.
constexpr double massEps = 1e-6;
/// Pa; an excess this much below an element's throttle leaves it off the critical path.
constexpr double pressEps = 0.1;

bool isRealRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT && e.getMutant() == RcROOT_t_::Mutant_real;
}

bool isMixer(const RcElementsABC_t_& e) {
    return e.getCalcFlag(MISCH_VORL | MISCH_RUECK) != 0;
}

bool pairedBothWays(const RcElementsABC_t_& e) {
    const RcElementsABC_t_* corr = e.pCorrElem;
    return corr && e.CorrElemNum == corr->id() && corr->CorrElemNum == e.id();
}

QString pumpName(RcElementsABC_t_& pump) {
    if (const auto* rp = dynamic_cast<const RcRP_t_*>(&pump); rp && !rp->Desc.trimmed().isEmpty())
        return rp->Desc.trimmed();
    return QString::number(pump.id());
}

/// The element whose pair makes the section of a pump that was not given one.
RcElementsABC_t_* sectionElement(RcElementsABC_t_& pump) {
    RcElementsABC_t_* e = &pump;
    for (int step = 0; step < mixerSearchDepth; ++step) {
        RcElementsABC_t_* parent = treeParent(*e);
        if (!parent || isRealRoot(*parent))
            return e;  // the element right below the root
        if (isMixer(*parent))
            return parent;
        e = parent;
    }
    for (e = &pump; e && !pairedBothWays(*e); e = treeParent(*e))
        if (isRealRoot(*e))
            corelib::failCheck("ZQ_CHECK: !isRealRoot(pFirstElem)");
    ZQ_CHECK(e);
    return e;
}

bool validEnd(const RcElementsABC_t_* e, std::uint32_t side) {
    return e && e->getCalcFlag(side) && !e->getCalcFlag(RcTree_End) &&
           !e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
}

using Pumps = std::vector<RcElementsABC_t_*>;

/// The pump of the section from `start` to `end`, null when none drives it.
RcElementsABC_t_* sectionPump(const Pumps& pumps, const RcElementsABC_t_& start, const RcElementsABC_t_& end) {
    for (RcElementsABC_t_* e : pumps)
        if (const RcElementPumpe_t_* pump = e->getPumpData(); pump->StCa == start.id() && pump->EnCa == end.id())
            return e;
    return nullptr;
}

void warn(RcNet_t_& net, std::int32_t number, Variant::Array arguments) {
    net.pFrame->ZqErrorMsg(corelib::ZqModulRC, number, corelib::ZqErrKindWarning, std::move(arguments));
}

/// Whether the circuit below `x` needs the generator's own head: it feeds a consumer or a mixer before the next
/// section, or a section below it holds a fixed pump. Pumps that are not fixed at the top of such sections are
/// marked, as they take the generator circuit's drop when it needs none of its own.
bool pumpNeeded(RcNet_t_& net, const Pumps& pumps, RcElementsABC_t_& x) {
    bool needed = false;
    std::vector<RcElementsABC_t_*> stack{&x};
    while (!stack.empty()) {
        RcElementsABC_t_* e = stack.back();
        stack.pop_back();
        if (e->hasHkData() || isMixerOrBranchPipe(*e))
            return true;
        if (e == net.pStartTo || !e->getCalcFlag(RcSection_Start)) {
            if (!e->getCalcFlag(RcTree_End))
                for (RcElementsABC_t_* c : treeChildren(*e))
                    stack.push_back(c);
            continue;
        }
        if (!e->pCorrElem)
            corelib::failCheck("ZQ_CHECK: nTempEndElem");
        if (RcElementsABC_t_* pump = sectionPump(pumps, *e, *e->pCorrElem)) {
            RcElementPumpe_t_* record = pump->getPumpData();
            if (record->getFlag(RcElementPumpe_t_::isFix))
                needed = true;
            else
                record->setFlag(RcElementPumpe_t_::FirstBelowGenerator);
        }
    }
    return needed;
}

/// Marks the elements below `x` whose excess is within the tolerance of `b` with the critical-path flag, and with
/// every consumer reached the supply path up to the supply start.
void markCriticalPath(RcNet_t_& net, RcElementsABC_t_& x, int level, double b) {
    std::vector<std::pair<RcElementsABC_t_*, int>> stack{{&x, level}};
    while (!stack.empty()) {
        auto [p, l] = stack.back();
        stack.pop_back();
        if (l >= 1) {
            if (l >= 2 && p->getCalcFlag(RcSection_End))
                continue;
            ++l;
        }
        if (b + pressEps <= p->Throttle || std::fabs(p->Ideal) <= massEps)
            continue;
        if (p->getKind() == RcElem_RBO)
            corelib::failCheck("ZQ_CHECK: pCurrElem->lName != RcElem_RBO");
        p->setCalcFlag(RcSection_Critical);
        if (p->getCalcFlag(RcTree_End) && !p->isNetEnd()) {
            // A marked element has its whole way up marked already; the first way up climbs the whole trunk.
            RcNet_t_::SideTree::Climb ahead(&net.sideTree(net.pStartTo));
            for (RcElementsABC_t_* up = treeParent(*p);
                 up && !isRealRoot(*up) && !(up != net.pStartTo && up->getCalcFlag(RcSection_Critical));
                 up = treeParent(*up)) {
                up->setCalcFlag(RcSection_Critical);
                if (up == net.pStartTo)
                    break;
                ahead.took(up);
            }
            continue;
        }
        if (p->getCalcFlag(RcTree_End))
            continue;
        for (RcElementsABC_t_* c : treeChildren(*p))
            stack.emplace_back(c, l);
    }
}

QString rootName(const RcNet_t_& net) {
    return net.pRoot->Desc.trimmed();
}

/// Sizes one pump section: its need, the presetting of its valves, what its pump delivers or lacks, the excess
/// its branches keep and its critical path.
void sizeSection(RcNet_t_& net, const Pumps& pumps, RcElementsABC_t_& start, double head) {
    // The generator's own section always ends at the return start, however the trunks pair.
    RcElementsABC_t_* end = &start == net.pStartTo ? net.pStartBack : start.pCorrElem;
    if (!end)
        corelib::failCheck("ZQ_CHECK: nEndId");
    const double base = &start == net.pStartTo ? net.params().pKes : 0.0;
    RcElementsABC_t_* pumpElement = sectionPump(pumps, start, *end);
    RcElementPumpe_t_* pump = pumpElement ? pumpElement->getPumpData() : nullptr;
    const bool fixed = pump && pump->getFlag(RcElementPumpe_t_::isFix);
    const QString name = pumpElement ? pumpName(*pumpElement) : QString();
    const double extra = isMixerOrBranchPipe(start) ? 0.0 : end->Throttle;
    const auto needNow = [&] { return static_cast<double>(start.Static) - end->Static + base - extra; };
    const auto pressures = [&] { sectionPressures(net, start, *end, 1); };

    // The section's need without its own pump.
    net.setFlag(RcRun_PumpSection);
    pressures();
    distributeThrottle(net, *end, 0, 1);
    double need = needNow();
    if (!fixed && need < 0) {
        if (!pump) {
            net.error(RCALC_RE_NEGATIV_PUMP, {rootName(net)});
            return;
        }
        distributeThrottle(net, *end, -need, 1);
        need = 0;
    }
    if (net.getFlag(RcNet_Presetting)) {
        const auto target = static_cast<float>(std::max(head + need, leastTarget));
        presetSection(net, start, target, RcElementVentil_t_::PumpSection, 1, true);
        pressures();
        if (fixed) {
            need = needNow();
            if (pump->p < need) {
                warn(net, RCALC_RW_AUTO_PUMP, {Variant(static_cast<float>(need)), name});
                presetSection(net, start, target, RcElementVentil_t_::PumpSection, 1, true);
                pressures();
            }
        }
    }
    need = needNow();
    const double reserve = fixed ? std::max(static_cast<double>(pump->pCa) - need, 0.0) : 0.0;
    distributeThrottle(net, *end, reserve, 1);
    markCriticalPath(net, *end, 1, reserve);
    if (pump && !fixed) {
        if (need < pumpNeedEps) {
            warn(net, RCALC_RE_NO_PUMP_NECESSARY, {name});
            need = 0;
        }
        if (!net.getFlag(RcRun_GeneratorFeeds) && pump->getFlag(RcElementPumpe_t_::FirstBelowGenerator))
            need += std::fabs(net.pStartBack->Static) + net.params().pKes;
        pump->pCa = static_cast<float>(need);
    } else if (fixed && need - pump->p > pumpNeedEps) {
        warn(net, RCALC_RW_PUMP_TOO_SMALL, {Variant(static_cast<float>(need)), name});
    }

    // The section again with its pump delivering: a fixed pump's surplus is what its branches keep.
    net.clearFlag(RcRun_PumpSection);
    pressures();
    distributeThrottle(net, *end, fixed ? static_cast<double>(end->Static) : 0.0, 1);
}

}  // namespace

bool isMixerOrBranchPipe(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_RMIV || e.getKind() == RcElem_RMIT || isMixer(e) || e.hasStopperBranch();
}

void distributeThrottle(RcNet_t_& net, RcElementsABC_t_& x, double a, int level) {
    // The excess runs down the return side: its stored order gives the stretches and the openings between them.
    const RcNet_t_::SideTree& side = net.sideTree(net.pStartBack);
    const std::uint32_t at = side.position(&x);
    ZQ_CHECK(at != RcNet_t_::SideTree::npos);
    // Each entry is a line start with the excess that reaches it; explicit, as strands may be very long.
    std::vector<std::tuple<std::uint32_t, double, int>> stack{{at, a, level}};
    while (!stack.empty()) {
        auto [i, excess, l] = stack.back();
        stack.pop_back();
        setLineThrottle(net, side.order[i], excess);
        // The stretch end: the first element down the single children that ends a stretch.
        while (!stopsStretch(*side.order[i]) && side.children(i).size() == 1)
            i = side.children(i).front();
        RcElementsABC_t_* end = side.order[i];
        if (end->getCalcFlag(RcTree_End))
            continue;
        if (isMixerOrBranchPipe(*end) && !end->getCalcFlag(RcSection_PumpedMixer))
            excess = 0;
        if (l >= 1) {
            if (l >= 2 && end->getCalcFlag(RcSection_End))
                continue;
            ++l;
        }
        const std::uint16_t in = end->inputOpening();
        // A joint's drop towards a child reads the pipe linked there, and the child's pressure is read right after:
        // the children and the joint's links are asked for from memory before the first drop, so that they come
        // together instead of one after the other.
        end->prefetchLinks();
        for (const std::uint32_t k : side.children(i))
            side.order[k]->prefetchPressures();
        for (const std::uint32_t k : side.children(i)) {
            // The same drop as the pressure pass of this level took.
            const std::uint16_t ref = side.via[k];
            const double drop = ref == 0 ? 0.0 : (l >= 1 ? end->calcPressDiff(in, ref) : end->calcPressDrop(in, ref));
            stack.emplace_back(k, excess + side.order[k]->Static - drop - end->Static, l);
        }
    }
}

void distributeNetThrottle(RcNet_t_& net) {
    const double x = static_cast<double>(net.pStartBack->Static) - net.pStartTo->Static - net.params().pKes;
    distributeThrottle(net, *net.pStartBack, std::max(x, 0.0), 0);
}

double upstreamHead(RcNet_t_& net, RcElementsABC_t_& start) {
    if (&start == net.pStartTo)
        return 0;
    const auto sumUp = [&](RcElementsABC_t_* from, bool returnSide) {
        double sum = 0;
        for (RcElementsABC_t_* e = from; e && !isRealRoot(*e); e = treeParent(*e)) {
            if (isMixerOrBranchPipe(*e))
                break;
            if (const RcElementPumpe_t_* pump = e->getPumpData())
                sum += pump->pCa;
            if (returnSide && e == net.pStartBack && sum < 1e-6)
                sum = std::fabs(net.pStartBack->Static);
        }
        return sum;
    };
    return sumUp(&start, false) + (start.pCorrElem ? sumUp(start.pCorrElem, true) : 0.0);
}

RcUpstreamHeads::Up RcUpstreamHeads::up(RcElementsABC_t_* e) {
    // Climb to the first element whose way is known, or to where the way ends, then fill in the way back down.
    std::vector<RcElementsABC_t_*> way;
    Up above;
    for (; e; e = treeParent(*e)) {
        if (isRealRoot(*e) || isMixerOrBranchPipe(*e))
            break;
        if (const auto found = known_.find(e); found != known_.end()) {
            above = found->second;
            break;
        }
        way.push_back(e);
    }
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        RcElementsABC_t_* on = *it;
        if (const RcElementPumpe_t_* pump = on->getPumpData())
            above.sum += pump->pCa;
        above.passesReturnStart = above.passesReturnStart || on == net_.pStartBack;
        known_[on] = above;
    }
    return above;
}

double RcUpstreamHeads::of(RcElementsABC_t_& start) {
    if (&start == net_.pStartTo)
        return 0;
    double head = up(&start).sum;
    if (start.pCorrElem) {
        const Up back = up(start.pCorrElem);
        // A return side without a pump of its own counts the pressure its start element stands at.
        head += back.passesReturnStart && back.sum < 1e-6 ? std::fabs(net_.pStartBack->Static) : back.sum;
    }
    return head;
}

void sizePumps(RcNet_t_& net) {
    if (net.cancelled())
        return;
    net.setFlag(RcRun_PumpSection | RcRun_Pumps);
    pressurePass(net);
    if (net.cancelled())
        return;
    net.pStartTo->setStatic(0, net.pStartTo->id());
    Pumps pumps;
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RP}))
        if (e->getPumpData())
            pumps.push_back(e);
    if (pumpNeeded(net, pumps, *net.pStartTo))
        net.setFlag(RcRun_GeneratorFeeds);
    else
        net.clearFlag(RcRun_GeneratorFeeds);
    // The critical paths are found afresh for the sizes and masses of this run: one walk clears their marks and
    // the locks together.
    const std::vector<RcElementsABC_t_*>& all = net.calcElements();
    // Only what is set is cleared, so that the lines of the elements with nothing to clear are not written back.
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp<RcFetch::Flags>(all, i);
        RcElementsABC_t_* e = all[i];
        if (e->getCalcFlag(RcSection_Critical))
            e->clearCalcFlag(RcSection_Critical);
        if (e->isLocked())
            e->unlock();
    }
    // Depth first from the generator: a section is sized before the sections inside it.
    const std::vector<RcElementsABC_t_*>& order = net.sideTree(net.pStartTo).order;
    for (std::size_t i = 0; i < order.size(); ++i) {
        fetchAheadUp(order, i);
        RcElementsABC_t_* e = order[i];
        e->lock();
        if (e->getCalcFlag(RcSection_Start) && !net.cancelled())
            sizeSection(net, pumps, *e, upstreamHead(net, *e));
    }
    if (net.cancelled())
        return;
    // The valves are prepared whether or not the run presets them: a controller learns its set point and the
    // thermostatic valves below it the pressure they work against, which the reduction counts with.
    prepareValves(net);
    pressurePass(net);
}

bool checkPumpSection(RcNet_t_& net, RcElementsABC_t_& pump) {
    RcElementPumpe_t_* record = pump.getPumpData();
    ZQ_CHECK(record);
    record->StCa = record->Start;
    record->EnCa = record->End;
    if (record->StCa == 0 || record->EnCa == 0) {
        const RcElementsABC_t_* found = sectionElement(pump);
        const std::int32_t other = found->CorrElemNum;
        const bool supply = found->getCalcFlag(RcTree_Supply) != 0;
        record->StCa = supply ? found->id() : other;
        record->EnCa = supply ? other : found->id();
    }
    if (record->pNull > 0)
        record->setFlag(RcElementPumpe_t_::HasZeroHead);
    if (record->getFlag(RcElementPumpe_t_::isFix))
        record->pCa = record->p;

    RcElementsABC_t_* start = record->StCa ? net.getElement(static_cast<std::uint32_t>(record->StCa)) : nullptr;
    RcElementsABC_t_* end = record->EnCa ? net.getElement(static_cast<std::uint32_t>(record->EnCa)) : nullptr;
    const bool valid = start && end && start->CorrElemNum == end->id() && end->CorrElemNum == start->id() &&
                       validEnd(start, RcTree_Supply) && validEnd(end, RcTree_Return);
    if (!valid) {
        net.error(RCALC_IE_INCORRECT_PUMP, {pumpName(pump)});
        return false;
    }
    start->setCalcFlag(RcSection_Start);
    end->setCalcFlag(RcSection_End);
    return true;
}

bool checkPumpSections(RcNet_t_& net) {
    if (net.cancelled() || !net.pStartTo || !net.pStartBack)
        return false;
    net.pStartTo->setCalcFlag(RcSection_Start);
    net.pStartBack->setCalcFlag(RcSection_End);
    bool ok = true;
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RP}))
        if (e->getPumpData())
            ok = checkPumpSection(net, *e) && ok;
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RMIV, RcElem_RMIT})) {
        const bool rmiv = e->getKind() == RcElem_RMIV;
        const bool rmit = e->getKind() == RcElem_RMIT;
        if (!rmiv && !rmit)
            continue;
        if ((rmit && e->getCalcFlag(RcTree_Supply)) || (rmiv && e->getCalcFlag(RcTree_Return))) {
            e->setCalcFlag(RcSection_PumpedMixer);
            if (e->pCorrElem)
                e->pCorrElem->setCalcFlag(RcSection_PumpedMixer);
        } else if (!e->getCalcFlag(RcSection_Start | RcSection_End)) {
            net.error(RCALC_RE_NO_PUMP, {QString::number(e->id())});
            ok = false;
        }
    }
    return ok;
}

}  // namespace pipecalc
