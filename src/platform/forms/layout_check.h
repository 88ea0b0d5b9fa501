/// Finds what would look broken in a window, so that tests can say that nothing does.
#pragma once

#include <QStringList>

class QWidget;

namespace forms {

/// One line for each visible text that is cut off, control that sticks out of its parent, and pair of
/// controls that overlap. The window must have been shown.
QStringList layoutFaults(const QWidget& window);

/// Says that the widget lies over its neighbours on purpose.
void markFloating(QWidget* widget);
/// Says that the scroll area may scroll sideways on purpose: its width is held by a rule of the window, and what it
/// shows is laid out wider.
void markScrollingSideways(QWidget* area);

}  // namespace forms
