/// The paths of a net: for every element, the path ends (consumers, valves of special radiators between the two
/// sides, stoppers) whose way to the root passes through it, one list for the supply side and one for the return
/// side.
#pragma once

#include "bldmodel/records/values.h"
#include "pipecalc/elements/element_base.h"

#include <memory>
#include <vector>

namespace pipecalc {

/// The entry of one element: the numbers of the path ends below it. An entry holds only the numbers added to it
/// and the entries of the elements below it; its full set is gathered when asked for. So a trunk that carries
/// thousands of ends costs one entry per branch point, not one copy of the set per element.
class ZqConsumerList_t_ {
public:
    explicit ZqConsumerList_t_(RcElementsABC_t_* element) : ZqConsumerList_t_(element, element->getId()) {}
    /// The entry of `element`, whose id the caller knows already.
    ZqConsumerList_t_(RcElementsABC_t_* element, std::uint32_t id) : pElem(element), nId(id) {}

    RcElementsABC_t_* element() const { return pElem; }
    /// The element's id, kept here so that searching a side's entries never reads the elements themselves.
    std::uint32_t id() const { return nId; }
    /// The numbers, ascending; empty when none was added. Valid until an entry is changed.
    const bldmodel::ZqIdList_t_& ids() const;
    void add(std::uint32_t number);
    /// Stands for the same numbers as `other`, which must live as long as this entry.
    void share(const ZqConsumerList_t_& other);
    /// The numbers of the entries below (which must live as long as this entry) together with `numbers`.
    void assignUnion(std::vector<const ZqConsumerList_t_*> below, const std::vector<std::uint32_t>& numbers);

private:
    /// A set of numbers that can be handed its content at once.
    class Ids : public bldmodel::ZqIdList_t_ {
    public:
        void assign(std::vector<std::uint32_t> sorted) { aItems = std::move(sorted); }
    };
    RcElementsABC_t_* pElem;
    std::uint32_t nId;
    /// The entry whose numbers this one shares; null when it keeps its own.
    const ZqConsumerList_t_* pSame = nullptr;
    std::vector<const ZqConsumerList_t_*> aBelow;
    bldmodel::ZqIdList_t_ aOwn;
    /// The gathered set, valid while no entry has changed since `nGathered`.
    mutable Ids aGathered;
    mutable std::uint64_t nGathered = 0;
};

/// The entries of one side, ordered by the number of their element; the list owns them.
class ZqPathList_t_ : public bldmodel::ZqSorted_t_<ZqConsumerList_t_*> {
public:
    ZqPathList_t_() = default;
    ZqPathList_t_(const ZqPathList_t_&) = delete;
    ZqPathList_t_& operator=(const ZqPathList_t_&) = delete;
    ~ZqPathList_t_() override { clear(); }

    short compare(ZqConsumerList_t_* const& a, ZqConsumerList_t_* const& b) const override;
    /// Entries are never copied.
    ZqConsumerList_t_* clone(ZqConsumerList_t_* const& item) const override;
    /// Deletes the entries.
    void clear() override;

    /// A new entry of the element, owned by the list but not yet among its entries: `adopt` takes it in. The
    /// entries of one side are made one after another in blocks, so they lie together in memory rather than all
    /// over it, and a large net's thousands of entries cost a few allocations.
    ZqConsumerList_t_* make(RcElementsABC_t_* element) { return make(element, element->getId()); }
    /// The same for an element whose id the caller holds already: a walk over a side's positions makes its
    /// entries without reading the elements.
    ZqConsumerList_t_* make(RcElementsABC_t_* element, std::uint32_t id);
    /// Takes over entries of elements that have none yet, in one merge.
    void adopt(std::vector<ZqConsumerList_t_*> entries);
    /// The element's entry, made empty when it has none.
    ZqConsumerList_t_& entry(RcElementsABC_t_* element);
    /// Adds `number` to the element's entry.
    void add(RcElementsABC_t_* element, std::uint32_t number) { entry(element).add(number); }
    using bldmodel::ZqSorted_t_<ZqConsumerList_t_*>::find;
    /// The element's numbers, null when it has no entry.
    const bldmodel::ZqIdList_t_* find(const RcElementsABC_t_* element) const;
    /// False when the element is locked or has no entry, else whether its numbers are `ids`.
    bool isSame(const RcElementsABC_t_* element, const bldmodel::ZqIdList_t_& ids) const;

private:
    long position(const RcElementsABC_t_* element) const;
    /// Every entry lives in one of these blocks; a block is filled up to the room it was made with and never
    /// grows, so an entry keeps its place.
    std::vector<std::vector<ZqConsumerList_t_>> aBlocks;
};

}  // namespace pipecalc
