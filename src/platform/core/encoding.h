/// Text as bytes, at the edge of a file.
#pragma once

#include <QByteArray>
#include <QString>

namespace core {

/// "ANSI" files. Latin-1 would lose the euro sign and the typographic quotes.
QString fromWindows1252(QByteArrayView bytes);
/// Characters that the code page lacks become "?".
QByteArray toWindows1252(QStringView text);

/// Without a byte-order mark. An odd last byte is dropped.
QString fromUtf16LE(QByteArrayView bytes);
QByteArray toUtf16LE(QStringView text);

}  // namespace core
