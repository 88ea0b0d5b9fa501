/*
 * Keeps the values of the rows on screen and the order in which grid rows show source rows.
 * SetWindow prepares the entries, callers fill them through entry, and MoveRow and InsertNewRow
 * adjust order_ when the source sorts a record elsewhere. Unless it is empty, order_ is a
 * permutation of 0 to countRows_ - 1.
 */
#include "gridctl/sources/row_buffer.h"

#include "corelib/errors/exception.h"

#include <numeric>

namespace gridctl {

void CZqDtaSrcBuf::SetWindow(int lStartRow, int lEndRow, int lCountRows) {
    if (lCountRows != countRows_) {
        setCountRows(lCountRows);
        InvalidateAll();
    }
    lEndRow = std::min(lEndRow, lCountRows - 1);
    std::erase_if(rows_, [&](const auto& entry) { return entry.first < lStartRow || entry.first > lEndRow; });
    for (int row = std::max(lStartRow, 0); row <= lEndRow; ++row)
        rows_.try_emplace(row);
}

void CZqDtaSrcBuf::setCountRows(int count) {
    // Keeps the permutation whole: {0, 2, 1} becomes {0, 1} for a count of 2 and {0, 2, 1, 3} for
    // 4.
    if (!order_.empty()) {
        std::erase_if(order_, [count](int sourceRow) { return sourceRow >= count; });
        for (int added = countRows_; added < count; ++added)
            order_.push_back(added);
    }
    countRows_ = count;
}

ZqDtaSrcBufRow& CZqDtaSrcBuf::entry(int row) {
    if (const auto found = rows_.find(row); found != rows_.end())
        return found->second;
    if (std::exchange(cacheRow_, row) != row)
        cache_ = {};
    return cache_;
}

void CZqDtaSrcBuf::InvalidateRow(int row) {
    entry(row) = {};
    cache_ = {};
}

void CZqDtaSrcBuf::InvalidateAll() {
    for (auto& [row, buffered] : rows_)
        buffered = {};
    cache_ = {};
}

void CZqDtaSrcBuf::Clear() {
    *this = {};
}

int CZqDtaSrcBuf::MapRowToZqDsRow(int row) const {
    if (row < 0 || row >= countRows_)
        return datalink::noRow;
    return order_.empty() ? row : order_[row];
}

bool CZqDtaSrcBuf::IsIdentity() const {
    return std::ranges::is_sorted(order_);
}

void CZqDtaSrcBuf::MoveRow(int row, int lNewZqDsRow) {
    const int old = MapRowToZqDsRow(row);
    ZQ_CHECK(old >= 0 && lNewZqDsRow >= 0 && lNewZqDsRow < countRows_);
    if (old == lNewZqDsRow)
        return;
    if (order_.empty()) {
        order_.resize(countRows_);
        std::iota(order_.begin(), order_.end(), 0);
    }
    // Closes the gap at the old position, then opens one at the new. Moving row 0 to source row 2
    // turns {0, 1, 2, 3} into {0, 0, 1, 3}, and the assignment after the loop makes it {2, 0, 1,
    // 3}.
    for (int& sourceRow : order_) {
        sourceRow -= sourceRow > old ? 1 : 0;
        sourceRow += sourceRow >= lNewZqDsRow ? 1 : 0;
    }
    order_[row] = lNewZqDsRow;
}

void CZqDtaSrcBuf::InsertNewRow(int row, int lZqDsRow) {
    // The new row first counts as the source's last, and MoveRow then puts it right: three rows
    // and a new one at 1 give {0, 2, 3, 1}.
    setCountRows(row + 1);
    MoveRow(row, lZqDsRow);
    InvalidateRow(row);
}

}  // namespace gridctl
