/*
 * Writes the heading rows and then the chosen rows of a data source as tab-separated text, in the
 * order of the given columns. Both go through the same line builder, so headings and values stay
 * aligned.
 */
#include "uikit/grid/rows_as_text.h"

#include "datalink/source/datasource.h"

#include <QScopeGuard>

#include <map>

namespace uikit {

using namespace datalink;

QString rowsAsText(CZQCMDatasource& source, const std::vector<int>& columns, const std::vector<int>& rows,
                   const std::function<CEnumsCollection(int)>& entriesOf) {
    QString text;
    const auto addLine = [&](const auto& field) {
        for (const int col : columns)
            text += field(col) + '\t';
        text += "\r\n";
    };
    for (int row = 0; row < source.GetHeaderCountRows(); ++row)
        addLine([&](int col) {
            // A negative join marks a cell covered by a neighbour. It gives an empty field, so
            // that a joined caption appears once and the fields after it keep their columns.
            const bool covered = source.GetHeaderJoinCol(col, row) < 0 || source.GetHeaderJoinRow(col, row) < 0;
            return covered ? QString() : source.GetHeaderCaption(col, row);
        });

    std::map<int, CEnumsCollection> lists;
    const auto field = [&](int col, const core::Variant& value) {
        const eTyp type = source.ZqCMProperties().EnumTyp(col);
        if (type == TypB || type == TypBF)
            return QString(value.toBool() ? "X" : "");
        if (type != TypEnum)
            return value.toString();
        if (!lists.contains(col))
            lists[col] = entriesOf(col);
        // A value missing from the list gives an empty field rather than its number.
        return lists[col].contains(value.toInt()) ? lists[col].GetDescription(value.toInt()) : QString();
    };
    // Reading rows may move the source's actual row, and the guard puts it back even if an
    // exception ends the export.
    const auto restore = qScopeGuard([&source, actual = source.GetActualRow()] { source.SetActualRow(actual); });
    for (const int row : rows) {
        const RowValues values = source.GetRowValues(row);
        addLine([&](int col) { return field(col, values.at(col)); });
    }
    return text;
}

}  // namespace uikit
