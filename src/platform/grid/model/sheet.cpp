/*
 * Keeps a sheet's axes, its `Column` records and its source in step while the shape changes.
 * Inserting or deleting asks the source first and touches the rest only when it agrees. Cell
 * access goes through `translated`, because a shown column and the source's column can differ
 * after a swap. Joins live in the cells themselves, as offsets that lead from one member to
 * another.
 */
#include "platform/grid/model/sheet.h"

namespace grid {
namespace {

constexpr int defaultRowHeight = 24;
constexpr int defaultColumnWidth = 80;
constexpr int defaultSideHeadingWidth = 28;

}  // namespace

Sheet::Sheet()
    : rows_(defaultRowHeight, defaultRowHeight, true), cols_(defaultColumnWidth, defaultSideHeadingWidth, false) {}

Column Sheet::newColumn(int col) const {
    return {.sourceColumn = col, .baseWidth = cols_.defaultSize(), .savedWidth = cols_.defaultSize()};
}

// The column is only capped, so the -1 of whole rows survives. The row is raised to 0 before it is
// capped, so without rows it ends at -1.
void Sheet::keepCurrentInside() {
    current.col = std::min(current.col, columnCount() - 1);
    current.row = std::min(std::max(current.row, 0), rowCount() - 1);
}

bool Sheet::setRowCount(int count) {
    if (count < 0)
        return false;
    rows_.setCount(count);
    selection.keepRowsBefore(count);
    keepCurrentInside();
    return true;
}

bool Sheet::setColumnCount(int count) {
    if (count < 0)
        return false;
    // `keepCurrentInside` does not raise the column, so the first columns must lift it from -1
    // here.
    if (columns_.empty())
        current.col = 0;
    for (int col = columnCount(); col < count; ++col)
        columns_.push_back(newColumn(col));
    columns_.resize(count);
    cols_.setCount(count);
    keepCurrentInside();
    return true;
}

bool Sheet::insertRow(int row) {
    if (row < 0 || row > rowCount() || !source().insertRow(row))
        return false;
    rows_.insert(row);
    // Blocks hold row numbers, which would now mark other rows.
    selection.clear();
    keepCurrentInside();
    return true;
}

bool Sheet::deleteRow(int row) {
    if (!hasRow(row) || !source().deleteRow(row))
        return false;
    rows_.remove(row);
    selection.clear();
    keepCurrentInside();
    return true;
}

bool Sheet::insertColumn(int col) {
    if (col < 0 || col > columnCount() || !source().insertColumn(col))
        return false;
    // Source columns from `col` on move up by one, wherever they are shown: 2, 0, 1 with an
    // insertion at 1 becomes 3, 1, 0, 2.
    for (Column& column : columns_)
        column.sourceColumn += column.sourceColumn >= col ? 1 : 0;
    columns_.insert(columns_.begin() + col, newColumn(col));
    cols_.insert(col);
    return true;
}

bool Sheet::deleteColumn(int col) {
    if (!hasColumn(col))
        return false;
    // Needed after the record is erased, to close the gap in the source's numbering.
    const int gone = columns_[col].sourceColumn;
    if (!source().deleteColumn(gone))
        return false;
    columns_.erase(columns_.begin() + col);
    for (Column& column : columns_)
        column.sourceColumn -= column.sourceColumn > gone ? 1 : 0;
    cols_.remove(col);
    keepCurrentInside();
    return true;
}

bool Sheet::sort(int col, Qt::SortOrder order) {
    return hasColumn(col) && source().sort(columns_[col].sourceColumn, order, rowCount());
}

// The records carry source column, defaults and visibility; the widths live in the axis and have
// to be exchanged separately.
void Sheet::swapColumns(int one, int other) {
    std::swap(column(one), column(other));
    const int width = cols_.size(one);
    cols_.setSize(one, cols_.size(other));
    cols_.setSize(other, width);
}

bool Sheet::setColumnWidth(int col, int width) {
    if (!hasColumn(col) || width < 0)
        return false;
    Column& column = columns_[col];
    column.baseWidth = width;
    if (column.visible)
        cols_.setSize(col, width);
    else
        column.savedWidth = width;
    return true;
}

void Sheet::setColumnVisible(int col, bool visible) {
    Column& changed = column(col);
    // Hiding a hidden column again would save its width of 0 and lose the real one.
    if (changed.visible == visible)
        return;
    changed.visible = visible;
    if (!visible)
        changed.savedWidth = cols_.size(col);
    cols_.setSize(col, visible ? changed.savedWidth : 0);
}

Position Sheet::translated(Position at) const {
    return {hasColumn(at.col) ? columns_[at.col].sourceColumn : at.col, at.row};
}

// Past the last column `cell` keeps its old content; otherwise it is cleared even if the source
// knows nothing.
bool Sheet::read(Position at, Cell& cell) {
    if (at.col >= columnCount())
        return false;
    cell.clear();
    return source().read(translated(at), cell);
}

Cell Sheet::composed(Position at) {
    const bool inColumn = at.isData() && hasColumn(at.col);
    Cell cell = inColumn ? gridDefault : headingDefault;
    if (inColumn)
        cell.merge(columns_[at.col].defaults);
    if (at.row < rowCount() && at.col < columnCount())
        source().read(translated(at), cell);
    return cell;
}

// Starts from the source's cell alone, so that no defaults get written into the source. An unknown
// cell starts empty.
template <class Change>
void Sheet::modify(Position at, Change&& change) {
    Cell cell;
    read(at, cell);
    change(cell);
    source().write(translated(at), cell);
}

bool Sheet::joinable(Range range) const {
    const Position start = range.start;
    const Position end = range.end;
    return end.col >= start.col && end.row >= start.row && cols_.contains(start.col) && cols_.contains(end.col) &&
           rows_.contains(start.row) && rows_.contains(end.row);
}

bool Sheet::join(Range range) {
    const Position start = range.start;
    const Position end = range.end;
    if (!joinable(range))
        return false;
    // The first cell stores the way to the far corner, the others the way back. Joining (1,1) to
    // (3,2) gives the first +2, +1 and cell (2,2) -1, -1.
    range.forEach([&](Position at) {
        const Position other = at == start ? end : start;
        modify(at, [&](Cell& cell) { cell.setJoin({at == start, other.col - at.col, other.row - at.row}); });
    });
    return true;
}

void Sheet::unjoin(Position at) {
    joinedRange(at).forEach([&](Position member) { modify(member, [](Cell& cell) { cell.unset(property::join); }); });
}

Range Sheet::joinedRange(Position at) {
    std::optional<Join> join = composed(at).join();
    Position origin = at;
    // A member other than the origin leads to it by its offsets. That place may have left the
    // sheet or lost its mark, and then `at` stands alone.
    if (join && !join->origin) {
        origin = {at.col + join->cols, at.row + join->rows};
        join = cols_.contains(origin.col) && rows_.contains(origin.row) ? composed(origin).join() : std::nullopt;
    }
    if (!join || !join->origin)
        return {at, at};
    const Range range{origin, {origin.col + join->cols, origin.row + join->rows}};
    // Inserting, deleting and sorting can tear a join apart.
    return range.contains(at) ? range : Range{at, at};
}

}  // namespace grid
