/// The rows of the plant tables, of the project and of the catalogue, as plain data.
#pragma once

#include "energycalc/enums.h"

#include <QString>

namespace energycalc {

struct EvAnlageData_t_ {
    QString Anlage;  ///< "TW" hot water, "H" heating, "L" ventilation
    QString sAnlageInfo;

    bool operator==(const EvAnlageData_t_&) const = default;
};

/// A strand: the part of a plant that serves one area of the building.
struct EvStrangData_t_ {
    QString Anlage;
    QString Strang;
    float An = 0;   ///< floor area served, m²
    float Q = 0;    ///< demand, kWh/a
    float qn = 0;   ///< demand, kWh/(m²·a)
    float fQ = 0;   ///< share of the building's demand, %
    float fAn = 0;  ///< share of the building's floor area, %
    QString XML;    ///< its components
    std::int32_t lFlag = 0;

    bool operator==(const EvStrangData_t_&) const = default;
};

struct EvAnlage_t_ : EvAnlageData_t_ {
    QString Variante;

    bool operator==(const EvAnlage_t_&) const = default;
};

struct EvStrang_t_ : EvStrangData_t_ {
    QString Variante;

    bool operator==(const EvStrang_t_&) const = default;
};

/// A maker of catalogue plants.
struct EvCatHersteller_t_ {
    QString KurzBez;
    QString HerstName;

    bool operator==(const EvCatHersteller_t_&) const = default;
};

/// A set of plants in the catalogue.
struct EvCatVariante_t_ {
    QString KurzBez;  ///< the maker
    QString Variante;
    QString Bild;       ///< the picture of its scheme
    bool bFix = false;  ///< cannot be overwritten
    QString sErzH;      ///< the codes shown in the catalogue list: generator for heating,
    QString sErzTW;     ///< for hot water,
    QString sSolar;     ///< solar plant,
    QString sLueftung;  ///< ventilation,
    QString sWUE;       ///< heat transfer
    QString sAnord;     ///< and arrangement
    std::int32_t eFlag = 0;
    EvLuftAnlage_t_ eLuftAnlage{};
    float fEtaV = 0;

    bool operator==(const EvCatVariante_t_&) const = default;
};

struct EvCatAnlage_t_ : EvAnlageData_t_ {
    QString KurzBez;
    QString Variante;

    bool operator==(const EvCatAnlage_t_&) const = default;
};

struct EvCatStrang_t_ : EvStrangData_t_ {
    QString KurzBez;
    QString Variante;

    bool operator==(const EvCatStrang_t_&) const = default;
};

}  // namespace energycalc
