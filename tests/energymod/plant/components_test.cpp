/*
 * Checks the plant components through small strands built by the shared fixture, comparing their
 * results with worked figures. A typical test builds a strand for heating, hot water or
 * ventilation, places generators in its slots, sets a few inputs, refreshes it and then reads
 * shares, losses or energies. Inputs such as area, temperatures and fan have to be in place before
 * the value that depends on them is read. Further tests cover standalone components, the wording
 * of refusals, and the return of a strand from its own XML.
 */
#include "corelib/xml/document.h"
#include "energymod/plant/components/storage.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/electric_element.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "plant_fixture.h"

namespace plant {
namespace {

using enum GeneratorKind;

TEST(HeatPump, ExpenditureFactorOfEachKind) {
    // The slot is both the place the pump is added to and the place whose factor is read back. A
    // ventilation strand comes with a heat recovery of its own, so the air-to-air pump is tried at
    // both places and gives a different factor at each. The exhaust pump feeding water has nothing
    // to do in ventilation and must yield exactly nothing rather than fail.
    const struct {
        PlantKind plant;
        GeneratorKind kind;
        Slot slot;
        float expected;
    } cases[] = {
        {H, WaterWaterPump, Slot::Base, 0.1911}, {TW, WaterWaterPump, Slot::Base, 0.2321},
        {H, AirWaterPump, Slot::Base, 0.3020},   {TW, ExhaustWaterPump, Slot::Base, 0.2632},
        {L, ExhaustWaterPump, Slot::Peak, 0},    {L, AirAirPump, Slot::Base, 0.2830},
        {L, AirAirPump, Slot::Peak, 0.3370},  // beside the heat recovery
    };
    for (const auto& [plant, kind, slot, expected] : cases) {
        LoneStrand strand(plant);
        // The low flow and return of 35/28 °C and the fan are set before the refresh because the
        // expected factors hold for these conditions. Moving either below the refresh would leave
        // the pump calculated for the strand's initial values.
        strand.Verteilung->setTemperatures({35, 28});
        strand.Venti = getDefaultVenti(strand);
        addGenerator(strand, kind, slot);
        strand.Refresh();
        EXPECT_NEAR(strand.eg(slot), expected, 1e-4) << code(kind);
    }
}

TEST(HeatPump, GuardsTheValuesOfItsKind) {
    C4701WP pump(BrineWaterPump);
    // Writing stores the nearest permitted value, so -4 becomes -3 without an error. Reading a
    // coefficient that belongs to another kind of pump is stricter: it raises an error, because a
    // brine pump has no meaningful figure for outside air at 7 °C.
    pump.setValue(HeatPumpValue::SWWP_tsole, -4);
    EXPECT_EQ(pump.value(HeatPumpValue::SWWP_tsole), -3);
    EXPECT_EQ(errorOf([&] { pump.value(HeatPumpValue::EpsA7W35); }).description(),
              "C4701WP->EpsA7W35: Wärmepumpe ist nicht vom Typ LuftWasser ");
}

TEST(Generators, ThoseWithoutABivalentShareSaySoInTheirOwnWords) {
    C4701Kessel boiler;
    C4701Heizregister coil;
    C4701WRG recovery;
    C4701Solar solar;
    C4701Speicher storage;
    C4701ElektroStab element;
    // The texts are compared character for character, including the uneven separators ("->" in
    // some, ">" in others) and the shortened class name of the register. Tidying a message in a
    // generator therefore breaks this table.
    const std::pair<C4701Erzeuger*, const char*> refusals[] = {
        {&boiler, "C4701Kessel->AlphaBiv: TODO Bivalenter Betrieb für Kessel ermöglichen"},
        {&coil, "C4701Heizreg->AlphaBiv: Methode darf bei Heizregister nicht gerufen werden"},
        {&recovery, "C4701WRG>AlphaBiv: Methode darf bei WRG nicht gerufen werden"},
        {&solar, "C4701Solar>AlphaBiv: Methode darf bei Solar nicht gerufen werden"},
        {&storage, "C4701Speicher->AlphaBiv: TODO Bivalenter Betrieb für Speicher ermöglichen"},
        {&element, "C4701ElektroStab->AlphaBiv: TODO Bivalenter Betrieb für ElektroStab ermöglichen"}};
    for (const auto& [generator, text] : refusals)
        EXPECT_EQ(errorOf([&] { generator->alphaBiv(); }).description(), QString::fromUtf8(text));
    for (C4701Erzeuger* generator :
         std::initializer_list<C4701Erzeuger*>{&boiler, &coil, &recovery, &solar, &storage, &element}) {
        // The kind is noted before the refused call so that the last check can prove the failed
        // setter left the object unchanged. The refusal is the same for all six classes, and its
        // text names the storage whichever object raised it.
        const GeneratorKind kind = generator->Typ();
        EXPECT_EQ(errorOf([&] { generator->setTyp(AirWaterPump); }).description(),
                  "C4701Speicher->C4701Erzeuger_Typ: überladene Methode gerufen");
        EXPECT_EQ(generator->Typ(), kind);
    }
    // The qualified call is needed because the storage has a data member Typ, holding its storage
    // type, which hides the inherited method of the same name. Written as storage.Typ, the
    // expression would mean the field.
    EXPECT_EQ(storage.C4701Erzeuger::Typ(), GasStorage);

    C4701WP pump(WaterWaterPump);
    C4701Fern network(DistrictHeat);
    // Heat pumps and heat networks do accept a new kind, even one from the other class. The casts
    // give both list elements the same pointer type, without which the range could not be deduced.
    for (C4701Erzeuger* generator : {static_cast<C4701Erzeuger*>(&pump), static_cast<C4701Erzeuger*>(&network)}) {
        generator->setTyp(Cogeneration);
        EXPECT_EQ(generator->Typ(), Cogeneration);
    }
}

TEST(Coverage, ThePeakGeneratorTakesWhatSunAndBaseLeave) {
    const struct {
        PlantKind plant;
        GeneratorKind base, peak;
        bool solar;
        // The share expected at the base place, after the sun has taken its part. With a solar
        // plant covering 0.1 of the heating, the brine pump gets 0.83 of the remaining 0.9, that
        // is 0.747, and the boiler is left with 1 - 0.1 - 0.747 = 0.153.
        float baseShare;
    } cases[] = {
        {H, WaterWaterPump, Boiler, false, 0.83},
        {H, WaterWaterPump, Electric, false, 0.95},
        {H, BrineWaterPump, Boiler, true, 0.747},
        {H, Boiler, Electric, false, 1},
        {H, Electric, Boiler, false, 1},
        {H, DistrictHeat, Boiler, false, 0.7},
        {TW, BrineWaterPump, Electric, false, 0.95},
        {TW, BrineWaterPump, Boiler, false, 1},
        {TW, AirWaterPump, Boiler, false, 0.95},
    };
    for (const auto& [plant, base, peak, solar, baseShare] : cases) {
        LoneStrand strand(plant);
        addGenerator(strand, base);
        addGenerator(strand, peak, Slot::Peak);
        if (solar)
            addGenerator(strand, Solar, Slot::Solar);
        strand.Refresh();
        EXPECT_NEAR(strand.alpha(Slot::Base), baseShare, 1e-6) << code(base) << ' ' << code(peak);
        // The three places must add up to the whole demand in each case. A share changed at one
        // place without the others following would lose heat or count it twice.
        EXPECT_NEAR(strand.alpha(Slot::Base) + strand.alpha(Slot::Peak) + strand.alpha(Slot::Solar), 1, 1e-6);
    }
}

TEST(Ventilation, RecoveryRegisterAndFanAtEightyPercent) {
    LoneStrand strand(L);
    auto& recovery = *strand.Erzeuger.first<C4701WRG>();
    recovery.EtaWRGunkorr = 0.8f;
    auto& coil = addGenerator<C4701Heizregister>(strand, HeatingRegister, Slot::Peak);
    strand.Venti = getDefaultVenti(strand);
    // Alternating current is set on purpose: the refresh is expected to turn it into direct
    // current, which the check further down confirms. The flag bEWT raises the fan energy by a
    // fifth, 1.6872 × 1.2 = 2.02464.
    strand.Venti->Stromart = Current::Alternating;
    strand.Venti->bEWT = true;
    strand.Refresh();

    EXPECT_NEAR(recovery.qWRG(), 17.2274, 1e-4);
    EXPECT_NEAR(recovery.qVorw(), 0.4896, 1e-4);
    EXPECT_NEAR(coil.qgHR(), 10.676, 1e-4);
    EXPECT_EQ(strand.Venti->Stromart, Current::Direct);
    // The total is the preheating plus the fan. The fan part is rescaled from a specific power of
    // 0.38 to 0.48, so 2.02464 × 0.48 / 0.38 = 2.5574, and with 0.4896 the sum is about 3.047.
    EXPECT_NEAR(strand.QESumme(Energy::Auxiliary), 0.4896 + 2.02464 * 0.48 / 0.38, 1e-4);
    EXPECT_EQ(strand.getBeschreibung(Stage::Generation),
              "Wärmerückgewinnung mit Wärmeübertrager  80 %  und "
              "Heizregister, Betriebsart Strom, max. Zulufttemperatur  45°C ");
}

TEST(Ventilation, CountsGeneratorsByTheirPlaceAndAnyRecoveryThatIsTakenIntoAccount) {
    LoneStrand strand(L);
    strand.Erzeuger.first<C4701WRG>()->CalcValue = Basis::Ignored;
    // The register is requested for the solar slot, yet it is the second entry in the list and is
    // therefore counted as the peak generator below. The recovery appended afterwards is third and
    // is read through the solar slot.
    addGenerator(strand, HeatingRegister, Slot::Solar);
    const GeneratorPtr counted = getDefaultErzeuger(strand, HeatRecovery);
    strand.Erzeuger.add(counted);
    strand.Venti = getDefaultVenti(strand);
    strand.Refresh();

    const GeneratorPtr coil = FindErzeugerByTyp(strand.Erzeuger, HeatingRegister);
    EXPECT_GT(coil->qgWE(), 0);
    EXPECT_EQ(strand.QEErz(Slot::Base, Energy::Heat), 0);  // the first place holds the ignored recovery
    EXPECT_FLOAT_EQ(strand.QEErz(Slot::Peak, Energy::Heat), coil->qgWE() * coil->egWE());
    EXPECT_FLOAT_EQ(strand.QEErz(Slot::Solar, Energy::Auxiliary), counted->qgHE());
    // The two queries answer differently for the same list. With an ignored recovery in front and
    // a counted one behind it, the lookup by kind reports none while the strand still reports one,
    // so they cannot be exchanged for each other.
    EXPECT_FALSE(ExistErzeugerTyp(strand.Erzeuger, HeatRecovery));
    EXPECT_TRUE(strand.bWRGExist());
}

TEST(Ventilation, TheDefaultFanIsCountedThroughTheHeatRecovery) {
    // The default fan carries the basis "nicht berücksichtigt" and still works out the standard's power; only a
    // strand without any fan leaves the recovery without auxiliary energy.
    const struct {
        bool fan;
        bool airAirPump;
        // Dividing by 4.44 shows the specific power behind each figure: 1.6872 / 4.44 = 0.38
        // without the air-to-air pump and 2.22 / 4.44 = 0.5 with it.
        double fanEnergy;
    } cases[] = {{true, false, 1.6872}, {true, true, 2.22}, {false, false, 0}};
    for (const auto& [fan, airAirPump, fanEnergy] : cases) {
        LoneStrand strand(L);
        if (fan)
            strand.Venti = getDefaultVenti(strand);
        const float pumpEnergy = airAirPump ? addGenerator(strand, AirAirPump, Slot::Peak).qgHE() : 0;
        strand.Refresh();
        auto& recovery = *strand.Erzeuger.first<C4701WRG>();
        const double stages = strand.qce(Energy::Auxiliary) + strand.qd(Energy::Auxiliary);
        if (fan) {
            EXPECT_EQ(strand.Venti->CalcValue, Basis::Ignored);
            EXPECT_NEAR(strand.Venti->qgHE(), fanEnergy, 1e-4) << airAirPump;
            EXPECT_NEAR(recovery.qgHE(), recovery.qVorw() + fanEnergy, 1e-4) << airAirPump;
        } else {
            EXPECT_GT(recovery.qVorw(), 0);
            EXPECT_EQ(recovery.qgHE(), 0);
        }
        // The fan does not appear as a separate term because its energy already sits inside the
        // recovery's. Adding it here would count it twice.
        EXPECT_NEAR(strand.QESumme(Energy::Auxiliary), stages + recovery.qgHE() + pumpEnergy, 1e-4) << airAirPump;
    }
}

TEST(Defaults, PumpsFansAndSectionsHaveTheStandardsValues) {
    LoneStrand heating(H);
    const C4701Pumpe& circuitPump = *heating.Verteilung->Pumpe;
    EXPECT_NEAR(circuitPump.p, 52.85, 1e-4);
    EXPECT_EQ(circuitPump.t, 4440);
    std::vector<float> lengths;
    for (const C4701TS& section : *heating.Verteilung->TSNetz)
        lengths.push_back(section.l);
    EXPECT_THAT(lengths, ElementsAre(31.25, 11.25, 82.5));

    LoneStrand hotWater(TW);
    hotWater.An = 200;
    // Changing the area does not by itself alter the sections, so the default net is built again
    // before the lengths are read. The 7.6 m found at 200 m² correspond to 5.7 m at 150 m², both
    // 0.038 m per m².
    setDefaultTS(hotWater);
    lengths.clear();
    for (const C4701TS& section : *hotWater.Verteilung->TSNetz)
        lengths.push_back(section.l);
    EXPECT_THAT(lengths, ElementsAre(15, 7.6f, 15));
    hotWater.An = 150;
    const C4701Pumpe waterPump = getDefaultPumpe(hotWater);
    EXPECT_NEAR(waterPump.p, 28.2, 1e-4);
    EXPECT_NEAR(waterPump.t, 4367.77, 0.01);

    // Uncontrolled, the energy is power times hours per area: 27 × 8400 / 1000 / 150 = 1.512. The
    // controlled figure equals 1.512 × 150 / 190, where 190 is 1.4 × 150 - 20, a term that becomes
    // zero at the area of 20 / 1.4 m² tried next.
    for (const auto& [control, expected] :
         {std::pair(PumpControl::Uncontrolled, 1.512), {PumpControl::Controlled, 1.19368}}) {
        C4701Pumpe pump;
        pump.Strang = &heating;
        pump.Typ = control;
        pump.p = 27;
        pump.t = 8400;
        EXPECT_NEAR(pump.qHE(), expected, 1e-5);
    }
    // Where the factor of a controlled pump vanishes there is no auxiliary energy, and none out of bounds.
    {
        const float area = heating.An;
        heating.An = static_cast<float>(20 / 1.4);
        C4701Pumpe pump;
        pump.Strang = &heating;
        pump.Typ = PumpControl::Controlled;
        pump.p = 27;
        pump.t = 8400;
        EXPECT_EQ(pump.fp(), 0.0f);
        EXPECT_EQ(pump.qHE(), 0.0f);
        // The strand is used again below, where the pump's 52.85 belongs to the original area, so
        // the tiny area must not outlive this block.
        heating.An = area;
    }

    // A heating strand's circuit pump needs the emitters: without a transfer it is refused, without a distribution
    // it takes the spread of the standard's 70/55 °C.
    heating.Uebergabe.reset();
    EXPECT_EQ(errorOf([&] { getDefaultPumpe(heating); }).description(),
              "mod4701Def->HKExp: kein Übergabe-Objekt gefunden");
    // The transfer is already gone at this point. That the call now succeeds shows that the
    // emitters are needed only while a distribution exists whose temperatures have to be corrected
    // for them.
    heating.Verteilung.reset();
    EXPECT_NEAR(getDefaultPumpe(heating).p, 52.85, 1e-4);

    LoneStrand air(L);
    air.Venti = getDefaultVenti(air);
    air.setNa4701(0.4f);
    air.Venti->CalcValue = Basis::Manual;
    air.Venti->setPVenti(0.38f);
    air.Venti->fz = 1;
    air.Venti->PReg = 10;
    // With these inputs the fan gives 0.38 × 4.44 = 1.6872, and its control 10 × 4440 / 1000 / 150
    // = 0.296. The manual basis is chosen first so that the typed power counts.
    EXPECT_NEAR(air.Venti->qVent(), 1.6872, 1e-4);
    EXPECT_NEAR(air.Venti->qReg(), 0.296, 1e-5);
    air.Venti->bEWT = true;
    EXPECT_NEAR(air.Venti->qVent(), 2.02464, 1e-5);
}

TEST(Boiler, WithoutStandbyLossItStillBurnsFuel) {
    LoneStrand strand(H);
    auto& boiler = *strand.Erzeuger.first<C4701Kessel>();
    boiler.CalcValue = Basis::Manual;
    boiler.bqb70 = boiler.bEta30 = true;
    boiler.setQb70(0);
    boiler.setEta30(0.8f);
    // With no standby loss the factor is simply the reciprocal of the efficiency, 1 / 0.8 = 1.25.
    // A zero loss must count as a typed value and not as a missing one, which is what the two
    // flags say.
    EXPECT_FLOAT_EQ(boiler.egWE(), 1.25);
}

TEST(Storage, StandbyLossCountsLargeVolumesAsSeveralTanks) {
    const auto indirect = [](double litres) { return 0.4 + 0.2 * std::pow(litres, 0.4); };
    const struct {
        StorageType type;
        float V, Vsol;
        double expected;
    } cases[] = {
        {StorageType::Indirect, 1000, 0, indirect(1000)},
        {StorageType::Indirect, 2500, 0, 2 * indirect(1000) + indirect(500)},
        {StorageType::Indirect, 1e20f, 0, 1e17 * indirect(1000)},
        {StorageType::BivalentSolar, 300, 400, indirect(700) * 3 / 7},
        {StorageType::BivalentSolar, 600, 600, indirect(600)},
        {StorageType::BivalentSolar, 0, 0, 0},
        {StorageType::Gas, 600, 0, 4 + 0.033 * (std::pow(500, 1.1) + std::pow(100, 1.1))},
        {StorageType::ElectricSmall, 2000, 0, (0.29 + 0.019 * std::pow(5, 0.8)) * 200},
    };
    for (const auto& [type, V, Vsol, expected] : cases) {
        C4701Speicher storage;
        storage.Typ = type;
        storage.V = V;
        storage.Vsol = Vsol;
        // The tolerance is relative because the expected values span many orders of magnitude. For
        // the empty tank it shrinks to zero and demands an exact match.
        EXPECT_NEAR(storage.qbs(), expected, expected * 1e-6) << V;
    }
}

// The pump's hours are worked out after the boiler, within the refresh that makes the strand, so a second refresh
// changes nothing. A boiler of the standard's output keeps it out of its document: read back, it has none until it is
// refreshed, and a strand read from its row, which is refreshed once, must count the same hours as the one kept.
TEST(Storage, ALoneBoilerLoadsItForItsFullLoadHoursFromTheFirstRefreshOn) {
    LoneStrand strand(TW);
    const auto fullLoadHours = [](C4701Strang& of) {
        // Hours are the yearly heat, demand per m² times 150 m², divided by the standard's boiler
        // output of 0.42 × 150^0.7, about 14 kW.
        return of.qSumme(Energy::Heat) * 150 / (0.42 * std::pow(150, 0.7));
    };
    EXPECT_NEAR(strand.Speicher->Pumpet, fullLoadHours(strand), 1e-3);
    const float first = strand.Speicher->Pumpet;
    strand.Refresh();
    EXPECT_EQ(strand.Speicher->Pumpet, first);

    LoneStrand copy(TW);
    copy.importXML(strand.createXML().XML());
    // This guards the premise of the test: were the output written to the document, the copy would
    // already have it and the following refresh would prove nothing.
    ASSERT_EQ(copy.Erzeuger.first<C4701Kessel>()->qn, 0);
    copy.Refresh();
    EXPECT_EQ(copy.Speicher->Pumpet, first);
    EXPECT_NEAR(copy.Speicher->Pumpet, fullLoadHours(copy), 1e-3);
    EXPECT_EQ(copy.qs(Energy::Auxiliary), strand.qs(Energy::Auxiliary));
}

TEST(Distribution, TraceHeatingTurnsTheLossOfMainsAndRisersIntoElectricity) {
    LoneStrand strand(TW);
    strand.Verteilung->TW_EHzg = true;
    strand.Refresh();
    // Loss coefficient in kW per metre and kelvin times 350 days of 24 hours over 150 m², which
    // gives 0.0112. Only the 11.25 m section at 12 K still loses heat, 135 × 0.0112 = 1.512, while
    // the other two move to electricity, 707.5 × 0.0112 = 7.924.
    constexpr double perMetreAndKelvin = 0.2e-3 * 350 * 24 / 150;
    EXPECT_NEAR(strand.qd(Energy::Heat), 11.25 * 12 * perMetreAndKelvin, 1e-4);
    EXPECT_NEAR(strand.qd(Energy::Auxiliary), (14.5 * 37 + 5.7 * 30) * perMetreAndKelvin, 1e-4);
}

TEST(Distribution, ManualSectionsFollowTheCircuitAndSurviveTheirXml) {
    LoneStrand strand(H);
    strand.Verteilung->setCalcValue(Basis::Manual);
    EXPECT_EQ(strand.Verteilung->TSNetz->back().U(), 0.255f);
    strand.Verteilung->TSNetz->front().setU(0.5f);
    strand.Verteilung->setTemperatures({55, 45});
    strand.Refresh();
    // The temperatures were changed after the manual sections had been created, so the refresh
    // must carry the circuit's new mean temperature into them while keeping the typed coefficient.
    EXPECT_EQ(strand.Verteilung->TSNetz->back().tm, strand.Verteilung->HKtm());

    LoneStrand copy(H);
    copy.importXML(strand.createXML().XML());
    EXPECT_NEAR(copy.qd(Energy::Heat), strand.qd(Energy::Heat), 1e-4);
    EXPECT_NEAR(copy.qd(Energy::Auxiliary), strand.qd(Energy::Auxiliary), 1e-4);
    // The copy must also remember that its distribution was entered by hand, not just reproduce
    // the numbers.
    EXPECT_TRUE(copy.getBoldValues().distribution);
}

}  // namespace
}  // namespace plant
