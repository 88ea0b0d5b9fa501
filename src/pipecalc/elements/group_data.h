/// The rows that elements write for the 3D window and the calculation interface: one row of group data per
/// element, and one row per strand leaf. Plain values; pressures Pa, temperatures °C, sizes m, masses kg/s.
#pragma once

#include "corelib/math/vectors.h"

#include <cstdint>
#include <vector>

namespace pipecalc {

struct RcGroupDataRow {
    std::uint32_t id = 0;            ///< element number
    std::uint32_t kind = 0;          ///< element type number
    std::uint32_t mutant = 0;        ///< the variant of the kind
    std::uint32_t serial = 0;        ///< serial number of the element
    std::uint32_t calcFlags = 0;     ///< `RcCalcFlag_t_`
    corelib::ZqVectorLong_t_ start;  ///< the position of opening 0, internal units (1/2000 m)
    corelib::ZqVectorLong_t_ end;    ///< the position of opening 1, or of opening 0 for one opening, 1/2000 m
    // The element's results as its calculation part holds them.
    float staticPressure = 0;  ///< Pa
    float dropLine = 0;        ///< Pa
    float valveLine = 0;       ///< Pa
    float throttle = 0;        ///< Pa
    float tempMed = 0;         ///< °C
    float tempToOut = 0;       ///< °C
    float tempBackOut = 0;     ///< °C
    float ideal = 0;           ///< kg/s
    float real = 0;            ///< kg/s
    float dimension = 0;       ///< the nominal size the kind reports, m
    float drop = 0;            ///< the pressure drop the kind reports (a pump's head as a negative drop), Pa
};

struct RcLeafDataRow {
    std::int32_t number = 0;  ///< running, from 1
    std::uint32_t id = 0;     ///< element number
    float valveLine = 0;      ///< Pa
    float throttle = 0;       ///< Pa
};

using RcGroupData = std::vector<RcGroupDataRow>;
using RcLeafData = std::vector<RcLeafDataRow>;

}  // namespace pipecalc
