/// The base of the editing modes. Every mouse event of a net window reaches exactly one mode, the
/// window's current one. A mode is a small state machine: `nCounter` is its state and `setWork`
/// advances it, with `bDown` false for the preview after a move and true for a committing click. The
/// preview lives in `aReverse` and is taken back before the next step; committed work gathers in
/// `pSaveReverse` until `saveMode` hands it to the undo stack as one step.
#pragma once

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/undo.h"
#include "bldmodel/records/values.h"
#include "corelib/math/vectors.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class Zq3dData_t_;
class ZqDataContainer_t_;
class ZqElementsABC_t_;
class Zq3dMouse_t_;

/// The hints a mode sends to the host; the host holds their texts.
enum ZqUserInfo_t_ : std::int32_t {
    ZqUserInfo_rotationFalse = 0,
    ZqUserInfo_K_rotationFix = 1,
    ZqUserInfo_DK_fixStart = 2,
    ZqUserInfo_K_move_DK_fixStart = 3,
    ZqUserInfo_hereNoPointObject = 4,
    ZqUserInfo_K_pointObject = 5,
    ZqUserInfo_hereNoPointEndObject = 6,
    ZqUserInfo_hereNoPipeObject_DK_restart = 7,
    ZqUserInfo_K_pipeObjectWithAdditionalOrientation = 8,
    ZqUserInfo_K_pipeObject_DK_restart = 9,
    ZqUserInfo_K_Move_DK_pipeDirektObject = 10,
    ZqUserInfo_hereNoDoubleToPipe = 11,
    ZqUserInfo_hereNoDoubleBackPipe = 12,
    ZqUserInfo_K_DoubleToPipe = 13,
    ZqUserInfo_K_DoubleBackPipe = 14,
    ZqUserInfo_K_DoublePipe = 15,
    ZqUserInfo_freeEndStart = 19,
    ZqUserInfo_K_freeNewStart = 20,
    ZqUserInfo_DK_globalFlag = 21,
    ZqUserInfo_K_NewStart_DK_globalFlag = 22,
    ZqUserInfo_goShowElem = 46,
    ZqUserInfo_K_ShowElem = 47,
    ZqUserInfo_K_MoveWinStart = 48,
    ZqUserInfo_K_MoveWinEnd = 49,
    ZqUserInfo_D_ZoomWinStart = 50,
    ZqUserInfo_U_ZoomWinEnd = 51,
};

/// Marker colours of the 3D mouse.
enum ZqMouseColor_t_ : std::int32_t {
    ZqMouse_Red = 4,    ///< a click here is not possible
    ZqMouse_Green = 6,  ///< free place or valid result
    ZqMouse_Cyan = 7,   ///< on an open point of an element
    ZqMouse_Blue = 8,   ///< on an element, off its open points
};

/// Where the pointer is, as the window hands it to its mode with every press and move, and the start of the
/// mode's step. A mode also moves the start itself, to the cursor after a click (`vStart = vCur`), and snaps
/// `vCur` to what it catches.
struct ZqModeMouse_t_ {
    ZqElementsABC_t_* pMouseElem = nullptr;  ///< the window's 3D marker
    ZqPoint_t_ aMousePos;                    ///< the pointer in the projection's standard units
    ZqPoint_t_ aStartPos;                    ///< the start of the step, projected
    ZqVectorLong_t_ vStart;                  ///< the fixed start of the current step, internal units
    ZqVectorLong_t_ vCur;                    ///< the snapped 3D point under the cursor
};

class ZqModeABC_t_ {
public:
    enum ZqModeFlag_t_ : std::uint32_t {
        ZqModeFlag_AlwaysTie = 1,        ///< every move counts as a change
        ZqModeFlag_TieParked = 2,        ///< bit 1 while an orientation is pending
        ZqModeFlag_MouseWasShown = 4,    ///< the marker comes back at the end of a part or on wake-up
        ZqModeFlag_Orientation = 8,      ///< the last element waits for its orientation click
        ZqModeFlag_ShowsSelection = 16,  ///< the mode draws the selection itself
        ZqModeFlag_AllowRed = 64,        ///< clicks count while the mouse is red
        ZqModeFlag_LeaveColored = 128,   ///< becoming current switches the coloured display off
    };

    ZqModeABC_t_(std::int32_t mode, ZqDataContainer_t_& container);
    ZqModeABC_t_(const ZqModeABC_t_&) = delete;
    ZqModeABC_t_& operator=(const ZqModeABC_t_&) = delete;
    virtual ~ZqModeABC_t_();

    /// One step of the state machine; loops while `bRepeat` holds. A mode without states keeps the default.
    virtual void setWork(bool bDown);
    virtual void draw();
    /// Draws the mode's marks again after a redraw.
    virtual void redraw(Zq3dData_t_& data);
    virtual void undraw();
    virtual void tie();
    virtual void down();
    /// The button let go at `mouse` on the screen; `cur3d` is the model point there, not snapped.
    virtual void up(const ZqPoint_t_& start, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d);
    virtual void doubleClick();
    virtual void sleep();
    virtual void wakeUp();
    virtual void kill();
    /// The element leaves the net: the mode's found list keeps no pointer to it. When it is `destroyed`, the
    /// element worked on becomes `replacement`, the element that takes the same id, or none.
    void forget(const ZqElementsABC_t_* gone, ZqElementsABC_t_* replacement, bool destroyed);
    /// The first pipe of the pair that the mode's preview shows, when `e` is the second pipe laid beside it; else
    /// null. The second pipe's flag takes the other side, or the two flags of the pair would lie on one another.
    const ZqElementsABC_t_* shownFirstOf(const ZqElementsABC_t_& e) const;
    virtual bool isNotAtStart() const;
    virtual void restart();
    virtual bool hasStatusBarData() const { return !isRedMouse(); }
    virtual void showUserInfoRot();
    virtual void showUserInfoStart();
    /// Tells the host whether undo and redo are possible.
    virtual void sendUndoState();
    /// Takes back the preview of the mode, if any.
    virtual void reversePreview();
    /// The user breaks the drawing off, and the mode is left: a piece it placed that is not whole without the next
    /// click goes again, with its step. True when the net changed.
    virtual bool breakOff() { return false; }
    /// Whether a pipe from `start` to `end` would run through the body of an element of the net (a radiator's, a
    /// boiler's); a drawing mode refuses such a pipe as one the net refuses. None does here.
    virtual bool runsThroughBody(const ZqVectorLong_t_&, const ZqVectorLong_t_&) { return false; }
    /// Whether the point lies inside such a body, where no line may start. None does here.
    virtual bool liesInBody(const ZqVectorLong_t_&) { return false; }
    /// Whether the element, as the net has just taken it, reaches into such a body with a body of its own; its turn
    /// is refused then. None does here.
    virtual bool reachesIntoBody(const ZqElementsABC_t_&) { return false; }

    // Switching and saving

    /// Switches from this, the current mode, to `pNew` (taken over); null or the same kind restarts this one.
    void setNewMode(ZqModeABC_t_* pNew, bool bForce);
    /// Whether this mode only goes on from the step `number` of the undo stack, the element the mode before it
    /// placed, and has done nothing of its own since.
    bool goesOnFrom(std::uint64_t number) const;
    /// Makes the mode before this one current again, as it was left: after the step this one went on from was
    /// taken back, there is nothing left to go on from.
    void handBack();
    /// A mode with flag 128 that becomes current switches the coloured display off.
    void leaveColouring();
    void endMode(ZqModeABC_t_* pNew, bool bCalcChange);
    void saveMode(bool bCalcChange);
    void initMinMode(std::uint32_t nFlags);
    void querySaveNow();
    void startModePart();
    void endModePart();
    void endModePartStandard();
    /// Ends the part with the marker red at the cursor: the place is refused before anything was tried there.
    void refuseAtCursor();

    // Editing

    bool add(ZqElementsABC_t_*& pElem, bool bSave, bool bNewId, const ZqVectorFloat_t_* pDir = nullptr,
             ZqIdList_t_* pIdList = nullptr, bool bReconnect = false);
    bool addStandardPipe(ZqElementsABC_t_* pElem, bool bSave);
    bool addStandardPipeNoSave(ZqElementsABC_t_* pElem, bool bDown);
    void setStart(bool bDown);
    void remove(ZqElementsABC_t_* pElem, bool bSave, ZqIdList_t_* pIds, bool bDestroy, ZqElementList_t_* pRemoved);
    void removeTest(ZqElementsABC_t_* pElem, Zq3dReverse_t_* pRecord);
    void uniteElements(bool bSave, ZqIdList_t_* pIds);
    /// The same, where `placed` follows an element that one of them takes in.
    void uniteElements(bool bSave, const ZqIdList_t_& ids, ZqElementsABC_t_*& placed);
    void correctElements(bool bSave, ZqElementList_t_* pList);
    void calcModeFreePos();

    // Fitting the partner of a pipe pair

    /// Where the partner `pCorr` of a pair lies beside the neighbour it answers: `offset` runs from the neighbour's
    /// open point `nNeighbourOpen` to the partner's open point `nCorrOpen`. When it does not run along the
    /// neighbour's opening, `normal` is that opening's direction crossed with it, and `direction` and `offset` keep
    /// only the part across the opening, as long as the partner's straight distance from the neighbour's open point;
    /// else `normal` is zero and `direction` the offset itself.
    static void calculateCorrespondingVector(ZqVectorLong_t_& offset, ZqVectorFloat_t_& direction,
                                             ZqVectorFloat_t_& normal, const ZqElementsABC_t_* pCorr,
                                             std::uint16_t nCorrOpen, const ZqElementsABC_t_* pNeighbour,
                                             std::uint16_t nNeighbourOpen);
    /// Draws the end 1 of the element back towards its end 0, two internal units along the larger component at
    /// each of `nSteps` tries, the first at its place, until a trial placing shows that end touching nothing. False
    /// when no try frees it, a trial cannot be placed, or the end reaches the other one. The element keeps the end
    /// of its last try; the net is left as it was.
    bool setElemWithoutNeighbour1byShorten(ZqElementsABC_t_* pElem, std::int16_t nSteps);
    /// Sets the open point `nFirstOpen` of the work element: beside the open point `nFirstOpen` of `pFirst` as the
    /// partner `pCorr` lies beside its neighbour, turned across that opening where the partner's offset runs along
    /// it. A partner whose side cannot be told turns the marker red and sets nothing.
    void setWorkCorrespondingNeighbour(const ZqElementsABC_t_* pCorr, std::uint16_t nCorrOpen,
                                       const ZqElementsABC_t_* pNeighbour, std::uint16_t nNeighbourOpen,
                                       const ZqElementsABC_t_* pFirst, std::uint16_t nFirstOpen);
    /// Places the supply pipe `pFirst` as drawn and, where it starts or ends at a pair, its return `pSecond`
    /// beside the partner found there, joined to it: 0 the first pipe cannot be placed, 1 only the first is, 2
    /// both are. Both pipes are taken over; what the net does not keep comes back null.
    std::int16_t setDoubleNeighbour(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond);
    /// The same with the partner at the start, and the neighbour it answers, given: the return pipe starts at the
    /// partner's open point itself; only the end is looked up.
    std::int16_t setDoubleNeighbour(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond,
                                    ZqElementsABC_t_*& pCorrStart, std::uint16_t nCorrStartOpen,
                                    ZqElementsABC_t_*& pNeighbourStart, std::uint16_t nNeighbourStartOpen);
    /// The fitting of both: places the first pipe, lays the second at the offset of the partner at the start (else
    /// at the end), draws each partner back or out to where the second pipe meets its line, and places the second
    /// pipe. With `bGivenStart` the second pipe starts at the start partner's open point. Answers as
    /// `setDoubleNeighbour`; an end without a partner, or the same partner at both ends, places the first pipe only.
    std::int16_t calcDoubleNeighbour(bool bDown, ZqElementsABC_t_** pFirst, ZqElementsABC_t_** pSecond,
                                     ZqElementsABC_t_* pCorr[2], std::uint16_t nCorrOpen[2],
                                     ZqElementsABC_t_* pNeighbour[2], std::uint16_t nNeighbourOpen[2],
                                     bool bGivenStart);

    // Marker and hints

    void setMouse(const ZqVectorLong_t_& at);
    void showMouse(bool visible);
    void setMouseStandard();
    void setMouseColor(std::int32_t color);
    void setGreenMouse() { setMouseColor(ZqMouse_Green); }
    void setCyanMouse() { setMouseColor(ZqMouse_Cyan); }
    void setBlueMouse() { setMouseColor(ZqMouse_Blue); }
    void setRedMouse() { setMouseColor(ZqMouse_Red); }
    bool isRedMouse() const;
    bool isMouseVisible() const;
    /// Whether a pipe that starts or ends at `at` would join nothing there: an element that holds the point (a pump
    /// between two pipes, a valve sitting on one, a stopper on a pipe's end) has every opening there taken, and no
    /// other element has one free there; a body whose openings take no pipe holds its connections so. The pipe a
    /// valve sits on is not divided where the valve is. Elements with any of the work flags `passedOver` are no
    /// part of the net for this.
    bool joinsNothingAt(const ZqVectorLong_t_& at, std::uint32_t passedOver) const;
    void showUserInfo(std::int32_t nInfo, std::int32_t nInfoRed);
    /// The same with a sentence that tells more of the place under the pointer.
    void showUserInfo(std::int32_t nInfo, std::int32_t nInfoRed, const QString& detail);
    /// A rectangle dragged to the left takes partly covered elements too (inverted by the container's flag 1).
    bool isPartSelection(const ZqPoint_t_& a, const ZqPoint_t_& b) const;
    ZqRect_t_ drawSelected();
    /// Whether no more than the double-click time has passed since `nTick` (milliseconds).
    static bool isDoubleClick(std::uint64_t nTick);
    static void errorBeep();
    /// The double-click time in milliseconds; the view sets it from the desktop's settings.
    static std::uint32_t nDoubleClickTime;
    /// Sounds the warning; the view installs it, tests count it.
    static void (*pBeep)();

    std::int32_t getModeId() const { return lModeId; }
    std::int32_t getName() const { return lModeId; }
    std::uint32_t getFlag(std::uint32_t mask) const { return lFlags & mask; }
    void setFlag(std::uint32_t mask) { lFlags |= mask; }
    void resetFlag(std::uint32_t mask) { lFlags &= ~mask; }
    std::int32_t getStatus() const { return lStatus; }
    void setStatus(std::int32_t status) { lStatus = status; }
    void setInitStatus(std::int32_t status) { lInitStatus = lStatus = status; }
    const ZqVectorLong_t_& getCur3d() const { return aMouse.vCur; }
    const ZqVectorLong_t_& getOld3d() const { return aMouse.vStart; }
    /// Notes that a click or double click succeeded and left the cursor on the point the next step starts from.
    void restAfterStep() { bRestsAfterStep = true; }
    /// Whether the pointer still rests where the last step that succeeded left it, `onThatPoint` telling whether
    /// the cursor is there now. There nothing is refused yet: the line tells the next step. Once the cursor has
    /// shown another place it rests no more, and that point is judged as any other.
    bool restsAfterStep(bool onThatPoint) {
        if (!onThatPoint)
            bRestsAfterStep = false;
        return bRestsAfterStep;
    }

    Zq3dData_t_* pData = nullptr;
    ZqModeMouse_t_ aMouse;
    bool bRepeat = true;
    /// Set by the window while no click and no saved start has given the modes a start: no band is drawn from the
    /// point they hold.
    bool bNoStartYet = false;
    /// Set by the window while the pointer is out of the view: the help line from the last click runs to the pointer,
    /// and is not drawn to where the pointer left.
    bool bPointerAway = false;
    /// Set by the window when the mode was chosen with the pointer away from the view (by a key, from the menu), until
    /// the pointer comes into it: the place the mode holds is none the user pointed at, and it refuses nothing there.
    bool bChosenAway = false;
    std::int32_t nCounter = 0;
    Zq3dReverse_t_ aReverse;
    std::unique_ptr<Zq3dReverse_t_> pSaveReverse;
    ZqElementsABC_t_* pWork = nullptr;
    std::unique_ptr<ZqElementsABC_t_> pWorkpieceClone;
    /// The axis the element waiting for its turn was placed with, before the turn: the way along its pipe.
    ZqVectorFloat_t_ vPlacedAxis;
    ZqElementList_t_ aCurFoundList;

protected:
    ZqDataContainer_t_& container() const { return rContainer; }
    Zq3dMouse_t_* mouse() const;
    /// The error for a state the mode does not know.
    [[noreturn]] void unreachable(const char* className) const;
    /// A double click of the drawing modes: after the first point it fixes the start, after the second it ends the
    /// mode; anywhere else it beeps.
    void fixStartOrEnd();
    /// After placing `pElem` failed with an error: frees it unless the net took it, and forgets it as the work
    /// element. No element of the net, the picture or the mode keeps pointing at it.
    void dropRefused(ZqElementsABC_t_*& pElem);
    /// Whether a turn towards `direction` lies straight across the axis the element was placed with, so that it
    /// tells no way along that axis.
    bool turnsAcross(const ZqVectorFloat_t_& direction) const;
    /// Every element of the net that links to `refused`, which the net did not take, lets go of it: an opening
    /// joined to it is freed, a partner keeps only its id.
    void letGoOfRefused(const ZqElementsABC_t_* refused);
    /// Whether the placed point element joined nothing at a point where another piece of the net lies: a pipe end
    /// closed already, or the point of another point element whose openings there are all taken. The net takes it
    /// as a loose piece on top of the other, which no placing may leave.
    bool liesLooseOnAnother(const ZqElementsABC_t_& placed);
    /// The valve, stopper or pump under the pointer that sits on `pipe` or divides it there; null for none.
    ZqElementsABC_t_* pointElementOn(const ZqElementsABC_t_& pipe);
    /// The one way a mode puts an element into the net: with `bSave` for good, into the mode's step, else as the
    /// preview, into `aReverse` and drawn so that drawing it again takes it away. `bNewId` gives the element a new
    /// id first. `bSave` comes back false when the element still waits for its orientation. Unlike `add` it tells
    /// no one and leaves the marker as it is. An element refused with an error is freed and the error passed on.
    bool placeElement(ZqElementsABC_t_*& pElem, bool& bSave, bool bNewId, const ZqVectorFloat_t_* pDir = nullptr,
                      ZqIdList_t_* pIdList = nullptr, bool bReconnect = false);
    /// Puts the record's notes back into the net. The element worked on is looked up again when the record
    /// held it: it is gone when the record added it, and comes back as its former copy when it changed.
    void reverseRecord(Zq3dReverse_t_& record, Zq3dReverse_t_* inverse);
    /// Frames the first pipe, looks up the partners of its ends (of its end alone with `bGivenStart`) and fits the
    /// pair; a search that fails frees both pipes.
    std::int16_t fitPair(bool bDown, ZqElementsABC_t_*& pFirst, ZqElementsABC_t_*& pSecond,
                         ZqElementsABC_t_* pCorrStart, std::uint16_t nCorrStartOpen, ZqElementsABC_t_* pNeighbourStart,
                         std::uint16_t nNeighbourStartOpen, bool bGivenStart);
    /// Notes an opening error of the second pipe's end 1 for the marker and the hints.
    void noteOpeningError(std::int32_t kind);
    /// Tells which pair the preview shows, before it is drawn; nulls for none.
    void showingPair(const ZqElementsABC_t_* first, const ZqElementsABC_t_* second);
    /// Brings the partner's open point `nOpen` (its other end when that one is taken) to `at`: the partner is
    /// taken out and a copy with that point at `at` put in under its id. False, with `reached` where that point lies,
    /// when the point is taken too, may not move there, or the partner is no pipe, would turn round to get there
    /// (past its other end), cannot be taken out so (an element hung on another, a fitting) or carries elements of
    /// its own. A partner that reaches `at` already stays; one that would shrink to a point leaves the net, and must
    /// carry nothing (a failed check names the side `nSide`, 0 the start).
    bool reachPartner(bool bDown, std::uint16_t nSide, std::uint32_t partnerId, std::uint16_t nOpen,
                      const ZqVectorLong_t_& at, ZqVectorLong_t_& reached, ZqIdList_t_& ids);

    std::int32_t lModeId;
    /// The pair the preview shows; not owned, compared by address, and let go of as soon as either leaves the net.
    const ZqElementsABC_t_* pShownFirst = nullptr;
    const ZqElementsABC_t_* pShownSecond = nullptr;
    /// The id of the element worked on while the mode sleeps; its step is taken back meanwhile.
    std::uint32_t lSleepingWork = 0;
    bool bRestsAfterStep = false;
    /// Set by the last fitting of a pair whose second pipe was refused for running through a body or for ending on
    /// the other side.
    bool bSecondThroughBody = false;
    std::uint32_t lFlags = ZqModeFlag_LeaveColored;
    std::int32_t lStatus = 0;
    std::int32_t lInitStatus = 0;
    /// Set by the modes that begin where the mode before them stopped (the drawing modes with a fixed start):
    /// such a mode goes on from the other's element.
    bool bGoesOn = false;
    /// The undo step of the mode that handed over to this one, while this one goes on from it; else 0.
    std::uint64_t nGoesOnFrom = 0;
    /// The undo step this mode saved last, 0 before its first.
    std::uint64_t nSavedStep = 0;
    ZqDataContainer_t_& rContainer;
};

}  // namespace bldmodel
