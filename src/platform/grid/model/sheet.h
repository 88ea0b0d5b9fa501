/// One table without a widget: its shape, its defaults, its source of cells and where the user is in it.
#pragma once

#include "platform/grid/model/axis.h"
#include "platform/grid/model/cell_source.h"
#include "platform/grid/model/selection.h"

#include <vector>

namespace grid {

/// What belongs to a column besides its width, and travels with it when columns are inserted or deleted.
struct Column {
    Cell defaults;
    int sourceColumn = 0;  ///< the source's column that is shown here
    int baseWidth = 0;     ///< px; the column's weight when columns are fitted to the window
    int savedWidth = 0;    ///< px; comes back when the hidden column is shown again
    bool visible = true;
    bool widthFixed = false;
    bool fetchesItems = false;  ///< its drop-down lists differ from row to row
};

enum class CurrentMark { None, Cell, Row };

struct SheetOptions {
    CurrentMark currentMark = CurrentMark::Cell;
    bool multiSelect = true;
    bool gridLines = true;
    bool joins = true;
    bool heavyMark = false;   ///< the current cell has a dark frame, with the focus or without
    bool overlap = false;     ///< a long text runs on over empty cells to its right
    bool maskedEdit = false;  ///< the editor follows the cell's mask
};

/// Nothing here repaints or notifies: after a change call `GridView::redraw`.
class Sheet {
public:
    Sheet();

    Axis& rows() { return rows_; }
    const Axis& rows() const { return rows_; }
    /// Change the number of columns through the sheet, not through the axis.
    Axis& cols() { return cols_; }
    const Axis& cols() const { return cols_; }
    int rowCount() const { return rows_.count(); }
    int columnCount() const { return cols_.count(); }
    bool hasColumn(int col) const { return col >= 0 && col < columnCount(); }
    bool hasRow(int row) const { return row >= 0 && row < rowCount(); }
    bool setRowCount(int count);
    bool setColumnCount(int count);

    /// These ask the source first, and change nothing if it declines. Inserting at the count appends.
    bool insertRow(int row);
    bool deleteRow(int row);
    bool insertColumn(int col);
    bool deleteColumn(int col);
    bool sort(int col, Qt::SortOrder order);
    /// Only changes where the two are shown. They must exist.
    void swapColumns(int one, int other);

    /// `col` must exist.
    Column& column(int col) { return columns_.at(col); }
    const Column& column(int col) const { return columns_.at(col); }
    /// Sets the width and the base width.
    bool setColumnWidth(int col, int width);
    void setColumnVisible(int col, bool visible);

    /// The source is not owned. Null goes back to the sheet's memory.
    void setSource(CellSource* source) { source_ = source; }
    bool holdsOwnCells() const { return source_ == nullptr; }
    CellSource& source() { return source_ ? *source_ : memory_; }
    /// The source's address of a cell.
    Position translated(Position at) const;
    /// Clears `cell` and fills it from the source alone.
    bool read(Position at, Cell& cell);
    /// The defaults with the source's cell laid over them.
    Cell composed(Position at);

    /// Marks the cells of `range` in the source as one.
    /// Refused for a range that is reversed or leaves the sheet.
    bool join(Range range);
    bool joinable(Range range) const;
    void unjoin(Position at);
    /// The joined range that holds `at`, or that cell alone.
    Range joinedRange(Position at);

    Cell gridDefault;
    Cell headingDefault;
    SheetOptions options;
    Selection selection;
    /// Column -1 while whole rows are being selected; row -1 while there is no row.
    Position current{-1, -1};

private:
    Column newColumn(int col) const;
    void keepCurrentInside();
    template <class Change>
    void modify(Position at, Change&& change);

    Axis rows_;
    Axis cols_;
    std::vector<Column> columns_;
    MemorySource memory_;
    CellSource* source_ = nullptr;
};

}  // namespace grid
