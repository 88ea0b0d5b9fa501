/// The shape of the sheet that is shown, where the user is in it, and the other sheets.
#pragma once

#include "gridctl/automation/facet.h"

namespace grid {
class SheetTabs;
}

namespace gridctl {

enum class Move { Back, Forward, PageBack, PageForward, First, Last };

/// Sizes are pixels. TH is the top heading, SH the side heading.
class SheetMethods : public Facet {
public:
    using Facet::Facet;

    // Rows and columns. A bound grid neither inserts, deletes, translates nor sorts.

    bool SetNumberRows(int numRows);
    int GetNumberRows() const { return sheet().rowCount(); }
    bool SetNumberColumns(int numCols);
    int GetNumberColumns() const { return sheet().columnCount(); }
    bool InsertColumn(int col) { return restructure(&grid::Sheet::insertColumn, col); }
    bool AppendColumn() { return InsertColumn(GetNumberColumns()); }
    bool DeleteColumn(int col) { return restructure(&grid::Sheet::deleteColumn, col); }
    bool InsertRow(int row) { return restructure(&grid::Sheet::insertRow, row); }
    bool AppendRow() { return InsertRow(GetNumberRows()); }
    bool DeleteRow(int row);
    bool SetTHNumberRows(int numRows) { return onAxis(&rows(), &Axis::setHeadingCount, numRows); }
    bool SetSHNumberColumns(int numCols) { return onAxis(&cols(), &Axis::setHeadingCount, numCols); }
    bool LockColumns(int numCols) { return onAxis(&cols(), &Axis::setLocked, numCols); }
    bool LockRows(int numRows) { return onAxis(&rows(), &Axis::setLocked, numRows); }
    /// The source's column that a grid column shows.
    int GetColTranslation(int col) const { return sheet().translated({col, 0}).col; }
    bool SetColTranslation(int col, int transCol);
    bool SortBy(int col, Qt::SortOrder order = Qt::AscendingOrder);

    bool JoinCells(grid::Range range);
    bool UnJoinCells(int col, int row);
    bool EnableJoins(bool state) { return setOption(&grid::SheetOptions::joins, state); }

    // Sizes

    bool SetDefColWidth(int width) { return onAxis(&cols(), &Axis::setDefaultSize, width); }
    /// Also the base width, by which columns are fitted to the window.
    bool SetColWidth(int col, int width);
    int GetColWidth(int col) const { return cols().size(col); }
    bool SetDefRowHeight(int rowHeight) { return onAxis(&rows(), &Axis::setDefaultSize, rowHeight); }
    /// Refused while the height is uniform.
    bool SetRowHeight(int row, int height) { return onAxis(&rows(), &Axis::setSize, row, height); }
    int GetRowHeight(int row) const { return rows().size(row); }
    bool SetUniformRowHeight(bool state) { return onAxis(&rows(), &Axis::setUniform, state); }
    bool GetUniformRowHeight() const { return rows().uniform(); }
    bool SetSHColWidth(int col, int width) { return col < 0 && onAxis(&cols(), &Axis::setSize, col, width); }
    bool SetTHRowHeight(int row, int height) { return row < 0 && SetRowHeight(row, height); }
    bool SetTHHeight(int height) { return onAxis(&rows(), &Axis::setHeadingExtent, height); }
    int GetTHHeight() const { return rows().headingExtent(); }
    bool SetSHWidth(int width) { return onAxis(&cols(), &Axis::setHeadingExtent, width); }
    int GetSHWidth() const { return cols().headingExtent(); }
    bool SetVSWidth(int width) { return setBarExtent(Qt::Vertical, width); }
    int GetVScrollWidth() const { return engine().scrollBarExtent(Qt::Vertical); }
    bool SetHScrollHeight(int height) { return setBarExtent(Qt::Horizontal, height); }
    int GetHScrollHeight() const { return engine().scrollBarExtent(Qt::Horizontal); }
    /// In proportion, so that these columns fill the cell area.
    bool FitToWindow(int startCol, int endCol);
    /// To the texts of the first `calcRange` rows, or with 0 of all.
    bool BestFit(int startCol, int endCol, int calcRange = 0, bool withHeadings = true);

    // The current cell and the view. Moves send the usual signals, and can be refused.

    int GetCurrentColumn() const { return engine().current().col; }
    int GetCurrentRow() const { return engine().current().row; }
    bool GotoCell(int col, int row);
    bool GotoRow(int row) { return GotoCell(GetCurrentColumn(), row); }
    bool GotoColumn(int col) { return GotoCell(col, GetCurrentRow()); }
    bool SetCurrentRow(int row) { return GotoRow(row); }
    bool SetCurrentColumn(int col) { return GotoColumn(col); }
    bool AdjustCurrentRow(int offset) { return GotoRow(GetCurrentRow() + offset); }
    bool AdjustCurrentColumn(int offset) { return GotoColumn(GetCurrentColumn() + offset); }
    bool MoveCurrentRow(Move move) { return GotoRow(rowAfter(move, GetCurrentRow())); }
    bool MoveCurrentCol(Move move) { return GotoColumn(columnAfter(move, GetCurrentColumn())); }
    /// Leaves the row current, but none of its cells.
    bool HideCurrentCell() { return GotoColumn(-1); }

    int GetLeftColumn() const { return engine().leftColumn(); }
    int GetTopRow() const { return engine().topRow(); }
    int GetRightColumn() const { return engine().rightColumn(); }
    int GetBottomRow() const { return engine().bottomRow(); }
    bool SetTopRow(int row) { return sheet().hasRow(row) && scrollTo({GetLeftColumn(), row}); }
    bool SetLeftColumn(int col) { return sheet().hasColumn(col) && scrollTo({col, GetTopRow()}); }
    bool AdjustTopRow(int offset) { return SetTopRow(GetTopRow() + offset); }
    bool AdjustLeftColumn(int offset) { return SetLeftColumn(GetLeftColumn() + offset); }
    bool MoveTopRow(Move move) { return SetTopRow(rowAfter(move, GetTopRow())); }
    bool MoveLeftColumn(Move move) { return SetLeftColumn(columnAfter(move, GetLeftColumn())); }

    /// These two count from the corner of the cell area, and know only data cells that are on screen.
    std::optional<grid::Position> GetCellFromPoint(QPoint point) const;
    std::optional<QRect> GetCellRect(int col, int row);

    // Modes

    bool SetCurrentCellMode(grid::CurrentMark mode) { return setOption(&grid::SheetOptions::currentMark, mode); }
    /// Empties the selection.
    bool SetMultiSelectMode(bool mode);
    bool EnableCellOverLap(bool state) { return setOption(&grid::SheetOptions::overlap, state); }
    /// A heavy frame around the current cell.
    bool EnableExcelBorders(bool state) { return setOption(&grid::SheetOptions::heavyMark, state); }
    /// From the next edit on; masks are those of `QLineEdit::inputMask`.
    void UseMaskedEdit(bool state) { setOption(&grid::SheetOptions::maskedEdit, state); }
    bool SetPaintMode(bool on);
    /// Whether the cells follow the bar while it is dragged, or only when it is let go.
    bool SetVScrollMode(bool tracking);
    bool SetHScrollMode(bool tracking);

    /// The view reads all that it shows at the next paint, so these differ only in what they accept.
    bool RedrawAll();
    bool RedrawColumn(int col) { return cols().contains(col) && RedrawAll(); }
    bool RedrawRow(int row) { return rows().contains(row) && RedrawAll(); }
    bool RedrawCell(int col, int row) { return cols().contains(col) && RedrawRow(row); }
    bool RedrawRange(grid::Range range) { return RedrawCell(range.start.col, range.start.row); }

    // Sheets, and the tabs whose ids are their numbers

    bool SetNumberSheets(int numSheets);
    int GetNumberSheets() const { return engine().sheetCount(); }
    bool SetSheetNumber(int num);
    int GetSheetNumber() const { return engine().sheetNumber(); }
    bool AddTab(const QString& text, int tabID);
    bool DeleteTab(int tabID);
    bool SetCurrentTab(int tabID);
    /// Its place among the tabs, not its id.
    int GetCurrentTab();
    bool SetTabWidth(int width);

private:
    using Axis = grid::Axis;

    Axis& rows() const { return sheet().rows(); }
    Axis& cols() const { return sheet().cols(); }
    template <class Setter, class... Values>
    bool onAxis(Named<Axis*> axis, Setter setter, Values... values) {
        return changing([&] { return (axis.target->*setter)(values...); }, axis.where);
    }
    template <class Value>
    bool setOption(Value grid::SheetOptions::*option, Value value,
                   std::source_location where = std::source_location::current()) {
        return changing([&] { sheet().options.*option = value; }, where);
    }
    bool restructure(bool (grid::Sheet::*change)(int), int index,
                     std::source_location where = std::source_location::current());
    bool setBarExtent(Qt::Orientation orientation, int extent);
    bool scrollTo(grid::Position first);
    int rowAfter(Move move, int row) const;
    int columnAfter(Move move, int col) const;
    grid::SheetTabs& tabs();

    grid::SheetTabs* tabs_ = nullptr;
};

}  // namespace gridctl
