/*
 * Checks how a strand is written to XML and read back, what the plausibility check says and
 * corrects, and which layers the house picture shows. The XML tests work on strands in memory:
 * text goes in through `importXML`, some are refreshed, and `createXML` gives the text to compare.
 * The other tests use the fixture's database, where `define` stores a strand and `getAktStrang`
 * fetches and checks it, its doubts arriving in `doubts`.
 */
#include "corelib/xml/document.h"
#include "energymod/plant/generators/district_heat.h"
#include "energymod/plant/generators/electric_element.h"
#include "energymod/plant/generators/generator_list.h"
#include "energymod/plant/generators/heat_pump.h"
#include "energymod/plant/generators/heat_recovery.h"
#include "energymod/plant/generators/solar.h"
#include "plant_fixture.h"

namespace plant {
namespace {

using enum GeneratorKind;
using testing::Not;

TEST(StrandXml, WritesTheChainInOrderAndTrueAsMinusOne) {
    const QString xml = LoneStrand(L).createXML().XML();
    EXPECT_LT(xml.indexOf("<Raum"), xml.indexOf("<Netz"));
    EXPECT_LT(xml.indexOf("<Netz"), xml.indexOf("<Erzeuger"));
    EXPECT_THAT(xml, HasText("<bVorw V=\"-1\""));
}

// Older files nest the storage pump's power in a Pumpe branch, which has to end up in the
// storage's own `PumpeP`.
TEST(StrandXml, ReadsTheFormsOfOlderFiles) {
    C4701Strang strand;
    // The strand has no default values here, so its plant kind is set by hand before the import.
    strand.AnlageTyp = H;
    strand.importXML(document(R"(<Speicher><CalcValue V="2"/><Pumpe><P V="35.5"/></Pumpe></Speicher>
        <Erzeuger><WP><CalcValue V="2"/><Typ V="5"/><bEpsA2 V="0"/><HKTemp V="9"/></WP></Erzeuger>)"));
    EXPECT_EQ(strand.Speicher->PumpeP, 35.5);
    // The text has no Netz branch, yet the distribution must exist and hold this value afterwards.
    EXPECT_EQ(strand.Verteilung->H_tV, 35);
    // The text has no leaf for bEpsA7; a bEpsA2 of 0 has to come out as bEpsA7 on and bEpsA2 off.
    EXPECT_TRUE(strand.Erzeuger.first<C4701WP>()->bEpsA7);
    EXPECT_FALSE(strand.Erzeuger.first<C4701WP>()->bEpsA2);
}

TEST(StrandXml, OnlyMinusOneMakesTheSolarPumpThePlannersYetAnyOtherFlagKeepsItsValueInTheFile) {
    // 37.5 for the 150 m² of a LoneStrand.
    const float standardPower = 30 + 0.05F * 150;
    // The flag has three outcomes. With -1 the typed 99 counts and is written; with 1 the power is
    // 37.5, but flag and power are still written; with 0 it is 37.5 and the power is left out.
    // Reading the flag as a plain yes or no would lose the difference between -1 and 1.
    for (const auto& [flag, power, written] :
         {std::tuple{"-1", 99.F, true}, {"1", standardPower, true}, {"0", standardPower, false}}) {
        LoneStrand strand(TW);
        strand.importXML(document(QString(R"(<Erzeuger><Solar><CalcValue V="2"/><ID V="2"/><Typ V="1"/>)"
                                          R"(<bPumpeP V="%1"/><P V="99"/></Solar></Erzeuger>)")
                                      .arg(flag)));
        strand.Refresh();
        const C4701Solar& solar = *strand.Erzeuger.first<C4701Solar>();
        EXPECT_FLOAT_EQ(solar.PumpeP, power) << flag;
        const QString xml = strand.createXML().XML();
        EXPECT_THAT(xml, HasText(QString(R"(<bPumpeP V="%1")").arg(flag))) << flag;
        EXPECT_EQ(xml.contains(QString(R"(<P V="%1")").arg(power)), written) << flag;
    }
}

// These errors are thrown, and each text must name the offending part. The Pumpe branch in the
// storage depends on CalcValue: it is refused here with 1, while the older file above has it with
// 2.
TEST(StrandXml, NamesWhatItDoesNotKnow) {
    for (const auto& [branches, expected] :
         {std::pair("<Pumpe/>", "BranchName 'Pumpe' ist nicht bekannt."),
          {R"(<Raum><system V="1"/></Raum>)", "der Übergabe ist ein Fehler aufgetreten. LeaveName 'system'"},
          {R"(<Erzeuger><WP><tw V="9"/></WP></Erzeuger>)", "nicht vom Typ WasserWasser"},
          {R"(<Speicher><CalcValue V="1"/><Pumpe/></Speicher>)", "Benutzerdefinierte Einträge"}}) {
        // A new strand for each case, so that an import broken off halfway leaves nothing for the
        // next.
        EXPECT_THAT(errorOf([&] { LoneStrand(H).importXML(document(branches)); }).description(), HasText(expected));
    }
}

TEST(StrandXml, TheElementAndTheHeatNetworksHaveNoMakerAndTheirBranchesTakeNone) {
    const struct {
        PlantKind plant;
        GeneratorKind kind;
        const char* branch;
        const char* refusal;
    } cases[] = {
        {TW, Electric, "ElStab", "C4701ElektroStab->importXML: Beim Einlesen des Elektrostabs ist ein Fehler"},
        {H, DistrictHeat, "Fern", "C4701Fern->importXML: Beim Einlesen der Fernwärme ist ein Fehler"},
        {H, Cogeneration, "Fern", "C4701Fern->importXML: Beim Einlesen der Fernwärme ist ein Fehler"},
    };
    for (const auto& [plant, kind, branch, refusal] : cases) {
        SCOPED_TRACE(branch);
        LoneStrand strand(plant);
        addGenerator(strand, kind);
        LoneStrand reopened(plant);
        reopened.importXML(strand.createXML().XML());
        // The same checks run on the strand that was built and on the one read back. The casts
        // give the list a single element type.
        for (const C4701Strang* each : {static_cast<C4701Strang*>(&strand), static_cast<C4701Strang*>(&reopened)}) {
            const GeneratorPtr generator = FindErzeugerByID(each->Erzeuger, Slot::Base);
            ASSERT_TRUE(generator);
            EXPECT_EQ(generator->Typ(), kind);
            EXPECT_EQ(generator->Hersteller, QString());
            EXPECT_EQ(generator->HerstellerHaupt, QString());
            EXPECT_EQ(generator->HerstellerTyp, QString());
        }
        // Searches the whole document, so no other part of the default strand may write a maker
        // either.
        EXPECT_THAT(strand.createXML().XML(), Not(HasText("Herst")));
        const QString named = QString("<Erzeuger><%1><Hersteller V=\"X\"/></%1></Erzeuger>").arg(branch);
        EXPECT_THAT(errorOf([&] { LoneStrand(plant).importXML(document(named)); }).description(),
                    HasText(QString(refusal) + " aufgetreten. LeaveName 'Hersteller' ist nicht bekannt."));
    }

    // What is set as their maker or type is ignored.
    const auto ignoresNames = [](auto generator) {
        // The generator is a copy, which lets the calls below pass temporaries. The assignments
        // must compile and have no effect.
        generator.Hersteller = "ABC";
        generator.HerstellerTyp = "Typ 1";
        EXPECT_EQ(QString(generator.Hersteller), QString());
        EXPECT_EQ(QString(generator.HerstellerTyp), QString());
    };
    ignoresNames(C4701ElektroStab());
    ignoresNames(C4701Fern(DistrictHeat));
}

TEST(StrandXml, TheBivalenceLeavesOfAnEarlierVersionAreReadOverAndNotWrittenAgain) {
    const struct {
        PlantKind plant;
        GeneratorKind kind;
        const char* branch;
    } cases[] = {{H, Boiler, "Kessel"}, {H, Electric, "ElStab"}, {TW, GasStorage, "Speicher"}};
    // Compares three texts: the plain one, the same with the old leaves added, and what a strand
    // that read the latter writes.
    for (const auto& [plant, kind, branch] : cases) {
        SCOPED_TRACE(branch);
        LoneStrand strand(plant);
        addGenerator(strand, kind);
        const QString plain = strand.createXML().XML();
        EXPECT_THAT(plain, Not(HasText("BivTyp")));
        EXPECT_THAT(plain, Not(HasText("tBiv")));
        // The leaves stood last in the generator's branch, but are taken anywhere in it.
        QString older = plain;
        // The search starts at the generators because a branch name can occur earlier: "Speicher"
        // is also the strand's own storage.
        const qsizetype generators = older.indexOf("<Erzeuger");
        // Just behind the opening tag; the 2 stands for its angle brackets. For "Kessel" that is 8
        // characters after the tag's start.
        const qsizetype opened = older.indexOf(QString("<%1>").arg(branch), generators) + qsizetype(strlen(branch)) + 2;
        // The insertion at the end comes first and leaves `opened` valid, as it lies further back.
        // The branch then holds tBiv twice, once at each end, and both must be read over.
        older.insert(older.indexOf(QString("</%1>").arg(branch), generators), R"(<BivTyp V="2"/><tBiv V="-3.5"/>)");
        older.insert(opened, R"(<tBiv V="1"/>)");
        ASSERT_NE(older, plain);

        LoneStrand reopened(plant);
        reopened.importXML(older);
        EXPECT_EQ(ui().shown(), "");
        EXPECT_EQ(FindErzeugerByID(reopened.Erzeuger, Slot::Base)->Typ(), kind);
        // Equality with the plain text shows that the leaves are gone and that reading them
        // changed nothing else.
        EXPECT_EQ(reopened.createXML().XML(), plain);
    }
}

TEST(StrandXml, PartsOfAnotherPlantAreAnnouncedAndResetTheStrand) {
    LoneStrand strand(TW);
    // Unlike an unknown name, a foreign plant does not throw out of the import; the message is
    // shown to the user.
    strand.importXML(LoneStrand(H).createXML().XML());
    EXPECT_THAT(ui().shown(), HasText("Anlage: Trinkwasser ist ein Fehler aufgetreten.\r\nStrang muß zurückgesetzt"));
    // After the reset these parts are null, so code that uses a strand after such an import cannot
    // count on them.
    EXPECT_FALSE(strand.Uebergabe || strand.Verteilung || strand.Speicher);
    EXPECT_TRUE(strand.Erzeuger.empty());
}

using StrandCheck = PlantTest;

// Each case departs from the default strand in a single point and must raise exactly one doubt.
// The texts are excerpts. `addPlausText` drops repeats, so a second entry would be a different
// doubt.
TEST_F(StrandCheck, DoubtsEachCombinationAndNothingElse) {
    const auto boilerOf = [](C4701Strang& s) { return s.Erzeuger.first<C4701Kessel>(); };
    // The areas sit on the limits: 501 m² is too large without circulation, while 500 m² still
    // counts as up to 500. The empty edit leaves the default strand as it is. The air-water pump
    // replaces the boiler without a peak generator beside it, so the shares no longer add up to 1.
    const struct {
        PlantKind plant;
        float area;
        std::function<void(C4701Strang&)> edit;
        const char* text;
    } cases[] = {
        {TW, 150, [&](auto& s) { boilerOf(s)->Typ = BoilerType::CondensingCombi; }, "TW:Speicher trotz Kombi-Kessel?"},
        {TW, 501, {}, "TW:Verteilung ohne Zirkulation nur bis 500m² möglich."},
        {TW, 500, [](auto& s) { addGenerator(s, Solar, Slot::Solar); }, "TW:bis 500m² muß bivalenter Solarspeicher"},
        {TW, 150, [](auto& s) { addGenerator(s, AirWaterPump); }, "TW: Deckungsanteil der Erzeuger ergibt nicht 1"},
        {TW, 150, [](auto& s) { addGenerator(s, GasStorage); }, "TW:auf Gas-Erzeuger umgestellt"},
        {H, 150, [](auto& s) { s.Uebergabe->System = EmitterSystem::Floor; }, "H: Fußbodenheizung mit Vorlauf"},
        {H, 150, [](auto& s) { s.Uebergabe->System = EmitterSystem::ElectricDirect; }, "H: Elektroheizung mit Vert"},
        {H, 150, [&](auto& s) { boilerOf(s)->Typ = BoilerType::Condensing; }, "H: BW-Kessel mit Vorlauftemperatur"},
        {H, 600, [&](auto& s) { boilerOf(s)->H_Aufstellort = Location::Inside; }, "H: Kessel können nur bis 500m²"},
        {L, 150, [](auto& s) { addGenerator(s, HeatRecovery); }, "L: Freie Lüftung mit WRG?"},
    };
    for (const auto& [plant, area, edit, text] : cases) {
        // Clears away the strands of the previous case, whose doubts could otherwise mix in.
        model.killAnlage(allPlants);
        setBuilding(area, 60);
        define(plant, edit);
        // `define` fetches the strand itself before the edit, so doubts may have gathered already;
        // what counts is the check of the stored one.
        doubts.clear();
        // Called for its check alone; the strand it returns is not needed.
        model.getAktStrang();
        EXPECT_THAT(doubts, ElementsAre(HasText(text)));
    }
}

TEST_F(StrandCheck, ItsCorrectionsReachTheRow) {
    // Beside a gas-fired storage water heater the peak generator goes, and the storage becomes the gas-fired one,
    // said once however often the strand is refreshed.
    define(TW, [](C4701Strang& strand) {
        // Slots decide the places: the gas storage heater takes that of the default base
        // generator, the electric element that of the peak.
        addGenerator(strand, GasStorage);
        addGenerator(strand, Electric, Slot::Peak);
    });
    doubts.clear();
    model.getAktStrang();
    model.getAktStrang();
    // Reads the XML from the table row, not the strand in the model, because the corrections must
    // have been stored.
    LoneStrand stored(TW);
    stored.importXML(rows(TW)[0].XML);
    EXPECT_EQ(stored.Speicher->Typ, StorageType::Gas);
    EXPECT_EQ(stored.Erzeuger.size(), 1);
    EXPECT_FALSE(ExistErzeugerID(stored.Erzeuger, Slot::Peak));
    EXPECT_THAT(doubts, ElementsAre(HasText("TW:auf Gas-Erzeuger umgestellt")));
}

// Stands in for the picture and records the calls in order, so a test can compare both the layers
// and their sequence.
struct RecordedHouse : HouseScheme {
    /// Hidden ones are negative.
    std::vector<int> layers;
    // The sign keeps a layer that was switched off apart from one that was not mentioned.
    void Enabled(int element, bool visible) override { layers.push_back(visible ? element : -element); }
};

using HousePicture = PlantTest;

TEST_F(HousePicture, ShowsTheThreeStrandsWithWhatHotWaterTellsTheOthers) {
    // The ventilation system belongs to the variant, not to a strand, and is set before the
    // strands are made.
    setVariant({{"eLuftAnlage", 2}});
    define(TW);
    define(H, [](C4701Strang& strand) { addGenerator(strand, Solar, Slot::Solar); });
    define(L, [](C4701Strang& strand) { strand.Verteilung->OrtBereichV = Location::Cellar; });

    RecordedHouse house;
    model.setHausData(house, TableSet::Project, {"Strang 1", "Strang 1", "Strang 1"});
    // The order is part of the result, and a layer may come twice, as 66 does. The closing -59 is
    // a layer explicitly hidden.
    EXPECT_THAT(house.layers, ElementsAre(15, 19, 18, 66, 77, 43, 42, 46, 27, 66, 73, 23, 50, -59));

    // The recorder collects across calls, so the first picture is removed.
    house.layers.clear();
    // Neither an empty nor an unknown name is an error; the strand is simply left out. The run
    // from 43 to 23 stays the same as before, the layers ahead of it are gone, and 20 follows in
    // place of 50 and -59.
    model.setHausData(house, TableSet::Project, {"", "Strang 1", "unknown"});
    EXPECT_THAT(house.layers, ElementsAre(43, 42, 46, 27, 66, 73, 23, 20));
}

}  // namespace
}  // namespace plant
