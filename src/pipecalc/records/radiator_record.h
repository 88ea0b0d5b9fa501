/// The calculation record of a consumer (a plain consumer, a radiator or a special radiator): what the user enters
/// for it, what the calculation writes back, the return temperature from the radiator characteristic and its drop.
/// Temperatures °C, spreads K, heat W, mass flows kg/s, pressures Pa.
#pragma once

#include "pipecalc/records/net_access.h"

#include <iosfwd>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

/// How a consumer's mass flow is found.
enum RcRadcorMode_t_ : std::int32_t {
    RcRadcorMode_UNDEF = 0,
    RcRadcorMode_mass = 1,
    RcRadcorMode_power = 2,
    RcRadcorMode_power_back_to_temp = 3,
    RcRadcorMode_power_temp_diff = 4,
    RcRadcorMode_power_room_temp = 5,
    RcRadcorMode_power_Radcor = 6,
    RcRadcorMode_power_Radcor_DIN = 7,
};

enum RcHkArt_t_ : std::int32_t { RcHkArt_Undef = 0, RcHkArt_Glieder = 1, RcHkArt_Platten = 2, RcHkArt_Konvektor = 3 };

/// The size of a radiator, mm.
struct RcSize_t_ {
    float x = 0;  ///< length, mm
    float y = 0;  ///< height, mm
    float z = 0;  ///< depth, mm
};

class RcElementHk_t_ {
public:
    enum : std::uint16_t { isRes = 0x1 };
    /// The stream form's size in bytes.
    static constexpr std::uint32_t streamSize = 136;

    RcElementHk_t_() = default;
    RcElementHk_t_(const RcElementHk_t_&) = default;
    RcElementHk_t_& operator=(const RcElementHk_t_&) = default;
    virtual ~RcElementHk_t_() = default;

    std::int32_t CaMod = RcRadcorMode_power;  ///< how the mass flow is found, `RcRadcorMode_t_`
    float m = 0;                              ///< mass flow as entered, kg/s
    float Qbed = 0;                           ///< heat demand, W
    float Qnorm = 0;                          ///< standard output of the radiator, W
    float tDel = 0;                           ///< temperature spread (supply minus return) as entered, K
    float tVor = 0;                           ///< supply temperature as entered, °C
    float tRue = 0;                           ///< return temperature as entered, °C
    float HkEx = 0;                           ///< radiator exponent n of the output curve, without unit
    float tRaum = 0;                          ///< room temperature, °C
    float zeta = 0;                           ///< loss coefficient of the radiator, without unit
    float pAdd = 0;                           ///< additional pressure drop, Pa
    std::uint16_t nFlags = 0;                 ///< `isRes`: a reserve consumer
    std::int32_t Art = RcHkArt_Undef;         ///< radiator kind, `RcHkArt_t_`
    std::int32_t Ken = 0;                     ///< radiator identifier, a catalogue number
    float tVca = 0;                           ///< calculated supply temperature, °C
    float tRca = 0;                           ///< calculated return temperature, °C
    float mCa = 0;                            ///< calculated mass flow, kg/s
    corelib::ZqFixedString_t_<20> typ;        ///< radiator type, as text
    float QnorC = 0;                          ///< calculated standard output, W
    float Qeff = 0;                           ///< effective output, W
    float Ant = 0;         ///< share, no unit: a result, cleared with the others, though no pass of the run sets it
    RcSize_t_ dim;         ///< length, height, depth, mm
    float gHk = 0;         ///< empty weight, kg
    float Fl = 0;          ///< heating area, m²
    float Vwas = 0;        ///< water volume, m³
    std::int16_t nGl = 0;  ///< number of sections of a sectional radiator
    corelib::ZqFixedString_t_<3> Herst;  ///< manufacturer code
    corelib::ZqFixedString_t_<3> Prod;   ///< product code
    float p = 0;                         ///< calculated pressure drop of the radiator, Pa

    /// Not stored: the net being calculated and the owning element's number.
    RcNetAccess* pNet = nullptr;
    std::int32_t lElemNr = 0;  ///< first argument of the record's messages

    void resetResults();
    /// 2 when the entered values agree, else 1.
    int hasSameData(const RcElementHk_t_& other) const;

    std::uint16_t getFlag(std::uint16_t bits) const { return nFlags & bits; }
    void setFlag(std::uint16_t bits) { nFlags |= bits; }
    void clearFlag(std::uint16_t bits) { nFlags &= static_cast<std::uint16_t>(~bits); }
    bool isReserve() const { return getFlag(isRes) != 0; }

    /// `m`, reported (message 17) when outside ±1e10.
    float getMassIn() const;
    /// `tRaum`, reported (message 16) when outside -273 … 300 °C.
    float getTempAir() const;

    /// For the modes 5 to 7: `tRca` from the heat demand by the radiator characteristic; message 13 when the values
    /// do not allow it or the spread comes out below 1 K.
    void calcReturnTemp();
    /// The return temperature at which a radiator with supply `tSupply` has the log mean difference `dTln`.
    double solveReturnTemp(double tSupply, double dTln) const;
    /// ζ·ρ·w²/2 + `pAdd`, stored in `p`.
    float calcPressDrop(const RcElementFlow& flow);

    std::uint32_t io(std::istream* input, std::ostream* output, std::int16_t version = 0);
    virtual void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with the results (the temperatures, the mass flow, the outputs, the share, the drop) written empty
    /// where the element holding the record holds no results; true when one of them was read with a value.
    bool io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld);

private:
    void report(std::int32_t number, float value) const;
};

}  // namespace pipecalc
