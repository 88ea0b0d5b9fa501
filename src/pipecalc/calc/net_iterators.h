/// Two walks over a calculation net. `RcElemListIter_t_` steps through the elements of a list that take part in
/// the calculation; `RcNetIter_t_` follows one line: from its start down the first children to the end of the
/// stretch, across a consumer to the other side and up again, stopping at branch points, pumps and roots. Each walk
/// owns its iterator, so walks may nest.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

class RcElemListIter_t_ {
public:
    explicit RcElemListIter_t_(bldmodel::ZqElementList_t_* list = nullptr) { init(list); }
    /// A given list replaces the stored one; the cursor goes to the first element either way.
    void init(bldmodel::ZqElementList_t_* list = nullptr);
    /// The next element that is neither virtual (work flag 1) nor outside the net (database flag 1); null at the end.
    RcElementsABC_t_* next();

private:
    bldmodel::ZqElementList_t_* pList = nullptr;
    long nCursor = 0;
};

class RcNetIter_t_ {
public:
    enum State_t_ : std::uint32_t {
        State_Ok = 0x1,
        State_Start = 0x2,     ///< still on the start element's own stretch, going down
        State_CorrSide = 0x4,  ///< going down from the start's corresponding element
        State_Up = 0x8,        ///< going up by parents on the other side, after an end element
        State_FromSupply = 0x10,
    };

    void init(RcElementsABC_t_* start);
    void first();
    RcElementsABC_t_* curr() const { return pCurrent; }
    bool ok() const { return (nState & State_Ok) != 0; }
    void setState(std::uint32_t bits) { nState |= bits; }
    void clearState(std::uint32_t bits) { nState &= ~bits; }
    bool getState(std::uint32_t bits) const { return (nState & bits) != 0; }
    /// One step; programming error when no mode is left.
    void next();
    /// Steps only while the current element is a pipe or a two-way joint; any other element ends the walk there.
    void nextInLine();
    /// The pipe with the lowest element number on the line from the start, null when the line has none.
    RcElementsABC_t_* lowestPipe();

private:
    void moveTo(RcElementsABC_t_* e);

    RcElementsABC_t_* pStart = nullptr;
    RcElementsABC_t_* pCurrent = nullptr;
    std::uint32_t nState = 0;
};

}  // namespace pipecalc
