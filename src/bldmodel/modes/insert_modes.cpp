#include "bldmodel/modes/insert_modes.h"

#include "bldmodel/document/click_refusal.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"

#include <cmath>
#include <memory>

namespace bldmodel {

void uniteWithNeighbours(ZqModeABC_t_& mode, ZqElementsABC_t_* element) {
    if (!element || !mode.pData)
        return;
    ZqIdList_t_ ids;
    ids.add(element->getId());
    mode.uniteElements(true, &ids);
}

bool placeUnturned(ZqModeABC_t_& mode) {
    if (!mode.getFlag(ZqModeABC_t_::ZqModeFlag_Orientation) || !mode.pWorkpieceClone || !mode.pData)
        return false;
    mode.undraw();
    // The copy kept for the turn has forgotten its frame; placed as a preview without a direction it gets the one
    // its placing gave it, which the element placed for good then keeps instead of waiting for a turn again.
    ZqElementsABC_t_* trial = mode.pWorkpieceClone->clone();
    const bool fits = mode.add(trial, false, true) && !mode.reachesIntoBody(*trial);
    ZqMatrix_t_ matrix;
    ZqVectorFloat_t_ base[3];
    if (fits && trial) {
        matrix = trial->getMatrix();
        for (int axis : {0, 1, 2})
            base[axis] = trial->getBase(axis);
    }
    mode.undraw();
    if (!fits || base[1].isZero())
        return false;
    ZqElementsABC_t_* copy = mode.pWorkpieceClone->clone();
    copy->setMatrix(matrix);
    for (int axis : {0, 1, 2})
        copy->setBaseAxis(axis, base[axis]);
    mode.resetFlag(ZqModeABC_t_::ZqModeFlag_Orientation);
    // The net took the same element in the same frame a moment ago.
    ZQ_PARANOIA_CHECK(mode.add(copy, true, true) && !mode.getFlag(ZqModeABC_t_::ZqModeFlag_Orientation));
    // From here on as after the turning click: the mode finds the placed element by the id of the kept copy.
    mode.pWorkpieceClone->setId(copy->getId());
    mode.undraw();
    mode.aMouse.vCur = mode.pWorkpieceClone->open(0).aPos;
    if (mode.getFlag(ZqModeABC_t_::ZqModeFlag_TieParked)) {
        mode.resetFlag(ZqModeABC_t_::ZqModeFlag_TieParked);
        mode.setFlag(ZqModeABC_t_::ZqModeFlag_AlwaysTie);
    }
    mode.bRepeat = true;
    mode.setWork(false);
    mode.sendUndoState();
    return true;
}

void addBand(ZqModeABC_t_& mode, bool bDown) {
    // Before the cursor has left the start there is no band to show, and nothing is wrong; nor before the mode has
    // a start at all.
    if (mode.getCur3d() == mode.getOld3d() || mode.bNoStartYet) {
        mode.setStart(bDown);
        return;
    }
    mode.addStandardPipeNoSave(new ZqVisualize_t_(), bDown);
}

bool refusedAtTheClick(ZqModeABC_t_& mode, const ZqElementsABC_t_& element) {
    // A click places only what the preview at the same place would show, and the preview of the cursor's last
    // place need not have run where the click comes (a mode that begins under a pointer that has not moved yet).
    // The element is tried as a preview first: the net keeps what it refuses in the preview's record, which the
    // mode's next step takes back, but a refused element placed for good would stay in the step.
    ZqElementsABC_t_* trial = element.clone();
    if (!mode.add(trial, false, true))
        return true;
    mode.undraw();
    return false;
}

bool startDrawing(ZqModeABC_t_& mode, bool& bStartFixed) {
    mode.initMinMode(ZqModeABC_t_::ZqModeFlag_AlwaysTie);
    mode.showMouse(true);
    if (!bStartFixed)
        return false;
    ++mode.nCounter;
    bStartFixed = false;
    // The mode goes on from where the one before it ended, with the pointer still there.
    mode.restAfterStep();
    return true;
}

namespace {

/// The start follows the snapped cursor with the band from the last click.
void followStart(ZqModeABC_t_& mode, bool bDown) {
    mode.startModePart();
    mode.calcModeFreePos();
    if (mode.bPointerAway)
        mode.setStart(bDown);
    else
        addBand(mode, bDown);
    mode.endModePartStandard();
}

/// Whether a line started or ended at `at` would join nothing there (see `joinsNothingAt`).
bool nothingJoinsAt(ZqModeABC_t_& mode, const ZqVectorLong_t_& at) {
    // The band that shows the start, and the preview, are no part of the net.
    return mode.joinsNothingAt(at, ZqElementsABC_t_::ZqWork_Virtual | ZqElementsABC_t_::ZqWork_Adding);
}

}  // namespace

void pickStart(ZqModeABC_t_& mode, bool bDown) {
    followStart(mode, bDown);
    mode.showUserInfoStart();
    mode.bRepeat = false;
}

bool lineJoinsNothingAt(ZqModeABC_t_& mode, const ZqVectorLong_t_& at) {
    return nothingJoinsAt(mode, at);
}

void pickLineStart(ZqModeABC_t_& mode, bool bDown) {
    followStart(mode, bDown);
    // A start where nothing can be joined would give a pipe that hangs loose at its start, or none at all, and one
    // inside a radiator's or boiler's body a pipe that begins within it; the marker refuses it, and the click and
    // the double click there beep.
    if (nothingJoinsAt(mode, mode.getCur3d()) || mode.liesInBody(mode.getCur3d())) {
        mode.setRedMouse();
        mode.setMouse(mode.getCur3d());
    }
    mode.showUserInfoStart();
    mode.bRepeat = false;
}

void pickStart(ZqModeABC_t_& mode, bool bDown, std::int32_t nInfo, std::int32_t nInfoRed) {
    followStart(mode, bDown);
    mode.showUserInfo(nInfo, nInfoRed);
    mode.bRepeat = false;
}

ZqModeStartABC_t_::ZqModeStartABC_t_(std::int32_t nName, ZqDataContainer_t_& container, std::int32_t initStatus,
                                     std::int32_t info, std::int32_t infoRed)
    : ZqModeABC_t_(nName, container), nInfo(info), nInfoRed(infoRed) {
    resetFlag(ZqModeFlag_LeaveColored);
    setInitStatus(initStatus);
}

void ZqModeStartABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(true);
            break;
        case 1:
            // A due save is asked at the click that starts the next step. Asked at a bare move, its question would
            // come up while the pointer only crosses the view, and take the key or the close the user meant.
            if (bDown)
                querySaveNow();
            pickStart(*this, bDown, nInfo, nInfoRed);
            break;
        default: unreachable("ZqModeStartABC_t_");
        }
    }
}

// Point-like

ZqModePointLikeABC_t_::ZqModePointLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool endsOnly)
    : ZqModeABC_t_(nName, container), bEndsOnly(endsOnly) {
    setInitStatus(1);
}

ZqElementsABC_t_* ZqModePointLikeABC_t_::createWorkElement(ZqElementsABC_t_* pElem, const ZqVectorLong_t_& pos) {
    for (std::uint16_t i = 0; i < pElem->getOpenCount(); ++i)
        pElem->open(i).aPos = pos;
    return pElem;
}

void ZqModePointLikeABC_t_::showUserInfoPoint() {
    showUserInfo(ZqUserInfo_K_pointObject, bEndsOnly ? ZqUserInfo_hereNoPointEndObject : ZqUserInfo_hereNoPointObject);
}

void ZqModePointLikeABC_t_::showUserInfoPointAt(const std::optional<ZqVectorLong_t_>& place) {
    if (oPlacedAt && place != oPlacedAt)
        oPlacedAt.reset();
    if (oPlacedAt)
        showUserInfo(ZqUserInfo_K_pointObject, ZqUserInfo_K_pointObject);
    else
        showUserInfoPoint();
}

void ZqModePointLikeABC_t_::down() {
    const bool refused = isRedMouse() && !getFlag(ZqModeFlag_AllowRed) &&
                         !(pWork && pWork->getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen));
    ZqModeABC_t_::down();
    // While the pointer rests on the element just placed the line tells the next placing; a click there is refused
    // as anywhere a second one does not fit, and the line says so rather than invite the click again.
    if (refused && oPlacedAt) {
        oPlacedAt.reset();
        showUserInfoPoint();
    }
}

ZqVectorLong_t_ ZqModePointLikeABC_t_::placeOn(ZqElementsABC_t_& element) const {
    return bEndsOnly ? element.getEndsOnly3dPos(*pData, aMouse.aMousePos) : element.get3dPos(*pData, aMouse.aMousePos);
}

bool ZqModePointLikeABC_t_::takenAt(ZqElementsABC_t_& element) const {
    if (element.getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike))
        return true;
    const ZqVectorLong_t_ at = placeOn(element);
    for (std::uint16_t i = 0; i < element.getOpenCount(); ++i) {
        const ZqOpenPoint_t_& open = element.open(i);
        if (open.aPos == at && open.pNeighbour && open.pNeighbour->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike))
            return true;
    }
    return false;
}

bool ZqModePointLikeABC_t_::liesLooseAtTheClick(const ZqElementsABC_t_& element) {
    // The preview at the click's place need not have run (a mode that begins under a pointer that has not moved
    // yet), so the element is tried as a preview first and taken back.
    ZqElementsABC_t_* trial = element.clone();
    const bool loose = add(trial, false, true) && liesLooseOnAnother(*trial);
    undraw();
    setGreenMouse();
    return loose;
}

bool ZqModePointLikeABC_t_::freeEndAt(ZqElementsABC_t_& element) const {
    const ZqVectorLong_t_ at = placeOn(element);
    for (std::uint16_t i = 0; i < element.getOpenCount(); ++i)
        if (element.open(i).aPos == at && !element.open(i).hasNeighbour())
            return true;
    return false;
}

ZqElementsABC_t_* ZqModePointLikeABC_t_::freeEndUnderPointer(ZqElementsABC_t_* chosen) {
    // Where the pointer covers several elements (floors above one another in the plan), the one of highest rank
    // may offer a place that a point element holds already while an open end of another lies under the same
    // pointer: the new one goes onto that open end rather than being refused on the place taken.
    const std::vector<ZqElementsABC_t_*> found(container().found().begin(), container().found().end());
    for (ZqElementsABC_t_* e : found)
        if (e != chosen && e->isVisible(*pData, -1) && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) &&
            !e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) && freeEndAt(*e))
            return e;
    return chosen;
}

ZqElementsABC_t_* ZqModePointLikeABC_t_::nearerFreeEnd(ZqElementsABC_t_* chosen) {
    // Two pipes running close beside each other, a pair of mains, lie under the pointer together, and the search
    // ranks them alike: the one it takes may offer its own end or a point on its line while the pointer stands on
    // the open end of the other. A point element goes where the pointer is, onto that open end.
    const auto screenDistance = [this](const ZqVectorLong_t_& p) {
        const ZqPoint_t_ s = pData->projectionStandard(p);
        const std::int64_t dx = std::int64_t(s.x) - aMouse.aMousePos.x, dy = std::int64_t(s.y) - aMouse.aMousePos.y;
        return dx * dx + dy * dy;
    };
    const ZqVectorLong_t_ offered =
        bEndsOnly ? chosen->getEndsOnly3dPos(*pData, aMouse.aMousePos) : chosen->get3dPos(*pData, aMouse.aMousePos);
    std::int64_t best = screenDistance(offered);
    ZqElementsABC_t_* nearest = chosen;
    const std::vector<ZqElementsABC_t_*> found(container().found().begin(), container().found().end());
    for (ZqElementsABC_t_* e : found) {
        if (e == chosen || !e->isVisible(*pData, -1) || e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) ||
            e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike))
            continue;
        for (std::uint16_t i = 0; i < e->getOpenCount(); ++i) {
            const ZqOpenPoint_t_& open = e->open(i);
            if (open.hasNeighbour())
                continue;
            const std::int64_t d = screenDistance(open.aPos);
            if (d < best && d <= pData->getCatchSquare()) {
                best = d;
                nearest = e;
            }
        }
    }
    return nearest;
}

void ZqModePointLikeABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0: initMinMode(ZqModeFlag_AlwaysTie); break;
        case 1: {
            ZqElementsABC_t_* under = pData ? pData->findElem(aMouse.aMousePos, true, false) : nullptr;
            if (under && (takenAt(*under) || (bEndsOnly && !freeEndAt(*under))))
                under = freeEndUnderPointer(under);
            if (under && closesFreeEnds())
                under = nearerFreeEnd(under);
            if (under && bEndsOnly && !freeEndAt(*under)) {
                // An element that only ends a strand joins nothing where the end under the pointer is closed
                // already: it would lie loose on that end. The place is refused without a preview.
                aMouse.vCur = placeOn(*under);
                setMouse(aMouse.vCur);
                showMouse(true);
                setRedMouse();
                if (bDown)
                    errorBeep();
                showUserInfoPointAt(aMouse.vCur);
            } else if (under) {
                if (bEndsOnly) {
                    aMouse.vCur = under->getEndsOnly3dPos(*pData, aMouse.aMousePos);
                    setCyanMouse();
                } else {
                    aMouse.vCur = under->get3dPos(*pData, aMouse.aMousePos);
                    bool onOpen = false;
                    for (std::uint16_t i = 0; i < under->getOpenCount(); ++i)
                        onOpen = onOpen || under->open(i).aPos == aMouse.vCur;
                    onOpen ? setCyanMouse() : setBlueMouse();
                }
                pWork = createWorkElement(aMouse.vCur);
                setMouse(pWork->open(0).aPos);
                const ZqVectorLong_t_ at = pWork->open(0).aPos;
                const std::uint32_t kind = pWork->getKind();
                bool placed = false;
                if (bDown && liesLooseAtTheClick(*pWork)) {
                    // The click places only what the preview there would show; the element is the mode's still.
                    delete pWork;
                    pWork = nullptr;
                    setRedMouse();
                    errorBeep();
                    noteClickRefusal(*this);
                    oPlacedAt.reset();
                } else {
                    placed = add(pWork, bDown, true);
                    // A point element that joins nothing where another lies (a stopper clicked onto one in a main)
                    // would stand loose on top of it: the net takes it, the mode refuses the place.
                    if (placed && !bDown && liesLooseOnAnother(*pWork)) {
                        undraw();
                        pWork = nullptr;
                        placed = false;
                        setRedMouse();
                    }
                }
                if (placed)
                    testWork();
                // A refused preview on an element of its own kind at its own place would be drawn over that
                // one with the same strokes and hide it: the red marker alone tells that no second one fits.
                if (!placed && !bDown && pData) {
                    const ZqElementsABC_t_* refused = pWork;
                    for (const ZqElementsABC_t_* e : pData->elementsNear(at, false))
                        if (e != refused && e->getKind() == kind && e->getOpenCount() > 0 && e->open(0).aPos == at) {
                            undraw();
                            break;
                        }
                }
                showMouse(true);
                if (bDown && placed && getFlag(ZqModeFlag_Orientation)) {
                    nCounter = 2;
                } else if (bDown && placed) {
                    oPlacedAt = at;
                    nextMode();
                }
                showUserInfoPointAt(aMouse.vCur);
            } else {
                showMouse(false);
                setRedMouse();
                showUserInfoPointAt(std::nullopt);
            }
            bRepeat = false;
            break;
        }
        case 2:
            // The element was placed where the click before its turn put the start.
            oPlacedAt = aMouse.vStart;
            nextMode();
            break;
        default: unreachable("ZqModePointLikeABC_t_");
        }
    }
}

// Pipe-like

ZqModePipeLikeABC_t_::ZqModePipeLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool startFixed)
    : ZqModeABC_t_(nName, container), bStartFixed(startFixed) {
    bGoesOn = startFixed;
    setInitStatus(2);
}

ZqElementsABC_t_* ZqModePipeLikeABC_t_::createWorkElement(ZqElementsABC_t_* pElem, const ZqVectorLong_t_& start,
                                                          const ZqVectorLong_t_& end) {
    pElem->open(0).aPos = start;
    pElem->open(1).aPos = end;
    return pElem;
}

void ZqModePipeLikeABC_t_::nextMode() {
    saveMode(true);
    --nCounter;
}

void ZqModePipeLikeABC_t_::showUserInfoPipe() {
    const bool needsTurn =
        pWork && pWork->getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen) && pData && pData->getErrorKind() != 0;
    showUserInfo(ZqUserInfo_K_pipeObject_DK_restart,
                 needsTurn ? ZqUserInfo_K_pipeObjectWithAdditionalOrientation : ZqUserInfo_hereNoPipeObject_DK_restart);
}

void ZqModePipeLikeABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0: startDrawing(*this, bStartFixed); break;
        case 1: pickLineStart(*this, bDown); break;
        case 2:
            startModePart();
            if (restsAfterStep(aMouse.vCur == aMouse.vStart)) {
                // Right after the start was fixed, or an element ended there, the pointer has shown no place yet:
                // the element of no length it would give is no refusal. The line tells the next step, and a click
                // there places nothing. The cursor stays on the start: caught by the element the start lies on, it
                // could be put elsewhere on that element.
                if (bDown)
                    errorBeep();
                pWork = nullptr;
                aShown = {};
                aRefused = {};
                setGreenMouse();
                endModePartStandard();
                showUserInfoPipe();
                bRepeat = false;
                break;
            }
            calcModeFreePos();
            if (nothingJoinsAt(*this, aMouse.vCur) || runsThroughBody(aMouse.vStart, aMouse.vCur)) {
                // An end on an element whose openings there are all taken (a pump or valve in a main) would leave
                // the pipe loose at its end, and one laid through a radiator's or boiler's body would run inside
                // it: refused as a place the net refuses, and a click there beeps.
                if (bDown) {
                    errorBeep();
                    noteClickRefusal(*this);
                }
                pWork = nullptr;
                aShown = {};
                aRefused = {};
                refuseAtCursor();
                showUserInfoPipe();
                bRepeat = false;
                break;
            }
            {
                // The new element is held here until its add takes it over: the net may refuse the trial by
                // throwing, and the mode is left without it then.
                std::unique_ptr<ZqElementsABC_t_> made(createWorkElement(aMouse.vStart, aMouse.vCur));
                pWork = nullptr;
                if (bDown && !aShown.is(aMouse.vStart, aMouse.vCur) && refusedAtTheClick(*this, *made)) {
                    // A click on a place the net refuses is refused as one on a red marker is: with the warning
                    // sound, not in silence, and the refusal standing where the pointer rests.
                    errorBeep();
                    noteClickRefusal(*this);
                    aRefused = {aMouse.vStart, aMouse.vCur, true};
                    endModePartStandard();
                    showUserInfoPipe();
                    bRepeat = false;
                    break;
                }
                pWork = made.release();
            }
            {
                const ZqShownStretch_t_ stretch{aMouse.vStart, aMouse.vCur};
                // The pipes the element divides are united with their neighbours once all its openings are
                // tied: a run united at the first opening may take in the pipe the second one is to divide.
                ZqIdList_t_ divided;
                const bool placed = add(pWork, bDown, true, nullptr, &divided);
                // An element that waits for its turn went into the preview's record, which the turning click takes
                // back; so do the pipes united at it, or taking it back would leave them naming the pipe one took in.
                const bool forGood = bDown && !getFlag(ZqModeFlag_Orientation);
                uniteElements(forGood, divided, pWork);
                aShown = stretch;
                aShown.placed = placed && !bDown;
                setStart(bDown && placed);
                if (placed)
                    testWork();
                endModePartStandard();
                // Once a click there was refused, the preview shown again at the same place tells the refusal,
                // whatever else its marker would say, until the pointer moves on.
                if (!aRefused.is(stretch.from, stretch.to))
                    aRefused = {};
                if (!placed && aRefused.placed)
                    showUserInfo(ZqUserInfo_hereNoPipeObject_DK_restart, ZqUserInfo_hereNoPipeObject_DK_restart);
                else
                    showUserInfoPipe();
                if (bDown && placed) {
                    if (forGood)
                        uniteWithNeighbours(*this, pWork);
                    nCounter = 3;
                    if (getFlag(ZqModeFlag_Orientation))
                        bRepeat = false;
                } else {
                    bRepeat = false;
                }
            }
            break;
        case 3:
            restAfterStep();
            nextMode();
            bDown = false;
            break;
        default: unreachable("ZqModePipeLikeABC_t_");
        }
    }
}

void ZqModePipeLikeABC_t_::doubleClick() {
    fixStartOrEnd();
}

// Double pipe

ZqModeDoubleLikeABC_t_::ZqModeDoubleLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool startFixed)
    : ZqModeABC_t_(nName, container), bStartFixed(startFixed) {
    bGoesOn = startFixed;
    setInitStatus(2);
}

void ZqModeDoubleLikeABC_t_::setFirstPlaced(ZqElementsABC_t_* pFirst) {
    pFirstPlaced = pFirst;
    lFirstPlacedId = pFirst ? pFirst->getId() : 0;
}

ZqElementsABC_t_* ZqModeDoubleLikeABC_t_::firstPlaced() const {
    // Compared by address only: the pipe the pointer named may be gone.
    if (!pFirstPlaced || !pData)
        return nullptr;
    return pData->getElemList()->getElem(lFirstPlacedId) == pFirstPlaced ? pFirstPlaced : nullptr;
}

ZqVectorLong_t_ ZqModeDoubleLikeABC_t_::backOffset(const ZqVectorFloat_t_& f, const ZqVectorFloat_t_& d,
                                                   std::int32_t spacing) {
    if (f.sameDirection(d) != 0)
        return {};
    const ZqVectorFloat_t_ across = (f % (d % f)).norm() * static_cast<float>(spacing);
    return ZqVectorLong_t_(static_cast<std::int32_t>(std::lround(across.x)),
                           static_cast<std::int32_t>(std::lround(across.y)),
                           static_cast<std::int32_t>(std::lround(across.z)));
}

bool ZqModeDoubleLikeABC_t_::refusedAtTheClick(const ZqElementsABC_t_& first) {
    // A click places only what the preview at the same place would show, and that preview need not have run (a mode
    // that begins under a pointer that has not moved yet). The pair is fitted as a preview first and taken back: a
    // committed first pipe that the net refuses would stay in the step.
    if (aShown.is(first.open(0).aPos, first.open(1).aPos))
        return false;
    ZqElementsABC_t_* trialFirst = first.clone();
    ZqElementsABC_t_* trialSecond = createBackPipe();
    const std::int16_t shown = setDoubleNeighbour(false, trialFirst, trialSecond);
    // A supply pipe whose return finds no place shows red as well: the click is refused as one on the red marker.
    const bool red = isRedMouse();
    undraw();
    setGreenMouse();
    return shown == 0 || red;
}

void ZqModeDoubleLikeABC_t_::showPairInfo(std::int32_t nInfo, std::int32_t nInfoRed) {
    showUserInfo(pairHint(nInfo), pairHint(nInfoRed));
}

void ZqModeDoubleLikeABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        // What the last pass showed is taken back by now: each state tells anew which pair it shows.
        showingPair(nullptr, nullptr);
        switch (nCounter) {
        case 0: startDrawing(*this, bStartFixed); break;
        case 1:
            pickLineStart(*this, bDown);
            if (refusesPairAt(getCur3d())) {
                setRedMouse();
                showUserInfoStart();
            }
            break;
        case 2: {
            startModePart();
            // A cursor on the start itself has not left it. Caught by the element the start lies on (the root the pair
            // goes on from, handed over with its turn) it would be put elsewhere on that element, and the pair drawn
            // along it refused before the pointer has moved.
            if (aMouse.vCur != aMouse.vStart)
                calcModeFreePos();
            // A supply pipe that would end on an element with all its openings there taken joins nothing there;
            // one laid through a radiator's or boiler's body would run inside it; and a pair that ends where its
            // return can join nothing leaves that return open.
            if (aMouse.vCur != aMouse.vStart && (nothingJoinsAt(*this, aMouse.vCur) || refusesPairAt(aMouse.vCur) ||
                                                 runsThroughBody(aMouse.vStart, aMouse.vCur))) {
                if (bDown) {
                    errorBeep();
                    noteClickRefusal(*this);
                }
                pWork = nullptr;
                aShown = {};
                refuseAtCursor();
                showPairInfo(ZqUserInfo_K_DoublePipe, ZqUserInfo_hereNoDoubleToPipe);
                bRepeat = false;
                break;
            }
            // Until the cursor leaves the start there is no pair to show yet, and nothing was refused: the mode tells
            // how to go on (a pair goes on from a root or a radiator this way), and a click there places none. A
            // cursor caught by an element straight behind the start, as seen (the riser of a radiator that the pair
            // goes on from, in the plan), has not left it either.
            if (aMouse.vCur == aMouse.vStart ||
                (pData && pData->projectionStandard(aMouse.vCur) == pData->projectionStandard(aMouse.vStart))) {
                if (bDown)
                    errorBeep();
                pWork = nullptr;
                setGreenMouse();
                endModePartStandard();
                showPairInfo(ZqUserInfo_K_DoublePipe, ZqUserInfo_hereNoDoubleToPipe);
                bRepeat = false;
                break;
            }
            // Held here until the fitting takes them over: the trial at the click may end in an error.
            std::unique_ptr<ZqElementsABC_t_> firstMade(createToPipe());
            std::unique_ptr<ZqElementsABC_t_> secondMade(createBackPipe());
            firstMade->open(0).aPos = aMouse.vStart;
            firstMade->open(1).aPos = aMouse.vCur;
            const ZqShownStretch_t_ stretch{aMouse.vStart, aMouse.vCur};
            if (bDown && refusedAtTheClick(*firstMade)) {
                errorBeep();
                noteClickRefusal(*this);
                bDown = false;
            }
            ZqElementsABC_t_* first = firstMade.release();
            ZqElementsABC_t_* second = secondMade.release();
            const std::int16_t r = setDoubleNeighbour(bDown, first, second);
            aShown = stretch;
            aShown.placed = r > 0 && !bDown && !isRedMouse();
            switch (r) {
            case 0:
                bRepeat = false;
                showPairInfo(ZqUserInfo_K_DoublePipe, ZqUserInfo_hereNoDoubleToPipe);
                break;
            case 1:
                // A return the fitting laid through a body is the one refused there, not the supply.
                showPairInfo(ZqUserInfo_K_DoubleToPipe,
                             bSecondThroughBody ? ZqUserInfo_hereNoDoubleBackPipe : ZqUserInfo_hereNoDoubleToPipe);
                if (bDown) {
                    // The supply pipe is a step of its own; its return is laid by the side the user points to.
                    saveMode(true);
                    restAfterStep();
                    nCounter = 3;
                    setFirstPlaced(first);
                    nFirstStep = container().undoStack().topNumber();
                    bDown = false;
                } else {
                    bRepeat = false;
                }
                break;
            case 2:
                if (bDown) {
                    // Drawn on in a straight line, each pipe of the pair stays one pipe with the one it goes on from.
                    const std::uint32_t firstId = first ? first->getId() : 0;
                    const std::uint32_t secondId = second ? second->getId() : 0;
                    uniteWithNeighbours(*this, container().elements().getElem(firstId));
                    if (secondId)
                        uniteWithNeighbours(*this, container().elements().getElem(secondId));
                    saveMode(true);
                }
                bRepeat = false;
                showPairInfo(ZqUserInfo_K_DoublePipe, ZqUserInfo_hereNoDoubleBackPipe);
                break;
            default: ZQ_UNREACH("unknown setDoubleNeighbour() result");
            }
            endModePartStandard();
            break;
        }
        case 3: {
            ZqElementsABC_t_* placedFirst = firstPlaced();
            if (!placedFirst) {
                // The supply pipe went while the mode waited for the side (an undo took it back, or it was united
                // with a neighbour): there is nothing to lay the return beside, and the pair is drawn anew.
                setFirstPlaced(nullptr);
                nCounter = 2;
                bDown = false;
                break;
            }
            startModePart();
            ZqElementsABC_t_* band = new ZqRotate_t_();
            ZqVectorFloat_t_ d(aMouse.vCur - aMouse.vStart);
            addStandardPipeNoSave(band, false);
            const ZqVectorFloat_t_ f = placedFirst->getBase(0);
            const ZqVectorLong_t_ o = backOffset(f, d, container().lDoubleDistance);
            if (o == ZqVectorLong_t_()) {
                setRedMouse();
                setMouse(aMouse.vCur);
                endModePart();
                bRepeat = false;
            } else if (runsThroughBody(placedFirst->open(0).aPos + o, placedFirst->open(1).aPos + o) ||
                       backMeetsOtherSide(placedFirst->open(0).aPos + o, placedFirst->open(1).aPos + o)) {
                // On this side the return would run through a radiator's or boiler's body, or end on a pipe of the
                // other side: refused as a place the net refuses, and a click there beeps.
                if (bDown) {
                    errorBeep();
                    noteClickRefusal(*this);
                }
                setRedMouse();
                setMouse(aMouse.vCur);
                endModePart();
                bRepeat = false;
            } else {
                const ZqVectorLong_t_ a = placedFirst->open(0).aPos;
                const ZqVectorLong_t_ b = placedFirst->open(1).aPos;
                pWork = createBackPipe();
                pWork->open(0).aPos = a + o;
                pWork->open(1).aPos = b + o;
                // The return follows the pointer beside the supply pipe placed for good: the two are the pair shown.
                if (!bDown)
                    showingPair(placedFirst, pWork);
                const bool placed = add(pWork, bDown, true);
                if (bDown && placed) {
                    const std::uint32_t backId = pWork->getId();
                    uniteWithNeighbours(*this, placedFirst);
                    uniteWithNeighbours(*this, container().elements().getElem(backId));
                    aMouse.vCur = b;
                    setStart(true);
                    saveMode(true);
                    setFirstPlaced(nullptr);
                    nCounter = 2;
                    bDown = false;
                } else {
                    bRepeat = false;
                }
                endModePartStandard();
            }
            // Resting on the end of the supply pipe just laid, the pointer shows no side yet: the line asks for one
            // and refuses none.
            showPairInfo(ZqUserInfo_K_DoubleBackPipe, restsAfterStep(aMouse.vCur == aMouse.vStart)
                                                          ? ZqUserInfo_K_DoubleBackPipe
                                                          : ZqUserInfo_hereNoDoubleBackPipe);
            break;
        }
        default: unreachable("ZqModeDoubleLikeABC_t_");
        }
    }
}

void ZqModeDoubleLikeABC_t_::doubleClick() {
    fixStartOrEnd();
}

bool ZqModeDoubleLikeABC_t_::breakOff() {
    // Only while the step that placed the supply pipe is still the newest: a later step is the user's and stays.
    if (nCounter != 3 || !firstPlaced() || container().undoStack().topNumber() != nFirstStep)
        return false;
    undraw();
    setFirstPlaced(nullptr);
    return container().withdraw();
}

}  // namespace bldmodel
