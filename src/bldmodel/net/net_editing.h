/// The searches along the net that editing needs: the runs of way elements through an element, and the element
/// that answers another across a double-pipe run. They work on the net alone; the one way they reach a view is its
/// search list, which finds the elements at a place.
#pragma once

#include "corelib/math/vectors.h"

#include <cstdint>

namespace bldmodel {

using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
class ZqElementsABC_t_;
class ZqElementList_t_;
class Zq2dSearchListABC_t_;

class ZqNetEditing_t_ {
public:
    /// `found` is the window's found list, which the searches fill; `doubleDistance` the distance of the two pipes
    /// of a double-pipe run in internal units, read at each search.
    ZqNetEditing_t_(ZqElementList_t_& found, const std::int32_t& doubleDistance);
    ZqNetEditing_t_(const ZqNetEditing_t_&) = delete;
    ZqNetEditing_t_& operator=(const ZqNetEditing_t_&) = delete;

    /// The search list of the view bound to the net; null while there is none, and then nothing is found at a
    /// place.
    void setSearchList(Zq2dSearchListABC_t_* list) { pSearchList = list; }
    Zq2dSearchListABC_t_* searchList() const { return pSearchList; }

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

    ZqElementList_t_& rFound;
    const std::int32_t& rDoubleDistance;
    Zq2dSearchListABC_t_* pSearchList = nullptr;
};

}  // namespace bldmodel
