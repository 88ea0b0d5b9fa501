/// The type numbers of the pipe net's element kinds, which continue the building model's below 1000, and the kinds
/// of calculation record an element carries.
#pragma once

#include <cstdint>

namespace pipecalc {

enum RcElem_t_ : std::int32_t {
    RcElem_RVB = 1001,   ///< consumer
    RcElem_RR = 1002,    ///< pipe
    RcElem_RHK = 1003,   ///< radiator
    RcElem_RHKE = 1004,  ///< special radiator
    RcElem_RKES = 1005,  ///< boiler
    RcElem_RGLA = 1006,  ///< two-way joint
    RcElem_RT = 1007,    ///< tee
    RcElem_RX = 1008,    ///< cross
    RcElem_RUP = 1009,   ///< transition
    RcElem_RMIV = 1010,  ///< mixer
    RcElem_RMIT = 1011,  ///< mixer with temperatures
    RcElem_RBL = 1012,   ///< stopper
    RcElem_RP = 1013,    ///< pump
    RcElem_RVEE = 1014,  ///< valve of a special radiator
    RcElem_RBO = 1015,   ///< floor end
    RcElem_RVE = 1016,   ///< valve
    RcElem_RKO = 1017,   ///< component
    RcElem_ROOT = 1018,  ///< net root
};

enum RcCalcKind_t_ : std::int32_t {
    RcCalcKind_None = 0,
    RcCalcKind_Pipe = 1,
    RcCalcKind_Consumer = 2,
    RcCalcKind_Valve = 3,
    RcCalcKind_Component = 4,
    RcCalcKind_Pump = 5,
    RcCalcKind_Boiler = 6,
};

/// Calculation flags of an element.
enum RcCalcFlag_t_ : std::uint32_t {
    RcCalcFlag_Marked = 0x1,
    RcCalcFlag_CutOff = 0x2,
    VORLAUF = 0x4,
    RcCalcFlag_Return = 0x8,
    RcCalcFlag_Kept = 0x10,
    RcCalcFlag_DimSet = 0x100,
    RcCalcFlag_Joined = 0x800,
    MISCH_VORL = 0x1000,
    MISCH_RUECK = 0x2000,
    RcCalcFlag_NoDrop = 0x4000,
    RcCalcFlag_NetEnd = 0x8000,
    MASS_MAXIMUM = 0x100000,
    RcCalcFlag_DimFixed = 0x400000,
    RcCalcFlag_FloorEnd = 0x800000,
};

}  // namespace pipecalc
