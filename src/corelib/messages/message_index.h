/// Finds the messages of a long list that have a given hash, for the rule that a list holds each message once.
///
/// Most messages added to a list are new. A bit filter, small enough to stay in the processor's cache, rules them
/// out, and the hash table behind it takes the new entries in bulk only when the filter cannot rule a message out.
/// So adding a message costs about as much in a list of a hundred thousand as in one of ten thousand.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace corelib {

class MessageIndex {
public:
    /// True when `equal(place)` answers true for one of the places added with this hash.
    template <typename Equal>
    bool contains(std::uint32_t hash, Equal&& equal) {
        if (!mayContain(hash))
            return false;
        flush();
        const std::size_t mask = table_.size() - 1;
        for (std::size_t slot = slotOf(hash, tableShift_); table_[slot].place != Entry::free; slot = (slot + 1) & mask)
            if (table_[slot].hash == hash && equal(table_[slot].place))
                return true;
        return false;
    }

    void add(std::uint32_t hash, std::int32_t place);
    /// Forgets all places; keeps a size that fits as many as there were, as the next list is likely as long.
    void clear();
    std::size_t size() const { return count_; }

private:
    struct Entry {
        static constexpr std::int32_t free = std::numeric_limits<std::int32_t>::min();
        std::uint32_t hash = 0;
        std::int32_t place = free;
    };

    /// Spreads a hash over 2^(64 - shift) places with the golden ratio, so that hashes differing only in their high
    /// bits do not pile up in one place.
    static std::size_t slotOf(std::uint32_t hash, int shift);
    static std::uint64_t bitsOf(std::uint32_t hash);
    bool mayContain(std::uint32_t hash) const;
    void mark(std::uint32_t hash);
    void flush();
    void resizeFilter(std::size_t bits);

    std::vector<std::uint64_t> filter_;
    int filterShift_ = 64;
    std::vector<Entry> pending_;  ///< added, but not yet in the table
    std::vector<Entry> table_;    ///< open addressing, at most half full
    int tableShift_ = 64;
    std::size_t count_ = 0;
};

}  // namespace corelib
