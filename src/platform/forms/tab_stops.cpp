/*
 * Finds the widgets of an area that the Tab key can reach and moves the focus among them. The list
 * is made afresh from the window's focus chain, so it holds for the moment of the call; a caller
 * that cycles passes such a list in.
 */
#include "platform/forms/tab_stops.h"

#include <QApplication>
#include <QWidget>

namespace forms {

QList<QWidget*> tabStopsIn(const QWidget& area) {
    const QWidget* window = area.window();
    QList<QWidget*> stops;
    // The focus chain of a window is a ring; it is walked once from the area's own place.
    QWidget* widget = const_cast<QWidget&>(area).nextInFocusChain();
    // The guard ends the walk even if the chain does not lead back to the area.
    for (int guard = 0; widget != &area && guard < 100000; widget = widget->nextInFocusChain(), ++guard) {
        if (!area.isAncestorOf(widget) || widget->focusProxy())
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window))
            stops << widget;
    }
    return stops;
}

int focusedStop(const QList<QWidget*>& stops) {
    const QWidget* focus = QApplication::focusWidget();
    for (qsizetype i = 0; focus && i < stops.size(); ++i)
        if (stops[i] == focus || stops[i]->isAncestorOf(focus))
            return static_cast<int>(i);
    return -1;
}

bool focusStopOf(QWidget& area, bool last) {
    const QList<QWidget*> stops = tabStopsIn(area);
    if (stops.isEmpty())
        return false;
    (last ? stops.back() : stops.front())->setFocus(last ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

bool cycleFocus(const QList<QWidget*>& stops, bool next) {
    if (stops.isEmpty())
        return false;
    const auto count = static_cast<int>(stops.size());
    const int at = focusedStop(stops);
    // Adding count - 1 steps back without a negative remainder: from stop 0 of 3, (0 + 2) % 3
    // gives 2. With no stop focused, the move enters at the first or the last.
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

}  // namespace forms
