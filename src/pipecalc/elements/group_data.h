/// The rows that elements write for the 3D window and the calculation interface: one row of group data per
/// element, and one row per strand leaf. Plain values, a result none where the element holds none; pressures Pa,
/// temperatures °C, sizes m, masses kg/s.
#pragma once

#include "corelib/math/vectors.h"

#include <cstdint>
#include <optional>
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
    // The element's results as its calculation part holds them; none where it holds no results (never
    // calculated, or a copy no run has reached), rather than 0.
    std::optional<float> staticPressure;  ///< Pa
    std::optional<float> dropLine;        ///< Pa
    std::optional<float> valveLine;       ///< Pa
    std::optional<float> throttle;        ///< Pa
    std::optional<float> tempMed;         ///< °C
    std::optional<float> tempToOut;       ///< °C
    std::optional<float> tempBackOut;     ///< °C
    std::optional<float> ideal;           ///< kg/s
    std::optional<float> real;            ///< kg/s
    std::optional<float> dimension;       ///< the nominal size the kind reports, m
    std::optional<float> drop;            ///< the pressure drop the kind reports (a pump's head as a negative drop), Pa
};

struct RcLeafDataRow {
    std::int32_t number = 0;         ///< running, from 1
    std::uint32_t id = 0;            ///< element number
    std::optional<float> valveLine;  ///< Pa, none as in the group data
    std::optional<float> throttle;   ///< Pa
};

using RcGroupData = std::vector<RcGroupDataRow>;
using RcLeafData = std::vector<RcLeafDataRow>;

}  // namespace pipecalc
