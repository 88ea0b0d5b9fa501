/// The calculation net: the part of a drawn pipe net that hangs from its real root, the catalogue rows a run reads
/// once at its start, the run's flags and start elements, and the look-ups the element calculations make.
/// Temperatures °C, masses kg/s, pressures Pa, sizes m.
#pragma once

#include "bldmodel/net/element_list.h"
#include "pipecalc/calc/path_lists.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/strategy_source.h"
#include "pipecalc/records/net_access.h"
#include "pipecalc/records/radiator_design.h"
#include "pipecalc/vdi/calc_errors.h"

#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace pipecalc {

/// Net flags beyond the parameter switches.
enum RcRunFlag_t_ : std::uint32_t {
    RcRun_Iterate = RcNet_Iterate,
    RcRun_Calculated = 0x40,
    RcRun_Pumps = 0x100,
    RcRun_PumpSection = 0x200,
    RcRun_Iterating = 0x2000,
    /// Cleared at the start of every run.
    RcRun_Cleared = 0x2FC0,
};

/// The element's calculation flags the analysis adds to those of the element model.
enum RcTreeFlag_t_ : std::uint32_t {
    RcTree_Branch = 0x1,
    RcTree_End = 0x2,
    RcTree_Supply = 0x4,
    RcTree_Return = 0x8,
    RcTree_RingStart = 0x20,
    RcTree_StretchStart = 0x40,
    RcTree_BypassJoint = 0x8000,
    RcTree_OnlyStoppers = 0x20000,
    /// An element the locked-element check counts as part of a loop of the drawing.
    RcTree_LoopMark = 0x1000000,
};

/// The opening states of the calculation tree.
enum RcOpenState_t_ : std::int32_t { RcOpen_Unused = 0, RcOpen_FromParent = 1, RcOpen_ToChild = 2 };

/// The catalogue rows one run works with, read before the run and never again during it.
struct RcCalcCatalog {
    std::vector<RcRohrReihe_t_> pipes;
    std::vector<RcDaemmReihe_t_> insulations;
    std::vector<RcStratReihe_t_> projectStrategies;
    std::vector<RcStratReihe_t_> catalogStrategies;
    std::vector<RcKompNenn_t_> components;
    std::vector<RcWaermZust_t_> fluidStates;
    /// The room heating module's radiator design for the consumers sized by it; none without the module's records.
    std::shared_ptr<const RcRadiatorDesignSource> radiatorDesign;
    /// The project's and the catalogue's strategy tables: a strategy found only in the catalogue is copied, name
    /// and rows, into the project the first time a pipe is sized by it, so that a later change of the catalogue
    /// leaves the project's sizes alone. None when the run has no project (the copy then lasts for the run).
    RcStrategyTables* strategyTables = nullptr;
};

/// The calculation element behind a list element, null for helper elements.
inline RcElementsABC_t_* asRc(bldmodel::ZqElementsABC_t_* e) {
    return asCalcElement(e);
}

class RcNet_t_ : public RcNetAccess {
public:
    /// The net of `root`, over the list that holds it and the frame that collects the messages.
    RcNet_t_(RcROOT_t_& root, bldmodel::ZqCalcElementList_t_& list, corelib::ZqFrame_t_& frame,
             const RcCalcCatalog& catalog);

    // What the element calculations ask of the net.

    corelib::ZqFrame_t_& frame() override { return *pFrame; }
    const RcWaermZust_t_* fluidState() const override { return aFluid ? &*aFluid : nullptr; }
    /// The stored switches, with the mode flag of the pass that is running.
    std::uint32_t netFlags() const override;
    float supplyTemp() const override { return params().tVor; }
    float returnTemp() const override { return params().tRue; }
    bool returnPassRunning() const override { return bBackSide; }
    /// None when the size is not in the series or its row has no inner diameter.
    std::optional<RcRohrReihe_t_> findPipeSeries(const ZqSub1Key_t_& pipe, float dn) override;
    std::optional<RcDaemmReihe_t_> findInsulation(const ZqSub1Key_t_& insulation, float dn,
                                                  std::int32_t elementId) override;
    bool hasComponentCatalogue() const override { return !aComponents.empty(); }
    std::optional<RcKompNenn_t_> findComponentSize(const ZqSub2Key_t_& product, float dn) override;
    std::optional<std::int32_t> elementType(std::int32_t id) const override;
    std::vector<RcStratReihe_t_> strategyRows(const ZqMainKey_t_& strategy) override;
    /// The project's row of the strategy for exactly this size; none when the project has not that strategy, or has
    /// it without this size. A strategy that is only in the catalogue is not taken over by asking.
    std::optional<RcStratReihe_t_> readStrategy(const ZqMainKey_t_& strategy, float dn) const;

    /// As above, and reports a missing pipe row (message 3, pipes only) or a row without inner diameter (39).
    std::optional<RcRohrReihe_t_> findPipeSeries(const ZqSub1Key_t_& pipe, float dn, std::int32_t elementId);
    /// Positions the fluid on the first state at or above the mean design temperature; message 7 when none.
    void findFluidState();
    const RcRadiatorDesignSource* radiatorDesign() const { return aDesign.get(); }

    // Flags and parameters of the root.

    RcNetParams_t_& params() { return pRoot->net; }
    const RcNetParams_t_& params() const { return pRoot->net; }
    bool getFlag(std::uint32_t bits) const { return (params().nFlags & bits) != 0; }
    void setFlag(std::uint32_t bits) { params().nFlags |= bits; }
    void clearFlag(std::uint32_t bits) { params().nFlags &= ~bits; }
    bool cancelled() const { return pFrame->hasCancelError(); }
    void error(std::int32_t number, corelib::ZqFrame_t_::Arguments arguments = {});

    /// Whether `e` is one of the elements of the calculation: neither virtual (work flag 1) nor outside the net
    /// (database flag 1).
    static bool inCalculation(const RcElementsABC_t_& e) {
        return !e.getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) &&
               !e.getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);
    }
    /// The elements of the calculation.
    std::vector<RcElementsABC_t_*> elements() const;
    /// The same elements for the phases after the analysis: from then on no element joins or leaves the net, so
    /// they are gathered once, at the first call, and every later pass walks that list instead of filtering all
    /// elements again.
    const std::vector<RcElementsABC_t_*>& calcElements();
    /// The kind of each element of `calcElements()`, in the same order: a pass that looks for a few kinds reads
    /// this instead of every element.
    const std::vector<std::uint32_t>& calcKinds() {
        calcElements();
        return aKeptKinds;
    }
    /// For each element of `calcElements()`, whether all its openings are defined; empty until the link check
    /// has filled it. No opening changes its state after the analysis, so the passes after the check read this
    /// instead of every element's openings again.
    std::vector<std::uint8_t>& definedElements() { return aDefined; }
    /// The elements of the calculation, each tested when a loop reaches it: the same as `elements()` for a loop that
    /// changes the flags of no element it has yet to reach, without a pass of its own over all elements first.
    class InNet {
    public:
        class iterator {
        public:
            iterator(const std::vector<RcElementsABC_t_*>& all, std::size_t at) : pAll(&all), nAt(at) { skip(); }
            RcElementsABC_t_* operator*() const { return (*pAll)[nAt]; }
            iterator& operator++() {
                ++nAt;
                skip();
                return *this;
            }
            bool operator==(const iterator& other) const { return nAt == other.nAt; }

        private:
            void skip();
            const std::vector<RcElementsABC_t_*>* pAll;
            std::size_t nAt;
        };
        explicit InNet(const std::vector<RcElementsABC_t_*>& all) : pAll(&all) {}
        iterator begin() const { return {*pAll, 0}; }
        iterator end() const { return {*pAll, pAll->size()}; }

    private:
        const std::vector<RcElementsABC_t_*>* pAll;
    };
    InNet inNet() const { return InNet(aAll); }
    /// The elements of the calculation of the given kinds, in list order. The kinds are kept for the run, so that
    /// looking for the few roots, mixers or pumps of a large net reads no other element.
    std::vector<RcElementsABC_t_*> ofKind(std::initializer_list<std::uint32_t> kinds) const;
    /// Every element of the list in list order, whatever its flags.
    const std::vector<RcElementsABC_t_*>& allElements() const { return aAll; }
    /// The elements of the list of one kind in list order, whatever their flags; found without reading the
    /// other elements.
    std::vector<RcElementsABC_t_*> allOfKind(std::uint32_t kind) const;
    /// The additional elements (valves, components) that sit on the element with this id, in list order.
    std::span<bldmodel::ZqElementsABC_t_* const> extrasOf(std::uint32_t mainId) const;
    RcElementsABC_t_* getElement(std::uint32_t id) const { return asRc(listElement(id)); }
    /// The list element with this id, null when there is none; the list does not change during a run.
    bldmodel::ZqElementsABC_t_* listElement(std::uint32_t id) const;
    /// With `bits` 0 every element of the calculation is unlocked, otherwise those calc flags are cleared.
    void unlockAll(std::uint32_t bits);
    /// One side of the analysed net in tree order, top down, with the position of every element's parent in it
    /// (`npos` for the start). The trees do not change after the analysis, so the passes share one walk per side.
    struct SideTree {
        static constexpr std::uint32_t npos = ~0U;
        std::vector<RcElementsABC_t_*> order;
        std::vector<std::uint32_t> parent;
        /// The positions of the children of position i, in opening order: `kids[first[i]]` to `kids[first[i + 1]]`.
        std::vector<std::uint32_t> first;
        std::vector<std::uint32_t> kids;
        /// One past the last position of the subtree of position i: a subtree is one run of the order.
        std::vector<std::uint32_t> last;
        /// The opening of the parent that leads to position i (0 for the start).
        std::vector<std::uint16_t> via;
        /// The position of each element of the side by its id, `npos` for the ids of other elements: ids are dense
        /// in a list, so this costs one step per element where a search would sort them first.
        std::vector<std::uint32_t> atId;
        /// For a list with far larger ids (see `aById`): the elements with their positions, ordered by element.
        std::vector<std::pair<const RcElementsABC_t_*, std::uint32_t>> byElement;
        /// The element id, kind and whether it carries consumer data (`hasHkData`) at each position, so that a
        /// pass that only needs these reads none of the elements; none of them changes during a run.
        std::vector<std::uint32_t> ids;
        std::vector<std::uint32_t> kinds;
        std::vector<std::uint8_t> consumers;
        /// Whether each position is a path end (a consumer, a valve between the sides, a fed stopper), noted by the
        /// first pass that asks; empty before. The analysis asks twice in a row, with nothing changed between.
        mutable std::vector<char> pathEnd;

        std::size_t size() const { return order.size(); }
        /// A walk that climbs from an element parent by parent, one element after the other, waits on memory at
        /// every step of a large net. Told each element it takes, this asks for the elements some positions
        /// further up the side from memory, once the climb is longer than a branch. It is a hint only: the walk
        /// follows the elements' own parents, and a climb that leaves the side only loses the hints.
        class Climb {
        public:
            explicit Climb(const SideTree* side) : pSide(side) {}
            void took(const RcElementsABC_t_* e) {
                if (!pSide)
                    return;
                if (++nSteps == hintFrom) {
                    nHint = pSide->position(e);
                    for (int k = 0; k < ahead; ++k)
                        next();
                } else if (nSteps > hintFrom) {
                    next();
                }
            }

        private:
            static constexpr int ahead = 8;
            static constexpr int hintFrom = 3;
            void next();
            const SideTree* pSide;
            std::uint32_t nHint = npos;
            int nSteps = 0;
        };
        std::span<const std::uint32_t> children(std::size_t i) const {
            return {kids.data() + first[i], kids.data() + first[i + 1]};
        }
        /// The position of `e` in the side, `npos` when it is not in it.
        std::uint32_t position(const RcElementsABC_t_* e) const;
    };
    const SideTree& sideTree(RcElementsABC_t_* start);
    /// The elements of the line of `x` (the line walk from `x`), kept for the run like the side trees: the passes
    /// spread their excesses line by line many times over.
    const std::vector<RcElementsABC_t_*>& line(RcElementsABC_t_* x);
    /// The elements of a merged line, top down, kept by the pipe that stands for the line.
    void noteMergedLine(const RcElementsABC_t_* head, std::vector<RcElementsABC_t_*> members) {
        aMergedLines[head] = std::move(members);
    }
    /// Null when `head` stands for no merged line.
    const std::vector<RcElementsABC_t_*>* mergedLine(const RcElementsABC_t_* head) const {
        const auto found = aMergedLines.find(head);
        return found == aMergedLines.end() ? nullptr : &found->second;
    }

    RcROOT_t_* pRoot;
    bldmodel::ZqCalcElementList_t_* pElemList;
    corelib::ZqFrame_t_* pFrame;
    RcElementsABC_t_* pStartTo = nullptr;
    RcElementsABC_t_* pStartBack = nullptr;
    std::uint16_t nOpenTo = 0;
    std::uint16_t nOpenBack = 0;
    /// 1 while the passes work with the ideal masses, 0 with the real ones.
    std::int32_t nCalcPass = 1;
    bool bBackSide = false;
    /// Pa, what the return side leaves over the generator; result of the pressure pass.
    double pPumpReserve = 0;
    /// For every element of each side, the path ends whose way to the root passes through it.
    ZqPathList_t_ aPathsTo;
    ZqPathList_t_ aPathsBack;

private:
    std::vector<RcElementsABC_t_*> aAll;
    std::vector<RcElementsABC_t_*> aKept;
    std::vector<std::uint32_t> aKeptKinds;
    std::vector<std::uint8_t> aDefined;
    /// The kind of each element of `aAll`.
    std::vector<std::uint32_t> aKinds;
    bool bKept = false;
    /// The list's elements by id: a look-up by id is one step instead of a search through all elements.
    std::vector<bldmodel::ZqElementsABC_t_*> aById;
    /// The sizes of one pipe series in ascending order.
    struct Series {
        ZqSub1Key_t_ key;
        std::vector<RcRohrReihe_t_> rows;
    };
    /// The row of `dn` in the series of `pipe`, null when there is none.
    const RcRohrReihe_t_* pipeRow(const ZqSub1Key_t_& pipe, float dn);

    /// Series in key order; the passes ask for the same series many times in a row, so the last one found is
    /// tried first.
    std::vector<Series> aSeries;
    std::size_t nLastSeries = 0;
    std::map<ZqSub1Key_t_, std::vector<RcDaemmReihe_t_>> aInsulations;
    std::map<ZqMainKey_t_, std::vector<RcStratReihe_t_>> aProjectStrat;
    std::map<ZqMainKey_t_, std::vector<RcStratReihe_t_>> aCatalogStrat;
    RcStrategyTables* pStrategyTables = nullptr;
    std::unordered_map<const RcElementsABC_t_*, std::vector<RcElementsABC_t_*>> aMergedLines;
    std::map<std::pair<ZqSub2Key_t_, float>, RcKompNenn_t_> aComponents;
    std::map<ZqMainKey_t_, std::vector<RcWaermZust_t_>> aFluids;
    std::optional<RcWaermZust_t_> aFluid;
    std::map<RcElementsABC_t_*, SideTree> aSides;
    /// The lines walked so far, and by element id the place of its line among them plus one, 0 for none: a
    /// large net asks for thousands of lines many times over, and a table by id is quicker to reach than a map.
    std::deque<std::vector<RcElementsABC_t_*>> aLines;
    std::vector<std::uint32_t> aLineOf;
    std::shared_ptr<const RcRadiatorDesignSource> aDesign;
    /// The additional elements ordered by the id of their main element, and in list order for each: the
    /// elements of one main element are one run of `aExtras`.
    std::vector<std::uint32_t> aExtraMains;
    std::vector<bldmodel::ZqElementsABC_t_*> aExtras;
};

inline void RcNet_t_::SideTree::Climb::next() {
    if (nHint == npos)
        return;
    nHint = pSide->parent[nHint];
    if (nHint != npos)
        pSide->order[nHint]->prefetchFlags();
}

/// What a loop reads of each element: its calculation values and its record, everything, or only its flags;
/// with or without its openings; or only its head, for a loop that locks or unlocks; or what the pressure walks
/// read.
enum class RcFetch { All, Whole, Flags, FlagsAndLinks, Head, Pressures };

/// A large net does not fit the cache, and a pass waits on memory for every element it reaches. A loop over a
/// list of elements that stands at `i` asks for the elements some places further on, and for their openings a few
/// places later, once their heads have arrived. `Up` for a loop that counts up, else down. Asking for more than
/// a loop reads costs it time: the fetches then wait on each other.
template <bool Up, RcFetch What = RcFetch::All>
inline void fetchAhead(std::span<RcElementsABC_t_* const> order, std::size_t i) {
    constexpr std::size_t far = 12;
    constexpr std::size_t near = 6;
    const auto at = [&](std::size_t d) -> RcElementsABC_t_* {
        if constexpr (Up)
            return i + d < order.size() ? order[i + d] : nullptr;
        else
            return i >= d && i - d < order.size() ? order[i - d] : nullptr;
    };
    if (RcElementsABC_t_* e = at(far)) {
        if constexpr (What == RcFetch::All)
            e->prefetchCalc();
        else if constexpr (What == RcFetch::Whole)
            e->prefetchWhole();
        else if constexpr (What == RcFetch::Head)
            e->prefetchWorkFlags();
        else if constexpr (What == RcFetch::Pressures)
            e->prefetchPressures();
        else
            e->prefetchFlags();
    }
    if constexpr (What != RcFetch::Flags && What != RcFetch::Head)
        if (RcElementsABC_t_* e = at(near))
            e->prefetchLinks();
}
template <RcFetch What = RcFetch::All>
inline void fetchAheadUp(std::span<RcElementsABC_t_* const> order, std::size_t i) {
    fetchAhead<true, What>(order, i);
}
template <RcFetch What = RcFetch::All>
inline void fetchAheadDown(std::span<RcElementsABC_t_* const> order, std::size_t i) {
    fetchAhead<false, What>(order, i);
}

}  // namespace pipecalc
