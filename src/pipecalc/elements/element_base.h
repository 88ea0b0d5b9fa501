/// The base of every pipe-net element: the building model's element with the calculation part, the record
/// accessors of the kinds, and what the calculation combines of them: pressure drops, temperatures at mixers,
/// heat loss, sizing and fitting coefficients.
#pragma once

#include "bldmodel/net/element_base.h"
#include "pipecalc/elements/calc_part.h"
#include "pipecalc/elements/group_data.h"
#include "pipecalc/records/component_record.h"
#include "pipecalc/records/pipe_record.h"
#include "pipecalc/records/pump_record.h"
#include "pipecalc/records/radiator_record.h"
#include "pipecalc/records/valve_record.h"
#include "platform/core/variant.h"

#include <memory>
#include <optional>
#include <vector>

namespace bldmodel {
class ZqDataContainer_t_;
struct ZqColorInfo_t_;
}  // namespace bldmodel

namespace datalink {
class CZQCMDatasource;
}
namespace bldmodel {
class ZqNetChildIterator_t_;
class ZqElementList_t_;
class Zq3dInscriptionContainer_t_;
struct ZqInfo_t_;
struct ZqCalcData_t_;
struct ZqColorElementInfo_t_;
template <class Entry>
struct ZqNameTable_t_;
}  // namespace bldmodel

namespace pipecalc {

class RcPipeSeriesSource_t_;

/// What a pipe-net window keeps for the elements the user adds: the catalogue choices that a new pipe or valve
/// starts with.
class RcStartValueSource_t_ {
public:
    virtual ~RcStartValueSource_t_() = default;
    virtual void applyPipeStartValues(RcElementRohr_t_& pipe) const = 0;
    /// The valve start record of a valve of element kind `elementType`.
    virtual void applyValveStartValues(std::int32_t elementType, RcElementVentil_t_& valve) const = 0;
};

class RcElementsABC_t_ : public bldmodel::ZqElementsABC_t_, public RcCalcPart {
public:
    /// The 1-based opening the calculation enters the element by: its input, the first opening while none is set.
    std::uint16_t inputOpening() const { return getInputRef() > 0 ? getInputRef() : 1; }
    /// The kind a target result gets when no fitting joins its ends.
    static constexpr std::int32_t noLinkKind = 14;
    RcElementsABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant);
    RcElementsABC_t_(const RcElementsABC_t_& other);
    /// Never takes the other's corresponding element, net, openings' records, variables or joined elements.
    RcElementsABC_t_& operator=(const RcElementsABC_t_& other);
    ~RcElementsABC_t_() override;

    // The operations the pipe net adds to the element interface.

    virtual void writeLeafData(RcLeafData& rows, std::int32_t& row) const;
    virtual void writeGroupData(RcGroupData& rows) const;
    /// The element's row of the strand list (running number, id, valve line, throttle); advances `row`.
    void addStrangRow(datalink::CZQCMDatasource& source, std::int32_t& row) const;
    /// The element's row of the list of one strand, the source grown to hold it: id, number, kind, variant, a
    /// blank, the kind's size, real and ideal mass flow, velocity, medium temperature (of the element it sits on
    /// for an extra element), static pressure, the kind's two drops, valve line, throttle. Advances `row`.
    void addStrangElementRow(datalink::CZQCMDatasource& source, std::int32_t& row) const;
    /// The calculated values of that row, each none where the element holds no such value.
    struct StrandValues {
        std::optional<float> size, real, ideal, velocity, temperature, staticPressure, lineDrop, ownDrop, valveLine,
            throttle;
    };
    /// The kind's size and drops, the flow of the element it sits on (or its own) and its pressures, as far as
    /// the element holds them.
    virtual StrandValues strandValues() const;
    virtual RcElementsABC_t_* setNet(RcNetAccess* net);
    virtual RcNetAccess* getNet() { return nullptr; }
    virtual RcElementRohr_t_* getPipeData() { return nullptr; }
    virtual RcElementHk_t_* getRadiatorData() { return nullptr; }
    /// Index 0 the element's valve; a pipe with joined valves walks them.
    virtual RcElementVentil_t_* getValveData(int index) {
        (void)index;
        return nullptr;
    }
    virtual RcElementPumpe_t_* getPumpData() { return nullptr; }
    virtual RcElementKomp_t_* getComponentData() { return nullptr; }
    /// Resets the calculated values (`results`) or what the analysis found.
    virtual void clearCalc(bool results);

    // What the element holds of its values (`nHeldValues`), counted only for the id the marks were given for.

    bool holds(std::uint32_t bits) const { return nHeldFor == getId() && RcCalcPart::holds(bits); }
    bool holdsOpenValue(int nOpenId, RcOpenValue_t_ value) const { return holds(heldBits(nOpenId, value)); }
    bool holdsResults() const { return holds(RcHeld_Results); }
    /// Whether the results held include the one that `missing` marks missing (`RcHeld_NoReal`,
    /// `RcHeld_NoReturnTemp`).
    bool holdsResult(std::uint32_t missing) const { return holdsResults() && !(nHeldValues & missing); }
    bool holdsReal() const { return holdsResult(RcHeld_NoReal); }
    bool holdsReturnTemp() const { return holdsResult(RcHeld_NoReturnTemp); }
    /// Holds the results with the one `missing` marks among them, as a value put one by one does.
    void holdResult(std::uint32_t missing) {
        hold(RcHeld_Results);
        nHeldValues &= ~missing;
    }
    void holdReal() { holdResult(RcHeld_NoReal); }
    void hold(std::uint32_t bits) { setHeld(bits, true); }
    void holdOpenValue(int nOpenId, RcOpenValue_t_ value) { hold(heldBits(nOpenId, value)); }
    /// Marks `bits` held or not; marks given for another id are dropped first.
    void setHeld(std::uint32_t bits, bool held);
    void settleRun(bool cameThrough, bool realRun = true);
    /// Gives the element another id, as a client renumbers it; it stays the element it was and keeps what it holds.
    void renumber(std::uint32_t id) {
        if (nHeldFor == getId())
            nHeldFor = id;
        setId(id);
    }
    /// `value` where the element holds its results, else an empty variant.
    core::Variant heldResult(const core::Variant& value) const { return holdsResults() ? value : core::Variant(); }
    /// `value` where the element holds the real mass flow (`holdsReal`), else an empty variant.
    core::Variant heldReal(const core::Variant& value) const { return holdsReal() ? value : core::Variant(); }
    /// `value` where the element holds its results, else none.
    std::optional<float> heldNumber(float value) const { return holdsResults() ? std::optional(value) : std::nullopt; }

    // Overrides of the building model's element.

    /// A new pipe or valve takes the start values of its window, when the window is a pipe net's.
    void getStartValues(const bldmodel::ZqNetKindContext_t_& kind) override;
    std::int16_t hasSameData(const bldmodel::ZqElementsABC_t_* other) const override;
    /// The columns of the kind's form, in pipecalc/net/mask_data.cpp.
    std::int32_t copyMaskData(bldmodel::ZqDataContainer_t_* container, bldmodel::ZqMaskPair_t_* pair, bool toMask,
                              std::uint16_t part, const std::int16_t* fields) override;
    std::int32_t getColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t part) override;
    /// The fitting that joins the ends a target result reports: a two-way joint, tee or cross by their number;
    /// null, with the result's kind 14, for any other number.
    bldmodel::ZqElementsABC_t_* createLink(bldmodel::ZqTargetResult_t_& result) override;
    /// Puts itself on its layer of the pipe net's DXF output, then draws its 2D form.
    void drawDxf(bldmodel::ZqNetViewABC_t_& data) override;
    /// The layer after the building model's own: 0 hot pipes, 1 cold pipes, 2 radiators, 3 components, 4
    /// connections; -1 the current one.
    virtual std::int32_t dxfLayer() const { return dxfLayerComponent; }
    static constexpr std::int32_t dxfLayerHot = 0;
    static constexpr std::int32_t dxfLayerCold = 1;
    static constexpr std::int32_t dxfLayerRadiator = 2;
    static constexpr std::int32_t dxfLayerComponent = 3;
    static constexpr std::int32_t dxfLayerConnection = 4;
    /// Writes the switched-on lines of the kind's list; kinds without a list write the debug inscription only.
    bool getInscription(bldmodel::ZqNetViewABC_t_& data, bldmodel::ZqRect_t_* rect, bldmodel::ZqElementInfo_t_** kernel,
                        bldmodel::ZqElementInfo_t_** module, bool onlyText) override;

    /// Where an element's inscription lines are written, and how an enumeration value turns into its text.
    struct Inscription {
        bldmodel::Zq3dInscriptionContainer_t_& container;
        const RcPipeSeriesSource_t_* pipes = nullptr;       ///< the window's pipe series, for a pipe's dimensions
        const bldmodel::ZqCalcData_t_* calcData = nullptr;  ///< knows the rooms' names
        /// The net's elements, in which a line that shows a value of the corresponding element looks it up: an
        /// edit since the last calculation may have taken that element away.
        const bldmodel::ZqElementList_t_* elements = nullptr;
        void value(const bldmodel::ZqInfo_t_& info, const core::Variant& v) const;
        void flag(const bldmodel::ZqInfo_t_& info, bool on) const;
    };
    bldmodel::ZqColorValueType_t_ conditionColor(bldmodel::ZqNetViewABC_t_& data, std::int32_t areaColor,
                                                 std::int32_t& color) override;
    /// The value of the line that colours the element's entry among the window's colour items, and that line's
    /// settings; false when the entry has no such line or the element gives no value for it. The pipe series,
    /// the file context and the net's elements are the window's, as an inscription line reads them.
    bool colorValue(const bldmodel::ZqNameTable_t_<bldmodel::ZqColorElementInfo_t_>& colorItems,
                    const RcPipeSeriesSource_t_* pipes, const bldmodel::ZqCalcData_t_* calcData,
                    const bldmodel::ZqElementList_t_* elements, const bldmodel::ZqColorInfo_t_*& item,
                    core::Variant& value);
    /// The flag name of the kind's inscription list, -1 for kinds without one.
    virtual std::int32_t inscriptionList() const { return -1; }
    /// Where the text goes from its start: across the element's X base, at the inscription distance.
    virtual void setInscriptionDirection(bldmodel::ZqNetViewABC_t_& data,
                                         bldmodel::Zq3dInscriptionContainer_t_& container);
    /// Adds the line of one item code; false for a code the kind does not know.
    virtual bool addInscriptionLine(const Inscription& out, const bldmodel::ZqInfo_t_& info);
    /// The lines all kinds with a list share: number, running number, room, and the two masses.
    bool addCommonLine(const Inscription& out, const bldmodel::ZqInfo_t_& info, bool withMasses);
    /// Writes the visible lines of `list` under the list's flag; false when none of them is visible. A test run
    /// stops once the container has what it needs.
    bool writeInscriptionLines(bldmodel::ZqNetViewABC_t_& data, bldmodel::Zq3dInscriptionContainer_t_& container,
                               std::int32_t flag, const bldmodel::ZqElementInfo_t_& list);
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) override;
    std::uint32_t io(std::istream* in, std::ostream* out, std::int16_t version) override;

    std::int32_t id() const { return static_cast<std::int32_t>(getId()); }
    // The corresponding element, the line's pipe and the joined elements are members of the calculation part.

    /// Takes what the calculation found of `other`: its flags (keeping this element's joined mark), its input
    /// opening, results and masses, its corresponding element and simultaneity factor.
    void copyCalcState(const RcElementsABC_t_& other);
    void setCorrElem(RcElementsABC_t_* element, bool force);
    /// The element named by `CorrElemNum` when it is of the same kind and names this one back. Outside a
    /// calculation this, not `pCorrElem`, is the partner: an edit may have destroyed the element the last run
    /// linked, and only the next run renews the link.
    RcElementsABC_t_* getCorrElem(const bldmodel::ZqElementList_t_& list) const;
    void syncCorrFlag();
    void mergeJoinedList(const RcElementsABC_t_& other);
    /// Shows what the line's pipe `head` was calculated with: masses, size, velocity and its status, gradient,
    /// temperature, static pressure and the drops of the strand up to the line. What adds up over the net (the
    /// throttle, the heat loss of the pipe record) and the lengths stay the element's own.
    void takeLineResults(const RcElementsABC_t_& head);
    void clearChildren();
    RcElementsABC_t_* getLinkedElem(std::uint16_t n) const;

    bool isNetEnd() const;
    bool isFloorEnd() const;
    bool hasHkData() const;
    bool isPumpTransitionOrEValve() const;
    bool isFullyLinked() const;
    /// Whether the element's third opening leads through a pipe or bend to a stopper that is no floor end.
    bool hasStopperBranch() const;
    /// Asks for what a pass reads of the element: its head, its calculation values and opening records and the
    /// record of its kind, which follows them. A loop over many elements calls this some places ahead, and
    /// `prefetchLinks` a few places later, once the head has arrived, so that the fetches from memory overlap
    /// instead of each waiting for the one before. Only the lines the passes read are asked for: a line fetched
    /// for nothing takes the place in the cache of one that is read again.
    void prefetchCalc() const {
        prefetchHead();
        const auto values = reinterpret_cast<std::uintptr_t>(passValuesBegin());
        fetchLines(values, reinterpret_cast<std::uintptr_t>(this) + sizeof(RcElementsABC_t_) + 192 - values);
    }
    /// What a loop that resets the results reads and writes: the same lines, and more of the kind's record.
    void prefetchWhole() const {
        prefetchCalc();
        fetchLines(reinterpret_cast<std::uintptr_t>(this) + sizeof(RcElementsABC_t_) + 192, 64);
    }
    /// Only the lines of the flags, for a loop that reads little more of each element.
    void prefetchFlags() const {
        prefetchHead();
        bldmodel::fetchAhead(&calcFlags);
    }
    /// What the pressure walks read: the head, the values from the kind and flags on with the openings' records,
    /// and the start of the kind's record, where a pipe keeps its joints' drop and its series. The size variables
    /// before the values and the rest of the record are left out: on a large net the walk waits for the fetches
    /// it has asked for, and each line less is one fetch less per element.
    void prefetchPressures() const {
        prefetchHead();
        const auto values = reinterpret_cast<std::uintptr_t>(&calcKind);
        fetchLines(values, reinterpret_cast<std::uintptr_t>(this) + sizeof(RcElementsABC_t_) + 96 - values);
    }
    /// Only the head, with the kind and the work and database flags, for a loop that does no more than lock or
    /// unlock.
    void prefetchWorkFlags() const { prefetchHead(); }
    /// The neighbours' links of the openings, which lie apart from the element.
    void prefetchLinks() const {
        for (const bldmodel::ZqOpenPoint_t_& o : openings()) {
            bldmodel::fetchAhead(&o.lNeighbourID);
            bldmodel::fetchAhead(&o.lDefined);
        }
    }
    bool isPipeLike() const { return calcKind == RcCalcKind_Pipe; }
    bool isValveLike() const { return calcKind == RcCalcKind_Valve; }
    /// The other end of an opening of the virtual root, 1-based.
    std::uint16_t virtualRootOtherEnd(std::uint16_t n) const;

    /// What a record's drop needs of the element.
    RcElementFlow flow() const { return {w, passMass(), DNout}; }
    RcValveElement valveElement() const;

    // The children the calculation net hangs on the openings, through one iterator of the element's own.
    void createChildIter();
    bool childIterOk() const;
    RcElementsABC_t_* childIterFirst();
    RcElementsABC_t_* childIterNext();
    RcElementsABC_t_* childIterCurr() const;
    /// Links `child` at the opening the iterator stands on.
    void setChildAtCursor(RcElementsABC_t_* child);

    // Temperatures at mixers and their corresponding pipes.
    /// The temperature the element hands on to `neighbour` in the pass that runs: at a supply mixer its mixed
    /// supply temperature, elsewhere `t`, which it passes down its children when the neighbour causes no drop.
    float getTempFor(float t, RcElementsABC_t_* neighbour);
    /// Gives every element below this one in the calculation net the medium temperature `t`.
    void propagateTemp(float t);
    float getTempTo() const;
    float getTempBack() const;
    void setMixTempTo(float t);
    void setMixTempBack(float t);
    /// The consumer record's calculated supply temperature, 0 without a record.
    float getHkTempToOut();
    void setHkTempToOut(float t);
    float getHkTempBackOut();
    void setHkTempBackOut(float t);
    /// The consumer's heat demand (W), empty weight (kg) and water volume (m³) from its record; 0 for an element
    /// without consumer data.
    float getHkQneed();
    float getHkWeightEmpty();
    float getHkVolumeWater();
    /// The share of the supply a mixer circuit takes from its mixing inlet.
    float calcMixShare();
    float calcTempDropPart(float t, float m, float length, float d);
    /// The temperature drop towards opening n (1-based), stored there.
    float calcTempAtOpening(float t, std::uint16_t n);
    float calcPipeHeatLoss();

    // Pressures.
    float calcOpenPressDrop(std::uint16_t n);
    float getOpenPress(std::uint16_t n) const { return getRcOpening(n).Open_pDrop; }
    float calcRecordDrop();
    float getRecordDrop();
    float calcPressDrop(std::uint16_t a, std::uint16_t b);
    float getPressDrop();
    float calcPressDiff(std::uint16_t a, std::uint16_t b);
    float getPressDiff();
    /// The stored drop of the element's own valve and of the valves joined into it, Pa.
    float calcJoinedValue();

    // Before a run.
    /// The lengths at the openings: a pipe's from its drawing or its given length at its second opening,
    /// every other opening 0. A pipe with a given inner diameter has its size fixed to it; everywhere else a
    /// given size is dropped.
    void calcLength(RcElementRohr_t_* pipe);
    /// Whether each opening's size agrees with the one of the opening it is linked to: a fixed size is offered to
    /// the other side, two ranges must overlap. Each disagreement is reported to the net (message 30).
    bool checkLinkedVars();

    // Sizing and pipe flow.
    float dimByStrategy();
    void applyDim(float d);
    void setOpenDim(std::uint16_t n, float d);
    void calcPipeFlow(float d);
    bool checkPipeData(float d);
    float calcPipeWeight();
    float calcPipeVolume();

    // Symbols, in element coordinates (internal units).
    /// Two triangles meeting at the origin.
    void drawValveSymbol(bldmodel::ZqNetViewABC_t_& data, std::int32_t size);
    /// The mark of a radiator's construction on one face (0 … 5) of its cuboid of extents `size`.
    void drawHeaterSymbol(bldmodel::ZqNetViewABC_t_& data, std::int32_t face, std::int32_t eArt, std::int16_t nSections,
                          const corelib::ZqVectorLong_t_& size);

    // Fitting coefficients.
    float zetaOfFitting(std::uint16_t n) const;
    void calcFittingZetas();

    using bldmodel::ZqElementsABC_t_::resetNeighbours;

protected:
    /// Deleting the element joins the neighbours at its openings `a` and `b`, which meet at one point facing each
    /// other, to each other; `result` tells the caller to take the element away. False, with nothing changed, when
    /// the two openings do not both lead to neighbours that could meet so.
    bool resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net, bldmodel::ZqIdList_t_* ids,
                         bldmodel::ZqElementList_t_* removed, std::uint16_t a, std::uint16_t b, bool& result);
    /// Links each opening to its target: directly, by the best fitting opening, or through a new fitting; false
    /// with the opening's fault noted where none fits.
    bool connectOpenings(bldmodel::ZqTargetContainer_t_& targets);
    /// The common columns of the group data with the kind's dimension and drop.
    void writeGroupDataCommon(RcGroupData& rows, float dimension, float drop) const;
    /// The output opening the element's own drop is reckoned to: the stored output, else by count alone (the
    /// second opening beside a first input, the first otherwise). Unlike the calculation's tree rule it does not
    /// look at the neighbours.
    std::uint16_t storedOutputOpening() const;
    /// The neighbour's variable at its opening that links back, null when none.
    RcVar_t_* linkedVar(std::uint16_t n);
    /// The X axis of the neighbour's opening that links back to opening `n`; zero where none does.
    corelib::ZqVectorFloat_t_ neighbourAxis(std::uint16_t n) const;

private:
    /// Every line that holds a byte of the `bytes` from `from` on. Behind the common part each kind keeps its
    /// record, and the records differ in size, so for a small kind this may reach into the next block of memory: a
    /// fetch hint reads nothing and cannot fail, and the addresses are counted as numbers, not as pointers into the
    /// element.
    static void fetchLines(std::uintptr_t from, std::size_t bytes) {
        const std::uintptr_t last = from + bytes - 1;
        for (std::uintptr_t line = from & ~std::uintptr_t{63}; line <= last; line += 64)
            bldmodel::fetchAhead(reinterpret_cast<const void*>(line));
    }
    /// The head of the base: its first 64 bytes, which lie on one line or two.
    void prefetchHead() const { fetchLines(reinterpret_cast<std::uintptr_t>(this), 64); }
    std::unique_ptr<bldmodel::ZqNetChildIterator_t_> childIter;
    float joinedSum(float (RcElementsABC_t_::*part)());
};

/// The calculation element behind a list element, null for helper elements. Every element of a pipe-net kind is
/// one, so the element calculations and the walks, which ask this for every neighbour they pass, need no run-time
/// type look-up for them.
inline RcElementsABC_t_* asCalcElement(bldmodel::ZqElementsABC_t_* e) {
    if (!e)
        return nullptr;
    if (const std::uint32_t kind = e->getKind(); kind >= RcElem_RVB && kind <= RcElem_ROOT)
        return static_cast<RcElementsABC_t_*>(e);
    return dynamic_cast<RcElementsABC_t_*>(e);
}

}  // namespace pipecalc
