/// Decides, character by character, what may go into a column.
#pragma once

#include "datalink/settings/column_settings.h"

namespace uikit {

/// A text that is being edited.
struct EditState {
    QString text;
    int selStart = 0;  ///< the caret, if nothing is selected
    int selLength = 0;

    friend bool operator==(const EditState&, const EditState&) = default;
};

inline constexpr QChar backspace = u'\b';

/// The character to insert in place of `key`; the null character if it is refused. A blank typed over
/// a selection gives `backspace`.
QChar FilterKeyPress(const datalink::ColumnSettings& column, EditState state, QChar key);

/// A pasted or dropped text as it goes in when each of its characters passes the filter in turn; empty when the
/// filter refuses one of them, so that no character is lost on the way. Line breaks and tabs are kept only with
/// `multiLine`; other control characters, such as the line break that ends a copied cell, are left out.
QString filterText(const datalink::ColumnSettings& column, EditState state, const QString& text,
                   bool multiLine = false);

bool IsPrintableChar(QChar character);
/// With `bOnlyPrintable`, a text with tabs or line breaks (such as copied rows) does not count.
bool ClipboardHasText(bool bOnlyPrintable);

}  // namespace uikit
