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

/// Room for `count` places with a third of the table free.
std::size_t tableSizeFor(std::size_t count) {
    return std::max(smallestTable, count + count / 2 + 1);
}

}  // namespace

std::size_t MessageIndex::slotOf(std::uint32_t hash, std::size_t size) {
    const std::uint32_t spread = hash * 0x9E37'79B9U;
    return static_cast<std::size_t>((static_cast<std::uint64_t>(spread) * size) >> 32);
}

std::size_t MessageIndex::filterWordOf(std::uint32_t hash, int shift) {
    return shift >= 64 ? 0 : static_cast<std::size_t>((hash * 0x9E37'79B9'7F4A'7C15ULL) >> shift);
}

/// Both bits of a hash lie in one word of the filter, so that asking costs one memory access.
std::uint64_t MessageIndex::bitsOf(std::uint32_t hash) {
    const std::uint32_t spread = rehashed(hash);
    return std::uint64_t{1} << (spread % 64) | std::uint64_t{1} << (spread / 64 % 64);
}

bool MessageIndex::mayContain(std::uint32_t hash) const {
    if (added_.empty())
        return false;
    const std::uint64_t bits = bitsOf(hash);
    return (filter_[filterWordOf(hash, filterShift_)] & bits) == bits;
}

void MessageIndex::mark(std::uint32_t hash) {
    filter_[filterWordOf(hash, filterShift_)] |= bitsOf(hash);
}

void MessageIndex::add(std::uint32_t hash, std::int32_t place) {
    added_.push_back({hash, place});
    if (added_.size() * filterBitsPerMessage > filter_.size() * 64) {
        resizeFilter(std::max(smallestFilter, 2 * filter_.size() * 64));
        for (const Entry& entry : added_)
            mark(entry.hash);
    } else {
        mark(hash);
    }
}

void MessageIndex::flush() {
    if (inTable_ == added_.size())
        return;
    if (3 * added_.size() > 2 * table_.size()) {
        table_.assign(tableSizeFor(2 * added_.size()), free);
        inTable_ = 0;
    }
    // One entry after another, without waiting for each: the processor fetches many slots at once.
    const std::size_t size = table_.size();
    for (std::size_t index = inTable_; index < added_.size(); ++index) {
        std::size_t slot = slotOf(added_[index].hash, size);
        while (table_[slot] != free)
            slot = slot + 1 == size ? 0 : slot + 1;
        table_[slot] = static_cast<std::uint32_t>(index);
    }
    inTable_ = added_.size();
}

void MessageIndex::resizeFilter(std::size_t bits) {
    filter_.assign(bits / 64, 0);
    filterShift_ = shiftFor(filter_.size());
}

void MessageIndex::clear() {
    const std::size_t count = added_.size();
    added_.clear();
    inTable_ = 0;
    if (count == 0)
        return;
    resizeFilter(std::min(filter_.size() * 64, std::max(smallestFilter, std::bit_ceil(count * filterBitsPerMessage))));
    table_.assign(table_.empty() ? 0 : std::min(table_.size(), tableSizeFor(count)), free);
}

}  // namespace corelib
