/*
 * Exercises the grid through its cell, sheet and command methods as well as through mouse, key,
 * menu and drop events, then reads back texts, positions and reported errors. The fixture fills
 * 100 rows with texts derived from the row number, so a text tells which row was sorted, cut or
 * found. Handlers connected to the control's signals record calls or interfere with a store.
 * Positions are given as column, then row, and row -1 is the heading.
 */
#include "grid_fixture.h"
#include "gridctl/automation/cell_methods.h"
#include "gridctl/automation/command_methods.h"
#include "gridctl/automation/sheet_methods.h"
#include "platform/core/process.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QTabBar>
#include <QToolTip>

namespace gridctl {
namespace {

using testing::AllOf;
using testing::Not;

class Automation : public GridTest {
protected:
    static constexpr int rowCount = 100;

    /// Column 0 counts down, column 1 names the row.
    Automation() {
        create({.CountCols = 3, .AllowAddNew = false, .EventSetCell = true, .ShowHScroll = true});
        sheets().SetNumberRows(rowCount);
        for (int col = 0; col < 3; ++col) {
            sheets().SetColWidth(col, 120);
            cells().QuickSetText(col, -1, QString("Kopf %1").arg(col));
        }
        // Row 0 holds "100" and "Raum 0.", row 99 holds "1" and "Raum 99."; column 2 stays empty
        // below its heading.
        for (int row = 0; row < rowCount; ++row) {
            cells().QuickSetText(0, row, QString::number(rowCount - row));
            cells().QuickSetText(1, row, QString("Raum %1.").arg(row));
        }
    }

    CellMethods& cells() const { return grid->cells(); }
    SheetMethods& sheets() const { return grid->sheets(); }
    CommandMethods& commands() const { return grid->commands(); }

    // Prints into a PDF file and turns it back into text with the external program pdftotext,
    // which has to be installed. It puts a form feed after each page, and the caller counts pages
    // by that.
    QString printedText() {
        const QString path = tempPath("grid.pdf");
        commands().printer().setOutputFileName(path);
        // Must exist before PrintDlg is called, as it accepts the dialog that the call raises.
        const NextDialog dialog([](QDialog& asking) { asking.accept(); });
        EXPECT_TRUE(commands().PrintDlg());
        if (const QString folder = qEnvironmentVariable("OMNIVAR_SCREENSHOTS"); !folder.isEmpty()) {
            // QFile::copy does not overwrite, so an earlier copy has to go first.
            QFile::remove(folder + "/grid.pdf");
            QFile::copy(path, folder + "/grid.pdf");
        }
        return core::runProgram({"pdftotext", {"-layout", path, "-"}}).output;
    }
};

TEST_F(Automation, TwoSheetsWithAJoinAndALockedRowScrollSortAndPrint) {
    // Connected before SetNumberSheets, because it fills the second sheet while that is being set
    // up.
    on(&CGridctlCtrl::OnSheetSetup, [this](int) {
        sheets().SetNumberColumns(1);
        sheets().SetNumberRows(1);
        cells().QuickSetText(0, 0, "zweites");
    });
    ASSERT_TRUE(sheets().SetNumberSheets(2));
    sheets().AddTab("Räume", 0);
    sheets().AddTab("Notiz", 1);
    ASSERT_TRUE(sheets().JoinCells({{1, -1}, {2, -1}}));
    ASSERT_TRUE(sheets().LockRows(1));
    // The smallest number, 1, stands in row 99, so "Raum 99." moves up to row 0.
    ASSERT_TRUE(sheets().SortBy(0));
    cells().QuickSetFont(1, 0, cells().AddFont("Serif", 15, 700));

    press(Qt::Key_PageDown);
    press(Qt::Key_PageDown);
    EXPECT_GT(sheets().GetTopRow(), 1);
    // Column 0 is 120 pixels wide, so x = 130 falls into column 1. Row 0 is still found there
    // after scrolling because it is locked, while row 1 has scrolled away and has no rectangle.
    EXPECT_EQ(sheets().GetCellFromPoint({130, 2}), (Position{1, 0}));
    EXPECT_EQ(textAt({1, 0}), "Raum 99.");
    EXPECT_FALSE(sheets().GetCellRect(0, 1));
    expectTidy(window, "grid_sheets");

    auto* tabs = grid->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    EXPECT_EQ(textAt({0, 0}), "zweites");
    ASSERT_TRUE(sheets().SetCurrentTab(0));

    commands().PrintSetOption(PrintOption::TopHeading, 1);
    const QString printed = printedText();
    // The heading of column 2 is covered by its join with column 1 and must not be printed.
    EXPECT_THAT(printed, AllOf(HasText("Raum 99."), HasText("Raum 0."), Not(HasText("Kopf 2"))));
    // Each row is printed exactly once, the locked one included, whereas the heading comes once
    // per page.
    EXPECT_EQ(printed.count("Raum"), rowCount);
    EXPECT_GT(printed.count('\f'), 1);
    EXPECT_EQ(printed.count("Kopf 1"), printed.count('\f'));
}

TEST_F(Automation, MarginsThatLeaveNoRoomAreAFailure) {
    commands().PrintSetOption(PrintOption::LeftMargin, 500);
    const NextDialog preview([](QDialog&) {});
    commands().PrintPreview();
    EXPECT_THAT(takeErrors(), testing::Contains(HasText("Seitenränder")));
}

TEST_F(Automation, EachMethodReportsAFailureFromItsOwnPlace) {
    // What a handler throws must not reach the caller of the method; it becomes NotDone and a
    // reported error.
    on(&CGridctlCtrl::OnSetCell, [](int, int) { throw std::runtime_error("voll"); });
    std::vector<int> lines;
    on(&CGridctlCtrl::zqError, [&](auto, const corelib::CZqErrObject& error) { lines.push_back(error.lLine); });
    EXPECT_EQ(cells().QuickSetText(1, 1, "a"), Status::NotDone);
    EXPECT_EQ(cells().QuickSetMask(1, 1, "a"), Status::NotDone);
    EXPECT_EQ(cells().QuickSetLabel(1, 1, "a"), Status::NotDone);
    ASSERT_EQ(lines.size(), 3u);
    // Different line numbers show that the methods report from places of their own and not from
    // one shared helper.
    EXPECT_NE(lines[0], lines[1]);
    EXPECT_NE(lines[1], lines[2]);
    EXPECT_THAT(takeErrors(),
                ElementsAre("System exception: voll", "System exception: voll", "System exception: voll"));
}

TEST_F(Automation, ABadFontIsOneErrorAndABadBitmapNone) {
    int stored = 0;
    on(&CGridctlCtrl::OnSetCell, [&] { ++stored; });
    // No font has been added, so there is no number 7. The refusal comes before OnSetCell is
    // raised, and stored remains 0.
    EXPECT_EQ(cells().QuickSetFont(0, 0, 7), Status::NotDone);
    EXPECT_THAT(takeErrors(), ElementsAre(HasText("ZQ_CHECK: ")));
    EXPECT_EQ(stored, 0);
    EXPECT_FALSE(cells().CellSetFont(-1));
    // A bitmap file that does not exist is no obstacle to the store.
    EXPECT_EQ(cells().QuickSetBitmap(0, 0, cells().AddBitmap(tempPath("none.bmp"))), Status::Done);
}

TEST_F(Automation, TheMaskAndTheHintApplyOnlyWhileSwitchedOn) {
    cells().QuickSetMask(1, 0, "99.99");
    const auto enter = [this](const QString& typed) {
        sheets().GotoCell(1, 0);
        type(typed);
        press(Qt::Key_Return);
        return textAt({1, 0});
    };
    EXPECT_EQ(enter("12x34"), "12x34");
    sheets().UseMaskedEdit(true);
    // The x gives way to the point that the mask supplies, so 12x34 becomes 12.34.
    EXPECT_EQ(enter("12x34"), "12.34");
    sheets().UseMaskedEdit(false);
    EXPECT_EQ(enter("ab"), "ab");

    std::vector<Position> asked;
    on(&CGridctlCtrl::OnHint, [&](int col, int row) { asked.push_back({col, row}); });
    const auto hintAt = [this](Position at) {
        QToolTip::hideText();
        // Qt hides a tooltip with a short delay. Without the wait, the old one could be taken for
        // the answer to the new event.
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, centerOf(at), engine().viewport()->mapToGlobal(centerOf(at)));
        QApplication::sendEvent(engine().viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    grid->SetHint("Raumnummer");
    EXPECT_EQ(hintAt({0, 2}), "");
    ASSERT_TRUE(commands().EnableHints(true));
    EXPECT_EQ(hintAt({0, 2}), "Raumnummer");
    EXPECT_EQ(hintAt({1, 3}), "Raumnummer");
    grid->SetHint("");
    EXPECT_EQ(hintAt({0, 2}), "");
    // Four requests but three entries: the first came before hints were enabled and did not reach
    // the handler. The last one did, although an empty hint shows nothing.
    EXPECT_THAT(asked, ElementsAre(Position{0, 2}, Position{1, 3}, Position{0, 2}));
    QToolTip::hideText();
}

TEST_F(Automation, TheWorkingCellKeepsWhatItsFlagsHide) {
    ASSERT_TRUE(cells().GetCell(1, 0));
    // Columns run from 0 to 2. The failed call leaves the working cell as it was, so it still
    // holds "Raum 0.".
    EXPECT_FALSE(cells().GetCell(3, 0));
    cells().SetPropertyFlags(0);
    EXPECT_EQ(cells().CellGetText(), "");
    // The flags hide the text from reading only: the "!" is appended to the hidden "Raum 0.", as
    // the column default shows later.
    cells().CellAppendText("!");
    cells().CellSetBorder(0x18000);
    cells().SetColumnDefault(2);

    cells().GetGridDefault();
    EXPECT_EQ(cells().GetPropertyFlags(), 0U);
    EXPECT_EQ(cells().CellGetBackColor(), grid->palette().color(QPalette::Base));
    cells().GetCellIndirect(2, 5);
    EXPECT_EQ(cells().CellGetText(), "Raum 0.!");
    // Only the lower 16 bits of 0x18000 are kept, and 0x8000 read as a signed number is -32768.
    EXPECT_EQ(cells().CellGetBorder(), -32768);
}

TEST_F(Automation, AHandlerChangesTheCellThatIsBeingStored) {
    on(&CGridctlCtrl::OnSetCell, [this] { cells().CellAppendText("+"); });
    cells().CellSetText("x");
    // The quick store works on a text of its own: the cell gets "y+", and the working cell still
    // holds "x".
    cells().QuickSetText(2, 9, "y");
    // Columns beyond 2 are skipped. The rest is stored row by row from the one working cell, which
    // gains a "+" each time: (1, 0) gets "x+", (2, 0) "x++" and (1, 1) "x+++".
    cells().QuickSetRange({{1, 0}, {5, 1}});
    EXPECT_THAT((QStringList{textAt({2, 9}), textAt({2, 0}), textAt({1, 1})}), ElementsAre("y+", "x++", "x+++"));
}

TEST_F(Automation, CutAndPasteSpareReadOnlyCells) {
    commands().Select(0, 2);
    // The corners may come in any order, here the lower right one first.
    commands().SelectRange({{1, 1}, {0, 0}});
    grid->SetColReadOnly(0, true);
    ASSERT_TRUE(commands().CutSelected());
    // The read-only column is copied along, but the cut empties column 1 alone.
    EXPECT_EQ(QApplication::clipboard()->text(), "100\tRaum 0.\n99\tRaum 1.\n98");
    EXPECT_EQ(textAt({0, 0}) + textAt({1, 0}), "100");

    sheets().GotoCell(1, rowCount - 1);
    ASSERT_TRUE(commands().Paste());
    // Three lines are pasted at the last row, and only the first fits because the grid adds no
    // rows. Its two values go to columns 1 and 2.
    EXPECT_EQ(textAt({1, rowCount - 1}) + textAt({2, rowCount - 1}), "100Raum 0.");
}

TEST_F(Automation, FindsAndReplaces) {
    const grid::Search search{.text = "raum 9", .partial = true, .ignoreCase = true};
    // Without partial the whole cell must match, and "Raum 9" lacks the final full stop.
    EXPECT_EQ(commands().FindFirst({"Raum 9"}), Status::NotDone);
    commands().FindFirst(search);
    EXPECT_EQ(commands().FindNext(search), Status::Done);
    // The first hit is row 9, the next one row 90.
    EXPECT_EQ(commands().found(), (Position{1, 90}));

    ASSERT_TRUE(commands().ReplaceDialog());
    // One search dialog at a time: this is refused while the replace dialog is open.
    EXPECT_FALSE(commands().FindDialog());
    auto& dialog = *grid->findChild<QDialog*>();
    show(dialog);
    type("raum 9");
    press(Qt::Key_Return);
    EXPECT_EQ(current(), (Position{1, 9}));
    press(Qt::Key_Tab);
    type("Raum 9a");
    expectTidy(dialog, "grid_replace");
    click(dialog, "Alle ersetzen");
    EXPECT_EQ(textAt({1, 95}), "Raum 9a5.");
    // Rows 9 and 90 to 99 match, which makes 11 replacements.
    EXPECT_THAT(ui().shown(), HasText("11"));
}

TEST_F(Automation, ACellIsTrueByALeadingTOrALeadingWholeNumberOtherThanNought) {
    // Reading stops at the first character that does not belong to a whole number: "12abc" counts
    // as 12 and "0.9" as 0. Leading blanks are skipped.
    const std::pair<QString, bool> cases[] = {{"true", true}, {"T", true},    {"12abc", true},  {" -3", true},
                                              {"0", false},   {"0.9", false}, {"False", false}, {"x", false},
                                              {"", false},    {"+0", false}};
    for (const auto& [text, value] : cases) {
        cells().CellSetText(text);
        EXPECT_EQ(cells().CellGetBool(), value) << text.toStdString();
    }
    ASSERT_TRUE(cells().CellSetFont(cells().AddFont("Serif", 15, 700)));
    // Font numbers start at 0, so 0 is a real font and not a sign for none.
    EXPECT_EQ(cells().CellGetFont(), 0);
}

TEST_F(Automation, AJoinIsStoredCellByCellAsSetCellStoresIt) {
    std::vector<Position> stored;
    on(&CGridctlCtrl::OnSetCell, [&](int col, int row) { stored.push_back({col, row}); });
    ASSERT_TRUE(sheets().JoinCells({{1, 2}, {2, 3}}));
    EXPECT_THAT(stored, ElementsAre(Position{1, 2}, Position{2, 2}, Position{1, 3}, Position{2, 3}));
    // Unlike SelectRange, a join wants the upper left corner first. When refused it stores
    // nothing, so the count stays at 4.
    EXPECT_FALSE(sheets().JoinCells({{2, 2}, {1, 3}}));
    EXPECT_EQ(stored.size(), 4u);
}

TEST_F(Automation, AValueIsEntirelyVisibleWhenItFitsTheColumnLessFivePixels) {
    const QFontMetrics metrics = engine().fontMetrics();
    const int room = sheets().GetCellRect(1, 3)->width() - 5;
    QString fitting = "Wand";
    // Ends with the longest text that fits: one more i would already be too wide, so two more
    // certainly are.
    while (metrics.horizontalAdvance(fitting + 'i') <= room)
        fitting += 'i';
    const QString wide = "Wandschichten-Aufbau (von innen) aus Kalksandstein mit Dämmung";
    struct Case {
        int col, row;
        QString text;
        bool visible;
    };
    const Case cases[] = {
        {1, 3, fitting, true},
        {1, 3, fitting + "ii", false},
        {1, 3, fitting + "     ", true},  // trailing blanks do not count
        {1, -1, wide, true},              // headings are not asked about
        {1, 4000, wide, true},            // nor cells outside the grid
        {2, 3, wide, true},               // a check box
    };
    // Set before the loop, since the check box case relies on it.
    grid->SetColCellType(2, grid::cell_type::checkBox);
    for (const Case& test : cases) {
        cells().QuickSetText(test.col, test.row, test.text);
        EXPECT_EQ(grid->IsEntireCellTextVisible(test.col, test.row), test.visible) << test.col << " " << test.row;
    }
    // Measured in the grid's font, whatever the cell's own.
    cells().QuickSetText(1, 3, fitting);
    cells().QuickSetFont(1, 3, cells().AddFont(engine().font().family(), 40, 700));
    EXPECT_TRUE(grid->IsEntireCellTextVisible(1, 3));
}

TEST_F(Automation, ColumnsAreFittedAndSwapped) {
    cells().QuickSetText(1, 3, "Ein Name, der sehr viel länger ist");
    // The limit of 3 covers rows 0 to 2, so the long text in row 3 is not measured until the call
    // without a limit.
    sheets().BestFit(0, 1, 3);
    EXPECT_FALSE(grid->IsEntireCellTextVisible(1, 3));
    sheets().BestFit(0, 1);
    EXPECT_TRUE(grid->IsEntireCellTextVisible(1, 3));
    sheets().FitToWindow(0, 2);
    // QRect::right() is the last pixel inside the rectangle, hence the 1.
    EXPECT_EQ(sheets().GetCellRect(2, 0)->right() + 1, engine().cellArea().width());

    commands().EnableColSwapping(true);
    // A swap is a press on one heading and a release on the other. Afterwards column 0 shows what
    // column 1 held, heading included.
    QTest::mousePress(engine().viewport(), Qt::LeftButton, {}, centerOf({0, -1}));
    QTest::mouseRelease(engine().viewport(), Qt::LeftButton, {}, centerOf({1, -1}));
    EXPECT_EQ(textAt({0, -1}) + textAt({0, 0}), "Kopf 1Raum 0.");
}

TEST_F(Automation, TheMenuAndDropsNameTheirCell) {
    QStringList heard;
    on(&CGridctlCtrl::OnMenuCommand,
       [&](int col, int row, auto, int item) { heard << QString("%1 %2 %3").arg(col).arg(row).arg(item); });
    on(&CGridctlCtrl::OnOleDragDrop, [&](const QMimeData* data, int col, int row, bool&) {
        heard << QString("%1 %2 %3").arg(col).arg(row).arg(data->text());
    });
    commands().AddMenuItem("weg", 6);
    commands().AddMenuItem("bleibt", 7);
    // With item 6 gone, item 7 is the first entry, which a single Down followed by Return picks.
    commands().RemoveMenuItem(6);
    commands().EnableMenu(true);
    commands().OleDragDropTarget(true);

    QWidget* area = engine().viewport();
    const QPoint point = centerOf({1, 2});
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, area->mapToGlobal(point));
    QApplication::sendEvent(area, &request);
    press(Qt::Key_Down);
    press(Qt::Key_Return);

    QMimeData data;
    data.setText("Tür");
    QDragEnterEvent entering(point, Qt::CopyAction, &data, {}, {});
    QDropEvent drop(point, Qt::CopyAction, &data, {}, {});
    QApplication::sendEvent(area, &entering);
    QApplication::sendEvent(area, &drop);
    EXPECT_THAT(heard, ElementsAre("1 2 7", "1 2 Tür"));
}

TEST_F(Automation, AHeldKeyGathersSpeed) {
    commands().SetBallisticKeyMode(2);
    for (int repeat = 0; repeat < 4; ++repeat) {
        // The last argument marks the event as an automatic repeat, as a held key sends it.
        QKeyEvent held(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, {}, true);
        QApplication::sendEvent(&engine(), &held);
    }
    // The steps grow as 1, 2, 2 and 3 rows, so four repeats lead from row 0 to row 8.
    EXPECT_EQ(current().row, 1 + 2 + 2 + 3);
}

}  // namespace
}  // namespace gridctl
