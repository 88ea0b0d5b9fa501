/*
 * Gives net elements their part in the pipe calculation: lengths, sizes, flows, temperatures and
 * pressure drops, and the rows that show the results. Data moves through fields that one step
 * stores and a later one reads: sizing settles DNout, w and R, the temperature step leaves a drop
 * at the openings that the heat loss sums up, and the pressure calculation leaves drops that the
 * reading methods add again. An element that heads a line carries the others in its joined list,
 * and their drops are added to its own. Links between openings exist for a calculation; where they
 * are missing, several methods fall back to the drawn neighbours. Openings are numbered from 1 in
 * the calculation and from 0 in the drawing model, hence the many shifts by one.
 */
#include "pipecalc/elements/element_base.h"
#include "bldmodel/net/net_iterators.h"
#include "datalink/source/datasource.h"

#include "bldmodel/net/element_list.h"
#include "bldmodel/net/net_editing.h"
#include "bldmodel/net/net_view.h"
#include "bldmodel/net/undo.h"
#include "pipecalc/elements/fitting_charts.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/vdi/calc_errors.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {
namespace {

using bldmodel::ZqElementsABC_t_;

// A squared inner diameter times this is the area of the bore; calcPipeWeight needs it for the
// water volume.
constexpr double quarterPi = 0.7853982;
constexpr std::int32_t colourComplete = 11;
constexpr std::int32_t colourIncomplete = 12;
// Added to either of the two colours above, so an element outside the net shows 27 when complete
// and 28 when not.
constexpr std::int32_t colourOutsideShift = 16;

RcElementsABC_t_* asCalc(ZqElementsABC_t_* element) {
    return asCalcElement(element);
}

}  // namespace

RcElementsABC_t_::RcElementsABC_t_(std::uint32_t kind, std::uint16_t openCount, std::uint32_t mutant)
    : ZqElementsABC_t_(kind, openCount, mutant), RcCalcPart(openCount) {}

// The calculation part is first built with as many openings as the source has and then filled by
// assignment, with the openings copied as a step of their own.
RcElementsABC_t_::RcElementsABC_t_(const RcElementsABC_t_& other)
    : ZqElementsABC_t_(other), RcCalcPart(other.getOpenCount()) {
    RcCalcPart::operator=(other);
    copyOpenings(other);
}

RcElementsABC_t_::~RcElementsABC_t_() = default;

RcElementsABC_t_& RcElementsABC_t_::operator=(const RcElementsABC_t_& other) {
    if (this != &other) {
        ZqElementsABC_t_::operator=(other);
        RcCalcPart::operator=(other);
    }
    return *this;
}

namespace {

/// Writes the values into the row, as far as the source has columns.
void writeRow(datalink::CZQCMDatasource& source, std::int32_t row, std::initializer_list<core::Variant> values) {
    // Values fill the columns from the left, so the order of the list is the order of the columns,
    // and a source with too few columns loses the last values.
    int col = 0;
    for (const core::Variant& v : values) {
        if (col >= source.GetCountCols())
            break;
        source.setVA(col++, row, v);
    }
}

}  // namespace

void RcElementsABC_t_::addStrangRow(datalink::CZQCMDatasource& source, std::int32_t& row) const {
    // The row index counts from 0 but is shown from 1: row 0 is labelled 1. Advancing the caller's
    // index lets successive elements append to one table.
    writeRow(source, row,
             {core::Variant(row + 1), core::Variant(id()), heldResult(core::Variant(ValveLine)),
              heldResult(core::Variant(Throttle))});
    ++row;
}

namespace {

/// The kinds whose group values are their own record's: their second value is a drop of their own, shown in the
/// last of the three kind columns; the others show their line drop in the middle one.
bool hasOwnGroupValues(std::uint32_t kind) {
    switch (kind) {
    case RcElem_RVE:
    case RcElem_RVEE:
    case RcElem_RMIV:
    case RcElem_RMIT:
    case RcElem_RKO:
    case RcElem_RP:
    case RcElem_RVB:
    case RcElem_RHK:
    case RcElem_RHKE: return true;
    default: return false;
    }
}

}  // namespace

RcElementsABC_t_::StrandValues RcElementsABC_t_::strandValues() const {
    // Size and drop are taken from the element's group row, so the table follows whatever
    // writeGroupData puts there. It must write at least one row, because the first is read
    // unchecked.
    RcGroupData values;
    writeGroupData(values);
    const RcGroupDataRow& kindValues = values.front();
    const bool own = hasOwnGroupValues(getKind());
    // An element that sits on another shows the flow of the one it sits on.
    const RcElementsABC_t_* flow = this;
    if (getWorkFlag(2) && getOpenCount() > 0)
        if (const auto* carrier = dynamic_cast<const RcElementsABC_t_*>(open(0).pNeighbour))
            flow = carrier;
    // Flow, velocity and temperature come from the carrier, if there is one; static pressure,
    // drops, valve line and throttle remain those of this element.
    StrandValues v;
    v.size = kindValues.dimension;
    v.real = flow->holdsReal() ? std::optional(flow->Real) : std::nullopt;
    v.ideal = flow->heldNumber(flow->Ideal);
    v.velocity = flow->heldNumber(flow->w);
    v.temperature = flow->heldNumber(flow->TempMed);
    v.staticPressure = heldNumber(Static);
    // One drop goes to one of two columns and the other gets 0. A kind with its own values and a
    // drop of 500 shows line drop 0 and own drop 500. The 0 passes through heldNumber too, so that
    // an element without results leaves both cells empty.
    v.lineDrop = heldNumber(own ? 0.0F : kindValues.drop.value_or(0));
    v.ownDrop = heldNumber(own ? kindValues.drop.value_or(0) : 0.0F);
    v.valveLine = heldNumber(ValveLine);
    v.throttle = heldNumber(Throttle);
    return v;
}

void RcElementsABC_t_::addStrangElementRow(datalink::CZQCMDatasource& source, std::int32_t& row) const {
    const StrandValues v = strandValues();
    // What nobody calculated stays empty rather than 0.
    const auto cell = [](const std::optional<float>& value) { return value ? core::Variant(*value) : core::Variant(); };
    source.InitVariantArray(row + 1, true);
    // Fifteen values in column order. Inserting one in the middle shifts those after it for every
    // reader of the table.
    writeRow(source, row,
             {core::Variant(id()), core::Variant(static_cast<std::int32_t>(getStoredSerialNum())),
              core::Variant(static_cast<std::int32_t>(getKind())),
              core::Variant(static_cast<std::int32_t>(getMutant())), core::Variant(QStringLiteral(" ")), cell(v.size),
              cell(v.real), cell(v.ideal), cell(v.velocity), cell(v.temperature), cell(v.staticPressure),
              cell(v.lineDrop), cell(v.ownDrop), cell(v.valveLine), cell(v.throttle)});
    ++row;
}

void RcElementsABC_t_::writeLeafData(RcLeafData& rows, std::int32_t& row) const {
    rows.push_back({row + 1, getId(), heldNumber(ValveLine), heldNumber(Throttle)});
    ++row;
}

void RcElementsABC_t_::writeGroupDataCommon(RcGroupData& rows, float dimension, float drop) const {
    RcGroupDataRow r;
    r.id = getId();
    r.kind = getKind();
    r.mutant = getMutant();
    r.serial = getStoredSerialNum();
    r.calcFlags = calcFlags;
    // An element with one opening gets the same point as start and end; one without openings
    // leaves both at their defaults.
    if (getOpenCount() > 0) {
        r.start = open(0).aPos;
        r.end = open(getOpenCount() > 1 ? 1 : 0).aPos;
    }
    r.staticPressure = heldNumber(Static);
    r.dropLine = heldNumber(DropLine);
    r.valveLine = heldNumber(ValveLine);
    r.throttle = heldNumber(Throttle);
    r.tempMed = heldNumber(TempMed);
    r.ideal = heldNumber(Ideal);
    // The real mass has a test of its own, apart from the one heldNumber applies to the other
    // results, so it can be empty while they are filled.
    r.real = holdsReal() ? std::optional(Real) : std::nullopt;
    r.dimension = heldNumber(dimension);
    r.drop = heldNumber(drop);
    // The outlet temperatures are not in the net file; each is held on its own.
    if (holds(RcHeld_TempToOut))
        r.tempToOut = TempToOut;
    if (holds(RcHeld_TempBackOut))
        r.tempBackOut = TempBackOut;
    rows.push_back(r);
}

void RcElementsABC_t_::writeGroupData(RcGroupData& rows) const {
    // The size and drop shown for a kind are the two values handed over here: the outlet size and
    // the line drop.
    writeGroupDataCommon(rows, DNout, DropLine);
}

RcElementsABC_t_* RcElementsABC_t_::setNet(RcNetAccess* net) {
    pNet = net;
    return this;
}

// The two cases clear different things. With `results`, the input opening and the partner pointer
// are dropped while the links between openings are left alone. Without it, the links, the joined
// list and the line head go, which are bare pointers into the net of the last calculation.
void RcElementsABC_t_::clearCalc(bool results) {
    if (results) {
        clearResults(false);
        clearCalcPart(true);
        storeInputRef(0);
        pCorrElem = nullptr;
    } else {
        clearResults(true);
        clearCalcPart(false);
        for (bldmodel::ZqOpenPoint_t_& opening : openings()) {
            opening.pLinkedElem = nullptr;
            opening.lLinkedElemNum = 0;
            opening.lDefined = 0;
        }
        aJoinedElems.clear();
        pLineHead = nullptr;
    }
}

void RcElementsABC_t_::getStartValues(const bldmodel::ZqNetKindContext_t_& kind) {
    // A net kind that offers no start values leaves the record as it is. Pipes are matched by
    // their exact kind, valves by the wider valve test.
    const auto* source = dynamic_cast<const RcStartValueSource_t_*>(&kind);
    if (!source)
        return;
    if (getKind() == RcElem_RR) {
        if (RcElementRohr_t_* pipe = getPipeData())
            source->applyPipeStartValues(*pipe);
    } else if (isValveLike()) {
        if (RcElementVentil_t_* valve = getValveData(0))
            source->applyValveStartValues(static_cast<std::int32_t>(getKind()), *valve);
    }
}

std::int16_t RcElementsABC_t_::hasSameData(const ZqElementsABC_t_* other) const {
    const std::int16_t base = ZqElementsABC_t_::hasSameData(other);
    // Only a base answer of 2 leads on to comparing the calculation data; any other answer is
    // final. An element that is no calculation element then answers 1.
    if (base != 2)
        return base;
    const auto* calc = dynamic_cast<const RcElementsABC_t_*>(other);
    return calc ? static_cast<std::int16_t>(hasSameCalcData(*calc)) : std::int16_t{1};
}

std::int32_t RcElementsABC_t_::getColor(bldmodel::ZqNetViewABC_t_&, std::int32_t) {
    // An element without a radiator record counts as complete. With one, the calculation mode
    // decides which input must be there: in mass mode a mass of 0 gives colour 12, and 28 if the
    // element is also outside the net.
    bool complete = true;
    if (RcElementHk_t_* hk = getRadiatorData()) {
        switch (hk->CaMod) {
        case RcRadcorMode_mass: complete = hk->m > 0; break;
        case RcRadcorMode_power:
        case RcRadcorMode_power_back_to_temp:
        case RcRadcorMode_power_temp_diff:
        case RcRadcorMode_power_room_temp: complete = hk->Qbed > 0; break;
        // In these two modes completeness hangs on the full room number and the radiator number,
        // not on a heat demand: one empty part is enough to show the element as incomplete.
        case RcRadcorMode_power_Radcor:
        case RcRadcorMode_power_Radcor_DIN:
            complete = !roomNumber.Buil.isEmpty() && !roomNumber.Flor.isEmpty() && !roomNumber.Unit.isEmpty() &&
                       !roomNumber.Room.isEmpty() && !HkNr.isEmpty();
            break;
        default: complete = false; break;
        }
    }
    const std::int32_t colour = complete ? colourComplete : colourIncomplete;
    return getDbFlag(ZqDbFlag_NotInNet) ? colour + colourOutsideShift : colour;
}

void RcElementsABC_t_::setHeld(std::uint32_t bits, bool held) {
    // The marks count for one id. If the element has another id since they were given, for
    // instance as a copy, the old marks go before new ones are set, except those for values
    // cleared by a run. Calling this with no bits does just that tidying, which the stream `io`
    // below relies on.
    if (nHeldFor != getId()) {
        nHeldValues &= RcHeld_ClearedByRun;
        nHeldFor = getId();
    }
    nHeldValues = held ? nHeldValues | bits : nHeldValues & ~bits;
}

void RcElementsABC_t_::settleRun(bool cameThrough, bool realRun) {
    // Marks left by a run that cleared the values are tied to the current id before the base
    // settles them; otherwise the next setHeld could take them for those of another element.
    if (nHeldValues & RcHeld_ClearedByRun)
        nHeldFor = getId();
    RcCalcPart::settleRun(cameThrough, realRun);
}

void RcElementsABC_t_::io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, std::uint32_t xmlFlags) {
    ioBase(reader, writer, xmlFlags);
    // The id is known only once ioBase has read it, so the marks can be tied to it no earlier than
    // here.
    if (reader)
        nHeldFor = getId();
    // When writing, the calculation part is told whether the element holds results. When reading,
    // its answer decides whether the result marks are set or cleared.
    const bool masses = ioCalcPart(reader, writer, holdsResults());
    if (reader)
        setHeld(RcHeld_Results, masses);
}

std::uint32_t RcElementsABC_t_::io(std::istream* pI, std::ostream* pO, std::int16_t version) {
    // At least one stream must be given. The answer is the sum of what the base part and the
    // calculation part report.
    ZQ_CHECK(pI || pO);
    const std::uint32_t base = ioBase(pI, pO, version);
    // The marks of what a record holds belong to the id it was read with. Marks given for another id hold
    // nothing here: the record is written as that of an element that holds no results, whatever values it took
    // over from the element it was copied from.
    if (pI || nHeldFor != getId())
        setHeld(0, false);
    return base + ioCalcPart(pI, pO);
}

void RcElementsABC_t_::copyCalcState(const RcElementsABC_t_& o) {
    // Everything but the joined flag is taken over. That flag has to agree with the element's own
    // joined list, which is not copied here, and methods that walk the list fail on a set flag
    // with an empty list.
    calcFlags = (o.calcFlags & ~RcCalcFlag_Joined) | (calcFlags & RcCalcFlag_Joined);
    storeInputRef(o.getInputRef());
    copyResults(o);
    pCorrElem = o.pCorrElem;
    Gleichzeitigkeit = o.Gleichzeitigkeit;
}

void RcElementsABC_t_::setCorrElem(RcElementsABC_t_* element, bool force) {
    // The first partner stays unless `force` is given. Pointer and number change together: the
    // calculation follows the pointer, while getCorrElem finds the partner again by its number.
    if (force || !pCorrElem) {
        pCorrElem = element;
        CorrElemNum = element ? element->id() : 0;
    }
}

RcElementsABC_t_* RcElementsABC_t_::getCorrElem(const bldmodel::ZqElementList_t_& list) const {
    if (CorrElemNum == 0)
        return nullptr;
    // A partner counts only if the pairing is mutual: when element 12 names 40, then 40 must name
    // 12, be of the same kind and not be virtual. A one-sided number, left for instance when one
    // of the two was replaced, gives null.
    RcElementsABC_t_* partner = asCalc(list.getElem(static_cast<std::uint32_t>(CorrElemNum)));
    if (!partner || partner->getWorkFlag(ZqWork_Virtual) || partner->getKind() != getKind() ||
        partner->CorrElemNum != id())
        return nullptr;
    return partner;
}

void RcElementsABC_t_::syncCorrFlag() {
    // Two paired pipes must agree on the maximum mass mark. If just one of them has it, both lose
    // it; if they agree, nothing changes. An element that is no pipe or has no partner always
    // loses the mark, and its factor goes back to 1.
    if (getKind() == RcElem_RR && pCorrElem) {
        if (getCalcFlag(MASS_MAXIMUM) != pCorrElem->getCalcFlag(MASS_MAXIMUM)) {
            clearCalcFlag(MASS_MAXIMUM);
            pCorrElem->clearCalcFlag(MASS_MAXIMUM);
        }
        return;
    }
    Gleichzeitigkeit = 1;
    clearCalcFlag(MASS_MAXIMUM);
}

void RcElementsABC_t_::mergeJoinedList(const RcElementsABC_t_& other) {
    // The flag is set only when something was added, because a flagged element with an empty list
    // fails the checks in joinedSum, calcTempAtOpening and calcJoinedValue.
    aJoinedElems.insert(aJoinedElems.end(), other.aJoinedElems.begin(), other.aJoinedElems.end());
    if (!other.aJoinedElems.empty())
        setCalcFlag(RcCalcFlag_Joined);
}

void RcElementsABC_t_::takeLineResults(const RcElementsABC_t_& head) {
    // Gives a member of a line the values calculated for its head. Throttle is left out, so it
    // remains the element's own.
    Ideal = head.Ideal;
    Real = head.Real;
    DNout = head.DNout;
    w = head.w;
    wStatus = head.wStatus;
    R = head.R;
    TempMed = head.TempMed;
    Static = head.Static;
    DropLine = head.DropLine;
    ValveLine = head.ValveLine;
}

void RcElementsABC_t_::clearChildren() {
    // Cuts the children off from the second opening on; the first opening is not touched. The flag
    // also makes calcTempAtOpening answer no temperature drop for this element.
    setCalcFlag(RcCalcFlag_CutOff);
    for (std::uint16_t ref = 1; ref < getOpenCount(); ++ref)
        setChild(nullptr, ref);
}

RcElementsABC_t_* RcElementsABC_t_::getLinkedElem(std::uint16_t n) const {
    return asCalc(open(n).pLinkedElem);
}

bool RcElementsABC_t_::isNetEnd() const {
    // RcElem_RBO is a net end and a floor end by its kind alone, whereas RcElem_RBL is only a net
    // end by kind and becomes a floor end through its flag.
    return getKind() == RcElem_RBL || getKind() == RcElem_RBO || getCalcFlag(RcCalcFlag_NetEnd);
}

bool RcElementsABC_t_::isFloorEnd() const {
    return getKind() == RcElem_RBO || getCalcFlag(RcCalcFlag_FloorEnd);
}

bool RcElementsABC_t_::hasHkData() const {
    return calcKind == RcCalcKind_Consumer || getKind() == RcElem_RVEE;
}

bool RcElementsABC_t_::isPumpTransitionOrEValve() const {
    return getKind() == RcElem_RUP || getKind() == RcElem_RP || getKind() == RcElem_RVEE;
}

bool RcElementsABC_t_::isFullyLinked() const {
    // The range test leans on the numeric order of the kind constants, so a new kind placed
    // between the two bounds is taken in here without further notice. Two kinds within the range
    // are excluded by name.
    const std::uint32_t kind = getKind();
    if (kind < RcElem_RVB || kind > RcElem_ROOT || kind == RcElem_RHKE || kind == RcElem_RVE)
        return false;
    // Openings that must be linked, counted from 1: two unless the kind says otherwise. An element
    // with fewer openings than its kind asks for is not fully linked, and that is tested before
    // the opening is looked at.
    std::vector<std::uint16_t> refs{1, 2};
    if (kind == RcElem_RT || kind == RcElem_RMIV || kind == RcElem_RMIT)
        refs = {1, 2, 3};
    else if (kind == RcElem_RX)
        refs = {1, 2, 3, 4};
    else if (kind == RcElem_RBO)
        refs = {1};
    for (std::uint16_t ref : refs)
        if (ref > getOpenCount() || !isOpeningLinked(ref))
            return false;
    return true;
}

bool RcElementsABC_t_::hasStopperBranch() const {
    // Looks along the third opening: a pipe or RcElem_RGLA must be linked there, and the far end
    // of that piece must lead to an RcElem_RBL that is no floor end. An open far end makes the
    // cast give null, which answers false.
    if (getOpenCount() < 3 || !isOpeningLinked(3))
        return false;
    const ZqElementsABC_t_* pLinkElem = open(2).pLinkedElem;
    ZQ_CHECK(pLinkElem);
    if (pLinkElem->getKind() != RcElem_RR && pLinkElem->getKind() != RcElem_RGLA)
        return false;
    const std::uint16_t back = pLinkElem->getOpenNumberOf(getId());
    if (back == bldmodel::ZqNoOpen)
        return false;
    const auto* end = dynamic_cast<const RcElementsABC_t_*>(pLinkElem->open(pLinkElem->otherEnd(back)).pLinkedElem);
    return end && end->getKind() == RcElem_RBL && !end->getCalcFlag(RcCalcFlag_FloorEnd);
}

std::uint16_t RcElementsABC_t_::virtualRootOtherEnd(std::uint16_t n) const {
    const std::uint32_t lName = getKind();
    const std::uint32_t lMutant = getMutant();
    if (!((lName == RcElem_ROOT) && (lMutant == 0)))
        corelib::failCheck("ZQ_CHECK: (lName == RcElem_ROOT) && (lMutant == RcROOT_t_::Mutant_virtual)");
    // `n` and the answer count from 1, otherEnd counts from 0, so the number is shifted down for
    // the call and up again afterwards.
    return static_cast<std::uint16_t>(otherEnd(static_cast<std::uint16_t>(n - 1)) + 1);
}

RcValveElement RcElementsABC_t_::valveElement() const {
    return {id(), static_cast<std::int32_t>(getKind()), passMass(), DNout, Throttle};
}

std::uint16_t RcElementsABC_t_::storedOutputOpening() const {
    // Without a stored output the opening opposite the input is taken: input 1 gives 2, input 2
    // gives 1. An element with one opening answers 1, and callers then see the same opening twice
    // and count it once.
    const std::uint16_t out = getOutputRef();
    if (out > 0)
        return out;
    return getOpenCount() > 1 && inputOpening() == 1 ? 2 : 1;
}

// Children

void RcElementsABC_t_::createChildIter() {
    if (!childIter)
        childIter = std::make_unique<bldmodel::ZqNetChildIterator_t_>();
}

bool RcElementsABC_t_::childIterOk() const {
    return childIter && childIter->Ok();
}

RcElementsABC_t_* RcElementsABC_t_::childIterFirst() {
    // Starts the walk over from the first child, and makes the iterator on first use.
    // childIterNext and childIterCurr fail unless the iterator stands on a child, so this call
    // comes first. A child that is no calculation element is answered as null although the walk
    // may go on; childIterOk tells the end.
    createChildIter();
    return dynamic_cast<RcElementsABC_t_*>(childIter->Reset(this));
}

RcElementsABC_t_* RcElementsABC_t_::childIterNext() {
    ZQ_CHECK(childIterOk());
    return dynamic_cast<RcElementsABC_t_*>(++*childIter);
}

RcElementsABC_t_* RcElementsABC_t_::childIterCurr() const {
    ZQ_CHECK(childIterOk());
    return dynamic_cast<RcElementsABC_t_*>(childIter->Curr());
}

void RcElementsABC_t_::setChildAtCursor(RcElementsABC_t_* child) {
    ZQ_CHECK(childIterOk());
    setChild(child, childIter->getActCursor());
}

// Temperatures

float RcElementsABC_t_::getTempFor(float t, RcElementsABC_t_* neighbour) {
    ZQ_CHECK(neighbour);
    // Four cases come from two questions: which pass is running, and whether this is the supply
    // side of a mixer. Without a net the supply pass is assumed. The neighbour's flag decides
    // whether a temperature must be handed down the tree or is merely answered.
    const bool noDrop = neighbour->getCalcFlag(RcCalcFlag_NoDrop) != 0;
    const bool supplyMixer = getCalcFlag(MISCH_VORL) != 0;
    if (!pNet || !pNet->returnPassRunning()) {
        if (supplyMixer)
            return noDrop ? 0.0F : getTempTo();
        // The side that is not the supply mixer takes over `t` and stores it at its partner as
        // well, so that a later call on either side finds it.
        setMixTempTo(t);
        if (noDrop)
            propagateTemp(t);
        return t;
    }
    if (supplyMixer) {
        const float v = getTempBack();
        if (noDrop)
            propagateTemp(v);
        return v;
    }
    return noDrop ? 0.0F : getTempBack();
}

void RcElementsABC_t_::propagateTemp(float t) {
    // Depth first with an iterator per level, so that no element's own cursor moves.
    std::vector<bldmodel::ZqNetChildIterator_t_> stack;
    // Starts with this element's children, so the element itself keeps its temperature.
    stack.emplace_back(this);
    while (!stack.empty()) {
        bldmodel::ZqNetChildIterator_t_& it = stack.back();
        if (!it.Ok()) {
            stack.pop_back();
            continue;
        }
        auto* child = dynamic_cast<RcElementsABC_t_*>(it.Curr());
        // The step to the next child must come before the push below: growing the vector can move
        // its contents and leave `it` dangling.
        ++it;
        if (!child)
            continue;
        child->setTempMed(t, child->id());
        stack.emplace_back(child);
    }
}

float RcElementsABC_t_::getTempTo() const {
    if (!getCalcFlag(MISCH_VORL | MISCH_RUECK))
        corelib::failCheck("ZQ_CHECK: getFlag(MISCH_VORL | MISCH_RUECK)");
    // These two kinds hold the outlet temperatures themselves; every other marked element reads
    // them from its partner, which must therefore be set. getTempBack follows the same rule.
    if (getKind() == RcElem_RMIV || getKind() == RcElem_RMIT)
        return TempToOut;
    const RcElementsABC_t_* nCorrElem = pCorrElem;
    ZQ_CHECK(nCorrElem);
    return nCorrElem->TempToOut;
}

float RcElementsABC_t_::getTempBack() const {
    if (!getCalcFlag(MISCH_VORL | MISCH_RUECK))
        corelib::failCheck("ZQ_CHECK: getFlag(MISCH_VORL | MISCH_RUECK)");
    if (getKind() == RcElem_RMIV || getKind() == RcElem_RMIT)
        return TempBackOut;
    const RcElementsABC_t_* nCorrElem = pCorrElem;
    ZQ_CHECK(nCorrElem);
    return nCorrElem->TempBackOut;
}

void RcElementsABC_t_::setMixTempTo(float t) {
    // Written to both halves of a pair, so that it does not matter which one is asked later.
    TempToOut = t;
    if (pCorrElem)
        pCorrElem->TempToOut = t;
}

void RcElementsABC_t_::setMixTempBack(float t) {
    TempBackOut = t;
    if (pCorrElem)
        pCorrElem->TempBackOut = t;
}

float RcElementsABC_t_::getHkTempToOut() {
    RcElementHk_t_* hk = getRadiatorData();
    return hk ? hk->tVca : 0.0F;
}

float RcElementsABC_t_::getHkQneed() {
    const RcElementHk_t_* hk = hasHkData() ? getRadiatorData() : nullptr;
    return hk ? hk->Qbed : 0.0F;
}

float RcElementsABC_t_::getHkWeightEmpty() {
    const RcElementHk_t_* hk = hasHkData() ? getRadiatorData() : nullptr;
    return hk ? hk->gHk : 0.0F;
}

float RcElementsABC_t_::getHkVolumeWater() {
    const RcElementHk_t_* hk = hasHkData() ? getRadiatorData() : nullptr;
    return hk ? hk->Vwas : 0.0F;
}

void RcElementsABC_t_::setHkTempToOut(float t) {
    if (RcElementHk_t_* hk = getRadiatorData())
        hk->tVca = t;
}

float RcElementsABC_t_::getHkTempBackOut() {
    RcElementHk_t_* hk = getRadiatorData();
    if (!hk)
        return 0;
    // Behind a valve the consumer's return mixes with the water that went past it. With 0.2 in
    // total, 0.05 of it through the consumer, 70 degrees passing by and 50 degrees returning, the
    // outlet is (0.15 * 70 + 0.05 * 50) / 0.2 = 65. The test for a positive mass keeps the
    // division valid.
    if (isValveLike() && Ideal > 0)
        return static_cast<float>(((static_cast<double>(Ideal) - hk->mCa) * TempMed + hk->mCa * hk->tRca) / Ideal);
    return hk->tRca;
}

void RcElementsABC_t_::setHkTempBackOut(float t) {
    RcElementHk_t_* hk = getRadiatorData();
    // For a valve the outlet is a mixture worked out in getHkTempBackOut, so a value given from
    // outside is not written into its record.
    if (hk && !isValveLike())
        hk->tRca = t;
}

float RcElementsABC_t_::calcMixShare() {
    if (!getCalcFlag(VORLAUF))
        corelib::failCheck("ZQ_CHECK: getFlag(VORLAUF)");
    if (!pNet)
        return 0;
    const bool heating = pNet->supplyTemp() >= pNet->returnTemp();
    const bool mixer = getKind() == RcElem_RMIV || getKind() == RcElem_RMIT;
    // A mixer is named by its own id; any other element reports the id of its partner.
    const std::int32_t messageId = mixer ? id() : CorrElemNum;
    float tOut = TempToOut;
    const float tBack = TempBackOut;
    const float tMed = TempMed;
    double share = 0;
    const std::uint32_t flags = pNet->netFlags();
    if ((flags & RcNetFlag_Ideal) || ((flags & 0x2) && !pNet->idealPass())) {
        // When heating, the outlet cannot be warmer than the medium, and when cooling not colder.
        // It is then set to the medium's temperature on both sides: with a medium of 60 and an
        // outlet of 65 the outlet becomes 60, and the supply formula below gives 0.
        if ((heating && tMed < tOut) || (!heating && tMed > tOut)) {
            // The correction itself always happens, but a warning needs a gap of more than 0.1 K
            // and both input temperatures different from 0.
            const bool gap = heating ? tMed < tOut - 0.1F : tMed > tOut + 0.1F;
            if (TempToIn != 0 && TempBackIn != 0 && gap)
                pNet->message(RCALC_RW_MISCHER_TEMP, corelib::ZqErrKindWarning,
                              {core::Variant(messageId), core::Variant(tMed)});
            tOut = tMed;
            setMixTempTo(tOut);
        }
    }
    bool ok = true;
    float reported = 0;
    if (getCalcFlag(MISCH_VORL)) {
        // The outlet must lie above the return when heating and below it when cooling. A return
        // equal to the medium is refused too, since the formula below would divide by zero.
        if ((heating && tOut <= tBack) || (!heating && tBack <= tOut) || tBack == tMed) {
            ok = false;
            reported = tOut;
        } else if (tBack >= -200) {
            // The share is the change against an unmixed flow. For an outlet of 50 from a medium
            // of 70 and a return of 30 it is (50 - 70) / (70 - 30) = -0.5: half of the outlet flow
            // is return water and half comes from the medium.
            share = (static_cast<double>(tOut) - tMed) / (static_cast<double>(tMed) - tBack);
        } else {
            ok = false;
            reported = tBack;
        }
    }
    // The return side is only checked and contributes no share. The comparison uses the medium
    // temperature of the partner, which must be set.
    if (getCalcFlag(MISCH_RUECK)) {
        ZQ_CHECK(pCorrElem);
        if ((heating && tOut <= tBack) || (!heating && tBack <= tOut) || tOut == pCorrElem->TempMed) {
            ok = false;
            reported = tBack;
        } else {
            share = 0;
        }
    }
    if (!ok)
        pNet->message(RCALC_RE_BAD_MISCH_TEMP, corelib::ZqErrKindError,
                      {core::Variant(messageId), core::Variant(reported)});
    return static_cast<float>(share);
}

float RcElementsABC_t_::calcTempDropPart(float t, float m, float length, float d) {
    RcElementRohr_t_* pipe = isPipeLike() ? getPipeData() : nullptr;
    return pipe ? pipe->calcDeltaT(t, m, length, d, getCalcFlag(RcCalcFlag_Return) != 0) : 0.0F;
}

float RcElementsABC_t_::calcTempAtOpening(float t, std::uint16_t n) {
    double sum = 0;
    if (!getCalcFlag(RcCalcFlag_CutOff) && isPipeLike()) {
        const float length = getRcOpening(n).OpenLength;
        float d = DNout;
        float m = passMass();
        // At the input opening the drops of the joined elements are added. Doing so at one opening
        // only keeps them from being counted again at the outputs.
        if (n == inputOpening()) {
            if (getCalcFlag(RcCalcFlag_Joined)) {
                const auto lCount = aJoinedElems.size();
                ZQ_CHECK(lCount);
                for (RcElementsABC_t_* joined : aJoinedElems)
                    sum += joined->calcTempDropPart(t, m, length, d);
            }
        } else if (getOpenCount() != 2) {
            RcElementsABC_t_* linked = getLinkedElem(static_cast<std::uint16_t>(n - 1));
            m = linked ? linked->passMass() : 0.0F;
            if (linked && linked->getKind() == RcElem_RR)
                d = linked->DNout;
        }
        // Signed: against its flow the pipe's record gives no drop, and the heat loss stays no negative one.
        sum += calcTempDropPart(t, m, length, d);
    }
    // Stored in every case, also as 0 for a cut-off element, because calcPipeHeatLoss reads it
    // afterwards.
    getRcOpening(n).Open_tDrop = static_cast<float>(sum);
    return static_cast<float>(sum);
}

float RcElementsABC_t_::calcPipeHeatLoss() {
    RcElementRohr_t_* pipe = getPipeData();
    if (getKind() == RcElem_ROOT || !isPipeLike() || !pipe)
        return 0;
    const double c = pNet ? pNet->heatCapacity() : 0.0;
    double q = 0;
    // Sums heat capacity times mass times temperature drop over the openings, so calcTempAtOpening
    // must have run for each of them. With a capacity of 4200, 0.1 kg/s and a drop of 0.5 K, an
    // opening adds 210 W. Openings other than the input use the mass of the linked element, 0 if
    // there is none.
    for (std::uint16_t n = 1; n <= getOpenCount(); ++n) {
        float m = passMass();
        if (n != inputOpening()) {
            const RcElementsABC_t_* linked = getLinkedElem(static_cast<std::uint16_t>(n - 1));
            m = linked ? linked->passMass() : 0.0F;
        }
        q += c * m * getRcOpening(n).Open_tDrop;
    }
    pipe->qLoss = static_cast<float>(q);
    return pipe->qLoss;
}

// Pressures

float RcElementsABC_t_::calcOpenPressDrop(std::uint16_t n) {
    float r = R;
    float v = w;
    // A fitting's opening counts with the pipe linked there; a pipe never looks at its neighbours.
    if (n != inputOpening() && getKind() != RcElem_RR)
        if (const RcElementsABC_t_* linked = getLinkedElem(static_cast<std::uint16_t>(n - 1));
            linked && linked->isPipeLike()) {
            r = linked->R;
            v = linked->w;
        }
    const RcOpening_t_& opening = getRcOpening(n);
    const double rho = pNet ? pNet->density() : 0.0;
    // Friction over the length plus the single resistance. With R 100, length 5, zeta 1.5, density
    // 1000 and velocity 0.5 this is 500 + 0.5 * 1.5 * 1000 * 0.25 = 687.5. The result is kept at
    // the opening, where calcPressDiff finds it.
    const double dp = static_cast<double>(r) * opening.OpenLength + 0.5 * opening.OpenZeta * rho * v * v;
    getRcOpening(n).Open_pDrop = static_cast<float>(dp);
    return static_cast<float>(dp);
}

float RcElementsABC_t_::joinedSum(float (RcElementsABC_t_::*part)()) {
    // The method to sum is passed in, so the calculating way (getPressDrop) and the reading way
    // (getPressDiff) share one walk. A joined element with a list of its own adds that in turn, so
    // no element may reach itself through these lists.
    double sum = 0;
    if (getCalcFlag(RcCalcFlag_Joined)) {
        const auto lCount = aJoinedElems.size();
        ZQ_CHECK(lCount);
        for (RcElementsABC_t_* joined : aJoinedElems)
            sum += (joined->*part)();
    }
    return static_cast<float>(sum);
}

float RcElementsABC_t_::calcRecordDrop() {
    // Works the drop out anew from the current flow, whereas getRecordDrop reads what the record
    // holds. A change to the cases of one usually needs the same change in the other, or
    // calculated and reported drops drift apart.
    double dp = 0;
    switch (calcKind) {
    case RcCalcKind_Pipe:
        if (RcElementRohr_t_* pipe = getPipeData())
            dp = pipe->calcZetaDrop({getCalcFlag(RcCalcFlag_DimSet) != 0, DNout, w});
        break;
    case RcCalcKind_Consumer:
        if (RcElementHk_t_* hk = getRadiatorData()) {
            dp = hk->calcPressDrop(flow());
            // Consumers also pass their drop on as line drop; the other kinds do not do so here.
            setDropLine(static_cast<float>(dp));
        }
        break;
    case RcCalcKind_Valve:
        if (RcElementVentil_t_* valve = getValveData(0))
            dp = valve->getPressDrop(valveElement());
        break;
    case RcCalcKind_Component:
        if (RcElementKomp_t_* component = getComponentData())
            dp = component->calcPressDrop(id(), flow());
        break;
    case RcCalcKind_Pump:
        // A pump counts with the negative of its head, as a gain, unless the net's flags leave
        // pump drops out. getRecordDrop applies the same test.
        if (RcElementPumpe_t_* pump = getPumpData(); pump && !(pNet && (pNet->netFlags() & RcNetFlag_NoPumpDrop)))
            dp = pump->getNegHead();
        break;
    default: break;
    }
    dp += joinedSum(&RcElementsABC_t_::getPressDrop);
    return static_cast<float>(dp);
}

float RcElementsABC_t_::getRecordDrop() {
    float dp = 0;
    switch (calcKind) {
    case RcCalcKind_Pipe:
        if (RcElementRohr_t_* pipe = getPipeData())
            dp = pipe->fZetaDrop;
        break;
    case RcCalcKind_Consumer:
        if (RcElementHk_t_* hk = getRadiatorData())
            dp = hk->p;
        break;
    case RcCalcKind_Valve:
        if (RcElementVentil_t_* valve = getValveData(0))
            dp = valve->pDrop;
        break;
    case RcCalcKind_Component:
        if (RcElementKomp_t_* component = getComponentData())
            dp = component->pDrCa;
        break;
    case RcCalcKind_Pump:
        if (RcElementPumpe_t_* pump = getPumpData(); pump && !(pNet && (pNet->netFlags() & RcNetFlag_NoPumpDrop)))
            dp = pump->getNegHead();
        break;
    default: break;
    }
    // Checked twice, first the record's own value and then the sum with the joined elements, so
    // that a failure tells which of them left the range.
    ZQ_CHECK((dp >= PRESS_MIN) && (dp <= PRESS_MAX));
    if (getCalcFlag(RcCalcFlag_Joined)) {
        dp += joinedSum(&RcElementsABC_t_::getPressDiff);
        ZQ_CHECK((dp >= PRESS_MIN) && (dp <= PRESS_MAX));
    }
    return dp;
}

float RcElementsABC_t_::calcPressDrop(std::uint16_t a, std::uint16_t b) {
    // An element marked as without drop answers 0 before anything is calculated, so its stored
    // values stay as they were. Openings add their part on pipe-like elements only, and one
    // opening given as both `a` and `b` counts once.
    if (getCalcFlag(RcCalcFlag_NoDrop))
        return 0;
    double r = calcRecordDrop();
    if (isPipeLike()) {
        r += calcOpenPressDrop(a);
        if (b != a)
            r += calcOpenPressDrop(b);
    }
    return static_cast<float>(r);
}

float RcElementsABC_t_::getPressDrop() {
    // An extra element counts with its record's drop alone, without openings, and just for pipes,
    // valves and components; any other kind adds nothing. getPressDiff draws the same line.
    if (!getWorkFlag(ZqWork_Extra))
        return calcPressDrop(inputOpening(), storedOutputOpening());
    if (calcKind == RcCalcKind_Pipe || calcKind == RcCalcKind_Valve || calcKind == RcCalcKind_Component)
        return calcRecordDrop();
    return 0;
}

float RcElementsABC_t_::calcPressDiff(std::uint16_t a, std::uint16_t b) {
    if (getCalcFlag(RcCalcFlag_NoDrop))
        return 0;
    // Reads what calcPressDrop left in the record and at the openings, and calculates nothing, so
    // it is meaningful only after that has run for the same openings.
    double r = getRecordDrop() + getRcOpening(a).Open_pDrop;
    if (b != a)
        r += getRcOpening(b).Open_pDrop;
    return static_cast<float>(r);
}

float RcElementsABC_t_::getPressDiff() {
    if (!getWorkFlag(ZqWork_Extra))
        return calcPressDiff(inputOpening(), storedOutputOpening());
    if (calcKind == RcCalcKind_Pipe || calcKind == RcCalcKind_Valve || calcKind == RcCalcKind_Component)
        return getRecordDrop();
    return 0;
}

float RcElementsABC_t_::calcJoinedValue() {
    // Adds up valves only: the element's own stored valve drop and the drops of the valves among
    // its joined elements. Joined pipes and other kinds are passed over.
    double value = 0;
    if (isValveLike())
        if (RcElementVentil_t_* valve = getValveData(0))
            value = valve->pDrop;
    if (getCalcFlag(RcCalcFlag_Joined)) {
        const auto lCount = aJoinedElems.size();
        ZQ_CHECK(lCount);
        for (RcElementsABC_t_* joined : aJoinedElems)
            if (joined->isValveLike())
                value += joined->getPressDiff();
    }
    return static_cast<float>(value);
}

// Sizing

RcVar_t_* RcElementsABC_t_::linkedVar(std::uint16_t n) {
    // Finds the size variable on the other side of opening `n`, through the link if there is one
    // and otherwise through the drawn neighbour. Null means there is nobody to agree with: no
    // neighbour, no opening that leads back here, or no variable at that opening.
    RcElementsABC_t_* neighbour = getLinkedElem(static_cast<std::uint16_t>(n - 1));
    if (!neighbour)
        neighbour = asCalc(open(static_cast<std::uint16_t>(n - 1)).pNeighbour);
    if (!neighbour)
        return nullptr;
    const std::uint16_t back = neighbour->getOpenNumberOf(getId());
    if (back == bldmodel::ZqNoOpen)
        return nullptr;
    const auto ref = static_cast<std::uint16_t>(back + 1);
    if (neighbour->getRcOpening(ref).nVarRef <= 0)
        return nullptr;
    return &neighbour->getRcVar(ref);
}

corelib::ZqVectorFloat_t_ RcElementsABC_t_::neighbourAxis(std::uint16_t n) const {
    // `n` counts from 0 here, unlike in linkedVar. Without a neighbour, or without an opening
    // leading back, a default vector is answered.
    const bldmodel::ZqElementsABC_t_* neighbour = open(n).pNeighbour;
    if (!neighbour)
        return {};
    const std::uint16_t back = neighbour->getOpenNumberOf(getId());
    return back == bldmodel::ZqNoOpen ? corelib::ZqVectorFloat_t_() : neighbour->open(back).aOpenX;
}

void RcElementsABC_t_::calcLength(RcElementRohr_t_* pipe) {
    setSerialNum(0);
    const auto kind = getKind();
    if (kind == RcElem_RR) {
        // A pipe carries its whole length at the second opening and none at the first, so that
        // adding both openings counts it once.
        getRcOpening(1).OpenLength = 0;
        const RcElementRohr_t_* record = getPipeData();
        double length = record ? record->LengthIn : 0.0;
        // The length comes from the drawing if the record asks for it or there is no record. Ends
        // 3 m and 4 m apart along two axes give 5 m. The factors are turned into double before
        // multiplying, since squares of the internal units could overflow an integer.
        if (!record || record->getFlag(RcElementRohr_t_::GraphLength)) {
            const corelib::ZqVectorLong_t_ d = open(1).aPos - open(0).aPos;
            length = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                               static_cast<double>(d.z) * d.z) /
                     corelib::internalUnitsPerMetre;
        }
        getRcOpening(2).OpenLength = static_cast<float>(length);
    } else {
        for (std::uint16_t n = 1; n <= getOpenCount(); ++n)
            getRcOpening(n).OpenLength = 0;
    }
    if (!pipe)
        return;
    // A given size fixes the variable and sets both size flags, so that dimByStrategy keeps it and
    // does not choose. Without a record to work on, the method ends above with the lengths alone.
    if (kind == RcElem_RR && pipe->DNin > 1e-6F) {
        pipe->setFlag(RcElementRohr_t_::SizeGiven);
        getRcVar(1).fix(pipe->DNin);
        calcFlags |= RcCalcFlag_DimFixed | RcCalcFlag_DimSet;
        setDNout(pipe->DNin);
        return;
    }
    // An input that is practically zero becomes exactly 0, and the marks of an earlier given size
    // are withdrawn, which leaves the pipe free to be sized.
    pipe->DNin = 0;
    pipe->clearFlag(RcElementRohr_t_::SizeGiven);
    calcFlags &= ~static_cast<std::uint32_t>(RcCalcFlag_DimFixed | RcCalcFlag_DimSet);
}

bool RcElementsABC_t_::checkLinkedVars() {
    bool agree = true;
    for (std::uint16_t n = 1; n <= getOpenCount(); ++n) {
        if (getRcOpening(n).nVarRef <= 0)
            continue;
        RcVar_t_* other = linkedVar(n);
        if (!other)
            continue;
        RcVar_t_& own = getRcVar(n);
        bool ok = true;
        // A fixed size on one side is offered to the other side, which becomes fixed as well if it
        // accepts. Two ranges need only overlap: 15 to 25 against 20 to 32 passes, 15 to 25
        // against 32 to 50 does not. In any other combination there is nothing to compare.
        if (own.getFlag(RcVar_t_::Fixed)) {
            ok = other->propose(own.fValue);
            if (ok)
                other->setFlag(RcVar_t_::Fixed);
        } else if (other->getFlag(RcVar_t_::Fixed)) {
            ok = own.propose(other->fValue);
            if (ok)
                own.setFlag(RcVar_t_::Fixed);
        } else if (own.getFlag(RcVar_t_::Range) && other->getFlag(RcVar_t_::Range)) {
            ok = !(own.fMin > other->fMax || own.fMax < other->fMin);
        }
        // The loop goes on after a conflict, so that one pass reports every opening that
        // disagrees.
        if (!ok) {
            agree = false;
            if (pNet)
                pNet->message(RCALC_RE_OPENING_DIM, corelib::ZqErrKindError,
                              {core::Variant(id()), core::Variant(static_cast<std::int32_t>(n))});
        }
    }
    return agree;
}

float RcElementsABC_t_::dimByStrategy() {
    const std::uint16_t input = inputOpening();
    RcElementRohr_t_* pipe = getPipeData();
    if (!pipe || getRcOpening(input).nVarRef <= 0 || !pNet)
        return 0;
    const RcVar_t_& v = getRcVar(input);
    RcSizingQuery query;
    query.mass = std::fabs(Ideal);
    // A limit below realEps counts as not given: the lower one becomes 0 and the upper one a
    // number no pipe size reaches.
    query.dmin = v.fMin >= realEps ? v.fMin : 0.0F;
    query.dmax = v.fMax >= realEps ? v.fMax : 1e10F;
    query.rho = pNet->density();
    query.eta = pNet->viscosity();
    const RcPipeSeriesLookup series = [&](float dn) { return pNet->findPipeSeries(pipe->RohrKey, dn); };
    // A fixed size is not chosen, merely evaluated: velocity and friction follow from its row in
    // the pipe series. If the series has no such row, both keep their values and the size is
    // answered all the same.
    if (getCalcFlag(RcCalcFlag_DimFixed)) {
        if (const std::optional<RcRohrReihe_t_> row = series(query.dmin)) {
            const float speed = calcW(row->fDi, query.mass, query.rho);
            w = speed;
            setR(calcR(row->fDi, speed, query.mass, row->fK, query.rho, query.eta));
        }
        return query.dmin;
    }
    const bool isPipe = getKind() == RcElem_RR;
    // Faults are reported for pipes alone; a fitting that finds no size just answers 0, which
    // setOpenDim ignores.
    const auto report = [&](std::int32_t number, core::Variant::Array arguments) {
        if (isPipe)
            pNet->message(number, corelib::ZqErrKindError, std::move(arguments));
    };
    const std::vector<RcStratReihe_t_> rows = pNet->strategyRows(pipe->Strategie);
    if (rows.empty()) {
        report(RCALC_IE_STRAT_NOT_FOUND, {core::Variant(id()), pipe->Strategie.Main.text(), core::Variant(DNout)});
        return 0;
    }
    const RcSizingResult result = sizeByStrategy(rows, series, query);
    switch (result.fault) {
    case RcSizingFault::NoStrategyData:
        report(RCALC_IE_STRAT_NO_DATA, {core::Variant(id()), pipe->Strategie.Main.text(), core::Variant(DNout)});
        return 0;
    case RcSizingFault::NoSeriesRow:
        report(RCALC_IE_ROHR_NOT_FOUND,
               {core::Variant(id()), pipe->RohrKey.Main.text(), pipe->RohrKey.Sub1.text(), core::Variant(DNout)});
        return 0;
    case RcSizingFault::None: break;
    }
    return result.dn;
}

void RcElementsABC_t_::applyDim(float d) {
    setOpenDim(inputOpening(), d);
    // Asks DNout and not `d`, because setOpenDim may have refused `d` and kept the former size.
    if (DNout > 0)
        setCalcFlag(RcCalcFlag_DimSet);
}

void RcElementsABC_t_::setOpenDim(std::uint16_t n, float d) {
    // Written as a negation so that a value that is not a number is turned away along with 0 and
    // negative sizes.
    if (!(d > 0) || getRcOpening(n).nVarRef <= 0)
        return;
    RcVar_t_& p = getRcVar(n);
    RcVar_t_* q = linkedVar(n);
    // The old value is kept because both sides have to accept the new one. If this side stands at
    // 20 and takes 25 but the linked side refuses, 20 is proposed to both again, and outlet size
    // and flow follow 20.
    const float x = p.getValueIfSet();
    const bool pTakes = p.propose(d);
    const bool qTakes = q ? q->propose(d) : true;
    if (!pTakes || !qTakes) {
        p.propose(x);
        if (q)
            q->propose(x);
        d = x;
    }
    setDNout(d);
    if (isPipeLike() && getPipeData())
        calcPipeFlow(d);
}

namespace {

/// Whether the run already gave message `number` for the element `id`.
bool namedFor(const corelib::ZqFrame_t_& frame, std::int32_t number, std::int32_t id) {
    // Relies on messages that carry the element id as their first argument, as those for this
    // number do here; a message without arguments never matches.
    return std::ranges::any_of(frame.messages(), [&](const corelib::CZqErrMsg& m) {
        return m.m_lNum == number && !m.m_colDbFieldList.empty() && m.m_colDbFieldList.front().toInt() == id;
    });
}

}  // namespace

void RcElementsABC_t_::calcPipeFlow(float d) {
    RcElementRohr_t_* pipe = getPipeData();
    const double m = std::fabs(passMass());
    // With practically no flow, velocity and friction are left as they are, as they are without a
    // record or a net.
    if (!pipe || m < realEps || !pNet)
        return;
    const std::optional<RcRohrReihe_t_> row = pNet->findPipeSeries(pipe->RohrKey, d);
    if (!row) {
        // A pipe whose series lacks the size its line takes is named, as one whose strategy lacks it is below;
        // once, though the passes ask again.
        if (getKind() == RcElem_RR && !namedFor(pNet->frame(), RCALC_IE_ROHR_NOT_FOUND, id()))
            pNet->message(
                RCALC_IE_ROHR_NOT_FOUND, corelib::ZqErrKindError,
                {core::Variant(id()), pipe->RohrKey.Main.text(), pipe->RohrKey.Sub1.text(), core::Variant(d)});
        return;
    }
    const double rho = pNet->density();
    // The velocity must be known before the friction, which is worked out from it. Both use the
    // inner diameter of the series row, not the nominal size `d`.
    w = calcW(row->fDi, m, rho);
    setR(calcR(row->fDi, w, m, row->fK, rho, pNet->viscosity()));
    if (pipe->Strategie.isEmpty())
        return;
    for (const RcStratReihe_t_& strategy : pNet->strategyRows(pipe->Strategie)) {
        // An exact comparison: the size must be listed in the strategy itself, and no nearest row
        // is taken. The status then tells how the velocity lies against that row's limits.
        if (strategy.fDN == d) {
            wStatus = velocityStatus(w, strategy);
            return;
        }
    }
    if (getKind() == RcElem_RR)
        pNet->message(RCALC_IE_STRAT_NOT_FOUND, corelib::ZqErrKindError,
                      {core::Variant(id()), pipe->Strategie.Main.text(), core::Variant(d)});
}

bool RcElementsABC_t_::checkPipeData(float d) {
    if (!isPipeLike())
        return true;
    RcElementRohr_t_* pipe = getPipeData();
    if (!pipe || !pNet)
        return false;
    // The first strategy row of this size decides: the size passes if the series has it and the
    // velocity stays at or below the row's maximum. A size the strategy does not list fails; an
    // element that is no pipe has nothing to check and passes.
    for (const RcStratReihe_t_& strategy : pNet->strategyRows(pipe->Strategie)) {
        if (strategy.fDN != d)
            continue;
        const std::optional<RcRohrReihe_t_> row = pNet->findPipeSeries(pipe->RohrKey, d);
        return row && calcW(row->fDi, std::fabs(passMass()), pNet->density()) <= strategy.fWMax;
    }
    return false;
}

float RcElementsABC_t_::calcPipeWeight() {
    RcElementRohr_t_* own = getPipeData();
    if (getKind() == RcElem_ROOT || !isPipeLike() || !own || !pNet)
        return 0;
    double weight = 0;
    double volume = 0;
    for (std::uint16_t n = 1; n <= getOpenCount(); ++n) {
        if (getRcOpening(n).nVarRef <= 0)
            continue;
        const float size = getRcVar(n).getValueIfSet();
        if (!(size > 0))
            continue;
        // The size comes from this element's own variable, but for openings other than the input
        // the pipe series is that of the pipe linked there, since the material belongs to that
        // pipe. A linked pipe without a size yet leaves the opening out.
        RcElementRohr_t_* record = own;
        if (n != inputOpening()) {
            RcElementsABC_t_* neighbour = getLinkedElem(static_cast<std::uint16_t>(n - 1));
            if (neighbour && neighbour->isPipeLike()) {
                if (neighbour->DNout < realEps)
                    continue;
                if (RcElementRohr_t_* theirs = neighbour->getPipeData())
                    record = theirs;
            }
        }
        if (const std::optional<RcRohrReihe_t_> row = pNet->findPipeSeries(record->RohrKey, size)) {
            const float length = getRcOpening(n).OpenLength;
            weight += static_cast<double>(row->fGewicht) * length;
            // Bore area times length: an inner diameter of 0.02 over a length of 10 gives 0.0004 *
            // 0.7854 * 10 = 0.00314.
            volume += static_cast<double>(row->fDi) * row->fDi * quarterPi * length;
        }
    }
    own->Weight = static_cast<float>(weight);
    own->Volume = static_cast<float>(volume);
    return own->Weight;
}

float RcElementsABC_t_::calcPipeVolume() {
    // Volume is a by-product of the weight calculation, so that has to run first.
    calcPipeWeight();
    RcElementRohr_t_* own = getPipeData();
    return own && isPipeLike() && getKind() != RcElem_ROOT ? own->Volume : 0.0F;
}

// Fittings

float RcElementsABC_t_::zetaOfFitting(std::uint16_t n) const {
    const std::uint16_t input = getInputRef();
    // The input opening has no loss of its own. Size, velocity and mass must differ from 0,
    // because the ratios below divide by them.
    if (n == input || DNout == 0 || w == 0 || Ideal == 0)
        return 0;
    const RcElementsABC_t_* neighbour = getLinkedElem(static_cast<std::uint16_t>(n - 1));
    if (!neighbour)
        return 0;
    RcFittingBranch branch;
    branch.kind = static_cast<int>(getKind());
    branch.opening = n;
    branch.input = input;
    // The mark lies at the input opening, in the numbering that starts at 0; without an input the
    // second regime applies.
    const bool marked = input > 0 && open(static_cast<std::uint16_t>(input - 1)).lDefined == 1;
    branch.regime = marked ? RcFittingRegime::A : RcFittingRegime::B;
    branch.wr = static_cast<double>(neighbour->w) / w;
    branch.dr = static_cast<double>(neighbour->DNout) / DNout;
    branch.mr = static_cast<double>(neighbour->Ideal) / Ideal;
    if (getKind() == RcElem_RX && getOpenCount() == 4) {
        const auto massAt = [&](std::uint16_t k) {
            const RcElementsABC_t_* at = getLinkedElem(static_cast<std::uint16_t>(k - 1));
            return at ? at->Ideal : 0.0F;
        };
        // Openings go in pairs, 1 with 2 and 3 with 4; entry 0 is unused, as openings count from
        // 1. For opening 3 with mass 0.1 and a mass of 0.2 at opening 4, `e` is 2. The lower bound
        // on `q` keeps the division finite when no mass flows.
        static constexpr std::uint16_t partner[] = {0, 2, 1, 4, 3};
        const double q = std::max(std::fabs(static_cast<double>(massAt(n))), realEps);
        branch.e = massAt(partner[n]) / q;
    }
    return fittingZeta(branch);
}

void RcElementsABC_t_::calcFittingZetas() {
    RcElementRohr_t_* pipe = getKind() == RcElem_RR ? getPipeData() : nullptr;
    if (!pipe || !pipe->getFlag(RcElementRohr_t_::CalcZeta))
        return;
    for (std::uint16_t n = 1; n <= getOpenCount(); ++n) {
        const float z = zetaOfFitting(n);
        // In a calculation the parent is the element the pipe is fed from: the one linked at its input opening.
        auto* parent = asCalc(getParentElement());
        if (!parent && getInputRef() > 0)
            parent = getLinkedElem(static_cast<std::uint16_t>(getInputRef() - 1));
        // The loss between a fitting and this pipe belongs to the fitting, so the pipe sets it at
        // the opening of its parent that leads here. This happens once, at the pipe's input
        // opening, and only for a parent that is marked.
        if (parent && parent->isPipeLike() && parent->getCalcFlag(RcCalcFlag_Marked) && n == getInputRef()) {
            // The linked opening is asked first and the drawn neighbourhood second. If neither
            // leads back to this pipe, the parent is left alone.
            std::int32_t ref = parent->getLinkedOpeningRef(this);
            if (ref <= 0) {
                const std::uint16_t towards = parent->getOpenNumberOf(getId());
                ref = towards != bldmodel::ZqNoOpen ? towards + 1 : 0;
            }
            if (ref > 0) {
                const auto at = static_cast<std::uint16_t>(ref);
                parent->getRcOpening(at).OpenZeta = parent->zetaOfFitting(at);
            }
        }
        getRcOpening(n).OpenZeta = z;
    }
}

bool RcElementsABC_t_::resetNeighbours(bldmodel::Zq3dReverse_t_* undo, bldmodel::ZqNetEditing_t_& net,
                                       bldmodel::ZqIdList_t_* ids, bldmodel::ZqElementList_t_*, std::uint16_t a,
                                       std::uint16_t b, bool& result) {
    bldmodel::ZqOpenPoint_t_& first = open(a);
    bldmodel::ZqOpenPoint_t_& second = open(b);
    if (!first.hasNeighbour() || !second.hasNeighbour())
        return false;
    // The neighbour is looked up by its id in the net's element list first; the stored pointer
    // serves only if that finds nothing.
    const auto find = [&](const bldmodel::ZqOpenPoint_t_& o) {
        bldmodel::ZqElementsABC_t_* n = net.getElemList() ? net.getElemList()->getElem(o.lNeighbourID) : nullptr;
        return n ? n : o.pNeighbour;
    };
    bldmodel::ZqElementsABC_t_* one = find(first);
    bldmodel::ZqElementsABC_t_* other = find(second);
    // Both ends leading to one and the same element is refused too, as it would have to become its
    // own neighbour.
    if (!one || !other || one == other)
        return false;
    const std::uint16_t i = one->getOpenNumberOf(getId());
    const std::uint16_t j = other->getOpenNumberOf(getId());
    // Only ends that lie at one point and face each other can be joined without moving anything or a fitting.
    if (i == bldmodel::ZqNoOpen || j == bldmodel::ZqNoOpen || one->open(i).aPos != other->open(j).aPos ||
        one->open(i).aOpenX.sameDirection(other->open(j).aOpenX) >= 0)
        return false;
    // Both elements are announced with the undo step before anything is altered. The refusals
    // above all come earlier, so an answer of false leaves net, id list and `result` untouched.
    net.willChange(one, undo);
    net.willChange(other, undo);
    first.resetNeighbour();
    second.resetNeighbour();
    one->open(i).setNeighbour(other);
    other->open(j).setNeighbour(one);
    if (ids) {
        ids->add(one->getId());
        ids->add(other->getId());
    }
    result = true;
    return true;
}

}  // namespace pipecalc
