/// What writer, reader and document agree on. See docs/file-formats.md.
#pragma once

#include <QAnyStringView>
#include <QString>

#include <array>

class QXmlStreamReader;

namespace corelib::xml {

inline constexpr QLatin1String rootName{"Talvero"};
inline constexpr QLatin1String versionAttribute{"version"};
inline constexpr QLatin1String idAttribute{"I"};
inline constexpr QLatin1String valueAttribute{"V"};
inline constexpr int lowestVersion = 100;

/// Of each ASCII character: whether a name may start with it, and whether it may stand later in a name.
inline constexpr unsigned char nameStart = 1;
inline constexpr unsigned char nameLater = 2;
inline constexpr std::array<unsigned char, 128> asciiNameCharacters = [] {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
        const bool later = start || (c >= '0' && c <= '9') || c == '-' || c == '.';
        table[c] = (start ? nameStart : 0) | (later ? nameLater : 0);
    }
    return table;
}();

[[noreturn]] void fail(const QString& description);
[[noreturn]] void failPath(const QString& path);

/// Fails unless an element can be called `name`.
void checkName(QAnyStringView name);

/// The next token. A document type declaration is an error: the dialect has none, and so no entity
/// is ever expanded or loaded.
void readToken(QXmlStreamReader& reader);

/// As UTF-16LE with a byte-order mark, replacing the file in one step.
void writeFile(const QString& path, const QString& text);

}  // namespace corelib::xml
