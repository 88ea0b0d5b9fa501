// The performance and the coverage share of a heat pump.
#include "energymod/plant/generators/coverage.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/standard/tables.h"
#include "energymod/plant/strand/strand.h"
#include "platform/core/error.h"

#include <algorithm>

namespace plant {
namespace {

using enum GeneratorKind;
using enum HeatPumpValue;

// Marked noreturn so that callers such as Ft() and Beta() may end a switch branch with it and need
// no return value after it. The prefix names the class, so the texts passed in begin with the
// method.
[[noreturn]] void fail(const char* text) {
    throw core::Error(QString("C4701WP->") + text);
}

bool hasSourcePump(GeneratorKind kind) {
    return isOneOf(kind, WaterWaterPump, BrineWaterPump);
}

}  // namespace

// Hot water works with a fixed 55 or 35 °C, depending on whether the pump draws on water or brine.
// Heating takes the flow temperature of the strand's circuit. A heating strand without a circuit
// gives 0, and so does ventilation; the tables in Ft() are then read with that 0.
float C4701WP::flowTemperature() const {
    if (plantKind() == PlantKind::HotWater)
        return hasSourcePump(kind_) ? 55 : 35;
    return plantKind() == PlantKind::Heating && strand().Verteilung ? strand().Verteilung->H_tV : 0;
}

// The water and brine kinds ignore the point and look up flow against source temperature. Just the
// two air-source kinds need it, since Beta() asks them once per test point.
float C4701WP::Ft(TestPoint point) const {
    switch (kind_) {
    case WaterWaterPump: return tabWWWPFt.f(flowTemperature(), value(WWWP_twasser));
    case BrineWaterPump: return tabSWWPFt.f(flowTemperature(), value(SWWP_tsole));
    case AirWaterPump:
        // An intake that is not set gives a factor of 0 here, while airAirFt() throws for the same
        // state.
        if (!isOneOf(LWP_Ansaugung, AirIntake::Direct, AirIntake::GroundExchanger))
            return 0;
        return (LWP_Ansaugung == AirIntake::Direct ? tabLWWPFt1 : tabLWWPFt2).f(flowTemperature(), code(point));
    case ExhaustWaterPump: return exhaustWaterFt();
    case AirAirPump: return airAirFt(point);
    default: fail("e(): WPTyp nicht gefunden");
    }
}

// Heating and combined use read the table at the flow temperature. Pure hot water is reduced for
// the air that a heat recovery has already cooled: with EtaWRG() 0.6 and heatingDays half of
// hotWaterDays, the factor is 1 - 0.6 * 0.334 * 0.5 = 0.90.
float C4701WP::exhaustWaterFt() const {
    if (!strand().carriesWater())
        return 0;
    if (plantKind() == PlantKind::Heating || AWWP_Kombi == HeatPumpUse::HeatingAndHotWater)
        return tabAWWPFt.f(flowTemperature(), 0);
    if (AWWP_Kombi != HeatPumpUse::HotWaterOnly)
        fail("Ft(): Kombination nicht definiert oder wird nicht unterstützt");
    // During the heating period a heat recovery leaves it colder air.
    return 1 - EtaWRG() * 0.334 * heatingDays / hotWaterDays;
}

// Without recovery the 20 °C exhaust air is the one point that counts, and other points give 0.
// With recovery the three supply-air points are valid and others throw.
float C4701WP::airAirFt(TestPoint point) const {
    if (LWP_Ausfuehrung == AirPumpDesign::WithoutRecovery)
        return point == TestPoint::Exhaust20 ? tabLLWPFt20.f(VLBetrieb(), 1) : 0;
    if (LWP_Ausfuehrung != AirPumpDesign::WithRecovery)
        fail("Ft: Ausführung nicht definiert oder wird nicht unterstützt");
    // The check relies on the order of the enumerators: the supply points have to stay adjacent,
    // from SupplyMinus3 to Supply10.
    if (point < TestPoint::SupplyMinus3 || point > TestPoint::Supply10)
        fail("Ft: falsche Temperatur gewählt");
    if (!isOneOf(LWP_Ansaugung, AirIntake::Direct, AirIntake::GroundExchanger))
        fail("Ft: Ansaugung nicht definiert");
    return (LWP_Ansaugung == AirIntake::Direct ? tabLLWPFt1 : tabLLWPFt2).f(VLBetrieb(), code(point));
}

// Not const, because it stores the temperature difference in WWP_dtB before the lookup. A 55/45
// circuit stores 10. Where neither hot water nor a heating circuit applies, the value already in
// WWP_dtB is used.
float C4701WP::fdt() {
    if (kind_ == AirAirPump)
        return 0;
    if (plantKind() == PlantKind::HotWater) {
        if (kind_ == ExhaustWaterPump)
            return tabAWWPtBez.f(AWWP_tbez, 1);
        WWP_dtB = hasSourcePump(kind_) ? 10 : 7;
    } else if (plantKind() == PlantKind::Heating && strand().Verteilung) {
        WWP_dtB = strand().Verteilung->H_tV - strand().Verteilung->H_tR;
    }
    return tabWPfdt.f(dtPruef(), WWP_dtB);
}

// The coefficient of each test point is multiplied by its factor from Ft(), and the water-heating
// kinds then by fdt(). With a factor of 0.95, a coefficient of 4.0 and fdt() 1.02 the result is
// 3.88.
float C4701WP::Beta() {
    using enum TestPoint;
    // The weighted products are added up and not divided by anything, so the table factors must
    // already carry the share of each point.
    const auto weighted = [this](TestPoint point, HeatPumpValue coefficient) { return Ft(point) * value(coefficient); };
    switch (kind_) {
    case WaterWaterPump: return Ft() * value(EpsW10W35) * fdt();
    case BrineWaterPump: return Ft() * value(EpsB0W35) * fdt();
    case AirWaterPump:
        return (weighted(AirMinus7, EpsA7W35) + weighted(Air2, EpsA2W35) + weighted(Air10, EpsA10W35)) * fdt();
    case ExhaustWaterPump: return Ft() * value(EpsA20W40) * fdt();
    // fdt() must stay out of this branch: it returns 0 for the air/air kind and would wipe out the
    // sum.
    case AirAirPump:
        if (LWP_Ausfuehrung == AirPumpDesign::WithRecovery)
            return weighted(SupplyMinus3, EpsAmin3) + weighted(Supply4, EpsA4) + weighted(Supply10, EpsA10);
        if (LWP_Ausfuehrung == AirPumpDesign::WithoutRecovery)
            return weighted(Exhaust20, EpsA20);
        fail("Beta(): Auführungstyp nicht definiert oder wird nicht unterstützt");
    default: fail("Beta(): WPTyp nicht gefunden");
    }
}

float C4701WP::exhaustWaterPerformance() {
    if (plantKind() == PlantKind::Ventilation)
        return 0;
    if (!strand().carriesWater())
        fail("egWE(): Berechnungstyp nicht angegeben");
    if (plantKind() == PlantKind::Heating || AWWP_Kombi == HeatPumpUse::HeatingAndHotWater)
        return Beta();
    // Pure hot water counts with its own coefficient AWWP_EpsN, whereas Beta() uses EpsA20W40.
    if (AWWP_Kombi != HeatPumpUse::HotWaterOnly)
        fail("egWE(): nicht festgelegt ob verwendete WP auch zum Heizen verwendet wird");
    return value(AWWP_EpsN) * fdt() * Ft();
}

// The result is the reciprocal of the performance, so 4.0 gives 0.25 kWh of final energy per kWh
// of heat. The exhaust/water kind leaves first because it may stand in a ventilation plant. After
// that, air/air and ventilation must occur together or not at all.
float C4701WP::calcEgWE() {
    if (!isHeatPump(kind_))
        fail("egWE(): Wärmepumpentyp nicht gefunden");
    if (kind_ == ExhaustWaterPump)
        return quotient(1, exhaustWaterPerformance());
    const bool ventilation = plantKind() == PlantKind::Ventilation;
    if (kind_ == AirAirPump && !ventilation)
        fail("egWE(): Bei Luft/Luft-WP muß AnlageTyp=Lüftung sein");
    if (kind_ != AirAirPump && ventilation)
        fail("egWE(): *** PLAUSIBILITÄT ***  Lüftungsanlage kann nicht mit einer Sole-Wasser-WP oder "
             "Wasser-Wasser-WP betrieben werden.");
    return quotient(1, Beta());
}

float C4701WP::calcQgHE() {
    if (!isHeatPump(kind_))
        fail("qHE(): WPTyp nicht gefunden");
    return hasSourcePump(kind_) ? specificEnergy(PumpeP, Pumpet, area()) : 0;
}

float C4701WP::tVL() {
    if (kind_ != AirAirPump)
        fail("tVL(): Die Volllaststunden werden nur für Luft/Luft-WP unterstütz");
    return strand().fullLoadHours(qnWP(), qGB());
}

// W/m² times full-load hours, times 0.001 for kWh: 10 W/m² over 2000 h gives 20 kWh/(m²·a). Direct
// input keeps the entered value; on another basis the other kinds overwrite it with 0.
float C4701WP::qgWE() {
    if (CalcValue != Basis::Direct)
        qgWE_ = kind_ == AirAirPump ? qnWP() * 0.001 * tVL() : 0;
    return qgWE_;
}

float C4701WP::alphag() {
    if (CalcValue == Basis::Direct && kind_ == AirAirPump)
        alphag_ = 1;
    return C4701Erzeuger::alphag();
}

// The smaller of two shares counts, one from the bivalence temperature and one from the installed
// output. An output of 30 W/m² against a load of 50 W/m² is looked up with the ratio 0.6.
float C4701WP::alphaBiv() {
    if (WWP_BivTyp == Bivalence::None)
        fail("alphag: Bivalenztyp nicht definiert");
    const float byTemperature = CalcAlphaBiv(tBiv(), WWP_BivTyp);
    const float heatLoad = strand().qGB(false);
    const float ratio = heatLoad > 0 ? qnWP() / heatLoad : 0;
    // Without an output or a heat load there is no ratio to look up, so the temperature alone
    // decides.
    if (ratio <= 0)
        return byTemperature;
    const float byOutput = std::clamp(tabBivLeistung.f(ratio, code(WWP_BivTyp), true), 0.0f, 1.0f);
    return std::min(byTemperature, byOutput);
}

}  // namespace plant
