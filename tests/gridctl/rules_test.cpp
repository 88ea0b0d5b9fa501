/*
 * Checks the grid's rules by calling them directly, with no window shown: row mapping, column
 * widths, key navigation, the text form of drop lists and saved properties. The tests share no
 * grid; the fixture header serves them for its matchers, for printing positions and for the
 * recorded messages. Column fitting and navigation run through tables of cases.
 */
#include "grid_fixture.h"
#include "gridctl/engine/column_fit.h"
#include "gridctl/engine/navigation.h"
#include "gridctl/sources/drop_items.h"
#include "gridctl/sources/row_buffer.h"

namespace gridctl {
namespace {

std::vector<int> sourceRows(const CZqDtaSrcBuf& buffer, int count) {
    std::vector<int> rows;
    for (int row = 0; row < count; ++row)
        rows.push_back(buffer.MapRowToZqDsRow(row));
    return rows;
}

TEST(RowBuffer, NoTwoGridRowsShareARecordHoweverTheWindowMoves) {
    CZqDtaSrcBuf buffer;
    buffer.SetWindow(5, 8, 12);
    // From here grid row 7 shows record 1 and, after the next move, row 6 shows record 2; the rows
    // between close up, so row 1 shows record 3.
    buffer.MoveRow(7, 1);
    buffer.MoveRow(6, 2);
    EXPECT_THAT(sourceRows(buffer, 5), ElementsAre(0, 3, 4, 5, 6));
    buffer.SetWindow(9, 11, 12);
    EXPECT_FALSE(buffer.IsIdentity());

    // Row 12 takes the new record 0 and every other record number rises by one: row 6 goes from 2
    // to 3, row 7 from 1 to 2. Row 13 lies past the end and gives -1.
    buffer.InsertNewRow(12, 0);
    EXPECT_THAT(sourceRows(buffer, 14), ElementsAre(1, 4, 5, 6, 7, 8, 3, 2, 9, 10, 11, 12, 0, -1));
    buffer.Clear();
    EXPECT_TRUE(buffer.IsIdentity());
}

TEST(ColumnFit, SharesTheWidthByBaseWidths) {
    struct Case {
        std::vector<FitColumn> columns;
        FitRoom room;
        std::vector<int> widths;
    };
    // First case: 613 less the fixed 40 leaves 573 for base widths 120, 90 and 55, rounded down to
    // 259 and 194; the last visible column takes the remaining 120. In the second, shares come
    // from 800 - 17 = 783, yet the last column fills up to 800. The third shows that even a fixed
    // last column stretches.
    const Case cases[] = {
        {{{40, 40, true}, {120, 120}, {0, 75}, {90, 90}, {55, 55}}, {613, 17, true}, {40, 259, 0, 194, 120}},
        {{{9, 100}, {9, 100}, {9, 200}}, {800, 17, false}, {195, 195, 410}},
        {{{9, 50, true}, {9, 60, true}, {0, 10}}, {300, 17, true}, {50, 250, 0}},
        {{{9, 1}, {9, 1000}}, {100, 17, true}, {1, 99}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(fitColumns(test.columns, test.room), test.widths);
}

TEST(ColumnFit, ATreeGivesItsValuesWhatCaptionAndUnitLeave) {
    const int baseWidths[] = {10, 20};
    // 477 - 17 less 20, the caption's 100 and the unit's 40 leaves 300, split 1:2; the 17 goes to
    // the last column, or to the last value when the unit is 0.
    EXPECT_THAT(fitTreeColumns(100, baseWidths, 40, {477, 17, false}), ElementsAre(20, 100, 100, 200, 57));
    EXPECT_THAT(fitTreeColumns(100, baseWidths, 0, {437, 17, false}), ElementsAre(20, 100, 100, 217, 0));
    EXPECT_THAT(fitTreeColumns(900, baseWidths, 40, {360, 17, true}), ElementsAre(20, 180, 40, 80, 40));
    // While the values keep any room at all the caption is not cut.
    EXPECT_THAT(fitTreeColumns(250, baseWidths, 40, {360, 17, true}), ElementsAre(20, 250, 16, 34, 40));
}

TEST(Navigation, KeysFindTheNextCellThatTakesInput) {
    grid::Sheet sheet;
    sheet.setColumnCount(4);
    sheet.setRowCount(30);
    sheet.setColumnVisible(2, false);
    sheet.rows().setUniform(false);
    sheet.rows().setSize(6, 0);
    // With column 2 hidden and row 6 of no height, input is possible only in columns 0 and 3
    // outside rows 5 and 6. Return from (3, 4) therefore lands on (0, 7). An empty target means
    // the key leads nowhere.
    const auto readOnly = [](Position at) { return at.col == 1 || at.row == 5; };
    struct Case {
        bool editable;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Position from;
        Navigation::Target to;
    };
    const Case cases[] = {
        {true, Qt::Key_Tab, {}, {0, 0}, Position{3, 0}},
        {true, Qt::Key_Return, {}, {3, 4}, Position{0, 7}},
        {true, Qt::Key_Return, Qt::ShiftModifier, {0, 7}, Position{3, 4}},
        {true, Qt::Key_Tab, {}, {3, 29}, {}},
        {true, Qt::Key_Backtab, {}, {0, 0}, {}},
        {true, Qt::Key_Right, {}, {-1, 2}, Position{0, 2}},
        {true, Qt::Key_Up, {}, {3, 7}, Position{3, 4}},
        {true, Qt::Key_PageDown, {}, {3, 25}, Position{3, 29}},
        {true, Qt::Key_PageUp, {}, {3, 15}, Position{0, 7}},
        {true, Qt::Key_End, {}, {0, 5}, {}},
        {true, Qt::Key_End, Qt::ControlModifier, {0, 5}, Position{3, 29}},
        {true, Qt::Key_Home, {}, {3, 2}, Position{0, 2}},
        {false, Qt::Key_PageUp, {}, {1, 4}, Position{1, 0}},
        {false, Qt::Key_End, {}, {1, 29}, {}},
        {false, Qt::Key_Right, {}, {1, 4}, {}},
    };
    for (const Case& test : cases)
        EXPECT_EQ((Navigation{sheet, readOnly, test.editable, 10}.OnKeyAction(test.key, test.modifiers, test.from)),
                  test.to)
            << "case " << &test - cases;
}

TEST(DropItems, AreReadUpToTheFirstBadLine) {
    const CZqDLItems items = TextToDLItems(" 7;a;b\nx;y\n");
    EXPECT_EQ(items, (CZqDLItems{{7, "a;b"}, {0, "y"}}));
    EXPECT_EQ(DLItemsToText(items), "7;a;b\n0;y");
    EXPECT_THAT(ui().errors, IsEmpty());

    // The blank line ends the reading: the entry before it is kept, "2;b" is dropped.
    EXPECT_EQ(TextToDLItems("1;a\n\n2;b").size(), 1U);
    EXPECT_THAT(ui().shown(), HasText("Das DropListItems-Format von \n1;a\n\n2;b\n\nist nicht korrekt."));
}

TEST(DropItems, AnEntryIsFoundByItsTextAsShownAndAsTheCellHoldsIt) {
    const CZqDLItems items = TextToDLItems("1;AW=Außenwand\n5;U\\=0\n");
    EXPECT_EQ(GetDLNumberByText(items, "U=0"), 5);
    // A cell shows an entry's number by its stored text, and must give the same number back.
    EXPECT_EQ(GetDLNumberByText(items, GetDLTextByNumber(items, 5)), 5);
    // The part before an unescaped "=" is no text of its own, and a text that is not found gives
    // 0.
    EXPECT_EQ(GetDLNumberByText(items, "AW"), 0);
}

TEST(Properties, SurviveSavingAndDefaultWhereAKeyIsMissing) {
    const GridProperties given{.CountCols = 5, .AllowDelete = false, .HierarchicalSuccessor = "zqRaeume"};
    QVariantMap saved = given.save();
    EXPECT_EQ(GridProperties::load(saved), given);
    // The stored key is spelled differently from the field; removing the field's spelling would
    // leave the successor in place and fail the last comparison.
    saved.remove("HieraricalSuccessor");
    saved.remove("AllowDelete");
    EXPECT_EQ(GridProperties::load(saved), GridProperties{.CountCols = 5});
}

}  // namespace
}  // namespace gridctl
