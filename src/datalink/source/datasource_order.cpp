// Sorting, the current row, and finding a row by its key.
#include "datalink/source/datasource.h"
#include "datalink/source/row_sorter.h"
#include "datalink/source/source_state.h"

namespace datalink {
namespace {

/// All columns must come from one recordset, or all from the table in memory.
void requireSortable(SourceState& state) {
    const auto notTheSame = [](const char* source) {
        return core::Error(
            QString("Ein Sortierung ist nur möglich, wenn alle Spalten mit demselbe \r\n%1 verbunden sind.")
                .arg(source));
    };
    // Looks at all columns, not just the sort keys, because one order of rows applies to the whole
    // data source. Each column is compared with the first, which is enough to show that they all
    // agree.
    for (int index = 0; index < countOf(state.columns); ++index) {
        const eDataSourceType kind = state.columns[index].eType;
        if (kind != dstZQRecordset && kind != dstVariantArray)
            throw core::Error("Nur ZqRecordsets und VariantArrays können sortiert werden!");
        if (kind != state.columns.front().eType)
            throw notTheSame(kind == dstZQRecordset ? "ZqRecordset" : "VariantArray");
        // Compared by address: two recordsets on the same table still count as different, since
        // each has its own position.
        if (kind == dstZQRecordset && &state.recordsetOf(index) != state.firstRecordset())
            throw notTheSame("ZqRecordset");
    }
    // The loop passes when there are no columns. Refusing that here is what lets sortBy call
    // front() afterwards.
    if (state.columns.empty())
        throw core::Error("Sortierung mit diesem ZqDatasource-Typ nicht möglich!");
}

void sortBy(SourceState& state, const std::vector<ColumnRef>& keys) {
    std::vector<int> columns;
    for (const ColumnRef& key : keys)
        columns.push_back(state.indexOf(key));
    requireSortable(state);

    // A null pointer stands for the table in memory from here on.
    corelib::IZqRecordset* recordset = state.columns.front().eType == dstZQRecordset ? state.firstRecordset() : nullptr;
    const int count = state.countRows();
    std::vector<KeyColumn> values(columns.size());
    for (int row = 0; row < count; ++row) {
        // The recordset yields values of its current record only, so it has to visit every row
        // once. The keys are collected by column: values[key] holds that key for rows 0 to count -
        // 1.
        if (recordset)
            moveToRow(*recordset, row);
        for (std::size_t key = 0; key < columns.size(); ++key)
            values[key].append(recordset ? recordset->Value(state.column(columns[key]).lVarPos)
                                         : state.cell(columns[key], row));
    }

    // The order and the keys are replaced only after all values were read and sorted, so an error
    // up to then leaves the earlier sorting in force.
    state.order.set(sortedRows(values, count));
    state.lastSortKeys = keys;
    // Collecting the keys has moved the recordset, so it is put on the record shown last. With
    // three rows in the stored order 2, 0, 1 that is stored(2), record 1.
    if (recordset && count > 0)
        moveToRow(*recordset, state.order.stored(count - 1));
}

bool guardedSort(SourceState& state, const std::vector<ColumnRef>& keys, const std::function<void()>& sort,
                 std::source_location where = std::source_location::current()) {
    // With a single key the error describes that column; with several or none there is no one
    // column to name.
    const auto details = [&] { return state.errorInfo(keys.size() == 1 ? keys.front() : ColumnRef("")); };
    return guardedWith(details, sort, olderDatasourceSpelling, where);
}

/// The first column decides whose current row counts.
bool currentRowIsRecord(SourceState& state) {
    const eDataSourceType kind = state.column(0).eType;
    if (kind != dstZQRecordset && kind != dstVariantArray)
        throw core::Error("Für die Datenquelle in der ersten Spalte ist dieser Aufruf der Methode nicht möglich.");
    return kind == dstZQRecordset;
}

}  // namespace

void CZQCMDatasource::Sort(const ColumnRef& key) {
    // An empty column name ends the sorting instead of starting one.
    if (key.text().isEmpty())
        state_->endSort();
    else
        Sort(std::vector{key});
}

void CZQCMDatasource::Sort(const std::vector<ColumnRef>& keys) {
    guardedSort(*state_, keys, [&] { sortBy(*state_, keys); });
}

void CZQCMDatasource::Sort() {
    guardedSort(*state_, {}, [&] {
        if (!state_->order.isActive())
            throw core::Error("Es wurde vorher keine Sortierung durchgeführt");
        // A hand-made order is active but names no keys to sort by again.
        if (!state_->lastSortKeys)
            throw core::Error("vIndexCol hat einen nicht korrekten Datentyp.");
        // The keys are passed by reference to the same object that sortBy assigns to at its end,
        // which makes that a harmless self-assignment.
        sortBy(*state_, *state_->lastSortKeys);
    });
}

void CZQCMDatasource::RenewOrder() {
    // An order made from remembered keys can be worked out again from the present rows. Without
    // such keys it cannot, so the rows fall back to their stored order.
    if (state_->order.isActive() && state_->lastSortKeys)
        Sort();
    else
        state_->order.clear();
}

// Turns a position in the shown order into the stored row; RowToSortRow goes the other way.
// Recordsets and the table expect stored rows, callers mostly pass shown ones.
int CZQCMDatasource::SortRowToRow(int nSortRow) const {
    return tracedIn(olderDatasourceSpelling, [&] { return state_->order.stored(nSortRow); });
}

int CZQCMDatasource::RowToSortRow(int nRow) const {
    return tracedIn(olderDatasourceSpelling, [&] { return state_->order.shown(nRow); });
}

void CZQCMDatasource::BeginnSelfMadeSort() {
    core::guarded([&] {
        if (GetDatasourceType(0) != dstZQRecordset && GetDatasourceType(0) != dstVariantArray)
            throw core::Error(
                "Die Methode steht nur bei  DataSourceType = dstZQRecordset oder dstVariantArray zur Verfügung.");
        // Each position starts as noRow, which lets EndSelfMadeSort recognise one that was not
        // assigned.
        state_->selfMadeOrder.assign(GetCountRows(), noRow);
    });
}

void CZQCMDatasource::SetRowSelfMadeSort(int lRow, int lSelfSortRow) {
    // The position is checked here, the stored row only in EndSelfMadeSort, against the row count
    // at that time.
    core::guarded([&] { checkedAt(state_->selfMadeOrder, lSelfSortRow) = lRow; });
}

void CZQCMDatasource::EndSelfMadeSort() {
    core::guarded([&] {
        const int count = GetCountRows();
        if (count < 1)
            return;
        // With three rows, the entries 2, 0, noRow fail at position 2. If rows were added since
        // BeginnSelfMadeSort, checkedAt stops at the first position beyond the list.
        for (int position = 0; position < count; ++position)
            if (const int row = checkedAt(state_->selfMadeOrder, position); row < 0 || row >= count)
                throw core::Error(QString("Für die Zeile %1 wurde ein falsche sortierte oder überhaupt kein sortierte "
                                          "Zeile angegeben. \r\nAnzahl Zeilen: %2\r\nSortierte Zeile: %3")
                                      .arg(position)
                                      .arg(count)
                                      .arg(row));
        // Drops positions left over when rows have disappeared since BeginnSelfMadeSort.
        state_->selfMadeOrder.resize(count);
        // Hands the list over and leaves an empty one, so the next hand-made order has to begin
        // anew.
        state_->order.set(std::exchange(state_->selfMadeOrder, {}));
    });
}

void CZQCMDatasource::SetActualRow(int nRow) {
    if (nRow < 0)
        return;
    core::guarded([&] {
        const int row = SortRowToRow(nRow);
        if (currentRowIsRecord(*state_))
            state_->recordsetOf(0).goToPos(row);
        else
            state_->actualRow = row;
    });
}

int CZQCMDatasource::GetActualRow() const {
    int row = noRow;
    core::guarded([&] {
        // Both sources give a stored row, which is then translated into the shown position. When
        // the first column allows neither, the error leaves noRow as the result.
        row = currentRowIsRecord(*state_) ? state_->recordsetOf(0).ActualPos() : state_->actualRow;
        row = RowToSortRow(row);
    });
    return row;
}

int CZQCMDatasource::GetRowOfKeyValue(int col, const core::Variant& shown) {
    return guardedOr(noRow, [&] {
        if (GetCountRows() == 0 || GetDatasourceType(col) == dstVariantArray)
            return noRow;
        if (GetDatasourceType(col) != dstZQRecordset)
            throw core::Error("Die Funktion GetRowOfKeyValue wird nur für für bestimmte Datenquellen unterstützt.");
        corelib::IZqRecordset& recordset = state_->recordsetOf(col);
        // The search value goes into the key field of the recordset itself, and goTo then looks
        // for it. A successful search therefore also changes the current record.
        recordset.setValue(GetVarPos(col), state_->parse(col, shown, {}));
        return recordset.goTo() ? recordset.ActualPos() : noRow;
    });
}

}  // namespace datalink
