#include "pipecalc/calc/passes.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/mixer_flow.h"
#include "pipecalc/calc/pump_sections.h"
#include "pipecalc/calc/reduction.h"
#include "pipecalc/calc/ring_flow.h"
#include "pipecalc/calc/valves.h"
#include "pipecalc/elements/consumer_mass.h"
#include "pipecalc/elements/pipe_flow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace pipecalc {

using core::Variant;

namespace {

/// The static pressure an open end stands for; it never enters a minimum or a total.
constexpr double openEndPressure = 1e8;
constexpr double massEps = 1e-6;
constexpr int maxIterations = 20;
constexpr double convergence = 0.00005;

bool isOpenEnd(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_RBL || e.getKind() == RcElem_RBO || e.getCalcFlag(RcCalcFlag_NetEnd);
}

std::uint16_t openTowards(const RcElementsABC_t_& e, const RcElementsABC_t_& other) {
    const std::int32_t ref = e.getLinkedOpeningRef(&other);
    return ref > 0 ? static_cast<std::uint16_t>(ref) : 0;
}

bool heatLoss(const RcNet_t_& net) {
    return net.getFlag(RcNet_HeatLoss);
}

float tempDrop(RcNet_t_& net, RcElementsABC_t_& e, float t, std::uint16_t ref) {
    return heatLoss(net) ? e.calcTempAtOpening(t, ref) : 0.0F;
}

/// Supply side top down from `tVor`; the consumers learn their inlet temperature. Each element is given its
/// temperature by its parent before it is visited.
void supplyTemperatures(RcNet_t_& net) {
    net.pStartTo->setTempMed(net.params().tVor, net.pStartTo->id());
    const RcNet_t_::SideTree& side = net.sideTree(net.pStartTo);
    const bool losses = heatLoss(net);
    // A switched-off element (a mixer's bypass) ends the walk: neither it nor anything below it is given a
    // temperature here.
    std::vector<std::uint8_t> cut(side.size(), 0);
    for (std::size_t i = 0; i < side.size(); ++i) {
        fetchAheadUp(side.order, i);
        RcElementsABC_t_* e = side.order[i];
        if (e->getCalcFlag(RcCalcFlag_NoDrop) || (side.parent[i] != RcNet_t_::SideTree::npos && cut[side.parent[i]])) {
            cut[i] = 1;
            continue;
        }
        const float t = e->TempMed;
        if (e->getCalcFlag(RcTree_End) || e->getCalcFlag(RcTree_RingStart)) {
            if (RcElementHk_t_* hk = e->getRadiatorData())
                hk->tVca = t;
            continue;
        }
        // A mixer's circuit runs at its own supply temperature.
        const bool mixer = e->getCalcFlag(MISCH_VORL | MISCH_RUECK) != 0;
        const float mixed = mixer ? mixerCircuitTemperature(net, *e, true) : 0.0F;
        for (const std::uint32_t k : side.children(i)) {
            RcElementsABC_t_* child = side.order[k];
            float to = mixer ? mixed : t;
            if (!mixer && losses) {
                const float d1 = tempDrop(net, *e, t, e->inputOpening());
                const float d2 = tempDrop(net, *e, t - d1, openTowards(*e, *child));
                to = t - d1 - d2;
            }
            if (!child->getCalcFlag(RcCalcFlag_NoDrop))
                child->setTempMed(to, child->id());
        }
    }
}

/// Return side top down from `tRue`; the consumers learn their outlet temperature.
void returnTemperatures(RcNet_t_& net) {
    net.pStartBack->setTempMed(net.params().tRue, net.pStartBack->id());
    const RcNet_t_::SideTree& side = net.sideTree(net.pStartBack);
    const bool losses = heatLoss(net);
    // A switched-off element takes its temperature and ends the walk, as an end element does.
    std::vector<std::uint8_t> cut(side.size(), 0);
    for (std::size_t i = 0; i < side.size(); ++i) {
        fetchAheadUp(side.order, i);
        RcElementsABC_t_* e = side.order[i];
        if (side.parent[i] != RcNet_t_::SideTree::npos && cut[side.parent[i]]) {
            cut[i] = 1;
            continue;
        }
        const float t = e->TempMed;
        if (e->getCalcFlag(RcTree_End) || e->getCalcFlag(RcCalcFlag_NoDrop)) {
            if (RcElementHk_t_* hk = e->getRadiatorData())
                hk->tRca = t;
            cut[i] = e->getCalcFlag(RcCalcFlag_NoDrop) ? 1 : 0;
            continue;
        }
        const bool mixer = e->getCalcFlag(MISCH_VORL | MISCH_RUECK) != 0;
        const float mixed = mixer ? mixerCircuitTemperature(net, *e, false) : 0.0F;
        for (const std::uint32_t k : side.children(i)) {
            RcElementsABC_t_* child = side.order[k];
            float to = mixer ? mixed : t;
            if (!mixer && losses) {
                const float d1 = tempDrop(net, *e, t, e->inputOpening());
                const float d2 = tempDrop(net, *e, t + d1, openTowards(*e, *child));
                to = t + d1 + d2;
            }
            child->setTempMed(to, child->id());
        }
    }
}

/// Valves and components that sit on a pipe flow with it: their drops are those of the pipe's mass and size.
void shareWithJoined(RcElementsABC_t_& e) {
    if (!e.getCalcFlag(RcCalcFlag_Joined))
        return;
    for (RcElementsABC_t_* joined : e.aJoinedElems) {
        joined->setIdeal(e.Ideal);
        joined->setReal(e.Real);
        // A real mass flow the pass did not give the pipe it does not give what sits on it either.
        if (!(e.nHeldValues & RcHeld_RealByRun))
            joined->nHeldValues &= ~RcHeld_RealByRun;
        joined->DNout = e.DNout;
        joined->w = e.w;
    }
}

/// The masses of one side bottom up, summed in double; answers the total at the start element.
double massPass(RcNet_t_& net, RcElementsABC_t_* start, bool backSide, bool ideal) {
    net.bBackSide = backSide;
    const RcNet_t_::SideTree& side = net.sideTree(start);
    std::vector<double> mass(side.size(), 0.0);
    for (std::size_t i = side.size(); i-- > 0;) {
        fetchAheadDown(side.order, i);
        RcElementsABC_t_* e = side.order[i];
        double m = 0;
        if (!backSide && e->getCalcFlag(RcTree_RingStart)) {
            // A one-pipe ring carries one mass along all its radiators.
            m = ideal ? ringMass(net, *e) : e->Real;
        } else if (e->getCalcFlag(RcTree_End)) {
            if (backSide)
                m = ideal ? e->Ideal : e->Real;
            else if (e->hasHkData())
                m = ideal ? calcConsumerMass(*e, e->getRadiatorData(), isOpenEnd(*e), e->id())
                          : calcConsumerPower(*e, e->getRadiatorData(), isOpenEnd(*e), e->id());
        } else {
            for (const std::uint32_t c : side.children(i))
                m = e->getCalcFlag(MASS_MAXIMUM) ? std::max(m, mass[c]) : m + mass[c];
            if (!backSide && e->getCalcFlag(MISCH_VORL | MISCH_RUECK))
                m += mixerBypass(net, *e, m, ideal);
            m *= e->Gleichzeitigkeit;
            // Flows each within the range may sum beyond it: the run ends with a message that names the element
            // where the sum first leaves the range, and goes on with the largest flow.
            const bool within = m >= MASS_MIN && m <= MASS_MAX;
            if (!within && !net.pFrame->hasMessage(corelib::ZqModulRC, RCALC_RE_MASS_OUT_OF_RANGE)) {
                constexpr double widest = std::numeric_limits<float>::max();
                net.error(RCALC_RE_MASS_OUT_OF_RANGE,
                          {Variant(e->id()),
                           std::isnan(m) ? Variant(m) : Variant(static_cast<float>(std::clamp(m, -widest, widest)))});
            }
            const float held = within ? static_cast<float>(m) : std::isnan(m) ? 0.0F : m < 0 ? MASS_MIN : MASS_MAX;
            if (ideal) {
                e->setIdeal(held);
                if (e->calcKind == RcCalcKind_Valve)
                    e->setReal(held);
            } else {
                e->setReal(held);
            }
        }
        mass[i] = m;
        shareWithJoined(*e);
    }
    return mass.empty() ? 0.0 : mass[0];
}

/// The stretch below and including `e`: first children while there is exactly one and it is no branch point.
std::vector<RcElementsABC_t_*> stretchFrom(RcElementsABC_t_* e) {
    std::vector<RcElementsABC_t_*> line{e};
    for (;;) {
        const RcChildren children = treeChildren(*line.back());
        if (children.size() != 1 || line.back()->getCalcFlag(RcTree_Branch))
            break;
        line.push_back(children.front());
    }
    return line;
}

/// The size the user gave a pipe, 0 for none.
float givenSize(RcElementsABC_t_& e) {
    const RcElementRohr_t_* record = e.getKind() == RcElem_RR ? e.getPipeData() : nullptr;
    return record && record->DNin > realEps ? record->DNin : 0.0F;
}

/// Sizes the line of the stretch start `x`. An element sized before keeps its size and only has its losses
/// recomputed for the flow of this pass; the others take the size the strategy of the line's first pipe gives.
void sizeLine(RcNet_t_& net, RcElementsABC_t_* x) {
    if (RcElementRohr_t_* own = x->getPipeData(); own && own->RohrKey.isEmpty()) {
        if (x->getKind() == RcElem_RR)
            net.error(RCALC_IE_ROHR_NOT_FOUND,
                      {Variant(x->id()), own->RohrKey.Main.text(), own->RohrKey.Sub1.text(), Variant(x->DNout)});
        return;
    }
    const std::vector<RcElementsABC_t_*>& line = net.line(x);
    RcElementsABC_t_* pipe = firstPipe(line);
    float d = 0;
    if (x->getCalcFlag(RcCalcFlag_DimSet) || givenSize(*x) > 0) {
        d = x->getCalcFlag(RcCalcFlag_DimSet) ? x->DNout : givenSize(*x);
        if (RcElementRohr_t_* own = x->getPipeData(); own && x->isPipeLike()) {
            // A size the pipe's series lacks is named for the pipe, and the line stays as it is.
            if (x->getKind() == RcElem_RR && !net.findPipeSeries(own->RohrKey, d, x->id()))
                return;
            x->calcPipeFlow(d);
        }
    } else if (!pipe) {
        return;
    } else if (givenSize(*pipe) > 0) {
        d = givenSize(*pipe);
        if (!net.findPipeSeries(pipe->getPipeData()->RohrKey, d, pipe->id()))
            return;
    } else {
        d = pipe->dimByStrategy();
    }
    if (d > 0)
        applyLineSize(x, line, d, true);
}

/// Every stretch of both sides is sized from its start, top down, so that the fitting a stretch leaves from has its
/// size and flow when the stretch's pipes compute their coefficients towards it.
void dimensionPipes(RcNet_t_& net) {
    net.unlockAll(0);
    std::vector<RcElementsABC_t_*> starts;
    for (RcElementsABC_t_* start : {net.pStartTo, net.pStartBack}) {
        starts.assign(1, start);
        while (!starts.empty()) {
            RcElementsABC_t_* x = starts.back();
            starts.pop_back();
            sizeLine(net, x);
            RcElementsABC_t_* end = stretchEnd(x);
            if (end->getCalcFlag(RcTree_End))
                continue;
            const RcChildren children = treeChildren(*end);
            for (std::size_t c = children.size(); c-- > 0;)
                starts.push_back(children[c]);
        }
    }
}

/// The drop over the element between two of its openings, Pa.
double dropBetween(RcElementsABC_t_& e, std::uint16_t a, std::uint16_t b) {
    return e.calcPressDrop(a, b);
}

}  // namespace

RcElementsABC_t_* firstPipe(const std::vector<RcElementsABC_t_*>& line) {
    for (RcElementsABC_t_* e : line)
        if (e->getKind() == RcElem_RR && e->getPipeData())
            return e;
    return nullptr;
}

void applyLineSize(RcElementsABC_t_* x, const std::vector<RcElementsABC_t_*>& line, float d, bool keepGiven) {
    const bool supply = x->getCalcFlag(RcTree_Supply) != 0;
    RcElementsABC_t_* pipe = firstPipe(line);
    for (RcElementsABC_t_* e : line) {
        if (e->hasHkData() && !supply)
            continue;
        // A fitting takes the catalogue keys of the pipe that feeds it, so that its flow is that of the same series.
        if (RcElementRohr_t_* own = e->getPipeData(); own && e->isPipeLike() && e->getKind() != RcElem_RR) {
            RcElementsABC_t_* parent = treeParent(*e);
            RcElementsABC_t_* feed = parent && parent->getKind() == RcElem_RR ? parent : pipe;
            if (feed && feed->getPipeData())
                own->copyCatalogKeys(*feed->getPipeData(), false);
        }
        // When sizing, a pipe the user gave a size keeps it whatever its line takes; the reduction may change it.
        const float size = keepGiven && givenSize(*e) > 0 ? givenSize(*e) : d;
        e->applyDim(size);
        // An element without a size variable at its input still takes the size for its own flow; one whose
        // variable refused it keeps the size the variable holds.
        if (e->DNout != size && e->getRcOpening(e->inputOpening()).nVarRef <= 0) {
            e->setDNout(size);
            e->setCalcFlag(RcCalcFlag_DimSet);
            e->calcPipeFlow(size);
        }
        shareWithJoined(*e);
    }
    if (pipe)
        for (RcElementsABC_t_* e : line)
            if (e->getKind() != RcElem_RR) {
                e->w = pipe->w;
                e->wStatus = pipe->wStatus;
                e->R = pipe->R;
            }
    // The coefficient of the fitting a pipe leaves from depends on the pipe's new size and velocity.
    for (RcElementsABC_t_* e : line)
        if (e->getKind() == RcElem_RR)
            e->calcFittingZetas();
}

double sectionPressures(RcNet_t_& net, RcElementsABC_t_& start, RcElementsABC_t_& end, int level) {
    // Within a pump section the drops of the last pass over the whole net are used as they are.
    const auto drop = [level](RcElementsABC_t_& e, std::uint16_t a, std::uint16_t b) -> double {
        return level >= 1 ? e.calcPressDiff(a, b) : dropBetween(e, a, b);
    };
    // The level of each position, from the section's start on; 0 stays 0 for the whole net.
    const auto levels = [level](const RcNet_t_::SideTree& side, std::uint32_t from) {
        std::vector<int> result(side.last[from] - from, level);
        if (level >= 1)
            for (std::uint32_t i = from + 1; i < side.last[from]; ++i)
                result[i - from] = result[side.parent[i] - from] + 1;
        return result;
    };

    const RcNet_t_::SideTree& supply = net.sideTree(net.pStartTo);
    const std::uint32_t s0 = supply.position(&start);
    ZQ_CHECK(s0 != RcNet_t_::SideTree::npos);
    const std::vector<int> supplyLevel = levels(supply, s0);
    if (level == 0)
        start.setStatic(0, start.id());
    for (std::uint32_t i = s0; i < supply.last[s0];) {
        fetchAheadUp<RcFetch::Pressures>(std::span(supply.order).first(supply.last[s0]), i);
        RcElementsABC_t_* e = supply.order[i];
        if (i != s0 && supplyLevel[i - s0] >= 2 && e->getCalcFlag(RcSection_Start)) {
            // A section inside this one is driven by its own pump: its end starts from the pressure here.
            if (!e->pCorrElem)
                corelib::failCheck("ZQ_CHECK: pCurrElem->nCorrElem");
            e->pCorrElem->setStatic(e->Static, e->pCorrElem->id());
            i = supply.last[i];
            continue;
        }
        if (!e->getCalcFlag(RcTree_End)) {
            const double here = e->Static;
            for (const std::uint32_t k : supply.children(i)) {
                RcElementsABC_t_* child = supply.order[k];
                child->setStatic(static_cast<float>(here - drop(*e, e->inputOpening(), supply.via[k])), child->id());
            }
        }
        ++i;
    }

    // The return side of the section bottom up, down to the ends of the sections inside it.
    const RcNet_t_::SideTree& back = net.sideTree(net.pStartBack);
    const std::uint32_t r0 = back.position(&end);
    ZQ_CHECK(r0 != RcNet_t_::SideTree::npos);
    const std::vector<int> backLevel = levels(back, r0);
    std::vector<std::uint32_t> inside;
    inside.reserve(back.last[r0] - r0);
    for (std::uint32_t i = r0; i < back.last[r0];) {
        inside.push_back(i);
        const bool innerEnd = i != r0 && backLevel[i - r0] >= 2 && back.order[i]->getCalcFlag(RcSection_End);
        i = innerEnd ? back.last[i] : i + 1;
    }
    std::vector<double> value(back.last[r0] - r0, 0.0);
    // What each position now holds and whether it is a branch point, so that the hand-down below reads no element
    // again and writes only the open ends it changes.
    std::vector<float> held(value.size(), 0.0F);
    std::vector<std::uint8_t> branch(value.size(), 0);
    for (std::size_t n = inside.size(); n-- > 0;) {
        const std::uint32_t i = inside[n];
        if (n >= 12)
            back.order[inside[n - 12]]->prefetchPressures();
        if (n >= 6)
            back.order[inside[n - 6]]->prefetchLinks();
        RcElementsABC_t_* e = back.order[i];
        const int l = backLevel[i - r0];
        double v = 0;
        if (i != r0 && l >= 2 && e->getCalcFlag(RcSection_End)) {
            v = e->Static;
        } else if (isOpenEnd(*e)) {
            v = openEndPressure;
        } else if (e->getCalcFlag(RcTree_End)) {
            v = e->Static - drop(*e, e->inputOpening(), outputOf(*e));
        } else {
            // An open end never becomes the smallest branch.
            v = openEndPressure;
            for (const std::uint32_t k : back.children(i))
                if (value[k - r0] < openEndPressure)
                    v = std::min(v, value[k - r0] - drop(*e, e->inputOpening(), back.via[k]));
        }
        if (l == 0 && isMixerOrBranchPipe(*e) && !e->getCalcFlag(RcSection_PumpedMixer) && e->pCorrElem)
            v = e->pCorrElem->Static;
        e->setStatic(static_cast<float>(v), e->id());
        value[i - r0] = v;
        held[i - r0] = e->Static;
        branch[i - r0] = e->getCalcFlag(RcTree_Branch) ? 1 : 0;
    }
    // The open ends below a branch point show the pressure of the branch point.
    std::vector<double> handed(value.size(), openEndPressure);
    for (const std::uint32_t i : inside) {
        const double from = i != r0 ? handed[back.parent[i] - r0] : openEndPressure;
        float& here = held[i - r0];
        if (static_cast<double>(here) == openEndPressure && from < openEndPressure) {
            RcElementsABC_t_* e = back.order[i];
            e->setStatic(static_cast<float>(from), e->id());
            here = e->Static;
        }
        handed[i - r0] = branch[i - r0] ? static_cast<double>(here) : from;
    }

    const RcNetParams_t_& params = net.params();
    const double w = net.pStartTo->w;
    net.params().pKes = static_cast<float>(params.Zkes * net.density() * w * w + params.pAkes);
    if (&end == net.pStartBack)
        net.pPumpReserve = value[0] - net.params().pKes;
    return value[0];
}

double pressurePass(RcNet_t_& net) {
    const double back = sectionPressures(net, *net.pStartTo, *net.pStartBack, 0);
    distributeNetThrottle(net);
    return back;
}

double returnMixingPass(RcNet_t_& net) {
    const RcNet_t_::SideTree& side = net.sideTree(net.pStartBack);
    std::vector<double> temp(side.size(), 0.0);
    for (std::size_t i = side.size(); i-- > 0;) {
        fetchAheadDown(side.order, i);
        RcElementsABC_t_* e = side.order[i];
        const std::span<const std::uint32_t> kids = side.children(i);
        double t = e->TempMed;
        if (e->getCalcFlag(RcTree_End) || e->getCalcFlag(RcCalcFlag_NoDrop) || kids.empty()) {
            if (const RcElementHk_t_* hk = e->getRadiatorData(); hk && e->hasHkData())
                t = hk->tRca;
            temp[i] = t;
            continue;
        }
        if (e->getCalcFlag(MISCH_VORL)) {
            // The mixer hands on what its first running branch brings, down its bypass stretch as well.
            std::size_t first = kids.front();
            for (const std::uint32_t k : kids)
                if (!side.order[k]->getCalcFlag(RcCalcFlag_NoDrop)) {
                    first = k;
                    break;
                }
            t = temp[first];
            for (RcElementsABC_t_* b : stretchFrom(side.order[kids.front()])) {
                b->setTempMed(static_cast<float>(t), b->id());
                if (b->pCorrElem)
                    b->pCorrElem->setTempMed(static_cast<float>(t), b->pCorrElem->id());
                if (b->getCalcFlag(RcTree_End))
                    break;
            }
            e->setMixTempBack(static_cast<float>(t));
            if (e->pCorrElem)
                e->pCorrElem->setMixTempBack(static_cast<float>(t));
            temp[i] = t;
            continue;
        }
        if (e->getCalcFlag(MASS_MAXIMUM)) {
            std::size_t largest = kids.front();
            for (const std::uint32_t k : kids)
                if (std::fabs(side.order[k]->passMass()) > std::fabs(side.order[largest]->passMass()))
                    largest = k;
            t = temp[largest];
        } else {
            double work = 0;
            for (const std::uint32_t k : kids) {
                RcElementsABC_t_* c = side.order[k];
                const double tc = temp[k] - tempDrop(net, *e, static_cast<float>(temp[k]), openTowards(*e, *c));
                const double m = c->passMass();
                work += tc * (m > massEps ? m : 0.0);
            }
            const double m = e->passMass();
            if (std::fabs(m) <= massEps) {
                temp[i] = e->TempMed;
                continue;
            }
            t = work / m * e->Gleichzeitigkeit;
        }
        t -= tempDrop(net, *e, static_cast<float>(t), e->inputOpening());
        e->setTempMed(static_cast<float>(t), e->id());
        temp[i] = e->TempMed;
    }
    return temp.empty() ? net.params().tRue : temp[0];
}

void supplyTemperaturePass(RcNet_t_& net) {
    if (heatLoss(net))
        supplyTemperatures(net);
}

void checkLinkage(RcNet_t_& net) {
    if (net.cancelled())
        return;
    int mismatched = 0;
    const std::vector<RcElementsABC_t_*>& all = net.calcElements();
    std::vector<std::uint8_t>& defined = net.definedElements();
    defined.assign(all.size(), 0);
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        if (e->getNumUndefOpenings() > 0)
            continue;
        defined[i] = 1;
        // A fixed size on one side of a link passes to the other; sizes that cannot agree are reported per opening.
        if (!e->checkLinkedVars())
            ++mismatched;
    }
    if (mismatched > 0)
        net.error(RCALC_IE_NETWORK_ERROR);
}

void preSize(RcNet_t_& net) {
    if (net.cancelled())
        return;
    RcNetParams_t_& params = net.params();
    if (std::fabs(params.tVor - params.tRue) < realEps) {
        net.error(RCALC_RE_TEMP_OUT_OF_RANGE,
                  {Variant(params.tVor), QString::number(net.pStartTo ? net.pStartTo->id() : 0)});
        return;
    }
    net.nCalcPass = RcCalcMode_Ideal;
    supplyTemperatures(net);
    returnTemperatures(net);
    const double ms = massPass(net, net.pStartTo, false, true);
    const double mr = massPass(net, net.pStartBack, true, true);
    // Both totals are double sums: rounding of single floats alone would break the balance on large nets.
    if (ms > massEps && std::fabs((ms - mr) / ms) > massEps)
        net.error(RCALC_RW_MASS_NOT_EQUAL, {Variant(ms), Variant(mr)});
    if (net.cancelled())
        return;
    dimensionPipes(net);
    if (heatLoss(net)) {
        supplyTemperatures(net);
        returnTemperatures(net);
    }
    params.mIdeal = static_cast<float>(ms);
}

void realCalc(RcNet_t_& net) {
    if (net.cancelled())
        return;
    RcNetParams_t_& params = net.params();
    if (!net.getFlag(RcNet_Real)) {
        params.mReal = 0;
        return;
    }
    net.nCalcPass = RcCalcMode_Real;
    params.tRca = params.tRue;
    double x = 0;
    double a = massPass(net, net.pStartTo, false, false);
    massPass(net, net.pStartBack, true, false);
    if (net.cancelled())
        return;
    dimensionPipes(net);
    if (heatLoss(net)) {
        supplyTemperatures(net);
        params.tRca = static_cast<float>(returnMixingPass(net));
    }
    if (net.getFlag(RcRun_Iterate)) {
        net.setFlag(RcRun_Iterating);
        int n = 1;
        for (;;) {
            double d = std::fabs(x - a);
            if (x != 0)
                d /= std::fabs(x);
            const bool done = d < convergence || n >= maxIterations;
            ++n;
            if (done || net.cancelled())
                break;
            x = a;
            supplyTemperatures(net);
            params.tRca = static_cast<float>(returnMixingPass(net));
            a = massPass(net, net.pStartTo, false, false);
            massPass(net, net.pStartBack, true, false);
        }
        net.clearFlag(RcRun_Iterating);
        params.tRca = static_cast<float>(returnMixingPass(net));
        if (n > maxIterations) {
            net.error(RCALC_RE_AUSGLEICH);
            return;
        }
        dimensionPipes(net);
    }
    params.mReal = static_cast<float>(a);
}

void finalPass(RcNet_t_& net) {
    if (net.cancelled())
        return;
    RcNetParams_t_& params = net.params();
    params.Qbed = params.Qver = params.gRohr = params.gHk = params.Vwas = params.Vhk = 0;
    double r = 0;
    const std::vector<RcElementsABC_t_*>& all = net.calcElements();
    if (params.pRef != 0) {
        if (const RcElementsABC_t_* ref = net.getElement(static_cast<std::uint32_t>(params.pRef)))
            r = ref->Static;
        else
            net.pFrame->ZqErrorMsg(corelib::ZqModulRC, RCALC_RW_WRONG_PRESS_REF, corelib::ZqErrKindWarning,
                                   {net.pRoot->Desc.trimmed()});
    } else {
        // Only the transitions need reading: the kinds of the run's elements are at hand.
        const std::vector<std::uint32_t>& kinds = net.calcKinds();
        bool transition = false;
        for (std::size_t i = 0; i < all.size() && !transition; ++i)
            transition = kinds[i] == RcElem_RUP && all[i]->getMutant() == 0;
        if (!transition)
            r = net.pPumpReserve;
    }
    double qbed = 0, qver = 0, vwas = 0, vhk = 0, grohr = 0, ghk = 0;
    const double c = net.heatCapacity();
    // The link check found which elements have all their openings defined; without it they are counted here.
    const std::vector<std::uint8_t>& defined = net.definedElements();
    const bool known = defined.size() == all.size();
    // One walk does both: the totals and the pressure referred to the reference, then the single resistance of a
    // junction, shown on the pipe that leaves it (the pipe's pressure is the one behind the junction, and its zetas
    // include the junction's). Neither part reads what the other writes of another element. A pressure that the
    // second part drives out of the range is named after all those of the first part, as when they were two walks.
    std::vector<std::pair<RcNetAccess*, std::int32_t>> outOfRange;
    for (std::size_t i = 0; i < all.size(); ++i) {
        fetchAheadUp(all, i);
        RcElementsABC_t_* e = all[i];
        if (!(known ? defined[i] == 0 : e->getNumUndefOpenings() > 0)) {
            // Every element with consumer data counts its demand, also the bodies of special radiators; only a
            // consumer works out its effective output here, a one-pipe ring has done so for its radiators.
            if (RcElementHk_t_* hk = e->getRadiatorData()) {
                qbed += hk->Qbed;
                vhk += hk->Vwas;
                ghk += hk->gHk;
                if (e->calcKind == RcCalcKind_Consumer)
                    hk->Qeff = static_cast<float>(std::fabs(hk->tVca - hk->tRca) * e->Real * c);
            }
            qver += e->calcPipeHeatLoss();
            if (e->isPipeLike() && e->getKind() != RcElem_ROOT) {
                grohr += e->calcPipeWeight();
                vwas += e->calcPipeVolume();
            }
            if (RcElementPumpe_t_* pump = e->getPumpData())
                pump->mCa = e->passMass();
            e->setStatic(static_cast<float>(e->Static - r), e->id());
        }
        RcElementsABC_t_* parent = e->getKind() == RcElem_RR ? treeParent(*e) : nullptr;
        if (!parent || parent->getKind() == RcElem_ROOT || !parent->getCalcFlag(RcTree_Branch))
            continue;
        const std::uint16_t towards = openTowards(*parent, *e);
        if (towards == 0)
            continue;
        const RcOpening_t_& junction = parent->getRcOpening(towards);
        const double shift = e->getCalcFlag(RcTree_Supply) ? junction.Open_pDrop : -junction.Open_pDrop;
        const auto shifted = static_cast<float>(e->Static + shift);
        if (!(shifted >= PRESS_MIN && shifted <= PRESS_MAX) && e->pNet)
            outOfRange.emplace_back(e->pNet, e->id());
        e->Static = shifted;
        e->getRcOpening(e->inputOpening()).OpenZeta = junction.OpenZeta;
        if (RcElementRohr_t_* pipe = e->getPipeData(); pipe && e->getOpenCount() >= 2)
            pipe->SumZeta += e->getRcOpening(1).OpenZeta + e->getRcOpening(2).OpenZeta;
    }
    for (const auto& [owner, id] : outOfRange)
        owner->message(RCALC_RE_PRESS_TOO_LARGE, corelib::ZqErrKindError, {Variant(id)});
    params.Qbed = static_cast<float>(qbed);
    params.Qver = static_cast<float>(qver);
    params.Vwas = static_cast<float>(vwas);
    params.Vhk = static_cast<float>(vhk);
    params.gRohr = static_cast<float>(grohr);
    params.gHk = static_cast<float>(ghk);
    params.pDiff = net.pStartTo->Static - net.pStartBack->Static + params.pKes;
}

}  // namespace pipecalc
