/*
 * Serves the grid's cells from the data source and carries edits back to it. Reads of values go
 * through valueAt, which tries the ghost row, then the row buffer, and asks the source last;
 * FillBufferForView loads the visible rows together. Edits meet in UpdateCellValue, which sends
 * them to the ghost row or to a stored record, where a handler of OnBeforeUpdate can cancel them.
 * Reading a row moves the source's current record, so it is set again afterwards, and reading_
 * keeps a second read from starting inside the first.
 */
#include "gridctl/sources/list_source.h"

#include "corelib/records/recordset.h"
#include "datalink/source/datasource.h"
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"

#include <QScopedValueRollback>

namespace gridctl {
namespace {

constexpr int keyColumn = 0;

bool isBlankKey(grid::Position at, const core::Variant& value) {
    return at.col == keyColumn && (!value.hasValue() || value.toString().trimmed().isEmpty());
}

/// The owner prepares a new record in the recordset's variables, which reading any row overwrites.
class KeepNewRecord {
public:
    // Copies the prepared values only while a ghost row is being entered and the key column comes
    // from a recordset. Otherwise recordset_ stays null and the destructor does nothing.
    KeepNewRecord(const datalink::CZQCMDatasource& source, bool beingEntered) {
        if (beingEntered && source.GetDatasourceType(keyColumn) == datalink::dstZQRecordset) {
            recordset_ = source.GetZqRecordset(keyColumn);
            values_ = recordset_->Template();
        }
    }
    ~KeepNewRecord() {
        if (recordset_)
            core::guarded([this] { recordset_->setTemplate(values_); });
    }

private:
    datalink::RecordsetPtr recordset_;
    corelib::Values values_;
};

}  // namespace

int CZqDtaSrc::GetZqDsCountRows() const {
    return source_->GetCountRows();
}

int CZqDtaSrc::GetZqDsActualRow() const {
    return source_->GetActualRow();
}

// Ten source rows, a ghost row and the add-new row make 12: rows 0 to 9, 10 and 11.
int CZqDtaSrc::GetNumRows() const {
    return GetZqDsCountRows() + (ghost_ ? 1 : 0) + (grid_.GetAllowAddNew() ? 1 : 0);
}

// Goes by the sheet's row count and not by GetNumRows, so code that begins or ends a ghost row has
// to adjust that count.
bool CZqDtaSrc::isAddNewRow(int row) const {
    return grid_.GetAllowAddNew() && row == grid_.sheet().rowCount() - 1;
}

void CZqDtaSrc::FillBufferForView() {
    if (reading_)
        return;
    const QScopedValueRollback reading(reading_, true);
    buffer_.SetWindow(grid_.topRow(), grid_.topRow() + grid_.GetRowsPerPage(), GetZqDsCountRows());
    const KeepNewRecord keep(*source_, IsEditingGhostRow());
    bool moved = false;
    bool failed = false;
    // An empty window starts at -1, which ends the loop at once. A failed read is stored as an
    // empty row, which counts as read and is not asked for again until it is invalidated.
    for (int row = buffer_.startRow(); row >= 0 && row <= buffer_.endRow(); ++row) {
        if (buffer_.entry(row).values)
            continue;
        // The source shows its failures itself, and one such window is enough.
        datalink::RowValues values =
            failed ? datalink::RowValues() : source_->GetRowValues(buffer_.MapRowToZqDsRow(row));
        failed = values.empty();
        moved = true;
        buffer_.entry(row).values = std::move(values);
    }
    if (moved)
        SyncActualRow(grid_.current().row);
}

void CZqDtaSrc::SyncActualRow(int row) {
    // Headings, the ghost row and the add-new row map to no source row and leave the current
    // record alone.
    if (const int sourceRow = buffer_.MapRowToZqDsRow(row); sourceRow >= 0 && sourceRow < GetZqDsCountRows())
        source_->SetActualRow(sourceRow);
}

void CZqDtaSrc::keepingActualRow(const std::function<void()>& work) {
    // Declared first and so destroyed last: the prepared record is put back after SetActualRow has
    // run.
    const KeepNewRecord keep(*source_, IsEditingGhostRow());
    const int before = GetZqDsActualRow();
    work();
    if (GetZqDsActualRow() != before)
        source_->SetActualRow(before);
}

bool CZqDtaSrc::read(grid::Position at, grid::Cell& cell) {
    if (at.col < 0)
        return readRowMarker(at.row, cell);
    if (at.col >= source_->GetCountCols())
        return false;
    if (at.row < 0)
        return readHeading(at, cell);

    const std::optional<core::Variant> value = valueAt(at);
    if (value)
        VariantToCell(at, *value, cell, grid_.sheet().hasColumn(at.col) ? grid_.sheet().column(at.col).defaults : cell);
    else
        cell.setText({});
    return value || isAddNewRow(at.row);
}

bool CZqDtaSrc::readRowMarker(int row, grid::Cell& cell) const {
    if (row < 0)
        return false;
    if (row == grid_.current().row) {
        cell.setText(currentRowMarker);
        cell.setType(grid::cell_type::arrow);
        return true;
    }
    if (isAddNewRow(row)) {
        cell.setText(" * ");
        cell.setAlignment(grid::align::center);
        return true;
    }
    return false;
}

bool CZqDtaSrc::readHeading(grid::Position at, grid::Cell& cell) const {
    // Heading rows count up to -1: with two of them, row -2 is header 0 and row -1 is header 1.
    const int header = grid_.sheet().rows().headingCount() + at.row;
    if (header < 0 || header >= source_->GetHeaderCountRows())
        return false;
    cell.setText(source_->GetHeaderCaption(at.col, header));
    cell.setAlignment(grid::align::center);

    const int lJoinCol = source_->GetHeaderJoinCol(at.col, header);
    const int lJoinRow = source_->GetHeaderJoinRow(at.col, header);
    const bool origin = lJoinCol >= 0 && lJoinRow >= 0;
    check(origin || (lJoinCol <= 0 && lJoinRow <= 0),
          "lJoinCol <= 0 && lJoinRow <= 0 || lJoinCol >= 0 && lJoinRow >= 0");
    if (lJoinRow != 0)
        cell.setStyle(grid::style::multiLine);
    if (lJoinCol != 0 || lJoinRow != 0)
        cell.setJoin({origin, lJoinCol, lJoinRow});

    // A caption that reaches down to the lowest heading row is drawn by its origin.
    const bool lowest = at.row == -1 || (origin && at.row + lJoinRow == -1);
    // With two heading rows, a caption at row -2 that joins one row down gives -2 + 1 = -1, so it
    // carries the arrow.
    if (lowest && grid_.control().properties().ShowSortRow && at.col == grid_.GetShowSortCol()) {
        cell.setType(grid::cell_type::sortArrow);
        cell.setStyle(grid::style::sortAscending);
    }
    return true;
}

std::optional<core::Variant> CZqDtaSrc::valueAt(grid::Position at) {
    const auto element = [at](const datalink::RowValues& values) {
        return at.col < std::ssize(values) ? std::optional(values[at.col]) : std::nullopt;
    };
    if (isGhostRow(at.row))
        return element(ghost_->values);
    if (const auto& buffered = buffer_.entry(at.row).values)
        return element(*buffered);

    const int sourceRow = buffer_.MapRowToZqDsRow(at.row);
    // While another read runs the value is left out, so that the source's record is not moved in
    // the middle of that read.
    if (reading_ || sourceRow < 0 || sourceRow >= GetZqDsCountRows())
        return std::nullopt;
    const QScopedValueRollback reading(reading_, true);
    datalink::RowValues values;
    keepingActualRow([&] { values = source_->GetRowValues(sourceRow); });
    buffer_.entry(at.row).values = values;
    return element(values);
}

void CZqDtaSrc::OnEditStart(int row) {
    if (ghost_ || !isAddNewRow(row))
        return;
    ghost_ = {row, source_->GetDefRowValues()};
    ghost_->values.resize(std::max(source_->GetCountCols(), 1));
    ghost_->values[keyColumn] = QString();
    // Starting in row 10 gives 12 rows: the ghost row 10 and a fresh add-new row 11.
    // DiscardEditGhostRow goes back to 11, which makes row 10 the add-new row again.
    grid_.sheet().setRowCount(row + 2);
    grid_.redraw();
    const QScopedValueRollback proposing(proposingKey_, true);
    Q_EMIT grid_.control().OnAddNew(row);
}

void CZqDtaSrc::DiscardEditGhostRow() {
    if (!ghost_)
        return;
    grid_.sheet().setRowCount(ghost_->row + 1);
    ghost_.reset();
    grid_.redraw();
}

void CZqDtaSrc::dropStaleGhostRow() {
    // The ghost row lies directly below the source's rows. If it is row 10 and the source grows to
    // 11 rows, row 10 belongs to a stored record.
    if (ghost_ && (!grid_.GetAllowAddNew() || ghost_->row != GetZqDsCountRows()))
        ghost_.reset();
}

bool CZqDtaSrc::write(grid::Position at, const grid::Cell& cell) {
    if (isGhostRow(at.row) && at.col >= 0 && (at.col != keyColumn || !cell.text().isEmpty())) {
        // CellToVariant chooses by cell type, so the column's defaults supply what the written
        // cell does not set.
        grid::Cell typed = grid_.sheet().hasColumn(at.col) ? grid_.sheet().column(at.col).defaults : grid::Cell();
        typed.merge(cell);
        if (proposingKey_ && at.col == keyColumn) {
            ghost_->values[keyColumn] = CellToVariant(at, typed);
            grid_.redraw();
        } else {
            UpdateCellValue(at, CellToVariant(at, typed));
        }
    }
    return true;
}

bool CZqDtaSrc::OnEditFinish(grid::Position at, const QString& text, bool& cancelled) {
    grid::Cell shown;
    if (cancelled || !read(at, shown) || shown.text() == text)
        return true;
    const core::Variant value = source_->FormatInput(at.col, text);
    if (at.col == keyColumn) {
        // Formatting may turn what was typed into a key that exists, or into the row's own.
        if (value.isText() && value.toString() == shown.text())
            return true;
        // A blank key is not searched for. The row found is converted to its sorted position
        // before the comparison, because that is what the buffer maps grid rows to.
        const int other = isBlankKey(at, value) ? datalink::noRow : source_->GetRowOfKeyValue(keyColumn, value);
        const bool own = other != datalink::noRow && source_->RowToSortRow(other) == buffer_.MapRowToZqDsRow(at.row);
        SyncActualRow(at.row);
        if (other != datalink::noRow && !own) {
            const auto updating = grid_.updating();
            cancelled = true;
            datalink::CZqTreGrdExt::ShowValueAlreadyExists(text);
            return false;
        }
    }
    cancelled = UpdateCellValue(at, value);
    return true;
}

void CZqDtaSrc::OnCellTypeNotify(const grid::CellNotice& notice) {
    if (!notice.changesValue() || !grid_.sheet().hasRow(notice.at.row))
        return;
    OnEditStart(notice.at.row);
    UpdateCellValue(notice.at, ParamToVariant(notice));
}

bool CZqDtaSrc::UpdateCellValue(grid::Position at, core::Variant value) {
    if (isBlankKey(at, value) || at.col >= source_->GetCountCols())
        return false;
    const auto updating = grid_.updating();
    bool cancelled = true;
    grid_.control().inChangeScope(
        [&] { cancelled = isGhostRow(at.row) ? updateGhostRow(at, value) : updateStoredRow(at, value); });
    // The handlers have typically calculated further values of the row.
    buffer_.InvalidateRow(at.row);
    grid_.redraw();
    return cancelled;
}

bool CZqDtaSrc::updateGhostRow(grid::Position at, core::Variant value) {
    // With a proposed key, the first value typed makes the record, as the key alone would have, and then goes in.
    // An edit that is left empty leaves the row a ghost.
    if (at.col != keyColumn && !value.toString().isEmpty() && !ghost_->values[keyColumn].toString().isEmpty()) {
        // With A7 proposed and Bolt typed in column 2, the call for the key stores the record and
        // ends the ghost row, so Bolt then goes in through updateStoredRow. If a handler cancels
        // the key, Bolt is not written either.
        const core::Variant key = ghost_->values[keyColumn];
        return updateGhostRow({keyColumn, at.row}, key) || isGhostRow(at.row) || updateStoredRow(at, std::move(value));
    }
    bool cancel = false;
    Q_EMIT grid_.control().OnBeforeUpdate(at.col, at.row, true, datalink::noRow, cancel, value);
    // A handler may have discarded the ghost row itself; ghost_ would then be empty below.
    if (cancel || !isGhostRow(at.row))
        return true;
    if (at.col != keyColumn) {
        ghost_->values[at.col] = std::move(value);
        return false;
    }
    // A copy, so that the ghost row keeps its values if SetRowValues throws.
    datalink::RowValues values = ghost_->values;
    values[keyColumn] = std::move(value);
    const int lZqDsRow = source_->SetRowValues(0, std::move(values), true);
    ZQ_CHECK(lZqDsRow != -1);
    ghost_.reset();
    // The record keeps the ghost row's place in the grid, wherever the source sorted it. Buffer
    // and row count are settled before OnAfterUpdate, so its handler finds a stored row.
    buffer_.InsertNewRow(at.row, lZqDsRow);
    grid_.sheet().setRowCount(GetNumRows());
    Q_EMIT grid_.control().OnAfterUpdate(at.col, at.row, true, lZqDsRow);
    return false;
}

bool CZqDtaSrc::updateStoredRow(grid::Position at, core::Variant value) {
    const int lZqDsRow = buffer_.MapRowToZqDsRow(at.row);
    ZQ_CHECK(lZqDsRow >= 0);
    bool cancel = false;
    Q_EMIT grid_.control().OnBeforeUpdate(at.col, at.row, false, lZqDsRow, cancel, value);
    if (cancel)
        return true;

    // Just the edited column is filled in; the buffered values of the others are not sent back.
    datalink::RowValues values(source_->GetCountCols());
    values[at.col] = std::move(value);
    const int written = source_->SetRowValues(lZqDsRow, std::move(values), false);
    if (written == datalink::noRow)
        return false;
    // An edited key may have changed the sort position. The row is invalidated here for the
    // handler of OnAfterUpdate, and once more in UpdateCellValue for what that handler changes.
    buffer_.MoveRow(at.row, written);
    buffer_.InvalidateRow(at.row);
    Q_EMIT grid_.control().OnAfterUpdate(at.col, at.row, false, written);
    return false;
}

}  // namespace gridctl
