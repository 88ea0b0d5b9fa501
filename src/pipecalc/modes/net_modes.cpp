/*
 * Draws point-like elements, pipes, boilers, roots and pipe pairs into the net, and chooses the
 * mode object for a mode id. Work elements are made here, and after placing, a mode can hand over
 * to the next one with the start fixed at opening 0 of what was placed: a turned mixer goes on
 * with a single pipe, an unconnected boiler or root with a pair. The modes that lay pipes or
 * bodies ask RcBodies_t_ whether a box already in the net is in the way. New pipes get their side
 * through the container's link, and a pair begun for a consumer carries the consumer's id until it
 * has been reported to that link.
 */
#include "pipecalc/modes/net_modes.h"

#include "bldmodel/modes/direct_modes.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/transform_modes.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/pipe_sides.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/select_modes.h"
#include "corelib/errors/exception.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/display_names.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/valve_types.h"

#include <cmath>
#include <optional>

namespace pipecalc {

namespace {

/// The depth and height of a boiler's box, internal units.
constexpr std::int32_t boilerDepth = 1200;
/// A supply pipe carries this bit in its net word.
constexpr std::uint32_t supplyBit = 0x1;

}  // namespace

// Runs `test` over the box-shaped bodies of the net and stops at the first that passes. The bodies
// are remembered by id, not by pointer, and looked up again on each call, so one that has left the
// net since the gathering is passed over.
template <class Test>
bool RcBodies_t_::any(bldmodel::ZqCalcElementList_t_& elements, bool previewShown, Test test) {
    // The count alone would miss one element being replaced by another, so the last element's id
    // is compared with it. An empty net gives 0 as the id, because there is no last element to
    // ask.
    const std::pair<long, std::uint32_t> now{elements.getCount(),
                                             elements.isEmpty() ? 0 : elements[elements.getCount() - 1]->getId()};
    // A negative count forces the first gathering even with a preview shown. After that the list
    // is left as it is while a preview is shown, so elements drawn for the preview do not cause a
    // new walk through the net.
    if (aOf.first < 0 || (!previewShown && now != aOf)) {
        // Asked by kind, not by the work flag of a body: the boiler does not carry that flag.
        aIds.clear();
        for (const ZqElementsABC_t_* e : elements)
            if (dynamic_cast<const ZqCubeLikeABC_t_*>(e))
                aIds.push_back(e->getId());
        aOf = now;
    }
    for (const std::uint32_t id : aIds) {
        const ZqElementsABC_t_* e = elements.getElem(id);
        // The flags are tested now and not at the gathering, since an element's state can change
        // while its id stays in the list.
        if (!e || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual | ZqElementsABC_t_::ZqWork_Adding))
            continue;
        if (const auto* body = dynamic_cast<const ZqCubeLikeABC_t_*>(e); body && test(*body))
            return true;
    }
    return false;
}

// A line of no length is answered with false before any body is asked; whether a single point lies
// inside a body is the question `hold` answers.
bool RcBodies_t_::runThrough(bldmodel::ZqCalcElementList_t_& elements, const ZqVectorLong_t_& start,
                             const ZqVectorLong_t_& end, bool previewShown) {
    if (start == end)
        return false;
    return any(elements, previewShown, [&](const ZqCubeLikeABC_t_& body) { return body.runsThrough(start, end); });
}

bool RcBodies_t_::hold(bldmodel::ZqCalcElementList_t_& elements, const ZqVectorLong_t_& at, bool previewShown) {
    // A line of no length runs through a body exactly where its point lies inside it.
    return any(elements, previewShown, [&](const ZqCubeLikeABC_t_& body) { return body.runsThrough(at, at); });
}

namespace {

/// A body's box as its centre, its three axes and its half extents along them, internal units.
struct Box {
    ZqVectorFloat_t_ centre;
    ZqVectorFloat_t_ axis[3];
    float half[3];
};

// Takes CubePos as a corner and walks half of each size along its axis to reach the centre. The
// size keeps its sign for the walk and loses it for the half extent: a size of -1200 moves the
// centre by -600 along the axis and still gives a half extent of 600.
Box boxOf(const ZqCubeLikeABC_t_& body) {
    Box b;
    const std::int32_t size[3] = {body.CubeSize.x, body.CubeSize.y, body.CubeSize.z};
    b.centre = ZqVectorFloat_t_(body.CubePos);
    for (int i = 0; i < 3; ++i) {
        b.axis[i] = body.getBase(i);
        b.centre = b.centre + b.axis[i] * (static_cast<float>(size[i]) / 2);
        b.half[i] = std::fabs(static_cast<float>(size[i])) / 2;
    }
    return b;
}

/// Whether two boxes reach into one another by more than `tolerance` (internal units), by the separating axes:
/// the faces of either and the crossings of their edges. Boxes that only touch, as two bodies standing on one
/// floor side by side, do not.
bool reachInto(const Box& a, const Box& b, float tolerance) {
    // Two convex boxes are apart exactly when some axis shows a gap between their projections. The
    // candidates are the three axes of `a`, the three of `b` and the nine cross products, so one
    // axis that separates settles the answer as false.
    const ZqVectorFloat_t_ between = b.centre - a.centre;
    const auto separates = [&](ZqVectorFloat_t_ l) {
        const float length = l.len();
        // Parallel edges have a cross product of almost no length. It gives no direction to
        // project on, so it must not count as separating; the face axes already cover that case.
        if (length < 1e-4F)
            return false;
        // Brought to length 1 so that the projections come out in internal units and can be
        // compared with `tolerance`.
        l = l * (1 / length);
        float reach = 0;
        for (int i = 0; i < 3; ++i)
            reach += a.half[i] * std::fabs(a.axis[i] * l) + b.half[i] * std::fabs(b.axis[i] * l);
        // With half extents of 600 each along this axis, `reach` is 1200 and a tolerance of 2 puts
        // the limit at 1198. Centres 1198 apart still count as separate; at 1197 this axis no
        // longer separates the boxes.
        return std::fabs(between * l) >= reach - tolerance;
    };
    for (int i = 0; i < 3; ++i)
        if (separates(a.axis[i]) || separates(b.axis[i]))
            return false;
    // Needed for boxes turned against one another: they can pass edge to edge without touching
    // although none of their face axes shows a gap.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separates(a.axis[i] % b.axis[j]))
                return false;
    return true;
}

/// A box that reaches into another by no more than this is taken as touching it, internal units (1 mm).
constexpr float touching = 2.0F;

}  // namespace

// The body being judged may itself be among the gathered ones, so its own id is left out;
// otherwise it would be found to overlap itself.
bool RcBodies_t_::overlap(bldmodel::ZqCalcElementList_t_& elements, const ZqCubeLikeABC_t_& body, bool previewShown) {
    const Box placed = boxOf(body);
    return any(elements, previewShown, [&](const ZqCubeLikeABC_t_& other) {
        return other.getId() != body.getId() && reachInto(placed, boxOf(other), touching);
    });
}

// Null when the container's link is of another type; the callers here then go on without the start
// values or the pipe's side.
RcLinkContainer_t_* rcLink(ZqDataContainer_t_& container) {
    return dynamic_cast<RcLinkContainer_t_*>(&container.link());
}

// Without an RcLinkContainer_t_ the result is a plain pipe and `supply` has no effect on it.
RcRR_t_* newPipe(ZqDataContainer_t_& container, bool supply) {
    if (RcLinkContainer_t_* link = rcLink(container))
        return supply ? link->createSupplyPipe() : link->createReturnPipe();
    return new RcRR_t_();
}

RcModePoint_t_::RcModePoint_t_(std::int32_t mode, ZqDataContainer_t_& container)
    : ZqModePointLikeABC_t_(mode, container, mode == RcMode_Floor) {}

// Makes the element for the mode's name and passes it to the base class for placing at `pos`.
// Valve and mixer have their first valve record filled with the link's start values beforehand;
// without such a link the records keep what their constructor gave them, apart from the type set
// for a valve.
ZqElementsABC_t_* RcModePoint_t_::createWorkElement(const ZqVectorLong_t_& pos) {
    ZqElementsABC_t_* e = nullptr;
    switch (getName()) {
    case RcMode_Component: e = new RcRKO_t_(); break;
    case RcMode_Floor: e = new RcRBO_t_(); break;
    case RcMode_Mixer: e = new RcRMIV_t_(); break;
    case RcMode_Pump: e = new RcRP_t_(); break;
    case RcMode_Stopper: e = new RcRBL_t_(); break;
    case RcMode_Transition: e = new RcRUP_t_(); break;
    case RcMode_Valve: {
        auto* valve = new RcRVE_t_();
        if (RcElementVentil_t_* record = valve->getValveData(0)) {
            // The type is set before the start values are applied, so that `applyValveStartValues`
            // receives a record that already carries it.
            record->typ = RcVdiVentType_Strangreg;
            if (RcLinkContainer_t_* link = rcLink(container()))
                link->startData.applyValveStartValues(RcElem_RVE, *record);
        }
        e = valve;
        break;
    }
    default: ZQ_UNREACH("no point-like element for this mode");
    }
    // The cast below relies on the switch above, which makes an RcRMIV_t_ for this mode name.
    if (getName() == RcMode_Mixer)
        if (RcLinkContainer_t_* link = rcLink(container()))
            if (RcElementVentil_t_* record = static_cast<RcRMIV_t_*>(e)->getValveData(0))
                link->startData.applyValveStartValues(RcElem_RMIV, *record);
    return ZqModePointLikeABC_t_::createWorkElement(e, pos);
}

bool RcModePoint_t_::closesFreeEnds() const {
    return getName() != RcMode_Valve && getName() != RcMode_Component;
}

void RcModeMixer_t_::nextMode() {
    // Only a mixer that was turned about its axis goes on with a pipe. The element placed for good is then the
    // turned copy, with an id of its own; the work element is the turning band by now.
    if (!pWorkpieceClone) {
        endMode(nullptr, true);
        return;
    }
    // The id has to be read before the clone is released; the placed element is then looked up in
    // the net by that id.
    const std::uint32_t id = pWorkpieceClone->getId();
    pWorkpieceClone.reset();
    pWork = container().elements().getElem(id);
    ZQ_CHECK(pWork);
    ZqElementsABC_t_* mixer = pWork;
    // Opening 0 is asked first and opening 1 only when no pipe is found there, so with pipes at
    // both the one at opening 0 decides the side of the next pipe.
    ZqElementsABC_t_* pipe = RcLinkContainer_t_::findConnected(mixer, 0, RcElem_RR);
    if (!pipe)
        pipe = RcLinkContainer_t_::findConnected(mixer, 1, RcElem_RR);
    bool supplyNext = true;
    // The next pipe takes the opposite side of the one found: with the supply bit set in `nSide`,
    // `supplyNext` becomes false and a return pipe follows. With no pipe at either opening it
    // stays a supply pipe.
    if (auto* rr = dynamic_cast<RcRR_t_*>(pipe))
        supplyNext = !(rr->nSide & supplyBit);
    // Cursor and start are both put on opening 0 before the handover, because the pipe mode is
    // created with its start already fixed.
    aMouse.vCur = mixer->open(0).aPos;
    aMouse.vStart = aMouse.vCur;
    endMode(new RcModePipeTo_t_(container(), true, supplyNext), true);
}

// The side also decides the mode's name, so supply and return pipes share this class but report
// different mode ids.
RcModePipeTo_t_::RcModePipeTo_t_(ZqDataContainer_t_& container, bool startFixed, bool supply)
    : ZqModePipeLikeABC_t_(supply ? RcMode_PipeTo : RcMode_PipeBack, container, startFixed), bSupply(supply) {}

ZqElementsABC_t_* RcModePipeTo_t_::createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    return ZqModePipeLikeABC_t_::createWorkElement(newPipe(container(), bSupply), start, end);
}

// A non-empty `aReverse` is passed on as a preview being shown, which keeps the list of bodies
// from being gathered again during the drag.
bool RcModePipeTo_t_::runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    return aBodies.runThrough(container().elements(), start, end, !aReverse.isEmpty());
}

bool RcModePipeTo_t_::liesInBody(const ZqVectorLong_t_& at) {
    return aBodies.hold(container().elements(), at, !aReverse.isEmpty());
}

RcModeSource_t_::RcModeSource_t_(std::int32_t mode, ZqDataContainer_t_& container)
    : ZqModePipeLikeABC_t_(mode, container, false) {}

// The first 400 units of the drag (a third of `boilerDepth`) leave the box at its least length of
// 1200; beyond that it grows one for one. A drag of 300 gives 1200, a drag of 1000 gives 600 +
// 1200 = 1800. Depth and height stay at 1200.
ZqVectorLong_t_ RcModeSource_t_::boilerSize(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    const ZqVectorLong_t_ d = end - start;
    const auto len = static_cast<std::int32_t>(std::lround(ZqVectorFloat_t_(d).len()));
    return ZqVectorLong_t_(std::max(0, len - boilerDepth / 3) + boilerDepth, boilerDepth, boilerDepth);
}

ZqElementsABC_t_* RcModeSource_t_::createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    if (getName() == RcMode_Kess) {
        auto* boiler = new RcRKES_t_();
        // The size is set before the base class gets the boiler, so the box already has its length
        // when it is placed between start and end.
        boiler->CubeSize = boilerSize(start, end);
        return ZqModePipeLikeABC_t_::createWorkElement(boiler, start, end);
    }
    // A root is two lines lying on one another: openings 0 and 1 are the ends of one, 2 and 3
    // those of the other. Its openings are set directly, without the base class.
    auto* root = new RcROOT_t_();
    root->open(0).aPos = start;
    root->open(2).aPos = start;
    root->open(1).aPos = end;
    root->open(3).aPos = end;
    return root;
}

bool RcModeSource_t_::runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    return aBodies.runThrough(container().elements(), start, end, !aReverse.isEmpty());
}

bool RcModeSource_t_::liesInBody(const ZqVectorLong_t_& at) {
    return aBodies.hold(container().elements(), at, !aReverse.isEmpty());
}

// Judges boilers only; for a root the cast gives null and the answer is false.
bool RcModeSource_t_::reachesIntoBody(const ZqElementsABC_t_& placed) {
    const auto* boiler = dynamic_cast<const RcRKES_t_*>(&placed);
    return boiler && aBodies.overlap(container().elements(), *boiler, !aReverse.isEmpty());
}

void RcModeSource_t_::testWork() {
    // The add hands back the element it placed, whose id is the one to find after the save.
    if (pWork)
        lPlacedId = pWork->getId();
    // A boiler that still waits for its turn has its box judged at the turn, which decides where the box hangs.
    if (pWork && !pWork->getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen) && reachesIntoBody(*pWork))
        setRedMouse();
}

// Saves the placed source, then goes on with a pipe pair from its opening 0, or with the free mode
// when the source is already connected.
void RcModeSource_t_::nextMode() {
    saveMode(true);
    // After an orientation click the element placed for good is the turned copy, with an id of its own.
    const std::uint32_t id = pWorkpieceClone ? pWorkpieceClone->getId() : lPlacedId;
    pWorkpieceClone.reset();
    ZqElementsABC_t_* placed = container().elements().getElem(id);
    ZQ_CHECK(placed);
    aMouse.vCur = placed->open(0).aPos;
    aMouse.vStart = aMouse.vCur;
    // A root counts as connected when either of its start openings, 0 or 2, has a neighbour. The
    // count is checked first so that opening 2 is asked only where it exists.
    const bool linked = placed->open(0).hasNeighbour() ||
                        (getName() == RcMode_Root && placed->getOpenCount() > 2 && placed->open(2).hasNeighbour());
    if (linked)
        endMode(new bldmodel::ZqModeFree_t_(container()), true);
    else
        endMode(new RcModeDouble_t_(container(), true), true);
}

RcModeDouble_t_::RcModeDouble_t_(ZqDataContainer_t_& container, bool startFixed, std::uint32_t consumer)
    : ZqModeDoubleLikeABC_t_(RcMode_Double, container, startFixed), lConsumer(consumer) {}

// A consumer whose strand is still open when the mode goes away is saved and reported here.
// `reportConsumer` clears `lConsumer`, so one reported earlier is not reported a second time.
RcModeDouble_t_::~RcModeDouble_t_() {
    if (lConsumer && container().elements().getElem(lConsumer)) {
        saveMode(true);
        reportConsumer();
    }
}

// Tells whether the first pipe of the pair is the return. At counter 3 the side is read from the
// first pipe already placed, if there is one; otherwise it is found from the elements near the
// start and then near the cursor.
bool RcModeDouble_t_::firstOnReturn() const {
    if (nCounter == 3)
        if (const ZqElementsABC_t_* placed = firstPlaced())
            return isPipeOfSide(placed, false);
    // The first pipe takes the side of what it starts at, else of what it ends at: drawn from a root's return point
    // or a return main it is the return pipe, and the pipe laid beside it the supply pipe.
    std::optional<bool> supply;
    if (pData) {
        supply = sideAt(pData->elementsNear(aMouse.vStart, false), aMouse.vStart);
        // The cursor's end is asked only when the start tells no side, so the start wins where the
        // two differ.
        if (!supply && aMouse.vCur != aMouse.vStart)
            supply = sideAt(pData->elementsNear(aMouse.vCur, false), aMouse.vCur);
    }
    // An empty optional is not equal to false, so where neither end tells a side the supply pipe
    // is drawn first.
    return supply == false;
}

// Keeps the side in `bFirstOnReturn`, which `createBackPipe` and `backMeetsOtherSide` read later.
// The first pipe must therefore be made before the second, or the second could get the same side.
ZqElementsABC_t_* RcModeDouble_t_::createToPipe() {
    bFirstOnReturn = firstOnReturn();
    return newPipe(container(), !bFirstOnReturn);
}

// Works the side out anew instead of reading `bFirstOnReturn`, so the hint follows the cursor even
// before a first pipe has been made.
std::int32_t RcModeDouble_t_::pairHint(std::int32_t hint) const {
    return firstOnReturn() ? returnFirstPairHint(hint) : hint;
}

ZqElementsABC_t_* RcModeDouble_t_::createBackPipe() {
    return newPipe(container(), bFirstOnReturn);
}

// Tells the link container about the consumer at most once. The answer is false when there is none
// to report or when it has left the net in the meantime.
bool RcModeDouble_t_::reportConsumer() {
    if (!lConsumer)
        return false;
    ZqElementsABC_t_* consumer = container().elements().getElem(lConsumer);
    // Cleared before the link is told, so that a later call, from the destructor or `sleep`, finds
    // nothing left to report.
    lConsumer = 0;
    if (!consumer)
        return false;
    container().link().wasAdded(consumer);
    return true;
}

void RcModeDouble_t_::doubleClick() {
    // Here a double click at counter 2 means that the consumer stays without a further pair: it is
    // reported, the preview is taken away and the mode ends. In other cases the base class handles
    // the click.
    if (nCounter == 2 && lConsumer) {
        reportConsumer();
        undraw();
        endMode(nullptr, true);
        return;
    }
    ZqModeDoubleLikeABC_t_::doubleClick();
}

// One element near the point that can hold no pair there is enough to refuse it. Without `pData`
// nothing can be looked up and nothing is refused.
bool RcModeDouble_t_::refusesPairAt(const ZqVectorLong_t_& at) const {
    if (!pData)
        return false;
    for (const ZqElementsABC_t_* e : pData->elementsNear(at, false))
        if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual | ZqElementsABC_t_::ZqWork_Adding) &&
            holdsNoPairAt(*e, at))
            return true;
    return false;
}

// Checks both ends of the second pipe against its own side. With the supply drawn first the second
// pipe is the return, so an end on a supply main answers true, while an end where no side is known
// raises no objection.
bool RcModeDouble_t_::backMeetsOtherSide(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) const {
    if (!pData)
        return false;
    // The second pipe is the supply when the first is the return.
    const bool supply = bFirstOnReturn;
    for (const ZqVectorLong_t_& at : {a, b}) {
        const std::optional<bool> side = sideAt(pData->elementsNear(at, false), at);
        if (side && *side != supply)
            return true;
    }
    return false;
}

bool RcModeDouble_t_::runsThroughBody(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    return aBodies.runThrough(container().elements(), start, end, !aReverse.isEmpty());
}

bool RcModeDouble_t_::liesInBody(const ZqVectorLong_t_& at) {
    return aBodies.hold(container().elements(), at, !aReverse.isEmpty());
}

// The base class goes to sleep first; then a consumer still waiting is reported, so it does not
// stay unreported while the mode rests.
void RcModeDouble_t_::sleep() {
    ZqModeDoubleLikeABC_t_::sleep();
    reportConsumer();
}

// Makes a new mode for `id` and gives it to the caller, or null for an id not listed here, which
// the caller has to check. Modes made here start with nothing fixed: the pipe and pair modes get
// false for their fixed start, unlike those the mixer and source modes hand over to.
std::unique_ptr<bldmodel::ZqModeABC_t_> createNetMode(std::int32_t id, ZqDataContainer_t_& container) {
    using namespace bldmodel;
    switch (id) {
    case ZqMode_Free: return std::make_unique<ZqModeFree_t_>(container);
    case ZqMode_Branch: return std::make_unique<ZqModeBranch_t_>(container);
    case ZqMode_BranchAdd: return std::make_unique<ZqModeBranchAdd_t_>(container);
    case ZqMode_Select: return std::make_unique<ZqModeSelect_t_>(container);
    case ZqMode_SelectAdd: return std::make_unique<ZqModeSelectAdd_t_>(container);
    case ZqMode_Show: return std::make_unique<ZqModeShow_t_>(container);
    case ZqMode_SelectCopy: return std::make_unique<ZqModeSelectCopy_t_>(container);
    case ZqMode_SelectMove: return std::make_unique<ZqModeSelectMove_t_>(container);
    case ZqMode_SelectRotMir: return std::make_unique<ZqModeSelectRotMir_t_>(container);
    case ZqMode_Universal: return std::make_unique<ZqModeUniversal_t_>(container);
    case ZqMode_GlobalFlag: return std::make_unique<ZqModeGlobalFlag_t_>(container);
    case bldmodel::ZqMode_ZoomWin: return std::make_unique<ZqModeZoomWin_t_>(container);
    case ZqMode_MoveWin: return std::make_unique<ZqModeMoveWin_t_>(container);
    case ZqMode_InscriptionMove: return std::make_unique<ZqModeInscriptionMove_t_>(container);
    case ZqMode_InscriptionOnOff: return std::make_unique<ZqModeInscriptionOnOff_t_>(container);
    case ZqMode_InscriptionSortLU: return std::make_unique<ZqModeInscriptionSortLU_t_>(container);
    case ZqMode_InscriptionSortC: return std::make_unique<ZqModeInscriptionSortC_t_>(container);
    case ZqMode_InscriptionSortRD: return std::make_unique<ZqModeInscriptionSortRD_t_>(container);
    case RcMode_Component:
    case RcMode_Floor:
    case RcMode_Pump:
    case RcMode_Stopper:
    case RcMode_Transition:
    // The six ids above share one class, which tells them apart by the id it is given; the mixer
    // has its own because it can go on with a pipe.
    case RcMode_Valve: return std::make_unique<RcModePoint_t_>(id, container);
    case RcMode_Mixer: return std::make_unique<RcModeMixer_t_>(container);
    case RcMode_PipeTo: return std::make_unique<RcModePipeTo_t_>(container, false, true);
    case RcMode_PipeBack: return std::make_unique<RcModePipeTo_t_>(container, false, false);
    case RcMode_Kess:
    case RcMode_Root: return std::make_unique<RcModeSource_t_>(id, container);
    case RcMode_Double: return std::make_unique<RcModeDouble_t_>(container, false);
    case RcMode_Consumer: return std::make_unique<RcModeConsumer_t_>(container);
    case RcMode_Radiator: return std::make_unique<RcModeRadiator_t_>(container);
    case RcMode_Special_Radiator: return std::make_unique<RcModeSpecial_Radiator_t_>(container);
    case RcMode_Connect: return std::make_unique<RcModeConnect_t_>(container);
    default: return nullptr;
    }
}

}  // namespace pipecalc
