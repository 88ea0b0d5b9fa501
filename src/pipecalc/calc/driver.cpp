#include "pipecalc/calc/driver.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/numbering.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/pump_sections.h"
#include "pipecalc/calc/reduction.h"
#include "pipecalc/calc/valves.h"
#include "pipecalc/elements/consumer_mass.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/valves/record_sizing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <set>
#include <sstream>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

namespace {

constexpr std::uint16_t supplyMarkHeating = 0x15;
constexpr std::uint16_t returnMarkHeating = 0x2A;
constexpr std::uint16_t supplyMarkCooling = 0x1A;
constexpr std::uint16_t returnMarkCooling = 0x25;

/// Every drawn pipe and joint of a merged line shows the results of the pipe that stood for the line, the heat
/// the line loses and the insulation it was sized with among them: a piece is no line of its own.
void showLineResults(RcNet_t_& net) {
    for (RcElementsABC_t_* e : net.allElements()) {
        RcElementsABC_t_* head = e->pLineHead;
        // A line merged again below a virtual root hangs on the pipe that took it in.
        while (head && head->pLineHead)
            head = head->pLineHead;
        if (!head)
            continue;
        e->takeLineResults(*head);
        RcElementRohr_t_* piece = e->isPipeLike() ? e->getPipeData() : nullptr;
        const RcElementRohr_t_* line = head->isPipeLike() ? head->getPipeData() : nullptr;
        if (piece && line && piece != line) {
            piece->qLoss = line->qLoss;
            piece->SumZeta = line->SumZeta;
            piece->IsoDout = line->IsoDout;
            piece->IsoDN = line->IsoDN;
        }
    }
}

/// The side mark of a drawn pipe with its arrows along the water's way. A pipe may be laid either way (the pair
/// modes lay from the root outwards, the connect mode from the consumer towards the main): the supply enters it
/// through the opening the walk from the root reached it by, the return leaves it there. A pipe whose way the trees
/// did not find keeps the mark as it is.
std::uint16_t alongTheFlow(std::uint16_t mark, const RcElementsABC_t_& pipe, bool supply) {
    const std::uint16_t in = pipe.getInputRef();
    if (in != 1 && in != 2)
        return mark;
    const bool fromFirst = supply == (in == 1);
    const std::uint16_t arrows = RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB;
    return std::uint16_t((mark & ~arrows) | (fromFirst ? RcRR_t_::Side_ArrowA : RcRR_t_::Side_ArrowB));
}

/// The elements that hang, along the drawn links and the joins, from one of `starts`, flagged by element number;
/// the walk neither enters nor passes `barrier`.
std::vector<char> reachedFrom(bldmodel::ZqCalcElementList_t_& list, const std::vector<ZqElementsABC_t_*>& starts,
                              const ZqElementsABC_t_* barrier = nullptr) {
    std::vector<char> seen(list.getCount() > 0 ? static_cast<std::size_t>(list.getMaxId()) + 1 : 0, 0);
    const auto first = [&](const ZqElementsABC_t_* e) {
        if (!e || e == barrier || e->getId() >= seen.size() || seen[e->getId()])
            return false;
        seen[e->getId()] = 1;
        return true;
    };
    std::vector<ZqElementsABC_t_*> stack;
    for (ZqElementsABC_t_* e : starts)
        if (first(e))
            stack.push_back(e);
    while (!stack.empty()) {
        ZqElementsABC_t_* e = stack.back();
        stack.pop_back();
        for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
            if (first(o.pNeighbour))
                stack.push_back(o.pNeighbour);
        if (first(e->getJoined()))
            stack.push_back(e->getJoined());
    }
    return seen;
}

std::vector<ZqElementsABC_t_*> rootsOf(bldmodel::ZqCalcElementList_t_& list, const ZqElementsABC_t_* except) {
    std::vector<ZqElementsABC_t_*> roots;
    for (long i = 0; i < list.getCount(); ++i)
        if (ZqElementsABC_t_* e = list[i]; e->getKind() == RcElem_ROOT && e != except)
            roots.push_back(e);
    return roots;
}

/// The elements that hang from a root other than `active`: they belong to the net of that root.
std::vector<char> inOtherNets(bldmodel::ZqCalcElementList_t_& list, const ZqElementsABC_t_* active) {
    return reachedFrom(list, rootsOf(list, active), active);
}

bool isFlagged(const std::vector<char>& flags, const ZqElementsABC_t_& e) {
    return e.getId() < flags.size() && flags[e.getId()];
}

bool hasOpenEnd(const ZqElementsABC_t_& e) {
    for (const bldmodel::ZqOpenPoint_t_& o : e.openings())
        if (!o.pNeighbour)
            return true;
    return false;
}

/// The widest spread between supply and return a consumer of the net can be fed with: that of the net, or of a
/// mixer circuit with temperatures of its own.
double widestSpread(RcNet_t_& net) {
    const RcNetParams_t_& params = net.params();
    double widest = std::fabs(static_cast<double>(params.tVor) - params.tRue);
    for (RcElementsABC_t_* e : net.calcElements()) {
        if (!e->getCalcFlag(MISCH_VORL | MISCH_RUECK))
            continue;
        const RcElementsABC_t_* corr = e->pCorrElem;
        const auto given = [&](float own, float other, float net) { return own != 0 ? own : other != 0 ? other : net; };
        const float to = given(e->TempToIn, corr ? corr->TempToIn : 0.0F, params.tVor);
        const float back = given(e->TempBackIn, corr ? corr->TempBackIn : 0.0F, params.tRue);
        widest = std::max(widest, std::fabs(static_cast<double>(to) - back));
    }
    return widest;
}

/// No real root to start from: one empty argument, as for an object that holds no net at all, so that the message
/// reads the same whichever way it came, from a run or from a check.
void reportNoStart(corelib::ZqFrame_t_& frame) {
    frame.ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_NO_START_ELEM, corelib::ZqErrKindError, {core::Variant(QString())});
}

void clearNotInNet(ZqElementsABC_t_* e) {
    e->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    if (ZqElementsABC_t_* joined = e->getJoined())
        joined->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
}

}  // namespace

RcCalc::RcCalc(bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame, RcCalcCatalog catalog)
    : pList(&list), pFrame(&frame), aCatalog(std::move(catalog)) {}

RcCalc::~RcCalc() = default;

RcROOT_t_* RcCalc::findRootElement() {
    pRoot = nullptr;
    for (long i = 0; i < pList->getCount(); ++i) {
        ZqElementsABC_t_* e = (*pList)[i];
        if (e->getKind() == RcElem_ROOT && e->getMutant() == RcROOT_t_::Mutant_real &&
            !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual)) {
            pRoot = dynamic_cast<RcROOT_t_*>(e);
            break;
        }
    }
    return pRoot;
}

bool calculateNet(bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame, RcCalcCatalog catalog,
                  const ValveCatalogue& valves, RcCalcEvents* events) {
    RcCalc run(list, frame, std::move(catalog));
    run.setValveCatalogue(&valves);
    if (events)
        run.connect(events);
    return run.calc();
}

bool RcCalc::calc() {
    if (!findRootElement()) {
        reportNoStart(*pFrame);
        return false;
    }
    run();
    return !pFrame->hasMessages();
}

bool RcCalc::checkUserBreak() {
    if (pFrame->hasCancelError())
        return false;
    bool stop = false;
    for (RcCalcEvents* sink : aSinks)
        sink->queryUserBreak(stop);
    if (stop) {
        pFrame->ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_USER_TERMINATION, corelib::ZqErrKindError);
        return false;
    }
    return true;
}

bool RcCalc::phaseStep(std::int32_t phase) {
    if (checkUserBreak() && phase >= 0)
        for (RcCalcEvents* sink : aSinks)
            sink->willDoCalc(phase);
    return !pFrame->hasCancelError();
}

void RcCalc::run() {
    ZQ_CHECK(pRoot);
    // The clean-up runs on every way out, also when a phase throws; the error then goes on to the caller.
    struct CleanUp {
        RcCalc& calc;
        bool done = false;
        ~CleanUp() {
            if (done)
                return;
            try {
                calc.settleHeldValues(false);
                calc.restoreNet();
                calc.keepSidesOutside();
            } catch (...) {
            }
        }
    } cleanUp{*this};
    // The valves of this run are sized from its catalogue; whatever sizing was installed before comes back after.
    struct SizingScope {
        RcValveSizing* previous = valveSizing();
        std::optional<VdiRecordCatalogue> records;
        std::optional<VdiRecordSizing> sizing;
        explicit SizingScope(const ValveCatalogue* catalogue) {
            if (!catalogue)
                return;
            records.emplace(*catalogue);
            sizing.emplace(*records);
            installValveSizing(&*sizing);
        }
        ~SizingScope() {
            if (sizing)
                installValveSizing(previous);
        }
        SizingScope(const SizingScope&) = delete;
        SizingScope& operator=(const SizingScope&) = delete;
    } sizingScope(pValves);
    noteSides();
    runPhases();
    cleanUp.done = true;
    if (pFrame->hasMessage(corelib::ZqModulRC, RCALC_RE_PRESS_TOO_LARGE))
        nameLargestDemand();
    settleHeldValues(!pFrame->hasCancelError());
    if (pFrame->hasCancelError()) {
        pFrame->ZqErrorMsgFront(corelib::ZqModulRC, RCALC_RW_CALC_INCORRECT, corelib::ZqErrKindError);
        restoreNet();
    }
    keepSidesOutside();
}

void RcCalc::noteSides() {
    aSidesBefore.clear();
    for (ZqElementsABC_t_* e : *pList)
        if (auto* element = dynamic_cast<RcElementsABC_t_*>(e))
            if (const std::uint32_t side = element->getCalcFlag(VORLAUF | RcCalcFlag_Return))
                aSidesBefore.emplace_back(element, side);
}

void RcCalc::keepSidesOutside() {
    // Reading the net into the run clears every element's flags, also of those the root does not reach. A return
    // pipe that no run reached would then count as a supply pipe, in its flag and wherever its side is asked.
    for (const auto& [element, side] : aSidesBefore)
        if (element->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) &&
            !element->getCalcFlag(VORLAUF | RcCalcFlag_Return))
            element->setCalcFlag(side);
    aSidesBefore.clear();
}

void RcCalc::settleHeldValues(bool cameThrough) {
    // A run in the ideal mode leaves the real calculation out: only what it gave a real mass flow holds one.
    const bool realRun = pNet && pNet->getFlag(RcNet_Real);
    for (ZqElementsABC_t_* e : *pList)
        if (auto* element = dynamic_cast<RcElementsABC_t_*>(e))
            element->settleRun(cameThrough, realRun);
    // The net's return temperature is found by the real calculation and by the pipe reduction alone.
    if (cameThrough && pRoot && pRoot->holdsResults() && !realRun && !pNet->getFlag(RcNet_Reduction))
        pRoot->nHeldValues |= RcHeld_NoReturnTemp;
}

bool RcCalc::check() {
    if (!findRootElement()) {
        reportNoStart(*pFrame);
        return false;
    }
    pNet = std::make_unique<RcNet_t_>(*pRoot, *pList, *pFrame, aCatalog);
    pNet->clearFlag(RcRun_Cleared);
    readAndAnalyze(*pNet);
    nameTooLargeDemands();
    return !pFrame->hasMessages();
}

void RcCalc::nameLooseConsumers() {
    // The calculation leaves out whatever the root does not reach; a consumer among it is one the user placed and
    // forgot to join, unless it belongs to the net of another root. The walk from the root marked what it reached;
    // without it nothing is known.
    if (!pNet || !pNet->pStartTo)
        return;
    std::set<std::int32_t> named;
    for (const corelib::CZqErrMsg& m : pFrame->messages())
        if (const std::int32_t id = calcMessageElement(m.m_lNum, m.m_colDbFieldList))
            named.insert(id);
    const auto left = [&](const RcElementsABC_t_* e) {
        return !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) && e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet) &&
               !named.contains(e->id());
    };
    // Only the kinds that carry consumer data are read, so that a large net's other elements stay untouched.
    // A special radiator's body has no links of its own: its valve joins it to the net and is named for it.
    const auto bodyOfValve = [](const RcElementsABC_t_* e) {
        const auto* body = dynamic_cast<const RcRHKE_t_*>(e);
        return body && body->valve();
    };
    std::vector<RcElementsABC_t_*> loose;
    for (const std::uint32_t kind : {RcElem_RHK, RcElem_RVB, RcElem_RHKE, RcElem_RVEE})
        for (RcElementsABC_t_* e : pNet->allOfKind(kind))
            if (e->hasHkData() && left(e) && !bodyOfValve(e))
                loose.push_back(e);
    // A pipe with a free end that no root reaches was drawn apart from every net, and so was a boiler, which is
    // laid like a pipe. The pipes of a line merged into one are outside the net too, but they have both ends joined.
    std::vector<RcElementsABC_t_*> stray;
    for (const std::uint32_t kind : {RcElem_RR, RcElem_RKES})
        for (RcElementsABC_t_* e : pNet->allOfKind(kind))
            if (left(e) && hasOpenEnd(*e))
                stray.push_back(e);
    if (loose.empty() && stray.empty())
        return;
    const auto byId = [](const auto* a, const auto* b) { return a->getId() < b->getId(); };
    std::sort(loose.begin(), loose.end(), byId);
    std::sort(stray.begin(), stray.end(), byId);
    const std::vector<char> elsewhere = inOtherNets(*pList, pRoot);
    // The run goes on without them: warnings, which keep the run from counting as one without messages.
    const auto warn = [&](const RcElementsABC_t_* e) {
        pFrame->ZqErrorMsg(corelib::ZqModulRC, RCALC_IE_ELEM_NOT_CONNECTED, corelib::ZqErrKindWarning,
                           {core::Variant(e->id())});
    };
    std::vector<ZqElementsABC_t_*> unjoined;
    for (RcElementsABC_t_* e : loose)
        if (!isFlagged(elsewhere, *e)) {
            warn(e);
            unjoined.push_back(e);
        }
    if (stray.empty())
        return;
    // The pipes that hang from a consumer named already are its own: its message tells what to join.
    const std::vector<char> fromRoot = reachedFrom(*pList, {pRoot});
    const std::vector<char> ofConsumer = reachedFrom(*pList, unjoined);
    for (RcElementsABC_t_* e : stray)
        if (!isFlagged(elsewhere, *e) && !isFlagged(fromRoot, *e) && !isFlagged(ofConsumer, *e))
            warn(e);
}

void RcCalc::nameTooLargeDemands() {
    // Before anything is calculated, the temperatures a consumer is fed with are not known, only how wide their
    // spread can be at most; a demand that asks more than a flow can be even then is refused by every run.
    RcNet_t_& net = *pNet;
    if (net.cancelled() || !net.pStartTo)
        return;
    const double c = net.heatCapacity();
    const double spread = widestSpread(net);
    for (RcElementsABC_t_* e : net.ofKind({RcElem_RHK, RcElem_RVB, RcElem_RHKE, RcElem_RVEE})) {
        const RcElementHk_t_* hk = e->getRadiatorData();
        if (!hk || !e->getCalcFlag(RcTree_Supply) || !e->getCalcFlag(RcTree_End))
            continue;
        const double m = leastConsumerMass(*hk, c, spread);
        if (!(m > MASS_MAX))
            continue;
        // A given flow is named with its value as given, as the run names it.
        constexpr double widest = std::numeric_limits<float>::max();
        net.error(RCALC_RE_MASS_OUT_OF_RANGE,
                  {core::Variant(e->id()), hk->CaMod == RcRadcorMode_mass
                                               ? core::Variant(hk->m)
                                               : core::Variant(static_cast<float>(std::min(m, widest)))});
    }
}

void RcCalc::nameLargestDemand() {
    // A pressure beyond the range follows the flow; what the net carries comes of its consumers. The one that asks
    // the most is named first, ahead of the elements whose pressures it drove out of the range.
    if (!pNet)
        return;
    std::vector<RcElementsABC_t_*> largest;
    float most = 0;
    for (RcElementsABC_t_* e : pNet->ofKind({RcElem_RHK, RcElem_RVB, RcElem_RHKE, RcElem_RVEE})) {
        if (!e->hasHkData() || !e->getCalcFlag(RcTree_Supply) || !e->getCalcFlag(RcTree_End) || !(e->Ideal > 0))
            continue;
        if (e->Ideal > most) {
            largest.clear();
            most = e->Ideal;
        }
        if (e->Ideal == most)
            largest.push_back(e);
    }
    if (largest.empty())
        return;
    const auto names = [&](const corelib::CZqErrMsg& m) {
        if (m.m_eModul != corelib::ZqModulRC || m.m_lNum != RCALC_RE_PRESS_TOO_LARGE)
            return false;
        const std::int32_t id = calcMessageElement(m.m_lNum, m.m_colDbFieldList);
        return std::any_of(largest.begin(), largest.end(), [&](const auto* e) { return e->id() == id; });
    };
    const std::vector<corelib::CZqErrMsg> before = pFrame->messages();
    pFrame->startMessages();
    for (const RcElementsABC_t_* e : largest)
        pFrame->ZqErrorMsg(corelib::ZqModulRC, RCALC_RE_PRESS_TOO_LARGE, corelib::ZqErrKindError,
                           {core::Variant(e->id())});
    for (const corelib::CZqErrMsg& m : before)
        if (!names(m))
            pFrame->ZqErrorMsg(m.m_eModul, m.m_lNum, m.m_eKind, m.m_sMsg, m.m_colDbFieldList);
}

void RcCalc::runPhases() {
    pNet = std::make_unique<RcNet_t_>(*pRoot, *pList, *pFrame, aCatalog);
    RcNet_t_& net = *pNet;
    net.clearFlag(RcRun_Cleared);
    readAndAnalyze(net);
    if (phaseStep(pipe_pre_dim)) {
        checkLinkage(net);
        preSize(net);
    }
    if (phaseStep(real_calc))
        realCalc(net);
    if (phaseStep(pump_dim))
        sizePumps(net);
    // Pipe reduction and valve presetting are switched by the net's parameters; their phases are announced all
    // the same, so that clients see the same sequence for every net.
    if (phaseStep(pipe_reduc_dim)) {
        reducePipes(net);
        if (!net.cancelled())
            numberElements(net);
    }
    if (phaseStep(valve_dim)) {
        // From here on valves count with the drop of their setting.
        net.clearFlag(RcRun_Pumps);
        sizeValves(net);
    }
    if (phaseStep(-1)) {
        finalPass(net);
        if (!net.cancelled()) {
            showLineResults(net);
            markSides();
            net.setFlag(RcRun_Calculated);
            pList->setFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated);
        }
    }
}

void RcCalc::readAndAnalyze(RcNet_t_& net) {
    if (phaseStep(read_net)) {
        readNet(net);
        if (net.getFlag(RcNet_Ideal))
            net.clearFlag(RcNet_Real);
        else if (net.getFlag(RcNet_Real))
            net.clearFlag(RcNet_Ideal);
        else
            net.setFlag(RcNet_Ideal);
    }
    if (phaseStep(analyze_net)) {
        // The analysis zeroes the results of what the net reaches: from here on the net holds the results of a
        // run only once this one comes through.
        pList->resetFlag(bldmodel::ZqCalcElementList_t_::ZqCalc_Calculated);
        connectNeighbours(net);
        analyze(net);
        if (phaseStep(-1))
            checkMixers(net);
        if (phaseStep(-1))
            checkPumpSections(net);
        if (net.cancelled())
            net.error(RCALC_IE_NETWORK_ERROR);
        nameLooseConsumers();
    }
}

void RcCalc::markSides() {
    const bool heating = pNet->params().tVor > pNet->params().tRue;
    const std::uint16_t s = heating ? supplyMarkHeating : supplyMarkCooling;
    const std::uint16_t r = heating ? returnMarkHeating : returnMarkCooling;
    // Ids are dense in a net: a flag per id is cheaper than a set.
    std::vector<bool> marked(pList->getCount() > 0 ? static_cast<std::size_t>(pList->getMaxId()) + 1 : 0);
    const auto isMarked = [&](const ZqElementsABC_t_* e) { return e->getId() < marked.size() && marked[e->getId()]; };
    // A strand is gathered in one reused buffer. Most strands are a few elements long: their members are found by
    // looking through the buffer. Only for a long one a stamp per id is kept, so that no strand costs more than
    // its length.
    constexpr std::size_t shortStrand = 32;
    std::vector<std::uint32_t> inStrand;
    std::uint32_t stamp = 0;
    std::vector<ZqElementsABC_t_*> strand;
    std::vector<std::uint32_t> strandIds;
    const std::vector<RcElementsABC_t_*>& all = pNet->calcElements();
    for (std::size_t at = 0; at < all.size(); ++at) {
        fetchAheadUp<RcFetch::FlagsAndLinks>(all, at);
        RcElementsABC_t_* e = all[at];
        auto* pipe = e->getKind() == RcElem_RR ? static_cast<RcRR_t_*>(e) : nullptr;
        if (pipe && isMarked(pipe))
            continue;
        if (!pipe) {
            if (ZqElementsABC_t_* joined = e->getJoined())
                joined->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
            continue;
        }
        ++stamp;
        strand.clear();
        strandIds.clear();
        const auto stamped = [&](std::uint32_t id) {
            if (id >= inStrand.size())
                inStrand.resize(std::max(static_cast<std::size_t>(id) + 1, marked.size()), 0);
            inStrand[id] = stamp;
        };
        pipe->walkStrand(
            true, true,
            [&](const ZqElementsABC_t_* member) {
                const std::uint32_t id = member->getId();
                if (strandIds.size() <= shortStrand)
                    return std::find(strandIds.begin(), strandIds.end(), id) != strandIds.end();
                return id < inStrand.size() && inStrand[id] == stamp;
            },
            [&](ZqElementsABC_t_* member) {
                strand.push_back(member);
                strandIds.push_back(member->getId());
                if (strandIds.size() == shortStrand + 1) {
                    for (const std::uint32_t id : strandIds)
                        stamped(id);
                } else if (strandIds.size() > shortStrand + 1) {
                    stamped(strandIds.back());
                }
            });
        const bool supply = pipe->getCalcFlag(VORLAUF) != 0;
        const std::uint16_t mark = supply ? s : r;
        for (ZqElementsABC_t_* member : strand) {
            if (member->getId() >= marked.size())
                marked.resize(static_cast<std::size_t>(member->getId()) + 1);
            marked[member->getId()] = true;
            member->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
            if (member->getKind() == RcElem_RR) {
                auto* drawn = static_cast<RcRR_t_*>(member);
                drawn->nSide = alongTheFlow(mark, *drawn, supply);
            }
        }
    }
}

void RcCalc::restoreNet() {
    RcROOT_t_* root = findRootElement();
    if (!root)
        return;
    pList->unlock();
    root->lock();
    root->resetDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet);
    std::vector<ZqElementsABC_t_*> stack;
    for (std::uint16_t n = 0; n < 2 && n < root->getOpenCount(); ++n)
        if (ZqElementsABC_t_* next = root->open(n).pNeighbour; next && !next->isLocked()) {
            next->lock();
            stack.push_back(next);
        }
    while (!stack.empty()) {
        ZqElementsABC_t_* e = stack.back();
        stack.pop_back();
        clearNotInNet(e);
        for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
            if (ZqElementsABC_t_* next = o.pNeighbour; next && !next->isLocked()) {
                next->lock();
                stack.push_back(next);
            }
    }
}

bool checkForCalc(bldmodel::ZqCalcElementList_t_& list, std::int16_t version, corelib::ZqFrame_t_& frame,
                  RcCalcCatalog catalog) {
    std::ostringstream out(std::ios::binary);
    list.saveStream(out, version);
    const std::string bytes = out.str();
    bldmodel::ZqCalcElementList_t_ copy;
    // The list does not own its elements: they go with the copy, after the calculation that reads them.
    struct Destroy {
        bldmodel::ZqCalcElementList_t_& list;
        ~Destroy() { list.clearAndDestroy(); }
    } destroy{copy};
    installPipeNetFactory(copy);
    std::istringstream in(bytes, std::ios::binary);
    copy.loadStream(in, bytes.size(), version);
    // How the elements hang together was tested on the drawn net; the copy only links its neighbours.
    corelib::ZqFrame_t_ linking;
    copy.init(&linking, corelib::ZqModulRC);
    RcCalc calc(copy, frame, std::move(catalog));
    return calc.check();
}

}  // namespace pipecalc
