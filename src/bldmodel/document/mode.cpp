#include "bldmodel/document/mode.h"

#include "bldmodel/document/click_refusal.h"
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "bldmodel/snap/geometry.h"
#include "corelib/errors/exception.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace bldmodel {

namespace {

/// While it lives the document draws a mode's preview, unless `preview` is false; then it draws as before.
class PreviewDrawing {
public:
    PreviewDrawing(Zq3dData_t_* data, bool preview) : pData(data), bWas(data && data->drawsPreview()) {
        if (pData && preview)
            pData->drawsPreview(true);
    }
    ~PreviewDrawing() {
        if (pData)
            pData->drawsPreview(bWas);
    }
    PreviewDrawing(const PreviewDrawing&) = delete;
    PreviewDrawing& operator=(const PreviewDrawing&) = delete;

private:
    Zq3dData_t_* pData;
    bool bWas;
};

}  // namespace

std::uint32_t ZqModeABC_t_::nDoubleClickTime = 400;
void (*ZqModeABC_t_::pBeep)() = nullptr;

ZqModeABC_t_::ZqModeABC_t_(std::int32_t mode, ZqDataContainer_t_& container)
    : aReverse(mode), pSaveReverse(std::make_unique<Zq3dReverse_t_>(mode)), lModeId(mode), rContainer(container) {
    pData = container.document();
    if (pData)
        aMouse.pMouseElem = pData->getMouse();
}

ZqModeABC_t_::~ZqModeABC_t_() = default;

Zq3dMouse_t_* ZqModeABC_t_::mouse() const {
    ZqElementsABC_t_* m = aMouse.pMouseElem ? aMouse.pMouseElem : (pData ? pData->getMouse() : nullptr);
    return dynamic_cast<Zq3dMouse_t_*>(m);
}

void ZqModeABC_t_::unreachable(const char* className) const {
    ZQ_UNREACH(QString("nCounter overflow in %1").arg(QLatin1String(className)));
    std::abort();
}

void ZqModeABC_t_::setWork(bool) {
    bRepeat = false;
}

void ZqModeABC_t_::draw() {
    // All that is drawn here shows what a click would place, the elements tried and taken back on the way too.
    const PreviewDrawing preview(pData, true);
    if (getFlag(ZqModeFlag_Orientation)) {
        // Resting where the element was placed, the pointer has shown no direction yet, let alone one the element
        // cannot take.
        const bool resting = restsAfterStep(aMouse.vCur == aMouse.vStart);
        ZqElementsABC_t_* band = new ZqRotate_t_();
        if (addStandardPipeNoSave(band, false) && pWorkpieceClone) {
            ZqElementsABC_t_* copy = pWorkpieceClone->clone();
            const ZqVectorFloat_t_ dir = band->getBase(0);
            bool shown = add(copy, false, true, &dir) && !reachesIntoBody(*copy);
            if (!shown && turnsAcross(dir)) {
                // The refused copy and the band go, and the band comes back with the copy on its placed axis.
                undraw();
                band = new ZqRotate_t_();
                copy = nullptr;
                if (addStandardPipeNoSave(band, false)) {
                    copy = pWorkpieceClone->clone();
                    shown = add(copy, false, true, &vPlacedAxis) && !reachesIntoBody(*copy);
                }
            }
            if (shown) {
                setGreenMouse();
                showMouse(false);
                showUserInfoRot();
                return;
            }
        }
        setMouse(aMouse.vStart);
        setRedMouse();
        showMouse(true);
        // The line then tells the turn that comes next.
        if (resting)
            showUserInfo(ZqUserInfo_K_rotationFix, ZqUserInfo_K_rotationFix);
        else
            showUserInfoRot();
        return;
    }
    bRepeat = true;
    setWork(false);
}

void ZqModeABC_t_::redraw(Zq3dData_t_& data) {
    data.drawSelection(getFlag(ZqModeFlag_ShowsSelection) != 0);
}

void ZqModeABC_t_::undraw() {
    if (!pData || aReverse.isEmpty())
        return;
    const bool shown = isMouseVisible();
    if (shown)
        showMouse(false);
    reverseRecord(aReverse, nullptr);
    if (shown)
        showMouse(true);
}

void ZqModeABC_t_::reverseRecord(Zq3dReverse_t_& record, Zq3dReverse_t_* inverse) {
    ZqCalcElementList_t_* list = pData->getElemList();
    const bool held = pWork && list && list->getElem(pWork->getId()) == pWork && record.notes(pWork->getId());
    const std::uint32_t workId = held ? pWork->getId() : 0;
    record.reverse(*pData, inverse);
    if (held)
        pWork = list->getElem(workId);
}

void ZqModeABC_t_::reversePreview() {
    undraw();
}

void ZqModeABC_t_::tie() {
    // The net is tested around the new preview, where the preview touched it: a preview that breaks the net is
    // found at the move that made it, and a large net is not walked whole at every move.
    undraw();
    rContainer.testNet(aReverse);
    draw();
    rContainer.testNet(aReverse);
}

namespace {

/// The mode whose last press was refused on its red marker.
const ZqModeABC_t_* refusedBy = nullptr;

}  // namespace

bool takeClickRefusal(const ZqModeABC_t_& mode) {
    const bool refused = refusedBy == &mode;
    refusedBy = nullptr;
    return refused;
}

void noteClickRefusal(const ZqModeABC_t_& mode) {
    refusedBy = &mode;
}

void ZqModeABC_t_::down() {
    if (isRedMouse() && !getFlag(ZqModeFlag_AllowRed)) {
        if (!pWork || !pWork->getWorkFlag(16)) {
            // The cursor stays where the click was refused, the red marker and its warning with it.
            refusedBy = this;
            errorBeep();
            return;
        }
    }
    undraw();
    if (getFlag(ZqModeFlag_Orientation) && pWorkpieceClone) {
        resetFlag(ZqModeFlag_Orientation);
        lStatus = lInitStatus;
        ZqElementsABC_t_* band = new ZqRotate_t_();
        ZQ_PARANOIA_CHECK(addStandardPipeNoSave(band, false));
        ZqVectorFloat_t_ dir = pWork->getBase(0);
        if (turnsAcross(dir)) {
            // Tried as the preview first, as the picture showed it: a refused turn straight across keeps the
            // placed axis.
            ZqElementsABC_t_* trial = pWorkpieceClone->clone();
            const bool fits = add(trial, false, true, &dir) && !reachesIntoBody(*trial);
            undraw();
            if (!fits)
                dir = vPlacedAxis;
            band = new ZqRotate_t_();
            ZQ_PARANOIA_CHECK(addStandardPipeNoSave(band, false));
        }
        // A turn that would put the element's body into another body is refused as one the net refuses; tried as
        // the preview, since what the net takes for good stays. Only an element with a body can reach into one.
        bool intoBody = false;
        if (pWorkpieceClone->getWorkFlag(ZqElementsABC_t_::ZqWork_Cube | ZqElementsABC_t_::ZqWork_Consumer)) {
            ZqElementsABC_t_* trial = pWorkpieceClone->clone();
            intoBody = add(trial, false, true, &dir) && reachesIntoBody(*trial);
            undraw();
            band = new ZqRotate_t_();
            ZQ_PARANOIA_CHECK(addStandardPipeNoSave(band, false));
        }
        // The copy is made only now, so that nothing between its making and its add can lose it.
        ZqElementsABC_t_* copy = intoBody ? nullptr : pWorkpieceClone->clone();
        if (intoBody || !add(copy, true, true, &dir)) {
            // A turn the net refuses changes nothing: the refused copy is freed, and the element waits for
            // another turning click.
            dropRefused(copy);
            setFlag(ZqModeFlag_Orientation);
            lStatus = 0;
            errorBeep();
            sendUndoState();
            return;
        }
        pWorkpieceClone->setId(copy->getId());
        undraw();
        aMouse.vCur = pWorkpieceClone->open(0).aPos;
        if (getFlag(ZqModeFlag_TieParked)) {
            resetFlag(ZqModeFlag_TieParked);
            setFlag(ZqModeFlag_AlwaysTie);
        }
        bRepeat = true;
        setWork(false);
    } else {
        bRepeat = true;
        setWork(true);
        if (getFlag(ZqModeFlag_Orientation) && pWork) {
            restAfterStep();
            vPlacedAxis = pWork->getBase(0);
            pWorkpieceClone.reset(pWork->clone());
            for (std::uint16_t i = 0; i < pWorkpieceClone->getOpenCount(); ++i)
                pWorkpieceClone->open(i).resetNeighbour();
            // The copy forgets the frame the placing chose without a direction as well as its matrix: an element
            // keeps a frame it has, and would not take the direction the turn gives it.
            pWorkpieceClone->setMatrix(ZqMatrix_t_());
            for (int axis : {0, 1, 2})
                pWorkpieceClone->setBaseAxis(axis, {});
            if (getFlag(ZqModeFlag_AlwaysTie)) {
                resetFlag(ZqModeFlag_AlwaysTie);
                setFlag(ZqModeFlag_TieParked);
            }
        }
    }
    sendUndoState();
}

void ZqModeABC_t_::up(const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {
    sendUndoState();
}

void ZqModeABC_t_::doubleClick() {
    errorBeep();
}

void ZqModeABC_t_::fixStartOrEnd() {
    if (nCounter == 1 && isRedMouse()) {
        // The click before was refused there: the start would stay where it was, out of the user's sight.
        errorBeep();
    } else if (nCounter == 1) {
        undraw();
        ++nCounter;
        restAfterStep();
        resetFlag(ZqModeFlag_AlwaysTie);
        bRepeat = true;
        setWork(false);
        sendUndoState();
    } else if (nCounter == 2) {
        // The chain ends here whether its last point was taken or not: a refused point lays nothing, and its click,
        // the first half of the double click, has sounded the warning already.
        undraw();
        endMode(nullptr, true);
    } else {
        errorBeep();
    }
}

void ZqModeABC_t_::sleep() {
    undraw();
    lSleepingWork = pWork ? pWork->getId() : 0;
    if (pData)
        reverseRecord(*pSaveReverse, &aReverse);
    if (isMouseVisible())
        setFlag(ZqModeFlag_MouseWasShown);
}

void ZqModeABC_t_::wakeUp() {
    if (pData)
        pData->drawSelection(getFlag(ZqModeFlag_ShowsSelection) != 0);
    showMouse(getFlag(ZqModeFlag_MouseWasShown) != 0);
    resetFlag(ZqModeFlag_MouseWasShown);
    if (pData) {
        reverseRecord(aReverse, pSaveReverse.get());
        if (lSleepingWork && !pWork)
            pWork = pData->getElemList()->getElem(lSleepingWork);
    }
    lSleepingWork = 0;
    draw();
}

void ZqModeABC_t_::forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed) {
    aCurFoundList.remove(const_cast<ZqElementsABC_t_*>(gone), false);
    if (destroyed && pWork == gone)
        pWork = replacement;
    if (gone && (gone == pShownFirst || gone == pShownSecond))
        showingPair(nullptr, nullptr);
}

void ZqModeABC_t_::showingPair(const ZqElementsABC_t_* first, const ZqElementsABC_t_* second) {
    pShownFirst = second ? first : nullptr;
    pShownSecond = first ? second : nullptr;
}

const ZqElementsABC_t_* ZqModeABC_t_::shownFirstOf(const ZqElementsABC_t_& e) const {
    // Only a preview asks: the pipes a click placed are the net's, and their flags give way to one another.
    if (!pShownSecond || &e != pShownSecond || !e.getWorkFlag(ZqElementsABC_t_::ZqWork_Adding))
        return nullptr;
    return pShownFirst;
}

void ZqModeABC_t_::kill() {
    bRestsAfterStep = false;
    aReverse.clear();
    pSaveReverse->clear();
    // The element worked on went with the records, and so did the copy kept of it for its turn.
    pWork = nullptr;
    pWorkpieceClone.reset();
    nCounter = 0;
    bRepeat = true;
}

bool ZqModeABC_t_::isNotAtStart() const {
    return nCounter >= 2 || getFlag(ZqModeFlag_Orientation);
}

void ZqModeABC_t_::restart() {
    sleep();
    kill();
    setWork(false);
    sendUndoState();
}

void ZqModeABC_t_::showUserInfoRot() {
    showUserInfo(ZqUserInfo_K_rotationFix, ZqUserInfo_rotationFalse);
}

void ZqModeABC_t_::showUserInfoStart() {
    showUserInfo(ZqUserInfo_K_move_DK_fixStart, ZqUserInfo_DK_fixStart);
}

void ZqModeABC_t_::sendUndoState() {
    if (ViewHost* host = rContainer.link().view())
        host->sendUndoState(rContainer.canUndo() || isNotAtStart(), rContainer.canRedo());
}

void ZqModeABC_t_::setNewMode(ZqModeABC_t_* pNew, bool bForce) {
    std::unique_ptr<ZqModeABC_t_> owned(pNew);
    ZqDataContainer_t_& dc = rContainer;
    if (!dc.isInitialised() || !pData) {
        dc.setMode(std::move(owned));
    } else if (!owned || owned->getName() == getName()) {
        owned.reset();
        undraw();
        // Taking the step back removes the element worked on.
        pSaveReverse->reverse(*pData, nullptr);
        pWork = nullptr;
        nCounter = 0;
        bRepeat = true;
        setWork(false);
        leaveColouring();
        sendUndoState();
        return;
    } else {
        ZqModeABC_t_* previous = dc.previousMode();
        if (!bForce && previous && previous->getName() == owned->getName()) {
            owned.reset();
            sleep();
            dc.swapModes();
            dc.currentMode()->wakeUp();
        } else {
            sleep();
            ZqModeABC_t_* next = owned.get();
            next->aMouse.vStart = aMouse.vStart;
            next->aMouse.vCur = aMouse.vCur;
            next->aMouse.aStartPos = aMouse.aStartPos;
            next->aMouse.aMousePos = aMouse.aMousePos;
            dc.setMode(std::move(owned));
            next->bRepeat = true;
            next->setWork(false);
        }
        bRepeat = false;
    }
    ZqModeABC_t_* current = dc.currentMode();
    if (!current)
        return;
    dc.link().sendNames(current->getName(), dc.previousMode() ? dc.previousMode()->getName() : 0);
    current->leaveColouring();
    current->sendUndoState();
}

void ZqModeABC_t_::leaveColouring() {
    // Editing the net on top of a coloured picture would hide what is drawn: such modes end the colouring.
    if (!getFlag(ZqModeFlag_LeaveColored) || !rContainer.isInitialised() || !pData)
        return;
    if (rContainer.colorElements().bVisible)
        rContainer.link().invertColors();
}

bool ZqModeABC_t_::goesOnFrom(std::uint64_t number) const {
    return number != 0 && nGoesOnFrom == number && pSaveReverse->isEmpty();
}

void ZqModeABC_t_::handBack() {
    ZqDataContainer_t_& dc = rContainer;
    nGoesOnFrom = 0;
    if (dc.currentMode() != this || !dc.previousMode())
        return;
    sleep();
    dc.swapModes();
    ZqModeABC_t_* current = dc.currentMode();
    current->wakeUp();
    dc.link().sendNames(current->getName(), getName());
    current->leaveColouring();
    current->sendUndoState();
}

void ZqModeABC_t_::endMode(ZqModeABC_t_* pNew, bool bCalcChange) {
    saveMode(bCalcChange);
    // A mode that begins where this one stopped goes on from the step this one saved last, while that is the
    // newest.
    if (pNew && pNew->bGoesOn && nSavedStep != 0 && nSavedStep == rContainer.undoStack().topNumber())
        pNew->nGoesOnFrom = nSavedStep;
    nCounter = 0;
    bRepeat = true;
    setNewMode(pNew, true);
}

void ZqModeABC_t_::saveMode(bool bCalcChange) {
    if (pSaveReverse->isEmpty()) {
        sendUndoState();
        return;
    }
    if (ZqModeABC_t_* previous = rContainer.previousMode(); previous && previous != this)
        previous->kill();
    std::unique_ptr<Zq3dReverse_t_> step = std::move(pSaveReverse);
    pSaveReverse = std::make_unique<Zq3dReverse_t_>(lModeId);
    // A step of its own: the mode no longer only goes on from another's.
    nGoesOnFrom = 0;
    rContainer.saveUndo(std::move(step), bCalcChange);
    nSavedStep = rContainer.undoStack().topNumber();
    sendUndoState();
}

void ZqModeABC_t_::initMinMode(std::uint32_t nFlags) {
    querySaveNow();
    lFlags &= ZqModeFlag_LeaveColored;
    lFlags |= nFlags;
    lStatus = lInitStatus;
    ++nCounter;
    setGreenMouse();
    if (pData)
        pData->drawSelection(getFlag(ZqModeFlag_ShowsSelection) != 0);
}

void ZqModeABC_t_::querySaveNow() {
    // The save timer marks the net due; the user is asked at the start of the next step, when no preview is in
    // the net. An unchanged net has nothing to save.
    if (!rContainer.getFlag(ZqDataContainer_t_::TimedSaveDue) || !aReverse.isEmpty())
        return;
    // A mode that goes on from the element just placed (the pair of a radiator or a root, the pipe of a mixer) is
    // still placing it: the question waits, due, for the mode to come to rest.
    if (goesOnFrom(rContainer.undoStack().topNumber()))
        return;
    const std::int32_t counter = nCounter;
    const ZqCalcData_t_* calc = rContainer.calcData();
    if (rContainer.getFlag(ZqDataContainer_t_::Changed) && pData && calc)
        pData->querySaveNow(QStringLiteral("Netz"), QDir::toNativeSeparators(calc->netFilePath()));
    rContainer.resetFlag(ZqDataContainer_t_::TimedSaveDue);
    nCounter = counter;
}

void ZqModeABC_t_::startModePart() {
    if (isMouseVisible()) {
        setFlag(ZqModeFlag_MouseWasShown);
        showMouse(false);
    }
    setGreenMouse();
}

void ZqModeABC_t_::endModePart() {
    // Chosen away from the view, a refusing marker waits for the pointer to come in.
    if (getFlag(ZqModeFlag_MouseWasShown) && !(bChosenAway && isRedMouse())) {
        resetFlag(ZqModeFlag_MouseWasShown);
        showMouse(true);
    }
}

void ZqModeABC_t_::endModePartStandard() {
    setMouseStandard();
    endModePart();
}

void ZqModeABC_t_::refuseAtCursor() {
    // Nothing was tried here: an opening error the net noted holds for an earlier place, and would put the marker
    // there.
    setRedMouse();
    setMouse(aMouse.vCur);
    endModePart();
}

bool ZqModeABC_t_::add(ZqElementsABC_t_*& pElem, bool bSave, bool bNewId, const ZqVectorFloat_t_* pDir,
                       ZqIdList_t_* pIdList, bool bReconnect) {
    if (!pData || !pElem)
        return false;
    bool keep = bSave;
    const bool ok = placeElement(pElem, keep, bNewId, pDir, pIdList, bReconnect);
    if (bSave) {
        if (ok && keep) {
            rContainer.link().wasAdded(pElem);
        } else if (ok) {
            setFlag(ZqModeFlag_Orientation);
            aMouse.vStart = aMouse.vCur;
            lStatus = 0;
        }
    } else if (!ok) {
        setRedMouse();
    } else if (getFlag(ZqModeFlag_Orientation)) {
        setGreenMouse();
    }
    return ok;
}

bool ZqModeABC_t_::placeElement(ZqElementsABC_t_*& pElem, bool& bSave, bool bNewId, const ZqVectorFloat_t_* pDir,
                                ZqIdList_t_* pIdList, bool bReconnect) {
    if (!pData || !pElem)
        return false;
    if (bNewId)
        pElem->setId(pData->getNewId());
    const bool bFinal = bSave;
    if (bFinal) {
        pData->setMode(0);
    } else {
        pData->setMode(1);
        pElem->setWorkFlag(ZqElementsABC_t_::ZqWork_Adding);
    }
    const PreviewDrawing preview(pData, !bFinal);
    // A refused element stays in the net as drawn, in the preview's record, so that the user sees where it
    // fails; taking back the preview removes it.
    bool ok = false;
    try {
        ok = pData->netEditing().add(pElem, &aReverse, pSaveReverse.get(), bSave, pIdList, pDir, false);
        if (ok && bReconnect) {
            if (pIdList) {
                pElem->reConnect(pData->getElemList(), pIdList);
            } else {
                ZqIdList_t_ ids;
                pElem->reConnect(pData->getElemList(), &ids);
                uniteElements(bFinal, &ids);
            }
        }
    } catch (...) {
        dropRefused(pElem);
        pData->setMode(0);
        throw;
    }
    pData->setMode(0);
    return ok;
}

bool ZqModeABC_t_::turnsAcross(const ZqVectorFloat_t_& direction) const {
    // A pump, say, takes the way of its turn along its pipe: on the raster a click beside it lands on the raster
    // line through it, straight across the pipe, and then it keeps the way it was shown with.
    constexpr float across = 1e-6f;
    return vPlacedAxis.len() > 0.5f && std::fabs(vPlacedAxis * direction) < across;
}

void ZqModeABC_t_::letGoOfRefused(const ZqElementsABC_t_* refused) {
    if (!refused || !pData)
        return;
    // A tie that failed half-way may have joined a neighbour of the net to the element already. The step noted
    // that neighbour before the tie, so taking the step back restores what it pointed at; until then its
    // opening is free. A partner keeps only the id.
    for (ZqElementsABC_t_* e : *pData->getElemList()) {
        if (e->getJoined() == refused)
            e->setJoinedId(e->getJoinedId());
        for (ZqOpenPoint_t_& o : e->openings())
            if (o.pNeighbour == refused)
                o.resetNeighbour();
    }
}

bool ZqModeABC_t_::joinsNothingAt(const ZqVectorLong_t_& at, std::uint32_t passedOver) const {
    using E = ZqElementsABC_t_;
    if (!pData)
        return false;
    bool held = false;
    for (const E* e : pData->elementsNear(at, false)) {
        if (e->getWorkFlag(passedOver))
            continue;
        bool opensHere = false;
        for (const ZqOpenPoint_t_& o : e->openings()) {
            if (o.aPos != at)
                continue;
            if (!o.hasNeighbour() && e->joinsAtOpenings())
                return false;
            opensHere = true;
        }
        // A joint takes one more pipe and becomes a tee.
        if (opensHere &&
            ((e->getWorkFlag(E::ZqWork_PointLike) && !e->getWorkFlag(E::ZqWork_Link)) || !e->joinsAtOpenings()))
            held = true;
    }
    return held;
}

bool ZqModeABC_t_::liesLooseOnAnother(const ZqElementsABC_t_& placed) {
    using E = ZqElementsABC_t_;
    // A member of a ring is tried whole before it is placed, and its partners come after it.
    if (!pData || !placed.getWorkFlag(E::ZqWork_PointLike) || placed.getOpenCount() == 0 || placed.getJoined() ||
        placed.getJoinedId() != 0)
        return false;
    for (const ZqOpenPoint_t_& o : placed.openings())
        if (o.hasNeighbour())
            return false;
    // Alone in free space it stays where it was put; only another piece of the net at its point makes it loose on
    // that piece. The view's helpers (the cursor, the search key) are no part of the net.
    for (const E* other : pData->netEditing().elementsNear(placed.open(0).aPos))
        if (other != &placed && !other->getWorkFlag(E::ZqWork_Virtual | E::ZqWork_NoHitList))
            return true;
    return false;
}

void ZqModeABC_t_::calculateCorrespondingVector(ZqVectorLong_t_& offset, ZqVectorFloat_t_& direction,
                                                ZqVectorFloat_t_& normal, const ZqElementsABC_t_* pCorr,
                                                std::uint16_t nCorrOpen, const ZqElementsABC_t_* pNeighbour,
                                                std::uint16_t nNeighbourOpen) {
    ZQ_CHECK(pCorr && pNeighbour);
    const ZqOpenPoint_t_& at = pNeighbour->open(nNeighbourOpen);
    offset = pCorr->open(nCorrOpen).aPos - at.aPos;
    direction = ZqVectorFloat_t_(offset);
    normal = {};
    const ZqVectorFloat_t_& d = at.aOpenX;
    if (d.isZero() || direction.isZero() || direction.exactSameDirection(d) == 1)
        return;
    normal = d % direction;
    direction = (normal % d).norm() * pCorr->distanceStraight(at.aPos);
    offset = ZqVectorLong_t_(direction);
}

bool ZqModeABC_t_::setElemWithoutNeighbour1byShorten(ZqElementsABC_t_* pElem, std::int16_t nSteps) {
    ZQ_CHECK(pElem && pData);
    const ZqVectorLong_t_ end = pElem->open(1).aPos;
    const ZqVectorLong_t_ back = pElem->open(0).aPos - end;
    const std::int32_t largest = std::max({std::abs(back.x), std::abs(back.y), std::abs(back.z)});
    // Two internal units along the larger component per try.
    const ZqVectorFloat_t_ step = largest ? ZqVectorFloat_t_(back) / (float(largest) / 2.0f) : ZqVectorFloat_t_();
    for (std::int16_t k = 0; k < nSteps; ++k) {
        pElem->open(1).aPos = end + ZqVectorLong_t_(step * float(k));
        if (pElem->open(1).aPos == pElem->open(0).aPos)
            return false;
        ZqElementsABC_t_* trial = pElem->clone();
        Zq3dReverse_t_ record(getName());
        bool placed = false;
        bool free = false;
        try {
            placed = pData->netEditing().addTest(trial, record, true);
            free = placed && !trial->open(1).hasNeighbour();
        } catch (const std::exception&) {
            placed = false;
        }
        // A trial the net did not take is freed here; what it took goes again with the record.
        dropRefused(trial);
        record.reverse(*pData, nullptr);
        if (!placed)
            return false;
        if (free)
            return true;
    }
    return false;
}

void ZqModeABC_t_::setWorkCorrespondingNeighbour(const ZqElementsABC_t_* pCorrespondingNeighbour,
                                                 std::uint16_t nCorrOpen, const ZqElementsABC_t_* pNeighbour,
                                                 std::uint16_t nNeighbourOpen, const ZqElementsABC_t_* pFirst,
                                                 std::uint16_t nFirstOpen) {
    ZQ_CHECK(pCorrespondingNeighbour);
    ZQ_CHECK(pWork && pNeighbour && pFirst);
    const ZqOpenPoint_t_& at = pFirst->open(nFirstOpen);
    const ZqOpenPoint_t_& neighbourAt = pNeighbour->open(nNeighbourOpen);
    if (pCorrespondingNeighbour == pNeighbour) {
        // One element holds both connections: the other one lies beside exactly as far.
        pWork->open(nFirstOpen).aPos = at.aPos + (pCorrespondingNeighbour->open(nCorrOpen).aPos - neighbourAt.aPos);
        return;
    }
    const ZqVectorFloat_t_& e = at.aOpenX;
    // Where the partner's point lies straight across the new opening, the pair goes on beside it as it lies. Measured
    // across the neighbour instead, a pair laid on at a slant from an element with both connections would narrow
    // to the part of their spacing across the slant, and keep that narrower spacing after the next bend.
    const ZqVectorLong_t_ beside = pCorrespondingNeighbour->open(nCorrOpen).aPos - neighbourAt.aPos;
    // That holds only where the partner does not pass the neighbour's point between its ends: a pair started from
    // the middle of a pair of mains has the return main's nearest end metres away, straight across a riser too.
    const auto passesBeside = [&] {
        const std::uint16_t other = pCorrespondingNeighbour->otherEnd(nCorrOpen);
        if (other >= pCorrespondingNeighbour->getOpenCount())
            return false;
        const ZqVectorFloat_t_ along(pCorrespondingNeighbour->open(other).aPos -
                                     pCorrespondingNeighbour->open(nCorrOpen).aPos);
        const float t = ZqVectorFloat_t_(neighbourAt.aPos - pCorrespondingNeighbour->open(nCorrOpen).aPos) * along;
        const float length = along.len(), near = ZqElementsABC_t_::nearDistance;
        return t > length * near && t < length * (length - near);
    };
    if (!beside.isZero() && e.isPerpendicular(ZqVectorFloat_t_(beside)) && !passesBeside()) {
        pWork->open(nFirstOpen).aPos = at.aPos + beside;
        return;
    }
    // A pair that left an element with both connections at a slant is its supply moved by that element's offset,
    // at both ends, and lies only the part of their spacing across the slant. Going on straight it stays that copy;
    // after a bend it lies the whole offset across the new opening again, as it would leaving the element straight.
    // So only where the element's connections lie straight beside one another along an axis of its own: one whose
    // connections are staggered keeps the distance across, as everywhere else.
    const ZqVectorFloat_t_ besideDirection(beside);
    const ZqVectorFloat_t_& d = neighbourAt.aOpenX;
    bool slantedCopy = false;
    const std::uint16_t corrFrom = pCorrespondingNeighbour->otherEnd(nCorrOpen);
    const std::uint16_t neighbourFrom = pNeighbour->otherEnd(nNeighbourOpen);
    if (pData && !beside.isZero() && !d.isPerpendicular(besideDirection) && besideDirection.sameDirection(d) == 0 &&
        corrFrom < pCorrespondingNeighbour->getOpenCount() && neighbourFrom < pNeighbour->getOpenCount()) {
        const ZqOpenPoint_t_& supplyFrom = pNeighbour->open(neighbourFrom);
        const ZqOpenPoint_t_& returnFrom = pCorrespondingNeighbour->open(corrFrom);
        const ZqElementsABC_t_* both =
            supplyFrom.hasNeighbour() ? pData->getElemList()->getElem(supplyFrom.lNeighbourID) : nullptr;
        if (both && returnFrom.hasNeighbour() && returnFrom.lNeighbourID == both->getId() &&
            returnFrom.aPos - supplyFrom.aPos == beside)
            for (int axis = 0; axis < 3; ++axis)
                slantedCopy = slantedCopy || (!both->getBase(axis).isZero() &&
                                              besideDirection.sameDirection(both->getBase(axis)) != 0);
    }
    const float spacing =
        slantedCopy ? besideDirection.len() : pCorrespondingNeighbour->distanceStraight(neighbourAt.aPos);
    ZqVectorLong_t_ offset;
    ZqVectorFloat_t_ u;
    ZqVectorFloat_t_ n;
    calculateCorrespondingVector(offset, u, n, pCorrespondingNeighbour, nCorrOpen, pNeighbour, nNeighbourOpen);
    if (slantedCopy && e.sameDirection(d) != 0)
        offset = beside;
    if (!e.isPerpendicular(u)) {
        if (n.isPerpendicular(e)) {
            // The pair turns here: the partner's distance is laid across the new opening, on the side the
            // partner lies on as seen along it.
            n = neighbourAt.aOpenX % e;
            bool side = u * e < 0;
            if (rContainer.getFlag(ZqDataContainer_t_::SelectionInverted))
                side = !side;
            u = (side ? n % e : e % n).norm() * spacing;
            offset = ZqVectorLong_t_(u);
        } else if (n.isZero() || !(n % u).isPerpendicular(e)) {
            setRedMouse();
            return;
        }
    }
    pWork->open(nFirstOpen).aPos = at.aPos + offset;
}

namespace {

/// The first pipe takes its frame from its two ends; one that cannot is dropped with its partner.
bool framed(ZqModeABC_t_& mode, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond) {
    ZQ_CHECK(mode.pData && pFirst);
    if (pFirst->setBasesAndOpens())
        return true;
    mode.pData->netEditing().targets().setZeroElement(pFirst);
    delete pFirst;
    delete pSecond;
    pFirst = pSecond = nullptr;
    mode.setRedMouse();
    return false;
}

/// The foot of `p` on the line through `a` and `b`; `p` itself when the line has no direction.
ZqVectorLong_t_ footOn(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b, const ZqVectorLong_t_& p) {
    return a == b ? a : ZqWqInterface_t_::projectPoint(a, b, p);
}

bool isBranching(const ZqElementsABC_t_* e) {
    return e && e->getWorkFlag(ZqElementsABC_t_::ZqWork_Link) && e->getOpenCount() >= 3;
}

/// Whether the partner must reach `at`: it passes more than a unit away, or the first pipe goes on from an element
/// there that is no branching, so that the pair goes on as two runs.
bool partnerMustReach(const ZqElementsABC_t_* partner, const ZqElementsABC_t_* first, std::uint16_t nFirstOpen,
                      const ZqVectorLong_t_& at) {
    if (partner->distance(at) > ZqElementsABC_t_::nearDistance)
        return true;
    const ZqElementsABC_t_* before = first ? first->open(nFirstOpen).pNeighbour : nullptr;
    return before && !isBranching(before);
}

/// Readies what a removal took out to be given back its place. The removal may have united two straight pipes at
/// a tee it took a branch from, and the copy's placing divided the united pipe anew: the pieces stand under other
/// ids. A copy of the tee that named the pipe gone takes the links of the tee standing in its place, opening by
/// opening, so that it comes back with its data and the links the net has. One that does not match the element
/// standing there opening by opening, place and direction, is not given back: that element stays as it is.
void keepCorrectable(ZqElementList_t_& removed, const ZqCalcElementList_t_& list, Zq3dData_t_& document) {
    const std::vector<ZqElementsABC_t_*> all(removed.begin(), removed.end());
    const auto present = [&](std::uint32_t id) { return list.getElem(id) || removed.getElem(id); };
    for (ZqElementsABC_t_* gone : all) {
        std::vector<std::uint16_t> lost;
        for (std::uint16_t i = 0; i < gone->getOpenCount(); ++i)
            if (gone->open(i).hasNeighbour() && !present(gone->open(i).lNeighbourID))
                lost.push_back(i);
        if (lost.empty())
            continue;
        const ZqElementsABC_t_* standing = nullptr;
        for (const ZqElementsABC_t_* e : document.elementsNear(gone->open(0).aPos, false)) {
            bool same = e != gone && e->getKind() == gone->getKind() && e->getOpenCount() == gone->getOpenCount();
            for (std::uint16_t i = 0; same && i < e->getOpenCount(); ++i)
                same = e->open(i).aPos == gone->open(i).aPos && e->open(i).aOpenX == gone->open(i).aOpenX;
            if (same)
                standing = e;
        }
        bool linked = standing != nullptr;
        for (std::uint16_t i : lost)
            linked = linked && standing->open(i).hasNeighbour() && !removed.getElem(standing->open(i).lNeighbourID);
        if (!linked) {
            removed.remove(gone, true);
            continue;
        }
        for (std::uint16_t i : lost) {
            gone->open(i).lNeighbourID = standing->open(i).lNeighbourID;
            gone->open(i).pNeighbour = standing->open(i).pNeighbour;
        }
    }
}

/// The partner's open point that a join brings to the second pipe: the corresponding one, or the partner's other end
/// when that one is taken already.
std::uint16_t joinedOpen(const ZqElementsABC_t_& partner, std::uint16_t nOpen) {
    return nOpen < partner.getOpenCount() && partner.open(nOpen).hasNeighbour() ? partner.otherEnd(nOpen) : nOpen;
}

/// Whether the partner's open point `nOpen`, brought to `at` on its line, would pass its other end: the partner would
/// turn round and run away from the pair it belongs to instead of beside it, as where a pair turns towards a return
/// that lies wider beside it than the leg at the turn is long. Reaching the other end exactly it shrinks to a point.
bool turnsRound(const ZqElementsABC_t_& partner, std::uint16_t nOpen, const ZqVectorLong_t_& at) {
    if (nOpen >= partner.getOpenCount())
        return false;
    const std::uint16_t other = partner.otherEnd(nOpen);
    if (other >= partner.getOpenCount())
        return false;
    const ZqVectorLong_t_& from = partner.open(other).aPos;
    return ZqVectorFloat_t_(partner.open(nOpen).aPos - from) * ZqVectorFloat_t_(at - from) < 0;
}

/// Whether the second pipe lies on the first one's line: both its ends within the unit each that rounding to whole
/// units may leave a point off a slanting line.
bool alongFirst(const ZqElementsABC_t_& first, const ZqElementsABC_t_& second) {
    constexpr float rounding = 2 * ZqElementsABC_t_::nearDistance;
    const ZqVectorLong_t_& a = first.open(0).aPos;
    const ZqVectorLong_t_& b = first.open(1).aPos;
    return ZqWqInterface_t_::distpntstraight(second.open(0).aPos, a, b) <= rounding &&
           ZqWqInterface_t_::distpntstraight(second.open(1).aPos, a, b) <= rounding;
}

/// The distance of two points in internal units, without overflow.
double apart(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
    const double dx = double(a.x) - b.x, dy = double(a.y) - b.y, dz = double(a.z) - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

/// Whether the pipes `a` and `b` pass through one another at a point away from the ends of both: there no fitting
/// joins them, and the one would run straight through the other.
bool passesThrough(const ZqElementsABC_t_& a, const ZqElementsABC_t_& b) {
    if (&a == &b || a.getOpenCount() < 2 || b.getOpenCount() < 2 || !a.getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) ||
        !b.getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe))
        return false;
    ZqVectorLong_t_ x;
    if (ZqWqInterface_t_::intersect(a.open(0).aPos, a.open(1).aPos, b.open(0).aPos, b.open(1).aPos, x) != 1)
        return false;
    constexpr float rounding = 2 * ZqElementsABC_t_::nearDistance;
    const auto inside = [&](const ZqElementsABC_t_& e) {
        return ZqWqInterface_t_::distpntline(x, e.open(0).aPos, e.open(1).aPos) <= rounding &&
               apart(x, e.open(0).aPos) > rounding && apart(x, e.open(1).aPos) > rounding;
    };
    return inside(a) && inside(b);
}

/// Whether the element is a pipe that stands straight up.
bool rises(const ZqElementsABC_t_& e) {
    return e.getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) && e.getOpenCount() == 2 &&
           e.open(0).aPos.x == e.open(1).aPos.x && e.open(0).aPos.y == e.open(1).aPos.y &&
           e.open(0).aPos.z != e.open(1).aPos.z;
}

/// Whether the second pipe of a pair would pass through the riser the first pipe meets at its open point `nOpen`: a
/// pair that leaves a riser pair along their own spacing, away from the return riser, has its return run back
/// through the supply riser to reach its own, and one drawn onto a riser pair that way likewise.
bool throughSupplyRiser(const ZqElementsABC_t_* first, std::uint16_t nOpen, const ZqElementsABC_t_& second) {
    const ZqElementsABC_t_* at = first && nOpen < first->getOpenCount() ? first->open(nOpen).pNeighbour : nullptr;
    if (!at)
        return false;
    if (rises(*at) && passesThrough(second, *at))
        return true;
    for (const ZqOpenPoint_t_& p : at->openings())
        if (p.pNeighbour && p.pNeighbour != first && rises(*p.pNeighbour) && passesThrough(second, *p.pNeighbour))
            return true;
    return false;
}

/// Whether the point lies on the pipe the pair's second pipe starts from, or on a pipe joined to it: a first pipe
/// ending there would join the supply to its own return.
bool onOwnPartner(const ZqElementsABC_t_* partner, const ZqVectorLong_t_& at) {
    if (!partner || !partner->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe))
        return false;
    constexpr float rounding = 2 * ZqElementsABC_t_::nearDistance;
    if (partner->distance(at) <= rounding)
        return true;
    for (const ZqOpenPoint_t_& o : partner->openings())
        if (const ZqElementsABC_t_* n = o.pNeighbour;
            n && n->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) && n->distance(at) <= rounding)
            return true;
    return false;
}

}  // namespace

std::int16_t ZqModeABC_t_::fitPair(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond,
                                   ZqElementsABC_t_* pCorrStart, std::uint16_t nCorrStartOpen,
                                   ZqElementsABC_t_* pNeighbourStart, std::uint16_t nNeighbourStartOpen,
                                   bool bGivenStart) {
    if (!framed(*this, pFirst, pSecond))
        return 0;
    ZqElementsABC_t_* corr[2] = {pCorrStart, nullptr};
    ZqElementsABC_t_* neighbour[2] = {pNeighbourStart, nullptr};
    std::uint16_t corrOpen[2] = {nCorrStartOpen, ZqNoOpen};
    std::uint16_t neighbourOpen[2] = {nNeighbourStartOpen, ZqNoOpen};
    try {
        for (std::uint16_t i = bGivenStart ? 1 : 0; i < 2; ++i)
            corr[i] = pData->netEditing().findCorresponding(corrOpen[i], pFirst, i, neighbour[i], neighbourOpen[i]);
    } catch (...) {
        // Neither pipe is in the net yet.
        delete pFirst;
        delete pSecond;
        pFirst = pSecond = nullptr;
        throw;
    }
    // The supply may not end on its own return: the net would join the two, and the return side would lose its
    // partner.
    if (corr[0] && onOwnPartner(corr[0], pFirst->open(1).aPos)) {
        delete pFirst;
        delete pSecond;
        pFirst = pSecond = nullptr;
        setRedMouse();
        if (bDown)
            errorBeep();
        return 0;
    }
    // The pair is drawn as it is fitted: which two pipes it is must be known before.
    if (!bDown)
        showingPair(pFirst, pSecond);
    auto shown = qScopeGuard([&] { showingPair(nullptr, nullptr); });
    const std::int16_t result =
        calcDoubleNeighbour(bDown, &pFirst, &pSecond, corr, corrOpen, neighbour, neighbourOpen, bGivenStart);
    shown.dismiss();
    showingPair(result == 2 && !bDown ? pFirst : nullptr, result == 2 && !bDown ? pSecond : nullptr);
    return result;
}

std::int16_t ZqModeABC_t_::setDoubleNeighbour(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond) {
    return fitPair(bDown, pFirst, pSecond, nullptr, ZqNoOpen, nullptr, ZqNoOpen, false);
}

std::int16_t ZqModeABC_t_::setDoubleNeighbour(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond,
                                              ZqElementsABC_t_*& pCorrStart, std::uint16_t nCorrStartOpen,
                                              ZqElementsABC_t_*& pNeighbourStart, std::uint16_t nNeighbourStartOpen) {
    return fitPair(bDown, pFirst, pSecond, pCorrStart, nCorrStartOpen, pNeighbourStart, nNeighbourStartOpen, true);
}

void ZqModeABC_t_::noteOpeningError(std::int32_t kind) {
    pData->netEditing().targets().setErrOpening(1, kind);
}

bool ZqModeABC_t_::reachPartner(bool bDown, std::uint16_t nSide, std::uint32_t partnerId, std::uint16_t nOpen,
                                const ZqVectorLong_t_& at, ZqVectorLong_t_& reached, ZqIdList_t_& ids) {
    using E = ZqElementsABC_t_;
    ZqCalcElementList_t_* list = pData->getElemList();
    E* partner = list->getElem(partnerId);
    reached = at;
    if (!partner || nOpen >= partner->getOpenCount())
        return false;
    if (partner->open(nOpen).hasNeighbour())
        nOpen = partner->otherEnd(nOpen);
    if (nOpen >= partner->getOpenCount())
        return false;
    reached = partner->open(nOpen).aPos;
    if (partner->open(nOpen).hasNeighbour() || !partner->isOpenMoveable(nOpen, at, list))
        return false;
    if (reached == at)
        return true;
    // Only a pipe is drawn back or out. A consumer or a fitting may answer as the partner too, a consumer for its
    // other connection; a copy with one connection moved would tear it from its body and from the elements joined
    // to it, so it stays as it is.
    if (!partner->getWorkFlag(E::ZqWork_Pipe))
        return false;
    if (turnsRound(*partner, nOpen, at))
        return false;
    const std::uint16_t other = partner->otherEnd(nOpen);
    const bool shrinks = other < partner->getOpenCount() && partner->open(other).aPos == at;
    // Drawn out or back, the partner would run through a radiator's or boiler's body: the return it is drawn for
    // has no place there, and the partner stays as it is.
    if (!shrinks && other < partner->getOpenCount() && runsThroughBody(partner->open(other).aPos, at)) {
        bSecondThroughBody = true;
        setRedMouse();
        return true;
    }
    // A partner that would shrink to a point leaves the net, and the elements it carries could hang on nothing.
    if (shrinks && partner->getDbFlag(E::ZqGetExtra))
        corelib::failCheck(nSide == 0 ? "ZQ_CHECK: !pCorrespondingNeighbour[0]->getDbFlag(ZqGetExtra)"
                                      : "ZQ_CHECK: !pCorrespondingNeighbour[1]->getDbFlag(ZqGetExtra)");
    // One that stays keeps its length while it carries elements: they hang on it, and a copy in its place would
    // leave them hanging on the one taken out.
    if (partner->getDbFlag(E::ZqGetExtra))
        return false;
    std::unique_ptr<E> moved(shrinks ? nullptr : partner->clone());
    if (moved) {
        // The copy is placed as a new piece would be: it links to what it finds at its ends, the partner's old
        // neighbours among them, which the removal lets go of. Its partner is found again by id.
        moved->open(nOpen).aPos = at;
        for (ZqOpenPoint_t_& o : moved->openings())
            o.resetNeighbour();
        moved->setJoinedId(moved->getJoinedId());
    }
    ZqElementList_t_ removed;
    remove(partner, bDown, &ids, false, &removed);
    // An element hung on another, or a fitting, is not taken out this way: it stays as it is.
    if (list->getElem(partnerId))
        return false;
    // Nothing of the net keeps pointing at what the removal took out, once that is freed.
    const auto letGo = [&] {
        for (E* gone : removed)
            letGoOfRefused(gone);
    };
    if (moved) {
        E* copy = moved.release();
        // The copy takes the partner's place in its ring of joined elements before it goes in, so that the net
        // finds the ring whole when it takes the copy; one the net does not take leaves the ring the id alone.
        if (copy->getJoinedId())
            pData->netEditing().rejoin(copy);
        try {
            add(copy, bDown, false, nullptr, &ids, true);
        } catch (const std::exception&) {
            letGo();
            removed.clearAndDestroy();
            // A preview the net refuses this way shows red, and the click is refused with it.
            if (bDown)
                throw;
            setRedMouse();
            return true;
        }
        if ((copy = list->getElem(partnerId)))
            pData->netEditing().rejoin(copy);
    }
    letGo();
    keepCorrectable(removed, *list, *pData);
    std::vector<ZqVectorLong_t_> places;
    for (const E* gone : removed)
        for (const ZqOpenPoint_t_& o : gone->openings())
            places.push_back(o.aPos);
    correctElements(bDown, &removed);
    // A piece that a corrected copy names keeps pointing at the element the copy took the place of.
    for (const ZqVectorLong_t_& at : places)
        for (E* e : pData->elementsNear(at, false))
            for (ZqOpenPoint_t_& o : e->openings())
                if (E* n = o.hasNeighbour() ? list->getElem(o.lNeighbourID) : nullptr; n && o.pNeighbour != n)
                    o.pNeighbour = n;
    return true;
}

std::int16_t ZqModeABC_t_::calcDoubleNeighbour(bool bDown, ZqElementsABC_t_** pFirst, ZqElementsABC_t_** pSecond,
                                               ZqElementsABC_t_* pCorr[2], std::uint16_t nCorrOpen[2],
                                               ZqElementsABC_t_* pNeighbour[2], std::uint16_t nNeighbourOpen[2],
                                               bool bGivenStart) {
    using E = ZqElementsABC_t_;
    ZQ_CHECK(pData && pFirst && *pFirst && pSecond);
    const bool bSave = bDown;
    bSecondThroughBody = false;
    ZqCalcElementList_t_* list = pData->getElemList();
    // The second pipe is held here until the net takes it. A check that fails on the way frees it: the mode must
    // not go on working on it then.
    std::unique_ptr<E> second(*pSecond);
    *pSecond = nullptr;
    const auto forgetSecond = qScopeGuard([&] {
        if (second && pWork == second.get())
            pWork = nullptr;
    });
    const std::unique_ptr<const E> drawn((*pFirst)->clone());
    // Placing the first pipe may replace, divide or unite what it meets: partners and neighbours are looked up again
    // by id afterwards, and an end whose neighbour went that way has no partner.
    std::uint32_t corrId[2] = {0, 0};
    std::uint32_t neighbourId[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        corrId[i] = pCorr[i] ? pCorr[i]->getId() : 0;
        neighbourId[i] = pNeighbour[i] ? pNeighbour[i]->getId() : 0;
    }
    const bool placed = add(*pFirst, bDown, true);
    setStart(bDown);
    pWork = placed ? *pFirst : nullptr;
    setMouseStandard();
    if (isRedMouse())
        ZQ_CHECK(!bSave);
    if (!placed || isRedMouse() || !*pFirst)
        return 0;
    const std::uint32_t firstId = (*pFirst)->getId();
    const auto lookUp = [&](int i) {
        pCorr[i] = corrId[i] ? list->getElem(corrId[i]) : nullptr;
        pNeighbour[i] = neighbourId[i] ? list->getElem(neighbourId[i]) : nullptr;
        if (!pNeighbour[i] || !pCorr[i] || nCorrOpen[i] >= pCorr[i]->getOpenCount() ||
            nNeighbourOpen[i] >= pNeighbour[i]->getOpenCount())
            pCorr[i] = nullptr;
    };
    lookUp(0);
    lookUp(1);
    if ((!pCorr[0] && !pCorr[1]) || pCorr[0] == pCorr[1]) {
        noteOpeningError(ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
        return 1;
    }
    // A pair that leaves a riser pair along their spacing, over the return riser, has its first pipe run straight
    // through that riser: no return beside it would not meet it there, and the pair has no place; so too for one
    // drawn onto a riser pair over its return riser. (Where a pair leaves or meets a pair of mains lying at one
    // height, the crossing of the other main is the drawing's, and stays.)
    const bool atRiser[2] = {pCorr[0] && rises(*pCorr[0]), pCorr[1] && rises(*pCorr[1])};
    const auto throughRiser = [&](const E& pipe) {
        const E* placedFirst = list->getElem(firstId);
        return (atRiser[0] && throughSupplyRiser(placedFirst, 0, pipe)) ||
               (atRiser[1] && throughSupplyRiser(placedFirst, 1, pipe));
    };
    for (int i = 0; i < 2; ++i)
        if (const E* placedFirst = list->getElem(firstId);
            atRiser[i] && placedFirst && passesThrough(*placedFirst, *pCorr[i]))
            setRedMouse();

    // The second pipe beside the first, at the offset of the partner at the start, else of the one at the end.
    E* back = second.get();
    pWork = back;
    const E& first = *drawn;
    if (pCorr[0]) {
        if (bGivenStart)
            back->open(0).aPos = pCorr[0]->open(nCorrOpen[0]).aPos;
        else
            setWorkCorrespondingNeighbour(pCorr[0], nCorrOpen[0], pNeighbour[0], nNeighbourOpen[0], &first, 0);
        if (!isRedMouse()) {
            back->open(1).aPos = first.open(1).aPos + (back->open(0).aPos - first.open(0).aPos);
            // Beside an element with both connections, or going on straight from a pair that left one at a slant,
            // the second pipe stays the first one's copy at their offset, so that the pair ends as it started and
            // goes on at the same spacing after a bend.
            const ZqOpenPoint_t_& from = pNeighbour[0]->open(nNeighbourOpen[0]);
            const ZqVectorLong_t_ beside = pCorr[0]->open(nCorrOpen[0]).aPos - from.aPos;
            const bool copy =
                pCorr[0] == pNeighbour[0] || (!bGivenStart && back->open(0).aPos - first.open(0).aPos == beside &&
                                              first.open(0).aOpenX.sameDirection(from.aOpenX) != 0 &&
                                              !from.aOpenX.isPerpendicular(ZqVectorFloat_t_(beside)));
            if (!copy)
                back->open(1).aPos = footOn(back->open(0).aPos, back->open(1).aPos, first.open(1).aPos);
        }
    } else {
        setWorkCorrespondingNeighbour(pCorr[1], nCorrOpen[1], pNeighbour[1], nNeighbourOpen[1], &first, 1);
        if (!isRedMouse())
            back->open(0).aPos = first.open(0).aPos + (back->open(1).aPos - first.open(1).aPos);
    }
    // A partner that lies at no distance across (an element without a line of its own, as a universal pipe), or a
    // start given on the first pipe's own line (the return connection of a body whose strand runs along it), would
    // put the second pipe onto the first or along its line, where it meets the partners of what the first one
    // meets: the pair has no side to follow. The second pipe is not placed; the pair mode lets the user choose its
    // side, a consumer's strand is refused.
    if (!isRedMouse() && alongFirst(first, *back)) {
        noteOpeningError(ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
        *pFirst = list->getElem(firstId);
        pWork = *pFirst;
        return 1;
    }

    ZqIdList_t_ ids;
    // Whether the second pipe runs against the first one, or has shrunk to its start.
    const auto runsBack = [&] {
        return ZqVectorFloat_t_(back->open(1).aPos - back->open(0).aPos) *
                   ZqVectorFloat_t_(first.open(1).aPos - first.open(0).aPos) <=
               0;
    };
    // The start joins the partner's line where the second pipe meets it; the partner is drawn back or out to there.
    if (!isRedMouse() && pCorr[0] && pCorr[0]->getOpenCount() >= 2) {
        E* partner = pCorr[0];
        ZqVectorLong_t_ x;
        const short meet = ZqWqInterface_t_::intersect(partner->open(0).aPos, partner->open(1).aPos, back->open(0).aPos,
                                                       back->open(1).aPos, x);
        if (meet == 2)
            x = partner->open(nCorrOpen[0]).aPos;
        if ((meet == 1 || meet == 2) && x == back->open(1).aPos) {
            // The partner's line passes through the second pipe's far end: it would shrink to a point, and the
            // partner is not drawn to there for it.
            setRedMouse();
        } else if (meet == 1 || meet == 2) {
            back->open(0).aPos = x;
            ZqVectorLong_t_ reached;
            if (runsBack() || throughRiser(*back)) {
                // The first pipe ends before it comes across from the partner's line: the second pipe would run
                // back from there, away from its supply. Or it would pass through the supply riser the first pipe
                // leaves. It has no place, and the partner is not drawn for it.
                setRedMouse();
            } else if (partnerMustReach(partner, list->getElem(firstId), 0, x) &&
                       !reachPartner(bDown, 0, corrId[0], nCorrOpen[0], x, reached, ids)) {
                // The partner cannot come: the second pipe goes to it, and ends across from the first pipe's end
                // again.
                const ZqVectorLong_t_ shift = reached - x;
                back->open(0).aPos += shift;
                back->open(1).aPos += shift;
                if (!shift.isZero())
                    back->open(1).aPos = footOn(back->open(0).aPos, back->open(1).aPos, first.open(1).aPos);
                // Where that puts it onto the first pipe's line (the partner's point lies straight ahead of the
                // first pipe, as after a turn towards it), the return would lie on its supply; where the first pipe
                // ends before the partner's point, it would run back. It has no place then either. Nor where it
                // would run on closer beside the first pipe than pairs are drawn apart (or than the pair started,
                // where that is closer): the first pipe heads nearly straight for the partner's point.
                const double spacing =
                    std::min<double>(container().lDoubleDistance, apart(reached, first.open(0).aPos)) -
                    2 * E::nearDistance;
                if (alongFirst(first, *back) || runsBack() ||
                    ZqWqInterface_t_::distpntstraight(back->open(0).aPos, first.open(0).aPos, first.open(1).aPos) <
                        spacing)
                    setRedMouse();
            }
        }
    }
    lookUp(1);
    // The end likewise; a second pipe that passes the partner's line is cut back and joined to it across.
    if (!isRedMouse() && pCorr[1] && pCorr[1]->getOpenCount() >= 2) {
        E* partner = pCorr[1];
        const ZqVectorLong_t_ corrAt = partner->open(nCorrOpen[1]).aPos;
        ZqVectorLong_t_ x;
        const short meet = ZqWqInterface_t_::intersect(partner->open(0).aPos, partner->open(1).aPos, back->open(0).aPos,
                                                       back->open(1).aPos, x);
        bool join = meet == 1 || meet == 2;
        if (meet == 2)
            x = corrAt;
        // A partner's line that passes the second pipe's end by less than 2 cm (a main that slopes by millimetres
        // beside one that lies level) is met by the second pipe itself, a little out of line, and not by a stub of
        // millimetres from its end.
        const ZqVectorLong_t_ across = footOn(back->open(0).aPos, back->open(1).aPos, corrAt);
        const ZqVectorLong_t_ onPartner = footOn(partner->open(0).aPos, partner->open(1).aPos, across);
        if (meet == 0 && onPartner != back->open(0).aPos && apart(across, onPartner) < 40.0) {
            back->open(1).aPos = onPartner;
            x = onPartner;
            join = true;
        } else if (meet == 0) {
            back->open(1).aPos = across;
            if (back->open(1).aPos != back->open(0).aPos) {
                if (setElemWithoutNeighbour1byShorten(back, 5)) {
                    if (runsThroughBody(back->open(0).aPos, back->open(1).aPos)) {
                        bSecondThroughBody = true;
                        setRedMouse();
                    } else {
                        E* piece = back->clone();
                        add(piece, bDown, true);
                    }
                } else {
                    noteOpeningError(ZqFoundOpen_t_::ZqOpening_ErrorFirst);
                    setRedMouse();
                }
                setMouseStandard();
            }
            if (!isRedMouse()) {
                partner = list->getElem(corrId[1]);
                join = partner != nullptr;
                if (join) {
                    const ZqVectorLong_t_ end = back->open(1).aPos;
                    x = footOn(partner->open(0).aPos, partner->open(1).aPos, end);
                    back->open(0).aPos = end;
                    back->open(1).aPos = x;
                }
            }
        }
        // Where the lines meet more than 20 m away the partner runs nearly alongside: neither the second pipe nor
        // the partner is drawn out to there, which would take the partner that far past the return, or back
        // through its other end. A partner whose point cannot come stays as it is.
        // Where the partner's line passes through the second pipe's start (a given start on it, or a piece across
        // that would begin on it), the second pipe would shrink to a point: it cannot be placed, and the partner
        // is not drawn to there for it.
        if (join && !isRedMouse() && x == back->open(0).aPos)
            setRedMouse();
        // Where the partner's line lies behind the second pipe's start, as seen along the first pipe (a pair that
        // comes from the partner's side and is shorter than the partner lies beside its supply), the second pipe
        // would run back to it, away from its supply.
        if (join && !isRedMouse() && meet != 0 && apart(back->open(1).aPos, x) <= 40000.0 &&
            ZqVectorFloat_t_(x - back->open(0).aPos) * ZqVectorFloat_t_(first.open(1).aPos - first.open(0).aPos) <= 0)
            setRedMouse();
        // Nor is it drawn to a return riser that the second pipe reaches only through the supply riser.
        if (join && !isRedMouse() && atRiser[1]) {
            const ZqVectorLong_t_ was = back->open(1).aPos;
            back->open(1).aPos = x;
            if (throughRiser(*back))
                setRedMouse();
            back->open(1).aPos = was;
        }
        if (join && !isRedMouse() && apart(back->open(1).aPos, x) <= 40000.0) {
            ZqVectorLong_t_ reached;
            if (partnerMustReach(partner, list->getElem(firstId), 1, x) &&
                !reachPartner(bDown, 1, corrId[1], nCorrOpen[1], x, reached, ids)) {
                // A partner left as it is is met where the second pipe ends on its line. One that would have to
                // turn round to be met ends short of that point: the return would end there joined to nothing.
                const E* left = list->getElem(corrId[1]);
                if (left && left->getWorkFlag(E::ZqWork_Pipe) && turnsRound(*left, joinedOpen(*left, nCorrOpen[1]), x))
                    setRedMouse();
            }
            back->open(1).aPos = x;
        }
    }

    // Wherever the ends were fitted, the second pipe must not pass through a supply riser the pair meets either.
    if (!isRedMouse() && throughRiser(*back))
        setRedMouse();
    // Nor may it end on an element whose openings there are all taken, a pump or valve in the return main: it would
    // join nothing there, as a supply pipe ending on one would. The pieces this fitting put in are part of the net.
    for (const std::uint16_t end : {std::uint16_t(0), std::uint16_t(1)})
        if (!isRedMouse() && joinsNothingAt(back->open(end).aPos, E::ZqWork_Virtual))
            setRedMouse();
    // Nor may it run through the body of a radiator or a boiler, nor end on a pipe or point of the other side than
    // its own, as a return laid on past its main to the supply would.
    if (!isRedMouse() &&
        (runsThroughBody(back->open(0).aPos, back->open(1).aPos) || rContainer.link().meetsOtherSide(*back))) {
        bSecondThroughBody = true;
        setRedMouse();
    }
    std::int16_t result = 1;
    if (!isRedMouse()) {
        E* placedSecond = second.release();
        const bool taken = add(placedSecond, bDown, true);
        if (taken && !isRedMouse()) {
            result = 2;
            const std::uint32_t secondId = placedSecond->getId();
            uniteElements(bDown, &ids);
            *pSecond = list->getElem(secondId);
        } else {
            noteOpeningError(ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
            uniteElements(bDown, &ids);
        }
    } else {
        noteOpeningError(ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
        uniteElements(bDown, &ids);
    }
    *pFirst = list->getElem(firstId);
    pWork = *pSecond ? *pSecond : *pFirst;
    return result;
}

void ZqModeABC_t_::dropRefused(ZqElementsABC_t_*& pElem) {
    // An element the net did not take is still the caller's; no one else would free it, and the mode must not go
    // on working on it.
    ZqElementsABC_t_* refused = pElem;
    if (!refused || !pData || pData->getElemList()->getElem(refused->getId()) == refused)
        return;
    letGoOfRefused(refused);
    // `pElem` may be `pWork` itself.
    if (pWork == refused)
        pWork = nullptr;
    pElem = nullptr;
    pData->dropUnplaced(refused);
    delete refused;
}

bool ZqModeABC_t_::addStandardPipe(ZqElementsABC_t_* pElem, bool bSave) {
    pWork = pElem;
    pWork->open(0).aPos = aMouse.vStart;
    pWork->open(1).aPos = aMouse.vCur;
    return add(pWork, bSave, true);
}

bool ZqModeABC_t_::addStandardPipeNoSave(ZqElementsABC_t_* pElem, bool bDown) {
    const bool ok = addStandardPipe(pElem, false);
    setStart(bDown);
    return ok;
}

void ZqModeABC_t_::setStart(bool bDown) {
    if (!bDown)
        return;
    aMouse.vStart = aMouse.vCur;
    if (pData)
        aMouse.aStartPos = pData->projectionStandard(aMouse.vStart);
}

void ZqModeABC_t_::remove(ZqElementsABC_t_* pElem, bool bSave, ZqIdList_t_* pIds, bool bDestroy,
                          ZqElementList_t_* pRemoved) {
    if (bSave)
        rContainer.link().willRemoved(pElem);
    pData->netEditing().remove(pElem, bSave ? pSaveReverse.get() : &aReverse, pIds, bDestroy, pRemoved);
}

void ZqModeABC_t_::removeTest(ZqElementsABC_t_* pElem, Zq3dReverse_t_* pRecord) {
    ZqIdList_t_ ids;
    pData->netEditing().remove(pElem, pRecord, &ids, false, nullptr);
}

void ZqModeABC_t_::uniteElements(bool bSave, const ZqIdList_t_& ids, ZqElementsABC_t_*& placed) {
    Zq3dReverse_t_* record = bSave ? pSaveReverse.get() : &aReverse;
    const std::vector<std::uint32_t> list(ids.begin(), ids.end());
    for (std::uint32_t id : list)
        if (ZqElementsABC_t_* e = pData->getElemList()->getElem(id))
            e->uniteWithNeighbours(record, pData->netEditing(), &placed);
}

void ZqModeABC_t_::uniteElements(bool bSave, ZqIdList_t_* pIds) {
    if (pIds)
        pData->netEditing().uniteElements(bSave ? pSaveReverse.get() : &aReverse, *pIds);
}

void ZqModeABC_t_::correctElements(bool bSave, ZqElementList_t_* pList) {
    if (pList)
        pData->netEditing().correctElements(bSave ? pSaveReverse.get() : &aReverse, *pList, bSave);
}

namespace {

/// The coordinate along the pipe's main direction of its point at `wanted`'s raster place: `wanted`'s own along that
/// direction. Where that place lies beyond an end, the nearest raster place between the ends; none when there is none.
std::optional<std::int32_t> rasterPlaceBetween(std::int32_t a, std::int32_t b, std::int32_t wanted, std::int32_t grid) {
    const std::int32_t lo = std::min(a, b), hi = std::max(a, b);
    if (wanted >= lo && wanted <= hi)
        return wanted;
    if (grid <= 0)
        return std::nullopt;
    // The first raster place above `lo`, or the last below `hi`, whichever side `wanted` overshot.
    const auto floorTo = [grid](std::int32_t v) {
        const std::int32_t q = v / grid * grid;
        return q > v ? q - grid : q;
    };
    const std::int32_t inside = wanted < lo ? floorTo(lo) + (floorTo(lo) == lo ? 0 : grid) : floorTo(hi);
    if (inside < lo || inside > hi)
        return std::nullopt;
    return inside;
}

/// The point of `pipe` at the raster place `wanted`: its coordinate along the pipe's main direction is `wanted`'s (or
/// the nearest raster place between the ends, see above), the others are the pipe's there. An end met there is the end
/// itself. Where the pipe has no raster place between its ends, or the place lies farther than a raster step from the
/// point under the pointer, `onPipe`, that point stays.
ZqVectorLong_t_ rasterPlaceAlong(const ZqElementsABC_t_& pipe, const ZqVectorLong_t_& wanted,
                                 const ZqVectorLong_t_& onPipe, std::int32_t grid) {
    const ZqVectorLong_t_ a = pipe.open(0).aPos, b = pipe.open(1).aPos;
    // An end caught by the pointer stays the end: the line joins it where it lies.
    if (onPipe == a || onPipe == b)
        return onPipe;
    const ZqVectorLong_t_ d = b - a;
    std::int32_t ZqVectorLong_t_::*along = &ZqVectorLong_t_::x;
    if (std::abs(d.y) > std::abs(d.*along))
        along = &ZqVectorLong_t_::y;
    if (std::abs(d.z) > std::abs(d.*along))
        along = &ZqVectorLong_t_::z;
    if (d.*along == 0)
        return onPipe;
    const std::optional<std::int32_t> at = rasterPlaceBetween(a.*along, b.*along, wanted.*along, grid);
    if (!at)
        return onPipe;
    ZqVectorLong_t_ place;
    if (*at == a.*along) {
        place = a;
    } else if (*at == b.*along) {
        place = b;
    } else {
        const double t = double(*at - a.*along) / d.*along;
        place = ZqVectorLong_t_(roundAway(a.x + t * d.x), roundAway(a.y + t * d.y), roundAway(a.z + t * d.z));
        place.*along = *at;
    }
    // Seen from aside the pointer may meet a pipe that lies far from the cursor in depth; there the point under it
    // stands.
    const double dx = double(place.x) - onPipe.x, dy = double(place.y) - onPipe.y, dz = double(place.z) - onPipe.z;
    if (dx * dx + dy * dy + dz * dz > double(grid) * grid)
        return onPipe;
    return place;
}

/// The axis along which a line from `start` to `cursor` runs, or none where it runs along none (or has no length).
std::optional<std::int32_t ZqVectorLong_t_::*> axisOf(const ZqVectorLong_t_& start, const ZqVectorLong_t_& cursor) {
    const ZqVectorLong_t_ d = cursor - start;
    if ((d.x != 0) + (d.y != 0) + (d.z != 0) != 1)
        return std::nullopt;
    return d.x != 0 ? &ZqVectorLong_t_::x : d.y != 0 ? &ZqVectorLong_t_::y : &ZqVectorLong_t_::z;
}

/// How far a point of an element may lie from the axis of a line drawn along the axes and still be met by it: pipes
/// drawn off the raster, or imported, may lie that much beside the line that is meant to reach them.
constexpr std::int32_t axisMeetingTolerance = corelib::internalUnitsPerMetre / 100;

/// The point where a line from `start` along the axis `along` meets `element`, nearest the cursor: an opening of the
/// element that lies on the axis, or else the point of a pipe where the axis crosses it; none where the axis passes
/// the element by, or meets it only at the start itself.
std::optional<ZqVectorLong_t_> meetingOnAxis(const ZqElementsABC_t_& element, const ZqVectorLong_t_& start,
                                             const ZqVectorLong_t_& cursor, std::int32_t ZqVectorLong_t_::*along) {
    // The distance of a point from the axis: the axis keeps the start's other two coordinates.
    const auto offAxis = [&](double x, double y, double z) {
        const double p[3] = {x - start.x, y - start.y, z - start.z};
        const int skip = along == &ZqVectorLong_t_::x ? 0 : along == &ZqVectorLong_t_::y ? 1 : 2;
        double square = 0;
        for (int i = 0; i < 3; ++i)
            if (i != skip)
                square += p[i] * p[i];
        return std::sqrt(square);
    };
    std::optional<ZqVectorLong_t_> best;
    const auto consider = [&](const ZqVectorLong_t_& p) {
        if (p == start || (best && std::abs(p.*along - cursor.*along) >= std::abs((*best).*along - cursor.*along)))
            return;
        best = p;
    };
    for (const ZqOpenPoint_t_& o : element.openings())
        if (offAxis(o.aPos.x, o.aPos.y, o.aPos.z) <= axisMeetingTolerance)
            consider(o.aPos);
    if (best || !element.getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) || element.getOpenCount() != 2)
        return best;
    // Across the axis the pipe runs from a to b; the axis crosses it where that way comes nearest the start.
    const ZqVectorLong_t_ a = element.open(0).aPos, b = element.open(1).aPos, d = b - a;
    ZqVectorLong_t_ across = d, fromStart = start - a;
    across.*along = 0;
    fromStart.*along = 0;
    const double length = double(across.x) * across.x + double(across.y) * across.y + double(across.z) * across.z;
    // A pipe along the axis itself is met only at its ends.
    if (length <= 0)
        return std::nullopt;
    const double t =
        (double(fromStart.x) * across.x + double(fromStart.y) * across.y + double(fromStart.z) * across.z) / length;
    if (t <= 0 || t >= 1)
        return std::nullopt;
    const double x = a.x + t * d.x, y = a.y + t * d.y, z = a.z + t * d.z;
    if (offAxis(x, y, z) > axisMeetingTolerance)
        return std::nullopt;
    consider(ZqVectorLong_t_(roundAway(x), roundAway(y), roundAway(z)));
    return best;
}

}  // namespace

ZqElementsABC_t_* ZqModeABC_t_::pointElementOn(const ZqElementsABC_t_& pipe) {
    using E = ZqElementsABC_t_;
    if (!pipe.getWorkFlag(E::ZqWork_Pipe))
        return nullptr;
    // The element of highest rank under the pointer; the search list it fills is the document's to keep.
    ZqElementList_t_ saved = rContainer.found();
    E* pointed = pData->findElem(aMouse.aMousePos, true, false);
    rContainer.found() = saved;
    // A joint is met at the pipe's end already; only an element that holds a point of its own counts.
    if (!pointed || pointed == &pipe || !pointed->getWorkFlag(E::ZqWork_PointLike) ||
        pointed->getWorkFlag(E::ZqWork_Link | E::ZqWork_Virtual | E::ZqWork_NoHitList))
        return nullptr;
    // The pointer must be on the element's point, not only on its symbol: a pump's symbol reaches far along the pipe,
    // where a start beside it divides the pipe.
    const ZqPoint_t_ p = pData->projectionStandard(pointed->open(0).aPos);
    const std::int64_t dx = std::int64_t(p.x) - aMouse.aMousePos.x, dy = std::int64_t(p.y) - aMouse.aMousePos.y;
    if (dx * dx + dy * dy > pData->getCatchSquare())
        return nullptr;
    for (const ZqOpenPoint_t_& o : pointed->openings())
        if (o.pNeighbour == &pipe)
            return pointed;
    return nullptr;
}

void ZqModeABC_t_::calcModeFreePos() {
    if (!pData)
        return;
    const ZqVectorLong_t_ snapped = aMouse.vCur;
    ZqElementsABC_t_* found = pData->findElem(aMouse.vCur, true);
    const bool atCursor = found != nullptr;
    if (!found)
        found = pData->findElem(aMouse.aMousePos, true, false);
    if (!found)
        return;
    // The pointer on a valve, stopper or pump that sits on or in the pipe the cursor lies on points at that element:
    // the cursor goes to its point. A valve does not divide its pipe, and the pipe's point under the pointer, or its
    // raster place, would put the cursor beside the valve, off the raster as a valve placed by hand is.
    if (ZqElementsABC_t_* pointed = atCursor ? pointElementOn(*found) : nullptr) {
        const ZqVectorLong_t_ at = pointed->get3dPos(*pData, aMouse.aMousePos);
        if (pData->getMoveMode() > ZqMove_XZ || !isNotAtStart() || !axisOf(aMouse.vStart, snapped)) {
            aMouse.vCur = at;
            return;
        }
        // Along an axis only where the axis meets it; elsewhere the axis meets the pipe, or passes it by.
        if (const auto met = meetingOnAxis(*pointed, aMouse.vStart, snapped, *axisOf(aMouse.vStart, snapped))) {
            aMouse.vCur = *met;
            return;
        }
    }
    const ZqVectorLong_t_ underPointer = found->get3dPos(*pData, aMouse.aMousePos);
    const auto isOpening = [found](const ZqVectorLong_t_& p) {
        return std::any_of(found->openings().begin(), found->openings().end(),
                           [&p](const ZqOpenPoint_t_& o) { return o.aPos == p; });
    };
    // A cursor on one of the element's own points stays there, unless the pointer catches a point of the element
    // itself. Moving along the axes, or caught by the raster, the cursor stands a few pixels off the pointer: the
    // pointer's foot on the element would put it just short of a pipe's end and off the raster, and a start there
    // would split a stub off the pipe.
    if (atCursor && isOpening(snapped) && !isOpening(underPointer))
        return;
    // A line drawn along the axes meets an element only where its axis does: the point under the pointer would take
    // its end off the axis, and the line would lean. Where the axis passes the element by, the cursor stays on it.
    if (pData->getMoveMode() <= ZqMove_XZ && isNotAtStart())
        if (const auto along = axisOf(aMouse.vStart, snapped)) {
            aMouse.vCur = meetingOnAxis(*found, aMouse.vStart, snapped, *along).value_or(snapped);
            return;
        }
    // An element other than a pipe offers only its own points, and a body (a radiator, a boiler) is caught anywhere
    // along the line between its connections, a tee by its whole symbol: with the pointer away from every such
    // point the cursor stays under the pointer, where the mode judges the place itself, and does not jump to a
    // point the user did not aim at.
    if (!found->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) && underPointer != snapped) {
        const ZqPoint_t_ offered = pData->projectionStandard(underPointer);
        const auto within = [&](const ZqPoint_t_& from) {
            const std::int64_t dx = std::int64_t(offered.x) - from.x, dy = std::int64_t(offered.y) - from.y;
            return dx * dx + dy * dy <= pData->getCatchSquare();
        };
        if (!within(aMouse.aMousePos) && !within(pData->projectionStandard(snapped)))
            return;
    }
    aMouse.vCur = underPointer;
    if (!rContainer.getFlag(ZqDataContainer_t_::rasterOn) || !found->getWorkFlag(ZqElementsABC_t_::ZqWork_Pipe) ||
        found->getOpenCount() != 2)
        return;
    const std::int32_t grid = rContainer.lRasterSize;
    if (isNotAtStart()) {
        // A line ended on a pipe ends at the raster place along it, where the cursor went on the raster, so that it
        // keeps the straight way the raster gave it.
        aMouse.vCur = rasterPlaceAlong(*found, snapped, underPointer, grid);
    } else {
        // A start on a pipe goes to the raster place along it nearest the pointer, so that what is drawn from it
        // stays on the raster the user chose; a joint of two pipes there is met exactly. Before a start is fixed the
        // cursor follows the last start along the axes and need not stand near the pointer, so the pointer's own
        // foot on the pipe is what is rounded.
        ZqVectorLong_t_ nearest = underPointer;
        nearest.round(grid);
        aMouse.vCur = rasterPlaceAlong(*found, nearest, underPointer, grid);
    }
}

void ZqModeABC_t_::setMouse(const ZqVectorLong_t_& at) {
    Zq3dMouse_t_* m = mouse();
    if (!m || !pData)
        return;
    if (m->open(0).aPos == at)
        return;
    const bool shown = m->bVisible;
    pData->setMode(1);
    if (shown)
        m->draw3d(*pData);
    m->open(0).aPos = at;
    if (shown)
        m->draw3d(*pData);
    pData->setMode(0);
}

void ZqModeABC_t_::showMouse(bool visible) {
    Zq3dMouse_t_* m = mouse();
    if (!m || !pData || m->bVisible == visible)
        return;
    pData->setMode(1);
    m->bVisible = true;
    m->draw3d(*pData);
    m->bVisible = visible;
    pData->setMode(0);
}

void ZqModeABC_t_::setMouseColor(std::int32_t color) {
    Zq3dMouse_t_* m = mouse();
    if (!m || m->lColor == color)
        return;
    const bool shown = m->bVisible && pData;
    if (shown) {
        pData->setMode(1);
        m->draw3d(*pData);
    }
    m->lColor = color;
    if (shown) {
        m->draw3d(*pData);
        pData->setMode(0);
    }
}

bool ZqModeABC_t_::isRedMouse() const {
    const Zq3dMouse_t_* m = mouse();
    return m && m->lColor == ZqMouse_Red;
}

bool ZqModeABC_t_::isMouseVisible() const {
    const Zq3dMouse_t_* m = mouse();
    return m && m->bVisible;
}

void ZqModeABC_t_::setMouseStandard() {
    if (!pData)
        return;
    if (isRedMouse()) {
        setMouse(pData->netEditing().targets().hasError() ? pData->netEditing().targets().getErrPos() : aMouse.vCur);
        return;
    }
    const ZqVectorLong_t_ at = aMouse.vCur;
    // An element the preview changed is judged as it was before: a pipe that the new one divides shows that the
    // new one ends on its run, not on the end the division gave it.
    const ZqElementsABC_t_* chosen = nullptr;
    for (ZqElementsABC_t_* e : pData->elementsNear(at, true)) {
        const ZqElementsABC_t_* before = e;
        if (aReverse.getFirstChangeOf(before)) {
            chosen = before;
            break;
        }
    }
    if (!chosen)
        for (ZqElementsABC_t_* e : pData->elementsNear(at, true))
            if (aReverse.wasNotAdded(e) && !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Adding)) {
                chosen = e;
                break;
            }
    if (chosen && pWork && chosen->getId() != pWork->getId()) {
        bool onOpen = false;
        for (std::uint16_t i = 0; i < chosen->getOpenCount(); ++i)
            onOpen = onOpen || chosen->open(i).aPos == at;
        onOpen ? setCyanMouse() : setBlueMouse();
    }
    setMouse(at);
}

void ZqModeABC_t_::showUserInfo(std::int32_t nInfo, std::int32_t nInfoRed) {
    rContainer.link().showUserInfo(isRedMouse() && !bChosenAway ? nInfoRed : nInfo);
}

void ZqModeABC_t_::showUserInfo(std::int32_t nInfo, std::int32_t nInfoRed, const QString& detail) {
    rContainer.link().showUserInfo(isRedMouse() && !bChosenAway ? nInfoRed : nInfo, detail);
}

bool ZqModeABC_t_::isPartSelection(const ZqPoint_t_& a, const ZqPoint_t_& b) const {
    const bool left = a.x >= b.x;
    return rContainer.getFlag(ZqDataContainer_t_::SelectionInverted) ? !left : left;
}

ZqRect_t_ ZqModeABC_t_::drawSelected() {
    if (!pData)
        return {};
    const ZqRect_t_ rect = pData->drawSelectedElements(aCurFoundList, 0, 26);
    pData->drawHelpRect(rect);
    return rect;
}

bool ZqModeABC_t_::isDoubleClick(std::uint64_t nTick) {
    QElapsedTimer clock;
    clock.start();
    const auto now = static_cast<std::uint64_t>(clock.msecsSinceReference());
    return now - nTick <= nDoubleClickTime;
}

void ZqModeABC_t_::errorBeep() {
    if (pBeep)
        pBeep();
}

}  // namespace bldmodel
