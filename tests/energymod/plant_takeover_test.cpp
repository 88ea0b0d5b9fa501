/*
 * Drives the plant catalogue through a real energy window and checks what taking over a plant
 * leaves in the tree, on the plant page and in the stored tables. The fixture seeds the catalogue,
 * and its helpers open the dialog, pick a plant by name and read back tree children and visible
 * tabs. One test runs by both the menu and the page button; the others cover the page's current
 * tab and the codes of a plant stored from the tree. The tests depend on which node and variant
 * are current, so the order of selections matters.
 */
#include "energymod/catalog/plant_catalogue.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "energymod/tree/element_store.h"
#include "uikit/grid/grid.h"
#include "window_fixture.h"

#include <QTreeWidgetItem>

namespace energymod {
namespace {

using namespace testing_support;

// No test here creates this variant; they rely on it being there after SetUp, unlike "Elektrisch",
// which the last test adds.
const QString variantName = "Variante 1";

class PlantTakeOver : public EnergyWindow {
protected:
    void SetUp() override {
        EnergyWindow::SetUp();
        // Seeding comes before the block is read, so that the recordset is filled from a catalogue
        // that already holds the plants.
        seedStandardPlants(*data().EVCalc().ZqConnection(corelib::ZqDbKind_Catalog));
        data().Variante(corelib::ZqDbKind_Catalog)->readBlockOf({"DIN"});
    }

    /// As the user takes a plant of the catalogue, through the menu or through the button of the plant page.
    void takeOver(const QString& name, bool fromPage) const {
        select(CVLIndizes_t_(variantName, evAnlage));
        // The handler is set up before the click or command that opens the dialog. An ASSERT
        // inside it leaves only the lambda, so a wrong plant is never accepted; opened() is
        // checked separately below.
        const NextDialog catalogue([&](QDialog& dialog) {
            auto& form = dynamic_cast<frmKatalog&>(dialog);
            auto& list = control<uikit::Grid>(form, "zqKatalog");
            // Moves down row by row until the form reports the wanted name; the limit of 40 rows
            // ends the search for a name that is not listed.
            for (int row = 0; row < 40 && form.selectedPlant() != name; ++row)
                list.ZqRedrawAll({.CurrentRow = row});
            ASSERT_EQ(form.selectedPlant(), name);
            form.accept();
        });
        if (fromPage)
            click(window(), "Anlage holen...");
        else
            window().ABToolClick("Anlage");
        settle();
        ASSERT_TRUE(catalogue.opened());
    }

    QStringList childTexts(const CVLIndizes_t_& parent) const {
        QStringList texts;
        // A parent missing from the tree gives an empty list, just as one without children does.
        const QTreeWidgetItem* node = tree().view().FindNodeFromIndex(parent);
        for (int row = 0; node && row < node->childCount(); ++row)
            texts << node->child(row)->text(0);
        return texts;
    }

    QStringList tabsShown() const {
        QStringList texts;
        const auto& tabs = get<QTabBar>("tsCEVUC4701AnlageDef");
        for (int tab = 0; tab < tabs.count(); ++tab)
            if (tabs.isTabVisible(tab))
                texts << tabs.tabText(tab);
        return texts;
    }
};

class EachRoad : public PlantTakeOver, public testing::WithParamInterface<bool> {};

TEST_P(EachRoad, APlantTakenFromTheCatalogueShowsItsTabsAndStrandsAtOnce) {
    // Index 5 is the sixth plant, whose name starts with "06"; the check below catches a change in
    // the order of the standard plants.
    const QString withVentilation = standardPlants().at(5).name;
    ASSERT_TRUE(withVentilation.startsWith("06"));
    select(CVLIndizes_t_(variantName, evAnlage));
    ASSERT_FALSE(tabsShown().contains("Lüftung"));
    takeOver(withVentilation, GetParam());
    // Nothing is selected again after the take-over, so page and tree must have refreshed by
    // themselves.
    EXPECT_EQ(tabsShown(), QStringList({"Anlage", "Trinkwasser", "Lüftung", "Heizung"}));
    EXPECT_EQ(childTexts(CVLIndizes_t_(variantName, evAnlage)), QStringList({"Trinkwasser", "Lüftung", "Heizung"}));
    for (const ElemVar_t_ group : {evAnlageL, evAnlageH})
        EXPECT_EQ(childTexts(CVLIndizes_t_(variantName, group)), QStringList({"Strang : Strang 1"})) << group;
}

INSTANTIATE_TEST_SUITE_P(PlantTakeOver, EachRoad, testing::Values(false, true),
                         [](const auto& road) { return road.param ? "FromThePlantPage" : "FromTheMenu"; });

// The menu's command puts the plant page behind the catalogue and asks it for the strand last shown, which only a
// tab with a strand list can select; on the other tabs that request looked for a list among pages of another kind.
TEST_F(PlantTakeOver, TheCatalogueFromTheMenuAfterAStrandWasShownLeavesThePlantPageOnItsTab) {
    takeOver(standardPlants().front().name, false);
    const CVLIndizes_t_ strand(variantName, evStrangH, "Strang 1");
    for (const QString tab : {"Anlage", "Heizung", "Trinkwasser"}) {
        // Selecting the strand again in each round makes it the one last shown before the plant
        // node and the tab are opened.
        select(strand);
        select(CVLIndizes_t_(variantName, evAnlage));
        openTab("tsCEVUC4701AnlageDef", tab);
        const NextDialog catalogue([](QDialog& dialog) { click(dialog, "Schliessen"); });
        window().ABToolClick("Anlage");
        settle();
        EXPECT_TRUE(catalogue.opened()) << tab.toStdString();
        const auto& tabs = get<QTabBar>("tsCEVUC4701AnlageDef");
        EXPECT_EQ(tabs.tabText(tabs.currentIndex()), tab);
        EXPECT_THAT(ui().errors, testing::IsEmpty()) << tab.toStdString();
    }
}

TEST_F(PlantTakeOver, APlantStoredFromTheTreeAfterAPrintOfAllVariantsCarriesTheCodesOfItsOwnVariant) {
    // Calculates first, then reads the codes of whichever variant is current at the time of the
    // call.
    const auto codes = [&] {
        data().calcEnEVAll();
        return data().EVCalc4701().systematics().SYSWUeber;
    };
    const QString own = codes();
    CVLCommon_t_(data()).create({.m_sVariante = "Elektrisch"});
    data().Variante()->readBlockOf({"Elektrisch"});
    // The recordset and the plant calculation each hold a current variant, so both are moved
    // together here and below.
    data().EVCalc4701().setVariante("Elektrisch");
    bool hadNoPlant = true;
    ASSERT_TRUE(data().getAnlageFromKatalog(standardPlants().at(5).name, hadNoPlant));
    const QString electric = codes();
    // If both variants had equal codes, the final comparison could not tell them apart.
    ASSERT_NE(own, electric);

    // A print of all variants calculates each in turn and leaves the tables on the one shown.
    for (const QString& variant : {variantName, QString("Elektrisch")}) {
        data().Variante()->readBlockOf({variant});
        data().EVCalc4701().setVariante(variant);
        ASSERT_TRUE(data().calcEnEVAllUnshown());
    }
    // The loop ended on "Elektrisch". Going back without calling a calculation here is what puts
    // the stored codes to the test.
    data().Variante()->readBlockOf({variantName});
    data().EVCalc4701().setVariante(variantName);
    data().transact([&] {
        data().Variante()->setValue("aAnlageKat", "Eigene");
        data().Variante()->update();
    });
    tree().view().setFocus();
    settle();
    ASSERT_TRUE(tree().ABToolClick("tAddToCatalogVLT"));
    const auto stored = data().EVCalc4701().tables().findCataloguePlant("Eigene");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->sWUE, own);
}

}  // namespace
}  // namespace energymod
