/// Walks a window with Tab or Shift+Tab as a keyboard user does, and says where the focus went wrong.
#pragma once

#include "platform/grid/view/grid_view.h"
#include "support/windows.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSet>

namespace testing_support {

/// The widget that takes the focus when `widget` is given it.
inline QWidget* focusTarget(QWidget* widget) {
    while (widget && widget->focusProxy())
        widget = widget->focusProxy();
    return widget;
}

/// A short name for a message: the widget's own name or the class, with the names of its named parents.
inline QString describe(const QWidget* widget) {
    if (!widget)
        return "nothing";
    QStringList names;
    for (const QWidget* at = widget; at && names.size() < 3; at = at->parentWidget())
        if (!at->objectName().isEmpty() && !at->objectName().startsWith("qt_"))
            names << at->objectName();
    const QString own = widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")
                            ? QString(widget->metaObject()->className()) + " in "
                            : QString();
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const QString caption = button && !button->text().isEmpty() ? " \"" + button->text() + "\"" : QString();
    return own + names.join(" < ") + caption;
}

/// Tab enters a group of option buttons only at its chosen one: the group counts as one stop, its first button.
inline QWidget* stopOf(QWidget* widget) {
    auto* option = qobject_cast<QRadioButton*>(widget);
    if (option && option->group() && option->group()->exclusive()) {
        for (QAbstractButton* member : option->group()->buttons())
            if (member->isVisible() && member->isEnabled())
                return member;
    }
    if (!option || !option->autoExclusive() || !option->parentWidget())
        return widget;
    for (QRadioButton* sibling : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (sibling->autoExclusive() && sibling->isVisible() && sibling->isEnabled())
            return sibling;
    return widget;
}

/// Whether `widget` is a grid's own: the editor it opens in a cell stands for the grid, whose cells Tab walks.
inline bool inGrid(const QWidget& area, const QWidget* widget) {
    for (const QWidget* around = widget->parentWidget(); around && around != &area; around = around->parentWidget())
        if (qobject_cast<const grid::GridView*>(around))
            return true;
    return false;
}

/// The controls of `area` that a user can reach with the keyboard: shown, enabled and taking the focus by Tab,
/// in the order of the window's focus chain. A grid without rows shows no cursor, so a window may pass it over.
inline QList<QWidget*> tabStops(const QWidget& area) {
    QList<QWidget*> stops;
    QWidget* widget = const_cast<QWidget&>(area).nextInFocusChain();
    for (int guard = 0; widget != &area && guard < 100000; widget = widget->nextInFocusChain(), ++guard) {
        if (!area.isAncestorOf(widget) || focusTarget(widget) != widget || inGrid(area, widget))
            continue;
        const auto* grid = qobject_cast<const grid::GridView*>(widget);
        if (grid && grid->sheet().rowCount() == 0)
            continue;
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !stops.contains(stopOf(widget)))
            stops << stopOf(widget);
    }
    return stops;
}

/// A grid takes Tab from cell to cell and lets it go at its last cell: so many presses in one control are no fault.
inline constexpr int cellsWalked = 120;

/// What pressing Tab (or Shift+Tab when `backwards`) from `start` found inside `area`: one line per fault.
/// The focus must never rest on a hidden or disabled control, never leave `area`, never stay where it was, and
/// must reach every control of `tabStops` before it comes round again. The walk itself may change the window:
/// Tab through a list's cells moves its current row, and the fields of the row it ends on, such as the row for a
/// new entry, may be locked. So a control counts as missed only if it is still a stop when the walk ends.

inline QStringList tabTour(QWidget& area, QWidget& start, bool backwards) {
    QStringList faults;
    const QList<QWidget*> stops = tabStops(area);
    const QSet<QWidget*> expected(stops.begin(), stops.end());
    start.setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    settle();
    QSet<QWidget*> reached;
    QWidget* before = QApplication::focusWidget();
    int staying = 0;
    // Twice round is enough for any focus cycle that reaches everything once.
    const int presses = 2 * static_cast<int>(expected.size()) + 2 * cellsWalked;
    for (int press = 0; press < presses && reached.size() < expected.size(); ++press) {
        testing_support::press(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                               backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* focus = QApplication::focusWidget();
        const QString where =
            QString(backwards ? "Shift+Tab" : "Tab") + " from " + describe(before) + " to " + describe(focus);
        if (!focus || !area.isAncestorOf(focus)) {
            faults << where + ": leaves the window";
            break;
        }
        if (!focus->isVisible() || !focus->isEnabled())
            faults << where + ": a hidden or disabled control";
        staying = focus == before ? staying + 1 : 0;
        if (staying > cellsWalked) {
            faults << where + ": the focus stays";
            break;
        }
        // An editor that a control opens in itself stands for that control.
        QWidget* stop = stopOf(focus);
        for (QWidget* around = focus; !expected.contains(stop) && around; around = around->parentWidget())
            if (expected.contains(around))
                stop = around;
        if (expected.contains(stop))
            reached.insert(stop);
        before = focus;
    }
    const QList<QWidget*> after = tabStops(area);
    for (QWidget* missed : expected - reached)
        if (after.contains(missed))
            faults << QString(backwards ? "Shift+Tab" : "Tab") + " never reaches " + describe(missed);
    faults.sort();
    return faults;
}

}  // namespace testing_support
