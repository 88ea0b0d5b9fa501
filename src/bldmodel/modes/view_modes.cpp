/*
 * Drives the viewing modes as small state machines: `setWork` loops over `nCounter` while
 * `bRepeat` holds, so one mouse event can pass through several states before the next is awaited.
 * State 0 prepares the mode, state 1 waits for a pick or a first point, and state 2, in the window
 * modes, stretches a rubber. Highlights and rubbers go away by being drawn again, so the found
 * list, `aWinStart`, `aWinEnd` and `nCounter` must still describe the picture when `undraw` runs.
 */
#include "bldmodel/modes/view_modes.h"

#include "bldmodel/modes/insert_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/virtual_elements.h"
#include "corelib/errors/exception.h"

#include <cstdlib>

namespace bldmodel {

namespace {

ZqElementsABC_t_* maskElementAt(Zq3dData_t_& data, const ZqPoint_t_& at) {
    return data.findMaskElement(at);
}

const ZqPick_t_ maskPick{&maskElementAt, &ZqElementsABC_t_::getMaskElem};

}  // namespace

void drawRubber(Zq3dData_t_& data, ZqRubberShape_t_ shape, const ZqPoint_t_& a, const ZqPoint_t_& b, bool dashed,
                bool ownPen) {
    data.setMode(1);
    if (ownPen) {
        data.drawColor(2);
        data.drawThick(0);
    }
    if (dashed)
        data.drawStyle(2);
    if (shape == ZqRubber_Rect)
        data.drawRect(a, b);
    else
        data.drawLine(a, b);
    if (dashed)
        data.resetStyle();
    if (ownPen) {
        data.resetThick();
        data.resetColor();
    }
    data.setMode(0);
}

ZqModePickABC_t_::ZqModePickABC_t_(std::int32_t nName, ZqDataContainer_t_& container, std::uint32_t nFlags,
                                   const ZqPick_t_& pick, std::int32_t info, std::int32_t infoRed)
    : ZqModeABC_t_(nName, container), aPick(pick), nStartFlags(nFlags), nInfo(info), nInfoRed(infoRed) {
    resetFlag(ZqModeFlag_LeaveColored);
}

// Callers pass an emptied list. Whether `collect` named anything is read from the list, not from
// its return value, so after true the list has at least one entry and `aCurFoundList[0]` is valid.
bool ZqModePickABC_t_::collectFound(ZqElementsABC_t_* found) {
    if (!found)
        return false;
    (found->*aPick.collect)(&aCurFoundList);
    if (aCurFoundList.isEmpty())
        aCurFoundList.add(found);
    return true;
}

void ZqModePickABC_t_::pickUnderCursor() {
    aCurFoundList.clear();
    pWork = pData ? aPick.find(*pData, aMouse.aMousePos) : nullptr;
    if (!collectFound(pWork)) {
        foundUnderCursor(0);
        setRedMouse();
        return;
    }
    foundUnderCursor(aCurFoundList[0]->getId());
    setGreenMouse();
    drawSelected();
}

bool ZqModePickABC_t_::pickAgain() {
    if (aCurFoundList.isEmpty() && pData && collectFound(aPick.find(*pData, aMouse.aMousePos)))
        drawSelected();
    return !aCurFoundList.isEmpty();
}

void ZqModePickABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(nStartFlags);
            showMouse(false);
            break;
        case 1:
            if (!bDown) {
                pickUnderCursor();
                showUserInfo(nInfo, nInfoRed);
                bRepeat = false;
                break;
            }
            // The press takes the highlight back first, and the found list with it: find the element again.
            if (!pickAgain()) {
                pressedBeside();
                bRepeat = false;
                break;
            }
            // Whether the list was kept or picked again, the highlight is on the picture here;
            // this drawing removes it before `pressed` empties the list.
            drawSelected();
            pressed();
            endMode(nullptr, false);
            break;
        default: unreachable("ZqModePickABC_t_");
        }
    }
}

void ZqModePickABC_t_::redraw(Zq3dData_t_& data) {
    // Emptied first, so that an `undraw` during the base redraw cannot put a stale highlight onto
    // the new picture.
    aCurFoundList.clear();
    ZqModeABC_t_::redraw(data);
}

void ZqModePickABC_t_::undraw() {
    if (!aCurFoundList.isEmpty())
        drawSelected();
    aCurFoundList.clear();
}

void ZqModePickABC_t_::letGo() {
    undraw();
    setRedMouse();
    showUserInfo(nInfo, nInfoRed);
}

ZqModeWinABC_t_::ZqModeWinABC_t_(std::int32_t nName, ZqDataContainer_t_& container, ZqRubberShape_t_ shape)
    : ZqModeABC_t_(nName, container), eShape(shape) {
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeWinABC_t_::redraw(Zq3dData_t_& data) {
    ZqModeABC_t_::redraw(data);
    // Comes after the base class has drawn: on a picture without the rubber, `undraw` puts it
    // there.
    undraw();
}

void ZqModeWinABC_t_::undraw() {
    // Equal points mean no rubber, so setting `aWinEnd` to `aWinStart` is how the modes forget
    // one.
    if (pData && nCounter == 2 && aWinStart != aWinEnd)
        drawRubber(*pData, eShape, aWinStart, aWinEnd);
}

ZqModeFree_t_::ZqModeFree_t_(ZqDataContainer_t_& container)
    : ZqModeStartABC_t_(ZqMode_Free, container, 2, ZqUserInfo_K_freeNewStart, ZqUserInfo_freeEndStart) {}

// Beside every element the marker is red, and a click there only beeps: the data form shown before stays.
ZqModeShow_t_::ZqModeShow_t_(ZqDataContainer_t_& container)
    : ZqModePickABC_t_(ZqMode_Show, container, ZqModeFlag_AlwaysTie, maskPick, ZqUserInfo_K_ShowElem,
                       ZqUserInfo_goShowElem) {}

void ZqModeShow_t_::foundUnderCursor(std::uint32_t id) {
    container().link().showQuickinfo(id);
}

void ZqModeShow_t_::pressedBeside() {
    if (ViewHost* host = container().link().view())
        host->noDataMask();
}

void ZqModeShow_t_::pressed() {
    // The id is read before the list is emptied, and the list holds no element while `showMask`
    // runs.
    const std::uint32_t id = aCurFoundList[0]->getId();
    aCurFoundList.clear();
    container().link().showMask(id);
}

void ZqModeShow_t_::sleep() {
    ZqModeABC_t_::sleep();
    container().link().showQuickinfo(0);
}

ZqModeZoomWin_t_::ZqModeZoomWin_t_(ZqDataContainer_t_& container)
    : ZqModeWinABC_t_(ZqMode_ZoomWin, container, ZqRubber_Rect) {}

void ZqModeZoomWin_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            aWinStart = aMouse.aMousePos;
            // The press stays in the loop: state 2 follows at once with `aWinEnd` equal to
            // `aWinStart`, so nothing is drawn yet but the hint already changes.
            if (bDown)
                nCounter = 2;
            else
                bRepeat = false;
            showUserInfo(ZqUserInfo_D_ZoomWinStart, ZqUserInfo_D_ZoomWinStart);
            break;
        case 2:
            aWinEnd = aMouse.aMousePos;
            undraw();
            showUserInfo(ZqUserInfo_U_ZoomWinEnd, ZqUserInfo_U_ZoomWinEnd);
            bRepeat = false;
            break;
        default: unreachable("ZqModeZoomWin_t_");
        }
    }
}

void ZqModeZoomWin_t_::up(const ZqPoint_t_&, const ZqPoint_t_&, const ZqVectorLong_t_&) {
    const ZqPoint_t_ d(aWinStart.x - aWinEnd.x, aWinStart.y - aWinEnd.y);
    const bool wasDragging = nCounter == 2;
    // Must come before `nCounter` goes back to 1, since `undraw` draws nothing outside state 2.
    undraw();
    nCounter = 1;
    const std::int32_t tolerance = pData ? pData->getCatchLong() : 0;
    // One side longer than the catch distance is enough: with a distance of 5, a drag by (6, 0)
    // zooms and one by (5, -5) does not. The corners are sorted, so dragging from (90, 20) to (10,
    // 60) gives the window (10, 20, 90, 60).
    if (wasDragging && pData && (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance))
        pData->zoom(ZqMode_ZoomWin, ZqRect_t_(std::min(aWinStart.x, aWinEnd.x), std::min(aWinStart.y, aWinEnd.y),
                                              std::max(aWinStart.x, aWinEnd.x), std::max(aWinStart.y, aWinEnd.y)));
    aWinEnd = aWinStart;
    sendUndoState();
}

ZqModeMoveWin_t_::ZqModeMoveWin_t_(ZqDataContainer_t_& container)
    : ZqModeWinABC_t_(ZqMode_MoveWin, container, ZqRubber_Line) {}

void ZqModeMoveWin_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            if (bDown) {
                aWinStart = aMouse.aMousePos;
                aWinEnd = aWinStart;
                nCounter = 2;
                // The press is used up; left set, state 2 would take it as the second click in the
                // same pass.
                bDown = false;
            } else {
                bRepeat = false;
                showUserInfo(ZqUserInfo_K_MoveWinStart, ZqUserInfo_K_MoveWinStart);
            }
            break;
        case 2:
            aWinEnd = aMouse.aMousePos;
            if (bDown) {
                // Back in state 1 before the origin moves, so a redraw meanwhile draws no rubber.
                // Clicks at (100, 100) and (130, 80) move the origin by (30, -20); the loop then
                // runs state 1 without a press, which ends it and shows the start hint.
                nCounter = 1;
                if (pData)
                    pData->moveOrigin(ZqPoint_t_(aWinEnd.x - aWinStart.x, aWinEnd.y - aWinStart.y));
                aWinEnd = aWinStart;
                bDown = false;
            } else {
                undraw();
                bRepeat = false;
                showUserInfo(ZqUserInfo_K_MoveWinEnd, ZqUserInfo_K_MoveWinEnd);
            }
            break;
        default: unreachable("ZqModeMoveWin_t_");
        }
    }
}

}  // namespace bldmodel
