// Columns, their sources, and the header rows.
#include "datalink/source/datasource.h"

#include "datalink/source/source_state.h"

#include <algorithm>

namespace datalink {
namespace {

// Turns the negative answer for an unknown field into an error, so callers can store the result
// without a test.
int positionOf(const corelib::IZqRecordset& recordset, const QString& field) {
    const int position = recordset.Column(field);
    if (position < 0)
        throw core::Error("Keine VarPos für das Feld " + field + " \r\nin der Tabelle " + recordset.TblName() +
                          " gefunden!");
    return position;
}

// The state lists each recordset once, and the columns hold an index into that list. Columns with
// the same recordset thus share one entry, which ChangeZqRecordset relies on.
void bindToField(SourceState& state, int index, const RecordsetPtr& recordset, const QString& field) {
    DataSourceCol& column = state.column(index);
    // Comes before the other assignments because it may throw: an unknown field leaves the column
    // as it was.
    column.lVarPos = positionOf(*recordset, field);
    column.eType = dstZQRecordset;
    column.sName = field;
    // For a new recordset find gives the end, which is already the index that push_back is about
    // to fill: 2 if there are two entries.
    column.nZqRsIndex = static_cast<int>(std::ranges::find(state.recordsets, recordset) - state.recordsets.begin());
    if (column.nZqRsIndex == countOf(state.recordsets))
        state.recordsets.push_back(recordset);
    // Keeps the smallest index bound so far, in whatever order the columns are bound; a negative
    // value means none yet.
    if (state.firstRecordsetColumn < 0 || index < state.firstRecordsetColumn)
        state.firstRecordsetColumn = index;
    state.bound = true;
}

// Sets only the kind and leaves name, value and position to the caller. Once bound is true, a
// later change to a variable does not clear it here.
DataSourceCol& setSource(SourceState& state, int index, eDataSourceType kind) {
    DataSourceCol& column = state.column(index);
    column.eType = kind;
    state.bound = state.bound || kind != dstVar;
    return column;
}

/// The settings of several controls side by side.
CZQCMProperties merged(const std::vector<CZQCMProperties>& controls) {
    for (const CZQCMProperties& control : controls) {
        // The dimension is the highest column index: below 0 there is no column, 0 means one
        // column, and more than 0 several.
        if (control.GetDimension() < 0)
            throw core::Error("Vom Control '" + control.CtlName() +
                              "' können nicht die ZqProperties\r\nerzeugt werden.");
        if (control.GetDimension() > 0 && controls.size() > 1)
            throw core::Error("Wenn mehrere Controls übergeben werden, dann dürfen dieses Controls \r\n"
                              "nicht mehrere Spalten haben (wie z. B. bei einem ZqTreGrd)");
    }
    CZQCMProperties result = controls.empty() ? CZQCMProperties() : controls.front();
    // With several controls the loop above has made sure that each has exactly one column, so
    // column 0 is all there is to take over.
    for (int index = 1; index < countOf(controls); ++index) {
        result.AppendCol();
        result.column(index) = controls[index].column(0);
    }
    return result;
}

// Takes the column first, although the cells are stored by row. Cells exist only after
// SetHeaderCountRows.
HeaderCell& headerCell(SourceState& state, int column, int row) {
    return checkedAt(checkedAt(state.headerRows, row), column);
}

}  // namespace

CZQCMDatasource::CZQCMDatasource() : state_(std::make_unique<SourceState>()) {}

CZQCMDatasource::CZQCMDatasource(std::vector<ColumnSettings> columns, eDataSourceType kind) : CZQCMDatasource() {
    SetColumns(std::move(columns), kind);
}

// Defined here because unique_ptr can delete SourceState only where the type is complete; the
// header just declares it.
CZQCMDatasource::~CZQCMDatasource() = default;

void CZQCMDatasource::SetColumns(std::vector<ColumnSettings> columns, eDataSourceType kind) {
    SetControl({CZQCMProperties::unnamedControl, std::move(columns)}, kind);
}

void CZQCMDatasource::SetControl(const CZQCMProperties& control, eDataSourceType kind) {
    SetControl(std::vector{control}, kind);
}

void CZQCMDatasource::SetControls(const std::vector<CZQCMProperties>& controls, eDataSourceType kind) {
    SetControl(controls, kind);
}

// Makes the columns anew and then gives them their sources. With dstUnknown or dstZQRecordset they
// get none here; a recordset has to follow through SetDSZqRecordset.
void CZQCMDatasource::SetControl(const std::vector<CZQCMProperties>& controls, eDataSourceType kind) {
    core::guarded([&] {
        // Merged into a local first, so that refused controls leave the present columns and
        // settings alone.
        CZQCMProperties properties = merged(controls);
        state_->resetColumns(properties.GetDimension() + 1);
        // Has to be in place before the loop below, which takes the field names from it.
        state_->properties = std::move(properties);
        QStringList names;
        for (const CZQCMProperties& control : controls)
            names << control.CtlName();
        // Stays empty for a single control, whose name the properties already hold.
        state_->controlNames = controls.size() > 1 ? names.join(", ") : QString();

        if (kind == dstConst || kind == dstUnbound)
            raiseNotSupported(kind);
        for (int index = 0; index < GetCountCols(); ++index) {
            if (kind == dstVar)
                SetDSVar(index, state_->properties.Field(index));
            else if (kind == dstVariantArray)
                SetDSVariantArray(index, state_->properties.Field(index));
        }
    });
}

void CZQCMDatasource::SetCountCols(int nCountCol) {
    core::guarded([&] { state_->resetColumns(nCountCol); });
}

int CZQCMDatasource::GetCountCols() const {
    return countOf(state_->columns);
}

CZQCMProperties& CZQCMDatasource::ZqCMProperties() {
    return state_->properties;
}

const CZQCMProperties& CZQCMDatasource::ZqCMProperties() const {
    return state_->properties;
}

QString CZQCMDatasource::GetTyp(int nIndex) const {
    return state_->properties.Typ(nIndex);
}

int CZQCMDatasource::GetIndexCol(const ColumnRef& column) const {
    return state_->indexOf(column);
}

int CZQCMDatasource::FieldColNameToIndex(const QString& sFieldColName) const {
    return state_->indexOfName(sFieldColName);
}

// In a recordset column, name and lVarPos have to fit together, so the new field is looked up
// first; if it is missing, both stay as they were. Other kinds take the name unchecked.
void CZQCMDatasource::ChangeFieldColName(const ColumnRef& column, const QString& sNewName) {
    guardedIn(olderDatasourceSpelling, [&] {
        const int index = state_->indexOf(column);
        DataSourceCol& source = state_->column(index);
        if (source.eType == dstZQRecordset)
            source.lVarPos = positionOf(state_->recordsetOf(index), sNewName);
        source.sName = sNewName;
    });
}

void CZQCMDatasource::SetDSConst(int nIndex, const core::Variant& vConst) {
    setSource(*state_, nIndex, dstConst).vValue = vConst;
}

void CZQCMDatasource::SetDSVar(int nIndex, const QString& sColName) {
    DataSourceCol& column = setSource(*state_, nIndex, dstVar);
    column.sName = sColName;
    // The variable starts with the column's default value, so the settings should be complete
    // before this call.
    column.vValue = GetDefValue(nIndex);
}

void CZQCMDatasource::SetDSUnbound(int nIndex, const QString& sColName) {
    setSource(*state_, nIndex, dstUnbound).sName = sColName;
}

void CZQCMDatasource::SetDSVariantArray(int nIndex, const QString& sColName) {
    DataSourceCol& column = setSource(*state_, nIndex, dstVariantArray);
    column.sName = sColName;
    // The table in memory has its columns in the same order as the data source, so the position is
    // the column's own index.
    column.lVarPos = nIndex;
}

void CZQCMDatasource::SetDSZqRecordset(int nIndex, const RecordsetPtr& recordset, const QString& field) {
    const auto bind = [&] {
        // Tested ahead of the other negative numbers to give its own message; binding all columns
        // is the work of the other overload.
        if (nIndex == allColumns)
            throw core::Error("Wenn nIndex = -1 ist, dann muss der Parameter vField ein Array sein.");
        if (nIndex < 0)
            throw core::Error(QString("nIndex %1 nicht möglich").arg(nIndex));
        requireSet(recordset);
        bindToField(*state_, nIndex, recordset, field);
    };
    const auto details = [&] { return state_->errorInfo(nIndex); };
    guardedWith(details, bind);
}

void CZQCMDatasource::SetDSZqRecordset(const RecordsetPtr& recordset, const QStringList& fields) {
    const auto bind = [&] {
        requireSet(recordset);
        if (!fields.isEmpty() && fields.size() != GetCountCols())
            throw core::Error("Der im Paramter vField übergeben Array entspricht nicht der Anzahl an Spalten.");
        QStringList names = fields;
        // Adds names only if no fields were given: with three columns it takes those of columns 0,
        // 1 and 2 from the settings.
        while (names.size() < GetCountCols())
            names << state_->properties.Field(countOf(names));
        // All fields must exist before the first column changes.
        for (const QString& name : std::as_const(names))
            positionOf(*recordset, name);
        // All columns move to this one recordset, so the old list goes and bindToField finds entry
        // 0 for each of them.
        state_->recordsets = {recordset};
        for (int index = 0; index < GetCountCols(); ++index)
            bindToField(*state_, index, recordset, names[index]);
    };
    const auto details = [&] { return state_->errorInfo(allColumns); };
    guardedWith(details, bind);
}

// Exchanges the shared list entry and looks up no fields. lVarPos stays, so the new recordset must
// have the bound fields at the same positions.
void CZQCMDatasource::ChangeZqRecordset(int nIndexCol, const RecordsetPtr& recordset) {
    requireSet(recordset);
    checkedAt(state_->recordsets, state_->column(nIndexCol).nZqRsIndex) = recordset;
}

void CZQCMDatasource::SetEnumBitFieldMask(int nIndexCol, int lEnumBitFieldMask) {
    const auto set = [&] {
        if (state_->properties.EnumTyp(nIndexCol) != TypBF)
            throw core::Error("Spalte ist nicht vom Typ TypBF");
        if (lEnumBitFieldMask == 0)
            throw core::Error("BitFeld-Maske 0 nicht zulässig!");
        state_->column(nIndexCol).lEnumBitFieldMask = lEnumBitFieldMask;
    };
    const auto details = [&] { return state_->errorInfo(nIndexCol); };
    guardedWith(details, set);
}

RecordsetPtr CZQCMDatasource::GetZqRecordset(int nIndexCol) const {
    return guardedOr(RecordsetPtr(), [&] {
        const int entry = state_->column(nIndexCol).nZqRsIndex;
        // A negative entry marks a column without a recordset. It has to be caught here because
        // the access below is not checked.
        if (entry < 0)
            throw core::Error(QString("Der Index %1 ist an keinen ZqRecordset gebunden").arg(nIndexCol));
        return state_->recordsets[entry];
    });
}

eDataSourceType CZQCMDatasource::GetDatasourceType(int nIndexCol) const {
    return state_->column(nIndexCol).eType;
}

int CZQCMDatasource::GetVarPos(int nIndexCol) const {
    return state_->column(nIndexCol).lVarPos;
}

bool CZQCMDatasource::IsKey(int nIndexCol) const {
    return guardedOr(false, [&] { return state_->isKey(nIndexCol); });
}

bool CZQCMDatasource::IsBoundWithDS() const {
    return state_->bound;
}

// Takes over the settings and, for constants and variables, kind and value; columns without a
// source stay so. Any other kind ends the copying, and the caller gets a null pointer instead of a
// half-filled copy.
DatasourcePtr CZQCMDatasource::Copy() const {
    auto copy = std::make_shared<CZQCMDatasource>();
    int index = 0;
    const auto copyColumns = [&] {
        copy->ZqCMProperties().Assign(allColumns, state_->properties, allColumns);
        copy->state_->resetColumns(GetCountCols());
        for (; index < GetCountCols(); ++index) {
            const DataSourceCol& column = state_->columns[index];
            if (column.eType == dstConst || column.eType == dstVar)
                setSource(*copy->state_, index, column.eType).vValue = column.vValue;
            else if (column.eType != dstUnknown)
                raiseNotSupported(column.eType);
        }
    };
    // The location is captured while Copy itself runs, so the error names Copy and not the lambda.
    // index stands outside both lambdas to tell where copying stopped.
    const auto routine = [&, where = std::source_location::current()] {
        return core::placeOf(where) + QString("(Spalte %1)").arg(index);
    };
    return guardedAs(routine, copyColumns) ? copy : nullptr;
}

// The column is looked up in this data source only, and its index serves for both, so their
// columns must stand in the same order.
bool CZQCMDatasource::CompareCol(CZQCMDatasource& other, const ColumnRef& column) {
    int index = 0;
    bool equal = false;
    const auto compare = [&] {
        index = state_->indexOf(column);
        const eDataSourceType kind = GetDatasourceType(index);
        equal = other.GetDatasourceType(index) == kind;
        // Different kinds are unequal whatever their values, and two columns without a source are
        // equal.
        if (!equal || kind == dstUnknown)
            return;
        if (kind != dstConst && kind != dstVar)
            raiseNotSupported(kind);
        // Ignores case, so "abc" equals "ABC".
        equal = core::compare(other.Var(index), Var(index), Qt::CaseInsensitive) == 0;
    };
    guardedAs(
        [&, where = std::source_location::current()] {
            return core::placeOf(where) + QString("(Spalte %1)").arg(index);
        },
        compare);
    return equal;
}

// Rows that remain keep their cells, and each new row gets one fresh cell per column: going from
// one row to three leaves row 0 alone. Without columns nothing happens, whatever the number.
void CZQCMDatasource::SetHeaderCountRows(int nCountRows) {
    if (state_->columns.empty())
        return;
    if (nCountRows < 1)
        throwOutOfRange();
    state_->headerRows.resize(nCountRows, std::vector<HeaderCell>(state_->columns.size()));
}

int CZQCMDatasource::GetHeaderCountRows() const {
    return countOf(state_->headerRows);
}

QString CZQCMDatasource::GetHeaderCaption(int nColHeader, int nRowHeader) const {
    return guardedOr(QString(), [&] {
        // Tested ahead of headerCell, so that the error can state both indexes.
        if (nColHeader >= GetCountCols() || nRowHeader >= GetHeaderCountRows())
            throw core::Error(QString("Überlauf beim Array mit den Headern: \r\nnRowHeader %1 nColHeader %2")
                                  .arg(nRowHeader)
                                  .arg(nColHeader));
        return headerCell(*state_, nColHeader, nRowHeader).sCaption;
    });
}

int CZQCMDatasource::GetHeaderJoinCol(int nColHeader, int nRowHeader) const {
    return guardedOr(0, [&] { return headerCell(*state_, nColHeader, nRowHeader).nJoinCol; });
}

int CZQCMDatasource::GetHeaderJoinRow(int nColHeader, int nRowHeader) const {
    return guardedOr(0, [&] { return headerCell(*state_, nColHeader, nRowHeader).lJoinRow; });
}

// Fills a cell that exists already; it adds no rows or columns.
void CZQCMDatasource::SetHeaderCaption(int nColHeader, int nRowHeader, const QString& sCaption) {
    core::guarded([&] { headerCell(*state_, nColHeader, nRowHeader).sCaption = sCaption; });
}

// A caption over three columns has 2 in its first cell, then -1 and -2 in the two that it covers.
// The number goes through a 16-bit conversion, whereas SetHeaderJoinRow stores its own as given.
void CZQCMDatasource::SetHeaderJoinCol(int nColHeader, int nRowHeader, int nJoinCol) {
    core::guarded([&] { headerCell(*state_, nColHeader, nRowHeader).nJoinCol = core::Variant(nJoinCol).toInt16(); });
}

void CZQCMDatasource::SetHeaderJoinRow(int nColHeader, int nRowHeader, int nJoinRow) {
    core::guarded([&] { headerCell(*state_, nColHeader, nRowHeader).lJoinRow = nJoinRow; });
}

}  // namespace datalink
