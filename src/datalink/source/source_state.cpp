/*
 * Carries the shared state of a data source: its columns, recordsets, in-memory table and shown
 * order. Columns are found by number or name, and a recordset column leads on to its recordset
 * through an index. The first recordset column decides which rows there are, so writing through
 * its recordset also adjusts the order. The remaining routines convert values by the column's
 * settings and build the text for error messages.
 */
#include "datalink/source/source_state.h"

#include "datalink/format/value_format.h"

#include <algorithm>

namespace datalink {
namespace {

int bitMaskOf(const std::vector<DataSourceCol>& columns, int column) {
    // Values may be formatted by settings alone, before there are any columns.
    return column >= 0 && column < countOf(columns) ? columns[column].lEnumBitFieldMask : 0;
}

// Empty is spelled out so that a message can tell it from an empty text. Null and arrays are shown
// as nothing.
QString inputText(const core::Variant& value) {
    if (value.isEmpty())
        return "Ist Empty";
    return value.isNull() || value.isArray() ? QString() : value.toString();
}

}  // namespace

// The count is checked first, so a refused call changes nothing. Recordset indexes, table rows,
// header cells and the sort all refer to the old columns and must go together with them. The
// settings and unrealRowCount stay.
void SourceState::resetColumns(int count) {
    if (count < 1)
        throw core::Error("Die Anzahl der Spalten ist kleiner gleich 0");
    columns.assign(count, {});
    recordsets.clear();
    firstRecordsetColumn = -1;
    table.clear();
    actualRow = noRow;
    headerRows.clear();
    endSort();
}

// The order and the keys it was made from are forgotten together, so that no keys are remembered
// for an order that is gone.
void SourceState::endSort() {
    order.clear();
    lastSortKeys.reset();
}

bool SourceState::hasColumnOf(eDataSourceType kind) const {
    return std::ranges::find(columns, kind, &DataSourceCol::eType) != columns.end();
}

// Ignores case, and of several columns with the same name the first is found.
int SourceState::indexOfName(const QString& name) const {
    for (int index = 0; index < countOf(columns); ++index)
        if (columns[index].sName.compare(name, Qt::CaseInsensitive) == 0)
            return index;
    return -1;
}

int SourceState::indexOf(const ColumnRef& column) const {
    // A number is passed on unchecked; the range is looked at where the column is used.
    if (column.number)
        return *column.number;
    // An empty name is not looked up, because it would match the first column that has no name.
    const int index = column.name.isEmpty() ? -1 : indexOfName(column.name);
    if (index < 0)
        throw core::Error("Feld/Spaltename '" + column.name + "' konnte nicht gefunden werden.");
    return index;
}

// The index of a column without a recordset is -1, so callers make sure of the column's type
// first, as isKey does.
corelib::IZqRecordset& SourceState::recordsetOf(int index) {
    return *checkedAt(recordsets, column(index).nZqRsIndex);
}

// The pointer is only lent; the recordset belongs to `recordsets`.
corelib::IZqRecordset* SourceState::firstRecordset() {
    return firstRecordsetColumn < 0 ? nullptr : &recordsetOf(firstRecordsetColumn);
}

// The key fields are the first ones of a record: with a KeyCount of 2, positions 0 and 1 are keys.
// The type is tested first because only a recordset column has a recordset to ask.
bool SourceState::isKey(int index) {
    return column(index).eType == dstZQRecordset && column(index).lVarPos < recordsetOf(index).KeyCount();
}

// A row count set by hand wins, even 0, since only a negative one means unset. Then the block of
// the first recordset counts, then the table. A source with neither has no row count and throws.
int SourceState::countRows() {
    if (unrealRowCount >= 0)
        return unrealRowCount;
    if (const corelib::IZqRecordset* recordset = firstRecordset())
        return recordset->BlockSize();
    if (hasColumnOf(dstVariantArray))
        return countOf(table);
    throw core::Error("Zeilenanzahl kann nur für bestimmte Datenquellen zurückgegeben werden. ");
}

void SourceState::writeRecord(corelib::IZqRecordset& recordset, const FieldValues& changes, Write how) {
    // Position, count and values must be taken before the write, which can change all three.
    // Comparing them afterwards shows what became of the record.
    const int row = recordset.ActualPos();
    const int count = recordset.BlockSize();
    const corelib::Values before = recordset.Template();
    try {
        for (const auto& [position, value] : changes)
            recordset.setValue(position, value);
        how == Write::Rename ? recordset.rename() : recordset.update();
    } catch (...) {
        // What was refused must not reach the file with the next write to this record.
        recordset.setTemplate(before);
        // Passed on after the values are put back, so the caller still learns of the failure and
        // the order is not touched.
        throw;
    }

    // Rows come from the first recordset alone, so a write to another one can't shift them. For
    // the first, a rename that takes the record from row 3 to row 1 of an equally long block moves
    // row 3 to 1 in the order.
    if (&recordset != firstRecordset())
        return;
    // A key not yet in use adds a record; a changed key moves it within its block, or out of it.
    if (recordset.BlockSize() > count)
        order.rowInserted(recordset.ActualPos(), recordset.BlockSize());
    else if (recordset.BlockSize() < count)
        order.rowRemoved(row);
    else if (how == Write::Rename)
        order.rowMoved(row, recordset.ActualPos());
}

core::Variant SourceState::format(int index, const core::Variant& stored) {
    return formatValue(properties.column(index), stored, bitMaskOf(columns, index));
}

core::Variant SourceState::parse(int index, const core::Variant& shown, const core::Variant& previous) {
    return parseValue(properties.column(index), shown, previous, bitMaskOf(columns, index));
}

// Only a text can be the marker, and it must equal the column's error text exactly.
bool SourceState::isOverflowMarker(int index, const core::Variant& value) const {
    return value.isText() && value.toString() == properties.GetErrorString(index);
}

QString SourceState::errorInfo(const ColumnRef& reference, const core::Variant* value) const {
    QStringList lines = {"", "******* Info ******** ", "Index/Spalte: " + reference.text()};
    if (value)
        lines << "Eingabe/Value: '" + inputText(*value) + "'";

    // Looks the name up without indexOf, which throws for an unknown name. That would replace the
    // failure being reported by another one. An unknown column just leaves out the lines about it.
    const int index = reference.number.value_or(reference.name.isEmpty() ? -1 : indexOfName(reference.name));
    if (index >= 0 && index < countOf(columns)) {
        const DataSourceCol& source = columns[index];
        if (source.eType == dstZQRecordset && source.nZqRsIndex >= 0)
            lines << "Tabelle " + recordsets[source.nZqRsIndex]->TblName();
        lines << "Feld/Spaltenname: '" + source.sName + "'";
    }
    // The settings have their own range of columns, so this is tested apart from the source's
    // columns.
    if (index >= 0 && index <= properties.GetDimension())
        lines << "DataSourceNumber: " + QString::number(properties.DataSourceNumber(index));
    lines << "Control: " + (controlNames.isEmpty() ? properties.CtlName() : controlNames) << "***** Ende Info ***** "
          << "Eigentliche Fehlermeldung: \r\n";
    return lines.join("\r\n");
}

// Leaves the recordset standing on the row, so whatever is read or written next concerns that
// record.
void moveToRow(corelib::IZqRecordset& recordset, int row) {
    if (!recordset.goToPos(row))
        throw core::Error(QString("Zeile %1 im ZqRecordset %2 nicht gefunden").arg(row).arg(recordset.TblName()));
}

void raiseUnknownSourceType(eDataSourceType kind) {
    throw core::Error("Klasse CZQDatasource: Unbekannter Datensource-Typ " + QString::number(static_cast<int>(kind)));
}

void raiseNotSupported(eDataSourceType kind) {
    throw core::Error(core::errc::objectBase, QString("Für den eDataSourceType %1 wird diese Funktion nicht "
                                                      "unterstützt oder die Möglichkeit ist noch nicht implementiert.")
                                                  .arg(static_cast<int>(kind)));
}

}  // namespace datalink
