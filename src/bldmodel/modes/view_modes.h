/// The modes that look at the net and change nothing in it: the neutral free mode, the show mode with
/// quick information and data mask, zooming to a dragged window and panning by two clicks.
#pragma once

#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "bldmodel/modes/insert_modes.h"

namespace bldmodel {

/// A rubber rectangle or line between two screen points, drawn so that drawing it once more takes it away: dashed
/// or solid, and in the pen the last drawing left or, with `ownPen`, in a colour and width of its own that an
/// element drawn in between cannot change.
enum ZqRubberShape_t_ : std::int32_t { ZqRubber_Rect, ZqRubber_Line };
void drawRubber(Zq3dData_t_& data, ZqRubberShape_t_ shape, const ZqPoint_t_& a, const ZqPoint_t_& b, bool dashed = true,
                bool ownPen = false);

/// What the show mode and the inscription on/off mode pick under the cursor: the element `find` finds there and
/// the elements that `collect` names as belonging to it (the element alone when it names none).
struct ZqPick_t_ {
    ZqElementsABC_t_* (*find)(Zq3dData_t_& data, const ZqPoint_t_& at);
    bool (ZqElementsABC_t_::*collect)(ZqElementList_t_* list);
};

/// A mode that highlights what lies under the cursor and works on it with a press: a move picks the found list
/// with its `ZqPick_t_` and draws it highlighted, with the marker green, or turns the marker red beside every
/// element; a press takes the highlight back, hands the found list to `pressed` and starts the mode again.
class ZqModePickABC_t_ : public ZqModeABC_t_ {
public:
    void setWork(bool bDown) override;
    /// The new picture has no highlight: the found list is forgotten, and the next move finds it anew.
    void redraw(Zq3dData_t_& data) override;
    /// The highlight of the found elements; drawn a second time it is gone.
    void undraw() override;
    /// The pointer has left the view: the highlight goes with it, and the marker and the hints are those of a
    /// place beside every element until the next move finds what lies under the pointer.
    void letGo();

protected:
    /// `nFlags` are those of the mode's first state; the hints are those of a move.
    ZqModePickABC_t_(std::int32_t nName, ZqDataContainer_t_& container, std::uint32_t nFlags, const ZqPick_t_& pick,
                     std::int32_t nInfo, std::int32_t nInfoRed);
    /// A move found the element with `id` first in the found list, or nothing (0).
    virtual void foundUnderCursor(std::uint32_t /*id*/) {}
    /// A press beside every element.
    virtual void pressedBeside() = 0;
    /// A press on the found list, its highlight taken back: works on it and empties it.
    virtual void pressed() = 0;

private:
    /// A move: the found list becomes what lies under the cursor and `pWork` the element found.
    void pickUnderCursor();
    /// A press took the highlight back and the found list with it: the list is picked again and drawn
    /// highlighted, the marker left as it is. False, and the list empty, when nothing lies under the cursor.
    bool pickAgain();
    /// The found list: `found` and what belongs to it.
    bool collectFound(ZqElementsABC_t_* found);

    ZqPick_t_ aPick;
    std::uint32_t nStartFlags;
    std::int32_t nInfo;
    std::int32_t nInfoRed;
};

/// The window's points of the zoom and pan modes and the rubber between them, drawn while the second is chosen.
class ZqModeWinABC_t_ : public ZqModeABC_t_ {
public:
    /// The new picture has no rubber: one being drawn is drawn again, so that the next move takes it away.
    void redraw(Zq3dData_t_& data) override;
    void undraw() override;

    ZqPoint_t_ aWinStart;
    ZqPoint_t_ aWinEnd;

protected:
    ZqModeWinABC_t_(std::int32_t nName, ZqDataContainer_t_& container, ZqRubberShape_t_ eShape);

private:
    ZqRubberShape_t_ eShape;
};

class ZqModeFree_t_ : public ZqModeStartABC_t_ {
public:
    explicit ZqModeFree_t_(ZqDataContainer_t_& container);
};

class ZqModeShow_t_ : public ZqModePickABC_t_ {
public:
    explicit ZqModeShow_t_(ZqDataContainer_t_& container);
    void sleep() override;

protected:
    void foundUnderCursor(std::uint32_t id) override;
    void pressedBeside() override;
    void pressed() override;
};

class ZqModeZoomWin_t_ : public ZqModeWinABC_t_ {
public:
    explicit ZqModeZoomWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void up(const ZqPoint_t_& start, const ZqPoint_t_& mouse, const ZqVectorLong_t_& cur3d) override;
};

class ZqModeMoveWin_t_ : public ZqModeWinABC_t_ {
public:
    explicit ZqModeMoveWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
};

}  // namespace bldmodel
