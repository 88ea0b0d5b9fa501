// A data source in a branch of an XML document: one leaf per column, inside one branch "Row" per row if it
// has rows.
#include "corelib/xml/document.h"
#include "datalink/format/value_format.h"
#include "datalink/source/datasource.h"
#include "datalink/source/source_state.h"

namespace datalink {
namespace {

using corelib::CZqXml;

// Splitting an empty text would give one empty name, so it is refused first. The result therefore
// has at least one name, which takeLast in WriteToZqXML relies on.
QStringList pathOf(const QString& branch) {
    if (branch.isEmpty())
        throw core::Error("Keinen Zweig angeben");
    return branch.split(CZQCMDatasource::ZqXMLBranchSep);
}

void refuseBitFields(const CZQCMDatasource& source, const char* message) {
    for (int column = 0; column < source.GetCountCols(); ++column)
        if (source.ZqCMProperties().EnumTyp(column) == TypBF)
            throw core::Error(message);
}

/// Of the sources with rows only the table in memory is exchanged.
bool canExchange(const CZQCMDatasource& source, int column) {
    // A source without rows may exchange columns of any type. With rows, constants, variables and
    // recordset fields are refused.
    const eDataSourceType kind = source.GetDatasourceType(column);
    return !source.HasRows() || kind == dstVariantArray || kind == dstUnbound;
}

// Each column needs a name that is more than blanks, because the name becomes the name of its
// leaf.
void requireWritable(const CZQCMDatasource& source, const SourceState& state) {
    refuseBitFields(source, "eTyp.TypBF kann nicht im XML abspeichert werden");
    for (int column = 0; column < source.GetCountCols(); ++column) {
        if (state.columns[column].sName.trimmed().isEmpty())
            throw core::Error(QString("Die Spalte %1 hat keinen Namen").arg(column));
        if (!canExchange(source, column))
            throw core::Error(
                QString("Die Spalte %1 hat einen eDataSourceType, der sich nicht als XML abspeichern lässt")
                    .arg(column));
    }
}

// Names are not checked here, unlike for writing, since a column without a matching leaf is simply
// not filled.
void requireReadable(const CZQCMDatasource& source) {
    refuseBitFields(source, "eTyp.TypBF kann nicht aus XML gelesen werden");
    for (int column = 0; column < source.GetCountCols(); ++column)
        if (!canExchange(source, column))
            throw core::Error(QString("Die Spalte %1 hat einen eDataSourceType, für den sich keine Daten aus einem "
                                      "XML lesen lassen.")
                                  .arg(column));
}

// The leaves lead, not the columns: a leaf that names no column is skipped, and a column without a
// leaf keeps what it held before. That is why the caller sets the defaults first.
void readLeaves(CZQCMDatasource& source, const CZqXml& xml, int row) {
    xml.forEachLeave([&](const QString& name, const core::Variant& value) {
        if (const int column = source.FieldColNameToIndex(name); column >= 0)
            source.setValueNoConv(column, row,
                                  TextToTypedValue(source.ZqCMProperties().column(column), value.toString()));
    });
}

}  // namespace

void CZQCMDatasource::WriteToZqXML(CZqXml& xml, const QString& sBranch) {
    const auto writeLeaves = [&](int row) {
        for (int column = 0; column < GetCountCols(); ++column)
            if (GetDatasourceType(column) != dstUnbound)
                xml.addLeave(state_->columns[column].sName, ValueNoConv(column, row));
    };
    core::guarded([&] {
        QStringList path = pathOf(sBranch);
        // Runs before the document is touched, so a refused source leaves it unchanged.
        requireWritable(*this, *state_);

        // The last name is the branch to be written and the names before it are its parents. For
        // the path A, B, C, branches A and B are entered or made, and C is replaced.
        const QString ownBranch = path.takeLast();
        xml.reset();
        for (const QString& name : std::as_const(path))
            if (!xml.getFirstBranch(name))
                xml.pushBranch(name);
        // An older branch of the same name goes first, or its leaves and rows would mix with the
        // new ones.
        if (xml.getFirstBranch(ownBranch))
            xml.delCurBranch();
        xml.pushBranch(ownBranch);

        // Without rows the leaves of the current record stand directly in the branch, with no
        // "Row" level between. ReadFromZqXML expects the same two layouts.
        if (!HasRows())
            return writeLeaves(currentRow);
        for (int row = 0, count = GetCountRows(); row < count; ++row)
            xml.addBranch("Row", row, [&] { writeLeaves(row); });
    });
}

bool CZQCMDatasource::ReadFromZqXML(CZqXml& xml, const QString& sBranch, bool bNoBranchDefValue) {
    return guardedOr(false, [&] {
        const QStringList path = pathOf(sBranch);
        xml.reset();
        for (const QString& name : path) {
            if (xml.getFirstBranch(name))
                continue;
            // A missing branch is no error. The result is false either way, and the flag only
            // decides whether the defaults are set.
            if (bNoBranchDefValue)
                InitWithDefValues();
            return false;
        }
        // Asked only once the branch is found, so a missing branch gives false even for a source
        // that could not be read.
        requireReadable(*this);

        if (!HasRows()) {
            InitWithDefValues();
            readLeaves(*this, xml, currentRow);
            return true;
        }
        // The number of branches decides the number of rows. The table must have its rows before
        // defaults can go into them, and the defaults must be there before the leaves overwrite
        // them.
        const int count = xml.getBranchCount();
        InitVariantArray(count);
        InitWithDefValues();
        xml.takeFirstBranch();
        // The row number and the position in the document advance together. A row's place among
        // the branches counts, not the number written with it.
        for (int row = 0; row < count; ++row, xml.takeNextBranch())
            readLeaves(*this, xml, row);
        return true;
    });
}

}  // namespace datalink
