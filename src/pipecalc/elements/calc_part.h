/// What every pipe-net element carries for the calculation, apart from its place in the drawing: room and consumer
/// number, calc kind and flags, one record per opening, ten size variables, the results (masses, pressures,
/// temperatures, velocity) and a small stack of values. Masses kg/s, pressures Pa, temperatures °C, sizes m.
#pragma once

#include "corelib/text/room_number.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/records/element_types.h"
#include "pipecalc/records/net_access.h"

#include <array>
#include <iosfwd>
#include <vector>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

/// The calculation record of one opening.
struct RcOpening_t_ {
    float OpenLength = 0;       ///< m, from the element's reference point
    std::int16_t nVarRef = -1;  ///< 1 … 10, the size variable the opening uses; 0 or -1 none
    float OpenZeta = 0;         ///< loss coefficient (zeta) at the opening, without unit
    float Open_pDrop = 0;       ///< pressure drop at the opening, Pa
    float Open_tDrop = 0;       ///< temperature drop at the opening, K
};

/// The values of an opening's record the net file leaves out, as they are marked held.
enum RcOpenValue_t_ : std::uint32_t {
    RcOpenValue_Length = 0x1,
    RcOpenValue_Zeta = 0x2,
    RcOpenValue_pDrop = 0x4,
    RcOpenValue_tDrop = 0x8,
    RcOpenValue_All = 0xF,
};
/// The outlet temperatures as they are marked held, beyond the four bits of each of at most four openings.
inline constexpr std::uint32_t RcHeld_TempToOut = 0x10000;
inline constexpr std::uint32_t RcHeld_TempBackOut = 0x20000;
/// The results a net file does store with the element, held together: the size, the pressures, the gradient, the
/// velocity and its status, the masses and the medium temperature, and the calculated values of its kind's record.
inline constexpr std::uint32_t RcHeld_Results = 0x40000;
/// Held results that lack the mass flow of the real calculation (`Real`). A run in the ideal mode computes it only
/// where the design flow is the flow itself: at a consumer, at an element with a valve record and along a one-pipe
/// ring; every other element keeps the 0 it was cleared to.
inline constexpr std::uint32_t RcHeld_NoReal = 0x100000;
/// Held results of a net's root that lack the net's calculated return temperature (`tRca`): only the real
/// calculation and the pipe reduction find it.
inline constexpr std::uint32_t RcHeld_NoReturnTemp = 0x400000;
/// Marks an element whose `Real` the current run has written, until the run ends.
inline constexpr std::uint32_t RcHeld_RealByRun = 0x200000;
/// Marks an element a run has cleared and not yet ended: its values are held once the run comes through.
inline constexpr std::uint32_t RcHeld_ClearedByRun = 0x80000000;

/// The two bits of the stored calculation flags that tell whether the element holds its results where its values
/// alone would tell otherwise: an element holds them when some differ from what an element never calculated has
/// (`hasStoredResults`), unless the first bit says it holds none; the second says it holds them all the same,
/// every one 0. Where the values tell it right, neither is written, so that a file written before them reads and
/// writes back as it was.
inline constexpr std::uint32_t RcStored_NoResults = 0x80000000;
inline constexpr std::uint32_t RcStored_ZeroResults = 0x40000000;
/// Beside held results the values tell whether they lack the mass flow of the real calculation (`RcHeld_NoReal`):
/// a run in the ideal mode leaves it 0 where it gives a flow of the design. Where that tells it wrong, the first bit
/// says that they lack it, the second that they hold it all the same.
inline constexpr std::uint32_t RcStored_NoReal = 0x20000000;
inline constexpr std::uint32_t RcStored_RealHeld = 0x08000000;
/// Written beside a root's held results that lack the net's return temperature (`RcHeld_NoReturnTemp`).
inline constexpr std::uint32_t RcStored_NoReturnTemp = 0x10000000;
inline constexpr std::uint32_t rcStoredHeldBits =
    RcStored_NoResults | RcStored_ZeroResults | RcStored_NoReal | RcStored_NoReturnTemp | RcStored_RealHeld;

inline constexpr int rcVarCount = 10;
/// The limits of the checked setters.
inline constexpr float DIM_MIN = 0;
inline constexpr float DIM_MAX = 1e10F;
inline constexpr float MASS_MIN = -1e10F;
inline constexpr float MASS_MAX = 1e10F;
inline constexpr float PRESS_MIN = -1e10F;
inline constexpr float PRESS_MAX = 1e10F;
inline constexpr float R_MIN = 0;
inline constexpr float W_MIN = 0;
inline constexpr float W_MAX = 1e10F;

class RcElementsABC_t_;

class RcCalcPart {
public:
    /// The size of the block from `CorrElemNum` to `TempMed` in the stream form.
    static constexpr std::uint32_t blockSize = 68;

    explicit RcCalcPart(int openCount);
    /// Takes the other's input members and results, none of its run-time links, openings or variables.
    RcCalcPart& operator=(const RcCalcPart& other);
    /// A copy takes the openings' records as well: an edit is noted for its undo by a copy of the element, and what
    /// the undo puts back is the element as it stood, whatever the last calculation gave it.
    RcCalcPart(const RcCalcPart& other) : RcCalcPart(other.openCount()) {
        *this = other;
        copyOpenings(other);
    }

    // The members are ordered by use, not by their stream form (`ioCalcPart` names its fields one by one). What the
    // passes never read comes first: the texts, the value stack and the size variables an element does not use.
    // Then, on as few cache lines as they fit and right before the record of the kind that follows the part, come
    // the first size variables and what nearly every walk reads and what starting a run resets: the kind, the
    // flags, the opening count, the results, the net, the pressures, the links to the other side and to the line,
    // the openings' records, the temperatures and the additional elements. The part has no table of virtual
    // functions, whose pointer would take a place among them.
    corelib::ZqRaumNrTeile_t_ roomNumber;  ///< building, floor, unit and room
    corelib::ZqFixedString_t_<3> HkNr;     ///< number of the consumer within its room
    corelib::ZqFixedString_t_<3> Los;      ///< lot: the construction section the element is tendered and built in
    /// Which of the values a net file leaves out the element holds: the openings' records and the outlet
    /// temperatures (`TempToOut`, `TempBackOut`). An element read from a net file, or one drawn anew, holds none of
    /// them: they read 0 there without being results. A run that comes through holds them all, one that is refused
    /// none of those it cleared; a value put one by one (an automation client, the exchange text) is held by itself
    /// and the others stay as they were. The net file keeps only whether the element holds its results
    /// (`RcHeld_Results`).
    std::uint32_t nHeldValues = 0;
    /// The element id the marks were given for. A copy that takes another id (a copy the user places, the second
    /// half of a split pipe, a paste) is an element no run has reached: it holds nothing of its source.
    std::uint32_t nHeldFor = 0;

private:
    /// The openings of a kind use at most four variables, the first ones of most kinds. Ten of 16 bytes would take
    /// three cache lines, so they are kept in reverse, variable n at `rcVarCount - n`, and the used ones lie next
    /// to the values read with them; a reset clears only those handed out, and the others stay untouched in memory.
    static constexpr int usualVarCount = 4;
    std::vector<float> aValueStack;
    std::array<RcVar_t_, rcVarCount> aRcVars{};

public:
    std::int32_t calcKind = RcCalcKind_None;  ///< which calculation record the element has, `RcCalcKind_t_`
    std::uint32_t calcFlags = 0;              ///< `RcCalcFlag_t_`
private:
    std::uint8_t nOpenings = 0;
    /// One bit for each size variable handed out since the last reset: only these can differ from a cleared one.
    std::uint16_t nVarsUsed = 0;

public:
    float Real = 0;            ///< mass flow of the real calculation, kg/s
    float Ideal = 0;           ///< mass flow of the ideal calculation, kg/s
    float DNout = 0;           ///< nominal size (inner diameter) the calculation chose, m
    float w = 0;               ///< flow velocity, m/s
    float R = 0;               ///< pressure gradient by friction (R value), Pa/m
    float TempMed = 0;         ///< temperature of the fluid at the element, °C
    std::int32_t wStatus = 0;  ///< the velocity against the strategy's limits, `RcwStatus_t_`
    RcNetAccess* pNet = nullptr;
    float Static = 0;     ///< static pressure, Pa
    float DropLine = 0;   ///< pressure drop of the line up to the element, Pa
    float ValveLine = 0;  ///< pressure drop of the valves on the strand, Pa
    float Throttle = 0;   ///< pressure to be throttled, Pa
    /// Not owned; resolved by `CorrElemNum`: the element that answers this one on the other side.
    RcElementsABC_t_* pCorrElem = nullptr;
    /// Not owned; set by the analysis on a pipe or joint merged into its line: the pipe that stands for the line.
    RcElementsABC_t_* pLineHead = nullptr;

private:
    /// No kind has more than four openings, so their records live in the element itself, beside the values the
    /// passes read with them.
    static constexpr int maxOpenings = 4;
    std::array<RcOpening_t_, maxOpenings> aRcOpenings{};

public:
    float mChildSum = 0;           ///< mass flow before the simultaneity factor, kg/s
    std::int32_t CorrElemNum = 0;  ///< number of the corresponding element (the return pipe of a supply pipe, and back)
    float Gleichzeitigkeit = 1;    ///< simultaneity factor: the share of the consumers below that run at once, 0..1
    float TempToIn = 0;            ///< supply temperature as entered, °C
    float TempBackIn = 0;          ///< return temperature as entered, °C
    float startValue = 0;          ///< kept and compared with the two temperatures; nothing reads it, no unit
    float TempToOut = 0;           ///< calculated supply temperature, °C
    float TempBackOut = 0;         ///< calculated return temperature, °C
    std::vector<RcElementsABC_t_*> aJoinedElems;  ///< not owned; the additional elements, filled by the calculation

    /// The bits of `nHeldValues` that stand for `values` (`RcOpenValue_t_`) of opening `nOpenId`, counted from 1.
    static std::uint32_t heldBits(int nOpenId, std::uint32_t values) {
        return (values & RcOpenValue_All) << (4 * (nOpenId - 1));
    }
    /// The bits of every value the element has: those of its openings and the outlet temperatures.
    std::uint32_t allHeld() const {
        return ((1U << (4 * nOpenings)) - 1) | RcHeld_TempToOut | RcHeld_TempBackOut | RcHeld_Results;
    }
    /// Whether every value of `bits` is held.
    bool holds(std::uint32_t bits) const { return (nHeldValues & bits) == bits; }
    bool holdsOpenValue(int nOpenId, RcOpenValue_t_ value) const { return holds(heldBits(nOpenId, value)); }
    void hold(std::uint32_t bits) { nHeldValues |= bits; }
    void holdOpenValue(int nOpenId, RcOpenValue_t_ value) { hold(heldBits(nOpenId, value)); }
    /// Ends the run that cleared the element: all it gave is held when it came through, nothing when refused. A run
    /// in the ideal mode (`realRun` false) gives the real mass flow only where it wrote it.
    void settleRun(bool cameThrough, bool realRun = true) {
        if (!(nHeldValues & RcHeld_ClearedByRun))
            return;
        const bool real = realRun || (nHeldValues & RcHeld_RealByRun);
        nHeldValues = cameThrough ? allHeld() | (real ? 0 : RcHeld_NoReal) : 0;
    }

    int openCount() const { return nOpenings; }
    /// Openings count from 1.
    RcOpening_t_& getRcOpening(int nOpenId);
    const RcOpening_t_& getRcOpening(int nOpenId) const;
    RcVar_t_& getRcVar(int nOpenId);
    /// -1 without a variable, its value when set, else 0.
    float getOpenVarValue(int nOpenId) const;
    RcVar_t_& var(int number) {
        RcVar_t_& variable = aRcVars.at(static_cast<std::size_t>(rcVarCount - number));
        nVarsUsed |= static_cast<std::uint16_t>(1U << (number - 1));
        return variable;
    }

    std::uint32_t getCalcFlag(std::uint32_t mask) const { return calcFlags & mask; }
    void setCalcFlag(std::uint32_t mask) { calcFlags |= mask; }
    void clearCalcFlag(std::uint32_t mask) { calcFlags &= ~mask; }

    void pushValue(float value) { aValueStack.push_back(value); }
    float popSum();
    /// The largest float for an empty stack.
    float popMin();
    float popMax();

    // Checked setters: a value outside the limits throws and leaves the member unchanged.
    void setDNout(float nNewValue);
    void setIdeal(float m_New);
    void setReal(float m_New);
    void setThrottle(float p_New);
    void setDropLine(float p_New);
    void setValveLine(float p_New);
    void setR(float nNewValue);
    void setW(float nNewValue);
    /// Reported (message 16) outside -273 … 300 °C, stored all the same.
    void setTempMed(float value, std::int32_t elementId);
    /// Reported (message 41) outside the pressure limits, stored all the same.
    void setStatic(float value, std::int32_t elementId);

    /// 1 when the calculation inputs differ from the other's, else 2.
    int hasSameCalcData(const RcCalcPart& other) const;
    /// Resets the results (`results`) or what the analysis found.
    void clearCalcPart(bool results);
    /// Whether any of the results the net file stores differs from what an element never calculated has.
    bool hasStoredResults() const;
    /// What the values of held results tell of the real mass flow: none where it is 0 beside a design flow.
    bool lacksStoredReal() const { return Real == 0 && Ideal != 0; }
    /// Takes the other's results: size, pressures, gradient, velocity and its status, masses, medium temperature.
    void copyResults(const RcCalcPart& other);
    /// Takes the other's openings' records, as many as both have, and whether it holds their values.
    void copyOpenings(const RcCalcPart& other);
    /// Gives the openings the size variables they share, by the element's type.
    void setDefaultVarRefs(std::int32_t type);

    /// `calcKind`, room number, consumer number, lot, then the 68-byte block.
    std::uint32_t ioCalcPart(std::istream* input, std::ostream* output);
    /// "RoNo" with the room number (and "Hk" for consumers), "Los", "mIdeal", "mReal"; the masses are written empty
    /// unless `resultsHeld`. Reading answers whether a mass had a value.
    bool ioCalcPart(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);

    /// The mass of the pass running: `Ideal` in the ideal pass, else `Real`.
    float passMass() const { return pNet && pNet->idealPass() ? Ideal : Real; }
    /// Where what the passes read of every element begins: the first size variables, which are all that most kinds
    /// use, then the values after them up to the end of the part, which the record of the kind follows.
    const char* passValuesBegin() const {
        return reinterpret_cast<const char*>(aRcVars.data() + (rcVarCount - usualVarCount));
    }
};

}  // namespace pipecalc
