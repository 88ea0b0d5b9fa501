/*
 * Drives the hub of an energy file directly and reads back what it stored, announced or showed. A
 * test writes rows through the hub's record sets, calls a calculation, an import or a message
 * function, and checks the rows afterwards, so the row on which a seek or a write leaves a record
 * set matters. What the user would have been told is read from `ui().shown()`. After reopen()
 * everything is fetched from `data` again, so the values checked then come from the file.
 */
#include "energy_fixture.h"

#include "corehub/exchange/record_exchange.h"
#include "energymod/hub/component_messages.h"
#include "energymod/hub/plant_files.h"
#include "energymod/hub/vocabulary.h"
#include "energymod/plant/variant/assessment.h"
#include "platform/core/files.h"

namespace energymod {
namespace {

using namespace energycalc;
using namespace testing_support;
using corelib::ZqDbKind_Catalog;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(EnergyHub, ANewFileGetsItsFirstVariantOnce) {
    EXPECT_EQ(data->Variante()->text("Variante"), "Variante 1");
    EXPECT_EQ(data->Variante()->integer("eFlag"), EV_Nachtabschaltung);
    EXPECT_EQ(data->Variante()->integer("eePArt"), EV_EpBerechnen);
    ASSERT_TRUE(data->EVCalc().Fassade()->seek({"Variante 1", "Bauteile"}));
    EXPECT_EQ(data->EVCalc().Fassade()->single("fF_S"), 0.9F);

    // The renaming is the point: if the first variant were recognised by its name, reopening would
    // miss "Variante 1" and add it again beside "Altbau", and the block below would hold 2 rows.
    data->Variante()->setValue("Variante", "Altbau");
    data->Variante()->rename();
    reopen();
    EXPECT_EQ(data->Variante()->text("Variante"), "Altbau");
    data->Variante()->readBlock(0);
    EXPECT_EQ(data->Variante()->BlockSize(), 1);
    EXPECT_EQ(data->Prod()->BlockSize(), 3);
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(EnergyHub, TheWholeCalculationAssessesBuildingAndPlants) {
    enterHouse(*data);
    std::vector<double> announced;
    // The slot fills a local vector, and the connection lasts as long as the hub, so nothing may
    // calculate once this test's body has ended.
    QObject::connect(data.get(), &CData_t_::onCalcAll,
                     [&](const VariantResults& results) { announced.push_back(results.primaryEnergy.specific); });

    const VariantResults bare = data->calcEnEVAll().value();
    // Without a plant the building is assessed, and the message list says what is missing for the primary energy.
    EXPECT_THAT(linesOf(data->ErrList()), ElementsAre("1008: Variante 1|nicht definiert||0"));
    // The losses of the four components, 70 + 39 + 12.8 + 14 = 135.8, over the envelope of 470
    // give 0.2889; with the flat addition of 0.1 that is 0.3889.
    EXPECT_NEAR(bare.specificHT, (70 + 39 + 0.8 * 16 + 0.5 * 28) / 470 + 0.1, 1e-4);
    EXPECT_TRUE(bare.primaryEnergy.required);
    EXPECT_FALSE(bare.primaryEnergy.calculated);
    EXPECT_EQ(ErfuelltText(bare.primaryEnergy.maximum, bare.primaryEnergy.specific), "nicht berechnet");

    data->EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    const VariantResults heated = data->calcEnEVAll().value();
    // The second calculation starts its list anew: the message about the missing plant must not
    // linger from the first.
    EXPECT_THAT(linesOf(data->ErrList()), IsEmpty());
    EXPECT_TRUE(heated.primaryEnergy.calculated);
    EXPECT_NEAR(heated.primaryEnergy.annual, data->Variante()->real("feP") * (heated.fQh + heated.fQTW), 1);
    // Each of the two calculations announces itself once. The first passes 0, because without a
    // plant no primary energy is calculated.
    EXPECT_THAT(announced, ElementsAre(0, testing::Gt(50)));
}

// A wall facing between the main directions has no irradiance, and its calculation stops. What was typed stays;
// neither the building's figures nor the plants' of the calculation are kept.
TEST_F(EnergyHub, ACalculationThatFailsIsShownAndStoresNothingOfTheBuildingOrThePlants) {
    enterHouse(*data);
    data->EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    ASSERT_TRUE(data->calcEnEVAll());
    const StoredResults before(*data);

    // The wall is entered in a transaction of its own, finished before the calculation starts, so
    // the failure cannot take the entry back with it.
    data->transact([&] {
        put(data->EVCalc().Didiraz(), {"Variante 1", "Bauteile", 5},
            {{"ElTyp", ZQ_BA_Aussenwand},
             {"eBauteilTyp", EV_Aussenwand},
             {"AnzBT", 1},
             {"A_BT", 20},
             {"k_Wert", 2},
             {"AbsKoeff", 0.5},
             {"Neigung", 90},
             {"HiRichtu", ZQ_HR_NordNordOst}});
    });
    EXPECT_FALSE(data->calcEnEVAll());
    EXPECT_THAT(ui().shown(), HasText("EVData->calcEnEVAll: ZQ_UNREACH: unknown eHimmelsrichtung"));

    const StoredResults after(*data);
    EXPECT_TRUE(after.variants == before.variants);
    EXPECT_TRUE(after.strands == before.strands);
    // The wall has the number 5 and comes after the house's components, so the old rows are
    // compared as the front part of the new list and the wall is its last element.
    ASSERT_EQ(after.components.size(), before.components.size() + 1);
    EXPECT_TRUE(std::equal(before.components.begin(), before.components.end(), after.components.begin()));
    // With an area of 20 and a U-value of 2 a finished calculation would give this wall a loss
    // above 0.
    EXPECT_EQ(after.components.back().fHTrans, 0);
}

// The calculation turns the old method into the flag and resets the method to EV_EpBerechnen:
// manual sets the flag, table clears it, and a method already set to calculating leaves it as it
// was. The unary plus makes the flag an int, for the first tuple gives the list its type and the
// second one has a plain 0 in that place.
TEST_F(EnergyHub, AnOlderWayOfTypingTheExpenditureFactorBecomesTheFlag) {
    for (const auto& [method, before, after] : {std::tuple{EV_EpManuell, 0, +EV_ePUser},
                                                {EV_EpTabelle, EV_ePUser, 0},
                                                {EV_EpBerechnen, EV_ePUser, EV_ePUser}}) {
        put(data->Variante(), {"Variante 1"}, {{"eePArt", method}, {"eFlag", before}});
        data->calcEnEVAll();
        EXPECT_EQ(data->Variante()->integer("eePArt"), EV_EpBerechnen);
        EXPECT_EQ(data->Variante()->integer("eFlag") & EV_ePUser, after) << method;
    }
}

TEST_F(EnergyHub, PlausibilityTextsAreNumberedOnceAndLastUntilTheNextCalculation) {
    // Only an exact repetition is dropped. "a" differs from "A" in case and gets the number 2,
    // while the second "A" adds nothing.
    for (const char* text : {"A", "a", "A"})
        data->addPlausText(text);
    EXPECT_EQ(data->getPlausTxt(), "1.) A\r\n\r\n2.) a\r\n\r\n");
    data->calcEnEVAll();
    // Looks for the typed text alone, so texts that the calculation adds itself do not disturb the
    // check.
    EXPECT_FALSE(data->getPlausTxt().contains(".) a\r"));
}

TEST_F(EnergyHub, TheLastComponentOfAKindIsProposedForTheNext) {
    enterHouse(*data);
    const corelib::RecordsetPtr components = data->EVCalc().Didiraz();
    components->seek({"Variante 1", "Bauteile", 2});
    // The proposal is taken from the row the record set stands on, hence the seek to component 2
    // before it.
    data->AddProposal(components->ActualPos());

    put(components, {"Variante 1", "Bauteile", 5}, {{"ElTyp", ZQ_BA_Dach}});
    // A roof gets no proposal, since only a window was remembered. Once the same row becomes a
    // window, it takes the U-value 1.3 but keeps its own number 5.
    EXPECT_FALSE(data->GetProposal());
    components->setValue("ElTyp", ZQ_BA_Aussenfenster);
    EXPECT_TRUE(data->GetProposal());
    EXPECT_EQ(components->single("k_Wert"), 1.3F);
    EXPECT_EQ(components->integer("Zeile"), 5);
}

TEST_F(EnergyHub, TheStartConfigurationSurvivesClosing) {
    // The umlaut and the ampersand in the name must survive being written as XML and read back.
    const CVLIndizes_t_ strand("Variante 1", evStrangL, "Küche & Bad");
    EXPECT_EQ(data->XMLStartConfig().ReadLastVar().kind(), evProjekt);
    // The project is written twice, 2 and then 4, and the later tab must win without touching the
    // facade's.
    for (const auto& [kind, tab] : {std::pair{evProjekt, 2}, {evFassade, 2}, {evProjekt, 4}})
        data->XMLStartConfig().Write4108(kind, tab);
    data->XMLStartConfig().Write4108FassadeErg("zqrbTransProz");
    data->XMLStartConfig().Write4108FassadeErg("zqrbTransAbs");
    data->XMLStartConfig().WriteLastVar(strand);

    reopen();
    CXMLStartConfig_t_& config = data->XMLStartConfig();
    EXPECT_EQ(config.Read4108(evProjekt), 4);
    EXPECT_EQ(config.Read4108(evFassade), 2);
    // Nothing was written for the building, so the default 1 comes back; likewise the variant's
    // result page below is the default passed in.
    EXPECT_EQ(config.Read4108(evGebaeude), 1);
    EXPECT_EQ(config.Read4108FassadeErg(), "zqrbTransAbs");
    EXPECT_EQ(config.Read4108VarianteErg("zqrbJahresbilanz"), "zqrbJahresbilanz");
    EXPECT_EQ(config.ReadLastVar(), strand);
}

TEST_F(EnergyHub, WaitingPlantFilesAreImportedOrSetAside) {
    const corelib::RecordsetPtr plants = data->Variante(ZqDbKind_Catalog);
    put(plants, {"DIN", "Meine Anlage"}, {{"sErzH", "BW"}});
    core::makeFolder(waitingFolder());
    corehub::CZqExport exporter;
    exporter.init(plantFileDescription, plantFileVersion);
    pushLeaves(*data, exporter);
    exporter.add();
    exporter.exportFile(waitingFolder() + "/gut.zqd");
    core::writeFile(waitingFolder() + "/defekt.zqd", "kein XML");
    // The row is deleted once it is exported, so finding it after the import proves that it came
    // from the waiting file.
    plants->seek({"DIN", "Meine Anlage"});
    plants->del();

    ImportNeueAnlagen(*data);
    EXPECT_TRUE(plants->seek({"DIN", "Meine Anlage"}));
    // The imported file is gone from the folder, and the unreadable one stays under a new name, so
    // that it no longer waits as a ".zqd" file.
    EXPECT_THAT(QDir(waitingFolder()).entryList(QDir::Files), ElementsAre("defekt.zqd.failed"));
    EXPECT_THAT(ui().shown(), HasText("defekt.zqd.failed"));
}

TEST_F(EnergyHub, OnlyTheAnswerOfTheProjectsOwnComponentsModuleIsTaken) {
    enterHouse(*data);
    corelib::Values inserted;
    const auto receive = [&](corelib::ZqModul_t_ sender, const QString& path, int id, bool onDataRow) {
        corelib::CZqXml answer(100);
        answer.addBranch("BT_RMMM", id, [&] {
            answer.addLeave("BtElemGroup", 3);
            answer.addLeave("Kurzbez", "FB1");
        });
        return ReceiveBauteilMsg(sender, *data, path, answer, onDataRow,
                                 [&](const QStringList&, const corelib::Values& values) { inserted = values; });
    };
    // The three refusals each differ from an accepted call in one thing: the sending module, the
    // project's path, or the number of the branch.
    EXPECT_FALSE(receive(corelib::ZqModulRB, data->BTDB(), 1, true));
    EXPECT_FALSE(receive(corelib::ZqModulBT, tempPath("Anders.zq3/Anders_BT.zq3"), 1, true));
    EXPECT_FALSE(receive(corelib::ZqModulBT, data->BTDB(), 2, true));
    // The folder of the project is compared as spelt, so one that differs only in case is another.
    const QString project = QFileInfo(data->BTDB()).path();
    EXPECT_FALSE(receive(corelib::ZqModulBT, project.toUpper() + "/Haus_BT.zq3", 1, true));
    EXPECT_TRUE(receive(corelib::ZqModulBT, QString(project).replace('/', '\\') + "\\Haus_BT.zq3", 1, false));

    // Away from a data row the values go to the callback in the order of the answer's leaves, and
    // the table stays as it is. On a data row they are written into the current record.
    EXPECT_TRUE(receive(corelib::ZqModulBT, data->BTDB(), 1, false));
    EXPECT_THAT(inserted, ElementsAre(core::Variant(3), core::Variant("FB1")));
    EXPECT_EQ(data->EVCalc().Didiraz()->text("Kurzbez"), "");
    EXPECT_TRUE(receive(corelib::ZqModulBT, data->BTDB(), 1, true));
    EXPECT_EQ(data->EVCalc().Didiraz()->text("Kurzbez"), "FB1");
}

// The limit comes first, the value second. A limit of 0 means there is none, whatever the value; a
// value of 0 means not calculated; a value equal to the limit still passes.
TEST(Verdict, IsGivenOnlyOnACalculatedValueThatHasALimit) {
    EXPECT_EQ(ErfuelltText(0, 10), "keine");
    EXPECT_EQ(ErfuelltText(50, 0), "nicht berechnet");
    EXPECT_EQ(ErfuelltText(50, 50), "Erfüllt");
    EXPECT_EQ(ErfuelltText(50, 50.5), "Nicht erfüllt");
}

}  // namespace
}  // namespace energymod
