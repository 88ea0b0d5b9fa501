/*
 * Every event that can bring in text enters through `filter`, which sends single keys through
 * `typedCharacter` and `admit`, and longer texts through `insertFiltered`. Both paths keep one
 * order: the column's filter judges the text against the field as it stands, then an overflow
 * marker is cleared, and only then is the text inserted. The outcome tells the caller whether the
 * widget should still see the event. Two adapters hide the differences between Qt's line and
 * multi-line editors, so that this logic works on `state`, `select` and `insert` alone.
 */
#include "uikit/input/text_input.h"

#include "platform/core/ui.h"

#include <QClipboard>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <array>

namespace uikit {
namespace {

using datalink::ColumnSettings;

class SingleLine final : public TextInput {
public:
    explicit SingleLine(QLineEdit& edit) : edit_(edit) {
        // A completion that the user has moved away from, with the caret or a selection, is no longer the one
        // shown, even when the field comes back to the same look.
        const auto moved = [this] { forgetCompletion(); };
        watched_ = {QObject::connect(&edit_, &QLineEdit::cursorPositionChanged, &edit_, moved),
                    QObject::connect(&edit_, &QLineEdit::selectionChanged, &edit_, moved),
                    QObject::connect(&edit_, &QLineEdit::textChanged, &edit_, moved)};
    }
    // The field may outlive its binding.
    ~SingleLine() override {
        // The connections have the edit as their context and would go on calling the lambda with a
        // dangling `this`.
        for (const QMetaObject::Connection& connection : watched_)
            QObject::disconnect(connection);
    }
    SingleLine(const SingleLine&) = delete;
    SingleLine& operator=(const SingleLine&) = delete;

    bool isMultiLine() const override { return false; }
    EditState state() const override {
        // `selectionStart` is -1 in a line edit without a selection, so the caret's position takes
        // its place.
        return {edit_.text(), edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition(),
                edit_.selectionLength()};
    }
    void setText(const QString& text) override {
        if (text == edit_.text())
            return;
        edit_.setText(text);
        // Qt leaves the caret at the end after `setText`; at 0 a long text shows its beginning.
        edit_.setCursorPosition(0);
        // The field that has the focus stays ready to be typed over.
        if (edit_.hasFocus() && !edit_.isReadOnly())
            edit_.selectAll();
    }
    void select(int start, int length) override { edit_.setSelection(start, length); }
    void insert(const QString& text) override { edit_.insert(text); }
    void copy() override { edit_.copy(); }

private:
    void moveCaretTo(const QPoint& position) override { edit_.setCursorPosition(edit_.cursorPositionAt(position)); }

    QLineEdit& edit_;
    std::array<QMetaObject::Connection, 3> watched_;
};

template <class Edit>
class MultiLine final : public TextInput {
public:
    explicit MultiLine(Edit& edit) : edit_(edit) {}

    bool isMultiLine() const override { return true; }
    EditState state() const override {
        const QTextCursor cursor = edit_.textCursor();
        // Without a selection the cursor's `selectionStart` is the caret itself, so no case needs
        // to be told apart here.
        return {edit_.toPlainText(), cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart()};
    }
    void setText(const QString& text) override {
        if (text != edit_.toPlainText())
            edit_.setPlainText(text);
    }
    void select(int start, int length) override {
        QTextCursor cursor = edit_.textCursor();
        // The first call moves anchor and caret together, the second only the caret, which
        // therefore ends behind the selection.
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        edit_.setTextCursor(cursor);
    }
    void insert(const QString& text) override {
        edit_.insertPlainText(text);
        edit_.ensureCursorVisible();
    }
    void copy() override { edit_.copy(); }

private:
    void moveCaretTo(const QPoint& position) override { edit_.setTextCursor(edit_.cursorForPosition(position)); }

    Edit& edit_;
};

}  // namespace

std::unique_ptr<TextInput> TextInput::of(QWidget* edit) {
    if (auto* line = qobject_cast<QLineEdit*>(edit))
        return std::make_unique<SingleLine>(*line);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit))
        return std::make_unique<MultiLine<QPlainTextEdit>>(*plain);
    // The reference cast makes any other kind of widget fail with `std::bad_cast` here rather than
    // later.
    return std::make_unique<MultiLine<QTextEdit>>(dynamic_cast<QTextEdit&>(*edit));
}

void TextInput::complete(const EditState& proposal) {
    if (text() != proposal.text) {
        select(0, static_cast<int>(text().size()));
        insert(proposal.text);
    }
    select(proposal.selStart, proposal.selLength);
    // Recorded last, because inserting and selecting in a line edit emit the signals that forget a
    // completion. It is read back from the widget, so that later comparisons are with what the
    // field really holds.
    completion_ = state();
}

// With "Ber" typed and "lin" proposed the selection is 3, 3; it is widened to 2, 4 and deleted,
// which leaves "Be". The completion is taken out first and so serves one attempt at most.
// Comparing the whole state matters above all for multi-line fields, where no signal forgets a
// completion. At `selStart` 0 there is no typed character to take along.
bool TextInput::backspaceOverCompletion() {
    const std::optional<EditState> shown = std::exchange(completion_, std::nullopt);
    const EditState now = state();
    if (!shown || now != *shown || now.selLength == 0 || now.selStart == 0)
        return false;
    select(now.selStart - 1, now.selLength + 1);
    insert({});
    return true;
}

void TextInput::cut() {
    // The copy must come first, since inserting an empty text deletes the selection.
    copy();
    insert({});
}

void TextInput::remove() {
    // At the end of the text nothing gets selected, and the empty insertion then changes nothing.
    if (const EditState now = state(); now.selLength == 0 && now.selStart < now.text.size())
        select(now.selStart, 1);
    insert({});
}

bool TextInput::paste(const ColumnSettings& column) {
    return insertFiltered(column, QGuiApplication::clipboard()->text()) == Outcome::Inserted;
}

void TextInput::clearOverflowMarker(const ColumnSettings& column) {
    if (text() == column.overflowMarker())
        setText({});
}

QChar TextInput::typedCharacter(const QKeyEvent& key) {
    // Ctrl together with Alt is how some systems report AltGr.
    const auto held = key.modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool command = held == Qt::ControlModifier || held == Qt::AltModifier;
    // Ctrl alone or Alt alone makes the key a command, while both together still type. Keys with
    // no text or with several characters give the null character too.
    return !command && key.text().size() == 1 && IsPrintableChar(key.text().front()) ? key.text().front() : QChar();
}

QChar TextInput::admit(const ColumnSettings& column, QChar typed) {
    const QChar admitted = FilterKeyPress(column, state(), typed);
    if (admitted.isNull()) {
        // A key that leaves no mark would seem lost on its way: "1.234,56" typed fast would show 1,23 unnoticed.
        core::ui().beep();
        return {};
    }
    clearOverflowMarker(column);
    // The filter may answer with a backspace. The selection is then deleted here, and the null
    // character tells the caller that no insertion remains.
    if (admitted != backspace)
        return admitted;
    insert({});
    return {};
}

TextInput::Outcome TextInput::filter(const ColumnSettings& column, QEvent& event) {
    switch (event.type()) {
    case QEvent::KeyPress: return filterKey(column, static_cast<QKeyEvent&>(event));
    case QEvent::InputMethod: {
        // The widget still needs the event, to end the composition.
        auto& composed = static_cast<QInputMethodEvent&>(event);
        // The filtered text is written back into the event and the widget inserts it itself, hence
        // `NotText`. An event that only updates the composition has an empty commit string and
        // stays silent.
        const QString admitted = filterText(column, state(), composed.commitString(), isMultiLine());
        if (!admitted.isEmpty())
            clearOverflowMarker(column);
        else if (!composed.commitString().isEmpty())
            core::ui().beep();
        composed.setCommitString(admitted, composed.replacementStart(), composed.replacementLength());
        return Outcome::NotText;
    }
    case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(event);
        // Reporting a copy keeps a source that offered a move from removing its own text.
        drop.setDropAction(Qt::CopyAction);
        drop.accept();
        // The caret must be at the drop point before the filter runs, because both the filter and
        // the insertion work from the current state.
        moveCaretTo(drop.position().toPoint());
        return insertFiltered(column, drop.mimeData()->text());
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent&>(event).button() != Qt::MiddleButton)
            return Outcome::NotText;
        // Where the system has a primary selection, the middle button pastes that and not the
        // ordinary clipboard.
        return insertFiltered(column, QGuiApplication::clipboard()->text(QClipboard::Selection));
    default: return Outcome::NotText;
    }
}

TextInput::Outcome TextInput::filterKey(const ColumnSettings& column, const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste))
        return insertFiltered(column, QGuiApplication::clipboard()->text());
    // The Enter key sends "\r", which becomes a line break before the single-character path can
    // judge it. A refused break makes no sound.
    if (isMultiLine() && key.text() == "\r" && !(key.modifiers() & Qt::ControlModifier))
        return insertFiltered(column, "\n", false);
    if (key.text().size() > 1)
        return insertFiltered(column, key.text());

    const QChar typed = typedCharacter(key);
    if (typed.isNull())
        return Outcome::NotText;
    const QChar admitted = admit(column, typed);
    if (admitted.isNull())
        return Outcome::Refused;
    insert(admitted);
    return Outcome::Inserted;
}

TextInput::Outcome TextInput::insertFiltered(const ColumnSettings& column, const QString& text, bool tell) {
    const QString admitted = filterText(column, state(), text, isMultiLine());
    if (admitted.isEmpty()) {
        // A text refused whole would seem to vanish on its way: the field sounds and keeps what it held.
        if (tell && !text.isEmpty())
            core::ui().beep();
        return Outcome::Refused;
    }
    // Cleared only once something is admitted, so a refused text leaves the asterisks standing.
    clearOverflowMarker(column);
    insert(admitted);
    return Outcome::Inserted;
}

}  // namespace uikit
