/*
 * Converts between QString and bytes in Windows-1252 or little-endian UTF-16, going through
 * Latin-1 and a table of exceptions for the former.
 */
#include "platform/core/encoding.h"

#include <QtEndian>

#include <string_view>

namespace core {
namespace {

// The code page differs from Latin-1 only in these 32 bytes. Qt 6.4 has no converter for it.
constexpr char16_t firstSpecial = 0x80;
// The position in the table is the byte less 0x80, so the euro sign at 0 is byte 0x80. Bytes
// without a character stand for themselves and so survive a round trip.
constexpr std::u16string_view specials = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(specials.size() == 32);

bool inSpecialRange(char16_t code) {
    return code >= firstSpecial && code < firstSpecial + specials.size();
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (inSpecialRange(c.unicode()))
            c = specials[c.unicode() - firstSpecial];
    return text;
}

QByteArray toWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    // A character outside the code page that takes a surrogate pair yields one "?", from its high
    // half; the low half adds nothing.
    for (const QChar c : text) {
        if (c.unicode() <= 0xFF && !inSpecialRange(c.unicode()))
            bytes += static_cast<char>(c.unicode());
        else if (const auto at = specials.find(c.unicode()); at != specials.npos)
            bytes += static_cast<char>(firstSpecial + at);
        else if (!c.isLowSurrogate())
            bytes += '?';
    }
    return bytes;
}

QString fromUtf16LE(QByteArrayView bytes) {
    // The buffer starts uninitialized, so the conversion must fill all of it: 5 bytes make 2
    // units.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (!text.isEmpty())
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    return text;
}

QByteArray toUtf16LE(QStringView text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    if (!text.isEmpty())
        qToLittleEndian<char16_t>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

}  // namespace core
