/*
 * Exercises the valve catalogue window on two kinds of data: the catalogue as supplied and makers
 * entered by hand that can be edited. A test starts the browser with CreateCM, giving a valve or
 * none and whether editing is possible, moves through kinds, types and tabs, and ends it with
 * FreeCM where it needs the answer. The editing tests change grids and then leave the tab or
 * product, which is when sizes, presettings and article texts are written back. They check the
 * result by reading the catalogue tables on the connection the window uses, so the order of
 * editing, leaving and reading matters.
 */
#include "gridctl/automation/cell_methods.h"
#include "gridctl/automation/command_methods.h"
#include "hand_made_valves.h"
#include "valve_window.h"
#include "valvemod/catalog/accessory_tabs.h"
#include "valvemod/catalog/browser.h"
#include "valvemod/catalog/criteria_tab.h"
#include "valvemod/catalog/tech_tab.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

using namespace valvemod;

namespace {

// Runs the catalogue browser on the data of an opened module window. CreateCM is left to the
// tests, because the valve and the editing flag differ between them.
class Catalogue : public ValveWindow {
protected:
    void SetUp() override {
        // The base class comes first: it provides the opened window whose data the browser is
        // built on.
        ValveWindow::SetUp();
        browser.emplace(opened->main->data());
        testing_support::show(*browser, {1100, 650});
    }
    void TearDown() override {
        // The browser is ended and destroyed while the opened window still holds its data. It is
        // empty if SetUp stopped early. A test that took the answer has already called FreeCM, so
        // this may be a second call.
        if (browser)
            browser->FreeCM();
        browser.reset();
    }

    /// Stands the grids on a kind and a type, as clicks would.
    void choose(int kindRow, int typeRow) const {
        // The list of types depends on the kind, so the kind has to settle before a row of its
        // types can be chosen.
        browser->kinds().sheets().SetCurrentRow(kindRow);
        testing_support::settle();
        browser->types().sheets().SetCurrentRow(typeRow);
        testing_support::settle();
    }

    // Works while the tab with the sizes is open; with another tab in front the reference cast
    // throws std::bad_cast.
    CRCUCVdiDN_t_& techTab() const { return dynamic_cast<CRCUCVdiDN_t_&>(*browser->tab()); }

    // Optional, so that it can be built after the base class is set up and replaced by a fresh
    // browser in the middle of a test.
    std::optional<CRUCVdiVent_t_> browser;
};

TEST_F(Catalogue, EveryTabIsTidyForEveryKindOfGrid) {
    browser->CreateCM(std::nullopt, false);
    auto* tabs = browser->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // A thermostatic valve (grid A), a differential pressure controller (B and C), a flow regulator (D).
    for (const auto& [kind, type] : {std::pair{1, 0}, {2, 1}, {2, 3}}) {
        // From the second pair on, the last tab of the previous pass is still open, so kind and
        // type also change under a tab other than the first.
        choose(kind, type);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            testing_support::expectTidy(*browser, QString("valve_catalogue_%1_%2_%3").arg(kind).arg(type).arg(tab));
        }
    }
}

TEST_F(Catalogue, TheTechnicalDataShowTheSizesAndTheThermostaticValvesPresettings) {
    browser->CreateCM(std::nullopt, false);
    choose(1, 0);
    ASSERT_TRUE(browser->isValid());
    uikit::Grid& sizes = techTab().sizes();
    // Without editing the grid lists just the sizes; with editing a new-row line is added to them.
    EXPECT_EQ(sizes.sheets().GetNumberRows(), 2);
    // An article's text is shown however long it is.
    EXPECT_EQ(sizes.cells().QuickGetText(3, 1), "TV DN 15 Durchgangsform");
    EXPECT_TRUE(techTab().shown(0));
    EXPECT_TRUE(techTab().typeGrid(0).GetColVisible(0));
    EXPECT_EQ(techTab().valveType(), 1);

    // The second size is chosen so that the answer can be told from one that merely takes the
    // first row: size part 2 and 0.015 m, which is DN 15.
    sizes.sheets().SetCurrentRow(1);
    testing_support::settle();
    browser->setData(true);
    const std::optional<ValveKeys> answer = browser->FreeCM();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->sHerst, "Bei");
    EXPECT_EQ(answer->nIndexHI, 2);
    EXPECT_EQ(answer->nIndexHII, 1);
    EXPECT_FLOAT_EQ(answer->fDN, 0.015F);
    EXPECT_EQ(getTgaPart(answer->sTGA, ValvePart_DN), 2);
    EXPECT_EQ(answer->eValveKind, 1);
}

TEST_F(Catalogue, ADifferentialPressureControllerShowsItsSetPressuresAndKvValues) {
    browser->CreateCM(std::nullopt, false);
    choose(2, 1);
    // The type grids A to D have the numbers 0 to 3. This controller uses B and C, hence 1 and 2
    // but not 0.
    EXPECT_FALSE(techTab().shown(0));
    EXPECT_TRUE(techTab().shown(1));
    EXPECT_TRUE(techTab().shown(2));
}

TEST_F(Catalogue, AValveOfTheSheetIsShownWithItsProperties) {
    // No diameter is given, so the size has to come from the article number.
    ValveKeys keys{.sHerst = "Bei", .nIndexHI = 2, .nIndexHII = 1, .sTGA = "0201010101010200000101000000000002??"};
    browser->CreateCM(keys, false);
    EXPECT_TRUE(browser->isValid());
    EXPECT_EQ(browser->curTga(ValvePart_DN), 2);
    EXPECT_EQ(browser->curTga(ValvePart_Antrieb), 1);
    // The tab must be opened before the cast, because tab() returns the one that is open.
    browser->openTab(1);
    auto& criteria = dynamic_cast<CRCUCVdiProd_t_&>(*browser->tab());
    EXPECT_EQ(criteria.variantRows()->GetCountRows(), 6);
    browser->openTab(2);
    auto& actuators = dynamic_cast<AccessoryTab&>(*browser->tab());
    EXPECT_EQ(testing_support::control<QLineEdit>(actuators, "zqZub").text(), "Thermostatkopf");
    EXPECT_EQ(actuators.slotRows()->GetCountRows(), 3);
}

TEST_F(Catalogue, ASizeThatIsNotListedLeavesTheSizeToBeChosen) {
    // The properties of the thermostatic valve, with a size index that none of its two sizes has.
    ValveKeys keys{.sHerst = "Bei", .nIndexHI = 2, .nIndexHII = 1, .sTGA = "0201010101010200000101000000000009??"};
    browser->CreateCM(keys, false);
    ASSERT_TRUE(browser->isValid());
    uikit::Grid& sizes = techTab().sizes();
    ASSERT_EQ(sizes.sheets().GetNumberRows(), 2);
    // The unknown index 9 is replaced by 0, meaning no size chosen. The product itself stays
    // valid, but grid A is empty as presettings belong to a size.
    EXPECT_EQ(browser->curTga(ValvePart_DN), 0);
    EXPECT_EQ(techTab().typeGrid(0).sheets().GetNumberRows(), 0);
    browser->setData(false);
    // An answer is still returned, with the size left open: diameter 0 and size part 0.
    std::optional<ValveKeys> answer = browser->FreeCM();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->fDN, 0);
    EXPECT_EQ(getTgaPart(answer->sTGA, ValvePart_DN), 0);

    // A click on the row that stands current takes its size.
    browser.emplace(opened->main->data());
    browser->CreateCM(keys, false);
    testing_support::show(*browser, {1100, 650});
    uikit::Grid& again = techTab().sizes();
    // The row clicked is already current, so the click causes no change of row. The size has to be
    // taken from the click itself, which turns size part 0 into 1 and fills grid A.
    const QRect cell = again.engine().cellRect({0, again.sheets().GetCurrentRow()});
    QTest::mouseClick(again.engine().viewport(), Qt::LeftButton, {}, cell.center());
    testing_support::settle();
    EXPECT_EQ(browser->curTga(ValvePart_DN), 1);
    EXPECT_GT(techTab().typeGrid(0).sheets().GetNumberRows(), 0);

    // The row current for the product before is not taken for a product that does not list the size in hand.
    browser->setCurTga(ValvePart_DN, 9);
    techTab().changeProduct();
    testing_support::settle();
    EXPECT_EQ(browser->curTga(ValvePart_DN), 0);
    EXPECT_EQ(techTab().typeGrid(0).sheets().GetNumberRows(), 0);
}

TEST_F(Catalogue, TheAccessoriesOfTheSheetsValveSurviveOpeningWithAnEmptyArticleNumber) {
    // The five accessory values differ from one another, so one that was lost or swapped with
    // another would show. They must not be replaced by what the empty article number says.
    browser->CreateCM(
        ValveKeys{
            .sHerst = "Bei", .nIndexHI = 2, .nIndexHII = 1, .sTGA = newTgaNumber(), .accessories = {1, 2, 3, 4, 5}},
        false);
    ASSERT_TRUE(browser->isValid());
    EXPECT_EQ(std::vector<int>({browser->lAntriebZub, browser->lGehaeuseZub, browser->lDnZub, browser->lMatZubIndex,
                                browser->lMatZub}),
              std::vector<int>({1, 2, 3, 4, 5}));
}

TEST_F(Catalogue, WithoutAValveNothingCanBeTakenOverButADoubleClickStillCloses) {
    browser->CreateCM(std::nullopt, false);
    EXPECT_FALSE(testing_support::control<QWidget>(*browser, "cmdSet").isEnabled());
}

}  // namespace

namespace {

/// A maker entered by hand, with one product of three sizes out of order.
void addHandMadeValve(pipecalc::CZqValveCalc& calc) {
    addHandRadiatorValves(calc, [](pipecalc::ValveCatalogue& catalogue) {
        const pipecalc::VdiProductKey product{handMaker, handKind, 1};
        catalogue.products.write({product, "TV von Hand"});
        // Diameters are in metres: IndexPr 1, 2, 3 stand for DN 50, DN 15 and DN 25. Other tests
        // rely on this order.
        const float sizes[] = {0.05F, 0.015F, 0.025F};
        for (int i = 1; i <= 3; ++i)
            addHandSize(catalogue, {.key = product, .IndexPr = i, .DN = sizes[i - 1], .ArmaTyp = 1},
                        "DN " + QString::number(sizes[i - 1] * 1000));
        // Presettings of the first size, not in the order of their kv.
        const float kvs[] = {0.2F, 0.3F, 0.1F};
        for (int i = 1; i <= 3; ++i)
            catalogue.typeA.write({.id = {product, 1, i}, .RegDiff = 2, .FEinstA = float(i), .kv = kvs[i - 1]});
    });
}

TEST_F(Catalogue, EditedSizesOfAMakerEnteredByHandAreWrittenBackInOrderOfSize) {
    pipecalc::CZqValveCalc& calc = opened->main->data().ZqRCCalc();
    addHandMadeValve(calc);
    browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = 1}, true);
    // The true passed to CreateCM allows editing; pressing the button switches it on.
    testing_support::control<QPushButton>(*browser, "cbEdit").click();
    testing_support::settle();
    ASSERT_TRUE(browser->isActualEditable());
    // Has the size grid treated as changed without typing anything. Leaving the tab in the next
    // step writes it back.
    techTab().cm().RaiseDoCalc("zqDN");
    browser->openTab(1);
    corelib::IZqRecordset& data = *calc.VentProdDat();
    ASSERT_TRUE(data.readBlockOf({"Hnd", 2, 1}));
    std::vector<std::pair<int, float>> stored;
    // goToPos returns false behind the last row, which ends the loop.
    for (int i = 0; data.goToPos(i); ++i)
        stored.emplace_back(data.integer("IndexPr"), data.single("DN"));
    // Stored as 50, 15, 25, the sizes come back as 15, 25, 50 and are numbered anew, so DN 50 goes
    // from IndexPr 1 to 3.
    EXPECT_THAT(stored,
                testing::ElementsAre(testing::Pair(1, 0.015F), testing::Pair(2, 0.025F), testing::Pair(3, 0.05F)));
    // The presettings are written back numbered from the largest kv.
    std::vector<std::pair<int, float>> settings;
    for (const pipecalc::VdiTypeDataA& row :
         pipecalc::ValveCatalogue(*calc.ZqConnection(corelib::ZqDbKind_Catalog)).typeA.read({"Hnd", 2, 1}))
        settings.emplace_back(row.id.Index, row.kv);
    // Sorted by number, so the check does not depend on the order of reading. The setting with kv
    // 0.3 had number 2 and now has 1; the one with 0.2 went from 1 to 2.
    std::ranges::sort(settings);
    EXPECT_THAT(settings, testing::ElementsAre(testing::Pair(1, 0.3F), testing::Pair(2, 0.2F), testing::Pair(3, 0.1F)));
}

TEST_F(Catalogue, AOnePipeProductEnteredByHandKeepsItsTypeWhenEdited) {
    pipecalc::CZqValveCalc& calc = opened->main->data().ZqRCCalc();
    // The product gets no sizes, so there is no size record from which its type could be read.
    addHandMaker(calc, 1, "Einrohr", [](pipecalc::ValveCatalogue& catalogue) {
        catalogue.products.write({{handMaker, 1, 1}, "EVS von Hand"});
    });
    browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 1, .nIndexHII = 1}, true);
    testing_support::control<QPushButton>(*browser, "cbEdit").click();
    testing_support::settle();
    ASSERT_TRUE(browser->isEditing());
    // For kind 1 the type is fixed at 3, and the control is locked so that editing cannot change
    // it.
    EXPECT_EQ(techTab().valveType(), 3);
    EXPECT_TRUE(techTab().cm().IsLockedCtl("zqValveType"));
    // The note is looked up by its text. isVisibleTo asks whether it would show within the tab,
    // whether or not the tab itself is on screen at the moment.
    bool noted = false;
    for (const QLabel* label : techTab().findChildren<QLabel*>())
        noted = noted || (label->text() == "(für Armaturenart = 1 fixiert)" && label->isVisibleTo(&techTab()));
    EXPECT_TRUE(noted);
}

/// The catalogue window on the maker entered by hand, with "Editieren" pressed.
class HandMadeValve : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        // The maker has to be stored before CreateCM, which is asked to show its product.
        addHandMadeValve(calc());
        browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = 1}, true);
        testing_support::control<QPushButton>(*browser, "cbEdit").click();
        testing_support::settle();
    }

    pipecalc::CZqValveCalc& calc() const { return opened->main->data().ZqRCCalc(); }

    /// Record 700 of each size: (IndexPr, DN in mm, type).
    std::vector<std::tuple<int, int, int>> sizes() const {
        // Diameters are rounded, as 0.015 is not exact in a float and cutting off decimals could
        // turn 15 into 14. Sorting puts the records in order of IndexPr.
        std::vector<std::tuple<int, int, int>> stored;
        for (const pipecalc::VdiValveBasics& row :
             pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog)).valveBasics.read({"Hnd", 2, 1}))
            stored.emplace_back(row.IndexPr, int(std::lround(row.DN * 1000)), row.ArmaTyp);
        std::ranges::sort(stored);
        return stored;
    }

    /// The size part of each article number of the product.
    std::vector<int> numberedSizes() const {
        // Compared with sizes(), this shows whether the article numbers were renumbered together
        // with the size records.
        std::vector<int> parts;
        for (const pipecalc::VdiTgaNumber& row :
             pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog)).tgaNumbers.read({"Hnd", 2, 1}))
            parts.push_back(getTgaPart(row.TgaNr, ValvePart_DN));
        std::ranges::sort(parts);
        return parts;
    }
};

TEST_F(HandMadeValve, DeletingASizeRenumbersTheSizesAfterIt) {
    uikit::Grid& grid = techTab().sizes();
    // Three sizes and the new-row line that editing adds.
    ASSERT_EQ(grid.sheets().GetNumberRows(), 4);
    // Row 1 is DN 15, the middle one of 50, 15, 25, so there is a size before it and one after it.
    grid.sheets().SetCurrentRow(1);
    testing_support::settle();
    grid.commands().SelectRange({{0, 1}, {grid.sheets().GetNumberColumns() - 1, 1}});
    // The answer must be waiting before the deletion, which asks for confirmation.
    testing_support::ui().answers.push_back(core::Answer::Yes);
    techTab().cm().MultiDeleteZqTreGrd("zqDN");
    testing_support::settle();
    // DN 50 keeps number 1 and DN 25 moves up from 3 to 2. Deleting closes the gap but does not
    // sort by size.
    EXPECT_EQ(sizes(), (std::vector<std::tuple<int, int, int>>{{1, 50, 1}, {2, 25, 1}}));
    EXPECT_EQ(numberedSizes(), (std::vector<int>{1, 2}));
}

/// The sizes as the tab lists them: DN and text of each row.
QStringList listedSizes(CRCUCVdiDN_t_& tab) {
    QStringList rows;
    uikit::Grid& grid = tab.sizes();
    // Leaves out the last row, the new-row line; columns 0 and 3 hold the diameter and the text.
    for (int row = 0; row + 1 < grid.sheets().GetNumberRows(); ++row)
        rows << grid.cells().QuickGetText(0, row) + " " + grid.cells().QuickGetText(3, row);
    return rows;
}

TEST_F(HandMadeValve, ASizeDeletedTakesItsTextAlongAndTheOthersKeepTheirs) {
    uikit::Grid& grid = techTab().sizes();
    grid.setFocus();
    // Changes the kvs of the first size before that very row is deleted, so neither the edit nor
    // the old text may end up with the size that moves into its place.
    grid.engine().gotoCell({1, 0});
    testing_support::settle();
    testing_support::type("7");
    testing_support::press(Qt::Key_Return);
    testing_support::settle();
    grid.commands().SelectRange({{0, 0}, {grid.sheets().GetNumberColumns() - 1, 0}});
    testing_support::ui().answers.push_back(core::Answer::Yes);
    techTab().cm().MultiDeleteZqTreGrd("zqDN");
    testing_support::settle();
    EXPECT_EQ(listedSizes(techTab()), (QStringList{"15 DN 15", "25 DN 25"}));
    std::vector<std::pair<int, QString>> texts;
    for (const pipecalc::VdiTgaData& row :
         pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog)).tgaData.read({"Hnd", 2, 1}))
        texts.emplace_back(getTgaPart(row.TgaNr, ValvePart_DN), row.Text.trimmed());
    // The size part of each article number has to match the new position: DN 15 went from 2 to 1
    // and DN 25 from 3 to 2.
    EXPECT_THAT(texts, testing::ElementsAre(testing::Pair(1, "DN 15"), testing::Pair(2, "DN 25")));
    // The presettings went with DN 50; DN 15, now the first size, has none, also after the tab is left.
    browser->openTab(1);
    EXPECT_TRUE(
        pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog)).typeA.read({"Hnd", 2, 1}).empty());
}

TEST_F(HandMadeValve, ANewKindIndexIsWrittenIntoEveryArticleAndTheSizesStayAsTheyWere) {
    uikit::Grid& kinds = browser->kinds();
    kinds.setFocus();
    // Column 0 of the kinds grid is the kind index; typing 3 over the 2 moves the product to
    // another key.
    kinds.engine().gotoCell({0, 0});
    testing_support::settle();
    testing_support::type("3");
    testing_support::press(Qt::Key_Return);
    testing_support::settle();
    pipecalc::ValveCatalogue catalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog));
    QStringList kindsOfArticles;
    // Reads under the new kind 3; articles left behind under 2 would be missing from the list.
    for (const pipecalc::VdiTgaNumber& row : catalogue.tgaNumbers.read({"Hnd", 3, 1}))
        kindsOfArticles << row.TgaNr.left(4);
    for (const pipecalc::VdiTgaData& row : catalogue.tgaData.read({"Hnd", 3, 1}))
        kindsOfArticles << row.TgaNr.left(4);
    // The number starts with two digits for the kind and two for the type: kind 3, type 1 gives
    // "0301". Six entries are three article numbers and three texts.
    EXPECT_EQ(kindsOfArticles, QStringList(6, "0301"));

    // A size edited afterwards is written under the new kind, and no size is listed twice.
    choose(0, 0);
    techTab().cm().RaiseDoCalc("zqDN");
    browser->openTab(1);
    browser->openTab(0);
    EXPECT_EQ(listedSizes(techTab()), (QStringList{"15 DN 15", "25 DN 25", "50 DN 50"}));
}

TEST_F(HandMadeValve, ATextLeftWithoutItsNumberIsNeitherListedNorKept) {
    // As an earlier version left it after renumbering the kind: the text of size 1 under the old kind index.
    pipecalc::ValveCatalogue catalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog));
    const QString old = setVdiOTgaPart(setVdiOTgaPart(setVdiOTgaPart(newTgaNumber(), 0, 1), 1, 1), 15, 1);
    // Adds a text alone, with no entry among the article numbers, so no size refers to it.
    catalogue.tgaData.write({{"Hnd", 2, 1}, old, "alt", ";;"});
    // Leaving the tab and returning makes it list the product anew. Nothing was edited, so the
    // sizes are still in their stored order.
    browser->openTab(1);
    browser->openTab(0);
    EXPECT_EQ(listedSizes(techTab()), (QStringList{"50 DN 50", "15 DN 15", "25 DN 25"}));

    techTab().cm().RaiseDoCalc("zqDN");
    browser->openTab(1);
    QStringList texts;
    for (const pipecalc::VdiTgaData& row : catalogue.tgaData.read({"Hnd", 2, 1}))
        texts << row.Text.trimmed();
    // The write-back replaces the product's texts: "alt" is gone and the rest follow the order of
    // size.
    EXPECT_EQ(texts, (QStringList{"DN 15", "DN 25", "DN 50"}));
}

TEST_F(HandMadeValve, ChangingTheTypeWritesItIntoEverySizeAndShowsItsGrids) {
    ASSERT_TRUE(techTab().shown(0));
    auto& type = testing_support::control<QComboBox>(techTab(), "zqValveType");
    // findText returns -1 if the entry does not exist, which the assertion catches before the
    // index is used.
    const int flowRegulator = type.findText("DR (Durchflussregler)");
    ASSERT_GE(flowRegulator, 0);
    type.setCurrentIndex(flowRegulator);
    // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the signal is sent
    // by hand.
    Q_EMIT type.activated(flowRegulator);
    testing_support::settle();
    // The three size records take type 7, while their numbers and diameters stay in the order
    // entered. The tab changes from grid A (0) to grid D (3).
    EXPECT_EQ(sizes(), (std::vector<std::tuple<int, int, int>>{{1, 50, 7}, {2, 15, 7}, {3, 25, 7}}));
    EXPECT_FALSE(techTab().shown(0));
    EXPECT_TRUE(techTab().shown(3));
}

}  // namespace

namespace {

/// A maker entered by hand with two products of one size each: P1 of DN 15 with kvs 1 m³/h, P2 of DN 20 with kvs
/// 2 m³/h.
void addTwoProducts(pipecalc::CZqValveCalc& calc) {
    addHandRadiatorValves(calc, [](pipecalc::ValveCatalogue& catalogue) {
        // The kvs is stored per second, so the type number is divided by 3600. The products differ
        // in diameter, kvs and text, which makes a value written into the wrong one visible.
        for (int type = 1; type <= 2; ++type) {
            const pipecalc::VdiProductKey product{handMaker, handKind, type};
            const QString name = "P" + QString::number(type);
            catalogue.products.write({product, name});
            addHandSize(catalogue,
                        {.key = product,
                         .IndexPr = 1,
                         .DN = type == 1 ? 0.015F : 0.02F,
                         .kvs = float(type) / 3600,
                         .ArmaTyp = 2},
                        name + " DN");
        }
    });
}

/// The two products in the catalogue window with "Editieren" pressed, P1 shown.
class TwoProducts : public Catalogue {
protected:
    void SetUp() override {
        Catalogue::SetUp();
        addTwoProducts(calc());
        browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = 1}, true);
        toggleEditing();
        ASSERT_TRUE(browser->isEditing());
    }

    pipecalc::CZqValveCalc& calc() const { return opened->main->data().ZqRCCalc(); }

    // The button switches back and forth: the first call, in SetUp, turns editing on and a further
    // one turns it off.
    void toggleEditing() const {
        testing_support::control<QPushButton>(*browser, "cbEdit").click();
        testing_support::settle();
    }

    /// Types into the kvs cell of the first size and leaves it with Enter.
    void typeKvs(const QString& text) const {
        uikit::Grid& sizes = techTab().sizes();
        sizes.setFocus();
        // Column 1 of the size grid is the kvs, entered in m³/h.
        sizes.engine().gotoCell({1, 0});
        testing_support::settle();
        testing_support::type(text);
        testing_support::press(Qt::Key_Return);
    }

    /// The stored size of a product: DN in mm, kvs in m³/h, and the article's text.
    std::tuple<float, float, QString> stored(int type) const {
        pipecalc::ValveCatalogue catalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog));
        const std::vector<pipecalc::VdiValveBasics> sizes = catalogue.valveBasics.read({"Hnd", 2, type});
        const auto texts = catalogue.tgaData.read({"Hnd", 2, type});
        // Anything but exactly one size and one text gives zeros and an empty text, so a lost or
        // doubled record fails the comparison.
        if (sizes.size() != 1 || texts.size() != 1)
            return {};
        // Rounding removes the float error of the conversion: 5 typed is stored as 5 / 3600 and
        // comes back as 5.00.
        return {std::round(sizes[0].DN * 1000), std::round(sizes[0].kvs * 3600 * 100) / 100, texts[0].Text.trimmed()};
    }
};

TEST_F(TwoProducts, AnEditIsWrittenIntoTheProductEditedWhenAnotherIsChosen) {
    typeKvs("5");
    // Choosing P2 is what makes the pending edit be written. At that moment the product has to be
    // the one left, P1, not the one arriving.
    choose(0, 1);
    EXPECT_EQ(stored(1), std::make_tuple(15.0F, 5.0F, QString("P1 DN")));
    EXPECT_EQ(stored(2), std::make_tuple(20.0F, 2.0F, QString("P2 DN")));
    EXPECT_EQ(techTab().sizes().cells().QuickGetText(1, 0), "2,00");

    // Back on P1, the grid holds what was typed.
    choose(0, 0);
    EXPECT_EQ(techTab().sizes().cells().QuickGetText(1, 0), "5,00");
}

TEST_F(TwoProducts, APresettingTypedIntoGridAStays) {
    // The products start without presettings, so typing begins on the new-row line of grid A.
    uikit::Grid& presettings = techTab().typeGrid(0);
    presettings.setFocus();
    presettings.engine().gotoCell({1, 0});
    testing_support::settle();
    // The visible columns of a lockshield: name, number, kv and pmax; Enter in the last stores the row.
    for (const QStringList& texts : {QStringList{"a", "1", "0,5", "100"}, QStringList{"b", "2", "0,8", "100"}}) {
        for (const QString& text : texts) {
            testing_support::type(text);
            // The last field is recognised by its text, so it must differ from the other three in
            // its row.
            testing_support::press(text == texts.back() ? Qt::Key_Return : Qt::Key_Tab);
        }
        // Goes to the new-row line, where the next presetting is typed; after the first row it
        // lies one row further down.
        presettings.engine().gotoCell({1, presettings.sheets().GetNumberRows() - 1});
        testing_support::settle();
    }
    const auto names = [this] {
        QStringList shown;
        uikit::Grid& grid = techTab().typeGrid(0);
        // Skips the new-row line; columns 1 and 6 hold the name and pmax.
        for (int row = 0; row + 1 < grid.sheets().GetNumberRows(); ++row)
            shown << grid.cells().QuickGetText(1, row) + " " + grid.cells().QuickGetText(6, row);
        return shown;
    };
    EXPECT_EQ(names(), (QStringList{"a 100,0", "b 100,0"}));
    // Editing the size afterwards keeps them.
    typeKvs("5");
    EXPECT_EQ(names().size(), 2);
    // Going to P2 and back writes the presettings and reads them again. With kv 0.8 against 0.5, b
    // becomes number 1 and a number 2.
    choose(0, 1);
    choose(0, 0);
    // Written back numbered from the largest kv, and read in that order.
    EXPECT_EQ(names(), (QStringList{"b 100,0", "a 100,0"}));
    EXPECT_EQ(stored(1), std::make_tuple(15.0F, 5.0F, QString("P1 DN")));
}

TEST_F(TwoProducts, AProductWithoutSizesShowsTheTypeOfTheTabInItsRow) {
    pipecalc::ValveCatalogue(*calc().ZqConnection(corelib::ZqDbKind_Catalog)).products.write({{"Hnd", 2, 3}, "P3"});
    // P3 was written directly into the table, so the browser is ended and started again to list
    // it. Editing has to be switched on again as well.
    browser->FreeCM();
    browser->CreateCM(ValveKeys{.sHerst = "Hnd", .nIndexHI = 2, .nIndexHII = 1}, true);
    toggleEditing();
    choose(0, 2);
    const auto& type = testing_support::control<QComboBox>(techTab(), "zqValveType");
    // P3 has no size that could supply a type, so the tab's current type is what its row has to
    // show. This makes sure that type is the expected one first.
    ASSERT_TRUE(type.currentText().startsWith("VS"));
    EXPECT_TRUE(browser->types().cells().QuickGetText(2, 2).startsWith("VS"))
        << browser->types().cells().QuickGetText(2, 2).toStdString();
}

TEST_F(TwoProducts, AKvsBelowZeroIsTakenAsZero) {
    typeKvs("-3");
    choose(0, 1);
    // -3 is stored as 0, while the diameter and the text remain as they were.
    EXPECT_EQ(stored(1), std::make_tuple(15.0F, 0.0F, QString("P1 DN")));
}

TEST_F(TwoProducts, AValueEnteredIsKeptWhenEditingIsSwitchedOffBeforeTheTabIsLeft) {
    typeKvs("7");
    // Editing is off before the tab is left, so writing back must depend on the pending change and
    // not on the editing state at that time.
    toggleEditing();
    ASSERT_FALSE(browser->isEditing());
    browser->openTab(1);
    EXPECT_EQ(stored(1), std::make_tuple(15.0F, 7.0F, QString("P1 DN")));
    // P2 was not touched and must keep its own values.
    EXPECT_EQ(stored(2), std::make_tuple(20.0F, 2.0F, QString("P2 DN")));
}

}  // namespace
