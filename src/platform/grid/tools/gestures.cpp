/*
 * Adds mouse, keyboard and drag behaviour to a grid from outside, through event filters. `Gesture`
 * filters the events of the view and its viewport and hands them to `handle`, whose true stops an
 * event while false lets it go on to the grid. Some gestures keep state between events, such as
 * the pressed column or the number of key repeats.
 */
#include "platform/grid/tools/gestures.h"

#include "platform/grid/tools/cell_text.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>

namespace grid {

Gesture::Gesture(GridView& view) : view_(view) {
    view.installEventFilter(this);
    view.viewport()->installEventFilter(this);
}

bool Gesture::eventFilter(QObject* watched, QEvent* event) {
    // What the viewport leaves unused comes again through the view, in other coordinates.
    const bool ofKeyboard = event->type() == QEvent::KeyPress || event->type() == QEvent::ContextMenu;
    bool used = false;
    if (watched != &view_ || ofKeyboard)
        view_.guarded([&] { used = handle(*event); });
    return used;
}

ContextMenuGesture::ContextMenuGesture(GridView& view, QMenu& menu, std::function<bool(const Hit&)> opening)
    : Gesture(view), menu_(menu), opening_(std::move(opening)) {}

bool ContextMenuGesture::handle(QEvent& event) {
    if (event.type() != QEvent::ContextMenu)
        return false;
    const auto& request = static_cast<QContextMenuEvent&>(event);
    // A request from the keyboard has no useful pointer position, so the menu opens at the middle
    // of the current cell.
    const QPoint point = request.reason() == QContextMenuEvent::Keyboard
                             ? view_.cellRect(view_.current()).center()
                             : view_.viewport()->mapFromGlobal(request.globalPos());
    // `opening_` runs before the test for an empty menu, so it can still fill the menu.
    if (opening_(view_.hitAt(point)) && !menu_.isEmpty())
        menu_.popup(view_.viewport()->mapToGlobal(point));
    return true;
}

DropGesture::DropGesture(GridView& view, Accepts accepts) : Gesture(view), accepts_(std::move(accepts)) {
    // Without this Qt sends the viewport no drag events.
    view.viewport()->setAcceptDrops(true);
}

DropGesture::~DropGesture() {
    view_.viewport()->setAcceptDrops(false);
}

bool DropGesture::handle(QEvent& event) {
    const QEvent::Type type = event.type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    // Qt's enter and move events derive from `QDropEvent`, so one cast serves all three.
    auto& drop = static_cast<QDropEvent&>(event);
    const Phase phase = type == QEvent::DragEnter ? Phase::Enter : type == QEvent::DragMove ? Phase::Over : Phase::Drop;
    const Hit hit = view_.hitAt(drop.position().toPoint());
    drop.setDropAction(Qt::CopyAction);
    // Entering is put to `accepts_` wherever it happens, because Qt sends no moves after a refused
    // enter. Moves and drops outside the cells are refused without asking.
    drop.setAccepted((phase == Phase::Enter || hit.section == Section::Cells) &&
                     accepts_(phase, *drop.mimeData(), hit.at));
    return true;
}

bool ColumnSwapGesture::handle(QEvent& event) {
    const bool pressed = event.type() == QEvent::MouseButtonPress;
    if (!pressed && event.type() != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = static_cast<QMouseEvent&>(event);
    const Hit hit = view_.hitAt(mouse.pos());
    // Any press or release ends the drag under way, even with another button or outside the
    // headings.
    const std::optional<int> from = std::exchange(dragged_, std::nullopt);
    if (mouse.button() != Qt::LeftButton || hit.section != Section::TopHeading || !view_.sheet().holdsOwnCells())
        return false;
    if (pressed) {
        dragged_ = hit.at.col;
    } else if (from && *from != hit.at.col) {
        view_.sheet().swapColumns(*from, hit.at.col);
        view_.redraw();
    }
    // The grid still gets the press and the release.
    return false;
}

bool HeldKeyGesture::handle(QEvent& event) {
    // The extra key presses sent below come through this filter too. They are not marked as
    // repeats and would set the count back to 0.
    if (event.type() != QEvent::KeyPress || sending_)
        return false;
    const auto& key = static_cast<QKeyEvent&>(event);
    if (!key.isAutoRepeat() || (key.key() != Qt::Key_Up && key.key() != Qt::Key_Down)) {
        repeats_ = 0;
        return false;
    }
    // Repeats that come too soon are swallowed and not counted.
    if (sinceMove_.isValid() && sinceMove_.elapsed() < leastIntervalMs)
        return true;
    sinceMove_.start();
    const QScopedValueRollback sending(sending_, true);
    // With `repeatsPerSpeedUp` at 10, repeats 1 to 9 add nothing, 10 to 19 one extra press and 20
    // to 29 two, besides the event itself. At 0 there is no speeding up and no division.
    for (int more = repeatsPerSpeedUp > 0 ? ++repeats_ / repeatsPerSpeedUp : 0; more > 0; --more) {
        QKeyEvent again(QEvent::KeyPress, key.key(), key.modifiers());
        QCoreApplication::sendEvent(&view_, &again);
    }
    return false;
}

void dragSelection(GridView& view) {
    auto data = std::make_unique<QMimeData>();
    data->setText(selectedText(view));
    // Qt deletes the drag object itself once the drag is over, and the drag owns its data from
    // `setMimeData` on.
    auto* drag = new QDrag(&view);
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction);
}

}  // namespace grid
