/// What the calculation of a facade and of a variant gives. None of it is stored.
#pragma once

#include <QString>

#include <array>
#include <numeric>
#include <optional>
#include <vector>

namespace energycalc {

inline constexpr int monthCount = 12;

/// One value for each month, from January.
struct Monthly : std::array<double, monthCount> {
    Monthly() : std::array<double, monthCount>{} {}

    double year() const { return std::accumulate(begin(), end(), 0.0); }
    double mean() const { return year() / monthCount; }
    Monthly& operator+=(const Monthly& other);
};

/// A monthly series with the value that stands for its year: a sum, a mean, or 0.
struct YearSeries {
    Monthly months;
    double year = 0;

    static YearSeries summed(const Monthly& months) { return {months, months.year()}; }
};

/// The classes by which the envelope is summed.
enum class ComponentClass {
    OuterWall,
    OuterWindow,
    OuterDoor,
    Roof,
    Inner,  ///< inner walls, windows and doors
    Ceiling,
    Floor,
    CeilingOverAir,
    ThermalBridges,  ///< has no area
};

inline constexpr int componentClassCount = 9;

struct ClassSums {
    double area = 0;        ///< m²
    double annualLoss = 0;  ///< by transmission, kWh/a
    double HT = 0;          ///< W/K
};

/// What the facades add up to.
struct EnvelopeSums {
    double HT = 0;                ///< transmission heat-loss coefficient with the thermal bridges, W/K
    double HTWindowsDoors = 0;    ///< its part through outer windows and doors
    double area = 0;              ///< of the components that lose heat, m²
    double inclinedRoofArea = 0;  ///< m²
    std::array<ClassSums, componentClassCount> classes{};
    Monthly windowPower;  ///< mean solar gains through windows, W
    Monthly opaquePower;  ///< the same of opaque components, less what they radiate to the sky
    Monthly annexGains;   ///< from glazed annexes, kWh

    ClassSums& of(ComponentClass which) { return classes[static_cast<std::size_t>(which)]; }
    const ClassSums& of(ComponentClass which) const { return classes[static_cast<std::size_t>(which)]; }
    double HTBridges() const { return of(ComponentClass::ThermalBridges).HT; }
    /// By transmission, kWh/a.
    double annualLoss() const;
    EnvelopeSums& operator+=(const EnvelopeSums& other);
};

struct FacadeResults : EnvelopeSums {
    static constexpr int size = 60;

    double floorResistance = 0;  ///< R_f of the worst floor, m²·K/W
    double groundArea = 0;       ///< A_G, m²
    double floorDimension = 0;   ///< B', m
    double bridgeArea = 0;       ///< to which the surcharge for thermal bridges applies, m²

    /// The values by their numbers, as docs/calculation.md lists them.
    std::array<float, size> toArray() const;
};

/// The monthly balance of DIN V 4108-6; energies in kWh.
struct Balance {
    Monthly demand;         ///< Q_h
    Monthly losses;         ///< Q_l
    Monthly transmission;   ///< Q_T
    Monthly bridges;        ///< its part through thermal bridges
    Monthly ventilation;    ///< Q_V
    Monthly internalGains;  ///< Q_i
    Monthly solarGains;     ///< Q_S, through windows
    Monthly gains;          ///< Q_g
    Monthly setBack;        ///< saved by the night set-back
    Monthly opaqueGains;
    Monthly utilisation;       ///< η, the share of the gains that is of use
    double HV = 0;             ///< ventilation heat-loss coefficient, W/K
    double H = 0;              ///< H_T + H_V
    double internalPower = 0;  ///< W
};

/// 1/h
struct AirChange {
    double total = 0;
    double plant = 0;  ///< its part by the ventilation plant
};

struct PrimaryEnergy {
    double annual = 0;    ///< Q_P, kWh/a
    double specific = 0;  ///< per m² of A_N for dwellings, else per m³ of Ve
    double maximum = 0;   ///< of the specific value; 0 where the ordinance sets none
    /// A building of normal inside temperature that is not a small one has its primary energy assessed.
    bool required = false;
    /// Required, and the variant has an e_P to assess it with. Without one the values read 0 but are no result.
    bool calculated = false;
    /// The plants were assessed with a catalogue product or a boiler's efficiency missing. Such a strand yields next to
    /// nothing, so that their e_P, though stored, is no result, and neither is what follows from it.
    bool plantsIncomplete = false;

    /// The limit of the specific value where there is one. A building whose primary energy is not assessed has none,
    /// nor has one whose heating the ordinance sets no limit for, or one without an envelope: `maximum` then reads 0,
    /// which is no limit to show.
    std::optional<double> limit() const { return required && maximum > 0 ? std::optional(maximum) : std::nullopt; }
};

struct VariantResults {
    static constexpr int size = 233;

    EnvelopeSums envelope;
    Balance balance;
    bool balanced = false;  ///< not for a typed demand, a low inside temperature or a small new building
    AirChange airChange;
    PrimaryEnergy primaryEnergy;
    double specificDemand = 0;  ///< Q_h / A_N, kWh/(m²·a)
    double specificHT = 0;      ///< H'_T, W/(m²·K)
    double maximumHT = 0;       ///< its limit
    double compactness = 0;     ///< A/Ve, 1/m
    /// The envelope has an area. Without one, H'_T and the two limits, which follow from A/Ve, are no results.
    bool envelopeKnown = false;
    /// The whole calculation ran, so the heating and hot-water demand, the window share and the air change were worked
    /// out. Not so where only the envelope is checked, for a low inside temperature or a small new building, nor for a
    /// variant without a volume, which is not calculated: they read 0 there.
    bool fullRun = false;

    /// The window share was typed, or worked out from the facades' windows, walls and inclined roofs. Not so where
    /// the facades have none of them, as where a typed heating demand leaves them out, nor where the whole calculation
    /// did not run: the share reads 0 there.
    bool windowShareKnown = false;

    /// A value that only the whole calculation works out, where it did so; one the user typed stands as well.
    std::optional<double> worked(double value, bool typed = false) const {
        return fullRun || typed ? std::optional(value) : std::nullopt;
    }
    /// The window share f, where it is known.
    std::optional<double> windowShare() const {
        return windowShareKnown ? std::optional<double>(fFensterAnteil) : std::nullopt;
    }

    // From the variant's row, where they may be typed.
    float fQh = 0;
    float fQTW = 0;
    float fAUmfass = 0;
    float fAN = 0;
    float fFensterAnteil = 0;

    // The series as they are shown. The balance sums the facades' months, and turns the opaque gains from W into
    // kWh; without it the year of the gains from glazed annexes and through windows stays 0.

    YearSeries annexGains() const;
    /// In kWh where the balance was made, else the facades' mean power in W.
    YearSeries opaqueGains() const;
    /// W
    YearSeries windowPower() const;
    /// With the mean of the year.
    YearSeries utilisation() const;

    /// The values by their numbers, as docs/calculation.md lists them.
    std::array<float, size> toArray() const;
};

/// One variant in the comparison of all; kWh/a. Where the whole calculation did not run, the parts of the balance, the
/// hot water and the heating demand are NaN, unless the user typed the demand, and so are the plants' losses, unless
/// either demand was typed.
struct VariantSummary {
    QString name;
    float transmission = 0;
    float bridges = 0;  ///< a part of the transmission
    float ventilation = 0;
    float setBack = 0;
    float usedInternalGains = 0;
    float usedSolarGains = 0;
    float opaqueGains = 0;
    float usedAnnexGains = 0;
    float hotWater = 0;
    float plantLosses = 0;
    float heatingDemand = 0;
    float primaryEnergy = 0;
};

}  // namespace energycalc
