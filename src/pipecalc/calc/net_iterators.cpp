/*
 * Steps through list elements that belong to the calculation, and along a line of the net by a
 * small state machine. The line walk goes down first children from the start, then either down
 * from the start's corresponding element or across an end element and up by parents. The mode bits
 * in nState decide which step next() takes, and State_Ok tells whether the current element still
 * counts. The walks read tree flags, parents and children, so these have to be set beforehand.
 */
#include "pipecalc/calc/net_iterators.h"

#include "pipecalc/calc/analysis.h"

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

namespace {

bool isRoot(const RcElementsABC_t_& e) {
    return e.getKind() == RcElem_ROOT;
}

/// Where the walk on the other side stops.
bool isStop(const RcElementsABC_t_& e) {
    return e.getCalcFlag(RcTree_Branch | RcTree_End) || e.isPumpTransitionOrEValve() || isRoot(e);
}

RcElementsABC_t_* firstChild(const RcElementsABC_t_& e) {
    const RcChildren children = treeChildren(e);
    return children.empty() ? nullptr : children.front();
}

}  // namespace

void RcElemListIter_t_::init(bldmodel::ZqElementList_t_* list) {
    if (list)
        pList = list;
    nCursor = 0;
}

RcElementsABC_t_* RcElemListIter_t_::next() {
    while (pList && nCursor < pList->getCount()) {
        ZqElementsABC_t_* e = (*pList)[nCursor++];
        if (e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) || e->getDbFlag(ZqElementsABC_t_::ZqDbFlag_NotInNet))
            continue;
        if (RcElementsABC_t_* rc = asRc(e))
            return rc;
    }
    return nullptr;
}

void RcNetIter_t_::init(RcElementsABC_t_* start) {
    pStart = start;
    // Modes of an earlier walk are dropped here, since first() does not clear State_CorrSide or
    // State_Up.
    nState = 0;
    first();
}

void RcNetIter_t_::first() {
    pCurrent = pStart;
    setState(State_Start);
    if (pStart && pStart->getCalcFlag(RcTree_Supply))
        setState(State_FromSupply);
    else
        clearState(State_FromSupply);
    if (pStart)
        setState(State_Ok);
    else
        clearState(State_Ok);
}

void RcNetIter_t_::moveTo(RcElementsABC_t_* e) {
    pCurrent = e;
    if (e)
        setState(State_Ok);
    else
        clearState(State_Ok);
}

void RcNetIter_t_::next() {
    RcElementsABC_t_* e = pCurrent;
    if (!e) {
        clearState(State_Ok);
        return;
    }
    if (getState(State_Start)) {
        if (e->getCalcFlag(RcTree_Branch) || e->isPumpTransitionOrEValve()) {
            clearState(State_Start);
            // The partner of the start element is taken, not that of the branch or pump where the
            // way down ended.
            if (pStart->pCorrElem) {
                setState(State_CorrSide);
                moveTo(pStart->pCorrElem);
            } else {
                clearState(State_Ok);
            }
        } else if (e->getCalcFlag(RcTree_End)) {
            clearState(State_Start);
            if (e->isFloorEnd()) {
                clearState(State_Ok);
            } else {
                // The other side is reached through the consumer's far opening.
                std::uint16_t ref = e->getInputRef();
                // From the supply side the way across is the first linked opening besides the
                // input; otherwise the input itself leads across.
                if (getState(State_FromSupply))
                    for (std::uint16_t n = 1; n <= e->getOpenCount(); ++n)
                        if (n != e->getInputRef() && calcNeighbour(*e, n)) {
                            ref = n;
                            break;
                        }
                RcElementsABC_t_* n = calcNeighbour(*e, ref);
                // An end element is not tested for here: it is still visited, and the next step
                // then ends the walk.
                if (!n || n->getCalcFlag(RcTree_Branch) || n->isPumpTransitionOrEValve() || isRoot(*n)) {
                    clearState(State_Ok);
                } else {
                    setState(State_Up);
                    moveTo(n);
                }
            }
        } else {
            moveTo(firstChild(*e));
        }
    } else if (getState(State_CorrSide)) {
        if (isStop(*e)) {
            clearState(State_CorrSide | State_Ok);
        } else {
            moveTo(firstChild(*e));
        }
    } else if (getState(State_Up)) {
        // Going up, the walk ends before a stopping parent, whereas on the corresponding side the
        // stopping element is itself visited first.
        RcElementsABC_t_* p = isStop(*e) ? nullptr : treeParent(*e);
        if (!p || isStop(*p))
            clearState(State_Up | State_Ok);
        else
            moveTo(p);
    } else {
        // Ending a walk can clear its mode but keep pCurrent, so a further next() without first()
        // lands here.
        ZQ_UNREACH("Line iterator");
    }
    // A virtual root reached by a step stays in pCurrent but no longer counts as part of the walk.
    if (pCurrent && ok() && pCurrent->getKind() == RcElem_ROOT && pCurrent->getMutant() == RcROOT_t_::Mutant_virtual)
        clearState(State_Ok);
}

void RcNetIter_t_::nextInLine() {
    if (pCurrent && (pCurrent->getKind() == RcElem_RR || pCurrent->getKind() == RcElem_RGLA))
        next();
    else
        clearState(State_Ok);
}

// Restarts this iterator, so a walk in progress loses its place. Pipes 12, 7 and 9 in a row give
// 7; a start that is neither pipe nor two-way joint gives null.
RcElementsABC_t_* RcNetIter_t_::lowestPipe() {
    first();
    RcElementsABC_t_* lowest = nullptr;
    for (; ok(); nextInLine())
        if (pCurrent->getKind() == RcElem_RR && (!lowest || pCurrent->id() < lowest->id()))
            lowest = pCurrent;
    return lowest;
}

}  // namespace pipecalc
