/// The keyed lists of the calculation class: the elements handed to a calculation and the consumers counted per
/// room and designation. Both keep the order and uniqueness of the model's sorted vector.
#pragma once

#include "bldmodel/net/element_list.h"
#include "bldmodel/records/values.h"
#include "corelib/text/room_number.h"

#include <QString>

#include <cstdint>

namespace bldmodel {
class ZqElementsABC_t_;
}

namespace pipecalc {

/// The elements of one calculation net, by ascending id. It owns them: they are destroyed with the list.
class ZqCalcElementList_t_ : public bldmodel::ZqElementList_t_ {
public:
    ZqCalcElementList_t_() = default;
    ZqCalcElementList_t_(const ZqCalcElementList_t_&) = delete;
    ZqCalcElementList_t_& operator=(const ZqCalcElementList_t_&) = delete;
    ~ZqCalcElementList_t_() override { clearAndDestroy(); }
};

/// A consumer and how many consumers of its room share its designation.
struct ZqHkSort_t_ {
    bldmodel::ZqElementsABC_t_* pElem = nullptr;
    corelib::ZqRaumNrTeile_t_ room;
    QString sDesignation;
    std::int32_t nCount = 1;

    /// Room parts first (building, storey, flat, room), then the designation without regard to case.
    int order(const ZqHkSort_t_& other) const {
        if (room < other.room)
            return -1;
        if (other.room < room)
            return 1;
        const int c = QString::compare(sDesignation, other.sDesignation, Qt::CaseInsensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    bool operator<(const ZqHkSort_t_& other) const { return order(other) < 0; }
    bool operator>(const ZqHkSort_t_& other) const { return order(other) > 0; }
};

class ZqHkSortList_t_ : public bldmodel::ZqSorted_t_<ZqHkSort_t_> {
public:
    /// An entry equal to a stored one raises that one's count by the entry's count instead of being inserted.
    void addCount(const ZqHkSort_t_& entry) {
        const long pos = findPos(entry);
        if (pos >= 0 && compare(aItems[pos], entry) == 0) {
            aItems[pos].nCount += entry.nCount;
            return;
        }
        aItems.insert(aItems.begin() + (pos + 1), entry);
    }
};

}  // namespace pipecalc
