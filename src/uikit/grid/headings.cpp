/*
 * Turns the column settings held by a data source into heading rows, writing captions and joins
 * back into the same source. An ordinary grid gets group captions first, since the number of rows
 * they take decides where captions and units go. A tree grid gets one caption and one unit for
 * each of its lines.
 */
#include "uikit/grid/headings.h"

#include "datalink/source/datasource.h"
#include "platform/core/error.h"

namespace uikit {
namespace {

using namespace datalink;

/// Answers how many rows they take.
int addGroupCaptions(CZQCMDatasource& source) {
    int rows = 0;
    // The text alternates between a start column and a title, and a start of 0 opens a new heading
    // row, so the first start has to be 0. With five columns, "0/1Load/13/1Result" puts "Load"
    // over columns 0 to 2 and "Result" over 3 and 4.
    const QStringList parts = source.ZqCMProperties().HeaderJoinCols().split("/1");
    const auto startAt = [&](int part) { return part + 1 < parts.size() ? core::Variant(parts[part]).toInt() : 0; };
    for (int part = 0; part + 1 < parts.size(); part += 2) {
        const int start = startAt(part);
        if (start == 0)
            source.SetHeaderCountRows(++rows);
        const int row = rows - 1;
        // A group reaches to the next start, or to the last column if the next one opens a new row
        // or there is none.
        const int end = startAt(part + 2) > 0 ? startAt(part + 2) : source.GetCountCols();
        source.SetHeaderCaption(start, row, parts[part + 1]);
        // The first cell holds how many more columns it covers, and the covered ones hold the way
        // back to it: 2, -1, -2 for a group of three.
        source.SetHeaderJoinCol(start, row, end - start - 1);
        for (int col = start + 1; col < end; ++col)
            source.SetHeaderJoinCol(col, row, start - col);
    }
    return rows;
}

}  // namespace

QString GetColUnitText(const ColumnSettings& column) {
    // A unit set on a column of another type is ignored.
    const bool hasUnits = column.type == TypI || column.type == TypF || column.type == TypA || column.type == TypDouble;
    const QString unit = hasUnits ? column.unit.text() : QString();
    return unit.isEmpty() ? unit : '[' + unit + ']';
}

void ConfigHeaderRows(CZQCMDatasource& source, bool withSortRow) {
    const std::vector<ColumnSettings>& columns = source.ZqCMProperties().columns();
    const auto breaks = [](const ColumnSettings& column) { return column.caption.contains(captionBreak); };
    const auto hasUnit = [](const ColumnSettings& column) { return !GetColUnitText(column).isEmpty(); };

    const int upperRow = addGroupCaptions(source);
    // Captions with a break need a second row. One group row, a broken caption, units and a sort
    // row give upperRow 1, captionRow 2, unitRow 3 and five rows in all.
    const int captionRow = upperRow + (std::ranges::any_of(columns, breaks) ? 1 : 0);
    const int unitRow = captionRow + 1;
    source.SetHeaderCountRows(unitRow + (std::ranges::any_of(columns, hasUnit) ? 1 : 0) + (withSortRow ? 1 : 0));

    for (int col = 0; col < std::ssize(columns); ++col) {
        const ColumnSettings& column = columns[col];
        if (hasUnit(column))
            source.SetHeaderCaption(col, unitRow, GetColUnitText(column));
        if (!breaks(column)) {
            source.SetHeaderCaption(col, captionRow, column.caption);
            continue;
        }
        // A broken caption spans both caption rows, while one without a break stands in the lower
        // row, next to its unit.
        source.SetHeaderCaption(col, upperRow, QString(column.caption).replace(captionBreak, "\r\n"));
        source.SetHeaderJoinRow(col, upperRow, 1);
        source.SetHeaderJoinRow(col, captionRow, -1);
    }
}

void ConfigTreeHeadings(CZQCMDatasource& source) {
    source.SetHeaderCountRows(2);
    int line = 0;
    for (const ColumnSettings& column : source.ZqCMProperties().columns()) {
        // Here the first argument counts lines of the tree, and the second is 0 for the caption
        // and 1 for the unit.
        source.SetHeaderCaption(line, 0, column.caption);
        source.SetHeaderCaption(line++, 1, GetColUnitText(column));
    }
}

}  // namespace uikit
