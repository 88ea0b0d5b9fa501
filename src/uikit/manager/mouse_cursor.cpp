/*
 * Sets the pointer shape on a control, and picks the shape for a column from its double-click
 * setting.
 */
#include "uikit/manager/mouse_cursor.h"

#include "gridctl/control/pictures.h"
#include "platform/core/error.h"

#include <QAbstractScrollArea>

namespace uikit {

using namespace datalink;

void SetMouseIcon(QWidget* control, ZqMouseCursor_t_ cursor) {
    if (cursor == ZqMouseCursor_Hourglass)
        throw core::Error(QString("mZqControlManager->SetMouseIcon: Enum ZqMouseCursor_t_ %1 nicht gefunden!")
                              .arg(static_cast<int>(cursor)));
    // Only the presence of the property counts, not its value. It is read before `control` is
    // redirected, as a viewport has no such property.
    const bool takesText = control->property("readOnly").isValid();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        control = area->viewport();
    control->setCursor(gridctl::mouseCursor(cursor, takesText));
}

ZqMouseCursor_t_ GetDblClickMouseCursor(const ColumnSettings& column) {
    return column.doubleClick ? ZqMouseCursor_Left2 : ZqMouseCursor_Default;
}

}  // namespace uikit
