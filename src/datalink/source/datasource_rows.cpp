// Whole rows. A row is a record of the first recordset, the records with the same keys in the further
// recordsets, and the cells of the other sources.
#include "datalink/format/value_format.h"
#include "datalink/source/datasource.h"
#include "datalink/source/source_state.h"

#include <algorithm>

namespace datalink {
namespace {

using core::Variant;
using corelib::IZqRecordset;

/// Goes to the record that has the keys of `first`'s current one.
bool follow(IZqRecordset& further, const IZqRecordset& first) {
    // The keys are taken to be the first KeyCount fields, in the same order in both recordsets.
    // They are set before the search, so they remain set on the further recordset even if no
    // record is found.
    for (int key = 0; key < first.KeyCount(); ++key)
        further.setValue(key, first.Value(key));
    return !further.isEmpty() && further.goTo();
}

/// Tells for each recordset whether it has a record for the row.
std::vector<bool> positionRecordsets(SourceState& state, int row) {
    // Runs parallel to state.recordsets, so a column finds its entry by nZqRsIndex. It stays empty
    // when there is no recordset at all.
    std::vector<bool> found;
    IZqRecordset* first = state.firstRecordset();
    if (!first)
        return found;
    // The first recordset must stand on its record before the others are handled, because follow
    // reads the keys from it.
    if (row != currentRow)
        moveToRow(*first, row);
    else if (!first->Ok())
        throw core::Error("Der erste ZqRecordset zeigt auf keinen gültigen Record");
    // The first one has been positioned or checked above, so it counts as found. For currentRow
    // the others are not moved; each is asked whether it stands on a valid record itself.
    for (const RecordsetPtr& recordset : state.recordsets)
        found.push_back(recordset.get() == first || (row == currentRow ? recordset->Ok() : follow(*recordset, *first)));
    return found;
}

RowValues shownValues(CZQCMDatasource& source, SourceState& state, int row, const std::vector<bool>& found) {
    RowValues values(state.columns.size());
    // One signal serves all unbound columns of the row. With columns 1 and 3 unbound, it is sent
    // at column 1, and column 3 later reads the slot that was filled then.
    bool askedOwner = false;
    const auto shown = [&](int index) {
        const DataSourceCol& column = state.column(index);
        switch (column.eType) {
        case dstZQRecordset:
            // A further recordset may lack a record with these keys. Its columns then show their
            // default instead of a value from whatever record it stands on.
            if (!found[column.nZqRsIndex])
                return source.GetDefValue(index);
            return source.FormatData(index, state.recordsetOf(index).Value(column.lVarPos));
        case dstUnbound:
            if (!std::exchange(askedOwner, true))
                Q_EMIT source.UnboundDataGet(row, values);
            return source.FormatData(index, checkedAt(values, index));
        case dstVariantArray: return source.FormatData(index, state.cell(index, row));
        case dstConst:
        case dstVar: return source.FormatData(index, column.vValue);
        default: raiseUnknownSourceType(column.eType);
        }
    };
    // Each pass replaces only its own slot, so the raw values the owner supplied for later columns
    // are still there when their turn comes.
    for (int index = 0; index < countOf(state.columns); ++index)
        checkedAt(values, index) = shown(index);
    return values;
}

/// Like `guardedWith`, naming the table of the first column after the routine.
template <class Details, class Work>
void guardedNamingTable(SourceState& state, Details&& details, Work&& work,
                        std::source_location where = std::source_location::current()) {
    // Built as a callable, so the table name is looked up when the place is asked for and not on
    // every call.
    const auto name = [&] {
        const QString routine = core::placeOf(where);
        if (state.columns.empty() || state.columns.front().eType != dstZQRecordset)
            return routine;
        return QString("%1(Tabelle (1. Spalte im Grid) %2) ").arg(routine, state.recordsetOf(0).TblName());
    };
    guardedAs(name, [&] { explained(details, work); });
}

/// Writes or appends one row.
class RowWriter {
public:
    RowWriter(CZQCMDatasource& source, SourceState& state, RowValues& shown, bool append)
        : source_(source), state_(state), shown_(shown), append_(append) {}

    // The steps share given_ and result_, so their order matters: checkValues fills given_, the
    // recordsets have first say on result_, and the table and the unbound columns supply it only
    // if it is still noRow.
    void write(int shownRow) {
        // An appended row has no place in the order yet, so its number is taken as it is.
        row_ = append_ ? shownRow : source_.SortRowToRow(shownRow);
        checkValues();
        if (IZqRecordset* first = state_.firstRecordset())
            writeRecordsets(*first);
        writeVariables();
        writeTable();
        const bool toldOwner = writeUnbound();
        // When an unbound column is the only one given, no other step could have determined a row.
        if (toldOwner && result_ == noRow && given_.size() == 1)
            result_ = append_ ? source_.GetCountRows() + 1 : shownRow;
    }

    int storedRow() const { return row_; }
    /// The shown row that was written.
    int result() const { return result_; }

private:
    /// One value that cannot be stored stops the whole row before anything is written.
    void checkValues() {
        // The caller's list may be shorter or longer than the columns; only the common part is
        // looked at.
        for (int column = 0; column < std::min(countOf(shown_), countOf(state_.columns)); ++column) {
            if (state_.isOverflowMarker(column, shown_[column]))
                shown_[column] = core::Variant();  // the caller sees which values were not taken
            // An empty value means that the column was not given. It is left out of given_, so no
            // later step touches it.
            if (shown_[column].isEmpty())
                continue;
            given_.push_back(column);
            // No write step collects constants or columns of unknown type, so there is nothing to
            // try out for them.
            if (kindOf(column) == dstConst || kindOf(column) == dstUnknown)
                continue;
            // A trial run whose result is thrown away. The later steps parse again, then with the
            // real previous value.
            explained([&] { return state_.errorInfo(column, &shown_[column]); },
                      [&] { state_.parse(column, shown_[column], 0); });
        }
    }

    eDataSourceType kindOf(int column) const { return state_.column(column).eType; }

    // given_ is filled in ascending column order and the copy keeps that order, which changesTo
    // relies on when columns share a field.
    std::vector<int> givenOf(eDataSourceType kind) const {
        std::vector<int> columns;
        std::ranges::copy_if(given_, std::back_inserter(columns), [&](int column) { return kindOf(column) == kind; });
        return columns;
    }

    /// Several flag columns may share one field, so each builds on what the last one made of it.
    SourceState::FieldValues changesTo(const IZqRecordset& recordset) const {
        SourceState::FieldValues changes;
        corelib::Values record = recordset.Template();
        for (const int column : givenOf(dstZQRecordset)) {
            if (&state_.recordsetOf(column) != &recordset)
                continue;
            const int position = state_.column(column).lVarPos;
            // A reference into the working copy, so the parsed result is what the next column on
            // the same field starts from. If columns 2 and 3 both use position 5, two changes for
            // position 5 result, and the later one contains both.
            Variant& field = checkedAt(record, position);
            field = state_.parse(column, shown_[column], field);
            changes.emplace_back(position, field);
        }
        return changes;
    }

    void writeRecordsets(IZqRecordset& first) {
        // False for an appended row and for currentRow; in both cases the first recordset is not
        // moved here.
        const bool inPlace = !append_ && row_ != currentRow;
        if (inPlace && !first.goToPos(row_))
            throw core::Error(QString("Zeile %1 im FirstZqRs nicht gefunden").arg(row_));
        const auto changes = changesTo(first);
        const auto writeAll = [&] {
            // Changes exist only if something was given, so front() is valid. Since given_ is
            // ascending, front() is 0 exactly when column 0 has a value: for stored row 4, columns
            // 0 and 2 lead to Rename, columns 1 and 2 to Update.
            if (!changes.empty())
                state_.writeRecord(first, changes,
                                   inPlace && given_.front() == 0 ? SourceState::Write::Rename
                                                                  : SourceState::Write::Update);
            writeFurtherRecordsets(first);
        };
        // With several recordsets the writes belong together and run in one transaction of the
        // first; a single one needs none.
        state_.recordsets.size() > 1 ? first.transact(writeAll) : writeAll();
        // The position is read after the write, because a new or renamed record may stand
        // elsewhere than before.
        if (!changes.empty())
            result_ = state_.order.shown(first.ActualPos());
    }

    void writeFurtherRecordsets(const IZqRecordset& first) {
        for (const RecordsetPtr& further : state_.recordsets) {
            if (further.get() == &first)
                continue;
            // The first recordset has been written by now, so follow uses its new keys. For
            // currentRow the further recordsets stay where they are.
            if (append_ || row_ != currentRow)
                follow(*further, first);
            if (const auto changes = changesTo(*further); !changes.empty())
                state_.writeRecord(*further, changes, SourceState::Write::Update);
        }
    }

    void writeVariables() {
        // The present value serves as the previous one, so a flag is changed within what the
        // variable already holds.
        for (const int column : givenOf(dstVar))
            source_.setVar(column, state_.parse(column, shown_[column], source_.Var(column)));
    }

    void writeTable() {
        const std::vector<int> columns = givenOf(dstVariantArray);
        if (columns.empty())
            return;
        // Must be taken before the table grows: with five rows the new one gets index 5, and the
        // table then has six.
        const int row = append_ ? countOf(state_.table) : row_;
        if (append_)
            state_.table.emplace_back(state_.columns.size());
        // Cells of an appended row that were not given stay empty, as emplace_back created them.
        for (const int column : columns)
            state_.cell(column, row) = state_.parse(column, shown_[column], shown_[column]);
        if (result_ != noRow)
            return;
        // The order has to learn of the new row before shown can translate it.
        if (append_)
            state_.order.rowInserted(row, row + 1);
        result_ = state_.order.shown(row);
    }

    bool writeUnbound() {
        const std::vector<int> columns = givenOf(dstUnbound);
        if (columns.empty())
            return false;
        // Sent as one list with a slot per column; columns without a value stay empty. The append
        // flag tells the receiver whether the row is new.
        RowValues stored(state_.columns.size());
        for (const int column : columns)
            stored[column] = state_.parse(column, shown_[column], shown_[column]);
        Q_EMIT source_.UnboundDataSet(row_, stored, append_);
        return true;
    }

    CZQCMDatasource& source_;
    SourceState& state_;
    // Refers to the caller's list, which is how values cleared in checkValues become visible
    // there.
    RowValues& shown_;
    const bool append_;
    std::vector<int> given_;  ///< the columns that have a value
    int row_ = noRow;
    int result_ = noRow;
};

}  // namespace

int CZQCMDatasource::GetCountRows() const {
    return GetRowCount();
}

int CZQCMDatasource::GetRowCount() const {
    return guardedOr(0, [&] { return state_->countRows(); });
}

bool CZQCMDatasource::HasRows() const {
    // Tells whether the data source has rows as a concept, not whether there are any: an empty
    // table or a set count of 0 also gives true.
    return state_->unrealRowCount >= 0 || state_->firstRecordsetColumn >= 0 || state_->hasColumnOf(dstVariantArray);
}

void CZQCMDatasource::SetUnrealCountRows(int lUnrealCountRows) {
    guardedIn(olderDatasourceSpelling, [&] {
        if (lUnrealCountRows < -1)
            throw core::Error(QString("Die Zeilenanzahl %1 kann nicht gesetzt werden.").arg(lUnrealCountRows));
        // Checked only while no count is set. Going from -1 to 10 requires all columns to be
        // dstVar; from 10 to 20 is not checked again. Setting -1 removes the count.
        if (state_->unrealRowCount < 0 &&
            std::ranges::count(state_->columns, dstVar, &DataSourceCol::eType) != GetCountCols())
            throw core::Error(
                "Der Aufruf der Methode ist nur möglich, wenn bei allen Spalten die DataSourceType = dstVar ist");
        state_->unrealRowCount = lUnrealCountRows;
    });
}

RowValues CZQCMDatasource::GetRowValues(int nRow) {
    int row = noRow;
    const char* progress = "";
    RowValues values;
    const auto details = [&] { return QString(" %1\r\n Zeile %2\r\n").arg(progress).arg(row); };
    guardedNamingTable(*state_, details, [&] {
        // Assigned before the recordsets are moved, so an error from there on names the stored
        // row.
        row = SortRowToRow(nRow);
        const std::vector<bool> found = positionRecordsets(*state_, row);
        progress = found.empty() ? "" : "WriteValuesInRetArray";
        values = shownValues(*this, *state_, row, found);
    });
    return values;
}

int CZQCMDatasource::SetRowValues(int nRow, RowValues&& shown, bool bAddNew) {
    // A named parameter is an lvalue, so this calls the other overload and not itself. Values
    // cleared on the way are lost with the temporary list.
    return SetRowValues(nRow, shown, bAddNew);
}

int CZQCMDatasource::SetRowValues(int nRow, RowValues& shown, bool bAddNew) {
    // Lives outside the guarded call, so that the error details and the result can still be read
    // from it after a failure.
    RowWriter writer(*this, *state_, shown, bAddNew);
    const auto details = [&] { return QString("\r\nZeile %1\r\n").arg(writer.storedRow()); };
    guardedNamingTable(*state_, details, [&] { writer.write(nRow); });
    return writer.result();
}

bool CZQCMDatasource::DeleteRow(int nRow) {
    return core::guarded([&] {
        if (nRow < 0)
            throw core::Error(QString("Zeile darf nicht kleiner 0 sein.\r\nÜbergebene Zeile: %1").arg(nRow));
        const int row = SortRowToRow(nRow);

        // Whatever can refuse does so before anything is deleted.
        IZqRecordset* first = state_->firstRecordset();
        // Both a check and a preparation: del below removes the record the recordset was put on
        // here.
        if (first && !first->goToPos(row))
            throw core::Error(QString("Zeile %1 im ZqRecordset '%2' nicht gefunden.\r\nZeilenanzahl: %3")
                                  .arg(QString::number(row), first->TblName(), QString::number(GetCountRows())));
        const bool inTable = state_->hasColumnOf(dstVariantArray);
        if (inTable && row >= countOf(state_->table))
            throw core::Error(
                QString("Zeile %1 für den VariantArray zu groß. \r\nZeilenzahl: %2").arg(row).arg(GetCountRows()));
        if (state_->hasColumnOf(dstUnknown))
            raiseUnknownSourceType(dstUnknown);

        if (first)
            first->del();
        if (inTable)
            state_->table.erase(state_->table.begin() + row);
        // Takes the stored row, like the deletions above it; the shown number would remove the
        // wrong entry while a sorting is active.
        state_->order.rowRemoved(row);
        // Keeps the current row inside the shortened table: with five rows and row 4 current,
        // deleting one leaves row 3. An empty table gives -1.
        state_->actualRow = std::min(state_->actualRow, countOf(state_->table) - 1);
        // The owner is told last and with the stored row, when the record and the table row are
        // already gone.
        if (state_->hasColumnOf(dstUnbound))
            Q_EMIT UnboundDelete(row);
    });
}

Variant CZQCMDatasource::GetDefValue(int nIndex) const {
    return guardedOr(Variant(), [&] { return defaultValue(state_->properties.column(nIndex)); });
}

RowValues CZQCMDatasource::GetDefRowValues() const {
    RowValues values;
    // Asks for one default per column and formats it like a stored value, so the list can be shown
    // as a new row.
    for (int index = 0; index < GetCountCols(); ++index)
        values.push_back(FormatData(index, GetDefValue(index)));
    return values;
}

}  // namespace datalink
