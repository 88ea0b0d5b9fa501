/*
 * Puts whole plants through the assessment and checks the factors, energies, messages and doubts
 * that come out. A test defines strands for hot water (TW), ventilation (L) and heating (H),
 * editing each in the callback given to define(), and sets rows of the building, variant or
 * project. It then has the plants calculated and reads the results from the model or from the
 * stored rows. Rows, collected messages and the current strand carry over from step to step;
 * define() and setAnlage() change which strand getAktStrang() returns, so the order of steps
 * within a test matters.
 */
#include "corelib/xml/document.h"
#include "datalink/source/datasource.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/heating_register.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/result_sheets.h"
#include "energymod/plant/standard/reference_plants.h"
#include "energymod/plant/variant/cross_checks.h"
#include "plant_fixture.h"

#include <QFile>
#include <QtEndian>

namespace plant {
namespace {

using enum GeneratorKind;
using enum Energy;
using testing::Contains;
using testing::Not;

// GoogleTest builds a new fixture object for each test, so the tests share these helpers but none
// of the members' values.
class Assessment : public PlantTest {
public:
    /// Sun and gas for hot water; recovery, heat pump and register for the air; brine pump and oil for the floors.
    void defineElaboratePlant() {
        // Set before the air strand is defined; the tests with a heat recovery use the value 2.
        setVariant({{"eLuftAnlage", 2}});
        define(TW, [](C4701Strang& strand) {
            strand.Verteilung->TW_LaengeDef = Circulation::With;
            strand.Speicher->Typ = StorageType::BivalentSolar;
            auto& boiler = addGenerator<C4701Kessel>(strand, Boiler);
            boiler.Typ = BoilerType::Condensing;
            boiler.setEfpWE(Carrier::NaturalGas);
            addGenerator(strand, Solar, Slot::Solar);
        });
        // An air strand already has a heat recovery as its default generator, so only the pump and
        // the register are added. The fan is needed as well: beside a recovery that is not
        // ignored, an air pump without a fan makes the calculation throw.
        define(L, [](C4701Strang& strand) {
            strand.Venti = getDefaultVenti(strand);
            strand.setNa4701(0.5f);
            addGenerator(strand, AirAirPump, Slot::Peak);
            addGenerator(strand, HeatingRegister, Slot::Solar);
        });
        define(H, [](C4701Strang& strand) {
            strand.Uebergabe->System = EmitterSystem::Floor;
            strand.Verteilung->setTemperatures({35, 28});
            setDefaultSpeicher(strand);
            addGenerator(strand, BrineWaterPump);
            auto& boiler = addGenerator<C4701Kessel>(strand, Boiler, Slot::Peak);
            boiler.Typ = BoilerType::Condensing;
            boiler.H_Aufstellort = Location::Inside;
        });
    }

    // Casts the numbers from 0 to carrierCount - 1 to Carrier, so it relies on enumerators without
    // gaps. One NaN among the carriers makes the whole sum NaN, which no comparison with a number
    // accepts.
    float sumOfCarriers() {
        float sum = 0;
        for (int carrier = 0; carrier < carrierCount; ++carrier)
            sum += model.ETraeger(Carrier{carrier});
        return sum;
    }

    /// SQLite counts them in the file's header.
    quint32 commits() {
        QFile file(energyPath);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The change counter is the big-endian 32-bit number at offset 24 of the header, hence the
        // last 4 of the first 28 bytes. With a rollback journal SQLite raises it once for each
        // transaction that changes the file.
        return qFromBigEndian<quint32>(file.read(28).right(4).constData());
    }
};

TEST_F(Assessment, DefaultStrands) {
    define(TW);
    define(H);
    // With primary energy factors of 1.1 for the fuel and 3 for electricity, the two sums below
    // give 104.133 * 1.1 + 2.2368 * 3 = 121.257 kWh/m²a. Divided by a demand of 72.5, which is 60
    // for heating and 12.5 for hot water, that is 1.6725.
    EXPECT_NEAR(storedFactor(), 1.6725, 1e-4);
    EXPECT_NEAR(model.QESummeA(Heat), 104.133, 1e-3);
    EXPECT_NEAR(model.QESummeA(Auxiliary), 2.2368, 1e-4);
    EXPECT_NEAR(energy.getCalcResultsVariante(false).primaryEnergy.specific, 1.6725 * 72.5, 0.01);
    EXPECT_EQ(model.Ausweis(CertificateText::HeatingGenerators), "Niedertemperatur-Heizkessel ");
    EXPECT_FALSE(model.chkBeschreibung(H, Stage::Storage));
    EXPECT_THAT(doubts, IsEmpty());
}

TEST_F(Assessment, WithCirculationMeetsThePublishedExamplePlant) {
    define(TW, [](C4701Strang& strand) { strand.Verteilung->TW_LaengeDef = Circulation::With; });
    define(H);
    const ReferenceTable published = GetAnlageTable("01", ReferenceQuantity::ExpenditureFactor);
    // The areas are the table's own, so no value has to be interpolated between two of them.
    for (float area : published.areas) {
        setBuilding(area, 40);
        EXPECT_NEAR(storedFactor(), *published.at(area, 40), 0.01) << area;
    }
}

TEST_F(Assessment, ElaboratePlantMeetsASeparateCalculation) {
    const struct {
        float area, demand, hotWater, heating, ventilation, auxiliary, factor;
    } cases[] = {{200, 90, 14.16117, 5.731606, 39.89488, 7.284429, 1.650874},
                 {800, 75, 11.26384, 2.782941, 33.04471, 5.131391, 1.517616}};
    // Defined once for both cases: setBuilding() changes only the building, and the same strands
    // are assessed again at the new size and demand.
    defineElaboratePlant();
    for (const auto& expected : cases) {
        setBuilding(expected.area, expected.demand);
        EXPECT_NEAR(storedFactor(), expected.factor, 1e-5);
        // QE() is the energy of the whole building in a year and has to be divided by the area,
        // while QESummeA() is already per m².
        EXPECT_NEAR(model.QE(Heat, TW) / expected.area, expected.hotWater, 1e-4);
        EXPECT_NEAR(model.QE(Heat, H) / expected.area, expected.heating, 1e-4);
        EXPECT_NEAR(model.QE(Heat, L) / expected.area, expected.ventilation, 1e-4);
        EXPECT_NEAR(model.QESummeA(Auxiliary), expected.auxiliary, 1e-4);
    }
    const Systematics& codes = model.systematics();
    EXPECT_THAT((QStringList{codes.SYSErzeugerH, codes.SYSErzeuerTW, codes.SYSSolar, codes.SYSLueftung, codes.SYSWUeber,
                             codes.SYSAnordnung}),
                ElementsAre("BW", "zen", "TW", "WP", "FBH", "a"));
}

TEST_F(Assessment, VariedPlantsMeetASeparateCalculation) {
    const struct {
        float area, demand;
        int airSystem;
        // Held as a function and called in the loop, because the strands can be written only after
        // those of the previous case are gone.
        std::function<void()> define;
        float factor, hotWater, heating;
    } cases[] = {
        {384, 30.1, 0,
         [&] {
             define(TW, [](C4701Strang& strand) {
                 strand.Verteilung->TW_LaengeDef = Circulation::With;
                 strand.Speicher->Aufstellort = Location::Inside;
                 // first() edits the boiler that a new strand already has; addGenerator() is for
                 // putting a generator into a slot.
                 strand.Erzeuger.first<C4701Kessel>()->setEfpWE(Carrier::NaturalGas);
             });
             define(H, [](C4701Strang& strand) {
                 strand.Uebergabe->Regelung = RoomControl::Band2K;
                 strand.Verteilung->setTemperatures({90, 70});
                 strand.Verteilung->OrtBereichV = Location::Inside;
                 auto& boiler = *strand.Erzeuger.first<C4701Kessel>();
                 boiler.Typ = BoilerType::Condensing;
                 boiler.H_Aufstellort = Location::Inside;
             });
         },
         1.690395, 25.83676, 35.32616},
        {1019, 53.8, 0,
         [&] {
             define(TW, [](C4701Strang& strand) {
                 strand.Speicher->Typ = StorageType::BivalentSolar;
                 strand.Erzeuger.first<C4701Kessel>()->Typ = BoilerType::Condensing;
                 addGenerator<C4701Solar>(strand, Solar, Slot::Solar).Typ = CollectorType::Tube;
             });
             define(H, [](C4701Strang& strand) {
                 strand.Uebergabe->System = EmitterSystem::Floor;
                 addGenerator(strand, AirWaterPump);
                 addGenerator(strand, Boiler, Slot::Peak);
             });
         },
         1.08814, 7.7088, 27.36219},
        {2043, 92.3, 2,
         [&] {
             define(TW);
             define(L, [](C4701Strang& strand) {
                 strand.Erzeuger.first<C4701WRG>()->EtaWRGunkorr = 0.75f;
                 strand.Venti = getDefaultVenti(strand);
                 addGenerator(strand, AirAirPump, Slot::Peak);
             });
             define(H, [](C4701Strang& strand) { strand.Erzeuger.first<C4701Kessel>()->Typ = BoilerType::Condensing; });
         },
         1.136233, 18.28467, 55.46845},
    };
    for (const auto& expected : cases) {
        // Strands left from the previous case would be counted along with the new ones. This
        // matters most for the third case's air strand, which the other two cases do not have.
        model.killAnlage(allPlants);
        setBuilding(expected.area, expected.demand);
        setVariant({{"eLuftAnlage", expected.airSystem}});
        expected.define();
        EXPECT_NEAR(storedFactor(), expected.factor, 1e-5) << expected.area;
        EXPECT_NEAR(model.QE(Heat, TW) / expected.area, expected.hotWater, 1e-4) << expected.area;
        EXPECT_NEAR(model.QE(Heat, H) / expected.area, expected.heating, 1e-4) << expected.area;
    }
}

TEST_F(Assessment, IsOneCommitAndChangesNothingWhenRepeatedOrStartedAfresh) {
    defineElaboratePlant();
    define(H, {}, "Strang 2");
    energy.getCalcResultsVariante();
    const quint32 before = commits();
    doubts.clear();
    model.Calc();
    const float factor = model.eP();
    const QStringList firstDoubts = doubts;
    // The results of all four strands and of the variant reach the file in a single transaction.
    EXPECT_EQ(commits(), before + 1);
    // The pass goes over both heating strands, yet the record position is still on the one defined
    // last.
    EXPECT_EQ(energy.Strang(corelib::ZqDbKind_Project)->text("Strang"), "Strang 2");

    EXPECT_EQ(storedFactor(), factor);
    EXPECT_EQ(doubts, firstDoubts);
    // A second object that has calculated nothing before has to reach exactly the same float, so
    // the result cannot depend on what an earlier pass left in `model`. The counter still stands
    // at before + 1 afterwards: a pass whose results equal the stored ones writes nothing.
    C4701Variante fresh;
    fresh.InitClass(*this, messages);
    fresh.Calc();
    EXPECT_EQ(fresh.eP(), factor);
    EXPECT_EQ(commits(), before + 1);
}

TEST_F(Assessment, EveryGeneratorAndBasisSurvivesItsXml) {
    const std::vector waterKinds{Boiler, WaterWaterPump, BrineWaterPump, AirWaterPump, ExhaustWaterPump,
                                 Solar,  GasStorage,     Electric,       DistrictHeat, Cogeneration};
    const std::vector airKinds{HeatRecovery, AirAirPump, HeatingRegister};
    setVariant({{"eLuftAnlage", 2}});
    for (PlantKind plant : plantKinds) {
        for (GeneratorKind kind : plant == L ? airKinds : waterKinds) {
            // Counts through the numeric codes from 0, so it covers every basis only as long as
            // Catalogue has the highest code.
            for (int basis = 0; basis <= code(Basis::Catalogue); ++basis) {
                // Filled inside the callback, from the strand as it stands in memory. The factor
                // compared with it below is worked out from the strand after its way through the
                // XML.
                float primaryEnergy = 0;
                model.killAnlage(allPlants);
                model.Calc();  // or a heating strand would start with the last case's credits
                define(plant, [&](C4701Strang& strand) {
                    if (plant == L)
                        strand.Venti = getDefaultVenti(strand);
                    C4701Erzeuger& generator = addGenerator(strand, kind, kind == Solar ? Slot::Solar : Slot::Base);
                    strand.Refresh();
                    generator.CalcValue = Basis{basis};
                    generator.setEgWE(1.25f);
                    generator.setQgHE(0.75f);
                    generator.setAlphag(0.5f);
                    if (basis == code(Basis::Manual) && kind != Solar)
                        generator.setFpWE(1.5f);
                    strand.Refresh();
                    strand.Refresh();
                    primaryEnergy = strand.QPSumme(Heat) + strand.QPSumme(Auxiliary);
                });
                // The strand's sums are per m², so dividing by 72.5 (60 for heating and 12.5 for
                // hot water) gives the factor directly. This works because all other strands were
                // removed and this one alone makes up the total.
                EXPECT_NEAR(storedFactor(), primaryEnergy / 72.5, 1e-5)
                    << code(plant) << " kind " << code(kind) << " basis " << basis;
            }
        }
    }
}

TEST_F(Assessment, APassOverOnePlantStoresNoFactor) {
    define(TW);
    define(H);
    const float factor = storedFactor();
    const float heating = model.QP(Heat, H);
    // After a pass over H alone the model's sums hold only that plant, which is why QPSumme(Heat)
    // equals the earlier QP(Heat, H). A factor taken from them would leave out the hot water, so
    // the stored one has to stay.
    model.Calc(H);
    EXPECT_EQ(energy.Variante()->single("feP"), factor);
    EXPECT_EQ(model.QPSumme(Heat), heating);
}

TEST_F(Assessment, ATypedFactorStaysAndTheMessagesAreStillRenewed) {
    define(TW);
    // The strand's typed 200 m² do not fit the building's 150, which brings up message 1000.
    setRow(TW, "Strang 1", {{"lFlag", AreaTyped}, {"An", 200}});
    calcEnEVAll();
    ASSERT_THAT(shownMessages, Contains(HasText("1000:")));

    // eFlag is a set of bits in one column, so typedSizes has to be repeated or writing EV_ePUser
    // would clear it. The volume of 0 brings message 3 in place of 1000, which proves that the
    // messages were renewed although the factor is typed.
    setVariant({{"eFlag", typedSizes | energycalc::EV_ePUser}, {"feP", 1.5f}, {"fVolumen", 0}});
    EXPECT_EQ(storedFactor(), 1.5f);
    EXPECT_THAT(shownMessages, ElementsAre("3: V"));
}

TEST_F(Assessment, AVariantWhosePrimaryEnergyCannotBeAssessedIsNamedWithWhatItLacks) {
    // A call writes only the columns it names, so the rows keep what earlier calls set. That is
    // why the third call puts eFlag back to typedSizes: the typed factor would otherwise go on
    // excusing the missing plant.
    const auto messagesWith = [&](const NamedValues& variant, const NamedValues& project = {}) {
        setVariant(variant);
        put(energy.Projekt(), {1}, project);
        calcEnEVAll();
        return shownMessages;
    };
    EXPECT_THAT(messagesWith({}), ElementsAre("1008: V|nicht definiert||0"));
    // A typed e_P, a building of low inside temperature and a small one need no plant.
    EXPECT_THAT(messagesWith({{"eFlag", typedSizes | energycalc::EV_ePUser}, {"feP", 1.2f}}), IsEmpty());
    EXPECT_THAT(messagesWith({{"eFlag", typedSizes}}, {{"eAnforderung", energycalc::EV_NiedrigeTemperatur}}),
                IsEmpty());
    // The normal temperature is restored in the same call, so only the small volume can explain
    // the silence.
    EXPECT_THAT(messagesWith({{"fVolumen", 80}}, {{"eAnforderung", energycalc::EV_NormaleTemperatur}}), IsEmpty());

    // A strand that has lost its components counts nowhere.
    setVariant({{"fVolumen", 500}});
    define(H);
    // The row still exists without its XML, hence message 1010 and not the 1008 of a variant that
    // has no strand at all.
    setRow(H, "Strang 1", {{"XML", ""}});
    EXPECT_THAT(messagesWith({}), ElementsAre("1010: V|nicht definiert||0"));
    define(H);
    EXPECT_THAT(messagesWith({}), IsEmpty());
    EXPECT_GT(energy.Variante()->single("feP"), 0);
}

TEST_F(Assessment, StrandsShareAreaAndDemandAsTyped) {
    for (const char* name : {"A", "B", "C"})
        define(H, {}, name);
    // A gets a typed area of 0 and a typed share of 50 %. The building needs 150 m² * 60 kWh/m²a =
    // 9000 kWh/a, so A's Q is 4500 in spite of its missing area. B still gets 150 / 3 = 50 m² at
    // 60 kWh/m²a.
    setRow(H, "A", {{"lFlag", 0x10 | AreaTyped | DemandShareTyped}, {"An", 0}, {"fQ", 50}});
    calcEnEVAll();
    EXPECT_EQ(rows(H)[0].Q, 4500);
    EXPECT_NEAR(rows(H)[1].An, 50, 1e-4);
    EXPECT_NEAR(rows(H)[1].qn, 60, 1e-4);
    EXPECT_THAT(shownMessages, testing::IsSupersetOf({"1002: V|Heizung|A|2", "1001: V|Heizung|C|2"}));

    // Resetting takes away the bits for typed area and typed share but keeps 0x10, which has
    // nothing to do with them.
    model.ResetStrangFlaeche(H);
    EXPECT_EQ(rows(H)[0].lFlag, 0x10);
    calcEnEVAll();
    EXPECT_THAT(shownMessages, Not(Contains(HasText("Heizung"))));

    QStringList names;
    model.fillCombo(H, names);
    EXPECT_THAT(names, ElementsAre("A", "B", "C"));
    model.killAnlage(H);
    // The list still holds A, B and C here, so the match also shows that fillCombo() replaces the
    // old entries.
    model.fillCombo(H, names);
    EXPECT_THAT(names, ElementsAre("nicht vorhanden"));
}

TEST_F(Assessment, WithoutAreaOrOutsideDwellingsNothingIsCountedAndNothingIsNaN) {
    defineElaboratePlant();
    put(energy.Projekt(), {1}, {{"eGebaeudeart", 1}});
    calcEnEVAll();
    EXPECT_EQ(model.QP(Heat, TW) + model.QP(Auxiliary, TW) + model.qh(TW), 0);

    put(energy.Projekt(), {1}, {{"eGebaeudeart", 0}});
    // Without area and demand the factor would come down to 0 / 0. NaN is equal to nothing, so the
    // comparisons with 0 below rule it out too.
    setBuilding(0, 0);
    model.Calc();
    EXPECT_EQ(model.eP(), 0);
    EXPECT_EQ(sumOfCarriers(), 0);
}

TEST_F(Assessment, DamagedXmlIsReportedAndLeftAlone) {
    define(TW);
    define(H);
    const float factor = storedFactor();
    // Both elements stay open, so the text cannot be parsed. The row has to keep it unchanged, and
    // the failed pass must not touch the stored factor.
    setRow(H, "Strang 1", {{"XML", "<Talvero version=\"100\"><Raum>"}});
    EXPECT_THAT(errorOf([&] { model.Calc(); }).description(), HasText("'Strang 1' in der Anlage 'Heizung'"));
    EXPECT_THROW(model.getAktStrang(), core::Error);
    EXPECT_EQ(rows(H)[0].XML, "<Talvero version=\"100\"><Raum>");
    EXPECT_EQ(energy.Variante()->single("feP"), factor);
}

TEST_F(Assessment, AnAirAirPumpBesideAHeatRecoveryTakesItsIntakeFromTheFan) {
    setVariant({{"eLuftAnlage", 2}});
    const struct {
        Basis recovery;
        bool fan;
        bool groundExchanger;
        AirIntake intake;
    } cases[] = {
        {Basis::Standard, false, false, AirIntake::None}, {Basis::Manual, false, false, AirIntake::None},
        {Basis::Ignored, false, false, AirIntake::None},  // without recovery the intake is not asked for
        {Basis::Manual, true, false, AirIntake::Direct},  {Basis::Standard, true, true, AirIntake::GroundExchanger},
    };
    for (const auto& [recovery, fan, groundExchanger, intake] : cases) {
        define(L, [&](C4701Strang& strand) {
            strand.Erzeuger.first<C4701WRG>()->CalcValue = recovery;
            if (fan) {
                strand.Venti = getDefaultVenti(strand);
                strand.Venti->bEWT = groundExchanger;
            }
            addGenerator(strand, AirAirPump, Slot::Peak);
        });
        // The pump needs to know its intake only beside a recovery that counts, and the fan
        // supplies the answer. Standard and Manual without a fan therefore throw, while Ignored
        // without a fan is calculated with None.
        const bool undefined = !fan && recovery != Basis::Ignored;
        if (undefined) {
            EXPECT_THAT(errorOf([&] { calcEnEVAll(); }).description(),
                        HasText("C4701WP->Ft: Ansaugung nicht definiert"));
            // The doubt is noted before the exception is thrown, so it is there although the pass
            // broke off.
            EXPECT_THAT(doubts, Contains("L: Zu-/Abluftanlage ohne Ventilator?")) << code(recovery);
            continue;
        }
        calcEnEVAll();
        const auto strand = model.getAktStrang();
        auto& pump = *strand->Erzeuger.first<C4701WP>();
        // No case sets the intake itself. It follows from the fan's bEWT: true gives
        // GroundExchanger, false gives Direct.
        EXPECT_EQ(pump.LWP_Ansaugung, intake) << code(recovery);
        EXPECT_GT(pump.egWE(), 0) << code(recovery);
    }
}

TEST_F(Assessment, ARowWithoutXmlShowsDefaultsButCountsNowhere) {
    setVariant({{"eLuftAnlage", 2}});
    define(L);
    setRow(L, "Strang 1", {{"XML", ""}});
    // For an empty XML getAktStrang() supplies a default strand, which has a heat recovery. The
    // calculation passes over such a row, so its qh stays 0 and no air data are found for it.
    EXPECT_TRUE(model.getAktStrang()->bWRGExist());
    calcEnEVAll();
    EXPECT_EQ(model.qh(L), 0);
    EXPECT_FALSE(model.getLueftungsData({}));
}

TEST_F(Assessment, TheCarriersAddUpToTheFinalEnergy) {
    define(H, [](C4701Strang& strand) { addGenerator(strand, Boiler).setEfpWE(Carrier::NaturalGas); });
    setVariant({{"eLuftAnlage", 1}});
    define(L, [](C4701Strang& strand) { strand.Venti = getDefaultVenti(strand); });
    calcEnEVAll();
    // That is 166.5 kWh/a, the last figure being the area of 150 m².
    EXPECT_NEAR(model.ETraegerAnlage(L, Carrier::Electricity), 0.25 * 4.44 * 150, 0.01);

    setVariant({{"eLuftAnlage", 2}});
    define(L, [](C4701Strang& strand) {
        auto& coil = addGenerator<C4701Heizregister>(strand, HeatingRegister, Slot::Solar);
        coil.Betriebsart = RegisterMode::Water;
        // A water register draws its heat from a boiler, named here by strand and plant. Its
        // energy is therefore booked under that boiler's carrier, natural gas, and not under one
        // of its own.
        coil.KesselKey = "Strang 1";
        coil.KesselAnlage = H;
    });
    calcEnEVAll();
    EXPECT_GT(model.QE(Heat, L), 1000);
    EXPECT_EQ(model.ETraegerAnlage(L, Carrier::NaturalGas), model.QE(Heat, L));
    EXPECT_NEAR(sumOfCarriers(), model.QESumme(Heat) + model.QESumme(Auxiliary), 0.01);
    // Has to be read before setAnlage(H) makes getAktStrang() return the heating strand. The
    // register's factor is 1.2 times that of the boiler feeding it.
    const float ofRegister = model.getAktStrang()->eg(Slot::Solar);
    model.setAnlage(H);
    EXPECT_FLOAT_EQ(ofRegister, 1.2f * model.getAktStrang()->eg(Slot::Base));
}

TEST_F(Assessment, ARegisterCanCoverTheWholeDemandAndTellsExhaustAirPumpsItsAirChange) {
    setVariant({{"eLuftAnlage", 2}});
    define(TW, [](C4701Strang& strand) { addGenerator(strand, ExhaustWaterPump); });
    define(L, [](C4701Strang& strand) {
        strand.Venti = getDefaultVenti(strand);
        addGenerator<C4701Heizregister>(strand, HeatingRegister, Slot::Peak).bNaAll = true;
    });
    const float factor = storedFactor();
    // The building needs 60 kWh/m²a. What the hot-water plant contributes to heating comes off
    // first, and with bNaAll the air strand covers all the rest.
    EXPECT_NEAR(model.qh(L), 60 - model.qh(TW), 0.01);
    // Hot water takes its air change from the air strand, and the air strand's share depends on
    // the hot water. Asking again must give the same number and not drift.
    EXPECT_EQ(storedFactor(), factor);

    model.setAnlage(TW);
    const auto hotWater = model.getAktStrang();
    EXPECT_NEAR(hotWater->eg(Slot::Base), 0.2943, 1e-4);
    // The lower-case name finds "Strang 1", so the lookup ignores case. The check against 0.4
    // rules out that both sides agree merely by holding that value.
    EXPECT_EQ(hotWater->na4701(), model.getLueftungsData("strang 1")->na4701);
    EXPECT_NE(hotWater->na4701(), 0.4f);
}

TEST_F(Assessment, StorageHeatingWithRecoveryEarnsTheReducedFactorUnlessRuledOut) {
    setVariant({{"eLuftAnlage", 2}});
    define(TW, [](C4701Strang& strand) { addGenerator(strand, Electric); });
    define(L);
    define(H, [](C4701Strang& strand) {
        strand.Uebergabe->System = EmitterSystem::ElectricStorage;
        // Storage heaters need no pipes, so the distribution pointer is left null and the
        // calculation has to cope with that.
        strand.Verteilung.reset();
        addGenerator(strand, Electric);
    });
    const float reduced = storedFactor();
    // The consumption is booked under another carrier, which leaves the plain electricity at 0.
    EXPECT_EQ(model.ETraeger(Carrier::Electricity), 0);
    EXPECT_THAT(doubts, Contains(HasText("dann gilt 2,0 für H,L+TW")));
    EXPECT_THAT(doubts, Contains(HasText("mit mehr als 50% elektrischem Strom")));

    setVariant({{"eFlag", typedSizes | energycalc::EV_fpRed}});
    // All generators here run on electricity. Ruling out the reduced factor replaces 2.0 by 3.0
    // throughout, which makes the result exactly 1.5 times as large.
    EXPECT_FLOAT_EQ(storedFactor(), reduced * 1.5f);
    EXPECT_THAT(doubts, Not(Contains(HasText("2,0"))));
}

TEST_F(Assessment, DoubtsPlantsThatDoNotFitEachOtherOrTheBuilding) {
    define(TW, [](C4701Strang& strand) { addGenerator(strand, ExhaustWaterPump); });
    define(H, [](C4701Strang& strand) {
        addGenerator(strand, Solar, Slot::Solar);
        addGenerator(strand, DistrictHeat).setEfpWE(Carrier::DistrictRenewable);
    });
    calcEnEVAll();
    // ElementsAre() wants exactly these four doubts in this order, so an additional one fails the
    // test as well.
    EXPECT_THAT(doubts, ElementsAre(HasText("TW: Deckungsanteil"), HasText("muss dieselbe auch bei Heizung"),
                                    HasText("ohne Lüftungsstrang?"),
                                    HasText("Beheizt durch Heizkessel' gewählt, obwohl Ihre Anlage mit mehr als 70%")));
    EXPECT_EQ(model.Ausweis(CertificateText::RenewableSources), "Solaranlage,Fern-/Nahwärme");
    EXPECT_THAT(model.Ausweis(CertificateText::RenewableShare), HasText(" 9"));
}

TEST(HeatSupplyCategory, FollowsTheLeadingCarrierAndItsThreshold) {
    using enum Carrier;
    // Renewable cogeneration counts from a share of 70 %: 7000 of 10000 is enough, 6900 is not.
    // Fossil district heat needs more than half, so 5000 against 5000 still gives Boiler and 5001
    // gives Other. The energy lies in H and the gas in TW, so the shares come out right only if
    // they are summed over the plants.
    const struct {
        Carrier carrier;
        float energy, gas;
        HeatSupply expected;
    } cases[] = {{CogenerationRenewable, 7000, 3000, HeatSupply::Renewable},
                 {CogenerationRenewable, 6900, 3100, HeatSupply::Boiler},
                 {CogenerationFossil, 7000, 3000, HeatSupply::Cogeneration},
                 {DistrictFossil, 5000, 5000, HeatSupply::Boiler},
                 {DistrictFossil, 5001, 5000, HeatSupply::Other},
                 {Electricity, 4000, 1000, HeatSupply::ElectricStorage}};
    // Without any energy there is no leading carrier, and the result is empty.
    EXPECT_FALSE(getHeizungKategorie({}));
    for (const auto& [carrier, energy, gas, expected] : cases) {
        PlantResults results;
        results.energy[H].carriers.add(Heat, carrier, energy);
        results.energy[TW].carriers.add(Heat, NaturalGas, gas);
        EXPECT_EQ(getHeizungKategorie(results)->category, expected) << energy;
    }
}

TEST_F(Assessment, ResultSheetsShowTheSameNumbersAsTheSums) {
    defineElaboratePlant();
    QStringList names = QString("ESum HESum PSum eP ESumA HESumA PSumA q qce qd qs qSumme qhTW qhL qhn qhTWd qhTWs "
                                "qhTWSum End EndSum fp Prim PrimSum qLWRG qLWP qLHr eWRG eWP eHr EndWP EndHr fpWP "
                                "fpHr PrimWP PrimHr Wärme Hilfs Primär")
                            .split(' ');
    for (const char* prefix : {"qh", "qE0", "qE1", "qP", "Alpha", "eg", "End", "fp", "Prim", "qg", "Alphaqg"})
        names << prefix + QString("1") << prefix + QString("2") << prefix + QString("3");
    std::vector<datalink::ColumnSettings> columns;
    for (const QString& name : names)
        columns.push_back({.field = name, .type = datalink::TypF});
    // One sheet takes every fill in turn, so a value that a later strand fails to overwrite shows
    // up as a wrong sum.
    datalink::CZQCMDatasource sheet(columns, datalink::dstVar);
    const auto shown = [&](const char* name) { return sheet.ValueNoConv(name).toFloat(); };

    FillDsVarianteSumme(sheet, model);
    EXPECT_EQ(shown("eP"), model.eP());
    for (PlantKind kind : plantKinds) {
        model.setAnlage(kind);
        const auto strand = model.getAktStrang();
        (kind == L ? FillDsLueftungWE : FillDsStrangWE)(sheet, *strand);
        // These sheets give kWh/m²a and are multiplied by the 150 m² to meet QP().
        // FillDsStrangAbs() below fills in yearly totals, which are compared as they are.
        EXPECT_NEAR(shown("PrimSum") * 150, model.QP(Heat, kind), 0.1);
        (kind == L ? FillDsLueftungHE : FillDsStrangHE)(sheet, *strand);
        EXPECT_NEAR(shown("PrimSum") * 150, model.QP(Auxiliary, kind), 0.1);
        FillDsStrangAbs(sheet, *strand);
        EXPECT_NEAR(shown("Wärme"), model.QE(Heat, kind), 0.1);
    }
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace plant
