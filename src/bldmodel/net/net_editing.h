/// The editing of one window's net: placing an element (snapping, linking, dividing a pipe where a branch starts),
/// removing, uniting, correcting and replacing elements with their undo notes, and the searches along the net that
/// placing needs. It works on the element list; the view that shows the net is reached through its interface
/// (`net_view.h`) and through its search list, which finds the elements at a place.
#pragma once

#include "bldmodel/net/net_view.h"
#include "bldmodel/net/targets.h"
#include "corelib/errors/exception.h"
#include "corelib/math/vectors.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
class ZqCalcElementList_t_;
class ZqIdList_t_;
class Zq2dSearchListABC_t_;
class Zq3dReverse_t_;

class ZqNetEditing_t_ {
public:
    enum class ErrorType { NeedsOrientation = 0 };
    class Error_t_ : public corelib::ClassError<ErrorType> {
    public:
        explicit Error_t_(ErrorType type, Position where = Position::current());
    };

    /// `elements` is the window's net, `found` its found list, which the searches fill; `doubleDistance` the
    /// distance of the two pipes of a double-pipe run in internal units, read at each search; `nextId` the id the
    /// next new element gets.
    ZqNetEditing_t_(ZqCalcElementList_t_& elements, ZqElementList_t_& found, const std::int32_t& doubleDistance,
                    std::uint32_t& nextId);
    ZqNetEditing_t_(const ZqNetEditing_t_&) = delete;
    ZqNetEditing_t_& operator=(const ZqNetEditing_t_&) = delete;

    /// The distance of the two pipes of a double-pipe run, internal units.
    std::int32_t doubleDistance() const { return rDoubleDistance; }

    /// The view that shows the net and its search list; without a search list nothing is found at a place.
    void setView(ZqNetViewABC_t_* view, Zq2dSearchListABC_t_* list) {
        pView = view;
        pSearchList = list;
    }
    ZqCalcElementList_t_* getElemList() const { return &rElements; }
    std::uint32_t getNewId() { return rNextId++; }
    /// The id the next new element gets, without taking it.
    std::uint32_t nextNewId() const { return rNextId; }
    /// No id below `id` is handed out again: elements held out of the net may still come back under them.
    void keepIdsFrom(std::uint32_t id) { rNextId = std::max(rNextId, id); }
    /// What the element placed last snapped to.
    ZqTargetContainer_t_& targets() { return aTargets; }
    /// The elements near a position, visible or not; the found list stays as it is.
    std::vector<ZqElementsABC_t_*> elementsNear(const ZqVectorLong_t_& at);

    // Editing

    /// Snaps, orients, links, draws and records the element; false when it cannot be placed. The net takes
    /// the element over when it answers true. With `trial` an element that does not fit is left out of the net
    /// and out of the records.
    bool add(ZqElementsABC_t_*& element, Zq3dReverse_t_* step, Zq3dReverse_t_* save, bool& bSave, ZqIdList_t_* ids,
             const ZqVectorFloat_t_* dir, bool trial);
    /// Places it the same way, recording only into the given record.
    bool addTest(ZqElementsABC_t_*& element, Zq3dReverse_t_& record, bool newId);
    /// Removes the element; its neighbours let go of it and the ids to reconnect are collected. While the listed
    /// elements go, none of them is united with an element that stays.
    void remove(ZqElementsABC_t_* element, Zq3dReverse_t_* undo, ZqIdList_t_* ids, bool extras,
                ZqElementList_t_* removed);
    void remove(const ZqIdList_t_& ids, Zq3dReverse_t_* undo, ZqIdList_t_* reconnect, bool extras,
                ZqElementList_t_* removed);
    /// While a move takes `moving` out of the net, an element of it is not united with one that stays: a fitting
    /// that gives way between the two would hand the staying pipe, and what sits on it, to the move. Null ends it.
    void keepApart(const ZqIdList_t_* moving) { pMoving = moving; }
    /// Whether the two may become one element: both stay or both go with the removal or move under way.
    bool mayUnite(const ZqElementsABC_t_& a, const ZqElementsABC_t_& b) const;
    /// Unites the listed elements with their neighbours where they meet in a straight line.
    void uniteElements(Zq3dReverse_t_* undo, ZqIdList_t_& ids);
    /// Puts the copies of a copy or move in the place of the elements they land on exactly; the list's
    /// elements are destroyed.
    void correctElements(Zq3dReverse_t_* undo, ZqElementList_t_& list, bool mark);
    /// Replaces an element by another of the same id.
    void replace(ZqElementsABC_t_* old, ZqElementsABC_t_* replacement, Zq3dReverse_t_* undo);
    /// Gives every element of a kind and variant, virtual ones aside, the new variant, each redrawn and
    /// noted as changed.
    void replace(Zq3dReverse_t_* undo, std::uint32_t kind, std::uint32_t mutant, std::uint32_t newMutant);
    /// Takes the element out of the element list and both hit lists, undrawn; destroys it when asked.
    void undrawAndRemove(ZqElementsABC_t_* element, bool destroy);
    /// Takes the element out of the hit lists undrawn and puts `back` in its place in the element list; the
    /// element is destroyed.
    void undrawAndExchange(ZqElementsABC_t_* element, ZqElementsABC_t_* back);
    /// Draws the element, enters it into the hit lists and, unless it is there already, into the element list.
    void drawAndAdd(ZqElementsABC_t_* element, bool toList = true);
    /// Points the element and the member of its ring that names its id at each other, by ids, after the element
    /// took the place of another one under the same id.
    void rejoin(ZqElementsABC_t_* element);
    /// Notes the element for undo before it changes.
    void willChange(ZqElementsABC_t_* element, Zq3dReverse_t_* undo);
    /// Draws a changed element again and updates its place in the hit list.
    void hasChanged(ZqElementsABC_t_* element);

    /// Two openings and no device: an element that a run of pipes passes through.
    static bool isWayElement(const ZqElementsABC_t_* element);
    /// The start element and the run of way elements through it, into the found list.
    bool findWayElements(ZqElementsABC_t_* start);
    /// The one or two ends of that run, into the found list.
    void findWayEndElements(ZqElementsABC_t_* start);
    /// The partner of the neighbour at the element's open point.
    ZqElementsABC_t_* findCorresponding(std::uint16_t& nCorrOpen, const ZqElementsABC_t_* element, std::uint16_t nOpen,
                                        ZqElementsABC_t_*& neighbour, std::uint16_t& nNeighbourOpen);
    /// Another opening of the element: at another place with the same direction, else at another place, else
    /// the other end of `open`.
    static std::uint16_t getOtherOpenNumberWithSameDirection(const ZqElementsABC_t_* element, std::uint16_t open,
                                                             const ZqVectorLong_t_& at, const ZqVectorFloat_t_& dir);

private:
    /// Fills the found list with the elements near a position, visible or not.
    bool findElements(const ZqVectorLong_t_& at);
    /// Collects what the element's openings hit and lets it choose its base.
    bool place(ZqElementsABC_t_* element, const ZqVectorFloat_t_* dir);
    /// Whether the openings that divide one element can each still meet it after the cuts before them, and no two
    /// openings join the two free ends of one element; marks the first opening that cannot as taken.
    bool cutsApart();
    /// The linking part of `add`, noted into `own`: ties the element to its targets, inserting the fittings the
    /// targets ask for, then draws and enters it. `recorded`: the element itself is noted too.
    bool link(ZqElementsABC_t_*& element, Zq3dReverse_t_& own, bool recorded, ZqIdList_t_* ids, ZqIdList_t_& touched,
              bool trial, bool ok);
    /// After a failed `link`: puts back what `own` noted, and takes the element out of the net without destroying it.
    void putBack(ZqElementsABC_t_* element, Zq3dReverse_t_& own);
    /// Frees a fitting that placing made but the net never took, after the element and the net let go of it.
    void dropUnadded(ZqElementsABC_t_* help, ZqElementsABC_t_* element, bool drawn);
    /// After a removal: the elements left with at most one way on into the net, starting at the removed ones'
    /// neighbours (a radiator's pipes up to their tees), carry no flow any more and stop showing one.
    void dropEndedFlows(const ZqIdList_t_& neighbours, Zq3dReverse_t_* undo);
    /// The elements that lie on a way of the flow from a source out by its opening 0 and back in by its opening 1,
    /// passing every element at most once; a way may leave the drawn net at one outlet and come back at another.
    /// Flagged by id.
    std::vector<char> elementsOnAWay() const;
    /// After a removal: the elements that lay on a way before it (`before`, as `elementsOnAWay` gave it) and lie on
    /// none now, a part cut off from its source whether or not it still hangs on it, stop showing a flow.
    void dropCutOffFlows(const std::vector<char>& before, Zq3dReverse_t_* undo);

    ZqCalcElementList_t_& rElements;
    ZqElementList_t_& rFound;
    const std::int32_t& rDoubleDistance;
    std::uint32_t& rNextId;
    ZqTargetContainer_t_ aTargets;
    ZqNetViewABC_t_* pView = nullptr;
    Zq2dSearchListABC_t_* pSearchList = nullptr;
    const ZqIdList_t_* pMoving = nullptr;
};

}  // namespace bldmodel
