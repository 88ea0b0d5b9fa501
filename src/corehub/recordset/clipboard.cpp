#include "corehub/recordset/clipboard.h"

namespace corehub {

using corelib::compareKeyValues;
using corelib::Values;

std::span<const Values* const> RecordClipboard::block(const Values& keys, int keyCount) {
    const auto orderBy = [](int count) {
        return [count](const Values* a, const Values* b) { return compareKeyValues(*a, *b, count) < 0; };
    };
    if (sorted_.empty()) {
        for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
            sorted_.push_back(&*entry);
        std::ranges::stable_sort(sorted_, orderBy(keyCount));
        sorted_.erase(std::unique(sorted_.begin(), sorted_.end(), std::not_fn(orderBy(keyCount))), sorted_.end());
    }
    const auto [begin, end] =
        std::equal_range(sorted_.begin(), sorted_.end(), &keys, orderBy(static_cast<int>(keys.size())));
    return {begin, end};
}

}  // namespace corehub
