/// The eleven valve types of the product data, shared by the catalogue, the sizing and the valve record.
#pragma once

#include <cstdint>

namespace pipecalc {

/// The valve types of the basic data.
enum RcVdiVentType_t_ : std::int32_t {
    RcVdiVentType_UNDEF = 0,
    RcVdiVentType_Therm = 1,
    RcVdiVentType_Verschr = 2,
    RcVdiVentType_Einrohr = 3,
    RcVdiVentType_Strangreg = 4,
    RcVdiVentType_Diffdruck = 5,
    RcVdiVentType_Ueberstroem = 6,
    RcVdiVentType_Durchregler = 7,
    RcVdiVentType_DiffMitDurch = 8,
    RcVdiVentType_DiffMitBegrenz = 9,
    RcVdiVentType_DiffUndBegrenz = 10,
    RcVdiVentType_Fest = 11,
};
inline constexpr std::int32_t lastValveType = RcVdiVentType_Fest;

}  // namespace pipecalc
