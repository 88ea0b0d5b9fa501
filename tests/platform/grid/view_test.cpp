/*
 * Opens a grid of 4 columns and 100,000 rows in a 400 × 200 window and checks what it reads, how
 * its last column is sized, what an open edit survives and how joined cells act. Tests that change
 * the row count or join cells call redraw() before they ask for sizes or rectangles. The drop-list
 * test needs no window: it paints a cell into an image and looks for pixels that are not white.
 */
#include "platform/grid/cells/drop_list.h"
#include "platform/grid/view/cell_editor.h"
#include "platform/grid/view/grid_view.h"
#include "support/windows.h"

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

namespace grid {
namespace {

using namespace testing_support;

// Counts calls, not distinct cells, so reading the same cell twice shows in the tally as well.
struct CountingSource : CellSource {
    int reads = 0;
    bool read(Position at, Cell& cell) override {
        ++reads;
        cell.setText(QString("%1/%2").arg(at.col).arg(at.row));
        return true;
    }
};

class View : public testing::Test {
protected:
    View() {
        view.sheet().setColumnCount(4);
        view.sheet().setRowCount(100'000);
        show(view, {400, 200});
        view.setFocus();
    }

    GridView view;
};

TEST_F(View, ReadsOnlyWhatIsOnScreenAndNothingWhilePainting) {
    CountingSource source;
    view.sheet().setSource(&source);
    view.sheet().rows().setLocked(1);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(view.bottomRow(), 99'999);
    EXPECT_FALSE(view.cellRect({0, 0}).isEmpty());
    // Sixty reads would be 15 rows of four columns, so the limit leaves room for the locked row
    // and the rows at the end, but not for the rows scrolled past.
    EXPECT_LT(source.reads, 60);

    source.reads = 0;
    view.grab();
    EXPECT_EQ(source.reads, 0);
}

TEST_F(View, TheLastColumnMakesRoomForTheScrollBar) {
    view.sheet().setRowCount(2);
    view.redraw();
    const int wide = view.sheet().cols().size(3);
    view.sheet().setRowCount(50);
    view.redraw();
    EXPECT_EQ(view.sheet().cols().size(3), wide - view.scrollBarExtent(Qt::Vertical));
    EXPECT_EQ(view.cellRect({3, 0}).right() + 1, view.viewport()->width());
}

TEST_F(View, AnEditOutlivesScrollingAndMenusButNotAnotherSheet) {
    view.setSheetCount(2);
    ASSERT_TRUE(view.startEdit({1, 1}, 'a'));
    view.scrollTo({0, 500});
    QMenu menu;
    menu.addAction("Einfügen");
    menu.popup({});
    settle();
    menu.close();
    settle();
    // The edited cell is some 500 rows out of view by now, and "b" must still reach its editor.
    ASSERT_TRUE(view.isEditing());
    type("b");

    view.showSheet(1);
    EXPECT_FALSE(view.isEditing());
    EXPECT_EQ(view.sheet().rowCount(), 0);
    view.showSheet(0);
    EXPECT_EQ(view.fetch({1, 1}).text(), "ab");
}

TEST_F(View, AJoinIsOneCell) {
    view.sheet().join({{1, 1}, {2, 2}});
    view.redraw();
    // The click lands three pixels inside the far corner of the joined area, over {2, 2}, yet {1,
    // 1} must become current.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect({1, 1}).bottomRight() - QPoint(3, 3));
    EXPECT_EQ(view.current(), (Position{1, 1}));
    EXPECT_EQ(view.cellRect({2, 2}).height(), 2 * view.sheet().rows().defaultSize());
}

TEST(DropList, TheCurrentCellShowsItsButtonOnlyWhereItTakesInput) {
    // Whether anything of the button is drawn in the right part of a cell 100 × 20 px.
    const auto buttonShown = [](bool focused, bool readOnly) {
        QImage image(100, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        Cell cell;
        cell.setStyle(style::buttonOnlyWhenCurrent);
        cell.setReadOnly(readOnly);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            const QPalette palette;
            DropListType().paint({painter, palette, image.rect(), {0, 0}, focused}, cell);
        }
        for (int x = 100 - DropListType::buttonWidth() - 2; x < 100; ++x)
            for (int y = 0; y < 20; ++y)
                if (image.pixel(x, y) != QColor(Qt::white).rgb())
                    return true;
        return false;
    };
    EXPECT_TRUE(buttonShown(true, false));
    EXPECT_FALSE(buttonShown(false, false));
    EXPECT_FALSE(buttonShown(true, true));
}

}  // namespace
}  // namespace grid
