/// The parameters and totals of a pipe net that travel with its root: fluid, design temperatures, switches,
/// generator data and the results summed over the net. Temperatures °C, pressures Pa, masses kg/s.
#pragma once

#include "corelib/text/keys.h"

#include <iosfwd>

namespace corelib {
class CZqSaxRead;
class CZqSaxWrite;
}  // namespace corelib

namespace pipecalc {

/// The switches of a net.
enum RcNetSwitch_t_ : std::uint32_t {
    RcNet_Ideal = 0x1,
    RcNet_Real = 0x2,
    RcNet_HeatLoss = 0x4,
    /// The real calculation repeats its passes until the total mass settles.
    RcNet_Iterate = 0x8,
    RcNet_Reduction = 0x10,
    RcNet_Presetting = 0x20,
};

enum RcCalcMode_t_ : std::int32_t { RcCalcMode_Real = 0, RcCalcMode_Ideal = 1 };

struct RcNetParams_t_ {
    static constexpr std::uint32_t streamSize = 113;

    /// `RcNetSwitch_t_`; the stream keeps the lower 16 bits. A net starts in the ideal mode with heat losses and
    /// an iterating real calculation; no form and no exchange switches the iteration, so it stays as it starts.
    std::uint32_t nFlags = RcNet_Ideal | RcNet_HeatLoss | RcNet_Iterate;
    float tVor = 0;                         ///< design supply temperature, °C
    float tRue = 0;                         ///< design return temperature, °C
    corelib::ZqMainKey_t_ keyMedium;        ///< code of the heat-transfer fluid in the catalogue
    corelib::ZqFixedString_t_<30> sMedium;  ///< its name
    std::int32_t pRef = 0;                  ///< element number of the pressure reference, 0 none
    float pLuft = 0;   ///< a pressure kept with the net, Pa as every pressure here; no calculation reads it
    float xpMin = 0;   ///< lower limit of the valves' proportional band (the temperature span of a thermostat), K
    float xpMax = 0;   ///< upper limit of the same band, K
    float Zkes = 0;    ///< loss coefficient (zeta) of the heat generator, without unit
    float pAkes = 0;   ///< fixed pressure drop of the heat generator, Pa (the form calls it its absolute pressure)
    float tRca = 0;    ///< calculated return temperature, °C
    float Qbed = 0;    ///< total heat demand of the consumers, W
    float Qver = 0;    ///< total heat loss of the pipes, W
    float Vwas = 0;    ///< water volume of the pipes, m³
    float Vhk = 0;     ///< water volume of the radiators, m³
    float gRohr = 0;   ///< weight of the pipes, kg
    float gHk = 0;     ///< empty weight of the radiators, kg
    float mReal = 0;   ///< total mass flow of the real calculation, kg/s
    float mIdeal = 0;  ///< total mass flow of the ideal calculation, kg/s
    float pDiff = 0;   ///< pressure difference at the heat generator, Pa
    float pKes = 0;    ///< pressure drop of the heat generator, Pa

    bool getFlag(std::uint32_t bits) const { return (nFlags & bits) != 0; }
    void setFlag(std::uint32_t bits, bool on = true) { nFlags = on ? nFlags | bits : nFlags & ~bits; }

    /// Only the input stream is used when both are given.
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
    /// The same, with the net's totals (return temperature, demand, loss, volumes, weights, mass flows, pressures)
    /// written empty where the root holds no results; true when one of them was read with a value.
    /// `realHeld` and `returnTempHeld` false leave the real mass flow and the return temperature empty beside held
    /// results, where the run's mode gave none; `returnTempRead` tells whether the return temperature was read.
    bool io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer, bool resultsHeld, bool realHeld = true,
            bool returnTempHeld = true, bool* returnTempRead = nullptr);
};

}  // namespace pipecalc
