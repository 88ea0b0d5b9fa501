/*
 * Turns the selection into a list of cells, copies their texts as a table, pastes such a table
 * back, and searches a sheet. Copying reads through the view, while the search reads the source
 * alone, without defaults. Clearing and pasting share `enterText` and redraw once at the end.
 */
#include "platform/grid/tools/cell_text.h"

#include "platform/grid/view/grid_view.h"

namespace grid {
namespace {

// The bounds come first, so only existing data cells are fetched and changed.
void enterText(GridView& view, Position at, const QString& text) {
    if (view.sheet().hasColumn(at.col) && view.sheet().hasRow(at.row) && !view.fetch(at).readOnly())
        view.modify(at, [&](Cell& cell) { cell.setText(text); });
}

Qt::CaseSensitivity sensitivityOf(const Search& search) {
    return search.ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

}  // namespace

std::vector<Position> selectedCells(const Sheet& sheet) {
    std::vector<Position> cells;
    for (const Range& block : sheet.selection.blocks()) {
        // Whole-row blocks end at `Selection::lastColumn`, far beyond the sheet, so they are cut
        // before the walk. Without rows or columns the end is -1 and nothing is visited.
        const Range inside{
            {std::max(block.start.col, 0), std::max(block.start.row, 0)},
            {std::min(block.end.col, sheet.columnCount() - 1), std::min(block.end.row, sheet.rowCount() - 1)}};
        inside.forEach([&](Position at) { cells.push_back(at); });
    }
    // Overlapping blocks yield a cell twice. `std::unique` drops only neighbouring duplicates, so
    // the sort must come first.
    std::ranges::sort(cells, {}, [](Position at) { return std::pair(at.row, at.col); });
    cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
    return cells;
}

QString selectedText(GridView& view) {
    QString text;
    std::optional<int> row;
    for (const Position at : selectedCells(view.sheet())) {
        // Gaps in the selection are not filled: columns 0 and 3 of a row are one tab apart.
        if (row)
            text += at.row == *row ? '\t' : '\n';
        row = at.row;
        text += view.fetch(at).text();
    }
    return text;
}

void clearSelected(GridView& view) {
    for (const Position at : selectedCells(view.sheet()))
        enterText(view, at, {});
    view.redraw();
}

void pasteText(GridView& view, Position first, QString table) {
    table.remove('\r');
    // A closing line feed would otherwise yield one more, empty line and clear a cell below the
    // table.
    if (table.endsWith('\n'))
        table.chop(1);
    int row = first.row;
    for (const QString& line : table.split('\n')) {
        int col = first.col;
        for (const QString& text : line.split('\t'))
            enterText(view, {col++, row}, text);
        ++row;
    }
    view.redraw();
}

bool Search::matches(const QString& cellText) const {
    return partial ? cellText.contains(text, sensitivityOf(*this)) : cellText.compare(text, sensitivityOf(*this)) == 0;
}

QString Search::replaced(QString cellText, const QString& replacement) const {
    return partial ? cellText.replace(text, replacement, sensitivityOf(*this)) : replacement;
}

std::optional<Position> findText(Sheet& sheet, const Search& search, std::optional<Position> after) {
    if (!sheet.holdsOwnCells() || search.text.isEmpty())
        return std::nullopt;
    const qint64 width = sheet.columnCount();
    const qint64 count = width * sheet.rowCount();
    const int step = search.backward ? -1 : 1;
    // Cells are numbered row by row: with 4 columns, the search after column 3 of row 1 starts at
    // 1 * 4 + 3 + 1 = 8, column 0 of row 2. Without columns the count is 0, so the loop never
    // divides by the width.
    const qint64 start = after ? after->row * width + after->col + step : search.backward ? count - 1 : 0;
    Cell cell;
    for (qint64 index = start; index >= 0 && index < count; index += step) {
        const Position at{static_cast<int>(index % width), static_cast<int>(index / width)};
        if (sheet.read(at, cell) && search.matches(cell.text()))
            return at;
    }
    return std::nullopt;
}

}  // namespace grid
