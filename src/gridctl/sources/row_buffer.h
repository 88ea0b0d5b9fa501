/// What a bound grid remembers of its rows: which row of the source each shows, and the values of those on screen.
///
/// A row whose key is edited, or that is added, stays where the user sees it although the source sorts it
/// elsewhere. From then on, and until `Clear`, grid rows and source rows differ.
#pragma once

#include "datalink/source/source_types.h"

#include <map>
#include <optional>
#include <vector>

namespace gridctl {

/// What is missing has not been read yet.
struct ZqDtaSrcBufRow {
    std::optional<datalink::RowValues> values;
    std::optional<std::vector<bool>> readOnlyCells;
    std::map<int, QString> dropListItems;  ///< by column
};

class CZqDtaSrcBuf {
public:
    /// Buffers the grid rows from `lStartRow` to `lEndRow` of a source with `lCountRows` rows. Rows that stay
    /// in the window keep what has been read.
    void SetWindow(int lStartRow, int lEndRow, int lCountRows);
    /// Both -1 while the window is empty.
    int startRow() const { return rows_.empty() ? -1 : rows_.begin()->first; }
    int endRow() const { return rows_.empty() ? -1 : rows_.rbegin()->first; }
    bool IsEmpty() const { return rows_.empty(); }
    int countRows() const { return countRows_; }

    /// Valid until the buffer is next used. Of the rows outside the window only the last one asked for is kept.
    ZqDtaSrcBufRow& entry(int row);
    void InvalidateRow(int row);
    void InvalidateAll();
    /// Also goes back to the source's order.
    void Clear();

    /// For any grid row; -1 if it shows no row of the source.
    int MapRowToZqDsRow(int row) const;
    bool IsIdentity() const;
    /// The source has sorted what `row` shows to `lNewZqDsRow`.
    void MoveRow(int row, int lNewZqDsRow);
    /// The source has put a new row at `lZqDsRow`; the grid shows it in `row`, its last.
    void InsertNewRow(int row, int lZqDsRow);

private:
    void setCountRows(int count);

    std::map<int, ZqDtaSrcBufRow> rows_;
    int cacheRow_ = -1;
    ZqDtaSrcBufRow cache_;
    std::vector<int> order_;  ///< the source row of every grid row; empty while they are the same
    int countRows_ = 0;
};

}  // namespace gridctl
