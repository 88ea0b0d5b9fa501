#include "gridctl/automation/sheet_methods.h"

#include "platform/grid/tools/column_widths.h"
#include "platform/grid/tools/sheet_tabs.h"

#include <QScrollBar>

namespace gridctl {
namespace {

constexpr int widestScrollBar = 1024;

int indexAfter(Move move, int index, int page, int count) {
    page = std::max(page, 1);
    switch (move) {
    case Move::Back: --index; break;
    case Move::Forward: ++index; break;
    case Move::PageBack: index -= page; break;
    case Move::PageForward: index += page; break;
    case Move::First: index = 0; break;
    case Move::Last: index = count - 1; break;
    }
    return std::clamp(index, 0, std::max(count - 1, 0));
}

}  // namespace

bool SheetMethods::SetNumberRows(int numRows) {
    return restructure(&grid::Sheet::setRowCount, numRows);
}

bool SheetMethods::SetNumberColumns(int numCols) {
    return changing([&] { return engine().SetNumberColumns(numCols); });
}

bool SheetMethods::DeleteRow(int row) {
    return changing([&] { return engine().DeleteRow(row); });
}

bool SheetMethods::restructure(bool (grid::Sheet::*change)(int), int index, std::source_location where) {
    return changing(
        [&] {
            const bool done = engine().finishEdit() && (sheet().*change)(index);
            engine().UpdateLeastOneRowSelected();
            return done;
        },
        where);
}

bool SheetMethods::SetColTranslation(int col, int transCol) {
    // A bound grid would show one field and write another.
    return sheet().hasColumn(col) && !engine().isBound() &&
           changing([&] { sheet().column(col).sourceColumn = transCol; });
}

bool SheetMethods::SortBy(int col, Qt::SortOrder order) {
    return changing([&] { return engine().finishEdit() && sheet().sort(col, order); });
}

bool SheetMethods::JoinCells(grid::Range range) {
    // Each cell is written as SetCell writes it, so that OnSetCell sees the join.
    return changing([&] {
        if (!sheet().joinable(range))
            return false;
        range.forEach([&](grid::Position at) {
            const grid::Position other = at == range.start ? range.end : range.start;
            engine().modify(at, [&](grid::Cell& cell) {
                cell.setJoin({at == range.start, other.col - at.col, other.row - at.row});
            });
        });
        return true;
    });
}

bool SheetMethods::UnJoinCells(int col, int row) {
    return changing([&] { sheet().unjoin({col, row}); });
}

bool SheetMethods::SetColWidth(int col, int width) {
    return changing([&] { return sheet().setColumnWidth(col, width); });
}

bool SheetMethods::setBarExtent(Qt::Orientation orientation, int extent) {
    return extent >= 0 && extent <= widestScrollBar &&
           changing([&] { engine().setScrollBarExtent(orientation, extent); });
}

bool SheetMethods::FitToWindow(int startCol, int endCol) {
    return changing([&] { return grid::fitToCellArea(engine(), startCol, endCol); });
}

bool SheetMethods::BestFit(int startCol, int endCol, int calcRange, bool withHeadings) {
    return changing([&] { return grid::fitToTexts(engine(), startCol, endCol, calcRange, withHeadings); });
}

bool SheetMethods::GotoCell(int col, int row) {
    return changing([&] { return engine().gotoCell({col, row}); });
}

bool SheetMethods::scrollTo(grid::Position first) {
    return changing([&] { return engine().scrollTo(first); });
}

int SheetMethods::rowAfter(Move move, int row) const {
    return indexAfter(move, row, GetBottomRow() - GetTopRow(), GetNumberRows());
}

int SheetMethods::columnAfter(Move move, int col) const {
    return indexAfter(move, col, GetRightColumn() - GetLeftColumn(), GetNumberColumns());
}

std::optional<grid::Position> SheetMethods::GetCellFromPoint(QPoint point) const {
    const grid::Hit hit = engine().hitAt(point + QPoint(GetSHWidth(), GetTHHeight()));
    return hit.section == grid::Section::Cells ? std::optional(hit.at) : std::nullopt;
}

std::optional<QRect> SheetMethods::GetCellRect(int col, int row) {
    const grid::Position at{col, row};
    const QRect rect = control_.framed(QRect(), [&] { return at.isData() ? engine().cellRect(at) : QRect(); });
    return rect.isEmpty() ? std::nullopt : std::optional(rect.translated(-GetSHWidth(), -GetTHHeight()));
}

bool SheetMethods::SetMultiSelectMode(bool mode) {
    return changing([&] {
        sheet().options.multiSelect = mode;
        sheet().selection.clear();
        engine().UpdateLeastOneRowSelected();
    });
}

bool SheetMethods::SetPaintMode(bool on) {
    return changing([&] { engine().setUpdatesEnabled(on); });
}

bool SheetMethods::SetVScrollMode(bool tracking) {
    return changing([&] { engine().verticalScrollBar()->setTracking(tracking); });
}

bool SheetMethods::SetHScrollMode(bool tracking) {
    return changing([&] { engine().horizontalScrollBar()->setTracking(tracking); });
}

bool SheetMethods::RedrawAll() {
    return changing([this] { engine().update(); });
}

bool SheetMethods::SetNumberSheets(int numSheets) {
    return changing([&] { return engine().setSheetCount(numSheets); });
}

bool SheetMethods::SetSheetNumber(int num) {
    return changing([&] { return engine().showSheet(num); });
}

grid::SheetTabs& SheetMethods::tabs() {
    if (!tabs_)
        tabs_ = new grid::SheetTabs(engine(), [this](int id) { Q_EMIT control_.OnTabSelected(id); });
    return *tabs_;
}

bool SheetMethods::AddTab(const QString& text, int tabID) {
    return changing([&] { return tabs().add(text, tabID); });
}

bool SheetMethods::DeleteTab(int tabID) {
    return changing([&] { return tabs().remove(tabID); });
}

bool SheetMethods::SetCurrentTab(int tabID) {
    return changing([&] { return tabs().choose(tabID); });
}

int SheetMethods::GetCurrentTab() {
    return std::max(tabs().currentIndex(), 0);
}

bool SheetMethods::SetTabWidth(int width) {
    return changing([&] { tabs().setRoom(width); });
}

}  // namespace gridctl
