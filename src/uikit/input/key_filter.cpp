#include "uikit/input/key_filter.h"

#include "platform/core/locale.h"

#include <QClipboard>
#include <QGuiApplication>

namespace uikit {
namespace {

using namespace datalink;

bool holds(const QString& keys, QChar key) {
    return keys.contains(key, Qt::CaseInsensitive);
}

/// Makes `state` the text that a new character would join.
void dropReplacedText(const ColumnSettings& column, EditState& state) {
    if (state.selStart + state.selLength > state.text.size())
        state.selStart = state.selLength = 0;
    if (state.text == column.overflowMarker())
        state = {};
    else if (state.selLength > 0)
        state.text.remove(state.selStart, std::exchange(state.selLength, 0));
}

bool isFull(const ColumnSettings& column, const QString& text) {
    return column.maxChars != 0 && text.size() >= column.maxChars;
}

/// The decimal separator is taken in every number column, also in one without decimals and as its last
/// character: were it refused, the digits typed after it would run into the whole part, and "700,5" would give
/// 7005. Digits beyond the column's decimals are refused instead, so such a number loses only its surplus places.
bool fitsNumber(const ColumnSettings& column, const QString& text, int caret, QChar key) {
    // A double takes the keys of a single: only its precision is greater.
    const eTyp keys = column.type == TypDouble ? TypF : column.type;
    const QString usual =
        CZqCMUnits::GetText(CZqCMUnits::EnumTypToStr(keys), column.decimals) + core::decimalSeparator();
    if (!holds(column.acceptedKeys, key) && (!usual.contains(key) || holds(column.refusedKeys, key)))
        return false;

    const qsizetype separator = text.indexOf(core::decimalSeparator());
    if (key == u'-')
        return !text.contains(key) && text.left(caret).trimmed().isEmpty();
    if (key == core::decimalSeparator())
        return separator < 0 && text.size() - caret <= column.decimals;
    return !key.isDigit() || separator < 0 || caret <= separator || text.size() - separator - 1 < column.decimals;
}

bool fitsText(const ColumnSettings& column, QChar key) {
    return !holds(column.refusedKeys, key) && (column.acceptedKeys.isEmpty() || holds(column.acceptedKeys, key));
}

/// A number column; letters typed into one would be read as 0.
bool isNumber(const ColumnSettings& column) {
    return column.type == TypI || column.type == TypF || column.type == TypDouble;
}

/// For a state without a selection.
QChar admit(const ColumnSettings& column, const EditState& state, QChar key) {
    if (isFull(column, state.text))
        return {};
    if (isNumber(column)) {
        if (key == u',' || key == u'.')
            key = core::decimalSeparator();
        // A typographic minus is the minus it looks like; were it refused, "−80" would come in as 80.
        else if (core::isMinusSign(key))
            key = u'-';
        return fitsNumber(column, state.text, state.selStart, key) ? key : QChar();
    }
    return column.type != TypA || fitsText(column, key) ? key : QChar();
}

}  // namespace

QChar FilterKeyPress(const ColumnSettings& column, EditState state, QChar key) {
    if (key < u' ')
        return key;
    const bool selected = state.selLength > 0 && state.selStart + state.selLength <= state.text.size();
    if (key == u' ' && selected && (column.type <= TypT || column.type == TypDouble))
        return backspace;
    dropReplacedText(column, state);
    return admit(column, state, key);
}

QString filterText(const ColumnSettings& column, EditState state, const QString& text, bool multiLine) {
    dropReplacedText(column, state);
    const int start = state.selStart;
    for (const QChar character : text) {
        QChar admitted;
        if (IsPrintableChar(character)) {
            admitted = admit(column, state, character);
            // A text comes in whole or not at all: without the characters the field refuses it would be another
            // text, "ca. 12 m" a 0,12 and "1.500" in a field without decimals a 1.
            if (admitted.isNull())
                return {};
        } else if (multiLine && (character == u'\n' || character == u'\t')) {
            if (isFull(column, state.text))
                return {};
            admitted = character;
        }
        if (!admitted.isNull())
            state.text.insert(state.selStart++, admitted);
    }
    return state.text.mid(start, state.selStart - start);
}

bool IsPrintableChar(QChar character) {
    return character.category() != QChar::Other_Control;
}

bool ClipboardHasText(bool bOnlyPrintable) {
    const QString text = QGuiApplication::clipboard()->text();
    return !text.isEmpty() && (!bOnlyPrintable || std::ranges::all_of(text, IsPrintableChar));
}

}  // namespace uikit
