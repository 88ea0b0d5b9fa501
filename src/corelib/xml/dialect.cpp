#include "corelib/xml/dialect.h"

#include "platform/core/encoding.h"
#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace corelib::xml {
namespace {

bool isAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiNameCharacter(QChar character) {
    const char16_t c = character.unicode();
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' || c == u'.';
}

bool isName(const QString& name) {
    if (!name.isEmpty() && std::ranges::all_of(name, isAsciiNameCharacter))
        return name.front().isLetter() || name.front() == u'_';
    // Beyond ASCII the rules are intricate; what counts is that the name can be read again.
    QXmlStreamReader reader('<' + name + "/>");
    return reader.readNextStartElement() && reader.name() == name;
}

char16_t unitOf(QChar c) {
    return c.unicode();
}
char16_t unitOf(QLatin1Char c) {
    return c.unicode();
}
/// A byte of UTF-8; one beyond ASCII is no name character by itself.
char16_t unitOf(char c) {
    return static_cast<unsigned char>(c);
}

}  // namespace

void fail(const QString& description) {
    throw core::Error(core::errc::objectBase, description);
}

void failPath(const QString& path) {
    fail("path: '" + path + "' not valid");
}

void checkName(QAnyStringView name) {
    // The names of the code are plain ASCII and pass without a copy.
    const bool plain = name.visit([](auto view) {
        if (view.isEmpty())
            return false;
        for (qsizetype i = 0; i < view.size(); ++i) {
            const char16_t c = unitOf(view[i]);
            if (!isAsciiNameCharacter(QChar(c)) || (i == 0 && !isAsciiLetter(c) && c != u'_'))
                return false;
        }
        return true;
    });
    if (plain)
        return;
    const QString text = name.toString();
    if (!isName(text))
        fail("'" + text + "' is not a valid XML name");
}

void readToken(QXmlStreamReader& reader) {
    if (reader.readNext() == QXmlStreamReader::DTD)
        reader.raiseError("A document type declaration is not allowed.");
}

void writeFile(const QString& path, const QString& text) {
    core::writeFile(path, "\xFF\xFE" + core::toUtf16LE(text));
}

}  // namespace corelib::xml
