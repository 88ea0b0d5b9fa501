/// A data source as the grid shows it in normal mode: row for row, under the source's headings.
///
/// Editing in the last row ("*") turns it into a ghost row, which lives only here until its first column, the
/// key, gets a value. Leaving it earlier discards it. A key that the handler of `OnAddNew` proposes is only shown:
/// the row becomes a record with the first value that is typed into it.
#pragma once

#include "gridctl/sources/bound_source.h"
#include "gridctl/sources/row_buffer.h"

#include <functional>

namespace gridctl {

class CZqDtaSrc : public BoundSource {
public:
    using BoundSource::BoundSource;

    bool read(grid::Position at, grid::Cell& cell) override;
    /// Only the ghost row takes cells.
    bool write(grid::Position at, const grid::Cell& cell) override;
    bool OnEditFinish(grid::Position at, const QString& text, bool& cancelled) override;
    void OnCellTypeNotify(const grid::CellNotice& notice) override;

    int GetZqDsCountRows() const;
    int GetZqDsActualRow() const;
    /// The grid's rows: the source's, the ghost row and the add-new row.
    int GetNumRows() const;

    CZqDtaSrcBuf& GetDtaSrcBuf() { return buffer_; }
    /// Reads the rows on screen that the buffer lacks.
    void FillBufferForView();
    /// Makes the record of a grid row the source's current one.
    void SyncActualRow(int row);
    /// Runs `work`, which may read other rows of the source, and goes back to the record it started on.
    void keepingActualRow(const std::function<void()>& work);

    /// In the add-new row, begins the ghost row.
    void OnEditStart(int row);
    bool IsEditingGhostRow() const { return ghost_.has_value(); }
    void DiscardEditGhostRow();
    /// Forgets the ghost row if the source has come to reach over it, or new rows are no longer allowed.
    void dropStaleGhostRow();

private:
    struct GhostRow {
        int row;
        datalink::RowValues values;
    };

    bool isGhostRow(int row) const { return ghost_ && ghost_->row == row; }
    bool isAddNewRow(int row) const;
    bool readRowMarker(int row, grid::Cell& cell) const;
    bool readHeading(grid::Position at, grid::Cell& cell) const;
    std::optional<core::Variant> valueAt(grid::Position at);

    /// True if a handler cancelled it.
    bool UpdateCellValue(grid::Position at, core::Variant value);
    bool updateGhostRow(grid::Position at, core::Variant value);
    bool updateStoredRow(grid::Position at, core::Variant value);

    CZqDtaSrcBuf buffer_;
    std::optional<GhostRow> ghost_;
    bool proposingKey_ = false;  ///< while `OnAddNew` runs
    bool reading_ = false;
};

}  // namespace gridctl
