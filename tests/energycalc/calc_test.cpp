/*
 * Runs the calculation on real files: the tests write rows with put, let ZqCalc calculate, and
 * check both the returned results and what was stored. A second connection reads the stored
 * values, which tells a change waiting in a recordset from one that reached the file. Several
 * tests calculate first, change one input and calculate again, so the order of their steps
 * matters. The climate tables and the upgrade of older files are tested at the end without the
 * fixture.
 */
#include "platform/core/files.h"
#include "support/energy.h"

namespace energycalc {
namespace {

using namespace testing;
using namespace testing_support;
constexpr auto project = corelib::ZqDbKind_Project;

// The tests start with a variant V that has one facade F, and with messages that are read and
// cleared by the helper below.
class Energy : public Test, public EnergyFile {
protected:
    Energy() { addVariant("V", 1); }

    /// A wall of 100 m² with two windows in it.
    void addVariant(const QString& name, int order) {
        put(energy.Variante(), {name},
            {{"OrderNum", order},
             {"fVolumen", 500},
             {"fCWirk", 50},
             {"fCWirkNacht", 18},
             {"eFlag", 512},
             {"feP", 1.5}});
        put(energy.Fassade(), {name, "F"});
        // AF1 stands for two windows with 3.1752 m² together. The flag has them deducted from the
        // wall AW1 of 20 · 5 = 100 m² in the next row.
        addRow({name, "F", 1}, 5, "AF1", {{"AnzBT", 2}, {"Flags", 1}});
        addRow({name, "F", 2}, 1, "AW1", {{"Breite", 20}, {"Hoehe", 5}});
    }
    void addRow(const corelib::Values& keys, int group, const QString& element, NamedValues values = {}) {
        // The defaults go in front, so a value the caller gives for the same column comes later
        // and wins, as AnzBT 2 does for the windows.
        values.insert(values.begin(),
                      {{"Gruppe", group}, {"KurzBez", element}, {"AnzBT", 1}, {"HiRichtu", 9}, {"Neigung", 90}});
        put(energy.Didiraz(), keys, values);
    }
    std::vector<float> column(const QString& name) {
        // Opens its own connection, so it returns what is in the file and not what the recordset
        // of the calculation holds.
        const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(energyPath);
        const corelib::RecordsetPtr rows = file->getTable("EV_Bauteil", false);
        std::vector<float> values;
        // Collects one value for each row of facade F in variant V, in the order of the rows.
        // Other variants are left out.
        for (bool more = rows->readBlockOf({"V", "F"}); more; more = rows->Next())
            values.push_back(rows->single(name));
        return values;
    }
    QStringList messages() {
        // Copies the messages out before clearing them, so that the next call starts from an empty
        // list.
        corelib::CZqErrList list;
        energy.getMessages(list);
        energy.startMessages();
        return linesOf(list);
    }
};

TEST_F(Energy, TheComponentTableHasItsColumnsInTheirPlaces) {
    const corelib::RecordsetPtr rows = energy.Didiraz();
    EXPECT_EQ(rows->fieldCount(), 72);
    // Pins positions across the table. A column inserted or removed in the middle shifts those
    // behind it and fails here, even if the count above were adjusted.
    const std::map<int, QString> places{{3, "Gruppe"},     {13, "k_Wert"},  {27, "Flags"},       {36, "AbsKoeff"},
                                        {40, "Gl_Anteil"}, {49, "Neigung"}, {51, "gVergl"},      {56, "AttrBits"},
                                        {60, "AreaDesc"},  {64, "fF_S"},    {61, "eBauteilTyp"}, {70, "fFx"}};
    for (const auto& [place, name] : places)
        EXPECT_EQ(rows->Column(name), place);
}

TEST_F(Energy, NewFilesAreAtTheCurrentVersionAndTheCatalogueHasTheStandardsMaker) {
    for (const auto kind : {project, corelib::ZqDbKind_Catalog})
        EXPECT_EQ(energy.ZqConnection(kind)->getConnectionVersion(), currentVersion) << kind;
    const corelib::RecordsetPtr makers = energy.Hersteller();
    // An assertion, because the two checks after it read from this block.
    ASSERT_TRUE(makers->readBlock(0));
    EXPECT_EQ(makers->BlockSize(), 1);
    EXPECT_EQ(makers->text("KurzBez"), "DIN");
}

TEST_F(Energy, AChangedWallChangesTheBalanceAndWindowsAreDeductedFromIt) {
    const VariantResults before = energy.getCalcResultsVariante();
    // The windows' 3.1752 m² are missing from the wall: 100 − 3.1752 = 96.8248.
    EXPECT_THAT(column("A_Netto"), ElementsAre(FloatEq(3.1752F), FloatEq(96.8248F)));
    EXPECT_EQ(energy.Variante()->single("fQh"), before.fQh);
    // The recordset stands on the last row after the calculation and already holds the loss.
    EXPECT_EQ(energy.Didiraz()->integer("Zeile"), 2);
    EXPECT_GT(energy.Didiraz()->single("fHTrans"), 0);
    EXPECT_THAT(messages(), IsEmpty());

    // Thinning the third layer raises the wall's U-value from 0.227558 to 0.650479. Areas and
    // thermal bridges stay as they are, so the loss grows by 96.8248 · 0.422921, about 40.95 W/K.
    put(components.Wand(project), {1, "AW1", 3}, {{"Dicke", 0.04}});
    const VariantResults after = energy.getCalcResultsVariante();
    EXPECT_NEAR(after.envelope.HT - before.envelope.HT, 96.8248 * (0.650479 - 0.227558), 0.01);
    EXPECT_GT(after.fQh, before.fQh);
    EXPECT_EQ(energy.getCalcResultsFassade().HT, after.envelope.HT);
}

TEST_F(Energy, CalculatingAgainOrAfterReopeningLeavesTheFileAlone) {
    const auto first = energy.getCalcResultsVariante().toArray();
    // Taken after the first calculation, which does write to the file. From here on its bytes must
    // not change.
    const QByteArray file = core::readFile(energyPath);
    EXPECT_EQ(energy.getCalcResultsVariante().toArray(), first);

    // A container of its own makes the second object open the file anew instead of sharing the
    // connection. It also needs the elements and a current variant before it can calculate.
    corehub::CZqDbContainer otherContainer;
    ZqCalc reopened;
    reopened.init(otherContainer, energyPath);
    reopened.initCalc(components);
    reopened.Variante()->readBlock(0);
    EXPECT_EQ(reopened.getCalcResultsVariante().toArray(), first);
    // Compared inside EXPECT_TRUE so that a failure does not print two whole files.
    EXPECT_TRUE(core::readFile(energyPath) == file);
}

TEST_F(Energy, ATypedGValueLastsUntilTheWindowChanges) {
    // The first calculation takes 0.6 from the window element. From then on a typed value is kept
    // as long as the element is unchanged, and a change of the element replaces it.
    energy.calc();
    EXPECT_EQ(column("gVergl")[0], 0.6F);
    put(energy.Didiraz(), {"V", "F", 1}, {{"gVergl", 0.4}});
    energy.getCalcResultsVariante();
    EXPECT_EQ(column("gVergl")[0], 0.4F);
    put(components.FensterTueren(project), {5, "AF1"}, {{"gVerglas", 0.5}});
    energy.getCalcResultsVariante();
    EXPECT_EQ(column("gVergl")[0], 0.5F);
}

TEST_F(Energy, AGroupRowExpandsOnceAndItsMembersGoWithIt) {
    const corelib::RecordsetPtr members = components.Gruppe(project);
    put(components.Element(project), {7, "G"});
    put(members, {7, "G", 1}, {{"ElTyp", 1}, {"AnzBT", 1}, {"A_BT", 4}, {"k_Wert", 0.5}});
    put(members, {7, "G", 2}, {{"ElTyp", 4}, {"AnzBT", 2}, {"A_BT", 3}, {"k_Wert", 0.2}, {"HiRichtu", 17}});
    // Turns the windows' row into a group taken twice. Flags 0 ends the deduction, so the wall
    // counts with its full 100 m².
    addRow({"V", "F", 1}, 7, "G", {{"AnzBT", 2}, {"Flags", 0}});

    // The members become rows behind the head: 2 · 1 · 4 = 8 and 2 · 2 · 3 = 12 m², with the head
    // itself at 0, so the total is 120. The second pass must find the rows already expanded and
    // not add them again. A member without a direction takes the head's 9, the other keeps its own
    // 17.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(energy.getCalcResultsVariante().fAUmfass, 120);
        EXPECT_THAT(column("A_Netto"), ElementsAre(0, 8, 12, 100));
        EXPECT_THAT(column("Flags"), ElementsAre(0, 0x800, 0x800, 0));
        EXPECT_THAT(column("HiRichtu"), ElementsAre(9, 9, 17, 9));
    }

    // The climate has no irradiance between the main directions, and a sunlit wall needs it.
    put(members, {7, "G", 1}, {{"HiRichtu", ZQ_HR_NordNordOst}, {"AbsKoeff", 0.5}});
    EXPECT_THAT(errorOf([&] { energy.getCalcResultsVariante(); }).description(), HasText("unknown eHimmelsrichtung"));
    // Resolving the rows needs no irradiance, so calc succeeds where the whole balance is refused,
    // and the changed member reaches the file.
    EXPECT_TRUE(energy.calc());
    EXPECT_THAT(column("HiRichtu"), ElementsAre(9, ZQ_HR_NordNordOst, 17, 9));
    EXPECT_THAT(messages(), IsEmpty());

    // The group now contains itself. Expanding it would not end, so calc gives up with a message
    // and the rows of its members are removed.
    put(members, {7, "G", 3}, {{"ElGruppe", 7}, {"ElKurzBez", "G"}, {"AnzBT", 1}});
    // Puts the recordset on the wall, to show that the failing group in the first row is found
    // from there.
    energy.Didiraz()->Last();
    EXPECT_FALSE(energy.calc());
    // Writes the block out, since column reads the file through its own connection.
    energy.Didiraz()->updateBlock();
    EXPECT_THAT(column("A_Netto"), ElementsAre(0, 100));
    EXPECT_THAT(messages(), ElementsAre("9: V|F|1|7|G"));
}

TEST_F(Energy, RowsThatCannotBeResolvedAreReported) {
    put(components.Wand(project), {1, "AW2", 1}, {{"BSName", "Käse"}});
    // Row 2 overwrites the wall of the fixture. Its element does not exist, although it has an
    // area and a U-value of its own.
    addRow({"V", "F", 2}, 1, "XYZ", {{"Breite", 0}, {"A_BT", 1}, {"k_Wert", 1}});
    addRow({"V", "F", 3}, 1, "AW2");
    energy.getCalcResultsVariante();
    // The messages come row by row, two for each of the failing ones.
    EXPECT_THAT(messages(), ElementsAre("7: V|F|2|1|XYZ", "8: V|F|2", "9: V|F|3|1|AW2", "6: V|F|3"));
}

TEST_F(Energy, WithoutAVolumeNothingIsStored) {
    // The 7 is a marker: had the calculation stored its 0, the marker would be gone.
    put(energy.Variante(), {"V"}, {{"fVolumen", 0}, {"fQh", 7}});
    EXPECT_EQ(energy.getCalcResultsVariante().fQh, 0);
    EXPECT_EQ(energy.Variante()->single("fQh"), 7);
    EXPECT_THAT(messages(), ElementsAre("3: V"));
}

TEST_F(Energy, ACalculationThatFailsStoresNothing) {
    const VariantResults before = energy.getCalcResultsVariante();
    const std::vector<float> losses = column("fHTrans");
    // The thinner wall would change the loss of row 2. If anything were written before the
    // calculation fails, the comparison with the old losses would show it.
    put(components.Wand(project), {1, "AW1", 3}, {{"Dicke", 0.04}});
    addRow({"V", "F", 3}, 1, "AW1", {{"ElTyp", ZQ_BA_Last}, {"A_BT", 1}});

    EXPECT_THAT(errorOf([&] { energy.getCalcResultsVariante(); }).description(), HasText("unknown eBauteilArt"));
    EXPECT_EQ(energy.Variante()->single("fQh"), before.fQh);
    // The refused row comes last, after the rows before it have been handled, and still none of
    // them has a new loss in the file.
    EXPECT_THAT(column("fHTrans"), ElementsAre(losses[0], losses[1], 0));
}

TEST_F(Energy, ThePrimaryEnergyFollowsANewExpenditureFactor) {
    const VariantResults results = energy.getCalcResultsVariante();
    // The new factor waits in the recordset and is not stored. calcKennwerte takes it from there
    // and keeps the heating demand already calculated.
    energy.Variante()->setValue("feP", 2);
    energy.calcKennwerte();
    // With false the last results are returned without a new calculation. The 2000 is the hot
    // water, 12.5 · 0.32 · 500.
    EXPECT_NEAR(energy.getCalcResultsVariante(false).primaryEnergy.annual, 2 * (results.fQh + 2000), 0.01);
    EXPECT_EQ(energy.getCalcResultsVariante(false).specificHT, results.specificHT);

    // A small building has no primary energy to assess, and what waits in the recordset is not written for it.
    put(energy.Variante(), {"V"}, {{"fVolumen", 90}});
    energy.getCalcResultsVariante();
    energy.Variante()->setValue("sDesc", "noch nicht gespeichert");
    energy.calcKennwerte();
    const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(energyPath);
    const corelib::RecordsetPtr stored = file->getTable("EV_Variante", false);
    ASSERT_TRUE(stored->readBlockOf({"V"}));
    // Seen through a second connection the text is still empty, so calcKennwerte has not saved the
    // pending record along the way.
    EXPECT_EQ(stored->text("sDesc"), "");
    EXPECT_FALSE(energy.getCalcResultsVariante(false).primaryEnergy.required);
}

TEST_F(Energy, TheAirChangeAloneFollowsTheVentilationAndLeavesTheOtherResults) {
    const VariantResults results = energy.getCalcResultsVariante();
    EXPECT_DOUBLE_EQ(results.airChange.total, 0.7);
    const struct {
        int flag;
        int plant;
        double total;
        double byPlant;
    } cases[] = {{512 | EV_Dichtheitspruefung, EV_AbluftAnlage, 0.55, 0.4},
                 {512 | EV_Dichtheitspruefung, EV_KeineAnlage, 0.6, 0},
                 {512, EV_ZuUndAbluftAnlage, 0.7, 0}};
    for (const auto& expected : cases) {
        energy.Variante()->setValue("eFlag", expected.flag);
        energy.Variante()->setValue("eLuftAnlage", expected.plant);
        // Reads the flag and the plant from the recordset, where they wait unsaved, and replaces
        // the air change in the held results. The heating demand stays that of the last full
        // calculation.
        energy.calcLuftwechsel();
        const VariantResults now = energy.getCalcResultsVariante(false);
        EXPECT_DOUBLE_EQ(now.airChange.total, expected.total) << expected.plant;
        EXPECT_DOUBLE_EQ(now.airChange.plant, expected.byPlant) << expected.plant;
        EXPECT_EQ(now.fQh, results.fQh);
    }
    energy.Variante()->setValue("eLuftAnlage", 7);
    // The last case left the flag off, and then the plant plays no part. It has to be set again
    // for the unknown plant to be refused.
    energy.Variante()->setValue("eFlag", 512 | EV_Dichtheitspruefung);
    EXPECT_THAT(errorOf([&] { energy.calcLuftwechsel(); }).description(), HasText("unknown eLuftAnlage"));
}

TEST_F(Energy, TheFacadeAloneWritesItsRowsBack) {
    energy.getCalcResultsVariante();
    const std::vector<float> losses = column("fHTrans");
    put(components.Wand(project), {1, "AW1", 3}, {{"Dicke", 0.04}});
    put(energy.Fassade(), {"V", "F"}, {{"eBruecken", BrueckenMitNachweis}});
    // Makes the changed facade the current row again before it is calculated by itself.
    energy.Fassade()->readBlock(0);
    const FacadeResults facade = energy.getCalcResultsFassade();
    EXPECT_GT(column("fHTrans")[1], losses[1]);
    const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(energyPath);
    const corelib::RecordsetPtr stored = file->getTable("EV_Fassade", false);
    ASSERT_TRUE(stored->readBlockOf({"V", "F"}));
    // The surcharge that goes with BrueckenMitNachweis is stored in the facade's row.
    EXPECT_EQ(stored->single("fdUWB"), 0.05F);
    // What the rows hold and the thermal bridges, which have no row of their own, must add up to
    // the facade's loss.
    EXPECT_NEAR(column("fHTrans")[0] + column("fHTrans")[1] + facade.of(ComponentClass::ThermalBridges).HT, facade.HT,
                0.01);
}

TEST_F(Energy, ThePrimaryEnergyIsAResultOnlyWhereItIsRequiredAndHasAFactor) {
    const struct {
        float volume;
        int requirement;
        float factor;
        bool required;
        bool calculated;
    } cases[] = {{500, EV_NormaleTemperatur, 1.5F, true, true},
                 {500, EV_NormaleTemperatur, 0, true, false},
                 {500, EV_NiedrigeTemperatur, 1.5F, false, false},
                 {80, EV_NormaleTemperatur, 1.5F, false, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.volume << " m³, " << each.requirement << ", e_P " << each.factor);
        // Both rows are written in each round, so no case depends on the one before.
        put(energy.Projekt(), {1}, {{"eAnforderung", each.requirement}});
        put(energy.Variante(), {"V"}, {{"fVolumen", each.volume}, {"feP", each.factor}});
        const PrimaryEnergy primary = energy.getCalcResultsVariante().primaryEnergy;
        EXPECT_EQ(primary.required, each.required);
        EXPECT_EQ(primary.calculated, each.calculated);
        if (!primary.calculated) {
            EXPECT_EQ(primary.specific, 0);
        }
    }
}

TEST_F(Energy, TheComparisonGoesByOrderNumberAndMovesNothing) {
    addVariant("B", 5);
    addVariant("A", 5);
    // Writing A last also makes it the current variant, which the final check relies on.
    put(energy.Variante(), {"A"}, {{"feP", 0.8}});
    const std::vector<VariantSummary> summaries = energy.getCalcResultsVergleich();

    ASSERT_EQ(summaries.size(), 3U);
    // V has the lowest order number. B was added before A with the same number, so the name
    // decides between them.
    EXPECT_EQ(summaries[0].name + summaries[1].name + summaries[2].name, "VAB");
    // The losses are the part of the factor above 1: (1.5 − 1) · (heating demand + 2000). A factor
    // of 0.8 would make them negative, and they stop at 0.
    EXPECT_FLOAT_EQ(summaries[0].plantLosses, 0.5F * (summaries[0].heatingDemand + 2000));
    EXPECT_EQ(summaries[1].plantLosses, 0);
    EXPECT_EQ(energy.Variante()->text("Variante"), "A");
}

TEST(ClimateTables, ARefusedArgumentIsNamedByTheFirstCheckThatFails) {
    EXPECT_EQ(ZqCalc::Aussentemp(EvZone_Hof, 1), -2.9F);
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Deutschland, 1, ZQ_HR_Sued, 3), 56);
    EXPECT_EQ(ZqCalc::Strahlung(EvZone_Deutschland, 1, ZQ_HR_Nord, 3), 14);
    // The zone first, then the tilt class, the month, and the direction last.
    const struct {
        // Several calls have more than one bad argument, which proves the order: with month 0 and
        // tilt class −1 the tilt is named, with month 0 and an unknown direction the month.
        std::function<void()> call;
        const char* refusal;
    } cases[] = {
        {[] { ZqCalc::Aussentemp(EvZone_t_(-1), 0); }, "ZQ_CHECK: eZone >= EvZone_Deutschland"},
        {[] { ZqCalc::Aussentemp(EvZone_LAST, 13); }, "ZQ_CHECK: eZone < EvZone_LAST"},
        {[] { ZqCalc::Aussentemp(EvZone_Hof, 0); }, "ZQ_CHECK: nMonat >= 1"},
        {[] { ZqCalc::Aussentemp(EvZone_Hof, 13); }, "ZQ_CHECK: nMonat <= 12"},
        {[] { ZqCalc::Strahlung(EvZone_Deutschland, 0, ZQ_HR_Sued, -1); }, "ZQ_CHECK: eNeigung >= 0"},
        {[] { ZqCalc::Strahlung(EvZone_Deutschland, 13, ZQ_HR_NordNordOst, 4); }, "ZQ_CHECK: eNeigung <= 3"},
        {[] { ZqCalc::Strahlung(EvZone_Deutschland, 0, ZQ_HR_Unbekannt, 0); }, "ZQ_CHECK: nMonat >= 1"},
        {[] { ZqCalc::Strahlung(EvZone_Deutschland, 1, ZQ_HR_NordNordOst, 0); },
         "ZQ_UNREACH: unknown eHimmelsrichtung"},
        {[] { ZqCalc::Strahlung(EvZone_Deutschland, 1, ZQ_HR_Normal, 0); }, "ZQ_UNREACH: unknown eHimmelsrichtung"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(errorOf(each.call).description().section(u'\n', 0, 0), each.refusal);
}

TEST(EnergyVersions, FilesOfTheFirstVersionAreUpgradedWithTheirRowsAndNewerOnesRefused) {
    corelib::createDefaultEnvironment();
    const QString path = tempPath("Alt.zq3/Alt_EV.zq3");
    // Derives the old file from today's definition by setting back the versions and taking out
    // three columns, so the upgrade has something to add.
    corehub::DatabaseDef oldFile = moduleDatabase();
    oldFile.version = 100;
    for (corehub::TableDef& table : oldFile.tables) {
        table.version = 100;
        std::erase_if(table.data, [](const corelib::Field& field) {
            return QStringList{"eZone", "eNachweis", "sVolXML"}.contains(field.name);
        });
    }
    corehub::createDatabase(path, oldFile, [](corehub::CZqConnection& file) {
        put(file.getTable("EV_Projekt"), {1}, {{"nBaujahr", 1999}});
        put(file.getTable("EV_Variante"), {"Alt"}, {{"fFensterAnteil", 0.25}});
        put(file.getTable("EV_Fassade"), {"Alt", "Süd"});
    });
    // A catalogue of the first version with just four tables. It must exist before init, which
    // upgrades it along with the project file.
    corehub::DatabaseDef oldCatalogue{catalogueDatabase().tables, 100};
    oldCatalogue.tables.resize(4);
    corehub::createDatabase(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3", oldCatalogue);

    corehub::CZqDbContainer container;
    ZqCalc energy;
    std::vector<int> steps;
    // Records the progress reported while opening. The steps must rise from 1 to 11 without a gap,
    // and the closing 0 marks the end.
    energy.willOpen = [&](int step, int) { steps.push_back(step); };
    energy.init(container, path);
    EXPECT_THAT(steps, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0));
    ASSERT_TRUE(energy.Projekt()->readBlock(0) && energy.Variante()->readBlock(0) && energy.Fassade()->readBlock(0));
    EXPECT_EQ(energy.Projekt()->integer("nBaujahr"), 1999);
    EXPECT_EQ(energy.Variante()->single("fFensterAnteil"), 0.25F);
    // The column was missing from the old file. The existing row gets it with an empty text and
    // keeps its other values.
    EXPECT_EQ(energy.Variante()->text("sVolXML"), "");
    EXPECT_EQ(energy.ZqConnection(project)->getConnectionVersion(), 101);
    EXPECT_TRUE(energy.ZqConnection(corelib::ZqDbKind_Catalog)->hasTable("EVC_ProdHauptII"));

    // One above the current 101. Opening such a file has to fail, since its layout is unknown to
    // this program.
    energy.ZqConnection(project)->setConnectionVersion(102);
    EXPECT_THAT(errorOf([&] { ZqCalc().init(container, path); }).description(),
                HasText("connection has newer version"));
}

}  // namespace
}  // namespace energycalc
