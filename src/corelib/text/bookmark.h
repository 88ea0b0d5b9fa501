/// A record's position, remembered as its first key values.
#pragma once

#include "platform/core/variant.h"

namespace corelib {

/// The comparisons take the first `nCount` values one by one and as texts, and each pair must pass: (1, 5)
/// is not smaller than (2, 3). They are all false if either side is empty.
class ZqBookMark_t_ {
public:
    ZqBookMark_t_() = default;
    /// So that key values can be compared with as they are. What is no array gives an empty bookmark.
    ZqBookMark_t_(const core::Variant& keys);

    /// Keeps the first `nCount` values of an array.
    void init(const core::Variant& keys, std::int16_t nCount);
    bool isEmpty() const { return keys_.isEmpty(); }
    /// An array, or Empty.
    const core::Variant& getVariant() const { return keys_; }

    bool smaler(const ZqBookMark_t_& other, std::int16_t nCount) const;
    bool smalerEqual(const ZqBookMark_t_& other, std::int16_t nCount) const;
    bool equal(const ZqBookMark_t_& other, std::int16_t nCount) const;
    bool biggerEqual(const ZqBookMark_t_& other, std::int16_t nCount) const { return other.smalerEqual(*this, nCount); }
    bool bigger(const ZqBookMark_t_& other, std::int16_t nCount) const { return other.smaler(*this, nCount); }

private:
    bool isNotAbove(const ZqBookMark_t_& other, std::int16_t nCount, bool lastMayBeEqual) const;

    core::Variant keys_;
};

}  // namespace corelib
