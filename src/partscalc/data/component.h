/// A component row: one use of an element in a room, a facade or an element group, with its size and position.
#pragma once

#include "partscalc/data/elements.h"

namespace partscalc {

/// The columns that all tables of component rows share, in their order.
struct BtBaseBauteil_t_ {
    std::int32_t Zeile = 1;
    ElementKey element;  ///< a blank short name means that the values are typed
    BtBauteilArt_t_ ElTyp{};
    QString RaumNr;
    ZqHimmelsrichtung_t_ HiRichtu{};
    std::uint16_t AnzBT = 0;  ///< number of equal components
    float Breite = 0;         ///< m
    float Hoehe = 0;          ///< m
    float A_BT = 0;           ///< gross area of one, m²
    float A_Netto = 0;        ///< area of all, less the deductions, m²
    float k_Wert = 0;         ///< U-value, W/(m²·K)

    // Heating load
    QString NachbarNr;  ///< the neighbouring room
    QString sReserve1;
    float tNachWae = 0;  ///< temperature of the neighbouring room, °C
    float qTran = 0;     ///< transmission heat demand, W
    float tEinges = 0;   ///< the same two under restricted heating
    float qTranEin = 0;
    std::uint16_t WFugen = 0;  ///< number of horizontal joints
    std::uint16_t SFugen = 0;  ///< number of vertical joints
    float DurchKoe = 0;        ///< air permeability per metre of joint
    float Fugenlae = 0;        ///< length of the joints, m
    float Durchlae = 0;        ///< air permeability of one component
    float fReserve1 = 0;
    float fReserve2 = 0;
    std::int32_t Flags = 0;  ///< `BtBaseBauteilFlags_t_`

    // Cooling load and solar gains
    std::int16_t BescBeg0 = 0;  ///< two spans of the day in which the component is shaded, h
    std::int16_t BescEnd0 = 0;
    std::int16_t BescBeg1 = 0;
    std::int16_t BescEnd1 = 0;
    float BescPro0 = 0;  ///< the shaded share in each, %
    float BescPro1 = 0;
    float tNaKuehl = 0;  ///< temperature of the neighbouring room, °C
    BtTempArtNachbarraum_t_ tArtNach{};
    float AbsKoeff = 0;  ///< solar absorption coefficient
    ZQ_SS_Lage_t_ bSS_Lage{};
    float SS_Fakto = 0;   ///< transmission factor of the sun protection
    float SS_Konve = 0;   ///< its convective share, %
    float Gl_Anteil = 0;  ///< glass share, %
    float Gl_Fakto = 0;   ///< transmission factor of the glazing
    float Gl_Konve = 0;   ///< its convective share, %
    float VorS_L = 0;     ///< overhangs left, right and above, m
    float VorS_R = 0;
    float VorOben = 0;
    float AbsS_L = 0;  ///< their distances, m
    float AbsS_R = 0;
    float AbsOben = 0;
    float Neigung = 0;  ///< tilt in degrees; 90 is vertical
    float nExponent = 0;
    float gVergl = 0;         ///< total solar energy transmittance
    std::int32_t eAnstr = 0;  ///< exposure to the wind
    float fReserve3 = 0;
    float fReserve4 = 0;
    QString sReserve2;

    std::int32_t AttrBits = 0;  ///< `BtBauteilAttr_t_`
    float gElement = 0;         ///< the element's g when it was last taken over; `gVergl` may be typed over
    float fReserve5 = 0;
    QString sReserve3;
    QString AreaDesc;  ///< the area calculator's XML

    bool operator==(const BtBaseBauteil_t_&) const = default;
};

/// A component row with what the energy balance needs to know of it.
struct BtBauteil_t_ : BtBaseBauteil_t_ {
    EvBauteilTyp_t_ eBauteilTyp{};
    EvBauteilTypAlt_t_ eBauteilTypAlt{};
    float fF_C = 0;  ///< reduction by sun protection
    float fF_S = 0;  ///< reduction by shading
    float fGrpWert1 = 0;
    float fGrpWert2 = 0;
    float fGrpWert3 = 0;
    float fGrpWert4 = 0;

    bool operator==(const BtBauteil_t_&) const = default;
};

/// A member of an element group. Its element is in the columns `ElGruppe` and `ElKurzBez`.
struct BtGroupBauteil_t_ : BtBauteil_t_ {
    ElementKey owner;

    bool operator==(const BtGroupBauteil_t_&) const = default;
};

}  // namespace partscalc
