/*
 * Drops a window of entries from a cell and hands the chosen one to a callback. open() fills,
 * places and shows it; event() and keyPressEvent() then take the input until the user chooses,
 * cancels or clicks elsewhere. Rows stand in the order of items_, so a row number is also an index
 * into items_. Closing deletes the object, so it has to be created with new.
 */
#include "platform/grid/cells/list_popup.h"

#include "platform/grid/view/characters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

namespace grid {
namespace {

// The 1 px border from the style sheet, top and bottom together.
constexpr int frameExtent = 2;
constexpr int linePadding = 6;

}  // namespace

QRect listPlacement(const QRect& cell, const QRect& screen, int lineHeight, int count, int width) {
    const auto heightIn = [&](int room) {
        const int whole = lineHeight * count + frameExtent;
        // A list too long for the room is cut to whole lines: with 150 px of room and lines of 20
        // px, ten entries get 7 * 20 + 2 = 142 px.
        return whole <= room ? whole : room / lineHeight * lineHeight + frameExtent;
    };
    const int below = heightIn(screen.bottom() - cell.bottom());
    const int above = heightIn(cell.top() - screen.top());
    QRect list = cell;
    // With no room for a line on either side, the list keeps the cell's own top and height and so
    // covers it.
    if (std::max(below, above) > lineHeight) {
        list.setHeight(std::max(below, above));
        // On a tie the list goes below. QRect::bottom() is the last row inside the cell, hence the
        // + 1.
        list.moveTop(below >= above ? cell.bottom() + 1 : cell.top() - above);
    }
    list.setWidth(std::min(std::max(cell.width(), width), screen.width()));
    // The width was cut to the screen's first; otherwise the upper bound could fall below the
    // lower one, which std::clamp does not allow.
    list.moveLeft(std::clamp(list.left(), screen.left(), screen.right() + 1 - list.width()));
    return list;
}

ListPopup::ListPopup(QWidget* parent, ListItems items, std::function<void(const ListItem&)> chosen)
    : QListWidget(parent), items_(std::move(items)), chosen_(std::move(chosen)) {
    setWindowFlags(Qt::Popup);
    setAttribute(Qt::WA_DeleteOnClose);
    // Else the press on the cell that closes the list would open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setStyleSheet("QListWidget { border: 1px solid palette(mid) }");
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    // The selection moves by click and keys alone: a pointer that only passes over the list leaves it.
    connect(this, &QListWidget::itemClicked, this, &ListPopup::choose);
}

void ListPopup::open(const QRect& cell, const QString& preselected) {
    const int lineHeight = fontMetrics().height() + linePadding;
    int width = 0;
    for (const ListItem& item : items_) {
        auto* entry = new QListWidgetItem(unescaped(item.text), this);
        entry->setSizeHint({0, lineHeight});
        width = std::max(width, fontMetrics().horizontalAdvance(" " + entry->text() + " "));
    }
    // Room for the scroll bar is added even if all lines fit, as the height is settled only in
    // listPlacement().
    width += frameExtent + linePadding + verticalScrollBar()->sizeHint().width();
    setGeometry(listPlacement(cell, parentWidget()->screen()->availableGeometry(), lineHeight, count(), width));
    show();
    setFocus(Qt::PopupFocusReason);
    // Compares the stored text, not the unescaped one that the entries show.
    const auto found = std::ranges::find(items_, preselected, &ListItem::text);
    setCurrentRow(found == items_.end() ? 0 : static_cast<int>(found - items_.begin()));
}

bool ListPopup::event(QEvent* event) {
    // Only a mouse event may be taken as one.
    const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Outside the list the release decides: until then the press changes nothing.
        if (rect().contains(mouse()->position().toPoint()))
            break;
        // Only a left press arms the closing. The release of a press made before the list opened
        // finds this false and does not close it.
        pressedOutside_ = mouse()->button() == Qt::LeftButton;
        return true;
    case QEvent::MouseButtonRelease:
        if (rect().contains(mouse()->position().toPoint()) || !std::exchange(pressedOutside_, false))
            break;
        closeOver(QApplication::widgetAt(mouse()->globalPosition().toPoint()));
        return true;
    case QEvent::KeyPress:
        // Tab is a control character, which the list ignores.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab)
            return true;
        break;
    default: break;
    }
    return QListWidget::event(event);
}

void ListPopup::closeOver(QWidget* under) {
    // Fetched before close(), which also schedules the deletion of this object. That deletion
    // waits for the event loop, so window() can still be called below.
    QWidget* grid = parentWidget();
    close();
    // Over the grid the focus goes back to it; over another window that window takes it.
    while (under && !under->isWindow() && !(under->focusPolicy() & Qt::ClickFocus))
        under = under->parentWidget();
    // The climb may end at a window that takes no focus by click, so the policy is tested once
    // more. Without a widget of this application under the pointer nothing is left to do.
    if (under && under != grid && !grid->isAncestorOf(under) && under->window() != window() &&
        (under->focusPolicy() & Qt::ClickFocus)) {
        under->window()->activateWindow();
        under->setFocus(Qt::MouseFocusReason);
    }
}

void ListPopup::keyPressEvent(QKeyEvent* event) {
    const int code = character::of(*event);
    // A space picks a blank entry but is part of the search on any other.
    const bool onBlankEntry = currentRow() >= 0 && displayPart(items_[currentRow()].text).isEmpty();
    if (code == character::escape || event->key() == Qt::Key_F4) {
        close();
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || (code == ' ' && onBlankEntry)) {
        choose();
    } else if (code == character::backspace || character::isPrintable(code)) {
        search(code);
    } else if (code != 0) {
        // Other control characters do nothing here.
    } else {
        // Moving by arrow keys and the like starts a new search. Shift and AltGr do not, since
        // they are held to type the next character.
        if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_AltGr)
            searched_.clear();
        QListWidget::keyPressEvent(event);
    }
    event->accept();
}

void ListPopup::choose() {
    const int row = currentRow();
    // The handler may run an event loop, in which this window is deleted.
    const auto chosen = chosen_;
    // Copied for the same reason as the handler: items_ goes away with the window. Without a
    // current row, as in an empty list, it closes and reports nothing.
    const ListItem item = row >= 0 ? items_[row] : ListItem{};
    close();
    if (row >= 0)
        chosen(item);
}

// Looks for the next entry that begins with all that was typed so far. A character that leads to
// no match stays in searched_, so later ones fail too until backspace or a navigation key.
void ListPopup::search(int code) {
    const bool backwards = code == character::backspace;
    if (backwards) {
        searched_.chop(1);
        if (searched_.isEmpty())
            return;
    } else if (code != ' ' || !searched_.isEmpty()) {
        // A space typed first is not stored; the empty search text then looks for a blank entry.
        searched_ += QChar(code);
    }
    for (int step = 0; step < count(); ++step) {
        // Begins at the current row, which stays if it still matches, and wraps round. From row 1
        // of 5 the order is 1, 2, 3, 4, 0, or backwards 1, 0, 4, 3, 2.
        const int row = (std::max(currentRow(), 0) + (backwards ? count() - step : step)) % count();
        const QString shown = displayPart(items_[row].text);
        if (searched_.isEmpty() ? shown.isEmpty() : shown.startsWith(searched_, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}

}  // namespace grid
