#include "platform/grid/cells/drop_list.h"

#include "platform/grid/cells/list_popup.h"
#include "platform/grid/view/characters.h"
#include "platform/grid/view/grid_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

namespace grid {
namespace {

/// px of the arrow on the button: three lines of 5, 3 and 1.
constexpr int arrowWidth = 5;
constexpr int arrowHeight = 3;
/// px between the cell's edge and its button, where the mark of the current cell goes.
constexpr int buttonInset = 2;

QRect buttonIn(const QRect& cell) {
    const int width = DropListType::buttonWidth();
    return {cell.right() - buttonInset - width + 1, cell.top() + buttonInset, width, cell.height() - 2 * buttonInset};
}

void choose(GridView& view, Position at, const ListItem& item) {
    view.notify({cell_type::dropList, at, CellNotice::listChosen, item.number, item.text});
}

}  // namespace

int DropListType::buttonWidth() {
    return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) / 2;
}

QRect DropListType::textRect(const Cell& cell, QRect rect, bool current) {
    if (current || !(cell.style() & style::buttonOnlyWhenCurrent))
        rect.setRight(rect.right() - buttonInset - buttonWidth() - 1);
    return rect;
}

void DropListType::paint(const CellCanvas& canvas, const Cell& cell) const {
    // A cell that takes no input offers no button, not even as the current cell: its list would open nothing.
    const QRect room = textRect(cell, canvas.rect, canvas.focused && !cell.readOnly());
    if (room != canvas.rect) {
        QPainter& painter = canvas.painter;
        const QRect button = buttonIn(canvas.rect);
        const QBrush face = canvas.palette.button();
        qDrawWinButton(&painter, button, canvas.palette, buttonDown_ && canvas.focused, &face);
        painter.save();
        painter.setPen(canvas.palette.color(QPalette::Button));
        painter.drawLine(button.left() - 1, button.top(), button.left() - 1, button.bottom());
        painter.setPen(Qt::black);
        const int x = button.left() + (buttonWidth() - arrowWidth) / 2;
        const int y = button.top() + (button.height() - arrowHeight) / 2;
        painter.drawLine(x, y, x + arrowWidth - 1, y);
        painter.drawLine(x + 1, y + 1, x + arrowWidth - 2, y + 1);
        painter.drawPoint(x + 2, y + 2);
        painter.restore();
    }
    const bool typedInto = typing_ && typing_->at == canvas.at && typing_->match;
    paintText(canvas, room, cell, displayPart(typedInto ? typing_->match->text : cell.text()));
}

bool DropListType::press(const CellContext& context, const QRect& rect, QPoint, bool wasCurrent) {
    if (!wasCurrent)
        return false;
    buttonRect_ = rect.adjusted(rect.width() - buttonInset - buttonWidth(), 0, 0, 0);
    buttonDown_ = true;
    context.view.viewport()->update();
    open(context);
    // An open list draws the button raised again; one that had nothing to show leaves it until the release.
    if (list_)
        buttonDown_ = false;
    return true;
}

bool DropListType::doublePress(const CellContext& context, const QRect& rect, QPoint point) {
    // A double click on the text is the grid's; only one on the button opens the list.
    return point.x() >= buttonIn(rect).left() && press(context, rect, point, true);
}

void DropListType::pointerMoved(GridView& view, QPoint point, bool leftHeld) {
    if (!leftHeld || buttonRect_.isNull())
        return;
    const bool wasDown = std::exchange(buttonDown_, buttonRect_.contains(point));
    if (wasDown != buttonDown_)
        view.viewport()->update();
}

void DropListType::released(GridView& view) {
    buttonRect_ = {};
    if (std::exchange(buttonDown_, false))
        view.viewport()->update();
}

bool DropListType::key(const CellContext& context, const QKeyEvent& event) {
    const bool opens = event.key() == Qt::Key_F4 ? event.modifiers() == Qt::NoModifier
                                                 : event.key() == Qt::Key_Down && (event.modifiers() & Qt::AltModifier);
    if (opens)
        open(context);
    return opens;
}

bool DropListType::character(const CellContext& context, int code) {
    // Enter and Tab move on, and leaving the cell takes what was typed.
    if (code == 0 || code == '\r' || code == '\t')
        return code == 0;
    if (code == character::escape) {
        // Escape drops what was typed. With nothing typed the cell has no use for it, and it goes on to the window,
        // which may be a dialog that Escape closes.
        if (!typing_)
            return false;
        endInput(context.view, false);
    } else if (code == character::backspace) {
        // Neither a letter nor a command of the list: what was typed stands.
    } else if (code < ' ' || (code == ' ' && !typing_)) {
        open(context);
    } else if (character::isPrintable(code)) {
        type(context, code);
    } else {
        return false;
    }
    context.view.viewport()->update();
    return true;
}

void DropListType::type(const CellContext& context, int code) {
    if (!typing_)
        typing_ = Typing{context.at, context.view.listItems(context.at, context.cell)};
    typing_->typed += QChar(code);
    if (const ListItem* found = findByTyping(typing_->items, typing_->typed))
        typing_->match = *found;
    else
        open(context);
}

void DropListType::endInput(GridView& view, bool store) {
    if (list_)
        list_->close();
    const std::optional<Typing> typing = std::exchange(typing_, std::nullopt);
    if (!typing)
        return;
    view.viewport()->update();
    if (store && typing->match)
        choose(view, typing->at, *typing->match);
}

void DropListType::open(const CellContext& context) {
    GridView& view = context.view;
    const QString preselected = typing_ && typing_->match ? typing_->match->text : context.cell.text();
    endInput(view, false);
    ListItems items = view.listItems(context.at, context.cell);
    if (items.empty())
        return;
    view.notify({cell_type::dropList, context.at, CellNotice::listOpening});
    view.showCell(context.at);

    auto* list = new ListPopup(&view, std::move(items), [&view, at = context.at](const ListItem& item) {
        view.guarded([&] { choose(view, at, item); });
    });
    list_ = list;
    list->setFont(context.cell.font() ? *context.cell.font() : view.font());
    const QRect cell = view.cellRect(context.at);
    list->open(QRect(view.viewport()->mapToGlobal(cell.topLeft()), cell.size()), preselected);
}

}  // namespace grid
