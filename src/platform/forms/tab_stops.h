/// Tab key orders of a window's parts: the widgets the key stops at within a part, and moving along them.
#pragma once

#include <QList>

class QWidget;

namespace forms {

/// The widgets inside `area` that the Tab key can give the focus to now, in the window's focus order. A widget
/// that hands its focus to another counts through that other one.
QList<QWidget*> tabStopsIn(const QWidget& area);

/// The stop among `stops` that holds the focus or has it inside, or -1.
int focusedStop(const QList<QWidget*>& stops);

/// Gives the focus to the first or, with `last`, the last tab stop of `area`; false when it has none.
bool focusStopOf(QWidget& area, bool last = false);

/// Moves the focus to the stop after, or before, the one that holds it, and from the end round to the start;
/// false when there is no stop.
bool cycleFocus(const QList<QWidget*>& stops, bool next);

}  // namespace forms
