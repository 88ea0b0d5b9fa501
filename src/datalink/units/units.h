/// Value types and physical units. A value is stored in the base unit of its quantity (unit id 0) and
/// converted only to be shown.
#pragma once

#include "platform/core/variant.h"

namespace datalink {

/// What a column holds.
enum class eTyp {
    TypI,      ///< whole number
    TypF,      ///< decimal number in single precision
    TypA,      ///< text
    TypD,      ///< date
    TypT,      ///< time of day
    TypB,      ///< Boolean
    TypBF,     ///< one flag of a bit field
    TypEnum,   ///< value of an enumeration
    TypDouble  ///< decimal number in double precision
};
using enum eTyp;

/// A physical quantity, with its code in the settings string and the unit it is stored in.
enum class Unit {
    Temperature,    ///< "t", °C
    Length1,        ///< "l1", m
    Length2,        ///< "l2", mm
    Mass,           ///< "M", kg
    MassStream,     ///< "m", kg/s
    Volume,         ///< "V", m³
    VolumeStream,   ///< "v", m³/s
    Area,           ///< "A", m²
    Power,          ///< "Q", W
    Press,          ///< "p", Pa
    Angle,          ///< "a", °
    Speed,          ///< "s", m/s
    Density,        ///< "d", kg/m³
    Free,           ///< "?", never converted; the column brings its own unit text
    Slope,          ///< "S", m/m
    AreaVolStream,  ///< "w", m³/s
    PressDrop,      ///< "P", Pa/m
    AbsTemp,        ///< "T", K
    Relation        ///< "R", %
};
using eTypDerEinheit = Unit;

// The unit ids of each quantity.
enum eUnitTemp { ut_0C };
enum eUnitLength1 { ul1_m, ul1_km, ul1_dm, ul1_cm, ul1_mm };
enum eUnitLength2 { ul2_mm, ul2_cm, ul2_dm, ul2_m, ul2_km };
enum eUnitMass { um_kg, um_g };
enum eUnitMassStream { ums_kg_s, ums_kg_h, ums_m3_h };
enum eUnitVolume { uv_m3, uv_l };
enum eUnitVolumeStream { uvs_m3_s, uvs_m3_h, uvs_l_s };
enum eUnitArea { ua_m2, ua_ha };
enum eUnitPower { up_w, up_kw };
enum eUnitPress { upr_Pa, upr_bar, upr_mmWs, upr_mbar };
enum eUnitAngle { ua_0, ua_rad };
enum eUnitSpeed { us_m_s, us_km_h };
enum eUnitDensity { ud_kg_m3 };
enum eUnitSlope { us_m_m, us_cm_m };
enum eUnitAreaVolStream { uavs_m3_s, uavs_l_s_ha };
enum eUnitPressDrop { upd_pa_m, upd_mmWs_m, upd_mbar_m };
enum eUnitAbsTemp { uat_K };
/// `ur_Perc` shows the stored number as it is, `ur_Perc100` a stored fraction times 100.
enum eUnitRelation { ur_Perc, ur_Perc100 };

/// An unknown code or unit id throws, and so does a result beyond single precision (`errc::overflow`).
class CZqCMUnits {
public:
    /// `sTyp` is the quantity's code.
    static QString GetUnitText(const QString& sTyp, int nID);
    static QString GetUnitText(Unit kind, int nID);
    /// Stored to shown: a float, or a double for km/h.
    static core::Variant GetValue(float fInput, Unit kind, int nID);
    /// Shown to stored.
    static float SetValue(float fInput, Unit kind, int nID);
    /// The same for a number in double precision, which keeps all its digits.
    static double GetDoubleValue(double dInput, Unit kind, int nID);
    static double SetDoubleValue(double dInput, Unit kind, int nID);
    /// How many unit ids the quantity has; 0 for `Unit::Free`.
    static int unitCount(Unit kind);

    /// The characters that may be typed for the value type with this code; empty for "any".
    static QString GetText(const QString& sTyp, int nNachkommastellen);
    static QString GetDecimalSeparator();
    /// Surplus decimals are cut off, not rounded.
    static QString GetFormatFloat(float fFloat, int nNachkommastellen);

    static eTyp StrToEnumTyp(const QString& sTyp);
    static QString EnumTypToStr(eTyp Typ);
    static Unit StrToEnumTypDerEinheit(const QString& sTypDerEinheit);
    static QString EnumTypDerEinheitToStr(Unit kind);
};

}  // namespace datalink
