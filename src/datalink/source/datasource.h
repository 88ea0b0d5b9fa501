/// The table behind every bound field, grid and report table. Each column is fed by a recordset field, a
/// constant, a variable, the owner or a table in memory, and has the settings that say how it is shown.
#pragma once

#include "datalink/settings/control_properties.h"
#include "datalink/source/source_types.h"

#include <QObject>
#include <QStringList>

namespace corelib {
class CZqXml;
}

namespace datalink {

struct SourceState;

/// Row numbers are shown rows unless said otherwise: sorting moves no data. A write reaches the database at
/// once. Members show their failures in the error window and then give Empty, 0, false or `noRow`; those
/// marked "throws" pass them on instead.
class CZQCMDatasource : public QObject {
    Q_OBJECT

public:
    CZQCMDatasource();
    /// The same as `SetColumns`.
    explicit CZQCMDatasource(std::vector<ColumnSettings> columns, eDataSourceType kind = dstUnknown);
    ~CZQCMDatasource() override;

    // Columns. Making them anew drops all sources, header rows and the sort order.

    /// With `dstVar` or `dstVariantArray` the columns get that source, named by their `field`.
    void SetColumns(std::vector<ColumnSettings> columns, eDataSourceType kind = dstUnknown);
    /// One column for each of the control's.
    void SetControl(const CZQCMProperties& control, eDataSourceType kind = dstUnknown);
    /// One column for each control.
    void SetControls(const std::vector<CZQCMProperties>& controls, eDataSourceType kind = dstUnknown);
    /// Leaves the settings as they are; the caller dimensions them.
    void SetCountCols(int nCountCol);
    int GetCountCols() const;
    CZQCMProperties& ZqCMProperties();
    const CZQCMProperties& ZqCMProperties() const;
    /// The code of the column's value type. Throws.
    QString GetTyp(int nIndex) const;

    /// Throws if no column has the name.
    int GetIndexCol(const ColumnRef& column) const;
    /// Ignores case; -1 if no column has the name.
    int FieldColNameToIndex(const QString& sFieldColName) const;
    void ChangeFieldColName(const ColumnRef& column, const QString& sNewName);

    // Sources. The four simple setters, `ChangeZqRecordset`, `GetDatasourceType` and `GetVarPos` throw.

    void SetDSConst(int nIndex, const core::Variant& vConst);
    void SetDSVar(int nIndex, const QString& sColName = {});
    void SetDSUnbound(int nIndex, const QString& sColName = {});
    void SetDSVariantArray(int nIndex, const QString& sColName = {});
    void SetDSZqRecordset(int nIndex, const RecordsetPtr& recordset, const QString& field);
    /// Binds all columns: to `fields`, or without them to the fields that their settings name.
    void SetDSZqRecordset(const RecordsetPtr& recordset, const QStringList& fields = {});
    /// Also for all columns that share this column's recordset.
    void ChangeZqRecordset(int nIndexCol, const RecordsetPtr& recordset);
    void SetEnumBitFieldMask(int nIndexCol, int lEnumBitFieldMask);

    RecordsetPtr GetZqRecordset(int nIndexCol) const;
    eDataSourceType GetDatasourceType(int nIndexCol) const;
    /// The field's position in its recordset.
    int GetVarPos(int nIndexCol) const;
    bool IsKey(int nIndexCol) const;
    /// Some column has been given a source other than a variable.
    bool IsBoundWithDS() const;

    /// Of a data source of constants and variables only.
    DatasourcePtr Copy() const;
    bool CompareCol(CZQCMDatasource& other, const ColumnRef& column);

    // Header rows: only kept here, for the grid. A join is the number of further cells that a cell spans,
    // or the negative distance back to the cell that covers it.

    /// Throws.
    void SetHeaderCountRows(int nCountRows);
    int GetHeaderCountRows() const;
    QString GetHeaderCaption(int nColHeader, int nRowHeader) const;
    int GetHeaderJoinCol(int nColHeader, int nRowHeader) const;
    int GetHeaderJoinRow(int nColHeader, int nRowHeader) const;
    void SetHeaderCaption(int nColHeader, int nRowHeader, const QString& sCaption);
    void SetHeaderJoinCol(int nColHeader, int nRowHeader, int nJoinCol);
    void SetHeaderJoinRow(int nColHeader, int nRowHeader, int nJoinRow);

    // Cells. Reading moves the column's recordset to the row. A write answers false after a failure, and
    // then has stored nothing; the overflow marker is never stored.

    /// As the user sees it.
    core::Variant ValueColRow(const ColumnRef& column, int nRow = currentRow);
    bool setValueColRow(const ColumnRef& column, int nRow, const core::Variant& shown);
    /// As it is stored.
    core::Variant ValueNoConv(const ColumnRef& column, int nRow = currentRow);
    bool setValueNoConv(const ColumnRef& column, int nRow, const core::Variant& stored);
    /// Column 0 of the current row, as the user sees it.
    core::Variant value();
    bool setValue(const core::Variant& shown);
    /// The column's constant or variable, unconverted. Throws.
    core::Variant Var(int lCol) const;
    void setVar(int lCol, const core::Variant& stored);

    // Rows.

    int GetCountRows() const;
    bool HasRows() const;
    /// Lets a data source of variables report this many rows; -1 ends that.
    void SetUnrealCountRows(int lUnrealCountRows);
    /// As the user sees them; no values after a failure.
    RowValues GetRowValues(int nRow);
    /// Empty elements and overflow markers leave their cells alone; the markers are made Empty in `shown`. Gives
    /// the row written, or `noRow`.
    int SetRowValues(int nRow, RowValues& shown, bool bAddNew);
    int SetRowValues(int nRow, RowValues&& shown, bool bAddNew);
    bool DeleteRow(int nRow);
    /// As stored.
    core::Variant GetDefValue(int nIndex) const;
    /// As the user sees them.
    RowValues GetDefRowValues() const;

    // Formatting; see format/value_format.h.

    core::Variant FormatData(int nIndex, const core::Variant& stored) const;
    core::Variant UnFormatData(int nIndex, const core::Variant& shown, const core::Variant& previous = {}) const;
    core::Variant FormatInput(int nIndex, const QString& sText) const;
    /// The overflow marker. Throws.
    QString GetErrorString(int nIndex) const;

    // The table in memory, with values as stored.

    void InitVariantArray(int nCountRows, bool bPreserve = true);
    /// Variables and the cells of a stored row, or of all rows.
    void InitWithDefValues(int lInitRow = allRows);
    /// These four throw.
    core::Variant VA(int lCol, int lRow) const;
    void setVA(int lCol, int lRow, const core::Variant& stored);
    core::Variant VariantArray(int lCol, int lRow) const { return VA(lCol, lRow); }
    void setVariantArray(int lCol, int lRow, const core::Variant& stored) { setVA(lCol, lRow, stored); }
    /// The whole table, row by row in stored order.
    void SetVariantArray(std::vector<RowValues> rows);
    std::vector<RowValues> GetVariantArray() const;
    /// The first row whose `columns` hold `values`, ignoring case.
    int FindVariantArray(const std::vector<int>& columns, const RowValues& values) const;
    /// The first row with the column's largest or smallest value.
    int SearchSpecRow(const ColumnRef& column, SearchSpecRow_t_ which);

    // Order and current row.

    /// Ascending, the most significant key first. The empty name ends the sort.
    void Sort(const ColumnRef& key);
    void Sort(std::initializer_list<ColumnRef> keys) { Sort(std::vector(keys)); }
    void Sort(const std::vector<ColumnRef>& keys);
    /// Again by the last keys.
    void Sort();
    /// After records have come or gone past the data source: sorts again if it was sorted by keys.
    void RenewOrder();
    /// Shown row to stored row. Throws.
    int SortRowToRow(int nSortRow) const;
    /// Stored row to shown row. Throws.
    int RowToSortRow(int nRow) const;

    /// An order of the caller's: begin, give each stored row its place, end.
    void BeginnSelfMadeSort();
    void SetRowSelfMadeSort(int lRow, int lSelfSortRow);
    void EndSelfMadeSort();

    void SetActualRow(int nRow);
    int GetActualRow() const;
    /// The stored row whose key field has the value, as the user sees it.
    int GetRowOfKeyValue(int col, const core::Variant& shown);

    // XML. `sBranch` is a path of branch names below the root.

    static constexpr QChar ZqXMLBranchSep = u'/';
    void WriteToZqXML(corelib::CZqXml& xml, const QString& sBranch);
    /// False if the branch is missing; with `bNoBranchDefValue` the values then are the defaults.
    bool ReadFromZqXML(corelib::CZqXml& xml, const QString& sBranch, bool bNoBranchDefValue = true);

Q_SIGNALS:
    // For the owner of unbound columns, with stored rows and stored values. Connect directly.

    /// The owner fills in the elements of its columns.
    void UnboundDataGet(int nRow, datalink::RowValues& arrRowValues);
    /// Empty elements carry no value.
    void UnboundDataSet(int nRow, datalink::RowValues& arrRowValues, bool bAddNew);
    void UnboundDelete(int nRow);

private:
    /// The work of `SetControl` and `SetControls`, which both name it so.
    void SetControl(const std::vector<CZQCMProperties>& controls, eDataSourceType kind);
    /// The work of `GetCountRows`, under the name its failures have always carried.
    int GetRowCount() const;

    std::unique_ptr<SourceState> state_;
};

}  // namespace datalink
