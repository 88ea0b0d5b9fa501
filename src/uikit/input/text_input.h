/// Puts every way of entering text (keys, paste, drop, input methods) through a column's filter.
#pragma once

#include "uikit/input/key_filter.h"

#include <memory>
#include <optional>

class QEvent;
class QKeyEvent;
class QPoint;
class QWidget;

namespace uikit {

/// One face for Qt's three text widgets.
class TextInput {
public:
    /// For a `QLineEdit`, a `QPlainTextEdit` or a `QTextEdit`.
    static std::unique_ptr<TextInput> of(QWidget* edit);
    virtual ~TextInput() = default;

    virtual bool isMultiLine() const = 0;
    virtual EditState state() const = 0;
    QString text() const { return state().text; }
    /// As the program does it. The same text again leaves the caret where it is.
    virtual void setText(const QString& text) = 0;
    virtual void select(int start, int length) = 0;
    /// As the user does it: in place of the selection, and to be undone.
    virtual void insert(const QString& text) = 0;
    virtual void copy() = 0;

    /// Shows a proposal that completes what is typed, with its untyped rest selected; also over a text that the
    /// owner has already put in.
    void complete(const EditState& proposal);
    /// Backspace while a completion stands as it was shown: it goes with the last character typed, so that the
    /// text is what Backspace gives without the proposal. False, with nothing done, in any other state.
    bool backspaceOverCompletion();

    void cut();
    /// The selection, or the character behind the caret.
    void remove();
    /// True if anything has gone in.
    bool paste(const datalink::ColumnSettings& column);
    /// Empties the field if it shows the asterisks that stand for a value out of bounds.
    void clearOverflowMarker(const datalink::ColumnSettings& column);

    /// The character that the key would type; the null character for any other key.
    static QChar typedCharacter(const QKeyEvent& key);
    /// The same after the filter, with the field made ready to take it. If the result is the null
    /// character there is nothing left to insert.
    QChar admit(const datalink::ColumnSettings& column, QChar typed);

    enum class Outcome { NotText, Refused, Inserted };
    /// Deals with an event that brings text in, which must then not reach the widget.
    Outcome filter(const datalink::ColumnSettings& column, QEvent& event);

protected:
    void forgetCompletion() { completion_.reset(); }
    virtual void moveCaretTo(const QPoint& position) = 0;

private:
    Outcome filterKey(const datalink::ColumnSettings& column, const QKeyEvent& key);
    /// Inserts what the filter lets in of a pasted, dropped or composed text: all of it or nothing. A text
    /// refused whole sounds the bell unless `tell` is false.
    Outcome insertFiltered(const datalink::ColumnSettings& column, const QString& text, bool tell = true);

    /// The last completion as it was shown; it counts only while the field still shows it so.
    std::optional<EditState> completion_;
};

}  // namespace uikit
