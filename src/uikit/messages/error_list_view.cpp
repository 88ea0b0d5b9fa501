/*
 * Shows messages in a two-column grid without headings, a narrow icon column beside a multi-line
 * text column, under a quiet line of help. The user can't add, change or delete rows; they come
 * from whoever takes the grid from the view, and Clear empties it again.
 */
#include "uikit/messages/error_list_view.h"

#include "gridctl/engine/bound_grid.h"
#include "platform/forms/panel.h"
#include "platform/forms/style.h"

namespace uikit {
namespace {

constexpr int iconColumn = 0;
constexpr int textColumn = 1;

// Pixels
constexpr int iconWidth = 19;
constexpr int textWidth = 200;
constexpr int rowHeight = 23;

}  // namespace

using gridctl::CGridctlCtrl;

CzqErrListView::CzqErrListView(QWidget* parent) : QWidget(parent) {
    const forms::Panel panel = forms::Panel::on(this);
    panel.label("F1: Fehlerbeschreibung Doppelklick: Fehlerstelle")->setColor(forms::colors::quietText);
    grid_ = panel.fill(
        new CGridctlCtrl({.CountCols = 2, .AllowAddNew = false, .AllowUpdate = false, .AllowDelete = false}));
    grid_->setMinimumHeight(1);

    grid::Sheet& sheet = grid_->engine().sheet();
    sheet.options.gridLines = false;
    sheet.gridDefault.setBorder(grid::border::bottom);
    sheet.rows().setHeadingExtent(0);
    sheet.cols().setHeadingExtent(0);
    sheet.rows().setDefaultSize(rowHeight);
    sheet.setColumnWidth(iconColumn, iconWidth);
    sheet.setColumnWidth(textColumn, textWidth);
    grid_->SetColWidthFixed(iconColumn, true);
    grid_->SetColCellTypeEx(textColumn, grid::style::multiLine);
    // The list starts without rows, by the same path that empties it later.
    Clear();

    // The row and column are ignored, so the cursor is the same over the whole grid.
    connect(grid_, &CGridctlCtrl::OnFetchZqMouseCursor, this,
            [](int, int, datalink::ZqMouseCursor_t_& cursor) { cursor = datalink::ZqMouseCursor_Left2; });
}

void CzqErrListView::Clear() {
    grid_->engine().sheet().setRowCount(0);
    grid_->engine().redraw();
}

}  // namespace uikit
