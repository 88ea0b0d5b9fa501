/// Materials, elements and their details as plain data. The members have the names of their columns; texts are
/// held without the blanks that pad them in a table.
#pragma once

#include "partscalc/enums.h"

#include <QString>

namespace partscalc {

/// Characters of an element's short name, and of the names of elements and materials.
inline constexpr int shortNameLength = 3;
inline constexpr int nameLength = 30;

/// A material.
struct BtBaustoff_t_ {
    BtBsGroup_t_ Gruppe{};
    QString Name;
    float Dichte = 0;       ///< kg/m³
    float Lambda = 0;       ///< W/(m·K)
    float DWiderstMax = 0;  ///< vapour diffusion resistance factor μ

    bool operator==(const BtBaustoff_t_&) const = default;
};

/// Names an element.
struct ElementKey {
    BtElemGroup_t_ Gruppe{};
    QString KurzBez;

    bool operator==(const ElementKey&) const = default;
};

/// A wall, floor, roof, window, multi-surface element or element group. W is the condensation period ("Winter"),
/// S the evaporation period ("Sommer").
struct BtElement_t_ {
    ElementKey id;
    QString Name;
    float FlaeGewi = 0;      ///< weight per area, kg/m²
    float kWert = 0;         ///< U-value, W/(m²·K)
    float kWertnAS = 0;      ///< U-value with the corrections of DIN 4701 for outer surface and sun
    std::int32_t Flags = 0;  ///< `BtElementFlags_t_`
    float R_Innen = 0;       ///< surface resistance, m²·K/W
    float R_Aussen = 0;
    float T_InnenW = 0;  ///< °C
    float T_InnenS = 0;
    float T_AusseW = 0;
    float T_AusseS = 0;
    float Phi_InnW = 0;  ///< relative humidity, %
    float Phi_InnS = 0;
    float Phi_AusW = 0;
    float Phi_AusS = 0;
    float PeriodW = 0;  ///< h
    float PeriodS = 0;
    float WasserW = 0;  ///< condensate, kg/m²
    float WasserS = 0;  ///< water that can evaporate, kg/m²

    bool operator==(const BtElement_t_&) const = default;
};

/// A layer of a wall, floor or roof, counted from the inside.
struct BtWandschicht_t_ {
    ElementKey owner;
    std::int32_t Zeile = 0;
    BtBsGroup_t_ BsGruppe{};
    QString BSName;        ///< the material
    float Dicke = 0;       ///< m
    float Lambda = 0;      ///< W/(m·K), from the material
    float tInnen = 0;      ///< at the inner face, °C
    float tAussen = 0;     ///< at the outer face, °C
    float pInnen = 0;      ///< vapour pressure at the inner face, Pa
    float pSattInnen = 0;  ///< saturation pressure at the inner face, Pa

    bool operator==(const BtWandschicht_t_&) const = default;
};

/// A window or door.
struct BtFensterTueren_t_ {
    ElementKey owner;
    float Breite = 0;         ///< m
    float Hoehe = 0;          ///< m
    float RaAnteil = 0;       ///< share of the frame, %
    float kvGesamt = 0;       ///< U-value with frame, W/(m²·K)
    float gVerglas = 0;       ///< total solar energy transmittance
    std::int16_t FugenW = 0;  ///< number of horizontal joints
    std::int16_t FugenS = 0;  ///< number of vertical joints
    float FugenL = 0;         ///< length of all joints, m
    float kWertSonne = 0;     ///< correction of the U-value for solar gains, not above 0
    float aFugen = 0;         ///< air permeability per metre of joint
    float alRollad = 0;       ///< the same of the roller-shutter box
    float alRolDur = 0;       ///< air permeability of the shutter's strap passage
    float alPermLue = 0;      ///< air permeability of permanent vents
    ZQ_SS_Lage_t_ SchLage{};
    float SchFaktor = 0;  ///< transmission factor of the sun protection
    float SchKonvek = 0;  ///< its convective share, %
    float GLFaktor = 0;   ///< transmission factor of the glazing
    float GLKonvek = 0;   ///< its convective share, %
    float nExponent = 0;  ///< for the angle of incidence, VDI 2067

    bool operator==(const BtFensterTueren_t_&) const = default;
};

/// A partial area of a multi-surface element.
struct BtMehrflaechen_t_ {
    ElementKey owner;
    std::int32_t Zeile = 0;
    ElementKey element;  ///< columns `WaGruppe` and `WaKurzBez`
    float Laenge = 0;    ///< m
    float Breite = 0;    ///< m
    float Flaeche = 0;   ///< m²
    float Anteil = 0;    ///< %

    bool operator==(const BtMehrflaechen_t_&) const = default;
};

}  // namespace partscalc
