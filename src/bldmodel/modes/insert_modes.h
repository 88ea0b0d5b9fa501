/// The bases of the modes that place new elements: at one point on an existing element, as a chain of
/// two-ended elements from point to point, and as a supply and return pair drawn in one go. A net kind
/// derives its element modes from them and supplies only the elements.
#pragma once

#include "bldmodel/document/mode.h"

#include <optional>

namespace bldmodel {

/// The rubber band from the start to the cursor while a start is picked.
void addBand(ZqModeABC_t_& mode, bool bDown);
/// Whether the net refuses the element where a click would place it; a refused one is left drawn as the mode's
/// refused preview, an accepted one is taken back at once.
bool refusedAtTheClick(ZqModeABC_t_& mode, const ZqElementsABC_t_& element);
/// The first state of a drawing mode, the marker shown. A mode that goes on from where another ended
/// (`bStartFixed`) skips picking its start, once: then the flag is cleared and true returned.
bool startDrawing(ZqModeABC_t_& mode, bool& bStartFixed);
/// The state in which a drawing mode picks its start: the start follows the cursor with a rubber band from the last
/// click, a click moves it there, and a double click (the mode's own) fixes it.
void pickStart(ZqModeABC_t_& mode, bool bDown);
/// The same with hints of the mode's own in place of those of `showUserInfoStart`.
void pickStart(ZqModeABC_t_& mode, bool bDown, std::int32_t nInfo, std::int32_t nInfoRed);
/// The start of a line tool: as `pickStart`, and refused (the marker red) where the line would join nothing, on an
/// element whose openings there are all taken. The double click of such a tool refuses a red marker in this state.
void pickLineStart(ZqModeABC_t_& mode, bool bDown);
/// Whether a line that starts or ends at `at` would join nothing there: the element holding the point has every
/// opening there taken, and no other element has one free there.
bool lineJoinsNothingAt(ZqModeABC_t_& mode, const ZqVectorLong_t_& at);
/// Unites a committed element with the neighbours it continues in a straight line, into the mode's step.
void uniteWithNeighbours(ZqModeABC_t_& mode, ZqElementsABC_t_* element);
/// Places the element that waits for its turn for good without one: as the click that placed it placed it, in the
/// frame the net gives it where no turn is told (a root's default side, a pump's way along its pipe). The mode then
/// goes on as after a turning click. For an element left while no turn is shown, or only one the net refuses; false
/// when nothing waits or the net does not take it so either.
bool placeUnturned(ZqModeABC_t_& mode);

/// The stretch the last preview placed: a click on that same stretch places what was shown and needs no trial.
struct ZqShownStretch_t_ {
    ZqVectorLong_t_ from;
    ZqVectorLong_t_ to;
    bool placed = false;
    bool is(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) const { return placed && from == a && to == b; }
};

/// A mode that does no more than pick a start: the marker shown, the start follows the cursor as in `pickStart`,
/// with hints of the mode's own; what a double click does is the mode's.
class ZqModeStartABC_t_ : public ZqModeABC_t_ {
public:
    void setWork(bool bDown) override;
    bool hasStatusBarData() const override { return true; }

protected:
    ZqModeStartABC_t_(std::int32_t nName, ZqDataContainer_t_& container, std::int32_t initStatus, std::int32_t nInfo,
                      std::int32_t nInfoRed);

private:
    std::int32_t nInfo;
    std::int32_t nInfoRed;
};

class ZqModePointLikeABC_t_ : public ZqModeABC_t_ {
public:
    ZqModePointLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool bEndsOnly);
    void setWork(bool bDown) override;
    /// A click refused on the element just placed tells the refusal from then on.
    void down() override;

    /// A new element of the mode's kind at the position, owned by the caller.
    virtual ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& pos) = 0;
    virtual void testWork() {}
    virtual void nextMode() { endMode(nullptr, true); }
    virtual void showUserInfoPoint();
    /// Whether the mode's element may close a free end; an element that sits only along a pipe may not.
    virtual bool closesFreeEnds() const { return true; }

protected:
    /// Puts every opening of the element at the position.
    static ZqElementsABC_t_* createWorkElement(ZqElementsABC_t_* pElem, const ZqVectorLong_t_& pos);

    bool bEndsOnly;

private:
    /// The place under the pointer on the element that the mode puts its element at: the nearest end with
    /// `bEndsOnly`, else the point under the pointer.
    ZqVectorLong_t_ placeOn(ZqElementsABC_t_& element) const;
    /// Whether the place under the pointer on the element is held by a point element already.
    bool takenAt(ZqElementsABC_t_& element) const;
    /// Whether the element, tried as a preview where the click places it, would lie loose on another piece there.
    bool liesLooseAtTheClick(const ZqElementsABC_t_& element);
    /// Whether the place under the pointer on the element is one of its open points without a neighbour.
    bool freeEndAt(ZqElementsABC_t_& element) const;
    /// Another element found under the pointer whose place there is a free end; else `chosen`.
    ZqElementsABC_t_* freeEndUnderPointer(ZqElementsABC_t_* chosen);
    /// The element whose free end lies nearest the pointer on the screen, when that end is nearer than the place
    /// `chosen` offers; else `chosen`.
    ZqElementsABC_t_* nearerFreeEnd(ZqElementsABC_t_* chosen);
    /// The hint for the cursor at `place`, or at no place on an element: on the place of the element just placed,
    /// where no second one fits, the next step rather than a refusal, until the cursor has been elsewhere.
    void showUserInfoPointAt(const std::optional<ZqVectorLong_t_>& place);

    /// Where the last click placed the mode's element, while the cursor has not left it since.
    std::optional<ZqVectorLong_t_> oPlacedAt;
};

class ZqModePipeLikeABC_t_ : public ZqModeABC_t_ {
public:
    ZqModePipeLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool bStartFixed);
    void setWork(bool bDown) override;
    void doubleClick() override;
    bool hasStatusBarData() const override { return true; }

    virtual ZqElementsABC_t_* createWorkElement(const ZqVectorLong_t_& start, const ZqVectorLong_t_& end) = 0;
    virtual void testWork() {}
    /// Saves the element and previews the next one from its end.
    virtual void nextMode();
    virtual void showUserInfoPipe();

protected:
    static ZqElementsABC_t_* createWorkElement(ZqElementsABC_t_* pElem, const ZqVectorLong_t_& start,
                                               const ZqVectorLong_t_& end);
    bool bStartFixed;
    ZqShownStretch_t_ aShown;
    /// The stretch a click was last refused on, while the cursor has not left it.
    ZqShownStretch_t_ aRefused;
};

/// Draws the supply pipe from point to point and lays the return pipe beside it, at the container's pair
/// spacing: joined to the partner of a pair it starts or ends at, else on the side the user points to.
class ZqModeDoubleLikeABC_t_ : public ZqModeABC_t_ {
public:
    ZqModeDoubleLikeABC_t_(std::int32_t nName, ZqDataContainer_t_& container, bool bStartFixed);
    void setWork(bool bDown) override;
    void doubleClick() override;
    bool hasStatusBarData() const override { return true; }
    /// A supply pipe that waits for the side of its return is half a pair: it goes with its step.
    bool breakOff() override;

    virtual ZqElementsABC_t_* createToPipe() = 0;
    virtual ZqElementsABC_t_* createBackPipe() = 0;
    /// Whether a pair may not start or end at `at`, though its supply pipe could join there: an element there would
    /// take the supply and leave the return beside it open, however it is fitted.
    virtual bool refusesPairAt(const ZqVectorLong_t_&) const { return false; }
    /// Whether the second pipe, laid from `a` to `b` beside the first, would end on a pipe of the other side
    /// than its own: it would join the supply to the return.
    virtual bool backMeetsOtherSide(const ZqVectorLong_t_& /*a*/, const ZqVectorLong_t_& /*b*/) const { return false; }
    /// The hint the mode sends for one of the pair's hints (`ZqUserInfo_hereNoDoubleToPipe` to
    /// `ZqUserInfo_K_DoubleBackPipe`), which name the first pipe as the to pipe and the second as the back pipe. A net
    /// kind whose first pipe can be the back pipe tells the sides as they are drawn.
    virtual std::int32_t pairHint(std::int32_t hint) const { return hint; }

    /// The offset of the return pipe: across the first pipe's direction `f`, on the side of `d`, of
    /// length `spacing`. Zero when `d` runs along `f`.
    static ZqVectorLong_t_ backOffset(const ZqVectorFloat_t_& f, const ZqVectorFloat_t_& d, std::int32_t spacing);

protected:
    /// The first pipe the last click placed while its return is still to be placed; not owned. An undo or a
    /// unite may take it out of the net meanwhile: `firstPlaced` tells whether it is still there.
    ZqElementsABC_t_* pFirstPlaced = nullptr;
    /// `pFirstPlaced` while it is still the net's element under the id it had when placed, else null.
    ZqElementsABC_t_* firstPlaced() const;

    bool bStartFixed;
    ZqShownStretch_t_ aShown;  ///< the pair the last preview placed

    /// Whether the net refuses the pair drawn as `first` where a click would place it, tried as a preview and taken
    /// back at once. A click on the pair the last preview placed needs no trial.
    bool refusedAtTheClick(const ZqElementsABC_t_& first);
    /// `showUserInfo` with each hint as `pairHint` tells it.
    void showPairInfo(std::int32_t nInfo, std::int32_t nInfoRed);

private:
    std::uint32_t lFirstPlacedId = 0;  ///< the id `pFirstPlaced` had when it was placed
    std::uint64_t nFirstStep = 0;      ///< the undo step that placed `pFirstPlaced`
    void setFirstPlaced(ZqElementsABC_t_* pFirst);
};

}  // namespace bldmodel
