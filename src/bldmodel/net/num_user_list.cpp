/*
 * Keeps elements sorted by their stored serial number and walks through them with a cursor.
 * Assignment empties the list, leaves out elements whose number is 0 and throws on a repeated
 * number. After that, first and next share nCursor.
 */
#include "bldmodel/net/num_user_list.h"

#include "bldmodel/net/element_base.h"
#include "bldmodel/net/element_list.h"

namespace bldmodel {

ZqNumUserList_t_::Error_t_::Error_t_(ErrorType, const QString& detail, Position where)
    : ClassError(ErrorType::SameNumber, "ZqElementListError: element with same user number, id1/id2: " + detail,
                 where) {}

ZqNumUserList_t_& ZqNumUserList_t_::operator=(const ZqElementList_t_& list) {
    clear();
    for (ZqElementsABC_t_* e : list) {
        if (e->getStoredSerialNum() == 0)
            continue;
        const long pos = findPos(e);
        if (pos >= 0 && aItems[pos]->getStoredSerialNum() == e->getStoredSerialNum())
            corelib::throwError(
                Error_t_(ErrorType::SameNumber, QString("%1/%2").arg(aItems[pos]->getId()).arg(e->getId())));
        // With 3 and 7 entered, a pos of 0 for a 5 puts it at index 1, between them; a pos of -1
        // puts it at the front.
        aItems.insert(aItems.begin() + (pos + 1), e);
    }
    nCursor = 0;
    return *this;
}

ZqElementsABC_t_* ZqNumUserList_t_::first() {
    nCursor = 0;
    return aItems.empty() ? nullptr : aItems[0];
}

ZqElementsABC_t_* ZqNumUserList_t_::next() {
    // The cursor stops at getCount(), so further calls at the end keep returning null.
    if (nCursor < getCount())
        ++nCursor;
    return nCursor < getCount() ? aItems[nCursor] : nullptr;
}

short ZqNumUserList_t_::compare(ZqElementsABC_t_* const& a, ZqElementsABC_t_* const& b) const {
    const std::uint32_t na = a->getStoredSerialNum(), nb = b->getStoredSerialNum();
    return na < nb ? -1 : (na > nb ? 1 : 0);
}

ZqElementsABC_t_* ZqNumUserList_t_::clone(ZqElementsABC_t_* const&) const {
    ZQ_UNREACH("no clones from a ZqElementsABC_t_");
}

}  // namespace bldmodel
