/*
 * Gathers the path end numbers of an element on demand and keeps one side's entries sorted by
 * element id for binary search. An entry refers to other entries by plain pointers, so entries are
 * built in blocks that never reallocate. A bulk build calls make for each element, links the
 * entries and hands them to adopt; later single additions go through entry. One change counter,
 * shared by both sides, tells a gathered set when it is out of date.
 */
#include "pipecalc/calc/path_lists.h"

#include <algorithm>
#include <atomic>
#include <iterator>

namespace pipecalc {

namespace {

/// Counts the changes of all entries, so that a gathered set knows when it may be stale; starts at 1 because 0
/// marks a set never gathered.
std::atomic<std::uint64_t> entryChanges{1};

}  // namespace

const bldmodel::ZqIdList_t_& ZqConsumerList_t_::ids() const {
    if (pSame)
        return pSame->ids();
    if (aBelow.empty())
        return aOwn;
    const std::uint64_t now = entryChanges.load();
    // A change to any entry, even on the other side, makes this set stale, because an entry does
    // not know which others reach it.
    if (nGathered == now)
        return aGathered;
    // Gathered on an explicit stack: a strand may nest as many entries as it has branch points.
    std::vector<std::uint32_t> all;
    std::vector<const ZqConsumerList_t_*> stack{this};
    while (!stack.empty()) {
        const ZqConsumerList_t_* e = stack.back();
        stack.pop_back();
        // A sharing entry has no numbers or lower entries of its own, so only its target is
        // followed.
        if (e->pSame) {
            stack.push_back(e->pSame);
            continue;
        }
        all.insert(all.end(), e->aOwn.items().begin(), e->aOwn.items().end());
        stack.insert(stack.end(), e->aBelow.begin(), e->aBelow.end());
    }
    // The same number can arrive more than once: when 12 is added to an element and its parent,
    // the parent gathers its own 12 and the child's. Sorting first puts them side by side for
    // unique.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    aGathered.assign(std::move(all));
    nGathered = now;
    return aGathered;
}

void ZqConsumerList_t_::add(std::uint32_t number) {
    if (pSame) {
        // The shared entry may serve others too, so it stays unchanged and becomes a lower entry;
        // the new number is kept here alone.
        aBelow = {pSame};
        pSame = nullptr;
    }
    aOwn.add(number);
    ++entryChanges;
}

void ZqConsumerList_t_::share(const ZqConsumerList_t_& other) {
    // Linking to the target of a sharing entry keeps a long stretch one hop deep. A number added
    // later to that sharing entry does not show here.
    pSame = other.pSame ? other.pSame : &other;
    aBelow.clear();
    aOwn.clear();
    ++entryChanges;
}

void ZqConsumerList_t_::assignUnion(std::vector<const ZqConsumerList_t_*> below,
                                    const std::vector<std::uint32_t>& numbers) {
    pSame = nullptr;
    aBelow = std::move(below);
    aOwn.clear();
    for (const std::uint32_t n : numbers)
        aOwn.add(n);
    ++entryChanges;
}

short ZqPathList_t_::compare(ZqConsumerList_t_* const& a, ZqConsumerList_t_* const& b) const {
    const std::uint32_t x = a->id();
    const std::uint32_t y = b->id();
    // Compared rather than subtracted, as an unsigned difference such as 3 - 5 would wrap to a
    // large positive value.
    return x < y ? -1 : (x > y ? 1 : 0);
}

ZqConsumerList_t_* ZqPathList_t_::clone(ZqConsumerList_t_* const&) const {
    ZQ_UNREACH("no clones from a ZqPathList_t_");
}

void ZqPathList_t_::clear() {
    aItems.clear();
    aBlocks.clear();
}

ZqConsumerList_t_* ZqPathList_t_::make(RcElementsABC_t_* element, std::uint32_t id) {
    constexpr std::size_t blockSize = 256;
    // A full block is left as it is and a new one begun, since growing it would move entries that
    // others point to.
    if (aBlocks.empty() || aBlocks.back().size() == aBlocks.back().capacity())
        aBlocks.emplace_back().reserve(blockSize);
    return &aBlocks.back().emplace_back(element, id);
}

long ZqPathList_t_::position(const RcElementsABC_t_* element) const {
    long low = 0;
    long high = static_cast<long>(aItems.size()) - 1;
    const std::uint32_t id = element->getId();
    while (low <= high) {
        const long mid = low + (high - low) / 2;
        const std::uint32_t here = aItems[mid]->id();
        if (here == id)
            return mid;
        if (here < id)
            low = mid + 1;
        else
            high = mid - 1;
    }
    // A miss gives the insert place as a negative number: for 8 among 3, 7, 9 low ends at 2 and
    // the answer is -3, which entry turns back into 2. The extra 1 keeps place 0 apart from a hit
    // at 0.
    return -(low + 1);
}

void ZqPathList_t_::adopt(std::vector<ZqConsumerList_t_*> entries) {
    const auto byId = [](const ZqConsumerList_t_* a, const ZqConsumerList_t_* b) { return a->id() < b->id(); };
    // Sorted by a copy of their ids, the entries are each read once rather than at every comparison: a large
    // net's entries lie all over memory.
    std::vector<std::pair<std::uint32_t, ZqConsumerList_t_*>> keyed;
    keyed.reserve(entries.size());
    for (ZqConsumerList_t_* e : entries)
        keyed.emplace_back(e->id(), e);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entries[i] = keyed[i].second;
    std::vector<ZqConsumerList_t_*> merged;
    merged.reserve(aItems.size() + entries.size());
    // Both inputs must be sorted by id here; merge would keep two entries of equal id side by
    // side.
    std::merge(aItems.begin(), aItems.end(), entries.begin(), entries.end(), std::back_inserter(merged), byId);
    aItems = std::move(merged);
}

ZqConsumerList_t_& ZqPathList_t_::entry(RcElementsABC_t_* element) {
    const long pos = position(element);
    if (pos >= 0)
        return *aItems[pos];
    ZqConsumerList_t_* made = make(element);
    const auto at = aItems.begin() + (-pos - 1);
    return **aItems.insert(at, made);
}

const bldmodel::ZqIdList_t_* ZqPathList_t_::find(const RcElementsABC_t_* element) const {
    const long pos = element ? position(element) : -1;
    return pos >= 0 ? &aItems[pos]->ids() : nullptr;
}

bool ZqPathList_t_::isSame(const RcElementsABC_t_* element, const bldmodel::ZqIdList_t_& ids) const {
    if (!element || element->isLocked())
        return false;
    const bldmodel::ZqIdList_t_* own = find(element);
    return own && *own == ids;
}

}  // namespace pipecalc
