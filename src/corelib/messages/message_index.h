/// Finds the messages of a long list that have a given hash, for the rule that a list holds each message once.
///
/// Most messages added to a list are new. A bit filter, small enough to stay in the processor's cache, rules them
/// out, and the hash table behind it takes the new entries in bulk only when the filter cannot rule a message out.
/// So adding a message costs about as much in a list of a hundred thousand as in one of ten thousand. The table
/// holds no more than where each entry stands in the list of those added, in half as many slots again as there are
/// entries, so that what is looked up at random stays small beside the list itself.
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
        const std::size_t size = table_.size();
        for (std::size_t slot = slotOf(hash, size); table_[slot] != free; slot = slot + 1 == size ? 0 : slot + 1) {
            const Entry& entry = added_[table_[slot]];
            if (entry.hash == hash && equal(entry.place))
                return true;
        }
        return false;
    }

    void add(std::uint32_t hash, std::int32_t place);
    /// Forgets all places; keeps a size that fits as many as there were, as the next list is likely as long.
    void clear();
    std::size_t size() const { return added_.size(); }

private:
    struct Entry {
        std::uint32_t hash;
        std::int32_t place;
    };
    static constexpr std::uint32_t free = std::numeric_limits<std::uint32_t>::max();

    /// One of `size` slots, spread by the golden ratio, so that hashes differing only in their high bits do not pile
    /// up in one place.
    static std::size_t slotOf(std::uint32_t hash, std::size_t size);
    static std::size_t filterWordOf(std::uint32_t hash, int shift);
    static std::uint64_t bitsOf(std::uint32_t hash);
    bool mayContain(std::uint32_t hash) const;
    void mark(std::uint32_t hash);
    void flush();
    void resizeFilter(std::size_t bits);

    std::vector<std::uint64_t> filter_;
    int filterShift_ = 64;
    std::vector<Entry> added_;          ///< in the order added
    std::size_t inTable_ = 0;           ///< how many of `added_` the table holds
    std::vector<std::uint32_t> table_;  ///< places in `added_`, open addressing, at most two thirds full
};

}  // namespace corelib
