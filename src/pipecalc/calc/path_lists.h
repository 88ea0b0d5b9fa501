/// The paths of a net: for every element, the path ends (consumers, valves of special radiators between the two
/// sides, stoppers) whose way to the root passes through it, one list for the supply side and one for the return
/// side.
#pragma once

#include "bldmodel/records/values.h"
#include "pipecalc/elements/element_base.h"

#include <memory>
#include <vector>

namespace pipecalc {

/// The entry of one element: the numbers of the path ends below it. Elements along one stretch share one set of
/// numbers until one of them changes; so a long trunk holds its sets once per branch point, not once per element.
class ZqConsumerList_t_ {
public:
    explicit ZqConsumerList_t_(RcElementsABC_t_* element) : pElem(element) {}

    RcElementsABC_t_* element() const { return pElem; }
    /// The numbers, ascending; empty when none was added.
    const bldmodel::ZqIdList_t_& ids() const;
    void add(std::uint32_t number);
    /// Takes another entry's numbers without copying them.
    void share(const ZqConsumerList_t_& other) { pIds = other.pIds; }
    /// The union of the given sets and numbers, in one pass over each.
    void assignUnion(const std::vector<const bldmodel::ZqIdList_t_*>& sets, std::vector<std::uint32_t> numbers);

private:
    /// A set of numbers that can be handed its content at once.
    class Ids : public bldmodel::ZqIdList_t_ {
    public:
        void assign(std::vector<std::uint32_t> sorted) { aItems = std::move(sorted); }
    };
    RcElementsABC_t_* pElem;
    std::shared_ptr<Ids> pIds;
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
};

}  // namespace pipecalc
