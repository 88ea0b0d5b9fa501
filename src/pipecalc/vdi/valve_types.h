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

/// The valve type of an old code, as old nets and the RC-ASC text number them (1 to 14); 0 for an unknown one.
constexpr RcVdiVentType_t_ valveTypeOfOldCode(std::int32_t code) {
    switch (code) {
    case 1:
    case 2: return RcVdiVentType_Therm;
    case 3: return RcVdiVentType_Einrohr;
    case 4:
    case 9:
    case 10: return RcVdiVentType_Fest;
    case 5: return RcVdiVentType_Strangreg;
    case 6: return RcVdiVentType_Diffdruck;
    case 7: return RcVdiVentType_Ueberstroem;
    case 8: return RcVdiVentType_Verschr;
    case 11: return RcVdiVentType_Durchregler;
    case 12: return RcVdiVentType_DiffMitDurch;
    case 13: return RcVdiVentType_DiffMitBegrenz;
    case 14: return RcVdiVentType_DiffUndBegrenz;
    default: return RcVdiVentType_UNDEF;
    }
}

}  // namespace pipecalc
