/// The modes that look at the net and change nothing in it: the neutral free mode, the show mode with
/// quick information and data mask, zooming to a dragged window and panning by two clicks.
#pragma once

#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"

#include <functional>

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

/// A move: the found list becomes what lies under the cursor and `pWork` the element found. Found, `found` hears
/// the list's first id, the marker turns green and the list is drawn highlighted; else `found` hears 0 and the
/// marker turns red. False when nothing lies there.
bool pickUnderCursor(ZqModeABC_t_& mode, const ZqPick_t_& pick, const std::function<void(std::uint32_t)>& found = {});
/// A press took the highlight back and the found list with it: the list is picked again and drawn highlighted, the
/// marker left as it is. False, and the list empty, when nothing lies under the cursor.
bool pickAgain(ZqModeABC_t_& mode, const ZqPick_t_& pick);

class ZqModeFree_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeFree_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    bool hasStatusBarData() const override { return true; }
};

class ZqModeShow_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeShow_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    /// The highlight of the found elements; drawn a second time it is gone.
    void undraw() override;
    void sleep() override;
};

class ZqModeZoomWin_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeZoomWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void undraw() override;
    void up() override;

    ZqPoint_t_ aWinStart;
    ZqPoint_t_ aWinEnd;
};

class ZqModeMoveWin_t_ : public ZqModeABC_t_ {
public:
    explicit ZqModeMoveWin_t_(ZqDataContainer_t_& container);
    void setWork(bool bDown) override;
    void undraw() override;

    ZqPoint_t_ aWinStart;
    ZqPoint_t_ aWinEnd;
};

}  // namespace bldmodel
