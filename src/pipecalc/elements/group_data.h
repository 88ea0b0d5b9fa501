/// The rows that elements write for the 3D window and the calculation interface: one row of group data per
/// element, and one row per strand leaf. Plain values; pressures Pa, temperatures °C, sizes m, masses kg/s.
#pragma once

#include "corelib/math/vectors.h"

#include <cstdint>
#include <vector>

namespace pipecalc {

struct RcGroupDataRow {
    std::uint32_t id = 0;
    std::uint32_t kind = 0;
    std::uint32_t mutant = 0;
    std::uint32_t serial = 0;
    std::uint32_t calcFlags = 0;
    corelib::ZqVectorLong_t_ start;  ///< the position of opening 0, internal units
    corelib::ZqVectorLong_t_ end;    ///< the position of opening 1, or of opening 0 for one opening
    float staticPressure = 0;
    float dropLine = 0;
    float valveLine = 0;
    float throttle = 0;
    float tempMed = 0;
    float tempToOut = 0;
    float tempBackOut = 0;
    float ideal = 0;
    float real = 0;
    float dimension = 0;  ///< the kind's dimension
    float drop = 0;       ///< the kind's drop
};

struct RcLeafDataRow {
    std::int32_t number = 0;  ///< running, from 1
    std::uint32_t id = 0;
    float valveLine = 0;
    float throttle = 0;
};

using RcGroupData = std::vector<RcGroupDataRow>;
using RcLeafData = std::vector<RcLeafDataRow>;

}  // namespace pipecalc
