/*
 * Checks that the catalogue of a new installation can be used at once: a group that a plant page
 * asks for offers a product, the example products fill their data pages, and the figures of the
 * example collector arrive in a strand. The fixtures write a fresh catalogue file and reopen the
 * project before a test body runs. Modal windows are answered by a NextDialog object, which has to
 * exist before the call that opens the window and reports back through a variable of the test.
 */
#include "../window_fixture.h"
#include "corelib/xml/document.h"
#include "energymod/catalog/example_products.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/catalog/product_pages.h"
#include "energymod/pages/plant/frame/strand_editor.h"
#include "energymod/plant/generators/solar.h"
#include "energymod/plant/strand/strand.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/plant/variant/plant_tables.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/forms/controls.h"
#include "uikit/grid/grid.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>

namespace energymod {
namespace {

using namespace testing_support;

/// The energy catalogue as a first start of the program writes it.
void writeFirstStartCatalogue() {
    QFile::remove(EnergyProject::cataloguePath());
    energycalc::createCatalogue(EnergyProject::cataloguePath(), seedNewCatalogue);
}

// Compares the captions without the & that marks the shortcut key, so "&Hilfe" answers to "Hilfe".
// It returns a reference and throws when nothing matches, so callers need no null check.
QPushButton& button(const QWidget& form, const QString& text) {
    for (QPushButton* candidate : form.findChildren<QPushButton*>())
        if (candidate->text().remove('&') == text)
            return *candidate;
    throw std::runtime_error("no button " + text.toStdString());
}

/// Presses "Übernehmen" in the catalogue that opens next, once it offers that; the lists must show their rows whole.
NextDialog takeOver(bool& offered) {
    return NextDialog([&offered](QDialog& dialog) {
        for (const char* name : {"zqHerst", "zqProdI", "zqProdII"}) {
            gridctl::CZqUGCtrl& list = control<uikit::Grid>(dialog, name).engine();
            for (int row = 0; row < list.sheet().rowCount(); ++row)
                for (int col = 0; col < list.sheet().columnCount(); ++col)
                    EXPECT_TRUE(list.IsEntireCellTextVisible({col, row}))
                        << name << ' ' << col << ", " << row << ": " << list.fetch({col, row}).text().toStdString();
        }
        QPushButton& take = button(dialog, "Übernehmen");
        // Noted before the click, because the click can end the dialog; the caller asserts on the
        // flag once the dialog is gone.
        offered = take.isEnabled();
        if (offered)
            take.click();
    });
}

class FirstStartCatalogue : public EnergyHub {
protected:
    FirstStartCatalogue() {
        // The project is let go before its catalogue file is replaced; reopen() then loads it
        // anew.
        data.reset();
        writeFirstStartCatalogue();
        reopen();
    }
};

TEST_F(FirstStartCatalogue, EveryGroupThatAPlantPageAsksForOffersAProductToTakeOver) {
    struct Case {
        // Key of the product group, which can differ from the branch: a product of Solaranlagen is
        // read from the branch Solar.
        const char* group;
        const char* branch;  ///< of the component that reads the product
    };
    for (const Case& each : {Case{"Kessel", "Kessel"}, Case{"Solaranlagen", "Solar"}, Case{"Speicher", "Speicher"}}) {
        SCOPED_TRACE(each.group);
        // As a plant page asks on a first double click: its own group, no product yet.
        bool offered = false;
        std::optional<ProductChoice> chosen;
        {
            const NextDialog dialog = takeOver(offered);
            chosen = frmHerstKat::InitForm(*data, ProductChoice{each.group, {}});
        }
        ASSERT_TRUE(offered);
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->key.KeyProdHerst, exampleMakerKey);
        corelib::CZqXml xml;
        ASSERT_TRUE(xml.initXML(data->EVCalc4701().tables().productXML(each.group, chosen->key), 100));
        ASSERT_TRUE(xml.takeFirstBranch(each.branch));
        EXPECT_EQ(xml.leaveInt("CalcValue"), 4) << "values from the manufacturer catalogue";
        EXPECT_EQ(xml.leaveText("Hersteller"), exampleMakerName);
    }
    EXPECT_EQ(ui().shown(), "");
}

TEST_F(FirstStartCatalogue, EachExampleProductShowsEveryValueOfItsPage) {
    for (const ExampleProduct& product : exampleProducts()) {
        SCOPED_TRACE(product.name.toStdString());
        // The page is given just the data and the group, so the product it shows comes from where
        // this recordset stands; the seek has to precede it.
        ASSERT_TRUE(data->ProdHauptII()->seek({product.group, exampleMakerKey, product.mainGroup, product.index}));
        ASSERT_TRUE(data->ProdHauptII()->Ok());
        std::unique_ptr<ProductDataPage> page(ProductDataPage::create(*data, product.group));
        ASSERT_TRUE(page);
        show(*page, {640, 420});
        int shown = 0;
        // Hidden fields do not count. The pattern below fails a text made of zeros and commas,
        // such as "0,00" or an empty one, and a text with an asterisk; "0,790" passes because of
        // its 7 and 9.
        for (const QLineEdit* field : page->findChildren<QLineEdit*>()) {
            if (!field->isVisible())
                continue;
            ++shown;
            // Neither left at 0 nor too long for its field.
            EXPECT_FALSE(field->text().contains(QRegularExpression("^[0,]*$|\\*")))
                << field->objectName().toStdString() << ": " << field->text().toStdString();
        }
        // Without this a page that shows no field would pass, as the loop would have checked
        // nothing.
        EXPECT_GE(shown, 2);
        expectTidy(*page, "example_product_" + product.group);
        page->cm().Free();
    }
}

class FirstStartSolarPage : public EnergyWindow {
protected:
    void SetUp() override {
        writeFirstStartCatalogue();
        reopen();
    }

    void openStrand(ElemVar_t_ kind, const QString& tab) const {
        select(CVLIndizes_t_("Variante 1", kind, "Strang 1"));
        openTab("tsTSys", tab);
    }
    /// Takes the entry with that text from the list of a cell of the generators.
    void pick(int col, int row, const QString& text) const {
        auto& generators = get<uikit::Grid>("zqErzeuger");
        // Reads the popup's list while one is open, whether the popup holds the list or is the
        // list, and the cell's own text otherwise. The same call therefore finds the entry before
        // Return and confirms the cell after it.
        const auto current = [&] {
            const QWidget* popup = QApplication::activePopupWidget();
            const auto* list = popup ? popup->findChild<QListWidget*>() : nullptr;
            if (!list)
                list = qobject_cast<const QListWidget*>(popup);
            return list && list->currentItem() ? list->currentItem()->text()
                                               : generators.engine().fetch({col, row}).text();
        };
        show(window());
        generators.setFocus();
        generators.engine().gotoCell({col, row});
        press(Qt::Key_F4);
        ASSERT_TRUE(QApplication::activePopupWidget());
        press(Qt::Key_Home);
        // Home has put the list on its first entry, so steps down suffice. An entry that does not
        // exist ends the search after 20 steps, and the comparison at the end reports it.
        for (int entry = 0; entry < 20 && current() != text; ++entry)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        settle();
        ASSERT_EQ(current(), text);
    }
    // Reads the strand afresh from the project, so it gives what was stored and not what the page
    // displays. The strand must hold a solar generator, as the result of first is dereferenced.
    plant::C4701Solar solar() const {
        StrandEditor editor(data(), plant::PlantKind::HotWater, "Strang 1");
        return *editor.strand().Erzeuger.first<plant::C4701Solar>();
    }
};

TEST_F(FirstStartSolarPage, TheExampleCollectorPickedOnTheSolarPageGivesItsValues) {
    // A house of 150 m² with its demands typed, and a hot-water strand with a bivalent solar storage.
    select(CVLIndizes_t_("Variante 1", evAnlage));
    for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
        get<QAbstractButton>(box).click();
    settle();
    // The demands follow from the area: 1875 is 150 times 12.5 and 9000 is 150 times 60.
    for (const auto& [field, value] : {std::pair{"zqfAN", "150"}, {"zqfQTW", "1875"}, {"zqfQh", "9000"}}) {
        enter(get(field), value);
        settle();
    }
    openTab("tsCEVUC4701AnlageDef", "Trinkwasser");
    get<QAbstractButton>("cmdNeu").click();
    settle();
    openStrand(evStrangTW, "Speicherung");
    auto& storage = get<forms::ComboBox>("zqTyp");
    storage.setFocus();
    storage.setValue(plant::code(plant::StorageType::BivalentSolar));
    // Qt sends activated for a choice made by the user, not for a value set by code, so the test
    // sends it itself.
    Q_EMIT storage.activated(storage.currentIndex());
    settle();
    openStrand(evStrangTW, "Erzeugung");
    pick(1, 2, "mit Herstellerkatalog");
    const float standard = data().Variante()->single("feP");

    // A double click on the empty maker's key opens the catalogue on the first collector.
    bool offered = false;
    {
        const NextDialog dialog = takeOver(offered);
        QTest::mouseDClick(&get("zqProdHer"), Qt::LeftButton);
        settle();
    }
    ASSERT_TRUE(offered);
    const ExampleProduct& collector = exampleProducts().at(3);
    ASSERT_EQ(collector.name, "Flachkollektor, selektiv beschichtet");
    const plant::C4701Solar picked = solar();
    EXPECT_EQ(std::tuple(picked.KeyProdHerst, picked.KeyProdHauptI, picked.KeyProdHauptII),
              std::tuple(QString(exampleMakerKey), collector.mainGroup, collector.index));
    const auto value = [&](const char* column) { return collector.values.at(column); };
    EXPECT_EQ(picked.Typ, plant::CollectorType::Flat);
    EXPECT_FLOAT_EQ(picked.Eta0, value("KonvFaktor"));
    EXPECT_FLOAT_EQ(picked.k1, value("k1"));
    EXPECT_FLOAT_EQ(picked.k2, value("k2"));
    EXPECT_FLOAT_EQ(picked.C, value("CP"));
    EXPECT_FLOAT_EQ(picked.IAM50, value("EinstrKorrekt"));
    EXPECT_FLOAT_EQ(picked.PumpeP, value("Leistung"));
    EXPECT_EQ(get<QLineEdit>("zqKonvFaktor").text(), "0,790");
    EXPECT_EQ(get<QLineEdit>("zqHersteller").text(), exampleMakerName);
    EXPECT_EQ(get<QLineEdit>("zqHerstellerTyp").text(), collector.name);
    // The factor noted before the takeover must have moved, which shows that the variant was
    // calculated with the product.
    EXPECT_NE(data().Variante()->single("feP"), standard);
    for (const QString& message : messages())
        EXPECT_FALSE(message.contains("Produkt")) << message.toStdString();
    EXPECT_EQ(ui().shown(), "");
}

}  // namespace
}  // namespace energymod
