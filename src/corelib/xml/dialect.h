/// What writer, reader and document agree on. See docs/file-formats.md.
#pragma once

#include <QAnyStringView>
#include <QString>

class QXmlStreamReader;

namespace corelib::xml {

inline constexpr QLatin1String rootName{"Talvero"};
inline constexpr QLatin1String versionAttribute{"version"};
inline constexpr QLatin1String idAttribute{"I"};
inline constexpr QLatin1String valueAttribute{"V"};
inline constexpr int lowestVersion = 100;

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
