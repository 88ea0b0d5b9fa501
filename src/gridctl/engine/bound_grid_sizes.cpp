// Column widths and row heights from the window's width and the font.
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/sources/tree_source.h"
#include "platform/core/text.h"
#include "platform/grid/cells/drop_list.h"
#include "platform/grid/model/list_items.h"

namespace gridctl {
namespace {

/// px above and below a row's text, together.
constexpr int rowPadding = 7;
constexpr int headingPadding = 2;

int widthFor(const QFontMetrics& metrics, const QString& text) {
    return text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 2 * grid::cellMargin + 2;
}

}  // namespace

int CZqUGCtrl::lineHeight() const {
    return fontMetrics().height() + rowPadding;
}

FitRoom CZqUGCtrl::fitRoom() const {
    return {cellArea().width(), scrollBarExtent(Qt::Vertical), showsVerticalBar()};
}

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
        columns.push_back({shown.cols().size(col), column.baseWidth, column.widthFixed});
        multiLine = multiLine || column.defaults.isMultiLine();
    }
    if (fitHeights && shown.rows().headingExtent() > 0)
        for (int row = -shown.rows().headingCount(); row < 0; ++row)
            shown.rows().setSize(row, lineHeight() + headingPadding);
    if (fitHeights && !multiLine)
        shown.rows().setDefaultSize(lineHeight());

    if (horizontalBarAllowed())
        return;
    int col = 0;
    for (const int width : fitColumns(columns, fitRoom()))
        shown.cols().setSize(col++, width);
}

void CZqUGCtrl::fitTree(bool fitHeights) {
    check(!horizontalBarAllowed(), "!GetShowHScroll()");
    const auto tree = treeData();
    if (!tree || sheet().columnCount() < minTreeColumns)
        return;
    const QFontMetrics bold(tree->GetBoldFont());
    int captionWidth = 0;
    int unitWidth = 0;
    for (const ZqTreeInfo& info : *treeRows_) {
        captionWidth = std::max(captionWidth, widthFor(info.bBranch ? bold : fontMetrics(), info.sCaption));
        unitWidth = std::max(unitWidth, widthFor(fontMetrics(), info.sUnit));
    }
    std::vector<int> baseWidths;
    for (int col = TreeLayout::StartColValues; treeLayout().IsColValue(col); ++col)
        baseWidths.push_back(sheet().column(col).baseWidth);

    int col = 0;
    for (const int width : fitTreeColumns(captionWidth, baseWidths, unitWidth, fitRoom()))
        sheet().cols().setSize(col++, width);
    if (fitHeights)
        sheet().rows().setDefaultSize(lineHeight());
}

void CZqUGCtrl::ZqFitRowsHeightNormalMultiLine() {
    ZqFitToWindow();
    grid::Axis& rows = sheet().rows();
    rows.setUniform(false);
    const int lastColumn = sheet().columnCount() - 1;
    for (int row = 0; row < rows.count(); ++row) {
        int height = rows.defaultSize();
        for (int col = 0; col <= lastColumn; ++col) {
            // Higher rows may bring the scroll bar, which the last column pays for.
            const int bar = col == lastColumn && !showsVerticalBar() ? scrollBarExtent(Qt::Vertical) : 0;
            const int width = sheet().cols().size(col) - 2 * grid::cellMargin - bar;
            const grid::Cell cell = width > 0 ? fetch({col, row}) : grid::Cell();
            if (!cell.isMultiLine())
                continue;
            const QFontMetrics metrics = cell.font() ? QFontMetrics(*cell.font()) : fontMetrics();
            height = std::max(height, metrics.boundingRect(0, 0, width, 0, Qt::TextWordWrap, cell.text()).height() +
                                          rowPadding);
        }
        rows.setSize(row, height);
    }
    redraw();
}

bool CZqUGCtrl::IsEntireCellTextVisible(grid::Position at) {
    const bool heading = at.row < 0 && sheet().rows().contains(at.row);
    if (!sheet().hasColumn(at.col) || (!heading && !sheet().hasRow(at.row)))
        return true;
    const grid::Cell cell = fetch(at);
    if (cell.type() == grid::cell_type::checkBox)
        return true;
    // Measured as the cell is drawn: a heading may be joined over several columns and then has their width
    // together, a centred heading does without the margin, and a list shows only its entry's name beside its button.
    QRect room(0, 0, heading ? cellRect(at).width() : sheet().cols().size(at.col), 1);
    QString text = cell.text();
    if (cell.type() == grid::cell_type::dropList) {
        room = grid::DropListType::textRect(cell, room, at == sheet().current);
        text = grid::displayPart(text);
    }
    const int margin = heading && (cell.alignment() & grid::align::center) ? 1 : grid::cellMargin;
    const QFontMetrics metrics = cell.font() ? QFontMetrics(*cell.font()) : fontMetrics();
    int widest = 0;
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(core::withoutTrailingBlanks(line)));
    return widest <= room.width() - 2 * margin;
}

}  // namespace gridctl
