/// The calculation record of a pipe-like element: the pipe series, strategy and insulation chosen, given size and
/// length, and the results (weight, water volume, heat loss, joint losses). It computes the temperature drop along
/// the pipe through wall and insulation, and the drop of the joints in it. Lengths and sizes m, heat W.
#pragma once

#include "pipecalc/records/net_access.h"

#include <iosfwd>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

enum RcDaemmungType_t_ : std::int32_t {
    RcDaemmungType_Unisoliert = 0,
    RcDaemmungType_Norm = 1,       ///< the thickness given
    RcDaemmungType_HeizAnlV = 2,   ///< by pipe size, from the product's thicknesses
    RcDaemmungType_HeizAnlV2 = 3,  ///< half of that
};

/// What the joint drop reads of the element.
struct RcPipeElementState {
    bool sizeKnown = false;  ///< the element's size is set
    float dn = 0;            ///< m
    float w = 0;             ///< m/s
};

class RcElementRohr_t_ {
public:
    enum : std::uint16_t { CalcQverlust = 0x1, CalcZeta = 0x2, GraphLength = 0x4, SizeGiven = 0x8, Spare10 = 0x10 };
    static constexpr std::uint32_t streamSize = 71;

    RcElementRohr_t_() = default;
    RcElementRohr_t_(const RcElementRohr_t_&) = default;
    RcElementRohr_t_& operator=(const RcElementRohr_t_&) = default;
    virtual ~RcElementRohr_t_() = default;

    // The pressure passes read the drop of the joints and what it is calculated from on every pipe and fitting:
    // these come first, the rest in the order of the stream form.
    RcNetAccess* pNet = nullptr;
    std::int32_t lElemNr = 0;         ///< the owning element's number, for the messages
    float fZetaDrop = 0;              ///< pressure drop of the joints in the pipe, Pa
    std::uint16_t nFlags = CalcZeta;  ///< what is calculated and what is given, the enum above
    std::int16_t RGLASum = 0;         ///< number of joints the calculation used, count
    float SumZeta = 0;                ///< sum of the loss coefficients (zeta) of the joints, without unit
    corelib::ZqSub1Key_t_ RohrKey;    ///< maker and material of the pipe series
    corelib::ZqMainKey_t_ Strategie;  ///< the sizing strategy (the rule that picks the nominal size)
    corelib::ZqSub1Key_t_ IsoKey;     ///< maker and product of the insulation
    float IsoDin = 0;                 ///< given insulation thickness, m
    std::int32_t IsoType = RcDaemmungType_Unisoliert;  ///< how the insulation thickness is found, `RcDaemmungType_t_`
    std::int16_t RGLAin = 0;                           ///< given number of joints in the pipe, count
    float TempEnv = 0;                                 ///< ambient temperature around the pipe, °C
    float DNin = 0;                                    ///< given nominal size, m; 0: to be sized
    float LengthIn = 0;                                ///< given length, m
    float qLoss = 0;                                   ///< heat loss found, W
    float Weight = 0;                                  ///< kg
    float Volume = 0;                                  ///< m³
    float IsoDout = 0;                                 ///< insulation thickness used, m
    float IsoDN = 0;                                   ///< nominal size of the insulation row used, m

    std::uint16_t getFlag(std::uint16_t mask) const { return nFlags & mask; }
    void setFlag(std::uint16_t mask) { nFlags |= mask; }
    void clearFlag(std::uint16_t mask) { nFlags &= static_cast<std::uint16_t>(~mask); }

    int hasSameData(const RcElementRohr_t_& other) const;
    /// Takes a neighbour's choices where this record has none, or all of them with `force`.
    void copyCatalogKeys(const RcElementRohr_t_& other, bool force);
    void resetResults();
    void clear();
    /// Takes an insulation product and its given thickness (m); an uninsulated pipe is then insulated by rule.
    void setDaemmung(const corelib::ZqSub1Key_t_& insulation, float thickness);
    void setStrategie(const corelib::ZqMainKey_t_& strategy) { Strategie = strategy; }

    /// The temperature drop of the medium along `length` m at `m` kg/s entering at `tIn` °C, K. `backSide`: the
    /// pipe is on the return side.
    float calcDeltaT(float tIn, float m, float length, float dn, bool backSide = false);
    /// The drop of the joints inside the pipe, Pa.
    float calcZetaDrop(const RcPipeElementState& element);

    /// The thickness an insulation rule asks for a pipe size, from the product's ten thicknesses, m.
    static float calcDaemmDicke(float dn, const RcDaemmReihe_t_* row);
    /// The number of transfer units of a pipe section, capped at 50. Outer heat transfer 8 W/(m²·K).
    static double calcNtu(double m, double length, double cp, double di, double da, double dOut, double lambdaR,
                          double lambdaD);

    std::uint32_t io(std::istream* input, std::ostream* output, std::int16_t version = 0);
    void ioXml(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with what a run finds (the insulation used, heat loss, weight, volume, the joints counted and
    /// their zeta) written empty where the element holding the record holds no results; true when one of them was
    /// read with a value.
    bool ioXml(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);
};

}  // namespace pipecalc
