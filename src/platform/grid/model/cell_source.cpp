/*
 * Holds cells in memory as a map of rows, each a map of columns, with entries only for what was
 * written. Inserting, deleting and sorting renumber the map nodes and do not copy cells. Rows and
 * columns without an entry simply leave gaps in the numbering.
 */
#include "platform/grid/model/cell_source.h"

#include "platform/core/locale.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace grid {
namespace {

/// Adds `step` to every key from `from` on.
template <class Map>
void shiftKeys(Map& map, int from, int step) {
    // Moved nodes wait in a map of their own, so a new key cannot meet one that has yet to move.
    // Inserting at 2 turns keys 1, 2, 4 into 1, 3, 5.
    Map shifted;
    for (auto it = map.lower_bound(from); it != map.end();) {
        // The iterator moves on before extract() invalidates its old position.
        auto node = map.extract(it++);
        node.key() += step;
        shifted.insert(std::move(node));
    }
    map.merge(shifted);
}

struct SortKey {
    QString text;
    std::optional<double> number;
    int row;
};

}  // namespace

bool MemorySource::read(Position at, Cell& cell) {
    const auto row = rows_.find(at.row);
    if (row == rows_.end())
        return false;
    const auto stored = row->second.find(at.col);
    if (stored == row->second.end())
        return false;
    // Properties that the stored cell does not set keep the value the caller passed in.
    cell.merge(stored->second);
    return true;
}

bool MemorySource::write(Position at, const Cell& cell) {
    rows_[at.row][at.col] = cell;
    return true;
}

bool MemorySource::erase(Position at) {
    if (const auto row = rows_.find(at.row); row != rows_.end())
        row->second.erase(at.col);
    return true;
}

bool MemorySource::insertRow(int row) {
    shiftKeys(rows_, row, 1);
    return true;
}

bool MemorySource::deleteRow(int row) {
    // Must come before the shift: the old row would otherwise move to row - 1 and be lost or take
    // that place.
    rows_.erase(row);
    shiftKeys(rows_, row, -1);
    return true;
}

bool MemorySource::insertColumn(int col) {
    for (auto& [index, row] : rows_)
        shiftKeys(row, col, 1);
    return true;
}

bool MemorySource::deleteColumn(int col) {
    for (auto& [index, row] : rows_) {
        row.erase(col);
        shiftKeys(row, col, -1);
    }
    return true;
}

bool MemorySource::sort(int col, Qt::SortOrder order, int rowCount) {
    std::vector<SortKey> keys;
    for (int row = 0; row < rowCount; ++row) {
        Cell cell;
        read({col, row}, cell);
        keys.push_back({cell.text(), core::parseNumber(cell.text()), row});
    }
    const QCollator collator(core::locale());
    // Numbers compare by value and come before texts, so "9", "10", "abc" is ascending.
    const auto less = [&](const SortKey& a, const SortKey& b) {
        if (a.number && b.number)
            return *a.number < *b.number;
        if (a.number || b.number)
            return a.number.has_value();
        return collator.compare(a.text, b.text) < 0;
    };
    std::ranges::stable_sort(keys, [&](const SortKey& a, const SortKey& b) {
        // Tested outside the reversible comparison, so empty cells come last in both orders.
        // Swapping the arguments, not reversing the result, keeps equal rows in their former order
        // when descending.
        if (a.text.isEmpty() || b.text.isEmpty())
            return !a.text.isEmpty();
        return order == Qt::AscendingOrder ? less(a, b) : less(b, a);
    });

    std::map<int, Row> sorted;
    for (int row = 0; row < rowCount; ++row) {
        // A row without stored cells has no node, and its new place stays empty.
        if (auto node = rows_.extract(keys[row].row)) {
            node.key() = row;
            sorted.insert(std::move(node));
        }
    }
    // All rows below rowCount have been taken out, so nothing collides; later rows were not
    // touched.
    rows_.merge(sorted);
    return true;
}

}  // namespace grid
