/*
 * Tests the grid's model without a window: cells, the axis that places rows and columns, the
 * sheet, and the entries and placement of drop-down lists. The sheet tests write through the
 * sheet's source and read back composed cells, so they see what a view would show after rows and
 * columns have moved.
 */
#include "platform/grid/cells/list_popup.h"
#include "platform/grid/model/sheet.h"
#include "support/support.h"

namespace grid {
namespace {

using testing::ElementsAre;

// The position is translated first, because the source may keep a cell elsewhere than the sheet
// shows it once rows or columns have moved.
void put(Sheet& sheet, Position at, const QString& text) {
    Cell cell;
    cell.setText(text);
    sheet.source().write(sheet.translated(at), cell);
}

QStringList columnOf(Sheet& sheet, int col) {
    QStringList texts;
    for (int row = 0; row < sheet.rowCount(); ++row)
        texts << sheet.composed({col, row}).text();
    return texts;
}

std::vector<int> indexesOf(const std::vector<Band>& bands) {
    std::vector<int> indexes;
    std::ranges::transform(bands, std::back_inserter(indexes), &Band::index);
    return indexes;
}

TEST(Cell, OnlySetPropertiesAreLaidOverTheDefaults) {
    Cell cell;
    cell.setText("Vorgabe");
    cell.setAlignment(align::right);
    Cell own;
    own.setAlignment(align::center);
    own.setText("weg");
    // Unsetting only clears the mark and keeps the text: the merge passes it over, and setting the
    // flag again below brings "weg" back.
    own.unset(property::text);
    cell.merge(own);
    EXPECT_EQ(cell.text(), "Vorgabe");
    EXPECT_EQ(cell.alignment(), align::center);

    own.setFlags(property::text);
    EXPECT_EQ(own.text(), "weg");
}

TEST(Axis, ScrollsPastHiddenIndexesAndKeepsLockedOnes) {
    Axis axis(10, 15, false);
    axis.setCount(10);
    axis.setLocked(1);
    axis.setSize(4, 0);
    axis.setSize(9, 0);
    axis.setFirst(3);
    // The 35 count without the heading. Index 0 is locked and takes 10, then 3 and 5 take 10 each,
    // 4 is hidden, and 6 shows with its last 5 only.
    EXPECT_THAT(indexesOf(axis.bands(35)), ElementsAre(-1, 0, 3, 5, 6));
    EXPECT_EQ(axis.firstShowing(5, 35), 3);
    // To show 7 in full, 25 remain beside the locked index, enough for two, so scrolling starts at
    // 6. Index 5 is in full view already and the locked 0 always is, so for them the start stays
    // at 3.
    EXPECT_EQ(axis.firstShowing(7, 35), 6);
    EXPECT_EQ(axis.firstShowing(0, 35), 3);
    // 9 is hidden, so the last two that fit are 7 and 8.
    EXPECT_EQ(axis.lastFirst(35), 7);
    EXPECT_EQ(axis.indexAtScrollStep(axis.scrollStepOf(3) + 1), 5);
    // Eight of the ten indexes show, at 10 each.
    EXPECT_TRUE(axis.fits(80));
    EXPECT_FALSE(axis.fits(79));
}

TEST(Axis, ScaledHeadingsAddUpExactly) {
    Axis axis(10, 10, true);
    axis.setHeadingCount(3);
    // Shrunk to nothing first, so growing again cannot rely on the sizes the headings had.
    axis.setHeadingExtent(0);
    axis.setHeadingExtent(50);
    // 50 does not divide by three, so the sizes are near 17 and the rounding must not change the
    // sum.
    EXPECT_EQ(axis.headingExtent(), 50);
    EXPECT_NEAR(axis.size(-2), 17, 1);
}

TEST(Sheet, CellsAndSettingsTravelWithTheirRowsAndColumns) {
    Sheet sheet;
    sheet.setColumnCount(2);
    sheet.setRowCount(2);
    put(sheet, {1, 0}, "a");
    put(sheet, {1, 1}, "b");
    sheet.column(1).fetchesItems = true;

    ASSERT_TRUE(sheet.insertColumn(0));
    ASSERT_TRUE(sheet.insertRow(1));
    // The new row 1 pushes "b" down to row 2, and the new column 0 moves the texts and the
    // column's setting from 1 to 2.
    EXPECT_THAT(columnOf(sheet, 2), ElementsAre("a", "", "b"));
    EXPECT_TRUE(sheet.column(2).fetchesItems);
    EXPECT_FALSE(sheet.column(0).fetchesItems);

    ASSERT_TRUE(sheet.deleteColumn(1));
    ASSERT_TRUE(sheet.deleteRow(0));
    EXPECT_THAT(columnOf(sheet, 1), ElementsAre("", "b"));
    // Two rows are left, so index 2 is just past the end and is refused.
    EXPECT_FALSE(sheet.deleteRow(2));
}

TEST(Sheet, RowsCutOffKeepNoMarksAndComeBackUnmarked) {
    Sheet sheet;
    sheet.setColumnCount(2);
    sheet.setRowCount(6);
    sheet.selection.startRows(1);
    sheet.selection.extendRows(3);
    sheet.selection.add({{0, 5}, {1, 5}});
    // The marks on rows 1 to 3 shrink to row 1, and the block on row 5 goes, which leaves one
    // block.
    sheet.setRowCount(2);
    EXPECT_TRUE(sheet.selection.contains({0, 1}));
    EXPECT_THAT(sheet.selection.blocks(), testing::SizeIs(1));
    // Extended after the cut, the marks start again from the row still there.
    sheet.selection.startRows(1);
    // Cuts off row 1, where the marking began. After extending and growing back, all six rows must
    // be unmarked, row 0 included.
    sheet.setRowCount(1);
    sheet.selection.extendRows(4);
    sheet.setRowCount(6);
    for (int row = 0; row < 6; ++row)
        EXPECT_FALSE(sheet.selection.contains({0, row})) << row;
}

TEST(Sheet, SortsNumbersByValueThenTextsByAlphabetAndBlanksLast) {
    Sheet sheet;
    sheet.setColumnCount(1);
    sheet.setRowCount(6);
    int row = 0;
    for (const char* text : {"Zarge", "", "10", "Öl", "9,5", "dach"})
        put(sheet, {0, row++}, text);
    sheet.sort(0, Qt::AscendingOrder);
    // As numbers 9,5 comes before 10, though as text it would not. Case is ignored and "Öl" sorts
    // among the letters before Z.
    EXPECT_THAT(columnOf(sheet, 0), ElementsAre("9,5", "10", "dach", "Öl", "Zarge", ""));
    sheet.sort(0, Qt::DescendingOrder);
    // Not the plain reverse: the blank stays last in both directions.
    EXPECT_THAT(columnOf(sheet, 0), ElementsAre("Zarge", "Öl", "dach", "10", "9,5", ""));
}

TEST(Sheet, JoinsAreFoundFromAnyMemberAndDissolved) {
    Sheet sheet;
    sheet.setColumnCount(3);
    sheet.setRowCount(3);
    const Range range{{1, 0}, {2, 1}};
    // Reaches column 3, while the sheet ends at column 2.
    EXPECT_FALSE(sheet.join({{1, 0}, {3, 1}}));
    ASSERT_TRUE(sheet.join(range));
    EXPECT_EQ(sheet.joinedRange({2, 1}), range);
    // Naming one member dissolves the whole join, and a cell in no join then gives a range of
    // itself alone.
    sheet.unjoin({2, 0});
    EXPECT_EQ(sheet.joinedRange({1, 0}), (Range{{1, 0}, {1, 0}}));
}

TEST(ListItems, TheCellShowsWhatStandsBeforeTheEqualSign) {
    // The first equal sign without a backslash ends the shown part. An escaped one is shown as
    // "=", but at the very start of the text the backslash stays.
    for (const auto& [text, shown] : {std::pair{"A = alpha", "A"},
                                      {"=leer", ""},
                                      {"=a\\=b", ""},
                                      {"a\\=b", "a=b"},
                                      {"\\=a\\=b", "\\=a=b"},
                                      {"Wand", "Wand"}})
        EXPECT_EQ(displayPart(text), shown);
}

TEST(ListItems, AnEqualTextBeatsAnEarlierPrefix) {
    const ListItems items{{1, "Kesselraum"}, {2, "Kessel"}};
    // The whole word wins over the longer entry before it, whatever the case; with a mere
    // beginning such as "kes" the first entry wins.
    EXPECT_EQ(findByTyping(items, "kessel")->number, 2);
    EXPECT_EQ(findByTyping(items, "kes")->number, 1);
    EXPECT_EQ(findByTyping(items, "x"), nullptr);
    // Typing goes by the entries as they are stored.
    const ListItems escaped{{3, "U\\=0"}};
    EXPECT_EQ(findByTyping(escaped, "u="), nullptr);
    EXPECT_EQ(findByTyping(escaped, "u\\")->number, 3);
}

TEST(ListPlacement, TakesTheRoomierSideAndStaysOnScreen) {
    const QRect screen(0, 0, 800, 360);
    // Ten rows of 16 and 2 more make 162, which fits below the cell. The width is the cell's 80,
    // as that is more than 50.
    EXPECT_EQ(listPlacement({100, 20, 80, 20}, screen, 16, 10, 50), QRect(100, 40, 80, 162));
    // Only 40 are free below, so the list ends at the cell's top: 300 - 162 = 138. At 150 wide it
    // moves left to 650 to stay within 800.
    EXPECT_EQ(listPlacement({700, 300, 80, 20}, screen, 16, 10, 150), QRect(650, 138, 150, 162));
    // With 5 free on either side not even one row fits, and the result is the cell's own
    // rectangle.
    EXPECT_EQ(listPlacement({0, 5, 80, 20}, {0, 0, 800, 30}, 16, 10, 50), QRect(0, 5, 80, 20));
}

}  // namespace
}  // namespace grid
