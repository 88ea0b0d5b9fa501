/*
 * Works the component table of a facade with keys, as a user would, and compares the cells with
 * the sums, the stored records and the results of the calculation. FacadePage opens the walls of
 * "Standard" for each test. Its helpers set the focus and the current cell before they send keys,
 * so a test names just the column, the row and the entry. Grid rows count from 0, while the stored
 * lines count from 1. The last two tests leave the table aside and step a facade iterator through
 * the tree's records.
 */
#include "energymod/hub/facade_iterator.h"
#include "pages_fixture.h"

#include <QScrollArea>

namespace energymod {
namespace {

using namespace testing_support;
using namespace energycalc;

// Columns of the table by their grid number, from 1 for Kind to 14 for G. The order has to match
// the grid's, as the numbers go straight into its cell positions.
enum Column { Kind = 1, Position, ShortName, Direction, Tilt, Count, Width, Height, Area, Deduction, Net, U, Abs, G };

class FacadePage : public BuildingPages {
protected:
    // The base class creates the example file and opens the window, so the node can be selected
    // only after it.
    void SetUp() override {
        BuildingPages::SetUp();
        select(walls);
    }

    uikit::Grid& grid() const { return get<uikit::Grid>("zqTreGrdBauteil"); }
    // type() and press() name no widget, so the window must be shown and the grid must have the
    // focus before any key is sent.
    void goTo(int col, int row) const {
        show(window());
        grid().setFocus();
        grid().engine().gotoCell({col, row});
    }
    // Until Return the text stands in the cell's editor; Return takes it over into the cell and
    // the record.
    void typeCell(int col, int row, const QString& text) const {
        goTo(col, row);
        type(text);
        press(Qt::Key_Return);
    }
    /// Opens the cell's list and takes the entry at that place.
    void pick(int col, int row, int entry) const {
        goTo(col, row);
        press(Qt::Key_F4);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // the entry not picked.
        ASSERT_TRUE(QApplication::activePopupWidget());
        // Home makes the count independent of the entry that was selected before: entry 0 needs no
        // further key, entry 6 six times Down.
        press(Qt::Key_Home);
        while (entry-- > 0)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
    }
    QString cell(int col, int row) const { return grid().engine().fetch({col, row}).text(); }
    corelib::RecordsetPtr stored(int line) const {
        const corelib::RecordsetPtr row = data().EVCalc().Didiraz()->clone();
        EXPECT_TRUE(row->seek({"Standard", "Wände", line}));
        return row;
    }
    std::vector<int> editableColumns(int row) const {
        std::vector<int> columns;
        for (int col = 0; col < grid().properties().CountCols; ++col)
            if (!grid().QuickGetReadOnly(col, row))
                columns.push_back(col);
        return columns;
    }

    static constexpr int northWall = 2;
    static constexpr int newRow = 10;
};

TEST_F(FacadePage, EveryEditReachesTheSumsAndTheVariant) {
    const double area = number("zqtbASumme");
    const double demand = results().fQh;
    typeCell(Width, northWall, "12");
    EXPECT_NEAR(number("zqtbASumme"), area + 3.8, 0.011);
    EXPECT_GT(results().fQh, demand);
    EXPECT_EQ(grid().engine().current().row, northWall);

    // The first entry ends the deduction of this component, so its 1.1 × 2.13 = 2.343 m² come on
    // top of the 3.8 m² from the wider wall.
    pick(Deduction, 1, 0);
    EXPECT_NEAR(number("zqtbASumme"), area + 3.8 + 1.1 * 2.13, 0.011);

    // The supplement is locked until the calculated influence is chosen, so the choice has to come
    // before the entry.
    EXPECT_TRUE(forms::isLocked(&get("zqtbUWB")));
    choose("zqcbWaermeEinfluss", BrueckenBerechnet);
    enter(get("zqtbUWB"), "0,02");
    EXPECT_NEAR(number("zqtbHWB"), 0.02 * number("zqtbAWB"), 0.01);

    select(CVLIndizes_t_("Standard", evFassade, "Boden"));
    EXPECT_EQ(shown("zqBStrich"), "5,0");
    // Another facade starts at its first row, not at the row last used in the walls.
    EXPECT_EQ(grid().engine().current().row, 0);
}

TEST_F(FacadePage, FitsTheDataPaneWithoutScrollingSideways) {
    const auto& scroller = get<QScrollArea>("dataPaneScroller");
    EXPECT_LE(scroller.widget()->width(), scroller.viewport()->width());
    // The unit beside the thermal-bridge supplement and the last of the sums were the first to lie past the edge.
    for (const char* name : {"luzqtbUWB", "zqtbspezTransSumme", "zqtbHWB"}) {
        // The top right corner is translated into the viewport's coordinates, so it can be
        // compared with the visible width however deep the widget is nested.
        const QWidget& shown = get(name);
        EXPECT_LE(shown.mapTo(scroller.viewport(), QPoint(shown.width(), 0)).x(), scroller.viewport()->width()) << name;
    }
    // Narrower sums still show their values whole.
    for (const char* name : {"zqtbTransmission", "zqtbASumme", "zqtbspezTransSumme"})
        EXPECT_THAT(shown(name).toStdString(), testing::MatchesRegex("[0-9]+(,[0-9]+)?")) << name;
    expectTidy(window(), "facade_fits");
}

TEST_F(FacadePage, ANewRowTakesTheDefaultsOrTheLastOfItsKind) {
    pick(Kind, newRow, ZQ_BA_Dach);
    EXPECT_EQ(stored(11)->integer("Gruppe"), partscalc::ZQ_GR_Daecher);
    EXPECT_EQ(cell(Tilt, newRow), "45");
    typeCell(Area, newRow, "20");
    typeCell(U, newRow, "0,3");

    // Leaving the row and visiting it again makes it the proposal for roofs. The next roof then
    // takes its 0,3 as U.
    goTo(Kind, 0);
    goTo(Kind, newRow);
    pick(Kind, newRow + 1, ZQ_BA_Dach);
    EXPECT_EQ(cell(U, newRow + 1), "0,30");

    // An existing row gets the defaults even if there is a proposal.
    pick(Kind, newRow + 1, ZQ_BA_Aussenfenster);
    EXPECT_EQ(cell(ShortName, newRow + 1), "");
    EXPECT_EQ(cell(G, newRow + 1), "0,60");
    EXPECT_EQ(stored(12)->integer("Flags") & partscalc::ZQ_ABZUGSFLAECHE, 1);

    // The second position turns the roof into a top-floor ceiling, which has no tilt, so the 45
    // from the defaults must go.
    pick(Position, newRow, 1);
    EXPECT_EQ(stored(11)->integer("eBauteilTyp"), EV_Dachgeschossdecke);
    EXPECT_EQ(cell(Tilt, newRow), "");
}

TEST_F(FacadePage, TheLastComponentOfAKindIsProposedInEveryVariantOfTheWindow) {
    // Visiting a row keeps it as the proposal of its kind, for the facades of all variants.
    goTo(Kind, northWall);
    // The step to another row ends the visit. The cells of the wall are read afterwards, as the
    // values to expect in the other variant.
    goTo(Kind, 0);
    const std::array proposed{ShortName, Direction, Width, Height, U};
    std::vector<QString> typed;
    for (const Column col : proposed)
        typed.push_back(cell(col, northWall));
    ASSERT_EQ(cell(Kind, northWall), "AW = Außenwand");
    ASSERT_EQ(typed.front(), "AW1") << "a wall of the components module, which the defaults do not name";

    // The facade "Nord" in the new variant has no components, so what its first row shows after
    // "AW" can come from the proposal or the defaults alone.
    tree().store().create({"Neu", "Nord"});
    select(CVLIndizes_t_("Neu", evFassade, "Nord"));
    goTo(Kind, 0);
    type("AW");
    press(Qt::Key_Tab);
    for (std::size_t at = 0; at < proposed.size(); ++at)
        EXPECT_EQ(cell(proposed[at], 0), typed[at]) << proposed[at];
}

TEST_F(FacadePage, LocksWhatComesFromTheElementOrDoesNotApply) {
    using Columns = std::vector<int>;
    // Net, U and G are missing here: for this wall they cannot be typed.
    EXPECT_EQ(editableColumns(northWall),
              (Columns{Kind, Position, ShortName, Direction, Tilt, Count, Width, Height, Area, Deduction, Abs}));
    for (const auto& [flags, editable] : std::map<int, Columns>{{partscalc::ZQ_NUR_ABMESSUNGEN, {Width, Height}},
                                                                {partscalc::ZQ_GRUPPENMITGLIED, {}}}) {
        // The flags are written past the page, so the grid has to be redrawn before it can answer
        // with the new locks.
        put(data().EVCalc().Didiraz()->clone(), {"Standard", "Wände", northWall + 1}, {{"Flags", flags}});
        grid().ZqRedrawAll();
        EXPECT_EQ(editableColumns(northWall), editable);
    }
}

TEST_F(FacadePage, TheSumsOfItsResultsHoldSevenCharactersAndShowTheMarkerBeyond) {
    const auto sumsWithWidth = [this](float width) {
        put(data().EVCalc().Didiraz()->clone(), {"Standard", "Wände", northWall + 1}, {{"Breite", width}});
        openResults(walls);
        return std::pair(shown("zqtbFlaeche"), shown("zqtbTrans"));
    };
    // Some 12000 m² keep one of their decimals; some 12 million m² have more whole digits than the field holds.
    const auto [area, loss] = sumsWithWidth(5000);
    // Five digits, the comma and one decimal make up the seven characters.
    EXPECT_THAT(area.toStdString(), testing::MatchesRegex("[0-9]{5},[0-9]"));
    EXPECT_LE(loss.size(), 7) << loss.toStdString();
    EXPECT_EQ(sumsWithWidth(5.0e6F).first, "*******");
}

TEST_F(FacadePage, AShortNameTakesNoMoreThanTheKeyHolds) {
    goTo(ShortName, northWall);
    type("AW29");
    EXPECT_EQ(grid().GetEditValue().toString(), "AW2");  // the fourth character is refused as it is typed
    press(Qt::Key_Return);
    EXPECT_EQ(cell(ShortName, northWall), "AW2");
    EXPECT_EQ(stored(northWall + 1)->text("KurzBez"), "AW2");
}

TEST_F(FacadePage, AWindowWithoutDirectionGivesOneMessageThatLeadsToItsCell) {
    // The first entry of the list is the empty direction.
    pick(Direction, 3, 0);
    ASSERT_EQ(messages().size(), 1);
    // Moves to another tab and then to another node, so that the jump has to bring back the node,
    // the tab and the cell.
    openResults(walls);
    select(building);
    jumpToMessage(0);
    EXPECT_EQ(grid().engine().current(), (grid::Position{Direction, 3}));
    // isAncestorOf() is false for the widget itself, so the focus must be on a child of the grid,
    // ready for typing.
    EXPECT_TRUE(grid().isAncestorOf(QApplication::focusWidget()));
}

TEST_F(FacadePage, TakesTheElementPickedInTheComponentsModule) {
    // Plays the answer of the components module. It carries a group and a short name but no row,
    // so the component goes to the row that is current when the signal comes.
    const auto answer = [this](const char* shortName) {
        corelib::CZqXml message(100);
        message.addBranch("BT_RMMM", 1, [&] {
            message.addLeave("BtElemGroup", partscalc::ZQ_GR_Aussenwand);
            message.addLeave("Kurzbez", shortName);
        });
        Q_EMIT data().OnReceiveZqModulMsg(corelib::ZqModulBT, data().BTDB(), message);
    };
    const double loss = number("zqtbspezTransSumme");
    goTo(ShortName, northWall);
    answer("AW2");
    EXPECT_LT(number("zqtbspezTransSumme"), loss);

    goTo(ShortName, newRow);
    answer("AW2");
    // An empty row takes over the whole component, with its kind, just as the filled row above
    // took its values.
    EXPECT_EQ(cell(U, newRow), cell(U, northWall));
    EXPECT_EQ(stored(11)->integer("ElTyp"), ZQ_BA_Aussenwand);
}

TEST_F(FacadePage, TheTableOfGValuesWritesOnlyWhatIsTaken) {
    // Cancelling comes first, while the cell still holds 0,60; after the 0,43 is taken it could
    // not be seen whether a cancel keeps the old value.
    for (const auto& [button, expected] : {std::pair{"Abbruch", "0,60"}, {"Übernehmen", "0,43"}}) {
        // Has to exist before F2 is pressed, because the dialog opens during that key press and is
        // worked by this handler.
        const NextDialog table([button](QDialog& dialog) {
            control<uikit::Grid>(dialog, "zqTreGrdSolWaermeGew").engine().gotoCell({2, 4});
            expectTidy(dialog, "g_values");
            testing_support::click(dialog, button);
        });
        goTo(G, 0);
        press(Qt::Key_F2);
        EXPECT_TRUE(table.opened());
        EXPECT_EQ(cell(G, 0), expected);
    }
    // A failure its grid cannot go on from closes the table as "Abbruch" would.
    const NextDialog failing([](QDialog& dialog) {
        auto& grid = control<uikit::Grid>(dialog, "zqTreGrdSolWaermeGew");
        grid.engine().gotoCell({3, 5});
        Q_EMIT grid.zqError(corelib::ZqErrorKind_cancel, {});
    });
    goTo(G, 0);
    press(Qt::Key_F2);
    EXPECT_TRUE(failing.opened());
    EXPECT_EQ(cell(G, 0), "0,43");
    // An opaque wall has no g value to choose, so the key must not open the table there.
    const NextDialog none([](QDialog&) {});
    goTo(G, northWall);
    press(Qt::Key_F2);
    EXPECT_FALSE(none.opened());
}

TEST_F(FacadePage, TheAnnexCountsAsSoonAsItsDialogCloses) {
    EXPECT_FALSE(get("zqcButGlasvorbau").isEnabled());
    click("zqcbGlassvorbau");
    // Done before the gains are read, so that the later difference comes from the dialog alone.
    pick(Position, 7, 6);
    const double gains = results().envelope.annexGains.year();

    const NextDialog annex([](QDialog& dialog) {
        expectTidy(dialog, "annex");
        control(dialog, "zqtbA_Glasvorbau").setFocus();
        // Selects the old area so that 15 replaces it instead of being added to its digits.
        press(Qt::Key_A, Qt::ControlModifier);
        type("15");
        testing_support::click(dialog, "Schließen");
    });
    click("zqcButGlasvorbau");
    EXPECT_GT(results().envelope.annexGains.year(), gains);
}

TEST_F(FacadePage, TheIteratorFollowsTheOrderOfTheTree) {
    CFassadenIterator_t_ facades(*data().Variante(), *data().EVCalc().Fassade());
    QStringList walk;
    for (bool more = facades.FirstFassade(); more; more = facades.NextFassade(true))
        walk << facades.Variante().left(1) + facades.Fassade();
    EXPECT_EQ(walk.join(' '), "SWände SDach SBoden EWände EDach EBoden");
    EXPECT_FALSE(facades.LastFassade());
    // One step back from Boden, the last facade, gives Dach. The comparison overlooks case and the
    // leading blank.
    EXPECT_TRUE(facades.PreviousFassade(false) && facades.EqualFassade({" effizienz", "DACH"}));
    EXPECT_FALSE(facades.GotoFassade("Standard", "Keller"));
    // The failed search has still moved from "Effizienz" to the variant it was given.
    EXPECT_EQ(facades.Variante(), "Standard");
    EXPECT_THAT(ui().errors, testing::IsEmpty());
}

// A walk that starts from a facade that is gone says so once, under the step that found it, and stays.
TEST_F(FacadePage, TheIteratorReportsAVanishedFacadeOnceUnderItsOwnStep) {
    CFassadenIterator_t_ facades(*data().Variante(), *data().EVCalc().Fassade());
    ASSERT_TRUE(facades.GotoFassade("Standard", "Dach"));
    // Deletes the record behind the iterator's back, while the iterator still stands on it by
    // name.
    data().EVCalc().Fassade()->readBlockOf({"Standard", "Dach"});
    data().EVCalc().Fassade()->del();
    for (const bool forward : {true, false}) {
        ui().errors.clear();
        EXPECT_FALSE(forward ? facades.NextFassade(true) : facades.PreviousFassade(true));
        EXPECT_THAT(ui().shown().toStdString(),
                    testing::StartsWith("CFassadenIterator->GotoFassadenZqRs: Bauteile Dach nicht mehr gefunden. ("));
        EXPECT_EQ(facades.Fassade(), "Dach");
    }
    // Without reading again there is no way on from it and nothing to tell: it goes back to what is left of it.
    ui().errors.clear();
    EXPECT_FALSE(facades.TestExistCurFassade());
    EXPECT_FALSE(facades.NextFassade(false));
    EXPECT_THAT(ui().errors, testing::IsEmpty());
    // The variant still exists and is kept; just the name of the facade is given up.
    EXPECT_EQ(facades.Variante(), "Standard");
    EXPECT_EQ(facades.Fassade(), "");
}

}  // namespace
}  // namespace energymod
