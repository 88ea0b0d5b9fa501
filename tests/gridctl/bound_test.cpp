/*
 * Drives a grid bound to a small table of three building parts and compares what the cells show
 * with what the table then holds. One recordset sits behind one datasource; bindList and bindTree
 * create the grid, configure its columns and only then bind the source. Input travels from mouse,
 * keyboard or grid call through the signal handlers into the record, and stored() reads the
 * outcome from the table, past the grid. In a list a Position is {column, row}; in a tree the
 * fields run downwards, so it is {2 + record, field}.
 */
#include "grid_fixture.h"
#include "platform/grid/cells/drop_list.h"
#include "support/database.h"

#include <QListWidget>
#include <QScrollBar>

namespace gridctl {
namespace {

using namespace corehub::columns;
using enum datalink::eTyp;

// The table has seven fields and the grid six columns: sNotiz is not shown, so a test can tell
// whether a value from another record has leaked into a field without a column.
class Bound : public GridTest {
protected:
    // The order is that of the table's fields, the datasource's columns and the captions, so one
    // number serves for all of them. The enumerators are unscoped because they are passed as plain
    // int.
    enum Column { key, name, area, result, kind, heated };

    Bound() {
        // The keys leave gaps, so a new one can land anywhere: A becomes source row 0, E goes
        // between D and F, and Z comes last.
        records = db.add("Bauteil", {{"B", "Außenwand", 12.5, 3.0, 1, true, "geheim"},
                                     {"D", "Fenster Süd", 4.0, 5.2, 2, false, "geheim"},
                                     {"F", "Dach", 80.0, 16.0, 4, true, "geheim"}});
        source->SetDSZqRecordset(records);
    }

    // Leaves four rows: 0 to 2 for the records and row 3 for a new one.
    void bindList() {
        create({.CountCols = 6, .ShowSortRow = true});
        setHeaders({"Kürzel", "Bezeichnung", "Fläche", "Verlust", "Art", "beheizt"}, {"", "", "m²", "W/K", "", ""});
        for (const int col : {key, name, kind, heated}) {
            source->SetHeaderJoinRow(col, 0, 1);
            source->SetHeaderJoinRow(col, 1, -1);
        }
        engine().sheet().rows().setHeadingCount(2);
        for (int col = 0; const int width : {50, 130, 60, 60, 90, 50})
            engine().sheet().setColumnWidth(col++, width);
        grid->SetColReadOnly(result, true);
        configureColumns();
        grid->SetZqCMDatasource(source);
        settle();
    }

    /// The key and the result serve as the two branches.
    void bindTree() {
        create({.CountCols = 6, .TreeModus = true, .TreeCountRows = 6});
        // The result is called Eigenschaften here because its row is the title of the second
        // branch, with kind and heated below it.
        setHeaders({"Bauteil", "Bezeichnung", "Fläche", "Eigenschaften", "Art", "beheizt"}, {"", "", "m²", "", "", ""});
        grid->SetTreeColBranch(key, true);
        grid->SetTreeColBranch(result, true);
        configureColumns();
        grid->SetZqCMDatasource(source);
        // The tree tests need open branches, since the rows of a closed one have empty rectangles
        // and cannot be clicked.
        grid->SetTreeBranchOpen(-1, true);
        settle();
    }

    // Both lists need the same length, because the loop runs over the captions and reads the units
    // at the same index.
    void setHeaders(const QStringList& captions, const QStringList& units) {
        source->SetHeaderCountRows(2);
        for (int col = 0; col < captions.size(); ++col) {
            source->SetHeaderCaption(col, 0, captions[col]);
            source->SetHeaderCaption(col, 1, units[col]);
        }
    }

    // Has to run before the source is bound: a whole number that meets a column without a cell
    // type is reported as an error.
    void configureColumns() {
        grid->SetColAlignment(area, grid::align::right);
        grid->SetColAlignment(result, grid::align::right);
        grid->SetColCellType(kind, grid::cell_type::dropList);
        grid->SetColCellTypeEx(kind, grid::style::buttonOnlyWhenCurrent);
        // One entry per line, the stored number and its text parted by a semicolon. The list shows
        // the last entry as U=0, without the backslash.
        grid->SetColLabelText(kind, "1;AW=Außenwand\n2;Fenster\n3;Fertigteil\n4;Dach\n5;U\\=0\n");
        grid->SetColCellType(heated, grid::cell_type::checkBox);
    }

    // Splits each stored row at the bars: column 1 of "A|Tür|2|" is Tür. The rows come in key
    // order, so a changed key can move a value to another place in the result.
    QStringList stored(int col) const {
        QStringList values;
        for (const QString& line : db.stored("Bauteil"))
            values << line.section('|', col, col);
        return values;
    }

    // Null when no popup is open or when the popup is not a list. Ask again after each input,
    // since a choice or Escape closes the list.
    static QListWidget* openList() { return qobject_cast<QListWidget*>(QApplication::activePopupWidget()); }

    // Declared before the recordset and the source because members are destroyed in reverse order,
    // so the database outlives both.
    TestDatabase db{{{.name = "Bauteil",
                      .keys = {text("sKurz", 5)},
                      .data = {text("sName", 30), real("fFlaeche"), real("fVerlust"), int32("eArt"), flag("bBeheizt"),
                               text("sNotiz", 10)}}}};
    datalink::RecordsetPtr records;
    datalink::DatasourcePtr source = std::make_shared<datalink::CZQCMDatasource>(std::vector<datalink::ColumnSettings>{
        {.field = "sKurz", .type = TypA, .maxChars = 5},
        {.field = "sName", .type = TypA, .maxChars = 30},
        {.field = "fFlaeche", .type = TypDouble, .decimals = 2, .max = 1000, .maxChars = 8},
        {.field = "fVerlust", .type = TypDouble, .decimals = 1},
        {.field = "eArt", .type = TypEnum},
        {.field = "bBeheizt", .type = TypB}});
};

TEST_F(Bound, TypingInTheLastRowCreatesARecordOnceItHasAKey) {
    bindList();
    QStringList updates;
    on(&CGridctlCtrl::OnAfterUpdate, [&](int col, int row, bool isNew, int sourceRow) {
        updates << QString("%1 %2 %3 %4").arg(col).arg(row).arg(isNew).arg(sourceRow);
    });
    // Column -1 is the row heading; the star marks the row for a new record.
    EXPECT_EQ(textAt({-1, 3}), "*");
    clickCell({name, 3});
    type("Tür");
    // Shift+Tab goes back to the key. The name stays in the row, but nothing is written while the
    // key is empty.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(grid->IsCurrentRowAddNew());
    EXPECT_EQ(stored(key).size(), 3);

    type("A");
    press(Qt::Key_Tab);
    enterAt({area, 3}, "2");
    // The name alone reported nothing. The key then inserts the record (isNew is 1) at source row
    // 0, as A sorts before B, while the grid keeps it in row 3. The area is an ordinary update of
    // that record.
    EXPECT_THAT(updates, ElementsAre("0 3 1 0", "2 3 0 0"));
    EXPECT_THAT(column(key), ElementsAre("B", "D", "F", "A", ""));
    EXPECT_THAT(db.stored("Bauteil").first(), HasText("A|Tür|2|"));
    grid->SetShowSortCol(key);
    expectTidy(window, "grid_list");
}

TEST_F(Bound, ARowWithoutAKeyIsDiscardedOnLeavingIt) {
    bindList();
    // heated - 1 is the kind column, where "d" picks Dach. The count of 5 is three records, the
    // row being entered and a fresh empty row below it.
    enterAt({heated - 1, 3}, "d");
    EXPECT_EQ(engine().sheet().rowCount(), 5);
    // Tab steps out of the last column and so out of the row, which is dropped for want of a key.
    press(Qt::Key_Tab);
    EXPECT_EQ(engine().sheet().rowCount(), 4);

    enterAt({name, 3}, "Tür");
    // Moving the focus out of the grid counts as leaving the row too.
    field->setFocus();
    EXPECT_THAT(column(name), ElementsAre("Außenwand", "Fenster Süd", "Dach", ""));
    EXPECT_EQ(stored(key).size(), 3);
}

TEST_F(Bound, ANewRecordTakesNothingFromRowsReadWhileItIsEntered) {
    bindList();
    on(&CGridctlCtrl::OnAddNew, [&](int) { records->clearVars(); });
    enterAt({name, 3}, "Tür");
    // Reads the rows again in the middle of the entry, through the same recordset that will write
    // the new record.
    grid->ZqRedrawAll();
    enterAt({key, 3}, "Z");
    EXPECT_EQ(stored(name).last(), "Tür");
    // Z sorts last, so last() is the new record. Field 6 is sNotiz, which would read "geheim" if
    // anything had come over from a row read in between.
    EXPECT_EQ(stored(heated + 1).last(), "");
}

TEST_F(Bound, AKeyThatExistsIsRefused) {
    bindList();
    // Row 0 changes the key of an existing record, row 3 gives a new record its key.
    for (const int row : {0, 3}) {
        enterAt({key, row}, "D");
        EXPECT_TRUE(grid->EditInProgress());
        EXPECT_EQ(current(), (Position{key, row}));
        // The refusal leaves the editor open on the cell, so Escape has to end the edit before the
        // next round.
        press(Qt::Key_Escape);
    }
    ASSERT_EQ(ui().messages.size(), 2U);
    EXPECT_EQ(ui().messages[0].text, "Der eingegebene Wert 'D' ist bereits vorhanden.");
    EXPECT_THAT(stored(name), ElementsAre("Außenwand", "Fenster Süd", "Dach"));
}

TEST_F(Bound, ARowWithANewKeyStaysInPlaceAndTheNextEditHitsIt) {
    bindList();
    // Redraws after each update but keeps the buffered order of the rows, so the record renamed
    // from B to E does not jump away while it is being edited.
    on(&CGridctlCtrl::OnAfterUpdate, [&] { grid->ZqRedrawAll({.bKeepBufZqDsRows = true}); });
    enterAt({key, 0}, "E");
    type("Giebel");
    press(Qt::Key_Return);
    EXPECT_THAT(column(key), ElementsAre("E", "D", "F", ""));
    // The table is sorted D, E, F. Giebel in second place shows that typing in grid row 0 reached
    // record E, which is source row 1.
    EXPECT_THAT(stored(name), ElementsAre("Fenster Süd", "Giebel", "Dach"));
    EXPECT_EQ(source->GetActualRow(), 1);

    // The click on the row heading brings the rows into key order again.
    clickCell({-1, 0});
    EXPECT_THAT(column(key), ElementsAre("D", "E", "F", ""));
}

TEST_F(Bound, TabSkipsReadOnlyColumnsAndCells) {
    bindList();
    on(&CGridctlCtrl::OnFetchRowReadOnlyCells,
       [](int, int sourceRow, std::vector<bool>& flags) { flags[kind] = flags[heated] = sourceRow == 1; });
    grid->ZqRedrawAll();
    enterAt({area, 0}, "7");
    EXPECT_EQ(current(), (Position{kind, 0}));
    engine().gotoCell({area, 1});
    press(Qt::Key_Tab);
    // In row 1 the result, kind and heated are all read-only, so Tab goes on to the first cell of
    // row 2.
    EXPECT_EQ(current(), (Position{key, 2}));
    clickCell({heated, 1});
    EXPECT_THAT(stored(heated), ElementsAre("-1", "0", "-1"));

    // A list cell that its row makes read-only opens no list, neither by mouse nor by key.
    const QStringList kinds = stored(kind);
    // Two clicks, because the first only makes a cell current and the second is the one that would
    // open a list.
    clickCell({kind, 1});
    clickCell({kind, 1});
    QTest::mouseDClick(engine().viewport(), Qt::LeftButton, {}, engine().cellRect({kind, 1}).center());
    for (const Qt::Key key : {Qt::Key_F4, Qt::Key_Space, Qt::Key_B})
        press(key);
    EXPECT_EQ(openList(), nullptr);
    EXPECT_EQ(stored(kind), kinds);
}

TEST_F(Bound, ATypographicMinusInANumberCellIsTheMinusNotANonNumber) {
    bindList();
    // Read as no number, the text would count as 0.
    enterAt({area, 0}, QString::fromUtf8("\u22126,5"));
    // U+2212 is the minus sign and U+2013 the en dash; both count as a minus. The comma is the
    // decimal sign, so the first entry is stored as -6.5.
    enterAt({area, 1}, QString::fromUtf8("\u20132"));
    EXPECT_THAT(stored(area), ElementsAre("-6.5", "-2", "80"));
}

TEST_F(Bound, AHandlerCanCancelOrReplaceAValue) {
    bindList();
    on(&CGridctlCtrl::OnBeforeUpdate, [](int, int row, bool, int, bool& cancel, core::Variant& value) {
        cancel = row == 0;
        // The value is replaced for row 0 as well, but cancel wins there and the record keeps
        // Außenwand.
        value = "ersetzt";
    });
    enterAt({name, 0}, "x");
    enterAt({name, 1}, "x");
    EXPECT_THAT(stored(name), ElementsAre("Außenwand", "ersetzt", "Dach"));
    EXPECT_EQ(textAt({name, 1}), "ersetzt");
}

TEST_F(Bound, ADropListOpensOnTheSecondClickFollowsTypingAndStoresItsNumber) {
    bindList();
    clickCell({kind, 0});
    EXPECT_EQ(openList(), nullptr);
    clickCell({kind, 0});
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "AW=Außenwand");
    // "f" alone would stop at Fenster; "fer" fits only Fertigteil, number 3.
    type("fer");
    expectTidy(*openList(), "grid_drop_list");
    press(Qt::Key_Return);
    EXPECT_EQ(openList(), nullptr);

    // Return chose the entry without moving on, so Down leads from row 0 to row 1.
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "Fenster");
    // The pointer passing over an entry does not choose it; only a click does.
    QTest::mouseMove(openList()->viewport(), openList()->visualItemRect(openList()->item(2)).center());
    settle();
    EXPECT_EQ(openList()->currentItem()->text(), "Fenster");
    // Items count from 0, so item 3 is Dach, but what gets stored is its number 4 from the label
    // text.
    QTest::mouseClick(openList()->viewport(), Qt::LeftButton, {},
                      openList()->visualItemRect(openList()->item(3)).center());
    EXPECT_THAT(stored(kind), ElementsAre("3", "4", "4"));
    EXPECT_TRUE(engine().hasFocus());
}

TEST_F(Bound, TypingIntoAClosedListChoosesOnLeaving) {
    bindList();
    enterAt({kind, 0}, "u");
    engine().gotoCell({kind, 1});
    type("d");
    // Escape drops the "d", so row 1 keeps 2 although the cell is left afterwards.
    press(Qt::Key_Escape);
    press(Qt::Key_Down);
    // "f" finds Fenster and "fx" finds nothing; the key without a match opens the list at the last
    // match.
    type("fx");
    settle();
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "Fenster");
    // Closing the list with Escape chooses nothing, so row 2 still holds 4 after the Tab.
    press(Qt::Key_Escape);
    press(Qt::Key_Tab);
    EXPECT_THAT(stored(kind), ElementsAre("5", "2", "4"));
    engine().gotoCell({kind, 0});
    press(Qt::Key_Space);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "U=0");
    press(Qt::Key_Escape);

    // Backspace takes nothing back and opens nothing: "f", Backspace, "d" finds no entry and shows the last match.
    engine().gotoCell({kind, 2});
    press(Qt::Key_Backspace);
    EXPECT_EQ(openList(), nullptr);
    type("f");
    press(Qt::Key_Backspace);
    type("d");
    settle();
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "Fenster");
    press(Qt::Key_Escape);
}

TEST_F(Bound, ADropListLeavesDoubleClicksControlKeysAndForeignClicksAsItsTypeSays) {
    bindList();
    std::vector<Position> doubleClicked;
    on(&CGridctlCtrl::OnDClicked, [&](int col, int row, bool) { doubleClicked.push_back({col, row}); });
    std::vector<std::pair<int, bool>> characters;
    on(&CGridctlCtrl::OnCharDown, [&](int& key, bool processed) { characters.emplace_back(key, processed); });
    const QRect cell = engine().cellRect({kind, 1});

    // On the text a double click is the grid's; on the button it opens the list.
    const auto doubleClick = [this](QPoint at) {
        // Sent to the window rather than to the viewport, so that Qt itself finds the widget under
        // the point; hence the mapping to window coordinates.
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, engine().viewport()->mapTo(&window, at));
        settle();
    };
    doubleClick(cell.center());
    EXPECT_EQ(openList(), nullptr);
    EXPECT_THAT(doubleClicked, ElementsAre(Position{kind, 1}));
    // Moves away first, so that the double click on the button meets a cell that is not current.
    engine().gotoCell({kind, 0});
    doubleClick({cell.right() - 2, cell.center().y()});
    ASSERT_NE(openList(), nullptr);

    // The open list ignores Tab and control characters; a release over another window gives that the focus.
    press(Qt::Key_Down);
    press(Qt::Key_Tab);
    press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_NE(openList(), nullptr);
    EXPECT_EQ(openList()->currentItem()->text(), "Fertigteil");
    const QPoint onField = field->mapToGlobal(field->rect().center());
    // An open popup receives mouse events outside its own area too, so the point over the field is
    // given in the list's coordinates.
    QTest::mousePress(openList(), Qt::LeftButton, {}, openList()->mapFromGlobal(onField));
    QTest::mouseRelease(openList(), Qt::LeftButton, {}, openList()->mapFromGlobal(onField));
    settle();
    EXPECT_EQ(openList(), nullptr);
    EXPECT_TRUE(field->hasFocus());
    EXPECT_THAT(stored(kind), ElementsAre("1", "2", "4"));

    // In the closed cell a control character opens the list. Escape is the cell's while something is typed there,
    // and otherwise goes on to the window, so that it still closes a dialog.
    grid->setFocus();
    // Forgets the earlier keys, so that the comparison below covers the closed cell alone.
    characters.clear();
    press(Qt::Key_B, Qt::ControlModifier);
    ASSERT_NE(openList(), nullptr);
    press(Qt::Key_Escape);
    EXPECT_EQ(openList(), nullptr);
    // Sends an event of its own because its accepted flag tells whether the cell kept the Escape
    // or passed it on.
    const auto escapeIsTaken = [this] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&engine(), &escape);
        settle();
        return escape.isAccepted();
    };
    type("f");
    EXPECT_TRUE(escapeIsTaken());
    EXPECT_FALSE(escapeIsTaken());
    // Ctrl+B is character 2 and Escape 27. The Escape that closed the open list is not reported
    // here; of the other two, only the one with "f" typed counts as processed.
    EXPECT_THAT(characters,
                ElementsAre(std::pair(2, true), std::pair('f', true), std::pair(27, true), std::pair(27, false)));
    EXPECT_THAT(stored(kind), ElementsAre("1", "2", "4"));
}

TEST_F(Bound, TheListButtonIsDrawnPressedWhileTheMouseHoldsItDown) {
    bindList();
    // Without entries the button opens no list, so no popup takes the mouse while the button is
    // held.
    grid->SetColLabelText(kind, "");
    const auto& type = dynamic_cast<const grid::DropListType&>(*engine().cellTypes()[grid::cell_type::dropList]);
    const QRect cell = engine().cellRect({kind, 0});
    const QPoint button{cell.right() - 2, cell.center().y()};
    clickCell({kind, 0});
    QTest::mousePress(engine().viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(type.buttonDown());
    // A quarter of the width left of the centre lies on the text, off the button. The button
    // springs up there and goes down again on return, as long as the mouse is held.
    QTest::mouseMove(engine().viewport(), cell.center() - QPoint(cell.width() / 4, 0));
    EXPECT_FALSE(type.buttonDown());
    QTest::mouseMove(engine().viewport(), button);
    EXPECT_TRUE(type.buttonDown());
    QTest::mouseRelease(engine().viewport(), Qt::LeftButton, {}, button);
    EXPECT_FALSE(type.buttonDown());
    EXPECT_EQ(openList(), nullptr);
}

TEST_F(Bound, AWholeNumberInAColumnWithoutCellTypeIsReportedForEachValue) {
    // configureColumns is left out so that kind, a whole number, has no cell type. The check box
    // for heated leaves column 4 as the one to report.
    create({.CountCols = 6});
    grid->SetColCellType(heated, grid::cell_type::checkBox);
    grid->SetZqCMDatasource(source);
    settle();
    QStringList reported;
    // Takes the reports out and leaves an empty list behind. Equal texts count once, since a cell
    // may be read several times.
    for (const core::ErrorReport& error : std::exchange(ui().errors, {}))
        if (!reported.contains(error.description))
            reported << error.description;
    EXPECT_THAT(reported, ElementsAre("ZQ_PROGRAMMER_MSG: VariantToCell (Spalte 4, Zeile 0): CellType für VT_I2 oder "
                                      "VT_I4 nicht gesetzt!",
                                      HasText("(Spalte 4, Zeile 1)"), HasText("(Spalte 4, Zeile 2)")));
    EXPECT_EQ(textAt({kind, 0}), "");
    ui().errors.clear();
}

TEST_F(Bound, ListsCanDifferByRowAndAreAskedForOnce) {
    bindList();
    int asked = 0;
    on(&CGridctlCtrl::OnFetchDLItems, [&](int, int row, QString& items) {
        ++asked;
        // The column's own list arrives in items and gets one more entry in front, so row 1 offers
        // "Zeile 1" under number 9.
        items = QString("9;Zeile %1\n").arg(row) + items;
    });
    grid->SetEventFetchDLItems(kind, true);
    engine().redraw();
    settle();
    engine().gotoCell({kind, 1});
    type("z");
    settle();
    // One question for each of the three records; neither the redraw nor the typing asks again.
    EXPECT_EQ(asked, 3);
    field->setFocus();
    EXPECT_EQ(textAt({kind, 1}), "Zeile 1");
}

TEST_F(Bound, CheckBoxesToggleByClickAndSpace) {
    bindList();
    // Unlike a drop list, a check box already acts on the click that makes its cell current: row 0
    // goes from -1 to 0. Space then turns row 1 from 0 to -1.
    clickCell({heated, 0});
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_THAT(stored(heated), ElementsAre("0", "-1", "-1"));
}

TEST_F(Bound, ScrollingAndPaintingLeaveTheRecordsetOnTheCurrentRow) {
    std::vector<corelib::Values> more;
    for (int number = 10; number < 60; ++number)
        more.push_back({QString("K%1").arg(number)});
    db.add("Bauteil", more);
    bindList();
    engine().gotoCell({name, 2});
    engine().verticalScrollBar()->setValue(30);
    settle();
    // B, D and F fill rows 0 to 2 and K10 is row 3, so row 30 is 27 further on: K37.
    EXPECT_EQ(textAt({key, 30}), "K37");
    EXPECT_EQ(records->ActualPos(), 2);

    // The position is now one set from outside, not that of the current row, and painting must put
    // back exactly that.
    records->goToPos(7);
    window.grab();
    EXPECT_EQ(records->ActualPos(), 7);
}

TEST_F(Bound, AReloadFollowsTheSourceAndUnbindingStoresTheRunningEdit) {
    bindList();
    std::vector<int> reported;
    on(&CGridctlCtrl::OnRowChange, [&](int, int, int, int sourceRow) { reported.push_back(sourceRow); });
    engine().gotoCell({name, 3});
    source->DeleteRow(0);
    grid->ZqRedrawAll();
    grid->ZqRedrawAll({.CurrentRow = 1, .bEventRowChange = false});
    // The row for a new record has no source row and reports -1; 0 is the source's row after the
    // deletion. The move to row 1 is silent because of bEventRowChange.
    EXPECT_THAT(reported, ElementsAre(-1, 0));

    type("Gaube");
    // Unbinding has to write the running edit first. With B deleted, row 1 is F, so Dach becomes
    // Gaube.
    grid->SetZqCMDatasource(nullptr);
    EXPECT_EQ(engine().sheet().rowCount(), 0);
    EXPECT_THAT(stored(name), ElementsAre("Fenster Süd", "Gaube"));
}

TEST_F(Bound, InATreeABranchClosesAndAnEditReachesItsRecord) {
    bindTree();
    EXPECT_EQ(textAt({1, area}), "Fläche");
    EXPECT_EQ(textAt({5, area}), "m²");
    clickCell({3, area});
    type("6,5");
    expectTidy(window, "grid_tree");
    // Down passes over the result, whose row is a branch title, and stops at kind of the same
    // record.
    press(Qt::Key_Down);
    EXPECT_EQ(current(), (Position{3, kind}));
    type("d");
    clickCell({0, key});
    // One digit per branch, in the order of the fields: the key's is closed, the result's open.
    // The click also stored the "d" as 4.
    EXPECT_EQ(grid->GetTreeAllBranchsOpen(), "01");
    EXPECT_TRUE(engine().cellRect({3, area}).isEmpty());
    EXPECT_THAT(stored(area), ElementsAre("12.5", "6.5", "80"));
    EXPECT_THAT(stored(kind), ElementsAre("1", "4", "4"));

    // Going to a cell in a closed branch opens that branch; record 2 is sheet column 4.
    grid->TreeGotoCell(name, 2);
    EXPECT_EQ(current(), (Position{4, name}));
    EXPECT_EQ(grid->GetTreeAllBranchsOpen(), "11");
}

TEST_F(Bound, ATreeIsWorkedByKeyboardAlone) {
    bindTree();
    grid->SetTreeAllBranchsOpen("00");
    // With both branches closed the second title directly follows the first, so one Down reaches
    // it and Space opens it.
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_EQ(grid->GetTreeAllBranchsOpen(), "01");
    press(Qt::Key_Down);
    EXPECT_EQ(current(), (Position{2, kind}));
    // Left and Right go to the previous and next cell that takes input; Ctrl changes nothing for Up and Down.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> strokes[] = {
        {Qt::Key_Right, {}}, {Qt::Key_Left, {}}, {Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Up, Qt::ControlModifier},
        {Qt::Key_Left, {}},
    };
    // The last Left stays at {2, kind}, as no cell before it takes input.
    const Position reached[] = {{3, kind}, {2, kind}, {2, heated}, {2, kind}, {2, kind}};
    for (std::size_t stroke = 0; stroke < std::size(strokes); ++stroke) {
        press(strokes[stroke].first, strokes[stroke].second);
        EXPECT_EQ(current(), reached[stroke]) << stroke;
    }
    EXPECT_EQ(grid->GetTreeAllBranchsOpen(), "01");

    grid->SetTreeCBVisible(-1, true);
    // Ctrl+Space ticks the current row's box, here kind; the click in column 0 ticks heated.
    press(Qt::Key_Space, Qt::ControlModifier);
    clickCell({0, heated});
    EXPECT_TRUE(grid->GetTreeCBChecked(kind) && grid->GetTreeCBChecked(heated));
}

TEST_F(Bound, ATreeShowsWhatIsStoredAfterAWriteThatFails) {
    bindTree();
    on(&CGridctlCtrl::OnBeforeUpdate, [](int, int, bool, int, bool&, core::Variant& value) { value = "keine Zahl"; });
    enterAt({2, area}, "5");
    // Compared with the source rather than with a fixed text: after the failed write the cell has
    // to show the record's value again.
    EXPECT_EQ(textAt({2, area}), source->ValueColRow(area, 0).toString().trimmed());
    EXPECT_NE(textAt({2, area}), "keine Zahl");
    ui().errors.clear();
}

}  // namespace
}  // namespace gridctl
