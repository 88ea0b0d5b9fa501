#include "pipecalc/calc/path_lists.h"

#include <algorithm>
#include <iterator>

namespace pipecalc {

const bldmodel::ZqIdList_t_& ZqConsumerList_t_::ids() const {
    static const bldmodel::ZqIdList_t_ none;
    return pIds ? *pIds : none;
}

void ZqConsumerList_t_::add(std::uint32_t number) {
    if (!pIds)
        pIds = std::make_shared<Ids>();
    else if (pIds.use_count() > 1)
        pIds = std::make_shared<Ids>(*pIds);
    pIds->add(number);
}

void ZqConsumerList_t_::assignUnion(const std::vector<const bldmodel::ZqIdList_t_*>& sets,
                                    std::vector<std::uint32_t> numbers) {
    std::sort(numbers.begin(), numbers.end());
    std::vector<std::uint32_t> all = std::move(numbers);
    std::vector<std::uint32_t> next;
    for (const bldmodel::ZqIdList_t_* set : sets) {
        next.clear();
        next.reserve(all.size() + set->items().size());
        std::set_union(all.begin(), all.end(), set->items().begin(), set->items().end(), std::back_inserter(next));
        all.swap(next);
    }
    all.erase(std::unique(all.begin(), all.end()), all.end());
    pIds = std::make_shared<Ids>();
    pIds->assign(std::move(all));
}

short ZqPathList_t_::compare(ZqConsumerList_t_* const& a, ZqConsumerList_t_* const& b) const {
    const std::uint32_t x = a->element()->getId();
    const std::uint32_t y = b->element()->getId();
    return x < y ? -1 : (x > y ? 1 : 0);
}

ZqConsumerList_t_* ZqPathList_t_::clone(ZqConsumerList_t_* const&) const {
    ZQ_UNREACH("no clones from a ZqPathList_t_");
}

void ZqPathList_t_::clear() {
    for (ZqConsumerList_t_* e : aItems)
        delete e;
    aItems.clear();
}

long ZqPathList_t_::position(const RcElementsABC_t_* element) const {
    long low = 0;
    long high = static_cast<long>(aItems.size()) - 1;
    const std::uint32_t id = element->getId();
    while (low <= high) {
        const long mid = low + (high - low) / 2;
        const std::uint32_t here = aItems[mid]->element()->getId();
        if (here == id)
            return mid;
        if (here < id)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -(low + 1);
}

void ZqPathList_t_::adopt(std::vector<ZqConsumerList_t_*> entries) {
    const auto byId = [](const ZqConsumerList_t_* a, const ZqConsumerList_t_* b) {
        return a->element()->getId() < b->element()->getId();
    };
    std::sort(entries.begin(), entries.end(), byId);
    std::vector<ZqConsumerList_t_*> merged;
    merged.reserve(aItems.size() + entries.size());
    std::merge(aItems.begin(), aItems.end(), entries.begin(), entries.end(), std::back_inserter(merged), byId);
    aItems = std::move(merged);
}

ZqConsumerList_t_& ZqPathList_t_::entry(RcElementsABC_t_* element) {
    const long pos = position(element);
    if (pos >= 0)
        return *aItems[pos];
    auto made = std::make_unique<ZqConsumerList_t_>(element);
    const auto at = aItems.begin() + (-pos - 1);
    return **aItems.insert(at, made.release());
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
