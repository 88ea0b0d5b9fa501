/*
 * Works the plant pages through their controls and checks which figures they show while a
 * catalogue product is missing. The fixture enters the demands and opens a heating strand; each
 * test then switches a generator or the store between the catalogue and the standard. Figures that
 * depend on the product must be empty until it is found and return with the standard basis. The
 * helpers act on the page that is open, so a strand has to be added and opened before its fields
 * are touched.
 */
#include "../window_fixture.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/defaults.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/forms/controls.h"
#include "uikit/grid/grid.h"

#include <QAbstractButton>
#include <QListWidget>

namespace energymod {
namespace {

using namespace testing_support;

/// A heating strand of a house with its demands typed, whose boiler is to take a product of the catalogue.
class MissingProduct : public EnergyWindow {
protected:
    // The demands belong to the page of the plants, so they are typed while it is selected, before
    // the strand's page replaces it.
    void SetUp() override {
        EnergyWindow::SetUp();
        select(plants);
        for (const char* box : {"zqcbAN", "zqcbQTW", "zqcbQh"})
            click(box);
        typeNumber("zqfAN", "150");
        typeNumber("zqfQTW", "1875");
        typeNumber("zqfQh", "9000");
        addStrand("Heizung");
        openStrand(evStrangH, "Erzeugung");
    }

    // Leaves the page of the plants open; openStrand() has to follow before a field of the new
    // strand is used.
    void addStrand(const QString& plant) const {
        select(plants);
        openTab("tsCEVUC4701AnlageDef", plant);
        click("cmdNeu");
    }
    void openStrand(ElemVar_t_ kind, const QString& tab) const {
        select(CVLIndizes_t_("Variante 1", kind, "Strang 1"));
        openTab("tsTSys", tab);
    }

    void click(const QString& button) const {
        get<QAbstractButton>(button).click();
        settle();
    }
    void typeNumber(const QString& name, const QString& text) const {
        enter(get(name), text);
        settle();
    }
    /// Takes the entry of the list in the basis cell of a generator, the first unless named.
    void chooseBasis(const QString& text, int row = 0) const {
        // A failed assertion in here ends only this helper, and the calling test goes on.
        auto& grid = get<uikit::Grid>("zqErzeuger");
        show(window());
        grid.setFocus();
        grid.engine().gotoCell({1, row});
        testing_support::press(Qt::Key_F4);
        ASSERT_TRUE(QApplication::activePopupWidget());
        testing_support::press(Qt::Key_Home);
        // The list may be a child of the popup or the popup itself. It is looked up afresh at each
        // call, and without one the text is empty.
        const auto current = [] {
            const QWidget* popup = QApplication::activePopupWidget();
            const auto* list = popup ? popup->findChild<QListWidget*>() : nullptr;
            if (!list)
                list = qobject_cast<const QListWidget*>(popup);
            return list && list->currentItem() ? list->currentItem()->text() : QString();
        };
        // Starts at the top because of the Home key and goes down at most ten entries. A text that
        // is not found ends the loop on another entry, which the comparison with the cell at the
        // end reports.
        for (int entry = 0; entry < 10 && current() != text; ++entry)
            testing_support::press(Qt::Key_Down);
        testing_support::press(Qt::Key_Return);
        settle();
        ASSERT_EQ(grid.engine().fetch({1, row}).text(), text);
    }
    QString shownText(const char* name) const { return get<forms::LineEdit>(name).text(); }

    /// A boiler of the maker "ABC" in main group 1, number 2.
    void addBoilerProduct() const {
        plant::C4701Kessel product = plant::getDefaultProdKessel();
        product.qn = 20;
        product.setEta30(0.9f);
        corelib::CZqXml xml(100);
        product.createProdXML(xml);
        corelib::Values keys;
        corelib::RecordsetPtr table;
        // The catalogue is four tables deep, and the key grows by one part at each: Kessel, then
        // Kessel/ABC, Kessel/ABC/1 and Kessel/ABC/1/2. So every parent row is there before its
        // child.
        for (const auto& [name, key] : NamedValues{
                 {"EVC_Prod", "Kessel"}, {"EVC_ProdHerst", "ABC"}, {"EVC_ProdHauptI", 1}, {"EVC_ProdHauptII", 2}}) {
            keys.push_back(key);
            table = data().EVCalc().ZqConnection(corelib::ZqDbKind_Catalog)->getTable(name);
            put(table, keys);
        }
        // After the loop `table` and `keys` stand for the deepest level, the only one that gets
        // the product's XML.
        put(table, keys, {{"XML", xml.XML()}});
    }

    const CVLIndizes_t_ plants{"Variante 1", evAnlage};
};

TEST_F(MissingProduct, TheBoilerShowsNoFiguresUntilItsProductIsFound) {
    const QStringList figures{"zqLeistung", "zqEta", "zqqb70", "zqqelek", "zqEta30", "zqqB", "zqPhi"};
    chooseBasis("mit Herstellerkatalog");
    for (const QString& name : figures)
        EXPECT_EQ(get<forms::LineEdit>(name).text(), "") << name.toStdString();
    // The boiler is reset to a low-temperature one, as the catalogue would have it.
    EXPECT_EQ(get<forms::ComboBox>("zqKesselTyp").value(), plant::code(plant::BoilerType::LowTemperature));

    // The product enters the catalogue only now, with the page already open, so it has to be found
    // by typing its three keys.
    addBoilerProduct();
    typeNumber("zqProdHer", "ABC");
    typeNumber("zqProdHauptI", "1");
    typeNumber("zqProdHauptII", "2");
    // The output of 20 is shown as it is, the efficiency of 0.9 as a percentage.
    EXPECT_EQ(shownText("zqLeistung"), "20,0");
    EXPECT_EQ(shownText("zqEta30"), "90,0");
    for (const QString& name : figures)
        EXPECT_NE(get<forms::LineEdit>(name).text(), "") << name.toStdString();

    // Lost again, as when the maker's key is typed over.
    typeNumber("zqProdHer", "XYZ");
    EXPECT_EQ(shownText("zqLeistung"), "");
    EXPECT_EQ(shownText("zqPhi"), "");
    chooseBasis("nach DIN4701-10");
    for (const QString& name : figures)
        EXPECT_NE(get<forms::LineEdit>(name).text(), "") << name.toStdString();
}

TEST_F(MissingProduct, TheSolarPlantShowsTheCollectorsFiguresOnlyWhileItsProductIsFound) {
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Speicherung");
    auto& storage = get<forms::ComboBox>("zqTyp");
    storage.setFocus();
    storage.setValue(plant::code(plant::StorageType::BivalentSolar));
    // Qt emits `activated` only for a choice made by the user, not for a value set by code, so the
    // test sends it itself.
    Q_EMIT storage.activated(storage.currentIndex());
    settle();
    openStrand(evStrangTW, "Erzeugung");
    // The solar generator is the third row of the grid, counted from 0, once the store is a
    // bivalent solar one.
    constexpr int solarRow = 2;
    chooseBasis("mit Herstellerkatalog", solarRow);
    for (const char* name :
         {"zqKonvFaktor", "zqEinstrKorrekt", "zqCP", "zqk1", "zqk2", "zqLeistung", "zqErtrag", "zqEnergieErtrag"})
        EXPECT_EQ(shownText(name), "") << name;
    // The site is the planner's whatever the product.
    for (const char* name : {"zqFläche", "zqLänge", "zqNeigung", "zqAbweichung", "zqLaufzeit"})
        EXPECT_NE(shownText(name), "") << name;
    chooseBasis("nach DIN4701-10", solarRow);
    EXPECT_NE(shownText("zqKonvFaktor"), "");
    EXPECT_NE(shownText("zqErtrag"), "");
}

TEST_F(MissingProduct, TheStoreShowsNoVolumeNorLossesWhileItsProductIsNotFound) {
    addStrand("Trinkwasser");
    openStrand(evStrangTW, "Speicherung");
    // The catalogue comes first, so the second round also shows that the emptied fields are filled
    // again. No product is ever named here, and thus none can be found.
    for (const plant::Basis basis : {plant::Basis::Catalogue, plant::Basis::Standard}) {
        auto& list = get<forms::ComboBox>("UCCalcVar");
        list.setFocus();
        list.setValue(plant::code(basis));
        Q_EMIT list.activated(list.currentIndex());
        settle();
        for (const char* name : {"zqInhalt", "zqqbs", "zqqb", "zqqhTWS"})
            EXPECT_EQ(shownText(name).isEmpty(), basis == plant::Basis::Catalogue) << name;
    }
}

}  // namespace
}  // namespace energymod
