#include "corelib/text/bookmark.h"

#include "corelib/errors/exception.h"

#include <algorithm>

namespace corelib {

ZqBookMark_t_::ZqBookMark_t_(const core::Variant& keys) : keys_(keys.isArray() ? keys : core::Variant()) {}

void ZqBookMark_t_::init(const core::Variant& keys, std::int16_t nCount) {
    ZQ_CHECK(nCount > 0);
    ZQ_CHECK(keys.isArray());
    keys_ = keys;
    if (nCount < std::ssize(keys_.array()))
        keys_.array().resize(static_cast<std::size_t>(nCount));
}

bool ZqBookMark_t_::smaler(const ZqBookMark_t_& other, std::int16_t nCount) const {
    return isNotAbove(other, nCount, false);
}

bool ZqBookMark_t_::smalerEqual(const ZqBookMark_t_& other, std::int16_t nCount) const {
    return isNotAbove(other, nCount, true);
}

bool ZqBookMark_t_::equal(const ZqBookMark_t_& other, std::int16_t nCount) const {
    return smalerEqual(other, nCount) && biggerEqual(other, nCount);
}

bool ZqBookMark_t_::isNotAbove(const ZqBookMark_t_& other, std::int16_t nCount, bool lastMayBeEqual) const {
    if (isEmpty() || other.isEmpty())
        return false;
    const core::Variant::Array& mine = keys_.array();
    const core::Variant::Array& theirs = other.keys_.array();
    const std::size_t count =
        std::min({static_cast<std::size_t>(std::max<int>(nCount, 0)), mine.size(), theirs.size()});
    for (std::size_t i = 0; i < count; ++i) {
        const int order = mine[i].toString().compare(theirs[i].toString());
        if (order > 0 || (order == 0 && i + 1 == count && !lastMayBeEqual))
            return false;
    }
    return true;
}

}  // namespace corelib
