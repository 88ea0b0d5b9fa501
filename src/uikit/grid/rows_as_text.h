/// Rows of a grid as other programs take them from the clipboard.
#pragma once

#include "datalink/settings/enums_collection.h"
#include "datalink/source/source_types.h"

#include <functional>

namespace uikit {

/// The heading rows and then `rows`, as the user sees them. A tab ends every field and CR LF every line.
/// `entriesOf` is asked once for each list column.
QString rowsAsText(datalink::CZQCMDatasource& source, const std::vector<int>& columns, const std::vector<int>& rows,
                   const std::function<datalink::CEnumsCollection(int column)>& entriesOf);

}  // namespace uikit
