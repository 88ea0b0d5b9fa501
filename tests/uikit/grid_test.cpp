/*
 * Works bound grids in a form against real tables and compares what the cells show with what the
 * file then holds. The fixture fills houses, their walls and the walls' layers, and its open()
 * declares a grid for each, chained so that the row chosen in one decides the records of the next.
 * Input goes in as clicks, keys and tools of the menu bar, while the manager's signals are logged
 * in events in the order they come. Answers to questions, and the steps for a dialog or a list,
 * are laid ready before the key that brings them up.
 */
#include "bound_form.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/grid/view/cell_editor.h"
#include "uikit/design/grid_dialogs.h"
#include "uikit/grid/grid.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

using namespace testing_support;
using namespace datalink;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using uikit::Grid;
using Col = uikit::GridColumn;
using Manager = uikit::CzqControlManager;

// Each child table repeats the keys of its parent before its own, which is how a record finds its
// place. The last key of Schicht is a running number within its wall; the insert and paste tests
// rely on it being renumbered without gaps.
std::vector<corehub::TableDef> houseTables() {
    using namespace corehub::columns;
    return {{.name = "Haus", .keys = {text("Haus", 8)}, .data = {int32("eArt"), flag("bNeu"), date("dTag")}},
            {.name = "Wand", .keys = {text("Haus", 8), text("Wand", 8)}, .data = {single("fU")}, .parent = "Haus"},
            {.name = "Schicht",
             .keys = {text("Haus", 8), text("Wand", 8), int32("nNr")},
             .data = {text("sStoff", 20), single("fDicke")},
             .parent = "Wand",
             .numeric = true}};
}

// Holds the tables, the form and the three grids. A test calls open() before it uses walls or
// layers; the grids are null until then.
class BoundGrid : public testing::Test {
protected:
    BoundGrid() {
        // C has no walls and A has two, one of them without layers, so the chain can be followed
        // into empty levels.
        db.add("Haus", {{"A", 1, true}, {"B", 2, false}, {"C", 9, false}});
        db.add("Wand", {{"A", "nord", 0.3F}, {"A", "süd", 0.4F}, {"B", "ost", 0.5F}});
        db.add("Schicht", {{"A", "nord", 1, "Putz", 0.01F},
                           {"A", "nord", 2, "Ziegel", 0.24F},
                           {"A", "nord", 3, "Wolle", 0.12F},
                           {"A", "nord", 4, "Holz", 0.02F},
                           {"B", "ost", 1, "Beton", 0.2F}});
        // The clipboard outlives a test, and text left by an earlier one could be pasted here.
        QApplication::clipboard()->clear();
        QObject::connect(&cm, &Manager::AfterValueChange, [this](const QString& name) { events << "changed " + name; });
        QObject::connect(&cm, &Manager::DoCalc, [this](const QString& name, bool, int col, int row) {
            events << QString("calc %1 %2 %3").arg(name).arg(col).arg(row);
        });
    }

    // An error reported during a test fails it, so a test that expects one takes it out of
    // ui().errors with std::exchange.
    void TearDown() override { EXPECT_THAT(ui().errors, IsEmpty()) << ui().shown().toStdString(); }

    /// Declared out of order, which the manager sorts out.
    void open(const RowValues& keyValues = {}) {
        auto [left, right] = form->body().columns<2>({2, 3});
        // The number given to source() is the place of the table in the list passed to cm.Create,
        // counted from 1. The grids name their successors by control name, which is why they can
        // be declared in any order.
        layers = right.source(3).grid(
            "zqSchichten", {Col::integer("Nr.", {.field = "nNr", .width = 35}).fixed(),
                            Col::text("Baustoff", {.field = "sStoff", .maxChars = 20, .width = 160}).under("Aufbau"),
                            Col::number("Dicke", {.field = "fDicke", .unit = "m", .decimals = 2}).under("Aufbau"),
                            Col::number("doppelte/3Dicke", {.decimals = 2}).computed([this](int) {
                                // Ignores the row it is given and reads the record the table
                                // stands on, so the grid has to move the table along as it fetches
                                // each row. The test of the chained grids would show one value
                                // four times otherwise.
                                return 2 * db.table("Schicht")->single("fDicke");
                            })});
        // The date column has width 0: it is bound but not seen, and it is missing from the text
        // that copied rows give.
        houses = left.grid("zqHaeuser",
                           {Col::text("Haus", {.field = "Haus", .maxChars = 8}),
                            Col::choice("Art", {.field = "eArt"}, {{1, "Wohnen"}, {2, "Büro"}}),
                            Col::check("neu", {.field = "bNeu"}), Col::date("Tag", {.field = "dTag", .width = 0})},
                           {.HierarchicalSuccessor = "zqWaende"});
        walls = left.source(2).grid(
            "zqWaende",
            {Col::text("Wand", {.field = "Wand", .maxChars = 8}), Col::number("U", {.field = "fU", .decimals = 1})},
            {.HierarchicalSuccessor = "zqSchichten"});
        cm.Create({db.table("Haus"), db.table("Wand"), db.table("Schicht")},
                  {db.table("ZqIntelliSense"), "Seite", keyValues});
        show(*form, {900, 500});
        // Drops what binding and showing may have logged, so a test sees its own events alone.
        events.clear();
    }

    static void clickAt(Grid* grid, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(grid->engine().viewport(), Qt::LeftButton, modifiers,
                          grid->engine().cellRect({col, row}).center());
        settle();
    }

    // Column -1 is the row heading. A click there selects the row, and one with Shift extends the
    // selection to it.
    static void selectRows(Grid* grid, int first, int last) {
        clickAt(grid, -1, first);
        clickAt(grid, -1, last, Qt::ShiftModifier);
    }

    /// Without opening the editor.
    static void goTo(Grid* grid, int col, int row) {
        grid->setFocus();
        grid->engine().gotoCell({col, row});
        settle();
    }

    static QString shown(Grid* grid, int col) {
        QStringList texts;
        // The last row is the one for a new record and is left out.
        for (int row = 0; row < grid->engine().sheet().rowCount() - 1; ++row)
            texts << grid->engine().fetch({col, row}).text().trimmed();
        return texts.join(' ');
    }

    /// Of the first wall, as the file holds them: "1Putz 2Ziegel".
    QString storedLayers() const {
        QStringList found;
        for (const QString& line : db.stored("Schicht").filter("A|nord"))
            found << line.section('|', 2, 3).remove('|');
        return found.join(' ');
    }

    // Hides the function of the same name in testing_support within this class, so tests that look
    // up a control must write that one with its namespace.
    static void control(Qt::Key key) { press(key, Qt::ControlModifier); }

    TestHost host;
    TestDatabase db{houseTables()};
    QStringList events;
    // Declared after the tables and the events, hence destroyed before them, while what its grids
    // and handlers refer to still exists. cm is part of the form and must not be used after
    // form.reset().
    std::unique_ptr<uikit::Form> form = std::make_unique<uikit::Form>("Seite");
    Manager& cm = form->cm();
    Grid* houses = nullptr;
    Grid* walls = nullptr;
    Grid* layers = nullptr;
};

TEST_F(BoundGrid, ChainedGridsFollowTheSelection) {
    open();
    expectTidy(*form, "chained_grids");
    // Bound, rows are the font's height plus 2 and heading rows plus 4.
    const grid::Axis& rows = houses->engine().sheet().rows();
    const int font = houses->engine().fontMetrics().height();
    EXPECT_EQ(std::tuple(rows.defaultSize(), rows.size(-1), rows.headingExtent()),
              std::tuple(font + 2, font + 4, rows.headingCount() * (font + 4)));
    EXPECT_EQ(shown(walls, 0), "nord süd");
    // Twice each thickness: 0,01 gives 0,02 and 0,24 gives 0,48.
    EXPECT_EQ(shown(layers, 3), "0,02 0,48 0,24 0,04");

    clickAt(houses, 0, 1);
    EXPECT_EQ(shown(walls, 0), "ost");
    EXPECT_EQ(shown(layers, 1), "Beton");

    // House C has no walls. Its wall grid stays open for a first one, but without a wall there is
    // nothing a layer could belong to.
    press(Qt::Key_Down);
    EXPECT_TRUE(walls->isEnabled());
    EXPECT_FALSE(layers->isEnabled());
    EXPECT_EQ(shown(walls, 0) + shown(layers, 1), "");

    // Below the last house, a new one takes its own walls.
    press(Qt::Key_Down);
    EXPECT_FALSE(walls->isEnabled());
    // The asterisk is not accepted in a key; the record at the end is stored under D.
    type("D*");
    press(Qt::Key_Return);
    clickAt(walls, 0, 0);
    type("west");
    press(Qt::Key_Return);
    clickAt(layers, 1, 0);
    type("Lehm");
    press(Qt::Key_Return);
    // The number 1 was never typed, as the grid numbers the new layer itself, and the thickness
    // left out is stored as 0.
    EXPECT_EQ(db.stored("Schicht").back(), "D|west|1|Lehm|0");
}

TEST_F(BoundGrid, KeyValuesChooseWhereTheChainStarts) {
    // There is no wall "gone" in house B, so the chain goes on with the wall that is there, ost.
    open({"B", "gone"});
    EXPECT_EQ(houses->GetCurrentZqDsRow(), 1);
    EXPECT_EQ(shown(layers, 1), "Beton");
}

TEST_F(BoundGrid, RefusesChainsThatAreNone) {
    // The grids are named a, b, c and so on, and each list gives their successors in turn. In the
    // first case a and b follow each other; in the second a and c both start a chain; in the third
    // b names a grid that does not exist.
    const std::pair<QStringList, const char*> cases[] = {
        {{"b", "a"}, "Kreis"}, {{"b", "", "d", ""}, "mehr als eine Wurzel"}, {{"b", "x"}, "'b' darf keinen"}};
    for (const auto& [successors, complaint] : cases) {
        uikit::Form page("Kette");
        char name = 'a';
        for (const QString& successor : successors)
            page.body().grid(QChar(name++), {Col::text("", {.field = "Haus"})}, {.HierarchicalSuccessor = successor});
        page.bind({db.table("Haus")});
        ASSERT_EQ(ui().errors.size(), 1U);
        EXPECT_THAT(std::exchange(ui().errors, {}).front().description.toStdString(), HasSubstr(complaint));
    }
}

TEST_F(BoundGrid, TypingIsFilteredStoredAndProposedAgain) {
    open();
    clickAt(layers, 2, 1);
    // The x is dropped and the point becomes the decimal comma, so 1,75 is stored and the computed
    // column shows 3,50.
    type("1x.75");
    press(Qt::Key_Return);
    EXPECT_THAT(events, ElementsAre("changed zqSchichten", "calc zqSchichten 2 1"));
    EXPECT_EQ(shown(layers, 3), "0,02 3,50 0,24 0,04");

    // The remembered 1,75 completes the 1; a further digit replaces the proposed rest.
    goTo(layers, 2, 2);
    type("1");
    EXPECT_EQ(layers->GetEditValue().toString(), "1,75");
    type("2");
    EXPECT_EQ(layers->GetEditValue().toString(), "12");
    press(Qt::Key_Return);
    EXPECT_EQ(db.stored("Schicht")[2], "A|nord|3|Wolle|12");
    goTo(layers, 2, 3);
    // The keys for the proposal list are queued before it is opened and reach it once the event
    // loop turns. Sent after Ctrl+R they could come too late.
    QTimer::singleShot(0, [] {
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    control(Qt::Key_R);
    // The form is gone before the file is read, so the chosen value has to be stored by then.
    form.reset();
    EXPECT_EQ(db.stored("Schicht")[3], "A|nord|4|Holz|1.75");
}

TEST_F(BoundGrid, AValueTheCalculationPutsBackIsNotProposed) {
    open();
    // The calculation refuses a negative thickness and stores the one before again.
    QObject::connect(&cm, &Manager::DoCalc, [this](const QString&, bool, int, int) {
        // Runs after the grid has stored the typed value. The grid is refreshed last, when the
        // record holds 0.5 again, or it would go on showing -8.
        corelib::IZqRecordset& layer = *db.table("Schicht");
        if (layer.real("fDicke") < 0) {
            layer.setValue("fDicke", 0.5);
            layer.update();
            layer.updateBlock();
            cm.RefreshCtl("zqSchichten");
        }
    });
    clickAt(layers, 2, 1);
    type("-8");
    press(Qt::Key_Return);
    EXPECT_EQ(db.stored("Schicht")[1], "A|nord|2|Ziegel|0.5");
    goTo(layers, 2, 2);
    // Had -8 been remembered, the minus would be completed to it, as the 1 is to 1,75 when typing
    // is proposed again.
    type("-");
    EXPECT_EQ(layers->GetEditValue().toString(), "-");
}

TEST_F(BoundGrid, AFailedHandlerNamesTheEventAndEachArgument) {
    open();
    QObject::connect(&cm, &Manager::DoCalc, [] { throw core::Error("Rechnung gescheitert"); });
    clickAt(layers, 2, 1);
    type("2");
    press(Qt::Key_Return);
    ASSERT_EQ(ui().errors.size(), 1U);
    // The message gives the handler, then each argument with its value and type, and last the text
    // that was thrown.
    EXPECT_THAT(std::exchange(ui().errors, {}).front().description.toStdString(),
                testing::StartsWith("CZqTreGrd->zqZqTreGrdVBCE_ObjectEvent(Info.Name OnAfterUpdate): \r\n"
                                    "col = '2' Vartype: 2\r\n"
                                    "row = '1' Vartype: 3\r\n"
                                    "bNew = 'False' Vartype: 11\r\n"
                                    "lZqDsRow = '1' Vartype: 3\r\n"
                                    "Rechnung gescheitert"));
    // The value is stored before the calculation is asked for, and the failure of the handler does
    // not take it back.
    EXPECT_EQ(db.stored("Schicht")[1], "A|nord|2|Ziegel|2");
}

TEST_F(BoundGrid, TheCellIsStillEditedAfterTheProposalListIsLeft) {
    open();
    clickAt(layers, 2, 1);
    type("3");
    QTimer::singleShot(0, [] { press(Qt::Key_Escape); });
    control(Qt::Key_R);
    show(*form);
    ASSERT_TRUE(layers->EditInProgress());
    // The 4 replaces the 3 typed before the list was opened; it does not become 34.
    type("4");
    press(Qt::Key_Return);
    EXPECT_EQ(db.stored("Schicht")[1], "A|nord|2|Ziegel|4");
}

TEST_F(BoundGrid, ATypographicMinusIsTypedAsTheMinus) {
    open();
    clickAt(layers, 2, 1);
    // The sign is U+2212, which text copied from documents often has. It must reach the editor as
    // the plain hyphen-minus, or the number could not be read.
    type(QString::fromUtf8("\u22121,75"));
    EXPECT_EQ(layers->GetEditValue().toString(), "-1,75");
    press(Qt::Key_Return);
    EXPECT_THAT(db.stored("Schicht")[1].toStdString(), testing::EndsWith("|-1.75"));
}

TEST_F(BoundGrid, ATextACellRefusesWholeSoundsTheBellAndLeavesTheCell) {
    open();
    // A table from a spreadsheet into one cell, a number with its unit, and names one character longer than the
    // 20 that the record keeps, alone and as a block of cells: cut, the cell would show what the file has not.
    const struct {
        int col;
        const char* pasted;
    } cases[] = {{2, "0,5\t0,7\r\n"},
                 {2, "1.239 m"},
                 {1, "Mineralwolle 035 WLG1"},
                 {1, "Mineralwolle 035 WLG1\tMineralwolle 035\r\n"}};
    // Typing drops a character that does not fit and keeps the rest, but a paste is taken whole or
    // not at all. The Return afterwards shows that no remnant waits in an editor to be stored, and
    // the single beep that the refusal is told once.
    for (const auto& [col, pasted] : cases) {
        SCOPED_TRACE(pasted);
        goTo(layers, col, 1);
        const QString held = shown(layers, col);
        ui().beeps = 0;
        QApplication::clipboard()->setText(pasted);
        control(Qt::Key_V);
        press(Qt::Key_Return);
        EXPECT_EQ(ui().beeps, 1);
        EXPECT_EQ(shown(layers, col), held);
    }
}

TEST_F(BoundGrid, AChosenProposalIsCheckedLikeTypedText) {
    open();
    // Row 2 is the new row below nord and süd. Storing west there makes it a proposal for the next
    // cell of this column.
    goTo(walls, 0, 2);
    type("west");
    press(Qt::Key_Return);
    goTo(walls, 0, 0);
    QTimer::singleShot(0, [] { press(Qt::Key_Return); });
    control(Qt::Key_R);
    show(*form);
    // The chosen west would be a second wall of that key in the same house. It is refused with one
    // message, and Escape brings nord back.
    EXPECT_EQ(std::exchange(ui().messages, {}).size(), 1U);
    press(Qt::Key_Escape);
    EXPECT_EQ(shown(walls, 0), "nord süd west");
}

TEST_F(BoundGrid, PastedRowsKeepTheBlockNumbered) {
    open();
    selectRows(layers, 0, 2);
    control(Qt::Key_C);
    // The text starts with the heading rows, the units in a row of their own, and includes the
    // computed column, which belongs to no field.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "\tAufbau\t\t\t\r\n\t\t\tdoppelte\r\nDicke\t\r\nNr.\tBaustoff\tDicke\t\t\r\n"
              "\t\t[m]\t\t\r\n1\tPutz\t0,01\t0,02\t\r\n2\tZiegel\t0,24\t0,48\t\r\n"
              "3\tWolle\t0,12\t0,24\t\r\n");
    // The three rows go in before row 2, so Wolle moves from number 3 to 6 and Holz from 4 to 7.
    // The whole paste is one change and gives one event.
    goTo(layers, 1, 2);
    control(Qt::Key_V);
    EXPECT_THAT(events, ElementsAre("changed zqSchichten"));
    // On the new row they go behind the last, and no key moves.
    goTo(layers, 1, 7);
    control(Qt::Key_V);
    EXPECT_EQ(shown(layers, 0), "1 2 3 4 5 6 7 8 9 10");

    // Into another wall, which has no layers yet.
    goTo(walls, 0, 1);
    goTo(layers, 1, 0);
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
    EXPECT_EQ(storedLayers(), "1Putz 2Ziegel 3Putz 4Ziegel 5Wolle 6Wolle 7Holz 8Putz 9Ziegel 10Wolle");
    // In an empty block the copies are numbered from 1, under the keys of the wall they now belong
    // to.
    EXPECT_THAT(db.stored("Schicht").filter("süd"),
                ElementsAre("A|süd|1|Putz|0.01", "A|süd|2|Ziegel|0.24", "A|süd|3|Wolle|0.12"));
}

TEST_F(BoundGrid, APasteSkipsTheRowsTheFormRefusesAndLeavesNoGap) {
    open();
    selectRows(layers, 2, 3);
    control(Qt::Key_C);
    // The handler reads this by reference, so each paste below can have another rule. It must be
    // set before the first paste, as calling an empty std::function throws.
    std::function<bool(int key)> refuses;
    QObject::connect(&cm, &Manager::BeforePasteRowZqClipboard,
                     [&](const QString&, auto&, const auto&, const core::Variant& key, bool& cancel) {
                         cancel = refuses(key.toInt());
                     });
    goTo(layers, 1, 0);

    refuses = [](int) { return true; };
    control(Qt::Key_V);
    // The first row goes in and the second fails, so the paste as a whole is undone: the same four
    // layers, numbered 1 to 4, and no event.
    refuses = [](int key) { return key == 2 ? throw core::Error("voll") : false; };
    control(Qt::Key_V);
    EXPECT_EQ(std::exchange(ui().errors, {}).size(), 1U);
    EXPECT_EQ(shown(layers, 1), "Putz Ziegel Wolle Holz");
    EXPECT_EQ(shown(layers, 0), "1 2 3 4");
    EXPECT_THAT(events, IsEmpty());

    // A row refused in the middle is skipped, and those after it are still pasted.
    selectRows(layers, 1, 3);
    control(Qt::Key_C);
    goTo(layers, 1, 0);
    // Ziegel is pasted as 1 and Wolle is refused as 2. Holz is offered under a number other than
    // 2, or it would be refused as well, yet it ends as 2: the gap is closed afterwards.
    refuses = [](int key) { return key == 2; };
    control(Qt::Key_V);
    EXPECT_EQ(storedLayers(), "1Ziegel 2Holz 3Putz 4Ziegel 5Wolle 6Holz");
    EXPECT_THAT(events, ElementsAre("changed zqSchichten"));
}

TEST_F(BoundGrid, TheHeadingDialogClosedWithoutAnEditWritesNothing) {
    open();
    const QString field = uikit::declarationOf(layers)->properties.Field(1);
    // What the settings page holds but has not applied yet.
    datalink::CZQCMProperties held = uikit::declarationOf(layers)->properties;
    // Changes the copy alone. If closing the dialog wrote the copy back, the declaration would
    // take over this field, which the check below would find.
    held.setField(1, "sAnders");
    const auto closeWith = [](const QString& text) {
        return [text](QDialog& dialog) {
            if (!text.isEmpty())
                dialog.findChild<QPlainTextEdit*>()->setPlainText(text);
            click(dialog, "Schliessen");
        };
    };
    {
        // In a block of its own, so that it is gone before the next one is set up. opened() makes
        // sure that the false came from a dialog that was really shown.
        const NextDialog untouched(closeWith({}));
        EXPECT_FALSE(uikit::editHeaderJoinCols(*layers, held));
        EXPECT_TRUE(untouched.opened());
    }
    EXPECT_EQ(uikit::declarationOf(layers)->properties.Field(1), field);
    const NextDialog edited(closeWith("0/1Schicht"));
    EXPECT_TRUE(uikit::editHeaderJoinCols(*layers, held));
    EXPECT_EQ(uikit::declarationOf(layers)->properties.HeaderJoinCols(), "0/1Schicht");
}

TEST_F(BoundGrid, ACutWhoseRowsTheFormAllRefusesChangesNothing) {
    open();
    QObject::connect(&cm, &Manager::BeforeCopyRowZqClipboard,
                     [](const QString&, auto&, int, bool, const core::Variant&, bool& cancel) { cancel = true; });
    // A cut deletes the rows it has copied. As the handler cancels the copy of both, neither may
    // be deleted.
    selectRows(layers, 1, 2);
    control(Qt::Key_X);
    EXPECT_EQ(storedLayers(), "1Putz 2Ziegel 3Wolle 4Holz");
    EXPECT_THAT(events, IsEmpty()) << "no value has changed";
}

TEST_F(BoundGrid, CutRowsReachBothClipboardsAndComeBackUnderANewKey) {
    open();
    clickAt(houses, -1, 0);
    control(Qt::Key_X);
    // The text has the rows of the house grid alone. The walls and layers travel on the program's
    // own clipboard, and the paste below brings them back.
    EXPECT_EQ(QApplication::clipboard()->text(), "Haus\tArt\tneu\t\r\nA\tWohnen\tX\t\r\n");
    EXPECT_EQ(shown(walls, 0), "ost");

    NextDialog dialog([](QDialog& asking) {
        expectTidy(asking, "paste_key");
        EXPECT_EQ(testing_support::control<QLineEdit>(asking, "zqtbNewValue").text(), "A");
        // B is taken, so the dialog asks and the answer No leaves it open for another key. The
        // field comes with its text marked: typed behind the A, the key would be AB and nothing
        // would be asked.
        ui().answers = {core::Answer::No};
        type("B");
        click(asking, "Ok");
        ASSERT_TRUE(asking.isVisible());
        enter(testing_support::control(asking, "zqtbNewValue"), "Z");
    });
    control(Qt::Key_V);
    EXPECT_EQ(std::exchange(ui().messages, {}).size(), 1U);
    EXPECT_EQ(shown(houses, 0), "B C Z");
    // The last layer of the house that was cut, now under the new key, shows that the records
    // below came along.
    EXPECT_EQ(db.stored("Schicht").back(), "Z|nord|4|Holz|0.02");
}

TEST_F(BoundGrid, TextGoesIntoAClosedCellThoughRowsAreCopied) {
    open();
    clickAt(layers, -1, 0);
    control(Qt::Key_C);
    // Text put on the clipboard after the rows were copied is the newer content, so it is what
    // gets pasted, into the cell alone.
    QApplication::clipboard()->setText("Außenwand");
    goTo(layers, 1, 1);
    control(Qt::Key_V);
    press(Qt::Key_Return);
    goTo(layers, 1, 2);
    // No row is selected here, so the tool cuts the text of the cell and leaves the layer: number
    // 3 loses its material and number 4 takes it.
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_CUT_TOOLNAME);
    goTo(layers, 1, 3);
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_PASTE_TOOLNAME);
    press(Qt::Key_Return);
    EXPECT_EQ(storedLayers(), "1Putz 2Außenwand 3 4Wolle");
}

TEST_F(BoundGrid, ACommandKeyThatAListCellUsesIsNotAlsoACommand) {
    open();
    goTo(houses, 1, 0);
    press(Qt::Key_Down, Qt::ShiftModifier);
    // Without a selected row there would be nothing to copy, and the check that nothing was copied
    // would prove nothing.
    ASSERT_TRUE(houses->IsLeastOneRowSelected());
    QApplication::clipboard()->setText("vorher");
    control(Qt::Key_C);
    // In a choice cell the key opens the list. The open popup shows that the cell took it, the
    // unchanged text and the null record set that no copy was made as well.
    auto* list = qobject_cast<QListWidget*>(QApplication::activePopupWidget());
    ASSERT_NE(list, nullptr);
    list->close();
    settle();
    EXPECT_EQ(QApplication::clipboard()->text(), "vorher");
    EXPECT_EQ(host.globals.ZqClipboard().zqrs, nullptr);

    // Outside a list cell the same key copies the rows.
    goTo(houses, 0, 0);
    press(Qt::Key_Down, Qt::ShiftModifier);
    control(Qt::Key_C);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_NE(QApplication::clipboard()->text(), "vorher");
}

TEST_F(BoundGrid, DeletesTheSelectedRecordsAfterAKeyEdit) {
    open();
    clickAt(houses, 0, 0);
    // Changes the key of a record that has walls. The row keeps its place in the grid, while the
    // record has to be found under X when it is deleted.
    type("X");
    press(Qt::Key_Return);
    ASSERT_EQ(shown(houses, 0), "X B C");
    goTo(houses, 0, 0);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Down, Qt::ShiftModifier);
    ui().answers = {core::Answer::Yes};
    press(Qt::Key_Delete);
    EXPECT_EQ(std::exchange(ui().messages, {}).at(0).text, "Wollen Sie die 2 markierten Zeilen wirklich löschen?");
    EXPECT_EQ(shown(houses, 0), "C");
    // The walls of A had moved to X with the edit, and those of B go with B, so none is left.
    EXPECT_THAT(db.stored("Wand"), IsEmpty());
}

TEST_F(BoundGrid, DeletesAllOrNothingAndRenumbers) {
    open();
    bool fails = true;
    QObject::connect(&cm, &Manager::BeforeDeleteRowZqTreGrd02,
                     [&](const QString&, auto&, int, const core::Variant& key, bool& cancel) {
                         // Of the selected keys 1, 2 and 3 the handler refuses 2, and on the first
                         // attempt it fails at 1. A refusal spares that one row; a failure must
                         // leave all the rows as they were.
                         cancel = key.toInt() == 2;
                         if (fails && key.toInt() == 1)
                             throw core::Error("gesperrt");
                     });
    ui().answers = {core::Answer::Yes, core::Answer::Yes};
    selectRows(layers, 0, 2);
    cm.MultiDeleteZqTreGrd("zqSchichten");
    EXPECT_EQ(std::exchange(ui().errors, {}).size(), 1U);
    EXPECT_EQ(shown(layers, 1), "Putz Ziegel Wolle Holz");

    fails = false;
    selectRows(layers, 0, 2);
    host.ReceiveABToolClick(applib::CZQActiveBar::MNU_DELETE_TOOLNAME);
    // Putz and Wolle are deleted, the refused Ziegel stays, and the rest is numbered from 1 again.
    EXPECT_EQ(storedLayers(), "1Ziegel 2Holz");
}

TEST_F(BoundGrid, InsertsAtTheCurrentRow) {
    open();
    goTo(layers, 1, 1);
    EXPECT_TRUE(host.globals.GetABToolEnabled(applib::CZQActiveBar::MNU_ROWINSERT_TOOLNAME));
    // Inserts an empty layer before Ziegel and stays on it, so the call that follows puts Luft in
    // front of the empty one.
    control(Qt::Key_F);
    cm.InsertRecordInNumZqTreGrd("zqSchichten", {"sStoff"}, {"Luft"});
    EXPECT_EQ(storedLayers(), "1Putz 2Luft 3 4Ziegel 5Wolle 6Holz");
    goTo(walls, 1, 0);
    // The key of a wall is a name and not a running number, so there is no place to insert at.
    EXPECT_FALSE(host.globals.GetABToolEnabled(applib::CZQActiveBar::MNU_ROWINSERT_TOOLNAME));

    // Whether rows may be inserted is taken from the tool as the grid is entered, and holds until it is entered
    // again. In the editor, too, Ctrl+F inserts one row.
    goTo(layers, 1, 0);
    host.bar.tool(applib::CZQActiveBar::MNU_ROWINSERT_TOOLNAME).setVisible(false);
    type("Kalk");
    // Ends the edit first, so Kalk is stored over Putz, and then puts the empty layer above it as
    // number 1.
    control(Qt::Key_F);
    EXPECT_FALSE(layers->engine().isEditing());
    EXPECT_EQ(storedLayers(), "1 2Kalk 3Luft 4 5Ziegel 6Wolle 7Holz");
    goTo(walls, 1, 0);
    goTo(layers, 1, 0);
    control(Qt::Key_F);
    EXPECT_EQ(storedLayers(), "1 2Kalk 3Luft 4 5Ziegel 6Wolle 7Holz");
}

TEST_F(BoundGrid, OffersCalendarValueHelpToolTipAndMenu) {
    db.table("Haus")->readBlock(0);
    host.bar.addBand({applib::CZQActiveBar::MNU_ZQPOPUP_BANDNAME});
    QString helped;
    houses = form->body().grid("zqHaeuser",
                               {Col::text("Haus", {.field = "Haus", .toolTip = "Name"}).valueHelp([&] {
                                    // Reads the record the table stands on, so "B" proves that the
                                    // table followed the cell before the help was called.
                                    helped = db.table("Haus")->text("Haus");
                                }),
                                Col::date("Tag", {.field = "dTag", .doubleClick = 1})},
                               {.AllowImportExport = true});
    form->bind({db.table("Haus")});
    show(*form);
    // Assigns a new list where the other handlers append, so the log starts again at this point.
    QObject::connect(&cm, &Manager::ChooseAfterDblClick, [this] { events = QStringList{"chosen"}; });
    QObject::connect(&cm, &Manager::BeforeShowPopupMenu, [this](const QString&, bool& cancel) {
        events << host.bar.findBand(applib::CZQActiveBar::MNU_ZQPOPUP_BANDNAME)->tools.last();
        cancel = true;
    });
    QObject::connect(&cm, &Manager::BeforeShowZqToolTip, [this](const QString&, int, int row, QString& text) {
        // Takes the text the column declared, adds the row and leaves the text empty: "Name" over
        // row 1 is logged as "Name1".
        events << std::exchange(text, {}) + QString::number(row);
    });

    goTo(houses, 0, 1);
    press(Qt::Key_F2);
    EXPECT_EQ(helped, "B");

    goTo(houses, 1, 2);
    type("5.3.2021");
    const NextDialog calendar([](QDialog& dialog) {
        auto* month = dialog.findChild<QCalendarWidget*>();
        // The calendar opens on the date just typed, though it is not stored yet; one day more
        // gives 6 March 2021.
        month->setSelectedDate(month->selectedDate().addDays(1));
        click(dialog, "OK");
    });
    QTest::keyClick(&houses->engine().editor(), Qt::Key_F2);
    show(*form);
    EXPECT_EQ(db.table("Haus")->date("dTag").toDateTime().date(), QDate(2021, 3, 6));

    QWidget* cells = houses->engine().viewport();
    const QPoint point = houses->engine().cellRect({0, 1}).center();
    QHelpEvent resting(QEvent::ToolTip, point, cells->mapToGlobal(point));
    QApplication::sendEvent(cells, &resting);
    // The menu is asked for as the button goes down and, since the handler kept it closed, again at the release.
    QTest::mouseClick(cells, Qt::RightButton, {}, point);
    EXPECT_THAT(events,
                ElementsAre("chosen", "changed zqHaeuser", "calc zqHaeuser 1 2", "changed zqHaeuser", "Name1",
                            applib::CZQActiveBar::MNU_EXPORT_TOOLNAME, applib::CZQActiveBar::MNU_EXPORT_TOOLNAME));
}

TEST_F(BoundGrid, ATreeGridWritesTheLineOfTheRightRecord) {
    // Narrows the table to house A, so record 0 is nord and record 1 is süd.
    db.table("Wand")->readBlockOf({"A"});
    const std::vector lines{Col::branch("Wand"), Col::text("Name", {.field = "Wand"}), Col::branch("Werte"),
                            Col::number("U-Wert", {.field = "fU", .unit = "W/m²K", .decimals = 2})};
    Grid* records = form->body().treeGrid("zqBaum", lines, 2);
    Grid* inMemory = form->body().source(2).treeGrid("zqFrei", lines);
    const DatasourcePtr table = uikit::tableFor(*inMemory, 1);
    form->bind({db.table("Wand"), table}, db.table("ZqIntelliSense"));
    // The lines for name and value lie under branches, which have to be open for the value line to
    // be clicked.
    records->SetTreeBranchOpen(-1, true);
    inMemory->SetTreeBranchOpen(-1, true);
    show(*form, {600, 400});
    expectTidy(*form, "tree_grids");

    // A tree grid is turned: its lines are the fields and its columns the records, from column 2
    // on. Cell {3, 3} is the value of record 1, süd, and the event names it the way a plain grid
    // would, field 3 and row 1.
    clickAt(records, 3, 3);
    type("1,5");
    press(Qt::Key_Return);
    EXPECT_EQ(events.back(), "calc zqBaum 3 1");
    // Column 2 is record 0, nord. The list opened here offers the 1,5 just typed for süd, and
    // Return takes it.
    goTo(records, 2, 3);
    QTimer::singleShot(0, [] { press(Qt::Key_Return); });
    control(Qt::Key_I);
    show(*form);
    clickAt(inMemory, 2, 3);
    type("2");
    press(Qt::Key_Return);
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|nord|1.5", "A|süd|1.5", "B|ost|0.5"));
    EXPECT_EQ(table->VA(3, 0).toInt(), 2);
}

}  // namespace
