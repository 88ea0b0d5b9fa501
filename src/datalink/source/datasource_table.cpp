// The table in memory, the "variant array".
#include "datalink/source/datasource.h"
#include "datalink/source/row_sorter.h"
#include "datalink/source/source_state.h"

#include <algorithm>

namespace datalink {
namespace {

// Code that exchanges the whole table needs each column to be a table column, so that a position
// in a row is also a column number. A source without columns passes, as 0 equals 0.
void requireTableColumnsOnly(const SourceState& state) {
    if (std::ranges::count(state.columns, dstVariantArray, &DataSourceCol::eType) != countOf(state.columns))
        throw core::Error("Nicht alle Spalten sind vom Typ VariantArray!");
}

}  // namespace

// Growing appends rows with one empty value per column and shrinking cuts rows off the end. With
// bPreserve, 3 rows resized to 5 keep their values and gain 2 empty rows; without it, all 5 are
// new.
void CZQCMDatasource::InitVariantArray(int nCountRows, bool bPreserve) {
    core::guarded([&] {
        if (state_->columns.empty())
            throw core::Error("Es wurde noch nicht die Anzahl der Spalten angegeben.");
        if (nCountRows < 0)
            throw core::Error("Die Anzahl der Zeilen ist kleiner 0");
        // A sort order lists the old stored rows and would no longer fit the new count. An order
        // that is in force but has no rows yet is left alone.
        if (state_->order.hasRows())
            state_->endSort();
        if (!bPreserve)
            state_->table.clear();
        state_->table.resize(nCountRows, RowValues(state_->columns.size()));
        // A current row that still exists is kept. Row 4 of a table cut to 3 rows becomes row 0,
        // and an empty table has no current row.
        if (state_->actualRow < 0 || state_->actualRow >= nCountRows)
            state_->actualRow = nCountRows > 0 ? 0 : noRow;
    });
}

// Walks the columns by what feeds them. A constant needs no default, a variable gets its one value
// whatever lInitRow says, and a table column is filled in one row or in all.
void CZQCMDatasource::InitWithDefValues(int lInitRow) {
    core::guarded([&] {
        if (state_->columns.empty())
            throw core::Error(core::errc::objectBase, "Keine einzige Datenquelle definiert.");
        for (int index = 0; index < GetCountCols(); ++index) {
            switch (const eDataSourceType kind = GetDatasourceType(index)) {
            case dstConst: break;
            case dstVar: setVar(index, GetDefValue(index)); break;
            case dstVariantArray: {
                const core::Variant value = GetDefValue(index);
                // lInitRow goes straight to the cell, so it means a stored row and not a shown
                // position.
                if (lInitRow != allRows)
                    state_->cell(index, lInitRow) = value;
                else
                    for (RowValues& row : state_->table)
                        row[index] = value;
                break;
            }
            case dstZQRecordset:
            case dstUnbound: raiseNotSupported(kind);
            default: raiseUnknownSourceType(kind);
            }
        }
    });
}

// Callers count rows as they are shown, while the table is kept in stored order, so the row is
// translated first.
core::Variant CZQCMDatasource::VA(int lCol, int lRow) const {
    return state_->cell(lCol, SortRowToRow(lRow));
}

// Writes to the same cell that VA reads. The sort order is not renewed here, so a changed key
// value leaves its row where it is shown.
void CZQCMDatasource::setVA(int lCol, int lRow, const core::Variant& stored) {
    state_->cell(lCol, SortRowToRow(lRow)) = stored;
}

void CZQCMDatasource::SetVariantArray(std::vector<RowValues> rows) {
    core::guarded([&] {
        requireTableColumnsOnly(*state_);
        // Checked before anything is changed, so a refused array leaves the table, order and
        // current row as they were.
        if (std::ranges::any_of(rows, [&](const RowValues& row) { return countOf(row) != GetCountCols(); }))
            throw core::Error(
                "Spalteanzahl im übergebenen Array entspricht nicht der Spaltenanzahl \r\nin der ZQCMDatasource");
        // An order made for another number of rows would hide some or point past the end.
        if (state_->order.hasRows() && rows.size() != state_->table.size())
            state_->order.set({});
        // With an unchanged row count the old order stays and now applies to the new values.
        state_->table = std::move(rows);
        // With 3 new rows a current row 5 becomes 2. With none the result is -1, which is noRow.
        state_->actualRow = std::min(state_->actualRow, countOf(state_->table) - 1);
    });
}

// Gives a copy of the rows in stored order, whatever sort is in force.
std::vector<RowValues> CZQCMDatasource::GetVariantArray() const {
    return guardedOr(std::vector<RowValues>(), [&] {
        requireTableColumnsOnly(*state_);
        return state_->table;
    });
}

// Pairs columns[i] with values[i], and a row matches when all pairs agree, ignoring case. An empty
// column list matches the first row.
int CZQCMDatasource::FindVariantArray(const std::vector<int>& columns, const RowValues& values) const {
    const auto matches = [&](int row) {
        for (int at = 0; at < countOf(columns); ++at)
            if (core::compare(state_->cell(columns[at], row), checkedAt(values, at), Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    return guardedOr(
        noRow,
        [&] {
            // The search runs in stored order but answers with a shown position. If stored rows 2,
            // 0, 1 are shown in that order and rows 0 and 2 match, row 0 is found first and the
            // answer is position 1.
            for (int row = 0, count = GetCountRows(); row < count; ++row)
                if (matches(row))
                    return RowToSortRow(row);
            return noRow;
        },
        olderDatasourceSpelling);
}

int CZQCMDatasource::SearchSpecRow(const ColumnRef& column, SearchSpecRow_t_ which) {
    return guardedOr(noRow, [&] {
        if (GetDatasourceType(0) != dstVariantArray)
            throw core::Error("Die Methode steht nur bei  DataSourceType = dstVariantArray zur Verfügung.");
        const int index = state_->indexOf(column);
        const ValueComparer compare;
        int bestRow = noRow;
        core::Variant best;
        for (int row = 0, count = GetCountRows(); row < count; ++row) {
            const core::Variant candidate = ValueNoConv(index, row);
            // The strict comparison keeps the earliest of equal rows: for 3, 7, 7 the maximum is
            // row 1. The first row is taken unseen, as there is nothing yet to compare it with.
            if (row == 0 || (which == ssrMax ? compare(best, candidate) < 0 : compare(best, candidate) > 0)) {
                bestRow = row;
                best = candidate;
            }
        }
        return bestRow;
    });
}

}  // namespace datalink
