/// The heading rows of a grid, made from its columns' settings and kept in its data source.
#pragma once

#include "datalink/settings/column_settings.h"
#include "datalink/source/source_types.h"

namespace uikit {

/// In a caption, begins its second line.
inline constexpr char captionBreak[] = "/3";

/// In square brackets; empty for a column without a unit.
QString GetColUnitText(const datalink::ColumnSettings& column);

/// From the top: the rows of group captions, one or two for the captions, one for units if there are any, and
/// an empty one for the sort arrow.
void ConfigHeaderRows(datalink::CZQCMDatasource& source, bool withSortRow);

/// The caption and the unit of each line.
void ConfigTreeHeadings(datalink::CZQCMDatasource& source);

}  // namespace uikit
