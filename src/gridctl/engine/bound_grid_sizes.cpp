// Column widths and row heights from the window's width and the font.
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/sources/tree_source.h"
#include "platform/core/text.h"
#include "platform/grid/cells/drop_list.h"
#include "platform/grid/model/list_items.h"

namespace gridctl {
namespace {

/// px above and below a row's text, together: a list row, a tree row, a heading row beyond a list row.
constexpr int rowPadding = 2;
constexpr int treeRowPadding = 3;
constexpr int headingPadding = 2;

/// A caption or unit with a blank on either side; nothing for no text.
int widthFor(const QFontMetrics& metrics, const QString& text) {
    // A result of 0 also has a meaning for fitTreeColumns(): if the widest unit measures 0, the
    // unit column gets no width.
    return text.isEmpty() ? 0 : metrics.horizontalAdvance(' ' + text + ' ');
}

}  // namespace

int CZqUGCtrl::lineHeight() const {
    return fontMetrics().height() + rowPadding;
}

FitRoom CZqUGCtrl::fitRoom() const {
    return {cellArea().width(), scrollBarExtent(Qt::Vertical), showsVerticalBar()};
}

// Heights fitted to wrapped text depend on the column widths, so a list with uneven rows is
// measured again as a whole. A tree that may scroll sideways is left alone, because fitTree()
// insists that there is no horizontal bar.
void CZqUGCtrl::resized() {
    if (!isTree() && !sheet().rows().uniform())
        ZqFitRowsHeightNormalMultiLine();
    else if (!isTree() || !horizontalBarAllowed())
        ZqFitToWindow();
}

void CZqUGCtrl::ZqFitToWindow(bool fitHeights) {
    if (isTree())
        fitTree(fitHeights);
    else
        fitList(fitHeights);
    redraw();
}

void CZqUGCtrl::fitList(bool fitHeights) {
    grid::Sheet& shown = sheet();
    if (shown.cols().headingCount() != 1 || shown.columnCount() == 0)
        return;
    if (shown.cols().headingExtent() > 0)
        shown.cols().setHeadingExtent(fontMetrics().horizontalAdvance(currentRowMarker) + 2);

    std::vector<FitColumn> columns;
    bool multiLine = false;
    for (int col = 0; col < shown.columnCount(); ++col) {
        const grid::Column& column = shown.column(col);
        // The present width tells fitColumns() whether the column is hidden. New widths are worked
        // out from the base widths, so rounding does not add up over repeated fits.
        columns.push_back({shown.cols().size(col), column.baseWidth, column.widthFixed});
        multiLine = multiLine || column.defaults.isMultiLine();
    }
    if (fitHeights && shown.rows().headingExtent() > 0) {
        // Heading rows run from -headingCount() to -1. They go back to one line first, because
        // fitHeadingLines() only makes rows higher and could not undo an earlier, taller fit.
        for (int row = -shown.rows().headingCount(); row < 0; ++row)
            shown.rows().setSize(row, lineHeight() + headingPadding);
        fitHeadingLines();
    }
    if (fitHeights && !multiLine)
        shown.rows().setDefaultSize(lineHeight());

    // The heights are done by now; where the grid may scroll sideways, the columns keep their
    // widths.
    if (horizontalBarAllowed())
        return;
    int col = 0;
    for (const int width : fitColumns(columns, fitRoom()))
        shown.cols().setSize(col++, width);
}

void CZqUGCtrl::fitHeadingLines() {
    grid::Axis& rows = sheet().rows();
    for (int row = -rows.headingCount(); row < 0; ++row) {
        for (int col = 0; col < sheet().columnCount(); ++col) {
            const grid::Cell cell = fetch({col, row});
            const std::optional<grid::Join> join = cell.join();
            if (join && !join->origin)
                continue;
            // A join at row -3 with `rows` 1 ends at row -2. The limit of -1 keeps the loop below
            // from measuring or raising data rows.
            const int lowest = std::min(row + (join ? join->rows : 0), -1);
            int height = 0;
            for (int spanned = row; spanned <= lowest; ++spanned)
                height += rows.size(spanned);
            // Line breaks count here, wrapping does not. With a font height of 16, three lines
            // need 3 * 16 + 2 + 2 = 52. A join over two heading rows of 20 lacks 12, which go to
            // its lowest row.
            const int needed =
                static_cast<int>(cell.text().count(u'\n') + 1) * fontMetrics().height() + rowPadding + headingPadding;
            if (needed > height)
                rows.setSize(lowest, rows.size(lowest) + needed - height);
        }
    }
}

void CZqUGCtrl::fitTree(bool fitHeights) {
    check(!horizontalBarAllowed(), "!GetShowHScroll()");
    const auto tree = treeData();
    if (!tree || sheet().columnCount() < minTreeColumns)
        return;
    const QFontMetrics bold(tree->GetBoldFont());
    int captionWidth = 0;
    int unitWidth = 0;
    int rowHeight = 0;
    for (const ZqTreeInfo& info : *treeRows_) {
        // Branch captions are measured in the tree's bold font, units in the control's own font
        // even on a branch row.
        const QFontMetrics& metrics = info.bBranch ? bold : fontMetrics();
        captionWidth = std::max(captionWidth, widthFor(metrics, info.sCaption));
        unitWidth = std::max(unitWidth, widthFor(fontMetrics(), info.sUnit));
        rowHeight = std::max(rowHeight, metrics.height() + treeRowPadding);
    }
    std::vector<int> baseWidths;
    for (int col = TreeLayout::StartColValues; treeLayout().IsColValue(col); ++col)
        baseWidths.push_back(sheet().column(col).baseWidth);

    int col = 0;
    // The widths come in the order button, caption, values, unit and are assigned from column 0
    // on, so the first value lands in column 2. TreeLayout has to agree with that order.
    for (const int width : fitTreeColumns(captionWidth, baseWidths, unitWidth, fitRoom()))
        sheet().cols().setSize(col++, width);
    // Without tree rows the height is still 0, and the default stays as it was.
    if (fitHeights && rowHeight > 0)
        sheet().rows().setDefaultSize(rowHeight);
}

void CZqUGCtrl::ZqFitRowsHeightNormalMultiLine() {
    // The widths have to be settled first, since they decide where the text wraps.
    ZqFitToWindow();
    grid::Axis& rows = sheet().rows();
    // For a list this is also what makes resized() come back here instead of fitting the widths
    // alone.
    rows.setUniform(false);
    const int lastColumn = sheet().columnCount() - 1;
    for (int row = 0; row < rows.count(); ++row) {
        int height = rows.defaultSize();
        for (int col = 0; col <= lastColumn; ++col) {
            // Higher rows may bring the scroll bar, which the last column pays for. Measured in the room that
            // the text is drawn in.
            const int bar = col == lastColumn && !showsVerticalBar() ? scrollBarExtent(Qt::Vertical) : 0;
            // A last column of 200 with margins of 6 and an absent bar of 16 is measured at 178. A
            // column narrower than its margins gives a negative width, and its cell is not
            // fetched.
            const int width = sheet().cols().size(col) - grid::textMargins - bar;
            const grid::Cell cell = width >= 0 ? fetch({col, row}) : grid::Cell();
            if (!cell.isMultiLine())
                continue;
            // The rectangle's height of 0 is no limit: boundingRect() reports the height that the
            // wrapped text needs. The highest cell decides, and no row gets lower than the
            // default.
            height =
                std::max(height, fontMetrics().boundingRect(0, 0, width, 0, Qt::TextWordWrap, cell.text()).height() +
                                     rowPadding);
        }
        rows.setSize(row, height);
    }
    // The redraw in ZqFitToWindow() came before the rows had their new heights.
    redraw();
}

bool CZqUGCtrl::IsEntireCellTextVisible(grid::Position at) {
    // Headings are laid out so that they fit, and the question is about values.
    if (!sheet().hasColumn(at.col) || !sheet().hasRow(at.row))
        return true;
    const grid::Cell cell = fetch(at);
    if (cell.type() == grid::cell_type::checkBox)
        return true;
    // Blanks at the end do not count as cut off, and a text that fills the room exactly counts as
    // visible.
    const int width = fontMetrics().horizontalAdvance(core::withoutTrailingBlanks(cell.text()));
    return sheet().cols().size(at.col) - grid::textMargins >= width;
}

}  // namespace gridctl
