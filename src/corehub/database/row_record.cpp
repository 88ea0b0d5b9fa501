/*
 * Compares key texts regardless of padding and case, and holds the parts of `Columns` that need no
 * template.
 */
#include "corehub/database/row_record.h"

#include "platform/core/text.h"

namespace corehub {
namespace {

// Past its end a text reads as blanks, so "Ab" and "aB  " are equivalent; umlauts keep their case.
char16_t foldedAt(const QString& text, qsizetype index) {
    const char16_t letter = index < text.size() ? text[index].unicode() : u' ';
    return letter >= u'A' && letter <= u'Z' ? letter + (u'a' - u'A') : letter;
}

}  // namespace

std::weak_ordering KeyText::operator<=>(const KeyText& other) const {
    const qsizetype length = std::max(text.size(), other.text.size());
    for (qsizetype i = 0; i < length; ++i) {
        if (const auto order = foldedAt(text, i) <=> foldedAt(other.text, i); order != 0)
            return order;
    }
    return std::weak_ordering::equivalent;
}

void Columns::endOfImport() {
    if (direction_ == corelib::ZqBaseObj_t_::ascInAll)
        direction_ = corelib::ZqBaseObj_t_::clearVar;
}

// Assigns only on a difference; a value that had trailing blanks itself loses them here.
void Columns::takeUnpadded(QString& value, const corelib::ZqVirtualString_t_& padded) {
    const QStringView text = core::withoutTrailingBlanks(padded.view());
    if (text != value)
        value = text.toString();
}

}  // namespace corehub
