/// What a data source holds. The files `datasource_*.cpp` each add one group of its members on top of this.
/// Everything here throws, and every row is a stored row.
#pragma once

#include "corelib/records/recordset.h"
#include "datalink/checked.h"
#include "datalink/settings/control_properties.h"
#include "datalink/source/row_order.h"
#include "datalink/source/source_types.h"

namespace datalink {

/// Some routines of the data source have always spelled it so in front of their failures.
inline constexpr char olderDatasourceSpelling[] = "CZqCMDatasource";

struct DataSourceCol {
    eDataSourceType eType = dstUnknown;
    int nZqRsIndex = -1;  ///< in `SourceState::recordsets`
    QString sName;
    int lVarPos = -1;
    core::Variant vValue;  ///< the constant or variable
    int lEnumBitFieldMask = 0;
};

struct HeaderCell {
    QString sCaption;
    std::int16_t nJoinCol = 0;
    int lJoinRow = 0;
};

struct SourceState {
    CZQCMProperties properties;
    std::vector<DataSourceCol> columns;
    std::vector<RecordsetPtr> recordsets;  ///< each one once, however many columns share it
    int firstRecordsetColumn = -1;         ///< its recordset decides which rows there are
    std::vector<RowValues> table;          ///< the variant array
    int actualRow = noRow;                 ///< of `table`
    std::vector<std::vector<HeaderCell>> headerRows;
    RowOrder order;
    std::optional<std::vector<ColumnRef>> lastSortKeys;
    std::vector<int> selfMadeOrder;  ///< while it is being built
    bool bound = false;
    int unrealRowCount = -1;
    QString controlNames;

    /// Drops everything that hangs on the columns.
    void resetColumns(int count);
    void endSort();
    DataSourceCol& column(int index) { return checkedAt(columns, index); }
    bool hasColumnOf(eDataSourceType kind) const;
    int indexOfName(const QString& name) const;
    int indexOf(const ColumnRef& column) const;

    corelib::IZqRecordset& recordsetOf(int column);
    /// Null if no column is bound to a recordset.
    corelib::IZqRecordset* firstRecordset();
    bool isKey(int column);
    core::Variant& cell(int column, int row) { return checkedAt(checkedAt(table, row), column); }
    int countRows();

    /// A field position and the value to store there.
    using FieldValues = std::vector<std::pair<int, core::Variant>>;
    enum class Write { Update, Rename };
    /// Stores the recordset's current record with these changes, and keeps the shown order in step.
    void writeRecord(corelib::IZqRecordset& recordset, const FieldValues& changes, Write how);

    /// From stored to shown, and back.
    core::Variant format(int column, const core::Variant& stored);
    core::Variant parse(int column, const core::Variant& shown, const core::Variant& previous);
    bool isOverflowMarker(int column, const core::Variant& value) const;

    /// Tells in an error message which control, table and field it is about.
    QString errorInfo(const ColumnRef& column, const core::Variant* value = nullptr) const;
};

/// Throws if the block has no such row.
void moveToRow(corelib::IZqRecordset& recordset, int row);

[[noreturn]] void raiseUnknownSourceType(eDataSourceType kind);
[[noreturn]] void raiseNotSupported(eDataSourceType kind);

}  // namespace datalink
