/// Decides, character by character, what may go into a column.
#pragma once

#include "datalink/settings/column_settings.h"

namespace uikit {

/// A text that is being edited.
struct EditState {
    QString text;
    int selStart = 0;  ///< the caret, if nothing is selected
    int selLength = 0;
};

inline constexpr QChar backspace = u'\b';

/// The character to insert in place of `key`; the null character if it is refused. A blank typed over
/// a selection gives `backspace`.
QChar FilterKeyPress(const datalink::ColumnSettings& column, EditState state, QChar key);

/// What is left of a pasted or dropped text when each of its characters passes the filter in turn.
/// Line breaks and tabs are kept only with `multiLine`.
QString filterText(const datalink::ColumnSettings& column, EditState state, const QString& text,
                   bool multiLine = false);

bool IsPrintableChar(QChar character);
/// With `bOnlyPrintable`, a text with tabs or line breaks (such as copied rows) does not count.
bool ClipboardHasText(bool bOnlyPrintable);

}  // namespace uikit
