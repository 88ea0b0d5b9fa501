#include "platform/grid/cells/drop_list.h"

#include "platform/grid/cells/list_popup.h"
#include "platform/grid/view/characters.h"
#include "platform/grid/view/grid_view.h"

#include <QKeyEvent>
#include <QPainter>

namespace grid {
namespace {

// The arrow and a little air on either side: drop-list columns are often only a short code wide, and the code
// must stay readable while the cell is current.
constexpr int buttonWidth = 12;

void choose(GridView& view, Position at, const ListItem& item) {
    view.notify({cell_type::dropList, at, CellNotice::listChosen, item.number, item.text});
}

}  // namespace

QRect DropListType::textRect(const Cell& cell, QRect rect, bool current) {
    // The text keeps its left margin; on the right the button is margin enough.
    if (current || !(cell.style() & style::buttonOnlyWhenCurrent))
        rect.setRight(rect.right() - buttonWidth + cellMargin - 1);
    return rect;
}

void DropListType::paint(const CellCanvas& canvas, const Cell& cell) const {
    const QRect room = textRect(cell, canvas.rect, canvas.focused);
    if (room != canvas.rect)
        paintArrow(canvas.painter, {canvas.rect.right() - buttonWidth / 2.0, QRectF(canvas.rect).center().y()},
                   Qt::DownArrow);
    const bool typedInto = typing_ && typing_->at == canvas.at && typing_->match;
    paintText(canvas, room, cell, displayPart(typedInto ? typing_->match->text : cell.text()));
}

bool DropListType::press(const CellContext& context, const QRect&, QPoint, bool wasCurrent) {
    if (wasCurrent)
        open(context);
    return wasCurrent;
}

bool DropListType::key(const CellContext& context, const QKeyEvent& event) {
    const bool opens = event.key() == Qt::Key_F4 ? event.modifiers() == Qt::NoModifier
                                                 : event.key() == Qt::Key_Down && (event.modifiers() & Qt::AltModifier);
    if (opens)
        open(context);
    return opens;
}

bool DropListType::character(const CellContext& context, int code) {
    if (code == character::escape) {
        const bool wasTyping = typing_.has_value();
        endInput(context.view, false);
        return wasTyping;
    }
    if (code == character::backspace && typing_) {
        typing_->typed.chop(1);
        if (typing_->typed.isEmpty())
            typing_.reset();
        else
            typing_->match = *findByTyping(typing_->items, typing_->typed);
    } else if (code == character::backspace || (code == ' ' && !typing_)) {
        open(context);
    } else if (character::isPrintable(code)) {
        type(context, code);
    } else {
        // Ctrl+C and its kin are commands to the grid.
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
