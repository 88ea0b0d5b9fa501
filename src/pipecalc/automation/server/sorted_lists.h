/// The consumers of a net counted per room and designation, on the model's sorted vector.
#pragma once

#include "bldmodel/records/values.h"
#include "corelib/text/room_number.h"

#include <QString>

#include <cstdint>

namespace bldmodel {
class ZqElementsABC_t_;
}

namespace pipecalc {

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
