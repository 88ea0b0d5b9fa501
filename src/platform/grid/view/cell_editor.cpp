/*
 * Turns input to a line edit into calls to the grid view. Characters from keys, and single ones
 * from input methods, pass through type(), where the view may change or drop them before they
 * reach the text. Keys that end the edit are caught early in event() and make the view store or
 * cancel. Left clicks are reported at the release, because only then is it settled whether they
 * were single or double. The event handlers call the view inside its guarded(), so a failure there
 * does not escape into Qt.
 */
#include "platform/grid/view/cell_editor.h"

#include "platform/grid/view/characters.h"
#include "platform/grid/view/grid_view.h"

#include <QApplication>
#include <QPainter>

namespace grid {
namespace {

bool endsEditing(int key) {
    static constexpr int keys[] = {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                   Qt::Key_Up,  Qt::Key_Down,    Qt::Key_PageUp, Qt::Key_PageDown};
    return std::ranges::find(keys, key) != std::end(keys);
}

}  // namespace

CellEditor::CellEditor(GridView& view) : QLineEdit(view.viewport()), view_(view) {
    setFrame(false);
    setTextMargins(cellMargin / 2, 0, cellMargin / 2, 1);
    setContextMenuPolicy(Qt::PreventContextMenu);
    hide();
}

void CellEditor::open(const Cell& cell, bool masked) {
    // Set even when there is no mask: the editor is reused, and the last cell's mask would shape
    // this text.
    setInputMask(masked ? cell.mask() : QString());
    setText(cell.text());
    setFont(cell.font() ? *cell.font() : view_.font());
    const int alignment = cell.alignment();
    setAlignment(Qt::AlignVCenter | (alignment & align::center  ? Qt::AlignHCenter
                                     : alignment & align::right ? Qt::AlignRight
                                                                : Qt::AlignLeft));
    doubleClicked_ = false;
    sinceOpening_.start();
    show();
    setFocus();
    selectAll();
}

void CellEditor::type(int code) {
    // The code is passed by reference. If it comes back as 0, no case below matches and nothing is
    // typed.
    view_.editorCharacter(code);
    // The hook may have ended the edit, and then there is no text to change.
    if (!view_.isEditing())
        return;
    switch (code) {
    // Code 8 is also control('H'), so Ctrl+H deletes like Backspace.
    case character::backspace: backspace(); break;
    case character::control('A'): selectAll(); break;
    case character::control('C'): copy(); break;
    case character::control('V'): paste(); break;
    case character::control('X'): cut(); break;
    case character::control('Y'): redo(); break;
    case character::control('Z'): undo(); break;
    default:
        if (character::isPrintable(code))
            insert(QChar(code));
    }
}

bool CellEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (endsEditing(key->key()) || key->key() == Qt::Key_Escape) {
            // Before the dialog takes Enter and Escape, and the focus chain Tab.
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress rather than
            // trigger a shortcut, so the key acts just once, on the KeyPress.
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent* event) {
    view_.guarded([&] {
        if (event->key() == Qt::Key_Escape) {
            view_.cancelEdit();
        } else if (endsEditing(event->key())) {
            // If the value is refused the editor stays open, and the key must not move the grid
            // on.
            if (view_.finishEdit())
                view_.editLeftBy(*event);
        } else if (const int code = character::of(*event)) {
            type(code);
        } else if (!view_.editorKey(*event)) {
            QLineEdit::keyPressEvent(event);
        }
    });
    // The grid is the parent, and must not act on a key that the editor had no use for.
    event->accept();
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().size() != 1 || event->replacementLength() != 0)
        return QLineEdit::inputMethodEvent(event);
    // Dead keys arrive this way, and are checked like any other character.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    // Passes on the preedit text without the commit string, or the character would be inserted
    // here and again by type().
    QLineEdit::inputMethodEvent(&rest);
    view_.guarded([&] { type(event->commitString().front().unicode()); });
}

void CellEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        // A right click is reported on the press; its release is ignored below.
        view_.guarded([&] { view_.clicked(view_.editorClick(*event, true)); });
        return;
    }
    QLineEdit::mousePressEvent(event);
    // If the double click interval is 400 ms, a press 250 ms after opening counts as the second
    // half of a double click, and one after 600 ms as a new click.
    doubleClicked_ = sinceOpening_.elapsed() < QApplication::doubleClickInterval();
}

void CellEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    doubleClicked_ = event->button() == Qt::LeftButton;
}

void CellEditor::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    view_.guarded([&] {
        const Click click = view_.editorClick(*event, false);
        // The exchange clears the mark, so that the next release counts as a single click again.
        if (!std::exchange(doubleClicked_, false))
            view_.clicked(click);
        else if (view_.finishEdit())
            view_.doubleClicked(click);
    });
}

void CellEditor::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(
        QPen(palette().color(QPalette::Active, QPalette::Highlight), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The pen is 2 wide and centred on its path, so an inset of 1 keeps the whole line inside the
    // widget.
    painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

}  // namespace grid
