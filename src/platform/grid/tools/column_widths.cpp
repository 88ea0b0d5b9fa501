/*
 * Sets widths straight in the column axis, which is why the base widths stay untouched. Both
 * functions pass over columns of width 0, as hidden ones have.
 */
#include "platform/grid/tools/column_widths.h"

#include "platform/grid/view/grid_view.h"

namespace grid {
namespace {

bool hasColumns(const Sheet& sheet, int first, int last) {
    return first <= last && sheet.hasColumn(first) && sheet.hasColumn(last);
}

// 0 means that the cell asks for no width. A cell joined only downwards still counts.
int widthNeeded(const Cell& cell, const QFont& usualFont) {
    // A joined text has its neighbours' room too.
    if (cell.text().isEmpty() || cell.type() == cell_type::checkBox || cell.join().value_or(Join{}).cols != 0)
        return 0;
    return QFontMetrics(cell.font() ? *cell.font() : usualFont).size(0, cell.text()).width() + 2 * cellMargin + 2;
}

}  // namespace

bool fitToCellArea(GridView& view, int firstCol, int lastCol) {
    if (!hasColumns(view.sheet(), firstCol, lastCol))
        return false;
    Axis& cols = view.sheet().cols();
    // Each column takes its share of the room and weight still left, so rounding is made up later:
    // three columns of 50 in a room of 100 become 33, 33 and 34.
    qint64 weight = 0;
    for (int col = firstCol; col <= lastCol; ++col)
        weight += cols.size(col);
    qint64 room = view.cellArea().width();
    for (int col = firstCol; col <= lastCol; ++col) {
        const int before = cols.size(col);
        if (before == 0)
            continue;
        // At least 1, since 0 would pass for hidden. The weight is not 0 here, as it still
        // includes `before`.
        cols.setSize(col, std::max(static_cast<int>(room * before / weight), 1));
        room -= cols.size(col);
        weight -= before;
    }
    view.redraw();
    return true;
}

bool fitToTexts(GridView& view, int firstCol, int lastCol, int rows, bool withHeadings) {
    Sheet& sheet = view.sheet();
    if (!hasColumns(sheet, firstCol, lastCol))
        return false;
    const int end = rows > 0 ? std::min(rows, sheet.rowCount()) : sheet.rowCount();
    for (int col = firstCol; col <= lastCol; ++col) {
        int width = 0;
        // Heading rows count outwards from -1, so two of them start at -2.
        for (int row = withHeadings ? -sheet.rows().headingCount() : 0; row < end; ++row)
            width = std::max(width, widthNeeded(view.fetch({col, row}), view.font()));
        if (width > 0 && sheet.cols().size(col) > 0)
            sheet.cols().setSize(col, width);
    }
    view.redraw();
    return true;
}

}  // namespace grid
