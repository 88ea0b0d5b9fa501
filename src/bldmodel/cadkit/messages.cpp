#include "bldmodel/cadkit/messages.h"

#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QFile>

#include <array>
#include <optional>

namespace cadkit {
namespace {

struct Message {
    const char* key;
    const char* text;
};

// One line per key that the toolkit reports.
constexpr std::array<Message, 10> kMessages{{
    {"NOMEMORY", "Nicht genug Speicher, um die Polylinie zu zeichnen."},
    {"BADPECOEFF", "Die Richtung der Geraden im Raum hat die Länge null."},
    {"BADRECT", "Eine Halbachse der Ellipse ist null."},
    {"NOFILE", "Die Datei kann nicht geöffnet werden."},
    {"NOENTITIES", "Die Datei enthält keinen Abschnitt ENTITIES."},
    {"UNKENTITY", "Ein Objekt konnte nicht gelesen werden."},
    {"ABEND", "Das Lesen der Tabellen bricht ab: die Datei endet im Abschnitt TABLES."},
    {"UNKGROUP", "Unbekannter Gruppencode in einer Tabelle."},
    {"UNKTABLE", "Unbekannte Tabelle."},
    {"SPHRTHETA", "Negativer Winkel in Kugelkoordinaten."},
}};
constexpr Message kPolarAngle{"SPHRPHI", "Der Polarwinkel ist größer als ein halber Vollwinkel."};

QString messageFolder(const QString& link) {
    return core::joinPath(link, QStringLiteral("MSG"));
}

QString messagePath() {
    const QByteArray link = qgetenv("WQLINK");
    if (link.isEmpty())
        return QString::fromLatin1(kMessageFileName);
    return core::resolvePath(QString::fromLocal8Bit(link) + QStringLiteral("\\MSG\\") +
                             QString::fromLatin1(kMessageFileName));
}

QString builtIn(const QString& key) {
    for (const Message& m : kMessages)
        if (key == QLatin1String(m.key))
            return QString::fromUtf8(m.text);
    if (key == QLatin1String(kPolarAngle.key))
        return QString::fromUtf8(kPolarAngle.text);
    return {};
}

QString compose(const QString& key, const QString& text, int number, const QString& location) {
    return key + text + QLatin1Char('\n') + QStringLiteral("Location: %1 Error Nr: %2").arg(location).arg(number);
}

}  // namespace

void writeMessageFile(const QString& path) {
    QByteArray content;
    const auto line = [&](const Message& m) {
        content += m.key;
        content += ' ';
        content += m.text;
        content += '\n';
    };
    for (const Message& m : kMessages)
        line(m);
    line(kPolarAngle);
    core::writeFile(path, content);
}

void installMessageFile() {
    if (qEnvironmentVariableIsEmpty("WQLINK"))
        qputenv("WQLINK", core::dataFolder().toLocal8Bit());
    // A folder the user chose is theirs; only the program's own gets the file.
    const QString link = QString::fromLocal8Bit(qgetenv("WQLINK"));
    if (!core::samePath(link, core::dataFolder()))
        return;
    const QString folder = messageFolder(link);
    const QString path = core::joinPath(folder, QString::fromLatin1(kMessageFileName));
    if (core::fileExists(path))
        return;
    try {
        core::makeFolder(folder);
        writeMessageFile(path);
    } catch (const std::exception&) {
        // Reports then fall back on the toolkit's own texts.
    }
}

namespace {

/// Characters of one read of the message file.
constexpr qsizetype kReadChars = 127;

/// The text of the message file's first line for `key`; nothing without a file or such a line.
std::optional<QString> fileText(const QString& key) {
    QFile file(messagePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    while (!file.atEnd()) {
        const QString whole = QString::fromUtf8(file.readLine());
        // The toolkit reads at most 127 characters at a time: the rest of a longer line comes as a line of its own.
        for (qsizetype at = 0; at < whole.size(); at += kReadChars) {
            const QString line = whole.mid(at, kReadChars);
            qsizetype end = 0;
            while (end < line.size() && line[end] != QLatin1Char(' ') && line[end] != QLatin1Char('\t'))
                ++end;
            // A line with neither blank nor tab has no key of its own.
            if (end == line.size() || line.left(end) != key)
                continue;
            qsizetype start = end;
            while (start < line.size() && (line[start] == QLatin1Char(' ') || line[start] == QLatin1Char('\t')))
                ++start;
            QString text = line.mid(start);
            while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
                text.chop(1);
            return text;
        }
    }
    return std::nullopt;
}

}  // namespace

QString wq_error_message(const QString& key, int number, const QString& location) {
    const std::optional<QString> text = fileText(key);
    return text ? compose(key + QLatin1Char(' '), *text, number, location) : QString();
}

QString reportText(const QString& key, int number, const QString& location) {
    return compose(key + QLatin1Char(' '), reportSentence(key), number, location);
}

QString reportSentence(const QString& key) {
    return fileText(key).value_or(builtIn(key));
}

}  // namespace cadkit
