/*
 * Walks the widget tree of a shown window and collects one line of text for each fault. For each
 * widget, check() compares the room that its text needs with its real size, then goes into what a
 * scroll area, grid or MDI area shows, and last tests the placed children against their parent and
 * against one another before it descends into each. Two dynamic properties, set by the mark
 * functions, excuse widgets that break a rule on purpose.
 */
#include "platform/forms/layout_check.h"

#include "platform/grid/view/grid_view.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollArea>
#include <QSizeGrip>
#include <QSplitterHandle>
#include <QTabBar>

namespace forms {
namespace {

constexpr const char* floatingProperty = "floating";
constexpr const char* sidewaysProperty = "scrollsSideways";

template <class... Kinds>
bool isOneOf(const QWidget* widget) {
    return (qobject_cast<const Kinds*>(widget) || ...);
}

// Reading by property name works on any widget, since an unknown property gives an empty string. A
// push button with the text Save becomes: QPushButton "Save".
QString describe(const QWidget* widget) {
    QString name = widget->property("text").toString() + widget->property("title").toString();
    if (name.isEmpty())
        name = widget->objectName();
    return QString("%1 \"%2\"").arg(widget->metaObject()->className(), name);
}

// Returns the least size that shows the text whole. A width of 0 means that only the height
// counts, and the default QSize of -1 × -1 never exceeds a real size, so it switches the test off.
QSize roomForText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return {};
        return label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->QLabel::sizeHint();
    }
    const QFontMetrics font = widget->fontMetrics();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // Check boxes and radio buttons need room for their indicator too, which the bare text
        // size would leave out.
        if (button->isCheckable() && !button->inherits("QToolButton") && !button->inherits("QPushButton"))
            return button->sizeHint();
        return button->icon().isNull() ? font.size(Qt::TextShowMnemonic, button->text()) : QSize();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return font.size(Qt::TextShowMnemonic, group->title());
    if (isOneOf<QLineEdit, QComboBox>(widget))
        return {0, font.height()};
    return {};
}

/// The children that the form's author has placed, without the parts of which Qt makes its controls.
QList<QWidget*> placedChildren(const QWidget* parent) {
    if (isOneOf<QComboBox, QLineEdit, QAbstractSpinBox, QTabBar, QAbstractScrollArea>(parent))
        return {};
    QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Hidden children are skipped, so of a tab widget only the page in front is checked; raise
    // each tab to check them all.
    children.removeIf([](const QWidget* child) {
        return !child->isVisible() || child->isWindow() || child->property(floatingProperty).toBool() ||
               isOneOf<QSizeGrip, QSplitterHandle, QTabBar>(child);
    });
    return children;
}

void check(const QWidget* widget, QStringList& faults) {
    const QSize needed = roomForText(widget);
    if (needed.width() > widget->width() || needed.height() > widget->height())
        faults << "clipped: " + describe(widget);

    if (const auto* area = qobject_cast<const QScrollArea*>(widget); area && area->widget()) {
        // A form may scroll down, but what lies beside the window's edge is not found by the eye.
        if (area->widget()->width() > area->viewport()->width() && !area->property(sidewaysProperty).toBool())
            faults << "scrolls sideways: " + describe(widget);
        check(area->widget(), faults);
    }
    if (const auto* table = qobject_cast<const grid::GridView*>(widget)) {
        // The scene is read only when a redraw falls due; reading it now changes nothing that the grid shows.
        const_cast<grid::GridView*>(table)->flush();
        for (const grid::Tile* tile : grid::shortenedTiles(table->scene(), table->font()))
            if (!tile->range.start.isData())
                faults << QString("shortened: heading \"%1\" of %2").arg(tile->cell.text(), describe(widget));
    }
    // placedChildren() returns nothing for scroll areas, which include the MDI area, so its
    // windows are visited here. They may overlap freely, as they are not compared.
    if (const auto* desktop = qobject_cast<const QMdiArea*>(widget))
        for (const QWidget* window : desktop->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (window->isVisible())
                check(window, faults);

    const QList<QWidget*> children = placedChildren(widget);
    for (auto child = children.begin(); child != children.end(); ++child) {
        const QRect place = (*child)->geometry();
        if (!place.isEmpty() && !widget->rect().contains(place))
            faults << "sticks out: " + describe(*child);
        // Stopping at child compares each pair once. Edges may touch: a control at x 0 with width
        // 100 ends at pixel 99 and does not meet its neighbour at x 100.
        for (auto other = children.begin(); other != child; ++other)
            if (place.intersects((*other)->geometry()))
                faults << "overlap: " + describe(*other) + " and " + describe(*child);
        check(*child, faults);
    }
}

}  // namespace

QStringList layoutFaults(const QWidget& window) {
    QStringList faults;
    check(&window, faults);
    return faults;
}

void markFloating(QWidget* widget) {
    widget->setProperty(floatingProperty, true);
}

void markScrollingSideways(QWidget* area) {
    area->setProperty(sidewaysProperty, true);
}

}  // namespace forms
