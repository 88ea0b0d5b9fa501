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
    RcNet_Reduction = 0x10,
    RcNet_Presetting = 0x20,
};

enum RcCalcMode_t_ : std::int32_t { RcCalcMode_Real = 0, RcCalcMode_Ideal = 1 };

struct RcNetParams_t_ {
    static constexpr std::uint32_t streamSize = 113;

    std::uint32_t nFlags = 0;  ///< the stream keeps the lower 16 bits
    float tVor = 0;
    float tRue = 0;
    corelib::ZqMainKey_t_ keyMedium;
    corelib::ZqFixedString_t_<30> sMedium;
    std::int32_t pRef = 0;  ///< element number of the pressure reference, 0 none
    float pLuft = 0;
    float xpMin = 0;
    float xpMax = 0;
    float Zkes = 0;
    float pAkes = 0;
    float tRca = 0;
    float Qbed = 0;
    float Qver = 0;
    float Vwas = 0;
    float Vhk = 0;
    float gRohr = 0;
    float gHk = 0;
    float mReal = 0;
    float mIdeal = 0;
    float pDiff = 0;
    float pKes = 0;

    bool getFlag(std::uint32_t bits) const { return (nFlags & bits) != 0; }
    void setFlag(std::uint32_t bits, bool on = true) { nFlags = on ? nFlags | bits : nFlags & ~bits; }

    /// Only the input stream is used when both are given.
    std::uint32_t io(std::istream* input, std::ostream* output);
    void io(corelib::CZqSaxRead* reader, corelib::CZqSaxWrite* writer);
};

}  // namespace pipecalc
