/*
 * Indexes the elements of a drawn pipe net and the catalogue rows of a run once, in the
 * constructor, and answers the look-ups of the calculation from those tables. Element look-ups go
 * by id or by kind, catalogue look-ups by key and size; a failed catalogue look-up returns an
 * empty result, and some also report a message through the frame. Lists that depend on the
 * analysed net (calculation elements, side trees, lines) are built at the first request and then
 * kept, so they must not be asked for until the analysis has settled flags and links. The
 * constructor's sort orders are what the binary searches and "first row that fits" loops further
 * down rely on.
 */
#include "pipecalc/calc/calc_net.h"

#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/net_iterators.h"

#include <algorithm>

namespace pipecalc {

using bldmodel::ZqElementsABC_t_;

// The root, list and frame are held by pointer and must outlive the net. The catalogue rows are
// copied into the net's own tables; of the strategy tables only the pointer is kept.
RcNet_t_::RcNet_t_(RcROOT_t_& root, bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame,
                   const RcCalcCatalog& catalog)
    : pRoot(&root), pElemList(&list), pFrame(&frame), pStrategyTables(catalog.strategyTables),
      aDesign(catalog.radiatorDesign) {
    // The list does not change during a run: its calculation elements are looked up once.
    aAll.reserve(static_cast<std::size_t>(list.getCount()));
    // Ids are handed out in turn, so a table up to the largest id stays small against the list; a list with far
    // larger ids falls back to the list's own search.
    const std::uint32_t maxId = list.getCount() > 0 ? list.getMaxId() : 0;
    // With 100 elements the limit is 4 * 100 + 1024 = 1424, so a largest id of 1424 still gets a
    // table and 1425 does not. The 64-bit product cannot wrap for a long list. An empty list gets
    // a table with one null entry, so its look-ups answer null without a search.
    if (maxId <= 4 * static_cast<std::uint64_t>(list.getCount()) + 1024)
        aById.assign(static_cast<std::size_t>(maxId) + 1, nullptr);
    std::vector<std::pair<std::uint32_t, ZqElementsABC_t_*>> extras;
    constexpr long ahead = 12;
    for (long i = 0; i < list.getCount(); ++i) {
        // The element that the loop will reach 12 steps later is requested now, so that its data
        // can arrive in the meantime. This has no effect on the result.
        if (i + ahead < list.getCount())
            list[i + ahead]->prefetch(64);
        if (!aById.empty())
            aById[list[i]->getId()] = list[i];
        // Helper elements stay out of `aAll` but remain reachable by id. `aKinds` grows in step
        // with `aAll`, since the filters by kind use one index for both.
        if (RcElementsABC_t_* rc = asRc(list[i])) {
            aAll.push_back(rc);
            aKinds.push_back(rc->getKind());
        }
        // Additional elements name their main element at their first opening.
        if (list[i]->getWorkFlag(ZqElementsABC_t_::ZqWork_Extra))
            extras.emplace_back(list[i]->open(0).lNeighbourID, list[i]);
    }
    // Sorting by main id puts the extras of one element side by side, as the binary search in
    // `extrasOf` needs; the stable sort keeps their list order within each main element.
    std::stable_sort(extras.begin(), extras.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    aExtraMains.reserve(extras.size());
    aExtras.reserve(extras.size());
    for (const auto& [main, extra] : extras) {
        aExtraMains.push_back(main);
        aExtras.push_back(extra);
    }
    {
        // The nested maps put series in key order and rows in size order, the two orders `pipeRow`
        // searches by. When a series has a size twice, `emplace` keeps the row read first.
        std::map<ZqSub1Key_t_, std::map<float, RcRohrReihe_t_>> series;
        for (const RcRohrReihe_t_& row : catalog.pipes)
            series[row.aKey].emplace(row.fDN, row);
        for (auto& [key, rows] : series) {
            Series& s = aSeries.emplace_back();
            s.key = key;
            for (auto& [dn, row] : rows)
                s.rows.push_back(row);
        }
    }
    // Rows are grouped by key and then sorted by diameter, so that the first row large enough in
    // `findInsulation` is also the smallest one that fits.
    for (const RcDaemmReihe_t_& row : catalog.insulations)
        aInsulations[row.aKey].push_back(row);
    for (auto& [key, rows] : aInsulations)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.fDiameter < b.fDiameter; });
    const auto byStrategy = [](const std::vector<RcStratReihe_t_>& rows, auto& into) {
        for (const RcStratReihe_t_& row : rows)
            into[row.aKey].push_back(row);
        for (auto& [key, list] : into)
            std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.fDN < b.fDN; });
    };
    byStrategy(catalog.projectStrategies, aProjectStrat);
    byStrategy(catalog.catalogStrategies, aCatalogStrat);
    // Key and size together identify a component; of two rows with the same pair the first one
    // stays.
    for (const RcKompNenn_t_& row : catalog.components)
        aComponents.emplace(std::pair(row.aKey, row.fDN), row);
    for (const RcWaermZust_t_& row : catalog.fluidStates)
        aFluids[row.aKey].push_back(row);
    // Ascending temperatures let `findFluidState` stop at the first row that reaches the mean.
    for (auto& [key, rows] : aFluids)
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.fTemp < b.fTemp; });
}

std::uint32_t RcNet_t_::netFlags() const {
    // Both mode bits are removed from the stored switches before one is set, so the result carries
    // exactly one mode, whatever was stored. Any pass value other than the ideal one counts as
    // real.
    std::uint32_t flags = params().nFlags & ~(RcNet_Ideal | RcNet_Real);
    return flags | (nCalcPass == RcCalcMode_Ideal ? RcNet_Ideal : RcNet_Real);
}

const RcRohrReihe_t_* RcNet_t_::pipeRow(const ZqSub1Key_t_& pipe, float dn) {
    if (aSeries.empty())
        return nullptr;
    // `nLastSeries` starts at 0, which is a valid index only because an empty table has already
    // returned above.
    if (!(aSeries[nLastSeries].key == pipe)) {
        const auto at = std::lower_bound(aSeries.begin(), aSeries.end(), pipe,
                                         [](const Series& s, const ZqSub1Key_t_& key) { return s.key < key; });
        if (at == aSeries.end() || !(at->key == pipe))
            return nullptr;
        // Updated only on a hit, so a failed search leaves the index on a series that exists.
        nLastSeries = static_cast<std::size_t>(at - aSeries.begin());
    }
    const std::vector<RcRohrReihe_t_>& rows = aSeries[nLastSeries].rows;
    const auto row = std::lower_bound(rows.begin(), rows.end(), dn,
                                      [](const RcRohrReihe_t_& r, float size) { return r.fDN < size; });
    // The size must match exactly. With rows 15 and 20, a search for 17 stops at 20 and returns
    // null instead of the next larger pipe.
    return row != rows.end() && row->fDN == dn ? &*row : nullptr;
}

std::optional<RcRohrReihe_t_> RcNet_t_::findPipeSeries(const ZqSub1Key_t_& pipe, float dn) {
    const RcRohrReihe_t_* row = pipeRow(pipe, dn);
    // Written as a negated comparison so that an inner diameter that is not a number is refused
    // along with zero and negative ones.
    if (!row || !(row->fDi >= realEps))
        return std::nullopt;
    return *row;
}

std::optional<RcRohrReihe_t_> RcNet_t_::findPipeSeries(const ZqSub1Key_t_& pipe, float dn, std::int32_t elementId) {
    const RcRohrReihe_t_* row = pipeRow(pipe, dn);
    // Built only when a message is really sent, so that the usual successful look-up creates no
    // texts.
    const auto arguments = [&] {
        return core::Variant::Array{core::Variant(elementId), pipe.Main.text(), pipe.Sub1.text(), core::Variant(dn)};
    };
    if (!row) {
        // Other kinds, and ids that name no element, get the empty result without a message. The
        // inner diameter check below reports for every kind.
        if (elementType(elementId) == RcElem_RR)
            error(RCALC_IE_ROHR_NOT_FOUND, arguments());
        return std::nullopt;
    }
    if (!(row->fDi >= realEps)) {
        error(RCALC_RE_ROHR_DINNEN, arguments());
        return std::nullopt;
    }
    return *row;
}

std::optional<RcDaemmReihe_t_> RcNet_t_::findInsulation(const ZqSub1Key_t_& insulation, float dn,
                                                        std::int32_t elementId) {
    // With diameters 20, 28 and 35, a pipe of 22 gets the row of 28. A pipe of 40 finds none and
    // falls through to the message, as does an unknown key.
    if (const auto found = aInsulations.find(insulation); found != aInsulations.end())
        for (const RcDaemmReihe_t_& row : found->second)
            if (row.fDiameter >= dn)
                return row;
    error(RCALC_IE_DAEMM_NOT_FOUND,
          {core::Variant(elementId), insulation.Main.text(), insulation.Sub1.text(), core::Variant(dn)});
    return std::nullopt;
}

std::optional<RcKompNenn_t_> RcNet_t_::findComponentSize(const ZqSub2Key_t_& product, float dn) {
    const auto found = aComponents.find(std::pair(product, dn));
    return found == aComponents.end() ? std::nullopt : std::optional(found->second);
}

ZqElementsABC_t_* RcNet_t_::listElement(std::uint32_t id) const {
    // An empty table means the ids were too large for one, so the list searches itself. Otherwise
    // unused ids inside the table and ids beyond its end both give null.
    if (aById.empty())
        return pElemList->getElem(id);
    return id < aById.size() ? aById[id] : nullptr;
}

std::optional<std::int32_t> RcNet_t_::elementType(std::int32_t id) const {
    const ZqElementsABC_t_* e = listElement(static_cast<std::uint32_t>(id));
    return e ? std::optional(static_cast<std::int32_t>(e->getKind())) : std::nullopt;
}

// The project's own rows take precedence over the catalogue's. The caller receives a copy, so
// changing it does not alter the stored rows; a strategy known to neither table gives an empty
// list.
std::vector<RcStratReihe_t_> RcNet_t_::strategyRows(const ZqMainKey_t_& strategy) {
    if (const auto own = aProjectStrat.find(strategy); own != aProjectStrat.end())
        return own->second;
    const auto found = aCatalogStrat.find(strategy);
    if (found == aCatalogStrat.end())
        return {};
    // The project takes its own copy on first use, so that later edits of the catalogue leave its sizes alone. The
    // copy goes into the project's tables, name first: rows without a name in the catalogue stop the run there.
    if (pStrategyTables)
        pStrategyTables->copyIntoProject(strategy, found->second);
    // From here on `readStrategy` finds the strategy too, and the next request returns from the
    // first branch without copying into the project again.
    aProjectStrat.emplace(strategy, found->second);
    return found->second;
}

std::optional<RcStratReihe_t_> RcNet_t_::readStrategy(const ZqMainKey_t_& strategy, float dn) const {
    const auto own = aProjectStrat.find(strategy);
    if (own == aProjectStrat.end())
        return std::nullopt;
    for (const RcStratReihe_t_& row : own->second)
        if (row.fDN == dn)
            return row;
    return std::nullopt;
}

void RcNet_t_::findFluidState() {
    const float mean = (params().tVor + params().tRue) / 2;
    // Cleared before the search, so that after a failure `fluidState()` gives null and not the
    // state of an earlier search.
    aFluid.reset();
    if (const auto found = aFluids.find(params().keyMedium); found != aFluids.end()) {
        for (const RcWaermZust_t_& row : found->second) {
            // Supply 70 and return 55 give a mean of 62.5; with rows at 60 and 65 the row at 65 is
            // taken. There is no interpolation, and a mean above the last row ends in the message.
            if (row.fTemp >= mean) {
                aFluid = row;
                return;
            }
        }
    }
    error(RCALC_IE_WAERMTR_NOT_FOUND,
          {core::Variant(pRoot->id()), params().keyMedium.Main.text(), core::Variant(static_cast<double>(mean))});
}

void RcNet_t_::error(std::int32_t number, corelib::ZqFrame_t_::Arguments arguments) {
    pFrame->ZqErrorMsg(corelib::ZqModulRC, number, corelib::ZqErrKindError, std::move(arguments));
}

// Filters by the flags as they are at the time of the call, so the result does not follow later
// changes, but it can be used while a loop changes flags.
std::vector<RcElementsABC_t_*> RcNet_t_::elements() const {
    std::vector<RcElementsABC_t_*> result;
    result.reserve(aAll.size());
    for (RcElementsABC_t_* e : aAll)
        if (inCalculation(*e))
            result.push_back(e);
    return result;
}

std::vector<RcElementsABC_t_*> RcNet_t_::ofKind(std::initializer_list<std::uint32_t> kinds) const {
    std::vector<RcElementsABC_t_*> result;
    // The kind is tested first, from the compact list, so the flags are read only for elements of
    // a wanted kind.
    for (std::size_t i = 0; i < aAll.size(); ++i)
        if (std::find(kinds.begin(), kinds.end(), aKinds[i]) != kinds.end() && inCalculation(*aAll[i]))
            result.push_back(aAll[i]);
    return result;
}

std::vector<RcElementsABC_t_*> RcNet_t_::allOfKind(std::uint32_t kind) const {
    std::vector<RcElementsABC_t_*> result;
    for (std::size_t i = 0; i < aAll.size(); ++i)
        if (aKinds[i] == kind)
            result.push_back(aAll[i]);
    return result;
}

void RcNet_t_::InNet::iterator::skip() {
    // Also run by the constructor, so `begin()` already stands on a calculation element. When none
    // is left, the index stops at the list size and equals `end()`.
    while (nAt < pAll->size() && !inCalculation(*(*pAll)[nAt]))
        ++nAt;
    fetchAheadUp<RcFetch::FlagsAndLinks>(*pAll, nAt);
}

const std::vector<RcElementsABC_t_*>& RcNet_t_::calcElements() {
    // Flags that change after the first call are not seen here: `bKept` is not reset in this code.
    // `unlockAll` switches to this list as well once it exists.
    if (!bKept) {
        aKept.clear();
        aKept.reserve(aAll.size());
        aKeptKinds.clear();
        aKeptKinds.reserve(aAll.size());
        for (std::size_t i = 0; i < aAll.size(); ++i)
            if (inCalculation(*aAll[i])) {
                aKept.push_back(aAll[i]);
                aKeptKinds.push_back(aKinds[i]);
            }
        bKept = true;
    }
    return aKept;
}

std::span<ZqElementsABC_t_* const> RcNet_t_::extrasOf(std::uint32_t mainId) const {
    // The range found among the main ids applies to `aExtras` as well, because both lists share
    // their positions. For mains 5, 5, 9 the id 5 gives the first two extras; an id without extras
    // gives an empty span.
    const auto [from, to] = std::equal_range(aExtraMains.begin(), aExtraMains.end(), mainId);
    return {aExtras.data() + (from - aExtraMains.begin()), static_cast<std::size_t>(to - from)};
}

const RcNet_t_::SideTree& RcNet_t_::sideTree(RcElementsABC_t_* start) {
    const auto known = aSides.find(start);
    if (known != aSides.end())
        return known->second;
    // A map does not move its entries, so references to one side stay valid when another side is
    // added.
    SideTree& side = aSides[start];
    // Depth first, children in opening order, as the analysis orders a side. The walk also notes each element's
    // id and the opening of its parent that leads to it, while the element and its parent's openings are at hand,
    // so that no later loop reads the side's elements again.
    struct Step {
        RcElementsABC_t_* element;
        // Position in `side.order` of the element that pushed this step, known by then because a
        // parent is numbered before its children are stacked.
        std::uint32_t parent;
        std::uint16_t via;
    };
    std::vector<Step> stack{{start, SideTree::npos, 0}};
    std::vector<std::uint32_t>& ids = side.ids;
    while (!stack.empty()) {
        const Step step = stack.back();
        RcElementsABC_t_* e = step.element;
        stack.pop_back();
        if (!stack.empty())
            stack.back().element->prefetchLinks();
        const auto at = static_cast<std::uint32_t>(side.order.size());
        side.order.push_back(e);
        side.parent.push_back(step.parent);
        side.via.push_back(step.via);
        ids.push_back(e->getId());
        side.kinds.push_back(e->getKind());
        side.consumers.push_back(e->hasHkData() ? 1 : 0);
        const RcChildren children = treeChildren(*e);
        // Pushed last to first, so that the first child is popped first and its whole subtree is
        // numbered before the next child.
        for (std::size_t i = children.size(); i > 0; --i) {
            RcElementsABC_t_* child = children[i - 1];
            child->prefetchFlags();
            // The first opening linked to the child, as the element's own look-up finds it.
            std::uint16_t via = 0;
            for (std::uint16_t o = 0; o < e->getOpenCount(); ++o)
                if (e->open(o).lLinkedElemNum == child->getId()) {
                    // Stored plus one, so that 0 is left for the start: a child at opening index 1
                    // is noted as 2.
                    via = static_cast<std::uint16_t>(o + 1);
                    break;
                }
            stack.push_back({child, at, via});
        }
    }
    // Children follow their parent in opening order, so counting and filling by position keeps that order.
    side.first.assign(side.size() + 1, 0);
    // Each child is counted one slot after its parent, and the running sum below turns the counts
    // into start positions. Parents (none, 0, 1, 0) give counts 0, 2, 1, 0, 0, then starts 0, 2,
    // 3, 3, 3, and `kids` becomes 1, 3, 2.
    for (std::size_t i = 1; i < side.size(); ++i)
        ++side.first[side.parent[i] + 1];
    for (std::size_t i = 1; i <= side.size(); ++i)
        side.first[i] += side.first[i - 1];
    side.kids.resize(side.size() > 0 ? side.size() - 1 : 0);
    // A working copy, because each start moves on as children are filled in while `first` has to
    // keep the original values.
    std::vector<std::uint32_t> fill(side.first.begin(), side.first.end() - 1);
    for (std::uint32_t i = 1; i < side.size(); ++i)
        side.kids[fill[side.parent[i]]++] = i;
    side.last.resize(side.size());
    // Runs from the back because children have higher positions than their parent, so their ends
    // are known already. A subtree ends where that of its last child ends; a leaf at position 3
    // ends at 4.
    for (std::uint32_t i = static_cast<std::uint32_t>(side.size()); i-- > 0;) {
        const std::span<const std::uint32_t> kids = side.children(i);
        side.last[i] = kids.empty() ? i + 1 : side.last[kids.back()];
    }
    if (!aById.empty()) {
        side.atId.assign(aById.size(), SideTree::npos);
        for (std::uint32_t i = 0; i < side.size(); ++i)
            if (const std::uint32_t id = ids[i]; id < side.atId.size())
                side.atId[id] = i;
    } else {
        side.byElement.reserve(side.size());
        for (std::uint32_t i = 0; i < side.size(); ++i)
            side.byElement.emplace_back(side.order[i], i);
        // Ordered by element for the binary search in `position`, which takes this route when
        // `atId` is empty.
        std::sort(side.byElement.begin(), side.byElement.end());
    }
    return side;
}

std::uint32_t RcNet_t_::SideTree::position(const RcElementsABC_t_* e) const {
    if (atId.empty()) {
        // Paired with 0, the lowest position, so the search cannot pass the entry of `e`.
        const auto found = std::lower_bound(byElement.begin(), byElement.end(), std::make_pair(e, std::uint32_t{0}));
        return found != byElement.end() && found->first == e ? found->second : npos;
    }
    const std::uint32_t id = e->getId();
    const std::uint32_t at = id < atId.size() ? atId[id] : npos;
    // An equal id is not enough: the entry must hold this very element, otherwise it counts as not
    // in the side.
    return at != npos && order[at] == e ? at : npos;
}

const std::vector<RcElementsABC_t_*>& RcNet_t_::line(RcElementsABC_t_* x) {
    const std::uint32_t id = x->getId();
    // Grown to the size of the id table at once where there is one, so that later ids up to the
    // largest need no further resizing.
    if (id >= aLineOf.size())
        aLineOf.resize(std::max<std::size_t>(static_cast<std::size_t>(id) + 1, aById.size()), 0);
    // Entries are the place plus one: the first line walked is noted as 1 and lies in `aLines[0]`.
    // Only the element asked for gets an entry; another member of the same line causes its own
    // walk.
    if (aLineOf[id] != 0)
        return aLines[aLineOf[id] - 1];
    // A deque keeps its existing entries in place when it grows at the end, so lines handed out
    // earlier stay valid.
    std::vector<RcElementsABC_t_*>& made = aLines.emplace_back();
    aLineOf[id] = static_cast<std::uint32_t>(aLines.size());
    RcNetIter_t_ it;
    for (it.init(x); it.ok(); it.next())
        made.push_back(it.curr());
    return made;
}

void RcNet_t_::unlockAll(std::uint32_t bits) {
    // Unlocking changes neither flag the choice reads, so the elements are picked as the one walk passes them.
    // An element with nothing to clear is left as it is: a large net does not fit the cache, and every line
    // written to is written back to memory once the walk has passed it.
    const std::vector<RcElementsABC_t_*>& all = bKept ? aKept : aAll;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The locks and the flags that say whether an element is in the calculation are in its head.
        if (bits == 0)
            fetchAheadUp<RcFetch::Head>(all, i);
        else
            fetchAheadUp<RcFetch::Flags>(all, i);
        RcElementsABC_t_* e = all[i];
        // The kept list was filtered when it was built, so the test is needed only while the loop
        // runs over all elements.
        if (!bKept && !inCalculation(*e))
            continue;
        if (bits == 0) {
            if (e->isLocked())
                e->unlock();
        } else if (e->getCalcFlag(bits)) {
            e->clearCalcFlag(bits);
        }
    }
}

}  // namespace pipecalc
