/*
 * Keeps the calculation state of one element through a run, copies it between elements and moves
 * it to and from the stream and XML forms. A run starts with `clearCalcPart(true)`, which zeroes
 * the results and leaves one mark in `nHeldValues`; the checked setters then fill the values, and
 * `settleRun` turns the mark into held or not held. `nHeldValues` is what tells a calculated 0
 * from a value never calculated, so whatever copies, clears or reads results here has to keep it
 * in step. Openings reach their size variables by number, and several openings may share one.
 */
#include "pipecalc/elements/calc_part.h"

#include "corelib/errors/exception.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/records/binary_io.h"
#include "pipecalc/records/xml_keys.h"
#include "pipecalc/records/xml_leaves.h"
#include "pipecalc/vdi/calc_errors.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <span>

namespace pipecalc {
namespace {

// The tolerance is absolute, not relative. A NaN on either side compares as not near.
bool near(float a, float b) {
    return std::fabs(static_cast<double>(a) - b) <= realEps;
}

const QString& key(RcXmlName_t_ name) {
    return *pipeNetXmlName(name);
}

}  // namespace

RcCalcPart::RcCalcPart(int openCount) : nOpenings(static_cast<std::uint8_t>(openCount)) {
    // The check looks at the int, not the narrowed member: 260 would narrow to 4 but is still
    // refused.
    ZQ_CHECK(openCount >= 0 && openCount <= maxOpenings);
}

RcCalcPart& RcCalcPart::operator=(const RcCalcPart& o) {
    if (this == &o)
        return *this;
    calcKind = o.calcKind;
    roomNumber = o.roomNumber;
    HkNr = o.HkNr;
    Los = o.Los;
    CorrElemNum = o.CorrElemNum;
    calcFlags = o.calcFlags;
    Gleichzeitigkeit = o.Gleichzeitigkeit;
    TempToIn = o.TempToIn;
    TempBackIn = o.TempBackIn;
    startValue = o.startValue;
    copyResults(o);
    TempToOut = o.TempToOut;
    TempBackOut = o.TempBackOut;
    // Only marks whose values were copied just above may come over; the bits of the openings stay
    // with this element, as their records do. With 0x0000F here and 0x500F0 in the source, the
    // result is 0x5000F: own opening 1, the source's results and supply temperature.
    constexpr std::uint32_t taken =
        RcHeld_TempToOut | RcHeld_TempBackOut | RcHeld_Results | RcHeld_NoReal | RcHeld_NoReturnTemp;
    nHeldValues = (nHeldValues & ~taken) | (o.nHeldValues & taken);
    nHeldFor = o.nHeldFor;
    return *this;
}

void RcCalcPart::copyOpenings(const RcCalcPart& o) {
    const int count = std::min(openCount(), o.openCount());
    for (int n = 1; n <= count; ++n) {
        // The record brings its `nVarRef` along, but the size variable behind that number is not
        // copied.
        aRcOpenings[static_cast<std::size_t>(n - 1)] = o.aRcOpenings[static_cast<std::size_t>(n - 1)];
        // Four bits per opening: for opening 2 this is 0xF0. The marks move with the record,
        // including those the source lacks, which are cleared here.
        const std::uint32_t bits = heldBits(n, RcOpenValue_All);
        nHeldValues = (nHeldValues & ~bits) | (o.nHeldValues & bits);
    }
}

bool RcCalcPart::hasStoredResults() const {
    const float results[] = {DNout, Static, DropLine, ValveLine, Throttle, R, w, Ideal, Real, TempMed};
    // `wStatus` is tested as well because a run can leave a status on an element whose figures are
    // all 0.
    return wStatus != 0 || std::any_of(std::begin(results), std::end(results), [](float v) { return v != 0; });
}

void RcCalcPart::copyResults(const RcCalcPart& o) {
    DNout = o.DNout;
    Static = o.Static;
    DropLine = o.DropLine;
    ValveLine = o.ValveLine;
    Throttle = o.Throttle;
    R = o.R;
    w = o.w;
    wStatus = o.wStatus;
    Ideal = o.Ideal;
    Real = o.Real;
    TempMed = o.TempMed;
}

RcOpening_t_& RcCalcPart::getRcOpening(int nOpenId) {
    // Casting const away is allowed because the object itself is not const here; the range check
    // stays in one place.
    return const_cast<RcOpening_t_&>(std::as_const(*this).getRcOpening(nOpenId));
}

const RcOpening_t_& RcCalcPart::getRcOpening(int nOpenId) const {
    const int count = openCount();
    if (!((nOpenId > 0) && (nOpenId <= count)))
        corelib::failCheck("ZQ_CHECK: (nOpenId > 0) && (nOpenId <= aOpenPoints.getOpenCount())");
    return aRcOpenings[static_cast<std::size_t>(nOpenId - 1)];
}

RcVar_t_& RcCalcPart::getRcVar(int nOpenId) {
    const std::int16_t nVarRef = getRcOpening(nOpenId).nVarRef;
    if (!(nVarRef > 0))
        corelib::failCheck("ZQ_CHECK: getRcOpening(nOpenId).nVarRef > 0");
    // Going through `var` notes the variable as handed out, so that the next reset clears whatever
    // the caller writes to it.
    return var(nVarRef);
}

float RcCalcPart::getOpenVarValue(int nOpenId) const {
    const std::int16_t ref = getRcOpening(nOpenId).nVarRef;
    if (ref <= 0)
        return -1;
    // Variables lie in reverse: reference 1 is index 9, reference 10 is index 0. A reference of 11
    // wraps to a huge index, which `at` refuses with an exception. Reading here directly, not
    // through `var`, leaves `nVarsUsed` alone.
    return aRcVars.at(static_cast<std::size_t>(rcVarCount - ref)).getValueIfSet();
}

// Empties the stack, as `popMin` and `popMax` do, so one set of pushed values can answer only one
// of the three. An empty stack gives 0.
float RcCalcPart::popSum() {
    float sum = 0;
    while (!aValueStack.empty()) {
        sum += aValueStack.back();
        aValueStack.pop_back();
    }
    return sum;
}

float RcCalcPart::popMin() {
    float least = floatMax;
    while (!aValueStack.empty()) {
        least = std::min(least, aValueStack.back());
        aValueStack.pop_back();
    }
    return least;
}

float RcCalcPart::popMax() {
    // This start value is also the answer for an empty stack, so a caller that may have pushed
    // nothing must expect it.
    float largest = -floatMax;
    while (!aValueStack.empty()) {
        largest = std::max(largest, aValueStack.back());
        aValueStack.pop_back();
    }
    return largest;
}

void RcCalcPart::setDNout(float nNewValue) {
    // NaN fails both comparisons and is refused too, here and in the other checked setters.
    ZQ_CHECK((nNewValue >= DIM_MIN) && (nNewValue <= DIM_MAX));
    DNout = nNewValue;
}

void RcCalcPart::setIdeal(float m_New) {
    ZQ_CHECK((m_New >= MASS_MIN) && (m_New <= MASS_MAX));
    Ideal = m_New;
}

void RcCalcPart::setReal(float m_New) {
    ZQ_CHECK((m_New >= MASS_MIN) && (m_New <= MASS_MAX));
    Real = m_New;
    // Only a write between `clearCalcPart(true)` and `settleRun` counts, and writing 0 counts too.
    // After an ideal run `settleRun` marks the real mass flow as lacking unless this bit is set,
    // so code that assigns `Real` directly during a run bypasses that record.
    if (nHeldValues & RcHeld_ClearedByRun)
        nHeldValues |= RcHeld_RealByRun;
}

void RcCalcPart::setThrottle(float p_New) {
    ZQ_CHECK((p_New >= PRESS_MIN) && (p_New <= PRESS_MAX));
    Throttle = p_New;
}

void RcCalcPart::setDropLine(float p_New) {
    ZQ_CHECK((p_New >= PRESS_MIN) && (p_New <= PRESS_MAX));
    DropLine = p_New;
}

void RcCalcPart::setValveLine(float p_New) {
    ZQ_CHECK((p_New >= PRESS_MIN) && (p_New <= PRESS_MAX));
    ValveLine = p_New;
}

void RcCalcPart::setR(float nNewValue) {
    ZQ_CHECK((nNewValue >= R_MIN));
    R = nNewValue;
}

void RcCalcPart::setW(float nNewValue) {
    ZQ_CHECK((nNewValue >= W_MIN) && (nNewValue <= W_MAX));
    w = nNewValue;
}

void RcCalcPart::setTempMed(float value, std::int32_t elementId) {
    // The negated range also catches NaN. Without a net nothing is reported and the value is
    // stored silently.
    if (!(value >= -273.0F && value <= 300.0F) && pNet)
        pNet->message(RCALC_RE_TEMP_OUT_OF_RANGE, corelib::ZqErrKindError,
                      {core::Variant(elementId), core::Variant(value)});
    TempMed = value;
}

void RcCalcPart::setStatic(float value, std::int32_t elementId) {
    if (!(value >= PRESS_MIN && value <= PRESS_MAX) && pNet)
        pNet->message(RCALC_RE_PRESS_TOO_LARGE, corelib::ZqErrKindError, {core::Variant(elementId)});
    Static = value;
}

int RcCalcPart::hasSameCalcData(const RcCalcPart& o) const {
    // Texts and flags must match exactly, the four floats within `realEps`. `calcKind` and the
    // results are not compared.
    const bool same = roomNumber == o.roomNumber && HkNr == o.HkNr && Los == o.Los && calcFlags == o.calcFlags &&
                      near(Gleichzeitigkeit, o.Gleichzeitigkeit) && near(TempToIn, o.TempToIn) &&
                      near(TempBackIn, o.TempBackIn) && near(startValue, o.startValue);
    return same ? 2 : 1;
}

void RcCalcPart::clearCalcPart(bool results) {
    if (results) {
        // Only the calculated values go; `OpenLength` and `nVarRef` belong to the element and
        // survive the reset.
        for (RcOpening_t_& opening : std::span(aRcOpenings.data(), nOpenings))
            opening.OpenZeta = opening.Open_pDrop = opening.Open_tDrop = 0;
        wStatus = RcwStatus_Ok;
        TempToOut = TempBackOut = mChildSum = TempMed = Real = Ideal = w = R = 0;
        // What the run gives from here on are results, those it leaves at 0 as well, once it comes through.
        nHeldValues = RcHeld_ClearedByRun;
        Throttle = ValveLine = DropLine = Static = DNout = 0;
        // A variable that was not handed out since the last reset is still clear.
        for (int number = 1; number <= rcVarCount; ++number)
            if (nVarsUsed & (1U << (number - 1)))
                aRcVars[static_cast<std::size_t>(rcVarCount - number)].clear();
        // Must follow the loop, which reads these bits: with 0b101 it clears variables 1 and 3, at
        // indexes 9 and 7.
        nVarsUsed = 0;
        CorrElemNum = 0;
    } else {
        // Every flag outside these three is dropped, while results and held marks stay as they
        // are.
        calcFlags &= RcCalcFlag_Joined | MASS_MAXIMUM | RcCalcFlag_Kept;
    }
}

void RcCalcPart::setDefaultVarRefs(std::int32_t type) {
    using Refs = std::array<std::int16_t, maxOpenings>;
    // Equal numbers make openings share one variable: both ends of a pipe use variable 1 and so
    // have one size, while a tee's three openings use 2, 3 and 4 and can differ.
    static constexpr Refs pipe{1, 1}, joint{2, 2}, tee{2, 3, 4}, cross{3, 4, 5, 6}, mixer{1, 2, 3}, stopper{1},
        other{1, 2};
    const Refs* refs = &other;
    switch (type) {
    case RcElem_RR: refs = &pipe; break;
    case RcElem_RGLA: refs = &joint; break;
    case RcElem_RT: refs = &tee; break;
    case RcElem_RX: refs = &cross; break;
    case RcElem_RMIV:
    case RcElem_RMIT: refs = &mixer; break;
    case RcElem_RBO: refs = &stopper; break;
    default: break;
    }
    // A table ends at its first 0: the openings beyond keep their references.
    for (std::size_t i = 0; i < nOpenings && (*refs)[i] != 0; ++i)
        aRcOpenings[i].nVarRef = (*refs)[i];
}

// The order of the fields is the stored format, so a change to it makes existing data unreadable.
std::uint32_t RcCalcPart::ioCalcPart(std::istream* pI, std::ostream* pO) {
    RecordIo io(pI, pO);
    io(calcKind);
    io.count(roomNumber.io(pI, pO));
    io.all(HkNr, Los);
    // Whether the element holds its results, and which of them it lacks, travels in bits of the stored flag word
    // that no calculation uses, written only where the values would tell it wrong (a root's return temperature they
    // never tell); in memory the word never has them.
    std::uint32_t storedFlags = calcFlags & ~rcStoredHeldBits;
    if (pO) {
        const bool held = (nHeldValues & RcHeld_Results) != 0;
        // A held element whose results are all 0 would read back as never calculated, so it gets
        // `RcStored_ZeroResults`. One with figures left over but not held gets
        // `RcStored_NoResults`.
        if (held != hasStoredResults())
            storedFlags |= held ? RcStored_ZeroResults : RcStored_NoResults;
        // With `Ideal` 0.5 and `Real` 0 the values suggest a lacking real flow. If the run did
        // give that 0, `RcStored_RealHeld` says so; if it is indeed lacking, no bit is written.
        if (const bool noReal = (nHeldValues & RcHeld_NoReal) != 0; held && noReal != lacksStoredReal())
            storedFlags |= noReal ? RcStored_NoReal : RcStored_RealHeld;
        if (held && (nHeldValues & RcHeld_NoReturnTemp))
            storedFlags |= RcStored_NoReturnTemp;
    }
    // Seventeen fields of four bytes make the 68 of `blockSize`. When reading, `storedFlags` is
    // overwritten here, so the marks can be evaluated only afterwards.
    io.all(CorrElemNum, storedFlags, Gleichzeitigkeit, TempToIn, TempBackIn, startValue, DNout, Static, DropLine,
           ValveLine, Throttle, R, w, wStatus, Ideal, Real, TempMed);
    if (pI) {
        calcFlags = storedFlags & ~rcStoredHeldBits;
        // Without a mark the values tell: a run gives every element it clears the velocity's status, and an element
        // never calculated has nothing but zeros.
        const bool held = (storedFlags & RcStored_NoResults)     ? false
                          : (storedFlags & RcStored_ZeroResults) ? true
                                                                 : hasStoredResults();
        // Reading discards all earlier marks, those of openings and outlet temperatures included,
        // since this form does not carry those values.
        nHeldValues = 0;
        if (held) {
            const bool noReal = (storedFlags & RcStored_NoReal)     ? true
                                : (storedFlags & RcStored_RealHeld) ? false
                                                                    : lacksStoredReal();
            nHeldValues = RcHeld_Results | (noReal ? RcHeld_NoReal : 0) |
                          (storedFlags & RcStored_NoReturnTemp ? RcHeld_NoReturnTemp : 0);
        }
    }
    return io.bytes();
}

bool RcCalcPart::ioCalcPart(corelib::CZqSaxRead* r, corelib::CZqSaxWrite* w_, bool resultsHeld) {
    xmlBeginBranch(r, w_, key(RcXmlName_RoNo));
    roomNumber.io(r, w_);
    // `calcKind` is not part of this form, so it must be set before the call for a consumer's
    // number to be read or written.
    if (calcKind == RcCalcKind_Consumer)
        HkNr.io(r, w_, key(RcXmlName_Hk));
    xmlEndBranch(r, w_);
    Los.io(r, w_, key(RcXmlName_Los));
    const bool ideal = xmlHeldFloatLeaf(r, w_, key(RcXmlName_mIdeal), Ideal, resultsHeld);
    // A real mass flow the element does not hold is left out; read without it, the element holds none.
    const bool real =
        xmlHeldFloatLeaf(r, w_, key(RcXmlName_mReal), Real, resultsHeld && !(nHeldValues & RcHeld_NoReal));
    // Only a design flow without a real one sets the mark; with both, or with neither, it is
    // cleared. `RcHeld_Results` is not touched here: the caller has the return value to go by.
    if (r)
        nHeldValues = ideal && !real ? nHeldValues | RcHeld_NoReal : nHeldValues & ~RcHeld_NoReal;
    return ideal || real;
}

}  // namespace pipecalc
