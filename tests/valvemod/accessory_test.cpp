// The accessory and product-criteria tabs of the catalogue, on the example thermostatic valve: its two actuators,
// two body forms and two connections, its accessory vectors and the pipe fittings of its sizes.

#include "hand_made_valves.h"
#include "valve_window.h"
#include "valvemod/catalog/accessory_tabs.h"
#include "valvemod/catalog/browser.h"
#include "valvemod/catalog/criteria_tab.h"
#include "valvemod/rules/tga_number.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;

namespace {

// The values are also the positions in the browser's tab strip, since some tests pass them to
// setCurrentIndex; the order must follow that of the strip.
enum Tab { techTab, criteriaTab, actuatorTab, bodyTab, sizeTab, materialTab };

/// Article numbers of the example thermostatic valve DN 15: straight body with outer thread, and with actuator and
/// inner thread. The accessory level is open.
const QString straightDn15 = "0201010101010200000101000000000002??";
// Read in pairs of digits, the two numbers differ in the third pair, 01 against 02, and in the
// seventh, 02 against 01. These are the actuator and the connection, which the tests below read as
// ValvePart_Antrieb and ValvePart_Anschlussart.
const QString actuatorDn15 = "0201020101010100000101000000000002??";

// The size is given in metres, 0.015 for DN 15. The accessories keep their defaults; a test that
// needs some sets them on the result.
ValveKeys thermostaticValve(const QString& number) {
    return {.sHerst = "Bei", .nIndexHI = 2, .nIndexHII = 1, .fDN = 0.015F, .sTGA = number};
}

// One line of an accessory list. An entry written with its text alone is neither fixed nor chosen,
// which keeps the expected lists short. The stream operator makes a failed comparison readable.
struct Shown {
    QString text;
    bool fixed = false;
    bool chosen = false;
    bool operator==(const Shown&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Shown& s) {
        return out << s.text.toStdString() << (s.fixed ? " fixed" : "") << (s.chosen ? " chosen" : "");
    }
};

// Reads the columns by number: 1 says whether the accessory is fixed, 2 whether it is ticked, 3 is
// its text. VA takes the column before the row.
std::vector<Shown> shown(const datalink::DatasourcePtr& rows) {
    std::vector<Shown> result;
    for (int row = 0; row < rows->GetCountRows(); ++row)
        result.push_back({rows->VA(3, row).toString(), rows->VA(1, row).toBool(), rows->VA(2, row).toBool()});
    return result;
}

/// The notice is shown, and centred over the whole tab however the tab's controls lie.
bool noticeShown(const QWidget& tab, const QString& text) {
    // isVisibleTo asks whether the label would show if the tab did, so the check does not depend
    // on the window being on screen. Vertically the centres may differ by 2 pixels; horizontally
    // only the alignment of the text is checked. The first visible label with the text decides.
    for (const QLabel* label : tab.findChildren<QLabel*>())
        if (label->text() == text && label->isVisibleTo(&tab))
            return std::abs(label->geometry().center().y() - tab.rect().center().y()) <= 2 &&
                   label->alignment().testFlag(Qt::AlignHCenter);
    return false;
}

class Accessories : public ValveWindow {
protected:
    // The base class must come first, since it opens the window whose data the browser works on.
    // CreateCM is left to each test, because the keys differ and some tests write to the catalogue
    // before it.
    void SetUp() override {
        ValveWindow::SetUp();
        browser.emplace(opened->main->data());
        testing_support::show(*browser, {1100, 650});
    }
    // FreeCM comes before the browser is destroyed. A test that has already called it for its
    // answer gets a second call here. The check for an empty browser covers a set-up that failed
    // before building it.
    void TearDown() override {
        if (browser)
            browser->FreeCM();
        browser.reset();
    }

    // The cast is to a reference, so a tab of another type throws and ends the test instead of
    // giving a null pointer. After a change of tab or product the tests fetch the tab anew rather
    // than keep using the old reference.
    template <class T>
    T& open(Tab tab) {
        browser->openTab(tab);
        testing_support::settle();
        return dynamic_cast<T&>(*browser->tab());
    }

    /// Ticks or clears a listed accessory and lets the tab take the choice, as a click in the list does.
    static void tick(AccessoryTab& tab, int row, bool chosen) {
        // Writing column 2 only changes the list's data; raising the calculation for "zqZubVec"
        // afterwards is what brings the choice into the browser's field. Nothing here stops a
        // fixed row from being changed, so callers pass a row that is free.
        tab.slotRows()->setVA(2, row, chosen);
        tab.cm().RaiseDoCalc("zqZubVec");
    }

    // Optional, so that it can be built in SetUp, once the window is open, and destroyed in
    // TearDown.
    std::optional<CRUCVdiVent_t_> browser;
};

TEST_F(Accessories, AProductWithoutArticlesShowsNothingOfTheProductBefore) {
    // Written before CreateCM so that the list of products includes it; the test then finds it in
    // the last row.
    pipecalc::ValveCatalogue(*opened->main->data().ZqRCCalc().ZqConnection(corelib::ZqDbKind_Catalog))
        .products.write({{"Bei", 2, 9}, "ohne Artikel"});
    browser->CreateCM(thermostaticValve(straightDn15), false);
    for (const Tab tab : {actuatorTab, bodyTab, sizeTab}) {
        SCOPED_TRACE(int(tab));
        // The box must hold text before the product changes, or finding it empty afterwards would
        // prove nothing.
        ASSERT_NE(testing_support::control<QLineEdit>(open<AccessoryTab>(tab), "zqZub").text(), "");
        browser->types().sheets().SetCurrentRow(browser->types().sheets().GetNumberRows() - 1);
        testing_support::settle();
        auto& other = dynamic_cast<AccessoryTab&>(*browser->tab());
        for (const char* box : {"zqDesc", "zqZub"})
            EXPECT_EQ(testing_support::control<QLineEdit>(other, box).text(), "") << box;
        EXPECT_EQ(other.slotRows()->GetCountRows(), 0);
        // Back to the product with articles, so that the next tab again starts with something to
        // clear.
        browser->types().sheets().SetCurrentRow(0);
        testing_support::settle();
    }
}

TEST_F(Accessories, EachVectorTabListsItsAccessoriesAndKeepsTheTicksInTheBrowser) {
    struct Case {
        Tab tab;
        QString vector;
        std::vector<Shown> listed;
        // Names the browser's field that keeps the ticks of this tab, so that one loop can check
        // all three.
        int CRUCVdiVent_t_::*flags;
        int flagsAfterTickingTheLast;
    };
    // Each row has one bit: the first counts 1, the second 2, the third 4. Ticking the third row
    // alone gives 4. In the body list the second row gives 2, and the fixed first row adds its 1,
    // hence 3.
    const std::vector<Case> cases{
        {actuatorTab,
         "Thermostatkopf",
         {{"Thermostatkopf mit eingebautem Fühler"}, {"Thermostatkopf mit Fernfühler 2 m"}, {"Diebstahlsicherung"}},
         &CRUCVdiVent_t_::lAntriebZub,
         4},
        // The protective cap is always included: ticked, but not yet in the browser's field.
        {bodyTab,
         "Ventilgehäuse Rotguss",
         {{"Bauschutzkappe", true, true}, {"Voreinstellschlüssel"}},
         &CRUCVdiVent_t_::lGehaeuseZub,
         3},
        {sizeTab,
         "Zubehör DN 15",
         {{"Verlängerung 20 mm"}, {"Entleerungsstück"}, {"Verlängerung 40 mm"}},
         &CRUCVdiVent_t_::lDnZub,
         4},
    };
    browser->CreateCM(thermostaticValve(straightDn15), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vector.toStdString());
        auto& tab = open<AccessoryTab>(c.tab);
        EXPECT_EQ(testing_support::control<QLineEdit>(tab, "zqDesc").text(), "TV DN 15 Durchgangsform");
        EXPECT_EQ(testing_support::control<QLineEdit>(tab, "zqZub").text(), c.vector);
        EXPECT_EQ(shown(tab.slotRows()), c.listed);
        // Still 0, even where a fixed accessory is shown as ticked: its bit reaches the field only
        // with the first choice made in the tab.
        EXPECT_EQ((*browser).*c.flags, 0);
        // A fixed accessory cannot be cleared.
        for (int row = 0; row < std::ssize(c.listed); ++row) {
            // The test emits the grid's signal itself and the tab fills in the vector. Entry 2 is
            // the column of the ticks, and it must be locked for just those rows that are fixed.
            std::vector<bool> readOnly(4);
            Q_EMIT tab.slots().OnFetchRowReadOnlyCells(row, row, readOnly);
            EXPECT_EQ(readOnly[2], c.listed[row].fixed);
        }

        tick(tab, static_cast<int>(c.listed.size()) - 1, true);
        EXPECT_EQ((*browser).*c.flags, c.flagsAfterTickingTheLast);
        // Opened again, the tab shows the browser's ticks.
        browser->openTab(techTab);
        auto& again = open<AccessoryTab>(c.tab);
        EXPECT_TRUE(shown(again.slotRows()).back().chosen);
    }

    // The choice is taken over first; FreeCM then hands it back as keys.
    browser->setData(true);
    const std::optional<ValveKeys> answer = browser->FreeCM();
    ASSERT_TRUE(answer);
    // 4 and 4 are the actuator's and the size's ticks, 3 is the body's with its fixed cap. The
    // last two stay 0 because this test never opens the material tab, which would make a fitting
    // current.
    EXPECT_THAT(answer->accessories, ElementsAre(4, 3, 4, 0, 0));
}

TEST_F(Accessories, TheMaterialTabOffersTheFittingsOfTheConnectionAndTheSlotsOfTheOneChosen) {
    browser->CreateCM(thermostaticValve(straightDn15), false);
    auto& tab = open<CRCUCVdiZubMaterial_t_>(materialTab);
    // Copper and composite pipe fit the outer thread; steel pipe needs the inner one.
    ASSERT_EQ(tab.fittings().sheets().GetNumberRows(), 2);
    // Without a fitting chosen the first one becomes current.
    EXPECT_EQ(browser->lMatZubIndex, 1);
    // The fixed ring in the first row counts 1 and the sleeve in the second 2, so ticking the
    // sleeve leaves 3 in lMatZub. lMatZubIndex is no set of bits but the number of the fitting,
    // counted from 1: the first row gives 1, the second 2.
    EXPECT_EQ(shown(tab.slotRows()), (std::vector<Shown>{{"Klemmring für Kupfer- und Stahlrohr", true, true},
                                                         {"Stützhülse für Kupferrohr"},
                                                         {"Überwurfmutter G 3/4"}}));
    tick(tab, 1, true);
    EXPECT_EQ(browser->lMatZub, 3);

    // Another fitting clears the slots chosen.
    tab.fittings().sheets().SetCurrentRow(1);
    testing_support::settle();
    EXPECT_EQ(browser->lMatZubIndex, 2);
    // 0 although the new fitting's first slot is shown as ticked; as on the vector tabs, a fixed
    // slot is counted only once something is chosen.
    EXPECT_EQ(browser->lMatZub, 0);
    EXPECT_EQ(shown(tab.slotRows()),
              (std::vector<Shown>{{"Klemmverschraubung für Verbundrohr", true, true}, {"Überwurfmutter G 3/4"}}));
    tick(tab, 1, true);
    EXPECT_EQ(browser->lMatZub, 3);

    // Opened again, the tab stands on the fitting chosen, with its ticks.
    browser->openTab(techTab);
    // Opening the tab makes the first fitting current only when none is chosen. Here the 2 kept in
    // the browser must win, or both the fitting and its ticks would be lost on the way back.
    auto& again = open<CRCUCVdiZubMaterial_t_>(materialTab);
    EXPECT_EQ(again.fittings().sheets().GetCurrentRow(), 1);
    EXPECT_EQ(browser->lMatZubIndex, 2);
    EXPECT_EQ(browser->lMatZub, 3);
    EXPECT_TRUE(shown(again.slotRows()).back().chosen);
}

// With the inner thread only one fitting is left. It has no slots, so the list is empty and
// lMatZub stays 0. In the actuator list the fixed accessory is the second row, so fixed rows need
// not come first.
TEST_F(Accessories, TheVariantWithAnActuatorHasItsOwnAccessoriesAndASteelPipeFittingWithoutSlots) {
    browser->CreateCM(thermostaticValve(actuatorDn15), false);
    auto& actuator = open<AccessoryTab>(actuatorTab);
    EXPECT_EQ(testing_support::control<QLineEdit>(actuator, "zqZub").text(), "Stellantrieb");
    EXPECT_EQ(shown(actuator.slotRows()), (std::vector<Shown>{{"Stellantrieb 230 V, stromlos geschlossen"},
                                                              {"Ventiladapter für Stellantrieb", true, true}}));
    auto& material = open<CRCUCVdiZubMaterial_t_>(materialTab);
    ASSERT_EQ(material.fittings().sheets().GetNumberRows(), 1);
    EXPECT_TRUE(shown(material.slotRows()).empty());
    EXPECT_EQ(browser->lMatZub, 0);
}

TEST_F(Accessories, ChangingTheProductClearsTheAccessoriesThatCameWithTheValve) {
    ValveKeys keys = thermostaticValve(straightDn15);
    // The second number reaches lGehaeuseZub: 3 is the fixed cap, 1, and the key in the second
    // row, 2, which is why the last row of the body list shows as ticked.
    keys.accessories = {1, 3, 2, 1, 1};
    browser->CreateCM(keys, false);
    EXPECT_EQ(browser->lGehaeuseZub, 3);
    auto& body = open<AccessoryTab>(bodyTab);
    EXPECT_TRUE(shown(body.slotRows()).back().chosen);

    browser->types().sheets().SetCurrentRow(1);
    testing_support::settle();
    // One sum stands for five checks: bits and a fitting number are not negative, so it is 0 only
    // if each of them is.
    EXPECT_EQ(browser->lAntriebZub + browser->lGehaeuseZub + browser->lDnZub + browser->lMatZubIndex + browser->lMatZub,
              0);
}

}  // namespace

namespace {

// Takes over the browser of the accessory tests and adds ways to read and work the criteria tab.
// Its tests also call CreateCM themselves before they open the tab.
class Criteria : public Accessories {
protected:
    CRCUCVdiProd_t_& criteria() { return open<CRCUCVdiProd_t_>(criteriaTab); }

    static QString caption(const CRCUCVdiProd_t_& tab) { return tab.variantRows()->GetHeaderCaption(9, 0); }

    static std::vector<QString> names(const CRCUCVdiProd_t_& tab) {
        std::vector<QString> result;
        for (int row = 0; row < tab.variantRows()->GetCountRows(); ++row)
            result.push_back(tab.variantRows()->ValueNoConv("Name", row).toString());
        return result;
    }

    // The current row is one of the sheet, while the names are read from the data source;
    // RowToZqDsRow translates between the two.
    static QString currentName(const CRCUCVdiProd_t_& tab) {
        const int row = tab.variants().RowToZqDsRow(tab.variants().sheets().GetCurrentRow());
        return tab.variantRows()->ValueNoConv("Name", row).toString();
    }

    // Clicks the first button with this text. FAIL leaves only this helper, not the test that
    // called it, so the test goes on after a missing button.
    static void press(CRCUCVdiProd_t_& tab, const QString& text) {
        for (QPushButton* button : tab.findChildren<QPushButton*>())
            if (button->text() == text)
                return button->click();
        FAIL() << text.toStdString();
    }

    // Asks for the choices of the filter column, 2, in the row of the property. They come as one
    // string with a line "number;text" for each.
    static QString values(CRCUCVdiProd_t_& tab, int property) {
        QString items;
        Q_EMIT tab.filter().OnFetchDLItems(2, property, items);
        return items;
    }
};

TEST_F(Criteria, TheFilterStartsWithTheValvesPropertiesAndSortsTheVariantsByWhatTheyMiss) {
    browser->CreateCM(thermostaticValve(straightDn15), false);
    CRCUCVdiProd_t_& tab = criteria();
    // Each row is a property: column 2 holds the value the filter asks for, column 3 that of the
    // current variant.
    const datalink::DatasourcePtr& properties = tab.propertyRows();
    std::vector<int> filter;
    for (int row = 0; row < 7; ++row)
        filter.push_back(properties->VA(2, row).toInt());
    EXPECT_THAT(filter, ElementsAre(1, 1, 1, 1, 2, 1, 1));
    EXPECT_EQ(caption(tab), "Ventilliste: 2 von 6 Ventilen erfüllen den Eigenschaftsfilter");
    // Two variants miss the body form, two the actuator and the connection; those without a text are named
    // after their size.
    EXPECT_THAT(names(tab), ElementsAre("TV DN 10 Durchgangsform", "TV DN 15 Durchgangsform", "TV DN 10 Eckform",
                                        "TV DN 15 Eckform", "DN 10", "DN 15"));
    EXPECT_EQ(currentName(tab), "TV DN 15 Durchgangsform");
    const datalink::DatasourcePtr& variants = tab.variantRows();
    // Row 5 is "DN 15", the variant with actuator 2 and connection 1, while the filter asks for 1
    // and 2: two misses. A and AA are therefore false, and B, the body form, is true.
    EXPECT_EQ(variants->ValueNoConv("WrongHits", 5).toInt(), 2);
    EXPECT_FALSE(variants->ValueNoConv("A", 5).toBool());
    EXPECT_TRUE(variants->ValueNoConv("B", 5).toBool());
    EXPECT_FALSE(variants->ValueNoConv("AA", 5).toBool());

    // The angle form: its two variants meet the filter, and the one of the current size becomes current.
    properties->setVA(2, 1, 2);
    // Setting the cell is not enough: this call makes the tab take over the filter, count and sort
    // the variants again and move the current row.
    tab.cm().RaiseDoCalc("zqProd");
    testing_support::settle();
    EXPECT_EQ(browser->filterTga(ValvePart_Bauform), 2);
    EXPECT_EQ(caption(tab), "Ventilliste: 2 von 6 Ventilen erfüllen den Eigenschaftsfilter");
    // Now the angle forms miss nothing and the straight ones one property. The two variants with
    // an actuator, which have a straight body, miss the form as well as actuator and connection
    // and stay last.
    EXPECT_THAT(names(tab), ElementsAre("TV DN 10 Eckform", "TV DN 15 Eckform", "TV DN 10 Durchgangsform",
                                        "TV DN 15 Durchgangsform", "DN 10", "DN 15"));
    EXPECT_EQ(currentName(tab), "TV DN 15 Eckform");
    EXPECT_EQ(browser->curTga(ValvePart_Bauform), 2);
    EXPECT_EQ(properties->VA(3, 1).toInt(), 2);
}

TEST_F(Criteria, ClearingAndSettingTheFilterFollowTheVariantChosen) {
    browser->CreateCM(thermostaticValve(straightDn15), false);
    CRCUCVdiProd_t_& tab = criteria();
    // Kept to show that clearing the filter resets only the parts 0 to 6 and leaves the accessory
    // part as it was.
    const int accessoryFilter = browser->filterTga(ValvePart_Zubehoer);
    EXPECT_EQ(accessoryFilter, 1);

    press(tab, "Eigenschaftsfilter löschen");
    for (int part = 0; part < 7; ++part)
        EXPECT_EQ(browser->filterTga(part), 0) << part;
    EXPECT_EQ(browser->filterTga(ValvePart_Zubehoer), accessoryFilter);
    // A filter value of 0 accepts anything, so with all seven at 0 each of the six variants
    // counts.
    EXPECT_EQ(caption(tab), "Ventilliste: 6 von 6 Ventilen erfüllen den Eigenschaftsfilter");

    // The variant with the actuator: its properties become the current ones, and then the filter.
    tab.variants().sheets().SetCurrentRow(5);
    testing_support::settle();
    // Makes sure that row 5 is the variant with the actuator, since the order of the list depends
    // on the filter.
    ASSERT_EQ(currentName(tab), "DN 15");
    EXPECT_EQ(browser->curTga(ValvePart_Antrieb), 2);
    EXPECT_EQ(browser->curTga(ValvePart_Anschlussart), 1);
    EXPECT_EQ(browser->curTga(ValvePart_DN), 2);
    EXPECT_EQ(tab.propertyRows()->VA(3, 0).toInt(), 2);
    // Copies the properties of the current variant into the filter. Only the two variants with the
    // actuator, DN 10 and DN 15, meet it.
    press(tab, "Eigenschaftsfilter setzen");
    EXPECT_EQ(browser->filterTga(ValvePart_Antrieb), 2);
    EXPECT_EQ(caption(tab), "Ventilliste: 2 von 6 Ventilen erfüllen den Eigenschaftsfilter");

    // Taken over, the valve carries the actuator and the connection of that variant.
    browser->setData(true);
    const std::optional<ValveKeys> answer = browser->FreeCM();
    ASSERT_TRUE(answer);
    // The browser was opened with the straight valve's number; the answer is that of actuatorDn15,
    // with 00 in place of the open last pair.
    EXPECT_EQ(answer->sTGA, "020102010101010000010100000000000200");
    EXPECT_FLOAT_EQ(answer->fDN, 0.015F);
}

TEST_F(Criteria, EachPropertyOffersTheValuesOfTheProductOrSaysThatThereAreNone) {
    browser->CreateCM(thermostaticValve(straightDn15), false);
    CRCUCVdiProd_t_& tab = criteria();
    // Entry 0 leaves the property open. The other numbers are those used in the filter and the
    // article number, such as connection 2 for the outer thread.
    EXPECT_EQ(values(tab, 0), "0;??\n1;Thermostatkopf\n2;Stellantrieb\n");
    EXPECT_EQ(values(tab, 1), "0;??\n1;Durchgangsform\n2;Eckform\n");
    EXPECT_EQ(values(tab, 4), "0;??\n1;Innengewinde Rp 1/2\n2;Außengewinde G 3/4\n");

    // The lockshield has neither fitting variants nor connections.
    browser->types().sheets().SetCurrentRow(1);
    testing_support::settle();
    CRCUCVdiProd_t_& other = dynamic_cast<CRCUCVdiProd_t_&>(*browser->tab());
    // Without values only entry 0 is left, with the notice as its text, and its filter cell is
    // locked.
    EXPECT_EQ(values(other, 2), "0;Keine Angaben vorhanden\n");
    std::vector<bool> readOnly(4);
    Q_EMIT other.filter().OnFetchRowReadOnlyCells(2, 2, readOnly);
    EXPECT_TRUE(readOnly[2]);
    // Reset, so that the true left by the row before cannot pass for an answer to this one. The
    // body form in row 1 must stay open to input.
    readOnly.assign(4, false);
    Q_EMIT other.filter().OnFetchRowReadOnlyCells(1, 1, readOnly);
    EXPECT_FALSE(readOnly[2]);
}

}  // namespace

namespace {

/// A maker entered by hand, with one product and one size.
void addHandMadeValve(pipecalc::CZqValveCalc& calc) {
    // Has to run before CreateCM, so that the browser finds the product and its size when it
    // opens.
    addHandRadiatorValves(calc, [](pipecalc::ValveCatalogue& catalogue) {
        const pipecalc::VdiProductKey product{handMaker, handKind, 1};
        catalogue.products.write({product, "TV von Hand"});
        addHandSize(catalogue, {.key = product, .IndexPr = 1, .DN = 0.015F, .ArmaTyp = 1}, "DN 15");
    });
}

TEST_F(Accessories, AValveEnteredByHandShowsOnlyTheNotice) {
    addHandMadeValve(opened->main->data().ZqRCCalc());
    browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = 1}, false);
    ASSERT_TRUE(browser->isActualEditable());
    auto* strip = browser->findChild<QTabWidget*>();
    for (const Tab tab : {actuatorTab, bodyTab, sizeTab, materialTab}) {
        // Changes the page on the tab strip itself instead of through openTab, so the browser has
        // to follow the strip.
        strip->setCurrentIndex(tab);
        testing_support::settle();
        auto& shownTab = dynamic_cast<AccessoryTab&>(*browser->tab());
        EXPECT_TRUE(noticeShown(shownTab, "Zubehör wird für manuell hinzugefügte Ventile nicht unterstüzt")) << tab;
        // The list and the description must be hidden as well, or the notice would stand among
        // empty controls.
        EXPECT_FALSE(shownTab.slots().isVisibleTo(&shownTab)) << tab;
        EXPECT_FALSE(testing_support::control<QWidget>(shownTab, "zqDesc").isVisibleTo(&shownTab)) << tab;
    }
    strip->setCurrentIndex(criteriaTab);
    testing_support::settle();
    auto& criteria = dynamic_cast<CRCUCVdiProd_t_&>(*browser->tab());
    EXPECT_TRUE(noticeShown(criteria, "Produktkriterien werden für manuell hinzugefügte Ventile nicht unterstüzt"));
    EXPECT_FALSE(criteria.filter().isVisibleTo(&criteria));
    EXPECT_FALSE(criteria.variants().isVisibleTo(&criteria));
}

}  // namespace

namespace {

TEST_F(ValveWindow, AValveTakenOverFromTheCatalogueKeepsItsActuatorAndBodyForm) {
    chooseValve(2, 1);
    auto& bodies = testing_support::control<QComboBox>(sheet(), "zqcbEinBauformLang");
    auto& actuators = testing_support::control<QComboBox>(sheet(), "zqcbEinAntriebLang");
    // The valve starts with the other actuator, so that the change at the end can only come from
    // the catalogue.
    ASSERT_EQ(actuators.currentText(), "Thermostatkopf");
    // The catalogue is modal: it is worked once it shows.
    QTimer::singleShot(0, [] {
        // The form is looked for among the top-level windows, as OpenVentilKatalog gives no access
        // to it. If none is found, the loop runs out and the failure below is reported.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<frmVdiVent_t_*>(window)) {
                CRUCVdiVent_t_& browser = form->browser();
                browser.openTab(criteriaTab);
                auto& criteria = dynamic_cast<CRCUCVdiProd_t_&>(*browser.tab());
                // The last variant: actuator, straight body, inner thread, DN 15.
                criteria.variants().sheets().SetCurrentRow(criteria.variantRows()->GetCountRows() - 1);
                browser.setData(true);
                return;
            }
        ADD_FAILURE() << "no catalogue";
    });
    // Returns only when the catalogue has closed, which is why the timer is set before it.
    sheet().OpenVentilKatalog();
    testing_support::settle();
    EXPECT_EQ(bodies.currentText(), "Durchgangsform");
    EXPECT_EQ(actuators.currentText(), "Stellantrieb");
    // The boxes show texts; this checks that the sheet's article number carries the same choice,
    // actuator 2 and connection 1.
    EXPECT_EQ(getTgaPart(sheet().tga(), ValvePart_Antrieb), 2);
    EXPECT_EQ(getTgaPart(sheet().tga(), ValvePart_Anschlussart), 1);
    EXPECT_EQ(sheet().nominalSizes(), (QStringList{"10", "15"}));
}

}  // namespace
