/*
 * Supplies the plant calculations with constant interpolation grids, and with functions where a
 * choice or a formula decides instead of a grid. Three builders save repetition: one fixes the
 * air-flow axis, one gives two tables the same cells, and one derives a grid from a single list of
 * differences. The functions keep no state, but T52_5_PVenti can change the current passed to it.
 * Location::None, an unknown ventilation unit or a user-defined carrier ends in a core::Error,
 * whereas the arithmetic helpers at the end answer 0. The grids are built during static
 * initialisation, so a static object elsewhere must not read them in its own initialiser.
 */
#include "energymod/plant/standard/tables.h"

#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>

namespace plant {
namespace {

// The axis is fixed at seven air flows, so each row passed in needs seven cells, and `rows` one
// row per entry of `y`.
LookupTable overAirFlow(std::vector<float> y, std::vector<std::vector<float>> rows) {
    return {{30, 40, 50, 60, 70, 80, 90}, std::move(y), std::move(rows)};
}

// The 16 cells of a row pair with `x` by position, so both callers must pass 16 values in matching
// order: -5 °C and an output ratio of 0.58 are both sixth and share the cell 0.98 of row 1.
LookupTable bivalentShares(std::vector<float> x) {
    return {std::move(x),
            {1, 2},
            {{1, 0.99, 0.99, 0.99, 0.99, 0.98, 0.97, 0.96, 0.95, 0.93, 0.9, 0.87, 0.83, 0.77, 0.7, 0.61},
             {0.96, 0.96, 0.95, 0.94, 0.93, 0.91, 0.87, 0.83, 0.78, 0.71, 0.64, 0.55, 0.46, 0.37, 0.28, 0.19}}};
}

/// Each cell depends only on how much wider the spread is in operation than on the test bench.
LookupTable spreadCorrections() {
    // The narrowest operating spread less the widest tested one, 3 - 15. The other extreme, 10 - 3
    // = 7, lands on index 19, the last of the list; a longer axis needs a longer list.
    constexpr int lowestDifference = -12;
    constexpr std::array<float, 20> byDifference{0.877, 0.887, 0.898, 0.908, 0.918, 0.928, 0.939, 0.949, 0.959, 0.969,
                                                 0.98,  0.99,  1,     1.01,  1.02,  1.031, 1.041, 1.051, 1.061, 1.072};
    LookupTable table{{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, {3, 4, 5, 6, 7, 8, 9, 10}, {}};
    for (float operating : table.y) {
        auto& row = table.rows.emplace_back();
        // The axes hold whole numbers, so the cast loses nothing. Operating at 7 K after a test at
        // 5 K gives index 2 + 12 = 14, hence 1.02; equal spreads give index 12, hence 1.
        for (float tested : table.x)
            row.push_back(byDifference[static_cast<int>(operating - tested) - lowestDifference]);
    }
    return table;
}

}  // namespace

// clang-format off
const CInterPol tabSolarAusrichtung({
    {-90, -60, -40, -20, 0, 20, 40, 60, 90},
    {0, 15, 30, 45, 60, 75, 90},
    {{0.81,  0.81,  0.81,  0.81,  0.81,  0.81,  0.81,  0.81,  0.81},
     {0.79,  0.855, 0.883, 0.902, 0.911, 0.909, 0.895, 0.872, 0.813},
     {0.787, 0.881, 0.927, 0.962, 0.976, 0.972, 0.952, 0.913, 0.83},
     {0.763, 0.881, 0.94,  0.981, 1,     0.997, 0.971, 0.926, 0.82},
     {0.718, 0.848, 0.909, 0.953, 0.978, 0.977, 0.952, 0.905, 0.786},
     {0.646, 0.777, 0.805, 0.865, 0.887, 0.89,  0.883, 0.846, 0.724},
     {0.542, 0.655, 0.682, 0.692, 0.706, 0.725, 0.749, 0.736, 0.631}}});

const CInterPol tabAWWPtBez({{45, 50, 55, 60, 65}, {1}, {{0.95, 1, 1.05, 1.1, 1.15}}});

// The efficiency matters in the row for y 1 only; the row for y 2 is 1 throughout.
const CInterPol tabWRGFg({
    {0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95},
    {1, 2},
    {{0.95, 0.94, 0.93, 0.92, 0.91, 0.9, 0.89, 0.88},
     {1,    1,    1,    1,    1,    1,   1,    1}}});

const CInterPol tabWRGFGTVorw({
    {-10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2},
    {1},
    {{0.13, 0.19, 0.26, 0.36, 0.47, 0.63, 0.86, 1.2, 1.68, 2.32, 3.11, 4.13, 5.52}}});

// Both axes descend, and the cells follow them: a demand of 50 at a ratio of 0.5 is 3256 h/a.
// Reordering an axis means reordering the cells too.
const CInterPol tabVolllaststunden({
    {80, 70, 60, 50, 40, 30, 20, 15},
    {1, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2},
    {{1796, 1767, 1728, 1687, 1639, 1585, 1516, 1456},
     {2083, 2050, 1987, 1923, 1844, 1775, 1690, 1602},
     {2353, 2297, 2229, 2159, 2082, 1997, 1910, 1835},
     {2658, 2598, 2523, 2446, 2360, 2267, 2160, 2075},
     {3071, 3004, 2920, 2817, 2721, 2615, 2486, 2402},
     {3520, 3463, 3370, 3256, 3130, 2996, 2850, 2737},
     {4077, 3993, 3871, 3745, 3606, 3455, 3259, 3101},
     {4634, 4524, 4389, 4251, 4098, 3915, 3638, 3436},
     {5119, 5036, 4890, 4740, 4573, 4359, 4048, 3771}}});

const CInterPol tabLLWPFt20(overAirFlow({1}, {{0.71, 0.79, 0.86, 0.93, 1, 1.09, 1.18}}));

const CInterPol tabLLWPFt1(overAirFlow(
    {3, 4, 5},
    {{0.29, 0.32, 0.35, 0.38, 0.41, 0.45, 0.48},
     {0.38, 0.42, 0.46, 0.49, 0.53, 0.58, 0.63},
     {0.04, 0.05, 0.05, 0.06, 0.06, 0.07, 0.07}}));

// Differs from tabLLWPFt1 in the rows for test points 3, which is zero here, and 4; the row for 5
// is the same.
const CInterPol tabLLWPFt2(overAirFlow(
    {3, 4, 5},
    {{0,    0,    0,    0,    0,    0,    0},
     {0.67, 0.74, 0.81, 0.87, 0.94, 1.02, 1.11},
     {0.04, 0.05, 0.05, 0.06, 0.06, 0.07, 0.07}}));

const CInterPol tabBivTemp(bivalentShares({-10, -9, -8, -7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5}));

const CInterPol tabBivLeistung(bivalentShares(
    {0.77, 0.73, 0.69, 0.65, 0.62, 0.58, 0.54, 0.5, 0.46, 0.42, 0.38, 0.35, 0.31, 0.27, 0.23, 0.19}));

const CInterPol tabSWWPFt({
    {55, 35},
    {-3, -2, -1, 0, 1, 2},
    {{0.852, 1.051}, {0.864, 1.062}, {0.877, 1.074}, {0.89, 1.087}, {0.904, 1.1}, {0.917, 1.113}}});

const CInterPol tabWPfdt(spreadCorrections());

const CInterPol tabWWWPFt({
    {55, 35},
    {8, 9, 10, 11, 12},
    {{0.815, 1.03}, {0.834, 1.049}, {0.853, 1.068}, {0.873, 1.087}, {0.892, 1.106}}});

// The flow temperature ascends here, 35 before 55, whereas tabSWWPFt, tabWWWPFt and tabAWWPFt
// start with 55. Cells cannot be copied between them without swapping the columns.
const CInterPol tabLWWPFt1({{35, 55}, {0, 1, 2}, {{0.103, 0.08}, {0.903, 0.745}, {0.061, 0.053}}});
const CInterPol tabLWWPFt2({{35, 55}, {0, 1, 2}, {{0, 0}, {1.006, 0.825}, {0.061, 0.053}}});
const CInterPol tabAWWPFt({{55, 35}, {0}, {{0.853, 1.068}}});
// clang-format on

float BetaMittel() {
    constexpr double degreeDays = 2900;  // K·d below 19 °C
    constexpr double designSpan = 32;    // K, from 20 °C inside to -12 °C outside
    // 2900 / 185 is about 15.7 K below 19 °C, which leaves a mean of about 3.3 °C outside.
    constexpr float meanOutside = 19 - degreeDays / heatingDays;
    // (20 - 3.3) / 32 gives a ratio of about 0.52.
    return (roomTemperature - meanOutside) / designSpan;
}

float TeillastTemp(float n, float t) {
    return n > 0 ? std::pow(double{BetaMittel()}, 1.0 / n) * (t - roomTemperature) + roomTemperature : 0;
}

float T5_1_tm(float n, float tv, float tr) {
    // Written as a negation so that NaN is refused as well; `n < 1` would let it pass.
    if (!(n >= 1))
        throw core::Error("modEnEV->T5_1_tm: Heizkörperexponent ist kleiner 1 (n=" + core::numberText(n) + ")");
    // A temperature of exactly 0 counts as missing, and equal temperatures are refused like
    // reversed ones.
    if (tv == 0 || tr == 0 || tv <= tr)
        throw core::Error("modEnEV->T5_1_tm: Fehler in Vorlauf-/Rücklauftemperatur \r\n(tv=" + core::numberText(tv) +
                          " |  tr=" + core::numberText(tr) + ")");
    // Flow and return are reduced separately before averaging: 70/55 °C with n = 1.3 gives about
    // 50.3 and 41.2, so about 45.7 °C.
    return (TeillastTemp(n, tv) + TeillastTemp(n, tr)) * 0.5;
}

int SpreizungsKlasse(float tV, float tR) {
    const float spread = tV - tR;
    // A spread on a limit belongs to the class of the smaller spreads: exactly 15 K is class 2,
    // exactly 7 K class 4.
    return spread <= 7 ? 4 : spread <= 10 ? 3 : spread <= 15 ? 2 : 1;
}

float T5_2_fa(Location Einbauort, bool bNichtAbsperrbar) {
    switch (Einbauort) {
    case Location::Inside: return bNichtAbsperrbar ? 0.15f : 0.1f;
    case Location::Cellar:
    case Location::Roof:
        // Outside the heated envelope a pipe's heat is lost entirely, hence the share of 1.
        if (bNichtAbsperrbar)
            return 1;
        throw core::Error(
            "modEnEV->T5_2_fa: ausserhalbThermischerHuelle und absperrbare Heizungsrohre nicht definiert");
    case Location::None: throw core::Error("modEnEV->T5_2_fa: Einbauort nicht definiert");
    }
    throw core::Error("modEnEV->T5_2_fa: Enum nicht gefunden");
}

float T5_2_tUm(Location Einbauort) {
    switch (Einbauort) {
    case Location::Inside: return 20;
    case Location::Cellar: return 13;
    case Location::Roof: return 5;
    case Location::None: throw core::Error("modEnEV->T5_2_tUm: Einbauort nicht definiert");
    }
    throw core::Error("modEnEV->T5_2_tUm: Enum nicht gefunden");
}

float T52_5_PVenti(VentilationUnit WoLueAn, float EtaWRG, Current& Stromart) {
    const auto byCurrent = [&](float alternating, float direct) {
        // Checked when a value is asked for, so an unset current is refused for each of the three
        // unit types.
        if (!isOneOf(Stromart, Current::Alternating, Current::Direct))
            throw core::Error("mod4701Def->T52_5_PVenti(): Stromart am Ventilator nicht definiert");
        return Stromart == Current::Alternating ? alternating : direct;
    };
    switch (WoLueAn) {
    case VentilationUnit::Central:
        if (std::isnan(EtaWRG))
            throw core::Error("mod4701Def->T52_5_PVenti(): Ventilatorwirkungsgrad zu gering oder >100%");
        if (EtaWRG < highRecoveryEfficiency)
            return byCurrent(0.48f, 0.38f);
        // Must precede byCurrent, which reads `Stromart` by reference. The caller's variable
        // changes too: a central unit with 0.85 and alternating current comes back as direct
        // current with 0.48. An unset current stays unset and is refused.
        if (Stromart == Current::Alternating)
            Stromart = Current::Direct;
        return byCurrent(0.48f, 0.48f);
    case VentilationUnit::Decentral: return byCurrent(0.85f, 0.7f);
    case VentilationUnit::WithHeatPump: return byCurrent(0.58f, 0.5f);
    default: throw core::Error("mod4701Def->T52_5_PVenti(): Typ der Wohnungslüftungsanlage nicht definiert");
    }
}

float PumpeLaufzeit(PlantKind AnlageTyp, float AN) {
    switch (AnlageTyp) {
    case PlantKind::HotWater: {
        if (AN == 0)
            return 0;
        // Both steps are rounded to single precision, as the standard's worksheet does.
        const float perArea = 50.0 / AN + 0.07;
        // For 100 m² this is 1 / 0.57 + 10, about 11.75 h/d.
        const float hours = 1.0 / perArea + 10;
        // The formula tends to about 24.3 h for very large areas, so the cap takes effect above
        // roughly 35000 m².
        return hours > hoursPerDay ? hoursPerDay : hours;
    }
    case PlantKind::Heating:
    case PlantKind::Ventilation: return hoursPerDay;
    default: return 0;
    }
}

float TC4_1_fp(Carrier Energietraeger) {
    switch (Energietraeger) {
    case Carrier::None:
    case Carrier::CogenerationRenewable: return 0;
    case Carrier::Oil:
    case Carrier::NaturalGas:
    case Carrier::LiquidGas:
    case Carrier::HardCoal: return 1.1f;
    case Carrier::Lignite: return 1.2f;
    case Carrier::CogenerationFossil: return 0.7f;
    case Carrier::DistrictFossil: return 1.3f;
    case Carrier::DistrictRenewable: return 0.1f;
    case Carrier::Electricity: return 3;
    case Carrier::ElectricityReduced: return 2;
    // There is no tabulated factor for this carrier, so a caller must handle it before asking
    // here.
    case Carrier::UserDefined: throw core::Error("modEnEV->TC4_1_fp(): Benutzerdefinierter-Typ gefordert.");
    }
    throw core::Error("modEnEV->TC4_1_fp(): Primärenergiefaktor nicht gefunden");
}

double Log10(double value) {
    return value > 0 ? std::log(value) / std::log(10.0) : 0;
}

double scaled(double size, double exponent) {
    // Without the test, a size of 0 with a negative exponent would give infinity.
    return size > 0 ? std::pow(size, exponent) : 0;
}

double quotient(double dividend, double divisor) {
    return divisor != 0 ? dividend / divisor : 0;
}

float specificEnergy(double watts, double hours, double An) {
    // The 1000 turns Wh into kWh: 50 W for 2000 h on 100 m² is 1 kWh/(m²·a). An area of 0 gives 0.
    return quotient(watts * hours, 1000 * An);
}

}  // namespace plant
