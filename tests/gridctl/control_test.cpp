/*
 * Checks the grid control without a datasource: its switches, keyboard and mouse handling,
 * selection, focus and error reports. Input goes in as simulated events or direct calls and comes
 * back as signals, whose reference parameters let a handler change or refuse the next step. A
 * failing call returns a fallback value and leaves a report, which the tests read through
 * takeErrors() or ui(). Tests on Unbound share a prepared grid, while those on Control build their
 * own to look at construction and defaults.
 */
#include "grid_fixture.h"
#include "gridctl/automation/command_methods.h"

#include <QClipboard>
#include <QScrollBar>

namespace gridctl {
namespace {

// Columns 0 to 2 and rows 0 to 39, set directly on the sheet as no source supplies them. Adding is
// off, so no extra row for a new record follows.
class Unbound : public GridTest {
protected:
    Unbound() {
        create({.CountCols = 3, .AllowAddNew = false});
        engine().sheet().setRowCount(40);
        engine().redraw();
    }
};

TEST_F(Unbound, AFailureIsOneSignalAndAFallback) {
    EXPECT_FALSE(grid->SetColCellType(0, grid::cell_type::checkBox));
    // The columns end at 2, so 3 is out of range.
    EXPECT_FALSE(grid->SetColReadOnly(3, true));
    EXPECT_TRUE(grid->GetTreeBranchOpen(0));
    grid->setTreeModus(true);
    // framed returns its first argument when the call throws. An int is no exception object with a
    // text, hence the "unknown Error". The lambda needs its return type spelled out, as it has no
    // return statement.
    EXPECT_EQ(grid->framed(-1, []() -> int { throw 5; }), -1);
    EXPECT_THAT(takeErrors(), ElementsAre("ZQ_UNREACH: Die erste Spalte muss ein Editfeld sein!", HasText("ZQ_CHECK: "),
                                          "ZQ_UNREACH: Sie können während der Laufzeit nicht den TreeModus ändern!",
                                          "unknown Error"));
}

TEST(Control, ShowsAFailureThatNobodyListensForExceptInDesignMode) {
    // The design mode case comes first, so that the empty error list proves it silent before the
    // second control adds its one report.
    CGridctlCtrl({}, nullptr, Mode::Design).GetTreeBranchOpen(0);
    EXPECT_THAT(ui().errors, IsEmpty());
    CGridctlCtrl().GetTreeBranchOpen(0);
    EXPECT_EQ(ui().errors.size(), 1u);
}

TEST(Control, AddingImpliesUpdatingAndATreeOnlyUpdates) {
    const auto switches = [](const CGridctlCtrl& grid) {
        return std::tuple(grid.AllowAddNew(), grid.AllowUpdate(), grid.AllowDelete());
    };
    CGridctlCtrl list;
    // Switching updating off leaves adding off too, and switching adding on below brings updating
    // back: a grid that adds but does not update is not allowed.
    list.setAllowUpdate(false);
    EXPECT_EQ(switches(list), std::tuple(false, false, true));
    list.setAllowAddNew(true);
    EXPECT_EQ(switches(list), std::tuple(true, true, true));

    CGridctlCtrl tree({.TreeModus = true, .TreeCountRows = 2});
    for (const bool value : {true, false}) {
        tree.SetEditabled(value);
        // The expected values are the same for true and false: SetEditabled leaves these three
        // switches of a tree as they are.
        EXPECT_EQ(switches(tree), std::tuple(false, true, false));
    }
}

TEST_F(Unbound, EverySymbolHasAPicture) {
    int found = 0;
    // Tries 50 numbers. 19 have a picture and the other 31 give one error each, so a new picture
    // in this range changes both counts below.
    for (int id = 200; id < 250; ++id)
        if (grid->QuickSetZqResSrcBitmap(0, 0, ResourceBitmap{id}))
            found += engine().fetch({0, 0}).bitmap().isNull() ? 0 : 1;
    EXPECT_EQ(found, 19);
    EXPECT_EQ(takeErrors().size(), 31);
    const auto picture = [](int id) { return GetZqResSrcBitmap(ResourceBitmap{id}).pixmap(16).toImage(); };
    // Equal cache keys mean that the second call hands out the same picture data instead of
    // loading it again.
    EXPECT_EQ(GetZqResSrcBitmap(IDB_PR_WB).cacheKey(), GetZqResSrcBitmap(IDB_PR_WB).cacheKey());
    EXPECT_EQ(picture(IDB_PR_HL), picture(IDB_PR_WB));
    EXPECT_NE(picture(IDB_PR_KL), picture(IDB_PR_WB));
}

TEST(Control, SaysNothingOfItsSetUpWhenItIsCreated) {
    QWidget window;
    auto* grid = new CGridctlCtrl({}, &window);
    int setUps = 0;
    // Connecting is possible only after the constructor has returned, so the count covers what is
    // emitted from then on, the first showing included.
    QObject::connect(grid, &CGridctlCtrl::OnSetup, [&] { ++setUps; });
    QObject::connect(grid, &CGridctlCtrl::OnSheetSetup, [&] { ++setUps; });
    show(window, {300, 200});
    EXPECT_EQ(setUps, 0);
}

TEST_F(Unbound, F1InTheEditorActsAsF2UnlessItsKeyIsCleared) {
    int doubleClicks = 0;
    int helps = 0;
    bool clearsF1 = false;
    on(&CGridctlCtrl::OnDClicked, [&](int, int, bool) { ++doubleClicks; });
    on(&CGridctlCtrl::OnHelp, [&](bool&) { ++helps; });
    // Setting the key to 0 swallows it. The flag is captured by reference, so the same handler
    // lets the first F1 through and stops the second.
    on(&CGridctlCtrl::OnKeyDown, [&](int& key, bool) { key = clearsF1 && key == Qt::Key_F1 ? 0 : key; });
    engine().gotoCell({1, 1});
    type("y");
    press(Qt::Key_F1);
    EXPECT_FALSE(grid->EditInProgress());
    EXPECT_EQ(textAt({1, 1}), "y");
    // F1 ended the edit, kept the "y", and was reported both as a double click, as F2 is, and as a
    // call for help.
    EXPECT_EQ(std::pair(doubleClicks, helps), std::pair(1, 1));
    clearsF1 = true;
    type("z");
    press(Qt::Key_F1);
    EXPECT_TRUE(grid->EditInProgress());
    EXPECT_EQ(std::pair(doubleClicks, helps), std::pair(1, 1));
}

TEST_F(Unbound, HandlersCanRefuseMovesEditsAndCharacters) {
    on(&CGridctlCtrl::OnCanMove, [](int, int, int, int newRow, bool& state) { state = newRow != 2; });
    on(&CGridctlCtrl::OnEditStart, [](int col, int, bool& allow) { allow = col != 2; });
    // 0 drops a character and another value replaces it: "1.x5" becomes "1,5".
    on(&CGridctlCtrl::OnEditVerify, [](int, int, int& key) { key = key == 'x' ? 0 : key == '.' ? ',' : key; });
    // A cancelled edit has to be allowed, otherwise Escape could not get out of a cell whose text
    // is refused.
    on(&CGridctlCtrl::OnEditFinish,
       [](int, int, int, const QString& text, bool& cancelled, bool& allow) { allow = cancelled || text != "nein"; });
    on(&CGridctlCtrl::OnEditContinue, [](int, int row, int, int, bool& allow) { allow = row != 3; });
    clickCell({1, 2});
    EXPECT_EQ(current(), (Position{0, 0}));
    clickCell({2, 1});
    EXPECT_FALSE(grid->EditInProgress());

    enterAt({0, 0}, "1.x5");
    EXPECT_EQ(textAt({0, 0}), "1,5");

    type("nein");
    clickCell({0, 4});
    field->setFocus();
    // Neither the click on another cell nor the change of focus gets past the refused text; the
    // editor keeps the focus with all four characters selected.
    EXPECT_EQ(QApplication::focusWidget(), &engine().editor());
    EXPECT_EQ(grid->GetEditSelLength(), 4);
    press(Qt::Key_Escape);
    EXPECT_EQ(current(), (Position{1, 0}));
    EXPECT_EQ(textAt({1, 0}), "");

    // Enter in the editor moves on, unless the handler keeps the current cell.
    enterAt({1, 3}, "9");
    EXPECT_EQ(current(), (Position{1, 3}));
    EXPECT_EQ(textAt({1, 3}), "9");
}

TEST_F(Unbound, TabAndEnterAreNeverCtrlIAndCtrlM) {
    grid->setAllowImportExport(true);
    int imports = 0;
    std::vector<int> verified;
    on(&CGridctlCtrl::OnImport, [&] { ++imports; });
    on(&CGridctlCtrl::OnEditVerify, [&](int, int, int& key) { verified.push_back(key); });
    press(Qt::Key_Return);
    press(Qt::Key_M, Qt::ControlModifier);
    press(Qt::Key_I, Qt::ControlModifier);
    press(Qt::Key_Tab);
    EXPECT_EQ(imports, 1);
    EXPECT_THAT(verified, ElementsAre(9));
    EXPECT_EQ(current(), (Position{2, 0}));
    // Tab alone moves between cells here; with Ctrl it leaves the grid.
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(Unbound, PastingGoesToTheOwnerOrToTheEditorButNotToBoth) {
    QApplication::clipboard()->setText("Text");
    bool ownerHasRows = true;
    // A handler that has dealt with the paste itself sets the key to 0, and the grid then starts
    // no edit.
    on(&CGridctlCtrl::OnCharDown, [&](int& key, bool) { key = ownerHasRows ? 0 : key; });
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(grid->EditInProgress());
    ownerHasRows = false;
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->GetEditValue(), core::Variant("Text"));
}

TEST_F(Unbound, ADoubleClickIsReportedOnceAndLeavesNoEditor) {
    std::vector<Position> reported;
    on(&CGridctlCtrl::OnDClicked, [&](int col, int row, bool) {
        // The edit has to be over by the time the signal arrives, so that a handler can open a
        // dialog or change the cell.
        EXPECT_FALSE(grid->EditInProgress());
        reported.push_back({col, row});
    });
    grid->SetColReadOnly(2, true);
    for (const Position at : {Position{1, 1}, Position{2, 3}})
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           engine().viewport()->mapTo(&window, centerOf(at)));
    // F2 reports the current cell, which is still {2, 3} from the second double click.
    press(Qt::Key_F2);
    EXPECT_THAT(reported, ElementsAre(Position{1, 1}, Position{2, 3}, Position{2, 3}));
}

TEST_F(Unbound, RowsAreSelectedByHeadingByKeysAndByDragging) {
    std::vector<bool> changes;
    on(&CGridctlCtrl::OnLeastOneRowSelectedChange, [&](bool selected) { changes.push_back(selected); });
    clickCell({-1, 1});
    clickCell({-1, 3}, Qt::ShiftModifier);
    clickCell({-1, 5}, Qt::ControlModifier);
    // Shift extends from row 1 to row 3 and Ctrl adds row 5 alone: 1, 2, 3 and 5 make four,
    // without row 4.
    EXPECT_EQ(grid->GetCountSelectedRows(), 4);
    EXPECT_FALSE(grid->IsSelectedRow(4));
    press(Qt::Key_Right);
    // The signal comes only when the selection turns from empty to not empty or back, so three
    // clicks gave a single true.
    EXPECT_THAT(changes, ElementsAre(true, false));

    for (int stroke = 0; stroke < 3; ++stroke)
        press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->GetCountSelectedRows(), 3);

    // A press that drifts is meant for the cell while the grid takes input, and selects rows where it does not.
    const auto drag = [this] {
        QTest::mousePress(engine().viewport(), Qt::LeftButton, {}, centerOf({1, 0}));
        QTest::mouseMove(engine().viewport(), centerOf({1, 1}));
        QTest::mouseRelease(engine().viewport(), Qt::LeftButton, {}, centerOf({1, 1}));
    };
    drag();
    EXPECT_EQ(grid->GetCountSelectedRows(), 0);
    EXPECT_TRUE(grid->EditInProgress());

    // {-1, -1} is the corner where both headings meet, and it selects all 40 rows.
    clickCell({-1, -1});
    EXPECT_EQ(grid->GetCountSelectedRows(), 40);
    grid->SetEditabled(false);
    drag();
    // The same drag from row 0 to row 1 now marks both rows instead of starting an edit.
    EXPECT_EQ(grid->GetCountSelectedRows(), 2);
    EXPECT_FALSE(grid->EditInProgress());
}

TEST_F(Unbound, AStateIsReadByTheNumbersItsFieldsBeginWith) {
    struct Case {
        QString state;
        Position current;
    };
    // A row count other than the grid's changes nothing; a leading blank leaves the first field empty.
    const Case cases[] = {
        {"2 5 0 40", {2, 5}}, {"2 +3 0 40", {2, 3}}, {"1x 7y 0z 40 and more", {1, 7}},
        {"2 9 0 41", {1, 7}}, {"2 9 0", {1, 7}},     {" 2 9 0 40", {1, 7}},
        {"", {1, 7}},
    };
    // The cases run in order on one grid. The refused ones expect {1, 7}, which the third case
    // left behind, so their order matters. With a leading blank the fields shift and the fourth
    // reads 0 instead of 40.
    for (const Case& test : cases) {
        grid->SetState(test.state);
        EXPECT_EQ(current(), test.current) << test.state.toStdString();
    }
}

TEST_F(Unbound, ReservedMembersKeepTheirTextsAndKnowNoMethod) {
    // A copy taken before the changes; the texts stay in the control and must not turn up in the
    // saved properties.
    const GridProperties saved = grid->properties();
    grid->setDummyProp(5, "frei");
    grid->setDummyProp(11, "daneben");
    EXPECT_EQ(grid->DummyProp(5), "frei");
    // Number 11 lies outside the reserved members: setting it is ignored and reading it gives an
    // empty text.
    EXPECT_EQ(grid->DummyProp(11), "");
    EXPECT_TRUE(grid->isModified());
    EXPECT_EQ(grid->properties().save(), saved.save());

    EXPECT_EQ(grid->ComMethod(7, 3), core::Variant());
    EXPECT_THAT(ui().shown(), HasText("ComMethod::Unbekannte Methode: 7"));
}

TEST_F(Unbound, TheMouseIsOverTheSectionOfTheWindowUnderIt) {
    const QPoint onCell = engine().viewport()->mapToGlobal(centerOf({1, 2}));
    QCursor::setPos(onCell);
    EXPECT_EQ(grid->GetSectionMouseOver(), grid::Section::Cells);
    EXPECT_EQ(grid->GetCellFromMouse(), (Position{1, 2}));
    // A window above the grid hides it.
    QWidget above(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    // 40 by 20 pixels centred on the cell's point, so the mouse is over this window without having
    // moved.
    above.setGeometry(QRect(onCell - QPoint(20, 10), QSize(40, 20)));
    above.show();
    settle();
    EXPECT_EQ(grid->GetSectionMouseOver(), grid::Section::None);
    EXPECT_EQ(grid->GetCellFromMouse(), std::nullopt);
}

TEST_F(Unbound, TheEditValueIsSetOnlyWhileAnEditRuns) {
    // Refused without a report: the error list checked further down holds one entry, from the last
    // SetEditValue.
    EXPECT_FALSE(grid->SetEditValue("Dach"));
    type("W");
    EXPECT_TRUE(grid->SetEditValue("Dach"));
    EXPECT_EQ(engine().editor().text(), "Dach");
    // Adding rows without updating them is no state a grid may be in.
    engine().SetAllowAddNew(true);
    // Set on the engine, because the control's own switches keep adding and updating consistent
    // and would not let this state arise.
    engine().setEditable(false);
    EXPECT_FALSE(grid->SetEditValue("Wand"));
    EXPECT_THAT(takeErrors(), ElementsAre("ZQ_CHECK: !(m_bAllowAddNew && !m_bAllowUpdate)"));
    // Restores a permitted state before the fixture is taken down.
    engine().SetAllowAddNew(false);
}

TEST_F(Unbound, WithoutEditingTheCurrentRowIsTheSelection) {
    grid->SetEditabled(false);
    press(Qt::Key_End);
    type("a");
    EXPECT_FALSE(grid->EditInProgress());
    // End goes to the last row, 39, and in a grid without input the selection moves along with it.
    // The "a" starts no edit.
    EXPECT_TRUE(grid->IsSelectedRow(39));
    EXPECT_EQ(grid->GetCountSelectedRows(), 1);

    const QString state = grid->GetState();
    // Moves away first, so that the comparison shows SetState bringing the row back.
    press(Qt::Key_Home);
    grid->SetState(state);
    EXPECT_EQ(grid->GetState(), state);
    press(Qt::Key_Tab);
    EXPECT_TRUE(field->hasFocus());
}

TEST_F(Unbound, APressOnTheCurrentCellLeavesTheMarkedRowMarked) {
    grid->SetColReadOnly(2, true);
    struct Case {
        bool editable;
        Position cell;
        bool editing;
    };
    // Where the grid takes input the press starts an edit where it can; a mere list marks the row again.
    for (const Case& test : {Case{true, {1, 3}, true}, Case{true, {2, 3}, false}, Case{false, {1, 3}, false}}) {
        grid->SetEditabled(test.editable);
        clickCell(test.cell);
        ASSERT_EQ(current(), test.cell);
        // Marks row 3 cell by cell over all three columns, which makes it count as a selected row.
        for (int col = 0; col < 3; ++col)
            grid->commands().Select(col, 3);
        clickCell(test.cell);
        EXPECT_TRUE(grid->IsSelectedRow(3)) << test.cell.col << (test.editable ? " editable" : "");
        EXPECT_EQ(grid->GetCountSelectedRows(), 1);
        EXPECT_EQ(grid->EditInProgress(), test.editing);
        // Ends an edit that the click may have started, so that the next case can switch the
        // editing mode without one running.
        press(Qt::Key_Escape);
    }
}

TEST_F(Unbound, TheEditorIsPartOfTheGridAsFarAsFocusGoes) {
    QStringList seen;
    on(&CGridctlCtrl::GotFocusGrid, [&] { seen << "got"; });
    // Reads the cell inside the handler: "lost a" shows that the typed text is already stored when
    // the signal comes.
    on(&CGridctlCtrl::LostFocusGrid, [&] { seen << "lost " + textAt({1, 1}); });
    field->setFocus();
    clickCell({1, 1});
    type("a");
    field->setFocus();
    // Opening the editor moves the focus within the grid and reports nothing, so there is one
    // "got" for the click and the typing together.
    EXPECT_THAT(seen, ElementsAre("lost ", "got", "lost a"));
}

TEST_F(Unbound, MultiLineRowsGrowWithTheirText) {
    engine().sheet().setRowCount(4);
    grid->SetColCellTypeEx(1, grid::style::multiLine);
    const QString text = QString("Die Wärmebrücke ist nicht nachgewiesen. ").repeated(3);
    engine().modify({1, 1}, [&](grid::Cell& cell) { cell.setText(text); });
    grid->QuickSetZqResSrcBitmap(0, 1, IDB_ERR_FATAL);
    grid->ZqFitRowsHeightNormalMultiLine();
    const grid::Axis& rows = engine().sheet().rows();
    // A copy of the height, while rows is a reference and shows the new height after the resize.
    const int narrow = rows.size(1);
    EXPECT_GT(narrow, 2 * rows.size(0));
    EXPECT_FALSE(grid->IsEntireCellTextVisible(1, 1));
    expectTidy(window, "grid_multiline");
    window.resize(1200, 300);
    settle();
    // The wider window leaves more room per line, so the text needs fewer of them. The row shrinks
    // without another call to fit it.
    EXPECT_LT(rows.size(1), narrow);
}

}  // namespace
}  // namespace gridctl
