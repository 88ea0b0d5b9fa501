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

/// The found list: `found` and what belongs to it.
bool collectFound(ZqModeABC_t_& mode, ZqElementsABC_t_* found, const ZqPick_t_& pick) {
    if (!found)
        return false;
    (found->*pick.collect)(&mode.aCurFoundList);
    if (mode.aCurFoundList.isEmpty())
        mode.aCurFoundList.add(found);
    return true;
}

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

bool pickUnderCursor(ZqModeABC_t_& mode, const ZqPick_t_& pick, const std::function<void(std::uint32_t)>& found) {
    mode.aCurFoundList.clear();
    mode.pWork = mode.pData ? pick.find(*mode.pData, mode.aMousePos) : nullptr;
    if (!collectFound(mode, mode.pWork, pick)) {
        if (found)
            found(0);
        mode.setRedMouse();
        return false;
    }
    if (found)
        found(mode.aCurFoundList[0]->getId());
    mode.setGreenMouse();
    mode.drawSelected();
    return true;
}

bool pickAgain(ZqModeABC_t_& mode, const ZqPick_t_& pick) {
    if (mode.aCurFoundList.isEmpty() && mode.pData && collectFound(mode, pick.find(*mode.pData, mode.aMousePos), pick))
        mode.drawSelected();
    return !mode.aCurFoundList.isEmpty();
}

ZqModeFree_t_::ZqModeFree_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(ZqMode_Free, container) {
    setInitStatus(2);
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeFree_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(true);
            break;
        case 1:
            querySaveNow();
            pickStart(*this, bDown, ZqUserInfo_K_freeNewStart, ZqUserInfo_freeEndStart);
            break;
        default: unreachable("ZqModeFree_t_");
        }
    }
}

ZqModeShow_t_::ZqModeShow_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(ZqMode_Show, container) {
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeShow_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            // A click beside every element counts too: it closes the data form of the element shown before.
            initMinMode(ZqModeFlag_AlwaysTie | ZqModeFlag_AllowRed);
            showMouse(false);
            break;
        case 1:
            if (!bDown) {
                pickUnderCursor(*this, maskPick, [this](std::uint32_t id) { container().link().showQuickinfo(id); });
                showUserInfo(ZqUserInfo_K_ShowElem, ZqUserInfo_goShowElem);
                bRepeat = false;
            } else {
                // The press takes the highlight back first, and the found list with it: find the element again.
                if (!pickAgain(*this, maskPick)) {
                    if (ViewHost* host = container().link().view())
                        host->noDataMask();
                    bRepeat = false;
                    break;
                }
                const std::uint32_t id = aCurFoundList[0]->getId();
                drawSelected();
                aCurFoundList.clear();
                if (ViewHost* host = container().link().view())
                    host->showElement(std::int32_t(id), 0, false);
                endMode(nullptr, false);
            }
            break;
        default: unreachable("ZqModeShow_t_");
        }
    }
}

void ZqModeShow_t_::undraw() {
    if (!aCurFoundList.isEmpty())
        drawSelected();
    aCurFoundList.clear();
}

void ZqModeShow_t_::sleep() {
    ZqModeABC_t_::sleep();
    container().link().showQuickinfo(0);
}

ZqModeZoomWin_t_::ZqModeZoomWin_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(ZqMode_ZoomWin, container) {
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeZoomWin_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            aWinStart = aMousePos;
            if (bDown)
                nCounter = 2;
            else
                bRepeat = false;
            showUserInfo(ZqUserInfo_D_ZoomWinStart, ZqUserInfo_D_ZoomWinStart);
            break;
        case 2:
            aWinEnd = aMousePos;
            undraw();
            showUserInfo(ZqUserInfo_U_ZoomWinEnd, ZqUserInfo_U_ZoomWinEnd);
            bRepeat = false;
            break;
        default: unreachable("ZqModeZoomWin_t_");
        }
    }
}

void ZqModeZoomWin_t_::undraw() {
    if (!pData)
        return;
    if (nCounter == 2 && aWinStart != aWinEnd)
        drawRubber(*pData, ZqRubber_Rect, aWinStart, aWinEnd);
}

void ZqModeZoomWin_t_::up() {
    const ZqPoint_t_ d(aWinStart.x - aWinEnd.x, aWinStart.y - aWinEnd.y);
    const bool wasDragging = nCounter == 2;
    undraw();
    nCounter = 1;
    const std::int32_t tolerance = pData ? pData->getCatchLong() : 0;
    if (wasDragging && pData && (std::abs(d.x) > tolerance || std::abs(d.y) > tolerance))
        pData->zoom(ZqMode_ZoomWin, ZqRect_t_(std::min(aWinStart.x, aWinEnd.x), std::min(aWinStart.y, aWinEnd.y),
                                              std::max(aWinStart.x, aWinEnd.x), std::max(aWinStart.y, aWinEnd.y)));
    aWinEnd = aWinStart;
    sendUndoState();
}

ZqModeMoveWin_t_::ZqModeMoveWin_t_(ZqDataContainer_t_& container) : ZqModeABC_t_(ZqMode_MoveWin, container) {
    resetFlag(ZqModeFlag_LeaveColored);
}

void ZqModeMoveWin_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            initMinMode(ZqModeFlag_AlwaysTie);
            showMouse(false);
            break;
        case 1:
            if (bDown) {
                aWinStart = aMousePos;
                aWinEnd = aWinStart;
                nCounter = 2;
                bDown = false;
            } else {
                bRepeat = false;
                showUserInfo(ZqUserInfo_K_MoveWinStart, ZqUserInfo_K_MoveWinStart);
            }
            break;
        case 2:
            aWinEnd = aMousePos;
            if (bDown) {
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

void ZqModeMoveWin_t_::undraw() {
    if (pData && nCounter == 2 && aWinStart != aWinEnd)
        drawRubber(*pData, ZqRubber_Line, aWinStart, aWinEnd);
}

}  // namespace bldmodel
