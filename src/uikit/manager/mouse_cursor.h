/// Mouse pointers that tell which clicks do something.
#pragma once

#include "datalink/settings/column_settings.h"
#include "datalink/settings/grid_support.h"

class QWidget;

namespace uikit {

/// Throws for the hourglass, which no control keeps.
void SetMouseIcon(QWidget* control, datalink::ZqMouseCursor_t_ cursor);
datalink::ZqMouseCursor_t_ GetDblClickMouseCursor(const datalink::ColumnSettings& column);

}  // namespace uikit
