/// The standard values that the value helps offer.
#pragma once

#include "uikit/components/value_help.h"
#include "uikit/grid/grid.h"

namespace uikit {

struct StandardValues {
    QString title;
    std::vector<GridColumn> columns;
    /// A row of a single text is a heading.
    std::vector<datalink::RowValues> rows;
    QString note{};
    /// The user picks a cell beyond the first column, and not a row.
    bool byCell = false;
};

StandardValues standardValues(ValueTable table);
StandardValues surfaceResistanceValues();
StandardValues transparentComponentValues();

}  // namespace uikit
