// The standard's worked cases of the generators and stages of a strand, one table per behaviour.
#include "corelib/xml/document.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/coverage.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/electric_element.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "plant_fixture.h"

#include <cmath>

namespace plant {
namespace {

using enum GeneratorKind;
using testing::Not;

// Reads the branches into a throwaway strand of the given plant and returns the text of the error
// that this raises. Callers use it for documents that are meant to be rejected, so nothing of the
// half-read strand is kept.
QString importFailure(PlantKind kind, const QString& branches) {
    return errorOf([&] { LoneStrand(kind).importXML(document(branches)); }).description();
}

TEST(GeneratorInterface, AUserFactorMakesTheCarrierUserDefinedWhereTheCarrierIsAChoice) {
    C4701Kessel boiler;
    boiler.setFpWE(0.5f);
    EXPECT_EQ(boiler.efpWE(), Carrier::UserDefined);
    EXPECT_EQ(boiler.fpWE(), 0.5f);

    C4701WRG recovery;
    // A heat recovery uses no carrier, so these three setters are accepted and have no effect: the
    // factors stay 0 and the share stays 1. Callers can treat all generators alike without asking
    // for the kind first.
    recovery.setFpWE(0.5f);
    recovery.setEgWE(2);
    recovery.setAlphag(0.3f);
    EXPECT_EQ(recovery.efpWE(), Carrier::None);
    EXPECT_EQ(recovery.fpWE(), 0);
    EXPECT_EQ(recovery.egWE(), 0);
    EXPECT_EQ(recovery.alphag(), 1);

    LoneStrand strand(H);
    auto& element = addGenerator<C4701ElektroStab>(strand, Electric);
    element.setFpWE(0.5f);
    for (const auto& [reduced, carrier, factor] :
         {std::tuple(false, Carrier::Electricity, 3.f), {true, Carrier::ElectricityReduced, 2.f}}) {
        // The electric element follows the strand's switch for the reduced tariff and ignores the
        // typed 0.5. No refresh stands between the switch and the reads, so carrier and factor
        // must be worked out when asked for.
        strand.bfpRed = reduced;
        EXPECT_EQ(element.efpWE(), carrier);
        EXPECT_EQ(element.fpWE(), factor);
    }
}

TEST(HeatPump, TheSourceTemperatureIsKeptWithinItsTableWhenWritten) {
    const struct {
        GeneratorKind kind;
        HeatPumpValue value;
        float written, stored;
    } cases[] = {
        {WaterWaterPump, HeatPumpValue::WWWP_twasser, 7.5, 8}, {WaterWaterPump, HeatPumpValue::WWWP_twasser, 13, 12},
        {BrineWaterPump, HeatPumpValue::SWWP_tsole, -4, -3},   {BrineWaterPump, HeatPumpValue::SWWP_tsole, 2.5, 2},
        {BrineWaterPump, HeatPumpValue::EpsB0W35, 7.5, 7.5},
    };
    // Source temperatures move to the nearest end of their range: 7.5 rises to 8 and 13 falls to
    // 12 for water, -4 and 2.5 become -3 and 2 for brine. The last row shows that a coefficient of
    // performance passes unchanged, so the bounds belong to the value and not to the pump.
    for (const auto& [kind, which, written, stored] : cases) {
        C4701WP pump(kind);
        pump.setValue(which, written);
        EXPECT_EQ(pump.value(which), stored) << written;
    }
}

TEST(HeatPump, StandardValuesReplaceOnlyWhatTheBasisDoesNotKeep) {
    LoneStrand air(L);
    auto& airAir = addGenerator<C4701WP>(air, AirAirPump, Slot::Peak);
    airAir.bEpsE = true;
    // The kind is set before the coefficient is typed, and the refresh comes last. The remaining
    // checks then show which fields the standard's basis fills in around the one typed value.
    airAir.setTyp(AirAirPump);
    airAir.setValue(HeatPumpValue::EpsE, 9);
    airAir.Refresh();
    EXPECT_EQ(airAir.value(HeatPumpValue::EpsE), 9);  // not among the flags that the standard's basis clears
    EXPECT_EQ(airAir.LWP_Ausfuehrung, AirPumpDesign::WithRecovery);
    EXPECT_FLOAT_EQ(airAir.LLWP_PelWP, 1.7f);
    EXPECT_EQ(airAir.WWP_BivTyp, Bivalence::Parallel);

    LoneStrand heating(H);
    auto& water = addGenerator<C4701WP>(heating, WaterWaterPump);
    // The flag claims a typed coefficient, but under the standard's basis the refresh drops it and
    // puts 4.9 in place of the 6. This is the opposite of the air-to-air coefficient above, which
    // survives.
    water.bEpsN = true;
    water.setValue(HeatPumpValue::EpsW10W35, 6);
    water.Refresh();
    EXPECT_FLOAT_EQ(water.value(HeatPumpValue::EpsW10W35), 4.9f);
    EXPECT_NEAR(water.PumpeP, 181.77, 0.01);

    // The source pump has the same power in both plants and differs in its hours. For heating,
    // 1600 × 109.06 / 150000 gives 1.1633 and for hot water 400 hours give 0.2908, where 150000
    // combines watts to kilowatts with the 150 m².
    for (const auto& [plant, hours] : {std::pair(H, 1600.f), {TW, 400.f}}) {
        LoneStrand strand(plant);
        auto& brine = addGenerator<C4701WP>(strand, BrineWaterPump);
        brine.Refresh();
        EXPECT_NEAR(brine.PumpeP, 109.06, 0.01);
        EXPECT_EQ(brine.Pumpet, hours);
        EXPECT_NEAR(brine.qgHE(), hours * 109.06 / 150000, 1e-4);
    }
}

TEST(HeatPump, BivalentShareFollowsTheSecondGeneratorAndTheKindOfBivalence) {
    const struct {
        GeneratorKind peak;
        Bivalence bivalence;
        float temperature, share;
    } cases[] = {
        {Boiler, Bivalence::Parallel, 2, 0.83},
        {Boiler, Bivalence::Alternative, 2, 0.46},
        {Electric, Bivalence::Parallel, -2, 0.95},
        {Electric, Bivalence::Alternative, -2, 0.78},
    };
    // The peak generator decides the bivalence temperature, 2 °C beside a boiler and -2 °C beside
    // an electric element. The kind of operation then decides the share at that temperature, so
    // switching from parallel to alternative lowers 0.83 to 0.46 while the temperature stays.
    for (const auto& [peak, bivalence, temperature, share] : cases) {
        LoneStrand strand(H);
        auto& pump = addGenerator<C4701WP>(strand, WaterWaterPump);
        addGenerator(strand, peak, Slot::Peak);
        pump.WWP_BivTyp = bivalence;
        EXPECT_EQ(pump.tBiv(), temperature);
        EXPECT_NEAR(pump.alphaBiv(), share, 1e-6) << code(peak);
    }
}

TEST(HeatPump, OddCombinationsOfKindAndPlant) {
    LoneStrand heating(H);
    heating.Verteilung->setTemperatures({35, 28});
    auto& airWater = addGenerator<C4701WP>(heating, AirWaterPump);
    // The ground exchanger changes how the test points are weighted. The coefficient becomes 1.006
    // × 3.1 + 0.061 × 4.0 = 3.3626, and the weights need not add up to one.
    airWater.LWP_Ansaugung = AirIntake::GroundExchanger;
    airWater.Refresh();
    EXPECT_NEAR(airWater.Beta(), 1.006 * 3.1 + 0.061 * 4.0, 1e-5);  // no weight at -7 °C
    heating.Verteilung->setTemperatures({70, 55});
    auto& water = addGenerator<C4701WP>(heating, WaterWaterPump);
    water.Refresh();
    EXPECT_NEAR(water.Ft(), 0.853, 1e-6);  // beyond the table, at its 55 °C column
    EXPECT_THAT(errorOf([&] { water.tVL(); }).description(),
                HasText("C4701WP->tVL(): Die Volllaststunden werden nur für Luft/Luft-WP unterstütz"));

    LoneStrand air(L);
    auto& exhaust = addGenerator<C4701WP>(air, ExhaustWaterPump, Slot::Peak);
    // An exhaust pump that feeds water has no use in a ventilation strand. It reports zero for
    // factor and auxiliary energy instead of raising an error, so totals over the generators still
    // work.
    exhaust.Refresh();
    EXPECT_EQ(exhaust.egWE(), 0);
    EXPECT_EQ(exhaust.qgHE(), 0);
    auto& airAir = addGenerator<C4701WP>(air, AirAirPump, Slot::Peak);
    air.Venti = getDefaultVenti(air);
    airAir.Refresh();
    EXPECT_EQ(errorOf([&] { airAir.Ft(TestPoint::Air10); }).description(), "C4701WP->Ft: falsche Temperatur gewählt");
    airAir.LWP_Ausfuehrung = AirPumpDesign::WithoutRecovery;
    // Without a recovery in front of it, the pump gives no weight to the point for supply air at
    // -3 °C. Compare the line above, where a point that does not belong to this pump is an error
    // and not a zero.
    EXPECT_EQ(airAir.Ft(TestPoint::SupplyMinus3), 0);
    airAir.CalcValue = Basis::Direct;
    // Even on the direct basis, where other generators take a typed share, the air-to-air pump in
    // ventilation keeps a share of 1.
    airAir.setAlphag(0.3f);
    EXPECT_EQ(airAir.alphag(), 1);
}

TEST(HeatPump, ReadsItsBranchInTheWritersOrder) {
    LoneStrand strand(H);
    // Basis and kind come first in the branch because the leaves after them are interpreted by
    // both: EpsB0 and tSol only make sense for a brine pump. The pump's power and hours follow
    // directly in the same branch.
    strand.importXML(document(R"(<Erzeuger><WP><CalcValue V="2"/><Typ V="4"/><EpsB0 V="4.5"/><tSol V="-2"/>)"
                              R"(<Pel V="50"/><z V="100"/></WP></Erzeuger>)"));
    auto& pump = *strand.Erzeuger.first<C4701WP>();
    // The refresh is part of the check. It must leave the imported coefficient, power and hours
    // alone, since the manual basis marks them as the user's.
    pump.Refresh();
    EXPECT_EQ(pump.value(HeatPumpValue::EpsB0W35), 4.5f);
    EXPECT_EQ(pump.value(HeatPumpValue::SWWP_tsole), 0);  // the manual basis keeps no source temperature
    EXPECT_EQ(pump.PumpeP, 50);
    EXPECT_EQ(pump.Pumpet, 100);

    EXPECT_THAT(importFailure(H, R"(<Erzeuger><WP><Biv V="1"/></WP></Erzeuger>)"),
                HasText("Wärmepumpe ist ein Fehler aufgetreten. LeaveName 'Biv' ist nicht bekannt."));

    C4701Strang older;
    // This strand is built bare, so its plant kind has to be assigned before the import, which
    // needs it to decide what the branches mean.
    older.AnlageTyp = H;
    older.importXML(document(R"(<Raum><System V="1"/><Regelung V="2"/><Anordnung V="1"/></Raum>)"
                             R"(<Erzeuger><WP><Typ V="3"/><HKTemp V="4"/></WP></Erzeuger>)"));
    // The document has no distribution branch at all. The heat pump's own temperature number has
    // to bring one into being, here 4 for 35/28 °C, and the pointer is asserted before it is
    // followed.
    ASSERT_TRUE(older.Verteilung);
    EXPECT_EQ(older.Verteilung->H_tV, 35);
    EXPECT_EQ(older.Verteilung->H_tR, 28);
}

TEST(HeatingRegister, NeverDeliversANegativeHeatAndWithoutABoilerNothingAtAll) {
    LoneStrand strand(L);
    // A recovery efficiency of 1 together with a supply limit of only 15 °C leaves nothing for the
    // register to heat. The difference would turn negative, and the result must stop at zero, as a
    // negative heat would reduce the strand's total.
    strand.Erzeuger.first<C4701WRG>()->EtaWRGunkorr = 1;
    auto& coil = addGenerator<C4701Heizregister>(strand, HeatingRegister, Slot::Peak);
    coil.CalcValue = Basis::Manual;
    coil.btzumax = true;
    coil.tzumax = 15;
    coil.Refresh();
    EXPECT_EQ(coil.qHR04(), 0);
    EXPECT_EQ(coil.qgHR(), 0);
    EXPECT_EQ(coil.qgWE(), 0);

    // In water mode the register draws its heat from a boiler and takes factor and carrier from
    // it. This strand has none, so all three fall back to zero or to no carrier.
    coil.Betriebsart = RegisterMode::Water;
    EXPECT_EQ(coil.egWE(), 0);
    EXPECT_EQ(coil.efpWE(), Carrier::None);
    EXPECT_EQ(coil.fpWE(), 0);

    // An undecided mode can still be described but not calculated: the text is produced, while the
    // factor raises an error. The limit is printed with its decimal here, whereas a whole 45
    // appears without one.
    coil.Betriebsart = RegisterMode::None;
    coil.tzumax = 45.5f;
    EXPECT_EQ(coil.getBeschreibung(), "Heizregister, Betriebsart nicht festgelegt, max. Zulufttemperatur  45.5°C ");
    EXPECT_EQ(errorOf([&] { coil.egWE(); }).description(),
              "CHeizregister->egWE: Betriebsart nicht festgelegt oder wird nicht unterstützt");
}

TEST(HeatingRegister, FlagLeavesOverrideWhatTheBasisImpliesAndOnlyItsOwnInputsCarryAPump) {
    LoneStrand strand(L);
    // The basis leaf switches on all flags of a manual register, and the later bGB leaf takes one
    // back. Reading them in the other order would let the basis overwrite the exception.
    strand.importXML(document(R"(<Erzeuger><HeizReg><CalcValue V="2"/><bGB V="0"/>)"
                              R"(<Pumpe><P V="3"/></Pumpe></HeizReg></Erzeuger>)"));
    const auto& coil = *strand.Erzeuger.first<C4701Heizregister>();
    EXPECT_FALSE(coil.bQGb);
    EXPECT_TRUE(coil.btzumax);
    EXPECT_TRUE(coil.bqHR04);
    ASSERT_TRUE(coil.Pumpe);
    EXPECT_EQ(coil.Pumpe->p, 3);

    // The same pump leaf is refused once the basis says that the register is generated from the
    // standard, because the typed pump and the generated one would contradict each other.
    EXPECT_THAT(importFailure(L, R"(<Erzeuger><HeizReg><CalcValue V="1"/><Pumpe/></HeizReg></Erzeuger>)"),
                HasText("C4701Heizregister->importXML:Im XML stehen Benutzerdefinierte Einträge, obwohl das "
                        "Heizregister nach DIN4701-10 generiert werden soll! "));
}

TEST(HeatRecovery, OutsideItsTablesItTakesTheirEdges) {
    LoneStrand strand(L);
    auto& recovery = *strand.Erzeuger.first<C4701WRG>();
    recovery.EtaWRGunkorr = 0.8f;
    recovery.bDIBT = false;
    // Without the approval flag the raw efficiency is reduced, here 0.8 × 0.91 = 0.728. With the
    // flag set, the next block uses 0.5, which lies outside the tables, and expects their border
    // values instead of an extrapolation.
    EXPECT_NEAR(recovery.EtaWRG(), 0.728, 1e-6);

    recovery.bDIBT = true;
    recovery.EtaWRGunkorr = 0.5f;
    EXPECT_NEAR(recovery.Fg(), 0.95, 1e-6);
    EXPECT_NEAR(recovery.tGrenz(), -16, 1e-5);
    EXPECT_NEAR(recovery.FGTVorw(), 0.13, 1e-6);

    strand.Venti = getDefaultVenti(strand);
    recovery.CalcValue = Basis::Ignored;
    EXPECT_EQ(recovery.qgWE(), 0);
    EXPECT_EQ(recovery.getBeschreibung(), "");
    // An ignored recovery gives no heat and no description, yet it still reports auxiliary energy,
    // because the fan is counted through it. Returning early with zero here would drop the fan
    // from the strand's total.
    EXPECT_GT(recovery.qgHE(), 0);

    for (const auto& [value, preheated] : {std::pair("1", true), {"0", false}}) {
        LoneStrand older(L);
        older.importXML(document(QString(R"(<Erzeuger><WRG><Vorw V="%1"/></WRG></Erzeuger>)").arg(value)));
        EXPECT_EQ(older.Erzeuger.first<C4701WRG>()->bVorw, preheated);
    }
}

TEST(GeneratorInterface, TheBaseTakesItsShareByItsKindAndThePeakTheRest) {
    // Beside a peak generator only the heat pumps and the heat networks with a bivalent operation are asked for a
    // bivalent share: asked, a boiler or an electric element would refuse. Hot water leaves 5 % to an electric backup.
    const auto heatPumpShare = [] {
        LoneStrand strand(H);
        auto& pump = addGenerator(strand, AirWaterPump);
        addGenerator(strand, Boiler, Slot::Peak);
        return pump.alphaBiv();
    }();
    struct Case {
        PlantKind plant;
        GeneratorKind base;
        GeneratorKind peak;  ///< `None` for no peak generator
        Bivalence operation;
        // The solar share comes off first and the base's share applies to the rest: with 0.25 from
        // the sun, the air-water pump covers 0.75 × 0.95 = 0.7125 and the boiler the remaining
        // 0.0375.
        float solar;  ///< share of a solar plant, 0 for none
        float baseShare;
    };
    const Case cases[] = {
        {H, Boiler, None, Bivalence::None, 0, 1},
        {H, Boiler, Electric, Bivalence::None, 0, 1},
        {H, Electric, Boiler, Bivalence::None, 0, 1},
        {H, DistrictHeat, Boiler, Bivalence::None, 0, 1},
        {H, Cogeneration, Boiler, Bivalence::Parallel, 0, CalcAlphaBiv(4, Bivalence::Parallel)},
        {H, AirWaterPump, Boiler, Bivalence::None, 0, heatPumpShare},
        {H, Boiler, None, Bivalence::None, 0.25f, 0.75f},
        {TW, Boiler, None, Bivalence::None, 0.25f, 0.75f},
        {TW, Electric, None, Bivalence::None, 0, 1},
        {TW, BrineWaterPump, Boiler, Bivalence::None, 0, 1},
        {TW, BrineWaterPump, Electric, Bivalence::None, 0, 0.95f},
        {TW, AirWaterPump, Boiler, Bivalence::None, 0.25f, 0.75f * 0.95f},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(code(each.plant)).arg(code(each.base)).arg(code(each.peak)).toStdString());
        LoneStrand strand(each.plant);
        C4701Erzeuger& base = addGenerator(strand, each.base);
        // Only a heat network takes its operation from the table; for other bases the cast yields
        // null. The row for district heat therefore sets the operation to none and expects the
        // full share, whereas a network left as it was created beside a boiler covers 0.7.
        if (auto* network = dynamic_cast<C4701Fern*>(&base))
            network->BivTyp = each.operation;
        if (each.peak != None)
            addGenerator(strand, each.peak, Slot::Peak);
        if (each.solar > 0) {
            C4701Erzeuger& solar = addGenerator(strand, Solar, Slot::Solar);
            // The direct basis has to be chosen before the share is typed, otherwise the solar
            // plant would work out a share of its own and the row's figure would have no effect.
            solar.CalcValue = Basis::Direct;
            solar.setAlphag(each.solar);
        }
        EXPECT_NEAR(CalcAlpha(strand.Erzeuger, base, each.plant), each.baseShare, 1e-6);
        if (each.peak != None) {
            EXPECT_NEAR(strand.alpha(Slot::Peak), 1 - each.solar - each.baseShare, 1e-6);
        }
    }

    LoneStrand hotWater(TW);
    C4701Erzeuger& coil = addGenerator(hotWater, HeatingRegister);
    EXPECT_EQ(errorOf([&] { CalcAlpha(hotWater.Erzeuger, coil, TW); }).description(),
              "modWizzard->CalcAlpha:Falscher Grunderzeuger gefunden");
    C4701Erzeuger& solar = addGenerator(hotWater, Solar, Slot::Solar);
    EXPECT_EQ(errorOf([&] { CalcAlpha(hotWater.Erzeuger, solar, TW); }).description(),
              "modWizzard->CalcAlpha: Solaranlage darf diese Methode nicht rufen");
    // The same register that was refused for hot water is harmless here: for ventilation the
    // function returns 0 whichever generator it is given.
    EXPECT_EQ(CalcAlpha(hotWater.Erzeuger, coil, L), 0);

    // A gas-fired storage covers its strand alone, unless its share is typed.
    auto& storage = addGenerator(hotWater, GasStorage);
    EXPECT_EQ(storage.alphag(), 1);
    storage.CalcValue = Basis::Direct;
    storage.setAlphag(0.6f);
    EXPECT_EQ(storage.alphag(), 0.6f);
}

TEST(NetworkAndElement, AHeatNetworksShareBelongsToThePointItShows) {
    // Worked out before anything has read the point: under the standard's basis beside a boiler the share is that of
    // 4 °C, as the page shows, not that of the point stored before.
    for (const auto& [basis, point, share] : {std::tuple(Basis::Standard, 4.f, 0.70f), {Basis::Manual, 0.f, 0.90f}}) {
        SCOPED_TRACE(code(basis));
        LoneStrand strand(H);
        auto& network = addGenerator<C4701Fern>(strand, DistrictHeat);
        network.CalcValue = basis;
        network.BivTyp = Bivalence::Parallel;
        // The stored point of 0 °C is the trap. Under the standard's basis it must give way to 4
        // °C, with a share of 0.70, while the manual basis keeps it and reaches 0.90. The shares
        // are read before the point, so they cannot rely on an earlier call to tBiv().
        network.setTBiv(0);
        addGenerator(strand, Boiler, Slot::Peak);
        strand.Refresh();
        EXPECT_NEAR(strand.alpha(Slot::Base), share, 1e-6);
        EXPECT_NEAR(strand.alpha(Slot::Peak), 1 - share, 1e-6);
        EXPECT_EQ(network.tBiv(), point);
    }
}

TEST(NetworkAndElement, FixedFiguresByPlant) {
    // District heat always answers with constants per plant. Ventilation has no such figures and
    // gets zeros, so a network placed there adds nothing.
    for (const auto& [plant, expenditure, auxiliary] : {std::tuple(H, 1.01f, 0.f), {TW, 1.14f, 0.4f}, {L, 0.f, 0.f}}) {
        LoneStrand strand(plant);
        const GeneratorPtr network = getDefaultErzeuger(strand, DistrictHeat);
        EXPECT_EQ(network->egWE(), expenditure);
        EXPECT_EQ(network->qgHE(), auxiliary);
    }
    LoneStrand strand(H);
    auto& network = addGenerator<C4701Fern>(strand, DistrictHeat);
    EXPECT_EQ(network.efpWE(), Carrier::DistrictFossil);
    EXPECT_FLOAT_EQ(network.fpWE(), 1.3f);
    EXPECT_FLOAT_EQ(getDefaultErzeuger(strand, Cogeneration)->fpWE(), 0.7f);
    addGenerator(strand, Boiler, Slot::Peak);
    // The standard's basis ignores the typed point beside a boiler and reports 4 °C. The same
    // value typed again under the manual basis is kept.
    network.setTBiv(-5);
    EXPECT_EQ(network.tBiv(), 4);
    network.CalcValue = Basis::Manual;
    network.setTBiv(-5);
    EXPECT_EQ(network.tBiv(), -5);
    network.BivTyp = Bivalence::None;
    // Without a bivalent operation the bivalent share is 0, which is not the share the network
    // covers. Code that needs the latter must go through CalcAlpha, which gives the full share in
    // that case.
    EXPECT_EQ(network.alphaBiv(), 0);

    auto& element = addGenerator<C4701ElektroStab>(strand, Electric);
    element.CalcValue = Basis::Direct;
    element.setEgWE(1.05f);
    element.setQgHE(0.2f);
    EXPECT_EQ(element.egWE(), 1.05f);
    EXPECT_EQ(element.qgHE(), 0.2f);
    // Going back to the standard's basis is enough to hide the typed 1.05 and 0.2; they need not
    // be cleared, as the basis decides at each read which figures apply.
    element.CalcValue = Basis::Standard;
    EXPECT_EQ(element.egWE(), 1);
    EXPECT_EQ(element.qgHE(), 0);
    // An electric element describes itself by the emitters of its strand, and by a general word
    // when the strand has no transfer. The missing transfer must not be followed as a pointer.
    strand.Uebergabe->System = EmitterSystem::Floor;
    EXPECT_EQ(element.getBeschreibung(), "Fußbodenheizung");
    strand.Uebergabe.reset();
    EXPECT_EQ(element.getBeschreibung(), "Elektrisch");
}

TEST(Transfer, LossByEmitterControlAndPosition) {
    using enum EmitterSystem;
    using RC = RoomControl;
    using EP = EmitterPosition;
    const struct {
        PlantKind plant;
        EmitterSystem system;
        RoomControl control;
        EmitterPosition position;
        float loss;
    } cases[] = {
        {H, Radiators, RC::Band1K, EP::InnerWall, 2.2},        {H, Radiators, RC::Band1K, EP::OuterWall, 1.1},
        {H, Floor, RC::ElectronicOptimised, EP::None, 0.4},    {H, ElectricDirect, RC::SingleRoom, EP::InnerWall, 1.8},
        {L, AirAbove20, RC::Uncontrolled, EP::InnerWall, 9.6}, {L, AirBelow20, RC::None, EP::None, 0},
    };
    // The loss depends on the three settings together: the same radiators and control lose 2.2 at
    // an inner wall and 1.1 at an outer one. For floor heating the position plays no part and
    // stays unset. No refresh is needed after changing a field.
    for (const auto& [plant, system, control, position, loss] : cases) {
        LoneStrand strand(plant);
        C4701Uebergabe& transfer = *strand.Uebergabe;
        transfer.System = system;
        transfer.Regelung = control;
        transfer.Anordnung = position;
        EXPECT_FLOAT_EQ(transfer.qceWE(), loss) << code(system) << ' ' << code(control);
        EXPECT_EQ(transfer.qceHE(), 0);
    }
    LoneStrand strand(H);
    strand.Uebergabe->System = ElectricStorage;
    strand.Uebergabe->Regelung = RC::Band2K;
    strand.Uebergabe->Anordnung = EP::None;  // the control is checked first
    EXPECT_EQ(errorOf([&] { strand.Uebergabe->qceWE(); }).description(),
              "C4701Übergabe->qceWE: Regelung nicht gefunden oder wird nicht unterstützt");
}

TEST(Distribution, SectionsWithoutAreaPumpOrInsideTheEnvelope) {
    LoneStrand hotWater(TW);
    C4701TS main;
    main.Strang = &hotWater;
    main.LeitungsTyp = PipeKind::Main;
    main.Einbauort = Location::Inside;
    main.TW_LaengeDef = Circulation::With;
    main.l = 10;
    main.tm = 50;
    hotWater.An = 0;  // the circulation pump then runs for no hours, and the water stands all day
    // With no area there is nothing to divide by, and the expected 100.8 accordingly contains no
    // area. Standing water is taken at 32 °C instead of the 50 set above, so 12 K remain against
    // the 20 °C of the heated rooms.
    EXPECT_NEAR(main.qdWE(), 0.2e-3 * 10 * 0.5 * (32 - 20) * 350 * 24, 1e-3);
    EXPECT_EQ(main.t, 0);
    hotWater.An = 150;
    const float loss = main.qdWE();
    // Loss inside the envelope helps to heat the building during the heating season: 85 % of it
    // counts for 185 of the 350 days, a factor of about 0.449. The loss is read after the area is
    // back at 150, so both sides use the same basis.
    EXPECT_NEAR(main.qhdWE(), 0.85 * 185 / 350 * loss, 1e-4);

    LoneStrand air(L);
    C4701TS duct;
    duct.Strang = &air;
    duct.LeitungsTyp = PipeKind::Connection;
    duct.Einbauort = Location::Roof;
    // Asking for the coefficient also corrects the place: the connection was put under the roof
    // and stands inside afterwards. The two checks must stay in this order, as the second one
    // observes the effect of the first.
    EXPECT_EQ(duct.U(), 0.85f);
    EXPECT_EQ(duct.Einbauort, Location::Inside);

    LoneStrand direct(H);
    // On the direct basis the three typed totals are returned as they are, without any sections or
    // pump being calculated.
    direct.Verteilung->setCalcValue(Basis::Direct);
    direct.Verteilung->setQdWE(1.5f);
    direct.Verteilung->setQhdWE(0.5f);
    direct.Verteilung->setQdHE(0.25f);
    EXPECT_EQ(direct.Verteilung->qdWE(), 1.5f);
    EXPECT_EQ(direct.Verteilung->qhdWE(), 0.5f);
    EXPECT_EQ(direct.Verteilung->qdHE(), 0.25f);
}

TEST(Distribution, ReadsOlderTemperaturesAndRefusesPartsOfTheStandardsNet) {
    // Older documents give the circuit's temperatures as a number, which the import must turn into
    // flow and return: 3 stands for 55/45 °C and 7 for 70/55 °C.
    for (const auto& [number, flow, back] : {std::tuple("3", 55.f, 45.f), {"7", 70.f, 55.f}}) {
        LoneStrand strand(H);
        strand.importXML(document(QString(R"(<Netz><CalcValue V="2"/><HKTemp V="%1"/></Netz>)").arg(number)));
        EXPECT_EQ(strand.Verteilung->H_tV, flow) << number;
        EXPECT_EQ(strand.Verteilung->H_tR, back) << number;
    }
    C4701Strang standard;
    standard.AnlageTyp = TW;
    // This import does not throw. The contradiction is reported through the user interface, and
    // the strand is left without a distribution, so later code has to expect a null pointer here.
    standard.importXML(document(R"(<Netz><CalcValue V="1"/><Pumpe><P V="3"/></Pumpe></Netz>)"));
    // The standard's net has no parts of its own, so the strand counts as damaged.
    EXPECT_THAT(ui().shown(), HasText("Strang muß zurückgesetzt werden!"));
    EXPECT_FALSE(standard.Verteilung);
}

TEST(Boiler, MeanTemperatureOfAHotWaterBoilerBySizeAndKind) {
    const struct {
        BoilerType type;
        float area, temperature;
    } cases[] = {
        {BoilerType::LowTemperature, 11000, 55},
        {BoilerType::LowTemperatureCombi, 11000, 57},
        {BoilerType::LowTemperature, 10000, 55},
        {BoilerType::ConstantTemperature, 150, 70},
    };
    for (const auto& [type, area, temperature] : cases) {
        LoneStrand strand(TW);
        strand.An = area;
        auto& boiler = *strand.Erzeuger.first<C4701Kessel>();
        boiler.Typ = type;
        boiler.bqb70 = true;
        boiler.setQb70(0.02f);
        // This turns the boiler's formula round to recover its mean temperature from the loss. At
        // 55 °C the loss is 0.02 × (55 - 20) / 50 = 0.014, and 0.014 × 50 / 0.02 + 20 leads back
        // to 55. The loss at 70 °C is typed so that it cancels out.
        EXPECT_NEAR(boiler.qb() * 50 / 0.02 + 20, temperature, 1e-3) << area;
    }
}

TEST(Boiler, CombiBoilersAndVentilationStrands) {
    LoneStrand hotWater(TW);
    auto& combi = *hotWater.Erzeuger.first<C4701Kessel>();
    // A combi boiler heats water on demand and gets a fixed 24 kW, not the roughly 14 kW that the
    // area of 150 m² would give.
    combi.Typ = BoilerType::CondensingCombi;
    combi.Refresh();
    EXPECT_EQ(combi.qn, 24);

    LoneStrand heating(H);
    auto& condensing = *heating.Erzeuger.first<C4701Kessel>();
    condensing.Typ = BoilerType::Condensing;
    condensing.setEfpWE(Carrier::Oil);
    condensing.Refresh();
    // The efficiency depends on the output that the refresh has just assigned, so it can only be
    // checked afterwards. An output of 10 kW, for example, would give (98 + 1) / 105 = 0.943.
    EXPECT_NEAR(condensing.Eta30(), (98 + std::log10(condensing.qn)) / 105, 1e-6);

    LoneStrand air(L);
    C4701Kessel boiler;
    boiler.Strang = &air;
    boiler.CalcValue = Basis::Standard;
    boiler.Typ = BoilerType::LowTemperature;
    EXPECT_EQ(errorOf([&] { boiler.Refresh(); }).description(),
              "C4701Kessel->create4701Data: Kessel für Lüftungsanlage wird nicht unterstützt");
    // A typed output removes the need for the refused refresh and lets the calculation get as far
    // as the efficiency and the auxiliary energy. Each of these has its own refusal for
    // ventilation.
    boiler.bQn = true;
    boiler.qn = 10;
    EXPECT_EQ(errorOf([&] { boiler.egWE(); }).description(), "C4701Kessel->Eta100: AnlageTyp nicht gefunden");
    EXPECT_EQ(errorOf([&] { boiler.qgHE(); }).description(), "C4701Kessel->qHE: AnlageTyp nicht gefunden");
}

TEST(Solar, HeatingSupportAndPlantsWithoutStorageOrWithOlderParts) {
    LoneStrand hotWater(TW);
    auto& solar = addGenerator<C4701Solar>(hotWater, Solar, Slot::Solar);
    solar.Refresh();
    // The storage is removed after the refresh, so the solar plant has to check for it on each
    // call; with nowhere to store the heat its yield is zero.
    hotWater.Speicher.reset();
    EXPECT_EQ(solar.Qsol(), 0);

    LoneStrand heating(H);
    auto& support = addGenerator<C4701Solar>(heating, Solar, Slot::Solar);
    support.Refresh();
    EXPECT_FLOAT_EQ(support.alphag(), 0.1f);
    EXPECT_EQ(support.qgHE(), 0);
    // The collector for heating support is sized from the area: 0.09 × 150^0.8 enlarged by the
    // factor 1.8, which comes to about 8.9 m².
    EXPECT_NEAR(support.Ac, 1.8 * 0.09 * std::pow(150, 0.8), 1e-4);

    LoneStrand older(TW);
    // Older documents keep the pump in a branch of its own inside the solar plant. Its power and
    // hours must arrive in the plant's two plain fields, and the empty storage branch must be
    // tolerated.
    older.importXML(document(R"(<Erzeuger><Solar><CalcValue V="2"/><ID V="2"/><Typ V="1"/><Speicher/>)"
                             R"(<Pumpe><P V="44"/><t V="1000"/></Pumpe></Solar></Erzeuger>)"));
    EXPECT_EQ(older.Erzeuger.first<C4701Solar>()->PumpeP, 44);
    EXPECT_EQ(older.Erzeuger.first<C4701Solar>()->Pumpet, 1000);
}

TEST(Storage, LossCreditedInsideTheEnvelopeOnly) {
    LoneStrand strand(TW);
    C4701Speicher& storage = *strand.Speicher;
    storage.CalcValue = Basis::Manual;
    storage.Typ = StorageType::Indirect;
    storage.Aufstellort = Location::Inside;
    storage.bqbs = true;
    storage.setQbs(2);
    // A typed loss of 2 per day becomes 30 × 1.2 / 45 × 350 × 2 / 150 = 3.733 a year and per m².
    // Of this, 0.449 is credited to the heating while the tank stands inside, and none once it is
    // in the cellar.
    EXPECT_NEAR(storage.qsWE(), 30 * 1.2 / 45 * 350 * 2 / 150, 1e-4);
    EXPECT_NEAR(storage.qhsWE(), 0.85 * 185 / 350 * storage.qsWE(), 1e-5);
    storage.Aufstellort = Location::Cellar;
    EXPECT_EQ(storage.qhsWE(), 0);

    storage.Anzahl = 5;
    storage.Refresh();
    EXPECT_EQ(storage.Anzahl, 1);  // only a catalogue product comes in numbers
    EXPECT_EQ(importFailure(TW, R"(<Speicher><Lsol V="1"/></Speicher>)"),
              "C4701Speicher->importXML: LeaveName (Lsol) nicht bekannt.");
}

using PumpAssessment = PlantTest;

// At 20/1.4 m² the control factor of a controlled pump vanishes; the heating circuit then needs no auxiliary energy,
// rather than minus a billion kWh/(m²·a) that would leave a negative e_P.
TEST_F(PumpAssessment, AControlledCircuitPumpWhoseFactorVanishesCostsNothing) {
    define(H);
    setBuilding(static_cast<float>(20 / 1.4), 60);
    const float factor = storedFactor();
    // The bounds are deliberately wide: what matters is that the assessment ends with a plausible
    // factor, not its exact value.
    EXPECT_GT(factor, 1);
    EXPECT_LT(factor, 3);
    EXPECT_GE(model.QE(Energy::Auxiliary, H), 0);
    // The strand has to be selected by name before it can be fetched as the current one. The
    // checks that follow look at the pump inside the assessed model, not at a copy built for the
    // test.
    model.setStrang(H, "Strang 1");
    const auto strand = model.getAktStrang();
    ASSERT_TRUE(strand->Verteilung->Pumpe);
    EXPECT_EQ(strand->Verteilung->Pumpe->Typ, PumpControl::Controlled);
    EXPECT_EQ(strand->Verteilung->Pumpe->fp(), 0);
    EXPECT_EQ(strand->qd(Energy::Auxiliary), 0);
    // The stored document is searched as well, because a runaway figure would be written in
    // exponent notation and come back with the next import.
    EXPECT_THAT(strand->createXML().XML(), Not(HasText("e+09")));
}

}  // namespace
}  // namespace plant
