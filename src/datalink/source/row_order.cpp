/*
 * Translates between shown positions and stored rows, and renumbers the order when stored rows are
 * added, removed or moved. The list of stored rows is the master; its inverse is built on the
 * first lookup by stored row and dropped at each change, so a new way of changing the list must
 * drop it too.
 */
#include "datalink/source/row_order.h"

#include "datalink/checked.h"

#include <algorithm>
#include <numeric>

namespace datalink {

void RowOrder::set(std::vector<int> storedRows) {
    // An empty list still puts an order in force; rowInserted fills it later.
    active_ = true;
    storedRows_ = std::move(storedRows);
    shownRows_.clear();
}

void RowOrder::clear() {
    *this = {};
}

int RowOrder::stored(int shownRow) const {
    return shownRow < 0 || !hasRows() ? shownRow : checkedAt(storedRows_, shownRow);
}

int RowOrder::shown(int storedRow) const {
    if (storedRow < 0 || !hasRows())
        return storedRow;
    if (shownRows_.empty()) {
        // A hand-made order may leave rows out or name them twice; the first place counts.
        shownRows_.assign(std::ranges::max(storedRows_) + 1, -1);
        // Running backwards lets the first place overwrite later ones: for 2, 0, 2 row 2 is shown
        // at 0.
        for (int position = countOf(storedRows_) - 1; position >= 0; --position)
            shownRows_[storedRows_[position]] = position;
    }
    // An entry of -1 marks a row that the order leaves out.
    if (storedRow >= countOf(shownRows_) || shownRows_[storedRow] < 0)
        throw core::Error(QString("Die Zeile %1konnte im Sortierungsarray nicht gefunden werden.").arg(storedRow));
    return shownRows_[storedRow];
}

void RowOrder::rowInserted(int storedRow, int count) {
    if (!active_)
        return;
    // The rows there before the new one start in their stored order.
    if (!hasRows()) {
        storedRows_.resize(count - 1);
        std::iota(storedRows_.begin(), storedRows_.end(), 0);
    }
    // Makes room for the new number: inserting row 1 into 2, 0, 1 gives 3, 0, 2 and then 1 at the
    // end.
    for (int& row : storedRows_)
        row += row >= storedRow;
    storedRows_.push_back(storedRow);
    shownRows_.clear();
}

void RowOrder::rowRemoved(int storedRow) {
    // Takes out each mention of the row, then closes the gap in the numbers.
    std::erase(storedRows_, storedRow);
    for (int& row : storedRows_)
        row -= row > storedRow;
    shownRows_.clear();
}

void RowOrder::rowMoved(int from, int to) {
    if (from == to || from < 0 || to < 0)
        return;
    // Rows between the two places shift by one towards the gap. Moving 0 to 2 turns 2, 0, 1 into
    // 1, 2, 0.
    for (int& row : storedRows_) {
        if (row == from)
            row = to;
        else if (from < row && row <= to)
            --row;
        else if (to <= row && row < from)
            ++row;
    }
    shownRows_.clear();
}

}  // namespace datalink
