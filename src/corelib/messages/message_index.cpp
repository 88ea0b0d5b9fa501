#include "corelib/messages/message_index.h"

#include <algorithm>
#include <bit>

namespace corelib {
namespace {

/// With two bits of sixteen per message, about one new message in seventy passes the filter.
constexpr std::size_t filterBitsPerMessage = 16;
constexpr std::size_t smallestFilter = 1024;
constexpr std::size_t smallestTable = 64;

int shiftFor(std::size_t size) {
    return size == 0 ? 64 : 64 - std::countr_zero(size);
}

/// A second spread of the hash, independent of the first, for the filter's bits within a word.
std::uint32_t rehashed(std::uint32_t hash) {
    hash ^= hash >> 16;
    hash *= 0x85EB'CA6BU;
    hash ^= hash >> 13;
    return hash;
}

}  // namespace

std::size_t MessageIndex::slotOf(std::uint32_t hash, int shift) {
    return shift >= 64 ? 0 : static_cast<std::size_t>((hash * 0x9E37'79B9'7F4A'7C15ULL) >> shift);
}

/// Both bits of a hash lie in one word of the filter, so that asking costs one memory access.
std::uint64_t MessageIndex::bitsOf(std::uint32_t hash) {
    const std::uint32_t spread = rehashed(hash);
    return std::uint64_t{1} << (spread % 64) | std::uint64_t{1} << (spread / 64 % 64);
}

bool MessageIndex::mayContain(std::uint32_t hash) const {
    if (count_ == 0)
        return false;
    const std::uint64_t bits = bitsOf(hash);
    return (filter_[slotOf(hash, filterShift_)] & bits) == bits;
}

void MessageIndex::mark(std::uint32_t hash) {
    filter_[slotOf(hash, filterShift_)] |= bitsOf(hash);
}

void MessageIndex::add(std::uint32_t hash, std::int32_t place) {
    ++count_;
    if (count_ * filterBitsPerMessage > filter_.size() * 64) {
        resizeFilter(std::max(smallestFilter, 2 * filter_.size() * 64));
        flush();
        for (const Entry& entry : table_)
            if (entry.place != Entry::free)
                mark(entry.hash);
    }
    mark(hash);
    pending_.push_back({hash, place});
}

void MessageIndex::flush() {
    if (pending_.empty())
        return;
    if (2 * count_ > table_.size()) {
        std::vector<Entry> old(std::max(smallestTable, std::bit_ceil(2 * count_)));
        old.swap(table_);
        tableShift_ = shiftFor(table_.size());
        pending_.insert(pending_.end(), old.begin(), old.end());
    }
    // One entry after another, without waiting for each: the processor fetches many slots at once.
    const std::size_t mask = table_.size() - 1;
    for (const Entry& entry : pending_) {
        if (entry.place == Entry::free)
            continue;
        std::size_t slot = slotOf(entry.hash, tableShift_);
        while (table_[slot].place != Entry::free)
            slot = (slot + 1) & mask;
        table_[slot] = entry;
    }
    pending_.clear();
}

void MessageIndex::resizeFilter(std::size_t bits) {
    filter_.assign(bits / 64, 0);
    filterShift_ = shiftFor(filter_.size());
}

void MessageIndex::clear() {
    const std::size_t count = count_;
    count_ = 0;
    pending_.clear();
    if (count == 0)
        return;
    resizeFilter(std::min(filter_.size() * 64, std::max(smallestFilter, std::bit_ceil(count * filterBitsPerMessage))));
    table_.assign(table_.empty() ? 0 : std::min(table_.size(), std::max(smallestTable, std::bit_ceil(2 * count))),
                  Entry{});
    tableShift_ = shiftFor(table_.size());
}

}  // namespace corelib
