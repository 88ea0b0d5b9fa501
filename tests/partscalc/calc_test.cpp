/*
 * Calculates walls, windows, composite elements and groups of a building project and compares the
 * results with values worked out by hand. A test writes rows into the project's tables, moves the
 * element recordset to the element in question and calls calculate, which works on that current
 * element. Results are then read back from the recordsets or from the file, and findings come as
 * lines of a code and the keys of the row concerned. The last test works without the fixture,
 * because it damages the catalogue before the file is opened.
 */
#include "partscalc/data/component.h"
#include "support/components.h"
#include "support/damaged_files.h"

namespace partscalc {
namespace {

using namespace testing;
using namespace testing_support;
constexpr auto project = corelib::ZqDbKind_Project;
constexpr auto catalogue = corelib::ZqDbKind_Catalog;
using Outcome = ZqCalc::Outcome;

class Components : public Test, public ExampleComponents {
protected:
    // Leaves the element recordset on the new element, so a following calculate applies to it. A
    // typedU of 0 stands for no typed value.
    void addElement(BtElemGroup_t_ group, const QString& name, float typedU = 0) {
        put(element(), {group, name}, withStandardClimate({{"kWert", typedU}, {"R_Innen", 0.13}, {"R_Aussen", 0.04}}));
    }
    // The layer is written with material group 1 whatever group its material is in; the
    // calculation also finds it in another group by its name.
    void addLayer(const QString& wall, int line, const QString& material, double thickness) {
        put(components.Wand(project), {1, wall, line}, {{"BsGruppe", 1}, {"BSName", material}, {"Dicke", thickness}});
    }
    void addMaterial(int group, const QString& name, double lambda, double mu = 10, double density = 1000) {
        put(components.Baustoff(project), {group, name},
            {{"Lambda", lambda}, {"DWiderstMax", mu}, {"Dichte", density}});
    }
    corelib::RecordsetPtr element() { return components.Element(project); }
    // Fetching the messages also empties the list, so a second call returns only what a later
    // calculation reported.
    QStringList messages() {
        corelib::CZqErrList list;
        components.getMessages(list);
        return linesOf(list);
    }
    /// A column of a block, as the file has it.
    std::vector<float> stored(const QString& table, const corelib::Values& keys, const QString& column) {
        // Read through a table opened here and not through the recordsets of components, whose
        // values need not have reached the file yet. A block without rows gives an empty vector.
        const corehub::ConnectionPtr file = corehub::CZqDbContainer::openConnection(componentsPath);
        const corelib::RecordsetPtr rows = file->getTable(table, false);
        std::vector<float> values;
        for (bool more = rows->readBlockOf(keys); more; more = rows->Next())
            values.push_back(rows->single(column));
        return values;
    }
};

auto Near(std::vector<float> values, float tolerance) {
    return Pointwise(FloatNear(tolerance), values);
}

TEST_F(Components, AWallIsCalculatedFromItsMaterialsAndStored) {
    addMaterial(1, "Innenputz", 0.7, 10, 1400);
    addMaterial(4, "Stein", 0.99, 15, 1800);
    addMaterial(5, "Dämmung", 0.04, 40, 20);
    addMaterial(1, "Außenputz", 0.87, 15, 1800);
    addElement(ZQ_GR_Aussenwand, "W");
    addLayer("W", 1, "Innenputz", 0.015);
    // Written in lower case on purpose: material names are matched regardless of case.
    addLayer("W", 2, "stein", 0.175);
    addLayer("W", 3, "Dämmung", 0.12);
    addLayer("W", 4, "Außenputz", 0.01);
    components.Wand(project)->goToPos(2);

    EXPECT_EQ(components.calculate(project), Outcome::Valid);

    // The resistances are 0.015/0.7 + 0.175/0.99 + 0.12/0.04 + 0.01/0.87 = 3.2097, with the
    // surfaces' 0.13 and 0.04 3.3797, and 1/3.3797 = 0.2959.
    EXPECT_THAT(stored("BT_Element", {1, "W"}, "kWert"), Near({0.2959F}, 5e-5F));
    // Temperature at the inner face of each layer, between 20 degrees inside and -12 outside. The
    // heat flow is 32 * 0.2959 = 9.47, so the first face has 20 - 9.47 * 0.13 = 18.77; the
    // insulation alone takes 28.4 degrees.
    EXPECT_THAT(stored("BT_Wandschicht", {1, "W"}, "tInnen"), Near({18.77F, 18.57F, 16.89F, -11.51F}, 0.005F));
    // Thickness times density, summed: 21 + 315 + 2.4 + 18 = 356.4.
    EXPECT_NEAR(element()->real("FlaeGewi"), 356.4, 1e-3);
    EXPECT_NEAR(element()->real("WasserW"), 0.057, 5e-4);
    EXPECT_TRUE(element()->integer("Flags") & ZQ_DISABLE_VALUES);
    // The calculation walks through the layers but must put the cursor back where the user had it.
    // Positions count from 0, so 2 is the insulation with its 0.04.
    EXPECT_EQ(components.Wand(project)->ActualPos(), 2);
    EXPECT_EQ(components.Wand(project)->single("Lambda"), 0.04F);
    EXPECT_NEAR(components.getWasserdampfDiffResults().outerSurfaceTemperature, -11.62, 0.005);
    // Thickness times diffusion resistance, summed: 0.15 + 2.625 + 4.8 + 0.15 = 7.725.
    EXPECT_NEAR(components.getWasserdampfDiffResults().sd, 7.725, 1e-9);

    element()->seek({1, "AW1"});
    // The diffusion results belong to the element last calculated; moving to another one must not
    // show them there.
    EXPECT_TRUE(components.getWasserdampfDiffResults().isEmpty());
}

TEST_F(Components, AMaterialIsTakenFromTheProjectBeforeTheCatalogue) {
    addElement(ZQ_GR_Aussenwand, "W");
    addLayer("W", 1, "Nadelholz", 0.1);
    const auto conductivity = [&] {
        components.calculate(project);
        return components.Wand(project)->single("Lambda");
    };
    // Only the catalogue knows the material so far. A project material of group 10 then displaces
    // it, although the layer names group 1, and one of group 1 displaces that in turn.
    EXPECT_EQ(conductivity(), 0.13F);
    addMaterial(10, "Nadelholz", 0.2);
    EXPECT_EQ(conductivity(), 0.2F);
    addMaterial(1, "Nadelholz", 0.3);
    EXPECT_EQ(conductivity(), 0.3F);
}

TEST_F(Components, LayersWithoutAUsableMaterialAreReportedByRowAndStoreNothing) {
    element()->seek({1, "AW1"});
    // Both snapshots are taken before the layers are spoilt, since a failed calculation has to
    // leave exactly these values in the file.
    const std::vector<float> uValue = stored("BT_Element", {1, "AW1"}, "kWert");
    const std::vector<float> temperatures = stored("BT_Wandschicht", {1, "AW1"}, "tInnen");
    addMaterial(1, "Nichts", 0);
    addLayer("AW1", 1, "Gipsputz", 0);
    addLayer("AW1", 2, "Käse", 0.1);
    addLayer("AW1", 3, "Nichts", 0.1);
    element()->seek({1, "AW1"});

    EXPECT_EQ(components.calculate(project), Outcome::Failed);
    // A line reads code: element group, element, row, material group, material. Code 6 reports the
    // thickness 0, code 0 a material found nowhere, code 1 a material with conductivity 0. One bad
    // layer does not keep the later ones from being checked.
    EXPECT_THAT(messages(), ElementsAre("6: 1|AW1|1|1|Gipsputz", "0: 1|AW1|2|1|Käse", "1: 1|AW1|3|1|Nichts"));
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(stored("BT_Element", {1, "AW1"}, "kWert"), uValue);
    EXPECT_EQ(stored("BT_Wandschicht", {1, "AW1"}, "tInnen"), temperatures);
    EXPECT_TRUE(components.getWasserdampfDiffResults().isEmpty());
}

TEST_F(Components, ARowWhoseMaterialIsStillToBeNamedLeavesTheWallIncompleteAndIsPassedOver) {
    addMaterial(1, "Innenputz", 0.7, 10, 1400);
    addMaterial(4, "Stein", 0.99, 15, 1800);
    const auto calculated = [&](const QString& wall) {
        element()->seek({1, wall});
        const Outcome outcome = components.calculate(project);
        return std::tuple(outcome, stored("BT_Element", {1, wall}, "kWert").at(0),
                          stored("BT_Element", {1, wall}, "FlaeGewi").at(0));
    };

    // Typed values of a wall without layers stay while its only row is a blank one, as a row inserted begins.
    addElement(ZQ_GR_Aussenwand, "T", 0.5F);
    put(element(), {1, "T"}, {{"FlaeGewi", 15}});
    put(components.Wand(project), {1, "T", 1});
    EXPECT_EQ(calculated("T"), std::tuple(Outcome::Incomplete, 0.5F, 15.0F));
    EXPECT_THAT(messages(), ElementsAre("0: 1|T|1|0|", "6: 1|T|1|0|"));
    EXPECT_EQ(element()->integer("Flags") & ZQ_DISABLE_VALUES, 0) << "the typed values can still be changed";

    // Between named layers it is left out: the wall has the values of the others.
    addElement(ZQ_GR_Aussenwand, "W");
    addLayer("W", 1, "Innenputz", 0.015);
    addLayer("W", 2, "Stein", 0.175);
    const auto [_, uValue, weight] = calculated("W");
    // Overwrites the stone in row 2 with a nameless layer, and the stone returns as row 3. The
    // named layers are the same as before, so U-value and weight must match exactly.
    addLayer("W", 2, "", 0.1);
    addLayer("W", 3, "Stein", 0.175);
    EXPECT_EQ(calculated("W"), std::tuple(Outcome::Incomplete, uValue, weight));
    EXPECT_THAT(messages(), ElementsAre("0: 1|W|2|1|"));
    // The nameless row gets 0 for its temperature; the plaster and the stone have about 8.7 and
    // 6.8 degrees at their inner faces.
    EXPECT_THAT(stored("BT_Wandschicht", {1, "W"}, "tInnen"), ElementsAre(Gt(5), 0, Gt(5)));
    EXPECT_EQ(components.getWasserdampfDiffResults().layers.size(), 2);

    // Named, it counts.
    put(components.Wand(project), {1, "W", 2}, {{"BSName", "Innenputz"}});
    EXPECT_EQ(std::get<0>(calculated("W")), Outcome::Valid);
    EXPECT_LT(std::get<1>(calculated("W")), uValue);
}

TEST_F(Components, AnElementWithoutDetailsKeepsItsTypedValueAndGetsTheSurcharge) {
    // The surcharge grows in steps with the typed value: 0 at 1.5, 0.1 at 2.5, 0.2 at 3.1 and 0.3
    // at 3.2. The sum goes to kWertnAS, and kWert stays as typed.
    for (const auto& [typed, corrected] : {std::pair(1.5F, 1.5F), {2.5F, 2.6F}, {3.1F, 3.3F}, {3.2F, 3.5F}}) {
        addElement(ZQ_GR_Innenwand, "T", typed);
        EXPECT_EQ(components.calculate(project), Outcome::Valid);
        EXPECT_EQ(element()->single("kWert"), typed);
        EXPECT_FLOAT_EQ(element()->single("kWertnAS"), corrected);
        EXPECT_EQ(element()->integer("Flags"), 0);
    }
    addElement(ZQ_GR_Innenwand, "T");
    EXPECT_EQ(components.calculate(project), Outcome::Incomplete);
    EXPECT_THAT(messages(), ElementsAre("5: 2|T"));
}

TEST_F(Components, AWindowGivesItsUValueAndItsJoints) {
    const corelib::RecordsetPtr window = components.FensterTueren(project);
    element()->seek({5, "AF1"});
    put(window, {5, "AF1"}, {{"Breite", 2}, {"Hoehe", 1}, {"FugenS", 3}, {"kvGesamt", 2.8}, {"kWertSonne", -0.3}});
    EXPECT_EQ(components.calculate(project), Outcome::Valid);
    // The surcharge is chosen by 2.8, before the solar part is added: 2.8 + 0.2 - 0.3 = 2.7.
    // Chosen by the resulting 2.5 it would be 0.1, and the value 2.6.
    EXPECT_FLOAT_EQ(element()->single("kWertnAS"), 2.7F);
    EXPECT_EQ(window->single("FugenL"), 7);

    // Without joint counts the typed joint length stays; with them it is calculated, as the 7
    // above.
    put(window, {5, "AF1"}, {{"FugenW", 0}, {"FugenS", 0}, {"FugenL", 4}, {"kvGesamt", 0}});
    EXPECT_EQ(components.calculate(project), Outcome::Incomplete);
    EXPECT_EQ(window->single("FugenL"), 4);
    EXPECT_THAT(messages(), ElementsAre("7: 5|AF1"));
}

TEST_F(Components, PartialAreasAreWeightedByAreaOrByTypedShare) {
    const corelib::RecordsetPtr parts = components.Mehrflaechen(project);
    addElement(ZQ_GR_Aussenwand, "A", 0.2F);
    addElement(ZQ_GR_Aussenwand, "B", 1.0F);
    addElement(ZQ_GR_MehrflaechenElement, "M");
    put(parts, {6, "M", 1}, {{"WaGruppe", 1}, {"WaKurzBez", "A"}, {"Laenge", 3}, {"Breite", 2}, {"Anteil", 60}});
    put(parts, {6, "M", 2}, {{"WaGruppe", 1}, {"WaKurzBez", "B"}, {"Anteil", 20}});
    EXPECT_EQ(components.calculate(project), Outcome::Incomplete);
    // The second part has no area, so the typed shares count, and 60 + 20 makes 80 instead of 100.
    EXPECT_THAT(messages(), ElementsAre("8: 6|M|80"));

    // Now both parts have areas, 3 * 2 = 6 and 4, which replace the typed shares by 60 and 40: 0.6
    // * 0.2 + 0.4 * 1.0 = 0.52.
    put(parts, {6, "M", 2}, {{"Flaeche", 4}});
    EXPECT_EQ(components.calculate(project), Outcome::Valid);
    EXPECT_FLOAT_EQ(element()->single("kWert"), 0.52F);
    EXPECT_THAT(stored("BT_Mehrflaechenelement", {6, "M"}, "Anteil"), ElementsAre(60, 40));

    put(parts, {6, "M", 1}, {{"WaKurzBez", "X"}});
    // An element that is a part of itself could never be calculated to an end; it is reported with
    // a code of its own.
    put(parts, {6, "M", 2}, {{"WaGruppe", 6}, {"WaKurzBez", "M"}});
    EXPECT_EQ(components.calculate(project), Outcome::Failed);
    EXPECT_THAT(messages(), ElementsAre("2: 6|M|1|1|X", "4: 6|M|2|6|M"));
    EXPECT_THAT(stored("BT_Element", {6, "M"}, "kWert"), ElementsAre(0.52F));
}

TEST_F(Components, GroupMembersTakeTheirElementsValuesAndDeductions) {
    const corelib::RecordsetPtr members = components.Gruppe(project);
    addElement(ZQ_GR_ElementGruppe, "G");
    put(members, {7, "G", 1}, {{"ElTyp", 2}, {"ElGruppe", 5}, {"ElKurzBez", "AT1"}, {"AnzBT", 2}, {"Flags", 1}});
    put(members, {7, "G", 2}, {{"ElTyp", 2}, {"AnzBT", 1}, {"A_BT", 1}, {"k_Wert", 1.1}, {"Flags", 1}});
    put(members, {7, "G", 3}, {{"ElGruppe", 1}, {"ElKurzBez", "AW1"}, {"AnzBT", 1}, {"Breite", 4}, {"Hoehe", 2.5}});
    put(members, {7, "G", 4}, {{"ElTyp", 1}, {"AnzBT", 1}, {"A_BT", 3}, {"k_Wert", 0.5}});

    EXPECT_EQ(components.calculate(project), Outcome::Valid);
    const auto column = [&](const char* name) { return stored("BT_ElementGruppe", {7, "G"}, name); };
    // Members with Flags 1 are deducted from the wall after them: 4 * 2.5 - 4.686 - 1 = 4.314. The
    // 4.686 is two doors of 2.343, and the last member keeps its typed 3.
    EXPECT_THAT(column("A_Netto"), Near({4.686F, 1, 4.314F, 3}, 1e-5F));
    EXPECT_THAT(column("k_Wert"), Near({1.8F, 1.1F, 0.2275F, 0.5F}, 1e-4F));
    EXPECT_THAT(column("ElTyp"), ElementsAre(2, 2, 1, 1));
    members->First();
    // These bits are set while the member takes its values from a named element and cleared once
    // the name is emptied, as the end of the test shows.
    EXPECT_EQ(members->integer("AttrBits") & 0x78, 0x78);

    // Nine openings of 2.343 take about 21.1 from a wall of 10, so row 3 is reported. The
    // lower-case name in row 4 still means the group itself.
    put(members, {7, "G", 1}, {{"ElKurzBez", ""}, {"AnzBT", 9}});
    put(members, {7, "G", 4}, {{"ElGruppe", 7}, {"ElKurzBez", "g"}});
    EXPECT_EQ(components.calculate(project), Outcome::Incomplete);
    EXPECT_THAT(messages(), ElementsAre("3: 7|G|3|1|AW1", "4: 7|G|4|7|g"));
    members->First();
    EXPECT_EQ(members->integer("AttrBits") & 0x78, 0);
}

TEST_F(Components, ACalculationStoresTheLinesThatAnEditorOnlyUpdated) {
    element()->seek({1, "AW1"});
    const corelib::RecordsetPtr layers = components.Wand(project);
    layers->seek({1, "AW1", 2});
    layers->setValue("BsGruppe", 10);
    layers->update();
    components.calculate(project);
    EXPECT_THAT(stored("BT_Wandschicht", {1, "AW1"}, "BsGruppe"), ElementsAre(1, 10, 5, 1));
}

TEST_F(Components, ADeletedElementTakesItsLayersAlongAndIsNotBroughtBack) {
    element()->seek({1, "AW1"});
    element()->del();
    // The deleted element's keys are put back into the recordset; calculating must not write a new
    // row from them.
    element()->setTemplate({1, "AW1"});
    EXPECT_EQ(components.calculate(project), Outcome::NoElement);
    EXPECT_THAT(stored("BT_Element", {1, "AW1"}, "kWert"), IsEmpty());
    EXPECT_THAT(stored("BT_Wandschicht", {1, "AW1"}, "Dicke"), IsEmpty());
}

TEST_F(Components, TheSamplesAreCalculatedAndFreeOfFindings) {
    components.Baustoff(catalogue)->readBlock(0);
    EXPECT_GE(components.Baustoff(catalogue)->BlockSize(), 100);
    for (const auto kind : {project, catalogue}) {
        const corelib::RecordsetPtr elements = components.Element(kind);
        for (bool more = elements->readBlock(0); more; more = elements->Next()) {
            const corelib::Values before = elements->Template();
            // The loop steps through the same elements that are calculated, so calculate has to
            // leave the position alone. The unchanged record shows that the samples are stored
            // with their calculated results.
            EXPECT_EQ(components.calculate(kind), Outcome::Valid);
            EXPECT_EQ(elements->Template(), before);
            EXPECT_LE(elements->real("WasserW"), elements->real("WasserS")) << PrintToString(elements->text("Name"));
        }
    }
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(Components, MisuseIsRefused) {
    EXPECT_THAT(errorOf([] { ZqCalc().Element(project); }).description(), HasText("isn't initialized"));
    EXPECT_THAT(errorOf([&] { components.Wand(corelib::ZqDbKind_Last); }).description(), HasText("unknown eKind"));
}

TEST(ComponentsCatalogue, ADamagedCatalogueIsRefusedByItsNameAndCauseAndNothingIsChanged) {
    corelib::createDefaultEnvironment();
    const QString cataloguePath = corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3";
    const QString componentsPath = tempPath("Haus.zq3/Haus_BT.zq3");
    partscalc::createCatalogue(cataloguePath);
    partscalc::createExampleFile(componentsPath);
    {
        // Opened once with its sound catalogue, as every file that the user has worked on was.
        corehub::CZqDbContainer container;
        ZqCalc().init(container, componentsPath);
    }
    // Hashed after the first opening, so that anything that opening writes is not taken for a
    // change by a refused one.
    const QByteArray components = hashOf(componentsPath);

    for (const DamagedCopy& each : damagedDatabaseCopies(cataloguePath, "bt_baustoff")) {
        SCOPED_TRACE(each.damage);
        core::writeFile(cataloguePath, each.bytes);
        // A new container for each damage, so that no connection from the round before hides the
        // damaged bytes.
        corehub::CZqDbContainer container;
        ZqCalc calc;
        EXPECT_THAT(refusalOf([&] { calc.init(container, componentsPath); }),
                    AllOf(HasText("Die Datei 'Katalog_BT.zq3' im Ordner"), HasText(each.cause)));
        // Compared inside EXPECT_TRUE, which keeps a failure from printing the whole file.
        EXPECT_TRUE(core::readFile(cataloguePath) == each.bytes);
        EXPECT_TRUE(hashOf(componentsPath) == components);
    }
}

}  // namespace
}  // namespace partscalc
