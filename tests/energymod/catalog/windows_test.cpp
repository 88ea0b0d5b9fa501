/*
 * Opens the plant, product, picture and exchange windows on a seeded project and checks what they
 * show, take over, store and refuse. The fixture fills the catalogue with the standard plants and
 * one boiler maker, whose first product lacks values. Windows and tests share the recordsets of
 * data: moving the product grid moves its recordset, so a test can read the selection there, while
 * checks that must not disturb it go through a clone. Answers and file names are laid out in ui()
 * before the step that asks for them, and settle() follows a change whose effect is to be seen.
 */
#include "../../support/metafile.h"
#include "../energy_fixture.h"
#include "corelib/records/recordset_functions.h"
#include "corelib/xml/document.h"
#include "energymod/catalog/calc_listing.h"
#include "energymod/catalog/exchange_window.h"
#include "energymod/catalog/picture_catalogue.h"
#include "energymod/catalog/plant_catalogue.h"
#include "energymod/catalog/product_archive.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/pages/plant/catalogue_access.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/chart/chart_view.h"
#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/forms/panel.h"
#include "platform/forms/picture_file.h"
#include "uikit/grid/grid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include <set>

namespace energymod {
namespace {

using corelib::ZqDbKind_Catalog;
using testing_support::control;
using testing_support::put;

// Searches the whole form, hidden buttons included, and compares captions without the shortcut
// mark &. Throws when none fits, which ends the test instead of handing out a null.
QPushButton& button(const QWidget& form, const QString& text) {
    for (QPushButton* candidate : form.findChildren<QPushButton*>())
        if (candidate->text().remove('&') == text)
            return *candidate;
    throw std::runtime_error("no button " + text.toStdString());
}

/// The dialog's buttons from left to right, "|" standing for free room between them or at an end of the row.
QStringList buttonRow(const QWidget& form) {
    // The widget that holds Übernehmen is taken as the row, so the form needs such a button.
    // Buttons nested deeper in that row are left out.
    const QWidget& row = *button(form, "Übernehmen").parentWidget();
    QList<QPushButton*> buttons = row.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    // findChildren lists the buttons as the object tree has them, so they are put in order of
    // their place on the screen.
    std::ranges::sort(buttons, {}, [](const QPushButton* shown) { return shown->x(); });
    constexpr int room = 40;
    QStringList texts;
    // Starts at the left edge, so free room before the first button counts too. With buttons at 0
    // to 79, 86 to 165 and 300 to 379 the gaps are 7 and 135, which gives a bar before the third
    // one; a row 390 wide adds none at its end.
    int end = 0;
    for (const QPushButton* shown : buttons) {
        if (shown->x() - end > room)
            texts << "|";
        texts << shown->text().remove('&');
        end = shown->geometry().right();
    }
    if (row.width() - end > room)
        texts << "|";
    return texts;
}

class CatalogueWindows : public EnergyHub {
protected:
    CatalogueWindows() {
        seedStandardPlants(*data->EVCalc().ZqConnection(ZqDbKind_Catalog));
        data->Variante(ZqDbKind_Catalog)->readBlockOf({"DIN"});
        put(data->ProdHerst(), {"Kessel", "ABC"}, {{"Name", "Abc Heiztechnik"}, {"RevDat", "20240110"}});
        put(data->ProdHauptI(), {"Kessel", "ABC", 1}, {{"Bez", "Brennwert"}});
        // Has no XML and so no values, in contrast to product 2; this is the pair that the
        // takeover button is tested on.
        put(data->ProdHauptII(), {"Kessel", "ABC", 1, 1}, {{"Bez", "Ohne Werte"}});
        put(data->ProdHauptII(), {"Kessel", "ABC", 1, 2},
            {{"Bez", "BW 24"}, {"XML", defaultProductXML("Kessel")}, {"Beschreibung", "Ein Kessel"}});
        // From the group down to the product, after the rows are written, so that the recordsets
        // the windows share see them.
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
    // The preset names the product without values, so the window opens with a choice that it must
    // not let through.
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
    // Names in mixed case with five endings. jpeg and png are not expected in the list, and a.wmf
    // comes before B.bmp although a capital sorts first by character code.
    for (const char* name : {"B.bmp", "a.wmf", "c.JPG", "d.jpeg", "e.png"})
        core::writeFile(core::joinPath(folder, name), "x");
    EXPECT_THAT(plantPictures(folder), testing::ElementsAre("a.wmf", "B.bmp", "c.JPG"));
    // The first size is the picture's, the second the room for it. At 200 by 150 it grows by a
    // factor of 1.5 to 300 by 225, although 400 by 300 would fit; 1600 by 600 is shrunk by 4, the
    // larger of the factors 4 and 2, to 400 by 150.
    EXPECT_EQ(shownPictureSize({400, 300}, {400, 300}), QSize(400, 300));
    EXPECT_EQ(shownPictureSize({200, 150}, {400, 300}), QSize(300, 225));
    EXPECT_EQ(shownPictureSize({1600, 600}, {400, 300}), QSize(400, 150));

    // Preset in small letters and given back in the spelling of the file on disk.
    frmBilderKatalog dialog("c.jpg");
    testing_support::show(dialog);
    testing_support::expectTidy(dialog, "picture_catalogue");
    dialog.accept();
    EXPECT_EQ(dialog.chosen(), "c.JPG");
    dialog.cm().Free();
}

TEST_F(CatalogueWindows, AMetafilePictureIsShownAndOneThatCannotBeIsToldApartFromAMissingOne) {
    const QByteArray drawing =
        testing_support::MetafileWriter(2000, 1000).brush(0x336699).rectangle(0, 0, 2000, 1000).bytes();
    // Cut off after 60 bytes: the file exists but cannot be drawn, which the page has to tell
    // apart from no file.
    const QByteArray damaged = drawing.left(60);
    core::makeFolder(productPictureFolder());
    core::writeFile(core::joinPath(productPictureFolder(), "bw24.wmf"), drawing);
    core::writeFile(core::joinPath(productPictureFolder(), "kaputt.wmf"), damaged);
    core::makeFolder(plantPictureFolder());
    core::writeFile(core::joinPath(plantPictureFolder(), "anlage.wmf"), drawing);
    core::writeFile(core::joinPath(plantPictureFolder(), "kaputt.wmf"), damaged);

    CEVUC4701ProdTBesch page(*data);
    testing_support::show(page, {600, 400});
    // Stores the name on the product, refreshes the page and gives one text for either outcome:
    // the message if the label shows, else the colour in the middle of the picture, such as
    // #336699.
    const auto productShows = [&](const QString& name) {
        put(data->ProdHauptII(), {"Kessel", "ABC", 1, 2}, {{"Bild", name}});
        page.RefreshUC();
        testing_support::settle();
        const auto& label = control<QLabel>(page, "lblNoPic");
        if (label.isVisible())
            return label.text();
        const QImage shown = control<QLabel>(page, "picBild").pixmap().toImage();
        return shown.pixelColor(shown.rect().center()).name();
    };
    EXPECT_EQ(productShows("bw24.wmf"), "#336699");
    // Drawn at the size shown, not enlarged from its own: what shows is the drawing made at that size.
    const QByteArray halves = testing_support::MetafileWriter(2000, 1000)
                                  .brush(0xff0000)
                                  .rectangle(0, 0, 1000, 1000)
                                  .brush(0x0000ff)
                                  .rectangle(1000, 0, 2000, 1000)
                                  .bytes();
    core::writeFile(core::joinPath(productPictureFolder(), "halves.wmf"), halves);
    // Called for what it puts on the page; the colour it returns is taken where the two halves
    // meet and is of no use here.
    productShows("halves.wmf");
    const QImage drawn = control<QLabel>(page, "picBild").pixmap().toImage();
    EXPECT_GT(drawn.width(), 192) << "larger than its own size of 2 by 1 inches";
    // QImage compares the format as well, so the expected picture is first brought to that of the
    // shown one.
    EXPECT_EQ(drawn, forms::readPicture(halves, drawn.size()).image.convertToFormat(drawn.format()));
    EXPECT_EQ(productShows("kaputt.wmf"), "Die Bilddatei kann nicht angezeigt werden.");
    EXPECT_EQ(productShows("fehlt.wmf"), "Hersteller hat für dieses Produkt kein Bild bereitgestellt.");

    frmBilderKatalog dialog("anlage.wmf");
    testing_support::show(dialog);
    const auto& picture = control<QLabel>(dialog, "picSchema");
    const QImage shown = picture.pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(shown.rect().center()).name(), "#336699");
    // Row 0 stands for no picture, so anlage.wmf is row 1 and the damaged file row 2.
    control<uikit::Grid>(dialog, "zqKatalog").ZqRedrawAll({.CurrentRow = 2});
    testing_support::settle();
    EXPECT_EQ(picture.text(), "Die Bilddatei kann nicht angezeigt werden.");
    control<uikit::Grid>(dialog, "zqKatalog").ZqRedrawAll({.CurrentRow = 0});
    testing_support::settle();
    EXPECT_TRUE(picture.text().isEmpty() && picture.pixmap().isNull()) << "kein Anlagenbild";
    dialog.reject();
    dialog.cm().Free();
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

int plantRows(const frmKatalog&) {
    return 50;
}

/// Moves the plant list to the plant of that name.
void selectPlant(frmKatalog& dialog, const QString& name) {
    auto& list = control<uikit::Grid>(dialog, "zqKatalog");
    for (int row = 0; row < plantRows(dialog); ++row) {
        list.ZqRedrawAll({.CurrentRow = row});
        // A row past the end is not taken by the grid, so its current row then differs from the
        // one asked for and the walk ends with a failure.
        if (list.GetCurrentZqDsRow() != row)
            break;
        if (dialog.selectedPlant() == name)
            return;
    }
    ADD_FAILURE() << "no plant " << name.toStdString();
}

TEST_F(CatalogueWindows, APlantStoredFromOneVariantGivesAnotherOfTheSameBuildingTheSameFactor) {
    enterHouse(*data);
    put(data->Variante(), {"Variante 1"}, {{"aAnlageKat", "Meine Anlage"}, {"eLuftAnlage", 2}});
    // One strand per kind, so that the stored plant has no gap and the count at the end can ask
    // for one of each.
    for (const plant::PlantKind kind : plant::plantKinds)
        data->EVCalc4701().createDefaultStrang("Variante 1", kind, "Strang 1");
    data->calcEnEVAll();
    const float factor = data->Variante()->single("feP");
    // Two factors of 0 would agree as well, so this has to be a real figure.
    ASSERT_GT(factor, 0);
    // Puts the plant of the current variant into the catalogue, where the window below finds it.
    plantCatalogues().buttons.at(1).run(*data);

    // The same building in a second variant.
    data->transact([&] {
        for (const auto& table : {data->Variante(), data->EVCalc().Fassade()}) {
            const auto rows = table->clone();
            ASSERT_TRUE(rows->readBlockOf({"Variante 1"}));
            // Copies the row and changes the first value, which is the variant's name in the key,
            // so update() writes a second row beside the first.
            corelib::Values values = rows->Template();
            values[0] = "Variante 2";
            rows->setTemplate(values);
            // A table without the column gives a negative number here. Where the column exists it
            // is cleared, so that the factor compared at the end must come from the new
            // calculation.
            if (rows->Column("feP") >= 0)
                rows->setValue("feP", 0);
            rows->update();
        }
    });
    enterHouse(*data, "Variante 2");
    select(CVLIndizes_t_("Variante 2"));
    {
        frmKatalog dialog(*data);
        testing_support::show(dialog);
        selectPlant(dialog, "Meine Anlage");
        dialog.accept();
    }
    data->calcEnEVAll();
    EXPECT_EQ(data->Variante()->text("Variante"), "Variante 2");
    for (const plant::PlantKind kind : plant::plantKinds)
        EXPECT_EQ(data->EVCalc4701().tables().strands(plant::TableSet::Project, kind).size(), 1u);
    EXPECT_FLOAT_EQ(data->Variante()->single("feP"), factor);
}

TEST_F(CatalogueWindows, TheSelectedPlantGoesToAFileAndComesBack) {
    const QString file = testing_support::tempPath("EV_Anlage.zqd");
    const QString name = standardPlants().at(3).name;
    frmKatalog dialog(*data);
    testing_support::show(dialog);
    selectPlant(dialog, name);
    auto& list = control<uikit::Grid>(dialog, "zqKatalog");
    testing_support::ui().files = {file};
    Q_EMIT list.OnExport();
    const QByteArray bytes = core::readFile(file);
    // The file may be UTF-8 or UTF-16; it is decoded first, since the names could not be found in
    // two-byte text.
    const QString written = bytes.startsWith("<") ? QString::fromUtf8(bytes) : core::fromUtf16LE(bytes);
    EXPECT_TRUE(written.contains("04 - BW-Kessel")) << written.left(2000).toStdString();
    EXPECT_FALSE(written.contains("01 - NT-Kessel"));

    // Deletes through a clone, so the window's own recordset is not moved under it. The plant must
    // be gone before the import, or finding it afterwards would prove nothing.
    const auto catalogue = data->Variante(ZqDbKind_Catalog)->clone();
    ASSERT_TRUE(catalogue->seek({"DIN", name}));
    catalogue->readBlock(2);
    catalogue->delBlock();
    EXPECT_FALSE(data->EVCalc4701().tables().findCataloguePlant(name));
    testing_support::ui().files = {file};
    Q_EMIT list.OnImport();
    EXPECT_TRUE(data->EVCalc4701().tables().findCataloguePlant(name));
    EXPECT_EQ(testing_support::ui().shown(), "");
    dialog.cm().Free();
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, EveryProductPageAndTheExchangeWindowAreTidy) {
    for (const QString group : {"Kessel", "Speicher", "Solaranlagen"}) {
        std::unique_ptr<ProductDataPage> page(ProductDataPage::create(*data, group));
        ASSERT_TRUE(page) << group.toStdString();
        testing_support::show(*page, {640, 420});
        testing_support::expectTidy(*page, "product_page_" + group);
        page->cm().Free();
    }
    // A group without a page of its own gives null, which callers have to allow for.
    EXPECT_FALSE(ProductDataPage::create(*data, "Wärmepumpen"));

    frmImExport window(*data, frmImExport::Mode::Import);
    window.ShowAction("Komponententyp   :Kessel\r\nHersteller       :Abc Heiztechnik\r\nWarenhauptgruppe :Brennwert\r\n"
                      "Produkt          :BW 24\r\n");
    testing_support::show(window);
    testing_support::expectTidy(window, "exchange_window");
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, TheHiddenKeysWriteTheListingsAndCloseTheCatalogue) {
    enterHouse(*data);
    data->calcEnEVAll();
    const auto variant = data->EVCalc4701().tables().variant();
    const QString folder = data->projectFolder();
    {
        frmKatalog dialog(*data);
        testing_support::show(dialog);
        QTest::keyClick(&dialog, Qt::Key_A, Qt::ControlModifier);
        EXPECT_TRUE(dialog.isVisible()) << "Ctrl+A alone does nothing";
        // Y together with Ctrl, Alt and Shift both writes the listings and closes the window, so
        // the files are looked for afterwards.
        QTest::keyClick(&dialog, Qt::Key_Y, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        EXPECT_FALSE(dialog.isVisible());
        dialog.cm().Free();
    }
    EXPECT_TRUE(core::fileExists(core::joinPath(folder, "40-100.txt")));
    EXPECT_TRUE(core::fileExists(core::joinPath(folder, "90-300.txt")));
    const QStringList summary =
        core::fromWindows1252(core::readFile(core::joinPath(folder, "DeltaAll.txt"))).split("\r\n");
    // Twelve lines of heading come first, then at least 79 more; the one at index 90 holds zeros.
    ASSERT_GE(summary.size(), 12 + 79);
    EXPECT_EQ(summary[4], "An\t100\t150\t200\t300\t");
    EXPECT_TRUE(summary[12].startsWith("01\t")) << summary[12].toStdString();
    EXPECT_EQ(summary[12 + 78], "0\t0\t0\t0");
    // The sweep set floor area and demands only on its scratch copy.
    EXPECT_TRUE(data->EVCalc4701().tables().variant() == variant);
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, AnEditedValueIsStoredAsTheWholeProductWithTheMakersTexts) {
    // The switch belongs to the whole program, so it is set before the page is built and put back
    // as soon as the typing is done.
    editFlag() = true;
    ASSERT_TRUE(data->ProdHauptII()->seek({"Kessel", "ABC", 1, 2}));
    std::unique_ptr<ProductDataPage> page(ProductDataPage::create(*data, "Kessel"));
    testing_support::show(*page, {640, 420});
    testing_support::enter(control<QWidget>(*page, "zqLeistung"), "24,5");
    // Efficiencies are typed in per cent and kept as fractions, as the boiler reads them.
    testing_support::enter(control<QWidget>(*page, "zqEta30"), "97");
    // The auxiliary powers carry the page's own unit text, while their figure stays the power in kW.
    for (const char* name : {"zqqelekH", "zqqelekTW"})
        EXPECT_EQ(forms::unitLabelOf(&control<QWidget>(*page, name))->text(), "kWh/m²a") << name;
    testing_support::enter(control<QWidget>(*page, "zqqelekH"), "0,12");
    editFlag() = false;
    page->cm().Free();

    corelib::CZqXml xml;
    // Read through a clone, so the check sees the stored row and not the page's state.
    const auto product = data->ProdHauptII()->clone();
    ASSERT_TRUE(product->seek({"Kessel", "ABC", 1, 2}));
    ASSERT_TRUE(xml.initXML(product->text("XML"), 100));
    ASSERT_TRUE(xml.takeFirstBranch("Kessel"));
    // 24.5 has an exact binary form and can be compared directly; 0.97 and 0.12 have none, hence
    // the tolerance.
    EXPECT_EQ(xml.leaveNumber("Q"), 24.5);
    EXPECT_NEAR(xml.leaveNumber("Eta30"), 0.97, 1e-6);
    EXPECT_NEAR(xml.leaveNumber("PHE"), 0.12, 1e-6);
    EXPECT_EQ(xml.leaveInt("CalcValue"), 4);
    // These texts were not typed on the page: they come from the maker's Name and the product's
    // Bez.
    EXPECT_EQ(xml.leaveText("Hersteller"), "Abc Heiztechnik");
    EXPECT_EQ(xml.leaveText("HerstellerTyp"), "BW 24");
}

TEST_F(CatalogueWindows, TheCarriersOfTheVariantComeLargestFirst) {
    enterHouse(*data);
    data->calcEnEVAll();
    EXPECT_TRUE(GetETraegerList(*data).empty());
    data->EVCalc4701().createDefaultStrang("Variante 1", plant::PlantKind::Heating, "Strang 1");
    data->calcEnEVAll();
    EXPECT_THAT(GetETraegerList(*data), testing::ElementsAre(plant::Carrier::Oil, plant::Carrier::Electricity));
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, ANewProductGetsTheDocumentOfADefaultComponentOfItsGroup) {
    // Stored without XML, so the document found at the end must have been made by the window.
    put(data->ProdHauptII(), {"Kessel", "ABC", 1, 3}, {{"Bez", "Neu"}});
    corelib::ReadZqRsMembers(
        {data->Prod().get(), data->ProdHerst().get(), data->ProdHauptI().get(), data->ProdHauptII().get()});
    // Without a preset the window is there for browsing: the groups can be changed and nothing can
    // be taken over.
    frmHerstKat dialog(*data, std::nullopt);
    testing_support::show(dialog);
    auto& products = control<uikit::Grid>(dialog, "zqProdII");
    products.ZqRedrawAll({.CurrentRow = 2});
    ASSERT_EQ(data->ProdHauptII()->integer("IndexHII"), 3);
    // Nothing is typed here, so the signal that follows a changed row is sent by hand. The check
    // before it makes sure that the recordset stands on product 3 and not on a product that has
    // values.
    Q_EMIT products.OnAfterUpdate(1, 2, true, 2);
    dialog.cm().Free();

    const auto product = data->ProdHauptII()->clone();
    ASSERT_TRUE(product->seek({"Kessel", "ABC", 1, 3}));
    EXPECT_EQ(product->text("XML"), defaultProductXML("Kessel"));
    corelib::CZqXml xml;
    ASSERT_TRUE(xml.initXML(product->text("XML"), 100));
    ASSERT_TRUE(xml.takeFirstBranch("Kessel"));
    EXPECT_EQ(xml.leaveInt("Typ"), 2) << "a low-temperature boiler";
    EXPECT_FALSE(button(dialog, "Übernehmen").isEnabled()) << "nothing is taken over without a preset";
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, APresetMakerThatIsGoneShowsTheFirstAndClosingKeepsThePreset) {
    // XYZ is not in the catalogue; the window falls back to ABC and its first product.
    const ProductChoice preset{"Kessel", {"XYZ", 1, 1}};
    std::optional<ProductChoice> chosen;
    {
        // The handler just looks and takes nothing over, so InitForm has to give back the preset,
        // not the rows shown meanwhile.
        const testing_support::NextDialog check([&](QDialog& dialog) {
            EXPECT_EQ(data->ProdHerst()->text("HsKurz"), "ABC");
            EXPECT_EQ(data->ProdHauptII()->text("Bez"), "Ohne Werte");
            // A caller that asked for one group must not get a product of another, so the list of
            // groups is locked.
            EXPECT_FALSE(control<uikit::Grid>(dialog, "zqGruppe").isEnabled());
        });
        chosen = frmHerstKat::InitForm(*data, preset);
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->key.KeyProdHerst, "XYZ");
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

TEST_F(CatalogueWindows, OnlyTheUsersOwnPlantsCanBeDeleted) {
    // Three levels, with the key growing by one part at each: plant, kind, strand.
    put(data->Variante(ZqDbKind_Catalog), {"DIN", "Zz Meine"});
    put(data->Anlage(ZqDbKind_Catalog), {"DIN", "Zz Meine", "H"});
    put(data->Strang(ZqDbKind_Catalog), {"DIN", "Zz Meine", "H", "Strang 1"});
    frmKatalog dialog(*data);
    testing_support::show(dialog);
    // Yes for both attempts, so that the refusal comes from the catalogue and not from the answer.
    testing_support::ui().answers = {core::Answer::Yes, core::Answer::Yes};

    selectPlant(dialog, standardPlants().front().name);
    dialog.cm().MultiDeleteZqTreGrd("zqKatalog");
    EXPECT_THAT(testing_support::ui().shown(), testing_support::HasText("können nicht gelöscht werden!"));
    EXPECT_TRUE(data->EVCalc4701().tables().findCataloguePlant(standardPlants().front().name));

    selectPlant(dialog, "Zz Meine");
    dialog.cm().MultiDeleteZqTreGrd("zqKatalog");
    EXPECT_FALSE(data->EVCalc4701().tables().findCataloguePlant("Zz Meine"));
    // The strand rows are looked up as well, since a plant that is gone could still leave them
    // behind.
    const auto strands = data->Strang(ZqDbKind_Catalog)->clone();
    EXPECT_FALSE(strands->readBlockOf({"DIN", "Zz Meine"}));
    dialog.cm().Free();
}

TEST_F(CatalogueWindows, APlantOfTheUsersShowsEmptyTabsWhereOnlyTheExamplesHaveFigures) {
    put(data->Variante(ZqDbKind_Catalog), {"DIN", "Zz Meine"});
    frmKatalog dialog(*data);
    testing_support::show(dialog);
    auto& tabs = *dialog.findChild<QTabWidget*>();
    // Gives class and object name of whatever is visible, so a failure tells which control was
    // left on the tab.
    const auto shownOnTab = [&](int tab) {
        tabs.setCurrentIndex(tab);
        testing_support::settle();
        QStringList shown;
        for (const QWidget* widget : tabs.currentWidget()->findChildren<QWidget*>())
            if (widget->isVisible())
                shown << widget->metaObject()->className() + QString(" ") + widget->objectName();
        return shown;
    };
    for (const int tab : {4, 5}) {
        // First the plant without figures, then the example on the same tab, so the second part
        // also shows that the tab fills again.
        selectPlant(dialog, "Zz Meine");
        EXPECT_THAT(shownOnTab(tab), testing::IsEmpty()) << tabs.tabText(tab).toStdString();
        selectPlant(dialog, standardPlants().front().name);
        EXPECT_THAT(shownOnTab(tab), testing::Not(testing::IsEmpty())) << tabs.tabText(tab).toStdString();
    }
    dialog.cm().Free();
}

TEST_F(CatalogueWindows, AnExampleShowsOnlyTheFiguresThatAreShippedAndSaysSoWhenThereAreNone) {
    frmKatalog dialog(*data);
    testing_support::show(dialog, {800, 680});
    auto& tabs = *dialog.findChild<QTabWidget*>();
    auto& table = control<uikit::Grid>(dialog, "zqAnlageData");
    const auto& chart = control<chart::ChartView>(dialog, "Pesgoa1");
    const auto note = [&] {
        for (const QLabel* label : tabs.currentWidget()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains("keine Aufwandszahlen"))
                return true;
        return false;
    };
    // The first example ships the figures of one demand only: one row, one curve, one legend entry.
    selectPlant(dialog, "01 - NT-Kessel mit zentraler TW-Erwärmung");
    tabs.setCurrentIndex(4);
    testing_support::settle();
    // Several grid rows can belong to one record, and a row that belongs to none gives a negative
    // number. The set counts records, not grid rows.
    std::set<int> rows;
    for (int row = 0; row < 20; ++row)
        if (const int shown = table.RowToZqDsRow(row); shown >= 0)
            rows.insert(shown);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_TRUE(table.isVisible());
    EXPECT_FALSE(note());
    tabs.setCurrentIndex(5);
    testing_support::settle();
    // std::get throws if the chart is of another kind, so this checks that too.
    const auto& curves = std::get<chart::XYChart>(chart.chart()).curves;
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].name, "40 kWh/m²a");
    EXPECT_FALSE(note());

    // The third ships none: neither empty headings nor an empty plot, but a word.
    selectPlant(dialog, "03 - BW-Kessel und solar unterstütze TW-Erwärmung");
    for (const int tab : {4, 5}) {
        tabs.setCurrentIndex(tab);
        testing_support::settle();
        EXPECT_TRUE(note()) << tab;
        EXPECT_FALSE(table.isVisible() || chart.isVisible()) << tab;
        testing_support::expectTidy(dialog, QString("plant_catalogue_without_figures_%1").arg(tab));
    }
    dialog.cm().Free();
}

}  // namespace
}  // namespace energymod

namespace energymod {
namespace {

/// The catalogue's edit switch on while it lives; it is one for the whole program.
struct EditSwitch {
    EditSwitch() { editFlag() = true; }
    // Runs also when an ASSERT leaves the test early, so the next test does not find the catalogue
    // in edit mode.
    ~EditSwitch() { editFlag() = false; }
};

// cellRect is measured in the viewport, so the click goes there and not to the grid around it.
// Column first, then row.
void clickCell(uikit::Grid& grid, int col, int row) {
    QTest::mouseClick(grid.engine().viewport(), Qt::LeftButton, {}, grid.engine().cellRect({col, row}).center());
    testing_support::settle();
}

TEST_F(CatalogueWindows, AGroupWithoutMakerHasNoPictureToMissAndNothingToExportAndTheFileDialogsStartInTheDocuments) {
    frmHerstKat dialog(*data, std::nullopt);
    testing_support::show(dialog);
    auto& ui = testing_support::ui();
    auto& groups = control<uikit::Grid>(dialog, "zqGruppe");

    clickCell(groups, 0, 1);
    ASSERT_EQ(data->Prod()->text("ProdName"), "Solaranlagen");
    ASSERT_TRUE(data->ProdHerst()->isEmpty());
    const auto missingPicture = [&] {
        return std::ranges::any_of(dialog.findChildren<QLabel*>("lblNoPic"),
                                   [](const QLabel* label) { return label->isVisible(); });
    };
    EXPECT_FALSE(missingPicture()) << "no product, so no picture is missing";
    testing_support::click(dialog, "Exportieren");
    EXPECT_THAT(ui.shown(), testing_support::HasText("kein Hersteller gewählt"));
    EXPECT_THAT(ui.fileRequests, testing::IsEmpty()) << "nothing to export, nothing to ask for";

    // Back to the boilers, whose first product has no picture name; now the message is due and the
    // export has a maker.
    clickCell(groups, 0, 0);
    EXPECT_TRUE(missingPicture());
    testing_support::click(dialog, "Exportieren");
    testing_support::click(dialog, "Importieren");
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    // The export suggests the maker's key as file name, the import offers just the folder.
    EXPECT_EQ(ui.fileRequests[0].start, core::joinPath(core::documentsFolder(), "ABC.zzq"));
    EXPECT_EQ(ui.fileRequests[1].start, core::documentsFolder());
    dialog.cm().Free();
}

TEST_F(CatalogueWindows, AMainGroupLeftWithoutANameIsNotKeptUnaskedAndEscapeInAGridDoesNotCloseTheCatalogue) {
    using testing_support::press;
    using testing_support::type;
    // Declared before the window and so destroyed after it: edit mode holds for the window's whole
    // life.
    const EditSwitch editing;
    frmHerstKat dialog(*data, std::nullopt);
    testing_support::show(dialog);
    auto& groups = control<uikit::Grid>(dialog, "zqGruppe");
    auto& makers = control<uikit::Grid>(dialog, "zqHerst");
    auto& mainGroups = control<uikit::Grid>(dialog, "zqProdI");
    groups.ZqRedrawAll({.CurrentRow = 1});
    ASSERT_EQ(data->Prod()->text("ProdName"), "Solaranlagen");

    clickCell(makers, 0, 0);
    type("ABC");
    press(Qt::Key_Tab);
    type("Testfirma");
    press(Qt::Key_Return);
    clickCell(mainGroups, 0, 0);
    type("1");
    press(Qt::Key_Tab);
    type("Flachkollektoren");
    press(Qt::Key_Return);
    // Enter has moved on to the new row below; Escape there leaves the catalogue open.
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "on the new row";

    // Escape while a cell is being edited gives the cell its old text back and leaves the catalogue open.
    clickCell(mainGroups, 1, 0);
    type("X");
    press(Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "in an edited cell";

    // A row that has only its index is not kept without a word.
    clickCell(mainGroups, 0, 1);
    type("2");
    press(Qt::Key_Return);
    // Leaves the grid of the main groups while the row with index 2 still lacks its name.
    clickCell(makers, 1, 0);
    press(Qt::Key_Escape);
    // Answers the question about the nameless row, which closing brings up; with Yes the window
    // closes and the row is dropped.
    testing_support::ui().answers = {core::Answer::Yes};
    testing_support::click(dialog, "Schliessen");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(testing_support::ui().shown(), testing_support::HasText("Warenhauptgruppe 2"));
    dialog.cm().Free();

    const auto stored = data->ProdHauptI()->clone();
    ASSERT_TRUE(stored->readBlockOf({"Solaranlagen", "ABC"}));
    QStringList rows;
    for (int row = 0; row < stored->BlockSize(); ++row) {
        stored->goToPos(row);
        rows << stored->text("IndexHI") + " " + stored->text("Bez");
    }
    // Checks two things at once: row 2 was not stored, and the X typed before Escape did not reach
    // the name.
    EXPECT_EQ(rows, QStringList{"1 Flachkollektoren"});
}

TEST_F(CatalogueWindows, ANewProductTakenOverWithoutANameStaysUnasked) {
    using testing_support::press;
    const EditSwitch editing;
    frmHerstKat dialog(*data, ProductChoice{"Kessel", {"ABC", 1, 2}});
    testing_support::show(dialog);
    auto& products = control<uikit::Grid>(dialog, "zqProdII");
    // Products 1 and 2 take rows 0 and 1, so this is the empty row for a new one.
    clickCell(products, 0, 2);
    testing_support::type("3");
    press(Qt::Key_Return);
    // Enter has moved on, so the new product is made current again before it is taken over.
    clickCell(products, 0, 2);
    ASSERT_EQ(data->ProdHauptII()->integer("IndexHII"), 3);
    testing_support::click(dialog, "Übernehmen");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_THAT(testing_support::ui().shown(), testing::Not(testing_support::HasText("keine Bezeichnung")));
    dialog.cm().Free();
    EXPECT_TRUE(data->ProdHauptII()->clone()->seek({"Kessel", "ABC", 1, 3}));
}

TEST_F(CatalogueWindows, EachCataloguePlacesItsButtonsInItsOwnOrder) {
    frmKatalog plants(*data);
    frmHerstKat products(*data, std::nullopt);
    frmBilderKatalog pictures("");
    // A bar at the front means that the buttons stand to the right; one before Hilfe means that
    // just the help button does.
    const std::vector<std::pair<QDialog*, QStringList>> cases{
        {&plants, {"Schliessen", "Übernehmen", "|", "Hilfe"}},
        {&products, {"|", "Übernehmen", "Schliessen", "Importieren", "Exportieren", "Editieren", "Hilfe"}},
        {&pictures, {"Schliessen", "Übernehmen", "|", "Hilfe"}}};
    for (const auto& [dialog, row] : cases) {
        testing_support::show(*dialog);
        EXPECT_EQ(buttonRow(*dialog), row) << dialog->objectName().toStdString();
        dialog->reject();
    }
    plants.cm().Free();
    products.cm().Free();
    pictures.cm().Free();
}

}  // namespace
}  // namespace energymod
