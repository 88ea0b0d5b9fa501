/// The tooltips of a form's controls. The form may change each text before it is shown.
#pragma once

#include "datalink/settings/control_properties.h"

#include <QRect>

#include <memory>

class QObject;
class QTreeWidget;
class QWidget;

namespace uikit {

class CzqControlManager;

struct ToolTip {
    QString text;
    int width = 0;  ///< twips; with 0 the size follows from the text
    int height = 0;
};

/// A whole HTML document, as the tooltip editor writes for a formatted text. Any other is read like a label's.
bool isFormattedText(const QString& text);

/// The column's tooltip of the current level.
ToolTip GetTooltipText(const datalink::CZQCMProperties& properties, int nIndex);

/// Shows the tooltip at the mouse until that leaves `area` of the owner, or the owner. An empty text hides it.
void ShowTooltipText(const ToolTip& tip, QWidget* owner, const QRect& area = {});
void HideTooltip();
/// Only if the tooltip that is up is that of the control or of a part of it.
void HideTooltipOf(const QWidget* control);

/// `fallback` is shown if neither the settings nor the form have a text.
void ShowTooltipWithZQCMProperties(const datalink::CZQCMProperties& properties, int nIndex, CzqControlManager& manager,
                                   QWidget* control, const QString& fallback = {});

/// For the node at that point of the tree's viewport.
void ShowToolTipTreeView(QTreeWidget& tree, const QPoint& position, CzqControlManager& manager);

/// The grid cell under the mouse.
struct HoveredCell {
    int col = 0;
    int row = 0;     ///< of the data source where the cell shows one; -1 for the heading
    int column = 0;  ///< index of its settings
    QString text{};
    bool clipped = false;
    bool isList = false;    ///< has a drop-down list
    bool sortable = false;  ///< a click on the heading sorts
    bool sorted = false;    ///< by this column
    QRect area{};           ///< within the grid
};

void ShowToolTipZqTreGrd(QWidget* grid, CzqControlManager& manager, const datalink::CZQCMProperties& properties,
                         const HoveredCell& cell);

/// While the result lives, the control asks the form for its tooltip with `FetchNoZqCtrlTooltip`.
std::unique_ptr<QObject> watchUnboundControl(QWidget* control, CzqControlManager& manager);

}  // namespace uikit
