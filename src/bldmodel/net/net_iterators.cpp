/*
 * Both walks scan the references of one element upward from 1, stop at the next one in use and
 * keep only a cursor, so links are read live at each step. A loop must test Ok() after each step,
 * since the returned child or opening does not reliably mark the end.
 */
#include "bldmodel/net/net_iterators.h"

#include "bldmodel/net/element_base.h"

namespace bldmodel {

ZqElementsABC_t_* ZqNetChildIterator_t_::Reset(const ZqElementsABC_t_* element) {
    pElem = element;
    return First();
}

ZqElementsABC_t_* ZqNetChildIterator_t_::First() {
    // With an open count of 4 this tries references 1 to 3, while the opening walk tries 1 to 4.
    for (std::uint16_t ref = 1; pElem && ref < pElem->getOpenCount(); ++ref)
        if (ZqElementsABC_t_* child = pElem->getChild(ref)) {
            nCursor = ref;
            bOk = true;
            return child;
        }
    nCursor = 0xFFFF;
    bOk = false;
    return nullptr;
}

ZqElementsABC_t_* ZqNetChildIterator_t_::operator++() {
    const std::uint16_t n = pElem ? pElem->getOpenCount() : 0;
    // Keeps the 0xFFFF of an empty walk from wrapping to 0 when one is added.
    if (nCursor < n)
        for (std::uint16_t ref = std::uint16_t(nCursor + 1); ref < n; ++ref)
            if (ZqElementsABC_t_* child = pElem->getChild(ref)) {
                nCursor = ref;
                bOk = true;
                return child;
            }
    bOk = false;
    // The cursor still stands on the last hit, so that child comes back again.
    return Curr();
}

ZqElementsABC_t_* ZqNetChildIterator_t_::Curr() const {
    return pElem->getChild(nCursor);
}

bool ZqNetOpeningIterator_t_::isLinked(std::uint16_t ref) const {
    const ZqOpenPoint_t_& o = pElem->getOpening(ref);
    return bByNumber ? o.lLinkedElemNum != 0 : o.pLinkedElem != nullptr;
}

ZqOpenPoint_t_& ZqNetOpeningIterator_t_::Reset(const ZqElementsABC_t_* element) {
    pElem = element;
    return First();
}

ZqOpenPoint_t_& ZqNetOpeningIterator_t_::First() {
    for (std::uint16_t ref = 1; ref <= pElem->getOpenCount(); ++ref)
        if (isLinked(ref)) {
            nCursor = ref;
            bOk = true;
            return Curr();
        }
    // A reference must be returned even without a linked opening, so opening 1 stands in.
    nCursor = 1;
    bOk = false;
    return Curr();
}

ZqOpenPoint_t_& ZqNetOpeningIterator_t_::operator++() {
    const std::uint16_t n = pElem->getOpenCount();
    if (nCursor <= n)
        for (std::uint16_t ref = std::uint16_t(nCursor + 1); ref <= n; ++ref)
            if (isLinked(ref)) {
                nCursor = ref;
                bOk = true;
                return Curr();
            }
    bOk = false;
    return Curr();
}

ZqOpenPoint_t_& ZqNetOpeningIterator_t_::Curr() const {
    return pElem->getOpening(nCursor);
}

}  // namespace bldmodel
