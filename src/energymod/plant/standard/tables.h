/// The fixed numbers of DIN V 4701-10:2001-02: boundary conditions, look-up tables and table functions.
#pragma once

#include "energymod/plant/choices.h"
#include "energymod/plant/standard/lookup_table.h"

namespace plant {

inline constexpr double heatingDays = 185;   ///< d/a
inline constexpr double hotWaterDays = 350;  ///< d/a
inline constexpr double hoursPerDay = 24;
/// The part of the hot-water year in which losses can heat the building.
inline constexpr double heatingSeasonShare = heatingDays / hotWaterDays;
inline constexpr double roomTemperature = 20;  ///< °C
inline constexpr double wattsPerKilowatt = 1000;
inline constexpr double kilowattsPerWatt = 0.001;
inline constexpr double roomHeight = 2.5;         ///< m³ of air per m² of floor
inline constexpr double airHeatCapacity = 0.34;   ///< Wh/(m³·K)
inline constexpr float standardAirChange = 0.4f;  ///< 1/h
/// kWh/(m²·a) of ventilation loss for an air change of 1/h.
inline constexpr double lossPerAirChange = airHeatCapacity * 174;
/// m²; the simplified rules for one- and two-family houses end here.
inline constexpr float smallBuildingArea = 500;
/// From this efficiency on, a heat recovery counts as the standard's 80 % unit.
inline constexpr float highRecoveryEfficiency = 0.8f;

extern const CInterPol tabSolarAusrichtung;  ///< x deviation from south, y tilt, both in degrees
extern const CInterPol tabAWWPtBez;          ///< table 5.1-12; x reference water temperature
extern const CInterPol tabWRGFg;             ///< x efficiency of the heat recovery, y 1
extern const CInterPol tabWRGFGTVorw;        ///< table 5.2-4, kKh/a; x limit temperature of the frost protection
extern const CInterPol tabVolllaststunden;   ///< h/a; x heating demand, y output over heat load
extern const CInterPol tabLLWPFt20;          ///< table 5.2-9; x air flow in %
extern const CInterPol tabLLWPFt1;           ///< table 5.2-10, direct intake; x air flow in %, y test point
extern const CInterPol tabLLWPFt2;           ///< the same behind a ground heat exchanger
extern const CInterPol tabBivTemp;           ///< coverage share; x bivalence temperature, y `Bivalence`
extern const CInterPol tabBivLeistung;       ///< coverage share; x output over heat load, y `Bivalence`
extern const CInterPol tabSWWPFt;            ///< table 5.3-7; x flow temperature, y brine temperature
extern const CInterPol tabWPfdt;             ///< table 5.3-8; x spread on the test bench, y spread in operation
extern const CInterPol tabWWWPFt;            ///< table 5.3-9; x flow temperature, y water temperature
extern const CInterPol tabLWWPFt1;           ///< table 5.3-10, direct intake; x flow temperature, y test point
extern const CInterPol tabLWWPFt2;           ///< the same behind a ground heat exchanger
extern const CInterPol tabAWWPFt;            ///< table 5.3-11; x flow temperature

/// Mean part-load ratio of the heating period.
float BetaMittel();
/// The design temperature `t` at that part load, for the radiator exponent `n`. °C
float TeillastTemp(float n, float t);
/// Mean temperature of a heating circuit with flow `tv` and return `tr`. °C
float T5_1_tm(float n, float tv, float tr);
/// 1 for a spread above 15 K, 2 above 10 K, 3 above 7 K, else 4.
int SpreizungsKlasse(float tV, float tR);
/// The share of a pipe's heat that is lost to the building. Only heating connections can be shut off.
float T5_2_fa(Location Einbauort, bool bNichtAbsperrbar = true);
/// Ambient temperature, °C.
float T5_2_tUm(Location Einbauort);
/// Fan power in W/(m³/h). Central units with high recovery exist only with direct current: `Stromart` follows.
float T52_5_PVenti(VentilationUnit WoLueAn, float EtaWRG, Current& Stromart);
/// Running time of a circulating pump in h/d, for the floor area `AN` in m².
float PumpeLaufzeit(PlantKind AnlageTyp, float AN);
/// Primary-energy factor, table C.4-1.
float TC4_1_fp(Carrier Energietraeger);

/// 0 for what has no logarithm.
double Log10(double value);
/// The standard scales most sizes with a power of the floor area or the output; 0 unless that is positive.
double scaled(double size, double exponent);
/// 0 if the divisor is.
double quotient(double dividend, double divisor);
/// kWh/(m²·a) of a consumer of `watts` that runs `hours` a year for a floor area of `An`.
float specificEnergy(double watts, double hours, double An);

}  // namespace plant
