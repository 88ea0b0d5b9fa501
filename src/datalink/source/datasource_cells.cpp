// Single cells, and their formatting.
#include "datalink/format/value_format.h"
#include "datalink/source/datasource.h"
#include "datalink/source/source_state.h"

namespace datalink {
namespace {

using core::Variant;

/// One cell of a data source, whatever feeds it.
class Cell {
public:
    // A cell borrows both references and is built as a temporary inside withCell, so it must not
    // be kept beyond the callback. The row is a stored one, already translated from the shown
    // order.
    Cell(CZQCMDatasource& source, SourceState& state, int column, int storedRow)
        : source_(source), state_(state), column_(column), row_(storedRow) {}

    // Gives the stored value without formatting. For a recordset column this is not a pure read:
    // unless the row is currentRow, the recordset is moved and stays on that record.
    Variant read() const {
        switch (kind()) {
        case dstZQRecordset: return positionedRecordset().Value(state_.column(column_).lVarPos);
        case dstConst:
        case dstVar: return state_.column(column_).vValue;
        case dstVariantArray: return tableCell();
        case dstUnbound: {
            // The owner gets one slot per column, although only the slot of this column is used,
            // so its handler can index by column number here just as it does for whole rows.
            RowValues values(state_.columns.size());
            Q_EMIT source_.UnboundDataGet(row_, values);
            return checkedAt(values, column_);
        }
        default: raiseUnknownSourceType(kind());
        }
    }

    /// What a flag is set or cleared in.
    Variant previous() const { return kind() == dstUnbound || kind() == dstVariantArray ? Variant(0) : read(); }

    // Takes a value that is already in stored form; parsing is up to the caller. Constants and
    // variables hold one value for the whole column, so the row plays no part for them.
    void write(const Variant& stored) const {
        switch (kind()) {
        case dstZQRecordset:
            // A change to a key column goes out as Rename, because it alters what identifies the
            // record; other columns use Update.
            return state_.writeRecord(positionedRecordset(), {{state_.column(column_).lVarPos, stored}},
                                      state_.isKey(column_) ? SourceState::Write::Rename : SourceState::Write::Update);
        case dstConst:
        case dstVar: state_.column(column_).vValue = stored; return;
        case dstVariantArray: tableCell() = stored; return;
        case dstUnbound: {
            RowValues values(state_.columns.size());
            // The other slots stay empty, so the receiver sees a value for this column alone. The
            // false marks a change to an existing row, as opposed to an appended one.
            values[column_] = stored;
            Q_EMIT source_.UnboundDataSet(row_, values, false);
            return;
        }
        default: raiseUnknownSourceType(kind());
        }
    }

    int column() const { return column_; }

private:
    eDataSourceType kind() const { return state_.column(column_).eType; }

    corelib::IZqRecordset& positionedRecordset() const {
        corelib::IZqRecordset& recordset = state_.recordsetOf(column_);
        // currentRow means the record the recordset already stands on, so it must not be moved
        // then.
        if (row_ != currentRow)
            moveToRow(recordset, row_);
        return recordset;
    }

    // Returns a reference into the table, which lets read copy the cell and write assign to it.
    Variant& tableCell() const {
        if (row_ == currentRow)
            throw core::Error("Bei VariantArray muss eine Zeile angegeben werden.");
        return state_.cell(column_, row_);
    }

    CZQCMDatasource& source_;
    SourceState& state_;
    int column_;
    int row_;
};

/// The reader and the writer of a property are known as "Get <Property>" and "Let <Property>".
QString propertyPlace(const std::source_location& where) {
    const QString place = core::placeOf(where);
    // The text behind the arrow is the method name. With setValueColRow there, the prefix is cut
    // and the result ends in "->Let ValueColRow"; with value it ends in "->Get Value".
    const qsizetype at = place.indexOf("->") + 2;
    QString property = place.mid(at);
    const bool writer = property.startsWith("set");
    if (writer)
        property.remove(0, 3);
    if (!property.isEmpty())
        property[0] = property[0].toUpper();
    return place.left(at) + (writer ? "Let " : "Get ") + property;
}

struct CellAccess {
    const ColumnRef& column;
    int shownRow;
    const Variant* input = nullptr;  ///< of a write
};

/// Runs `work` on the cell and shows a failure together with where it happened.
template <class Work>
bool withCell(CZQCMDatasource& source, SourceState& state, const CellAccess& access, Work&& work,
              std::source_location where = std::source_location::current()) {
    // Filled in only after the column has been resolved. The details lambda holds it by reference,
    // so an error before the translation reports noRow and a later one the stored row.
    int row = noRow;
    const auto details = [&] {
        return state.errorInfo(access.column, access.input) + QString("Zeile: %1\r\n").arg(row);
    };
    // The default argument is evaluated where withCell is called, so the place belongs to the
    // public property and not to this helper.
    return guardedAs([&] { return propertyPlace(where); },
                     [&] {
                         explained(details, [&] {
                             const int column = state.indexOf(access.column);
                             row = source.SortRowToRow(access.shownRow);
                             // An overflow marker is what the display shows for a value that does
                             // not fit, not a value to store. The cell is left untouched and no
                             // error is raised.
                             if (!access.input || !state.isOverflowMarker(column, *access.input))
                                 work(Cell(source, state, column, row));
                         });
                     });
}

template <class Work>
Variant converted(SourceState& state, int column, const Variant& input, Variant fallback, Work&& work,
                  std::source_location where = std::source_location::current()) {
    const auto details = [&] { return state.errorInfo(column, &input); };
    // The fallback is overwritten only once work has returned, so a failing conversion leaves the
    // caller's fallback as the result.
    guardedWith(
        details, [&] { fallback = work(); }, nullptr, where);
    return fallback;
}

/// A table in memory has no current row to stand for the data source's one value.
bool hasSingleValue(SourceState& state, std::source_location where = std::source_location::current()) {
    return guardedAs([&] { return propertyPlace(where); },
                     [&] {
                         // Column 0 alone decides, because value and setValue work on that column.
                         if (state.column(0).eType == dstVariantArray)
                             raiseNotSupported(dstVariantArray);
                     });
}

}  // namespace

Variant CZQCMDatasource::ValueColRow(const ColumnRef& column, int nRow) {
    Variant shown;
    withCell(*this, *state_, {column, nRow}, [&](const Cell& cell) { shown = FormatData(cell.column(), cell.read()); });
    return shown;
}

bool CZQCMDatasource::setValueColRow(const ColumnRef& column, int nRow, const Variant& shown) {
    // The previous value is read before the write, since parsing may have to build on it.
    return withCell(*this, *state_, {column, nRow, &shown},
                    [&](const Cell& cell) { cell.write(state_->parse(cell.column(), shown, cell.previous())); });
}

Variant CZQCMDatasource::ValueNoConv(const ColumnRef& column, int nRow) {
    Variant stored;
    withCell(*this, *state_, {column, nRow}, [&](const Cell& cell) { stored = cell.read(); });
    return stored;
}

bool CZQCMDatasource::setValueNoConv(const ColumnRef& column, int nRow, const Variant& stored) {
    // No parsing here, but the value is still passed as input, so an overflow marker is skipped as
    // in setValueColRow.
    return withCell(*this, *state_, {column, nRow, &stored}, [&](const Cell& cell) { cell.write(stored); });
}

Variant CZQCMDatasource::value() {
    return hasSingleValue(*state_) ? ValueColRow(0) : Variant();
}

bool CZQCMDatasource::setValue(const Variant& shown) {
    if (!hasSingleValue(*state_))
        return false;
    // A constant is replaced as given, without parsing; other kinds take the normal path through
    // setValueColRow.
    if (GetDatasourceType(0) != dstConst)
        return setValueColRow(0, currentRow, shown);
    setVar(0, shown);
    return true;
}

Variant CZQCMDatasource::Var(int lCol) const {
    return state_->column(lCol).vValue;
}

void CZQCMDatasource::setVar(int lCol, const Variant& stored) {
    state_->column(lCol).vValue = stored;
}

Variant CZQCMDatasource::FormatData(int nIndex, const Variant& stored) const {
    return converted(*state_, nIndex, stored, {}, [&] { return state_->format(nIndex, stored); });
}

Variant CZQCMDatasource::UnFormatData(int nIndex, const Variant& shown, const Variant& previous) const {
    return converted(*state_, nIndex, shown, {}, [&] { return state_->parse(nIndex, shown, previous); });
}

Variant CZQCMDatasource::FormatInput(int nIndex, const QString& sText) const {
    // The fallback is an empty text rather than an empty Variant, so a failure still yields text.
    return converted(*state_, nIndex, sText, "",
                     [&] { return normalizeInput(state_->properties.column(nIndex), sText); });
}

QString CZQCMDatasource::GetErrorString(int nIndex) const {
    return state_->properties.GetErrorString(nIndex);
}

}  // namespace datalink
