// The view's editing, focus, mouse and keyboard.
#include "platform/grid/view/cell_editor.h"
#include "platform/grid/view/characters.h"
#include "platform/grid/view/grid_view.h"

#include <QApplication>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QToolTip>

#include <cmath>

namespace grid {
namespace {

/// Menus and lists only borrow the keyboard.
bool onlyBorrowsFocus(const QWidget* widget) {
    // A null widget gives false, so when no widget of the application has the focus, followFocus
    // treats that as a real loss of focus.
    return widget && (qobject_cast<const QMenuBar*>(widget) || widget->window()->windowType() == Qt::Popup);
}

/// Keys that mean something in a grid even where a menu has the same shortcut.
bool overridesShortcut(const QKeyEvent& event) {
    return event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
           event.matches(QKeySequence::Paste) || event.key() == Qt::Key_Delete || event.key() == Qt::Key_F2 ||
           character::isPrintable(character::of(event));
}

}  // namespace

void GridView::setEditable(bool editable) {
    // Goes straight to dropEdit, so the text in an open editor is discarded and editFinishing is
    // not asked.
    if (!editable)
        dropEdit();
    editable_ = editable;
    redraw();
}

// Answers true when the editor is open on the cell. A call for the cell already being edited only
// types the character, and 0 types nothing.
bool GridView::startEdit(Position at, int character) {
    // The finishing_ test keeps code that runs inside endEdit from opening the editor while it is
    // being closed.
    if (!editable_ || finishing_ || !at.isData())
        return false;
    if (!editing_ || at != editedCell_) {
        if (!gotoCell(at))
            return false;
        // The checks below must apply to the cell the grid is on after the move, so the position
        // is read back.
        at = current();
        // mayEdit comes last, so its side effects are not triggered for a cell that is read-only
        // or has no editor.
        if (const Cell cell = fetch(at); cell.readOnly() || !typeOf(cell).opensEditor() || !mayEdit(at))
            return false;
        // Starting may have added a row, filled the cell or moved it.
        at = current();
        if (!at.isData())
            return false;
        showCell(at);
        const Cell cell = fetch(at);
        // Both fields must be set before placeEditor, which returns at once without an edit and
        // takes its rectangle from editedCell_.
        editedCell_ = at;
        editing_ = true;
        placeEditor();
        editor_->open(cell, sheet().options.maskedEdit);
        editorOpened();
    }
    if (character != 0)
        editor_->type(character);
    return true;
}

void GridView::placeEditor() {
    if (!editing_)
        return;
    // Hiding the editor of a cell that is scrolled away would cost it the focus.
    const QRect rect = cellRect(editedCell_);
    // An editor 20 px high goes to y = -20, so its last pixel row is -1, just above the visible
    // area.
    editor_->setGeometry(rect.isEmpty() ? QRect(QPoint(0, -editor_->height()), editor_->size()) : rect);
}

bool GridView::finishEdit() {
    return endEdit(false);
}

void GridView::cancelEdit() {
    endEdit(true);
}

// Answers false only when the text was refused and the editor stays open. Cell types end their own
// input first, even when no editor is open.
bool GridView::endEdit(bool cancelled) {
    // A nested call, such as one from a focus change during closing, reports success and leaves
    // the work to the outer call.
    if (finishing_)
        return true;
    const QScopedValueRollback finishing(finishing_, true);
    endCellInput(!cancelled);
    if (!editing_)
        return true;

    // This start value counts if the callback ends without assigning: a cancel still closes the
    // editor, a store keeps it open.
    bool accepted = cancelled;
    guarded([&] { accepted = editFinishing(editedCell_, editor_->text(), cancelled); });
    // editing_ is tested again because the callback may have dropped the edit itself, and then
    // there is no editor to go back to.
    if (!accepted && editing_) {
        showCell(editedCell_);
        editor_->setFocus();
        editor_->selectAll();
        return false;
    }
    dropEdit();
    redraw();
    return true;
}

bool GridView::editFinishing(Position at, const QString& text, bool cancelled) {
    if (!cancelled)
        modify(at, [&](Cell& cell) { cell.setText(text); });
    return true;
}

void GridView::endCellInput(bool store) {
    // Loops over a copy because a type receives the view and could change the list meanwhile.
    // Entries may be null.
    for (const auto& type : std::vector(cellTypes_))
        if (type)
            type->endInput(*this, store);
}

void GridView::dropEdit() {
    // Cleared before the focus moves; otherwise followFocus would see an edit in progress and hand
    // the focus back to the editor.
    if (!std::exchange(editing_, false))
        return;
    // Done before hiding, since Qt passes the focus of a hidden widget on to another one. Asking
    // the window also works while it is inactive.
    if (window()->focusWidget() == editor_)
        setFocus();
    editor_->hide();
}

void GridView::followFocus() {
    const QWidget* focus = QApplication::focusWidget();
    if (onlyBorrowsFocus(focus))
        return;
    const bool within = focus && (focus == this || isAncestorOf(focus));
    // While a cell is edited the keyboard belongs to the editor, so focus given to the grid itself
    // is passed on.
    if (within && editing_ && focus == this)
        editor_->setFocus();
    if (within == focusWithin_)
        return;
    // If the edit is refused, focusWithin_ stays true and focusLeft is not called; endEdit has
    // already put the focus back in the editor.
    if (!within && (finishing_ || holdsEdit() || !finishEdit()))
        return;
    // Updated before the callbacks, so a nested call for the same state stops at the comparison
    // above.
    focusWithin_ = within;
    viewport()->update();
    if (within)
        focusEntered();
    else
        focusLeft();
}

bool GridView::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepting the override makes Qt deliver the key as a normal KeyPress instead of
        // triggering the shortcut.
        if (overridesShortcut(*static_cast<QKeyEvent*>(event)))
            event->accept();
        break;
    case QEvent::KeyPress: {
        bool used = true;
        guarded([&] { used = handleKey(*static_cast<QKeyEvent*>(event)); });
        const int key = static_cast<QKeyEvent*>(event)->key();
        // An unused Tab goes on to the base class, which moves the focus. Other unused keys are
        // left unaccepted, so the parent gets them.
        if (!used && (key == Qt::Key_Tab || key == Qt::Key_Backtab))
            break;
        event->setAccepted(used);
        return used;
    }
    case QEvent::Resize: {
        // The base class lays out the viewport first, so redraw() and resized() run with its new
        // size.
        const bool result = QAbstractScrollArea::event(event);
        guarded([this] {
            redraw();
            resized();
        });
        flush();
        return result;
    }
    case QEvent::Show: flush(); break;
    default: break;
    }
    return QAbstractScrollArea::event(event);
}

bool GridView::handleKey(const QKeyEvent& event) {
    if (editing_) {
        // Sent to the grid by a menu command, or by a window that is not active.
        QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text());
        QCoreApplication::sendEvent(editor_, &copy);
        // Counts as used whatever the editor did with it, so the key does not act on the grid as
        // well.
        return true;
    }
    int code = character::of(event);
    bool processed = false;
    if (const Position at = current(); editable_ && at.isData()) {
        if (const Cell cell = fetch(at); !cell.readOnly()) {
            const CellContext context{*this, at, cell};
            CellType& type = typeOf(cell);
            processed = code != 0 ? type.character(context, code) : type.key(context, event);
        }
    }
    // keyPressed stands first so that it is called even when the cell type has processed the key.
    return keyPressed(event, code, processed) || processed;
}

bool GridView::viewportEvent(QEvent* event) {
    bool used = true;
    guarded([&] { used = handleMouse(event); });
    return used || QAbstractScrollArea::viewportEvent(event);
}

bool GridView::handleMouse(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: press(*static_cast<QMouseEvent*>(event), false); return true;
    case QEvent::MouseButtonDblClick: press(*static_cast<QMouseEvent*>(event), true); return true;
    case QEvent::MouseButtonRelease: release(*static_cast<QMouseEvent*>(event)); return true;
    case QEvent::MouseMove: {
        const auto& move = *static_cast<QMouseEvent*>(event);
        // Without the button held there is no drag any more, even if its release never arrived
        // here.
        if (!(move.buttons() & Qt::LeftButton))
            leftPress_.reset();
        for (const auto& type : std::vector(cellTypes_))
            if (type && editable_)
                type->pointerMoved(*this, move.pos(), move.buttons() & Qt::LeftButton);
        hover(hitAt(move.pos()));
        dragTo(move.pos());
        return true;
    }
    case QEvent::Leave: hover({}); return false;
    case QEvent::ToolTip: {
        const auto& help = *static_cast<QHelpEvent*>(event);
        showHint(hitAt(help.pos()), help.globalPos());
        return true;
    }
    default: return false;
    }
}

void GridView::press(const QMouseEvent& event, bool second) {
    Click click{hitAt(event.pos()), event.button(), event.modifiers()};
    // Taken before finishEdit and cellPressed, either of which can change the current cell.
    const bool wasCurrent = click.at == current();
    // Reset before finishEdit, so a refused edit leaves no press behind that could turn into a
    // drag or double click.
    leftPress_.reset();
    doubleClickPending_ = false;
    if (!finishEdit())
        return;
    setFocus(Qt::MouseFocusReason);
    if (click.section == Section::None)
        return;

    if (click.button == Qt::LeftButton) {
        leftPress_ = click;
        draggedRow_ = click.at.row;
        doubleClickPending_ = second;
    }
    if (click.button == Qt::LeftButton && click.section == Section::Cells) {
        if (!second)
            cellPressed(click);
        const bool plain = !(click.modifiers & (Qt::ShiftModifier | Qt::ControlModifier));
        // True only if the press really made this cell current. With Shift or Control held the
        // cell type is not asked.
        if (editable_ && plain && click.at == current()) {
            const Cell cell = fetch(click.at);
            const CellContext context{*this, click.at, cell};
            CellType& type = typeOf(cell);
            click.processed =
                !cell.readOnly() && (second ? type.doublePress(context, cellRect(click.at), event.pos())
                                            : type.press(context, cellRect(click.at), event.pos(), wasCurrent));
        }
    }
    // Copied because leftPress_ was stored before the cell type answered; a processed press does
    // not start a drag in dragTo.
    if (leftPress_)
        leftPress_->processed = click.processed;
    // A second press is held back here and reported by release as a double click.
    if (!doubleClickPending_)
        clicked(click);
}

void GridView::release(const QMouseEvent& event) {
    Click click{hitAt(event.pos()), event.button(), event.modifiers(), false};
    if (click.button == Qt::LeftButton) {
        for (const auto& type : std::vector(cellTypes_))
            if (type && editable_)
                type->released(*this);
        dragScroll_.stop();
        // Taken out before any callback runs. The double click reports where the button went down,
        // not where it was released.
        const std::optional<Click> pressed = std::exchange(leftPress_, std::nullopt);
        if (std::exchange(doubleClickPending_, false) && pressed)
            return doubleClicked(*pressed);
    }
    if (click.section != Section::None)
        clicked(click);
}

void GridView::dragTo(QPoint point) {
    dragScroll_.stop();
    // Drags follow rows only; one that began in a heading row or was processed by a cell type is
    // ignored.
    if (!leftPress_ || leftPress_->processed || leftPress_->at.row < 0)
        return;
    const int top = sheet().rows().headingExtent();
    const int bottom = top + cellArea().height() - 1;
    if (point.y() < top || point.y() > bottom) {
        const Axis& rows = sheet().rows();
        // Rows beyond the edge, plus one: 45 px above with 20 px rows gives 45 / 20 + 1 = 3, or 9
        // steps at a power of 2. The minimum of 1 prevents division by zero.
        const int distance = std::max(top - point.y(), point.y() - bottom) / std::max(rows.defaultSize(), 1) + 1;
        // Limited while still a double, because a large power could exceed the range of int.
        const int steps = static_cast<int>(std::min<double>(std::pow(distance, dragScrollPower_), rows.count()));
        scrollTo(
            {leftColumn(), rows.indexAtScrollStep(rows.scrollStepOf(topRow()) + (point.y() < top ? -steps : steps))});
        dragPoint_ = point;
        dragScroll_.start();
    }
    // Read after scrolling, so the bands are those now shown. The inner max keeps the clamp limits
    // in order when the cell area has no height.
    const std::vector<Band> rows = rowBands();
    const Band* band = bandAt(rows, std::clamp(point.y(), top, std::max(top, bottom)));
    const int row = band ? band->index : bottomRow();
    // Reports only a change of row. leftPress_ is tested again because scrolling may have reset
    // it, and the handler gets its own copy for the same reason.
    if (leftPress_ && std::exchange(draggedRow_, row) != row)
        dragged(Click(*leftPress_), row);
}

void GridView::hover(const Hit& hit) {
    if (std::exchange(hovered_, hit) != hit)
        hovered(hit);
}

void GridView::showHint(const Hit& hit, QPoint globalPoint) {
    if (const QString text = hit.section == Section::None ? QString() : hint(hit); !text.isEmpty())
        QToolTip::showText(globalPoint, text, this);
}

Click GridView::editorClick(const QMouseEvent& event, bool down) const {
    return {{Section::Editor, editedCell_}, event.button(), event.modifiers(), down};
}

}  // namespace grid
