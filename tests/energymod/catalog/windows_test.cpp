#include "../energy_fixture.h"
#include "corelib/records/recordset_functions.h"
#include "energymod/catalog/picture_catalogue.h"
#include "energymod/catalog/plant_catalogue.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "uikit/grid/grid.h"

#include <QPlainTextEdit>
#include <QTabWidget>

namespace energymod {
namespace {

using corelib::ZqDbKind_Catalog;
using testing_support::control;
using testing_support::put;

QPushButton& button(const QWidget& form, const QString& text) {
    for (QPushButton* candidate : form.findChildren<QPushButton*>())
        if (candidate->text().remove('&') == text)
            return *candidate;
    throw std::runtime_error("no button " + text.toStdString());
}

class CatalogueWindows : public EnergyHub {
protected:
    CatalogueWindows() {
        seedStandardPlants(*data->EVCalc().ZqConnection(ZqDbKind_Catalog));
        data->Variante(ZqDbKind_Catalog)->readBlockOf({"DIN"});
        put(data->ProdHerst(), {"Kessel", "ABC"}, {{"Name", "Abc Heiztechnik"}, {"RevDat", "20240110"}});
        put(data->ProdHauptI(), {"Kessel", "ABC", 1}, {{"Bez", "Brennwert"}});
        put(data->ProdHauptII(), {"Kessel", "ABC", 1, 1}, {{"Bez", "Ohne Werte"}});
        put(data->ProdHauptII(), {"Kessel", "ABC", 1, 2},
            {{"Bez", "BW 24"}, {"XML", defaultProductXML("Kessel")}, {"Beschreibung", "Ein Kessel"}});
        corelib::ReadZqRsMembers(
            {data->Prod().get(), data->ProdHerst().get(), data->ProdHauptI().get(), data->ProdHauptII().get()});
    }
};

TEST_F(CatalogueWindows, EveryTabOfThePlantCatalogueIsTidy) {
    frmKatalog dialog(*data);
    testing_support::show(dialog, {800, 680});
    auto& tabs = *dialog.findChild<QTabWidget*>();
    for (int tab = 0; tab < tabs.count(); ++tab) {
        tabs.setCurrentIndex(tab);
        testing_support::settle();
        testing_support::expectTidy(dialog, QString("plant_catalogue_%1").arg(tab));
    }
    tabs.setCurrentIndex(2);
    EXPECT_FALSE(dialog.findChild<QPlainTextEdit*>("txtBeschreibung3")->toPlainText().isEmpty());
    dialog.cm().Free();
}

TEST_F(CatalogueWindows, ATakenPlantGivesTheVariantItsStrands) {
    {
        frmKatalog dialog(*data);
        testing_support::show(dialog);
        EXPECT_EQ(dialog.selectedPlant(), standardPlants().front().name);
        dialog.accept();
    }
    const auto strands = data->EVCalc4701().tables().strands(plant::TableSet::Project, plant::PlantKind::Heating);
    ASSERT_EQ(strands.size(), 1u);
    EXPECT_EQ(data->Variante()->text("aAnlageKat"), standardPlants().front().name);
}

TEST_F(CatalogueWindows, TheBoilerIsPickedAndAProductWithoutValuesIsNot) {
    frmHerstKat dialog(*data, ProductChoice{"Kessel", {"ABC", 1, 1}});
    testing_support::show(dialog, {1000, 620});
    testing_support::expectTidy(dialog, "product_catalogue_description");
    auto& products = control<uikit::Grid>(dialog, "zqProdII");
    EXPECT_FALSE(button(dialog, "Übernehmen").isEnabled()) << "a product without values";
    products.ZqRedrawAll({.CurrentRow = 1});
    testing_support::settle();
    ASSERT_TRUE(button(dialog, "Übernehmen").isEnabled());
    dialog.findChild<QTabWidget*>("TabStrip1")->setCurrentIndex(1);
    testing_support::settle();
    testing_support::expectTidy(dialog, "product_catalogue_boiler");
    dialog.accept();
    dialog.cm().Free();
    EXPECT_EQ(data->ProdHauptII()->integer("IndexHII"), 2);
}

TEST_F(CatalogueWindows, PicturesAreListedByNameWhateverTheirCase) {
    const QString folder = plantPictureFolder();
    core::makeFolder(folder);
    for (const char* name : {"B.bmp", "a.wmf", "c.JPG", "d.jpeg", "e.png"})
        core::writeFile(core::joinPath(folder, name), "x");
    EXPECT_THAT(plantPictures(folder), testing::ElementsAre("a.wmf", "B.bmp", "c.JPG"));

    frmBilderKatalog dialog("c.jpg");
    testing_support::show(dialog);
    testing_support::expectTidy(dialog, "picture_catalogue");
    dialog.accept();
    EXPECT_EQ(dialog.chosen(), "c.JPG");
    dialog.cm().Free();
}

}  // namespace
}  // namespace energymod
