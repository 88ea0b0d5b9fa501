#include "bldmodel/modes/direct_modes.h"

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "bldmodel/net/virtual_elements.h"

namespace bldmodel {

ZqModePipeLikeDirectABC_t_::ZqModePipeLikeDirectABC_t_(std::int32_t nName, ZqDataContainer_t_& container,
                                                       bool startFixed)
    : ZqModePipeLikeABC_t_(nName, container, startFixed) {}

void ZqModePipeLikeDirectABC_t_::showUserInfoPipe() {
    showUserInfo(ZqUserInfo_K_Move_DK_pipeDirektObject, ZqUserInfo_hereNoPipeObject_DK_restart);
}

void ZqModePipeLikeDirectABC_t_::setWork(bool bDown) {
    while (bRepeat) {
        switch (nCounter) {
        case 0:
            if (startDrawing(*this, bStartFixed))
                aDirectStart = aMouse.vStart;
            break;
        case 1: pickLineStart(*this, bDown); break;
        case 2: {
            startModePart();
            // Right after the start was fixed the pointer has shown no end yet: the element of no length it would
            // give is no refusal, and the line tells the next step. The cursor stays on the start.
            const bool resting = restsAfterStep(aMouse.vCur == aDirectStart);
            if (!resting)
                calcModeFreePos();
            // An end where nothing can join (a pump or valve in a main): a click there beeps and takes no point.
            const bool refused = !resting && lineJoinsNothingAt(*this, aMouse.vCur);
            if (refused && bDown)
                errorBeep();
            if (bBandStarted) {
                addBand(*this, bDown && !refused);
            } else if (bDown && !refused) {
                bBandStarted = true;
                setStart(true);
            }
            setGreenMouse();
            if (refused) {
                pWork = nullptr;
                setRedMouse();
                endModePartStandard();
                showUserInfoPipe();
                bRepeat = false;
                break;
            }
            if (resting) {
                pWork = nullptr;
                endModePartStandard();
                showUserInfoPipe();
                bRepeat = false;
                break;
            }
            pWork = createWorkElement(aDirectStart, aMouse.vCur);
            if (add(pWork, false, true))
                testWork();
            endModePartStandard();
            showUserInfoPipe();
            bRepeat = false;
            break;
        }
        default: unreachable("ZqModePipeLikeDirectABC_t_");
        }
    }
}

void ZqModePipeLikeDirectABC_t_::doubleClick() {
    if (nCounter == 1 && isRedMouse()) {
        errorBeep();
        return;
    }
    if (nCounter == 1) {
        undraw();
        ++nCounter;
        restAfterStep();
        resetFlag(ZqModeFlag_AlwaysTie);
        aDirectStart = aMouse.vStart;
        bBandStarted = false;
        bRepeat = true;
        setWork(false);
        sendUndoState();
        return;
    }
    if (nCounter != 2) {
        errorBeep();
        return;
    }
    if (isRedMouse()) {
        // The end there was refused: nothing is placed, and the double click says so.
        errorBeep();
    } else {
        undraw();
        startModePart();
        calcModeFreePos();
        // The end is the point of the last click, the first press of the double click.
        pWork = createWorkElement(aDirectStart, aMouse.vStart);
        if (add(pWork, true, true)) {
            setStart(true);
            testWork();
        }
        endModePartStandard();
    }
    nextMode();
    nCounter = 1;
    bBandStarted = false;
    bRepeat = true;
    setWork(false);
}

ZqModeUniversal_t_::ZqModeUniversal_t_(ZqDataContainer_t_& container)
    : ZqModePipeLikeDirectABC_t_(ZqMode_Universal, container, false) {
    resetFlag(ZqModeFlag_LeaveColored);
}

ZqElementsABC_t_* ZqModeUniversal_t_::createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) {
    return ZqModePipeLikeABC_t_::createWorkElement(new ZqUniversalPipe_t_(), start, end);
}

ZqModeGlobalFlag_t_::ZqModeGlobalFlag_t_(ZqDataContainer_t_& container)
    : ZqModeStartABC_t_(ZqMode_GlobalFlag, container, 1, ZqUserInfo_K_NewStart_DK_globalFlag,
                        ZqUserInfo_DK_globalFlag) {}

void ZqModeGlobalFlag_t_::doubleClick() {
    if (nCounter != 1) {
        errorBeep();
        return;
    }
    undraw();
    ZqElementsABC_t_* flag = new ZqGlobalFlag_t_();
    flag->open(0).aPos = aMouse.vStart;
    if (!add(flag, true, true)) {
        errorBeep();
        return;
    }
    setStart(true);
    const std::uint32_t id = flag->getId();
    // The mode is gone once the next one takes over.
    ZqLinkContainer_t_& link = container().link();
    endMode(new ZqModeShow_t_(container()), false);
    link.showMask(id);
}

}  // namespace bldmodel
