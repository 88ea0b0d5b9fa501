/// The pipe catalogue: makers, materials and one row per maker, material and nominal size; and the insulation
/// catalogue of the same shape. Nominal sizes and diameters are in m.
#pragma once

#include "pipecalc/catalog/key_name.h"

#include <array>

namespace pipecalc {

struct RcRohrHerst_t_ : RcKeyName_t_ {};
struct RcDaemmHerst_t_ : RcKeyName_t_ {};

struct RcRohrMat_t_ {
    ZqSub1Key_t_ aKey;  ///< maker, material
    ZqFixedString_t_<30> sName;
    float fWert = 0;  ///< carried unchanged; nothing reads it
};

struct RcRohrReihe_t_ {
    ZqSub1Key_t_ aKey;  ///< maker, material
    float fDN = 0;      ///< nominal size, m; the third key
    std::uint16_t nFlags = 0;
    float fDa = 0;       ///< outer diameter, m
    float fDi = 0;       ///< inner diameter, m
    float fS = 0;        ///< wall thickness, m
    float fGewicht = 0;  ///< kg/m
    float fK = 0;        ///< wall roughness, m
    float fLambda = 0;   ///< wall conductivity, W/(m·K)
    float fZeta = 0;     ///< loss coefficient of one joint
};

struct RcDaemmMat_t_ {
    ZqSub1Key_t_ aKey;  ///< maker, material
    ZqFixedString_t_<30> sName;
    float fValue = 0;
};

/// The insulation thicknesses to choose from for one pipe size.
inline constexpr int insulationThicknessCount = 10;

struct RcDaemmReihe_t_ {
    ZqSub1Key_t_ aKey;                                      ///< maker, material
    float fDiameter = 0;                                    ///< nominal size of the pipe, m; the third key
    float fLambda = 0;                                      ///< conductivity of the insulation λ_D, W/(m·K)
    std::array<float, insulationThicknessCount> aValues{};  ///< thicknesses, m
};

class RcBaseRohrHerst_t_ : public RcKeyNameRecord<RcBaseRohrHerst_t_, RcRohrHerst_t_> {
public:
    RcBaseRohrHerst_t_() : RcKeyNameRecord("RCC_RohrHerst") {}
};

class RcBaseDaemmHerst_t_ : public RcKeyNameRecord<RcBaseDaemmHerst_t_, RcDaemmHerst_t_> {
public:
    RcBaseDaemmHerst_t_() : RcKeyNameRecord("RCC_DaemmHerst") {}
};

class RcBaseRohrMat_t_ : public RcRohrMat_t_, public corelib::Record<RcBaseRohrMat_t_> {
public:
    RcBaseRohrMat_t_() : Record("RCC_RohrMaterial") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1); }
};

class RcBaseRohrReihe_t_ : public RcRohrReihe_t_, public corelib::Record<RcBaseRohrReihe_t_> {
public:
    RcBaseRohrReihe_t_() : Record("RCC_RohrReihe") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1, fDN); }
};

class RcBaseDaemmMat_t_ : public RcDaemmMat_t_, public corelib::Record<RcBaseDaemmMat_t_> {
public:
    RcBaseDaemmMat_t_() : Record("RCC_DaemmMat") {}
    void copyStruct(CopyDirection direction) override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1); }
};

class RcBaseDaemmReihe_t_ : public RcDaemmReihe_t_, public corelib::Record<RcBaseDaemmReihe_t_> {
public:
    RcBaseDaemmReihe_t_() : Record("RCC_DaemmReihe") {}
    void copyStruct(CopyDirection direction) override;
    /// A diameter that is no number sorts before every other.
    int compare(const ZqBaseObj_t_& other, int nKeys) const override;
    auto key() const { return std::tie(aKey.Main, aKey.Sub1, fDiameter); }
};

}  // namespace pipecalc
