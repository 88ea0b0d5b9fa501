#include "corelib/project/environment.h"

#include "platform/core/encoding.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace corelib {
namespace {

constexpr qsizetype pathCount = 5;
constexpr QLatin1String fileName{"environment.asc"};

QString textOf(EnvironmentFault type) {
    switch (type) {
    case EnvironmentFault::CannotOpen: return "Couldn't open environment.asc, path: ";
    case EnvironmentFault::TooFewLines: return "To few lines in environment.asc, path/found/need: ";
    case EnvironmentFault::UnknownPath: return "Unknown path in environment.asc, line: ";
    }
    ZQ_UNREACH("Unknown Error_t_::ErrorType");
}

QString cannotRead(const QString& file) {
    return QString("Die Datei '%1' mit den Ordnern des Programms kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(file));
}

/// The folders in the order of their lines, as the user meets them.
constexpr const char* folderTitles = "Kataloge, Modulnummern, Programm, Projekte und Vorgaben";

QString withRemedy(const QString& cause) {
    return cause + " Berichtigen Sie die Datei, oder löschen Sie sie: dann legt das Programm bei seinem nächsten Start "
                   "eine neue mit Ordnern im Benutzerverzeichnis an.";
}

/// UTF-8, as folders may have any name; what is not UTF-8 is taken as Windows-1252.
QStringList linesOf(const QString& file) {
    QByteArray bytes;
    try {
        bytes = core::readFile(file);
    } catch (const core::Error&) {
        throwError(EnvironmentError(EnvironmentFault::CannotOpen, file, withRemedy(cannotRead(file))));
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    return (utf8.hasError() ? core::fromWindows1252(bytes) : text).remove('\r').split('\n');
}

}  // namespace

EnvironmentError::EnvironmentError(EnvironmentFault type, const QString& detail, QString cause, Position where)
    : ClassError(type, "FrameError: " + textOf(type) + detail, where), cause_(std::move(cause)) {}

QString environmentFile() {
    const QString besideProgram = core::joinPath(core::programFolder(), fileName);
    return core::fileExists(besideProgram) ? besideProgram : core::joinPath(core::configFolder(), fileName);
}

ProgramPaths readEnvironment(const QString& file) {
    const QDir folder = QFileInfo(file).absoluteDir();
    QStringList paths;
    int lineNumber = 0;
    for (QString line : linesOf(file)) {
        ++lineNumber;
        // As "/" begins a comment, an absolute path begins with "\".
        if (line.isEmpty() || line.startsWith('/'))
            continue;
        const QString path = core::resolvePath(QDir::cleanPath(folder.absoluteFilePath(line.replace('\\', '/'))));
        if (!QFileInfo(path).isReadable())
            throwError(EnvironmentError(
                EnvironmentFault::UnknownPath, QString("'%1'/'%2'/%3").arg(file, path, QString::number(lineNumber)),
                withRemedy(QString("Die Zeile %1 der Datei '%2' nennt den Ordner '%3', den es nicht gibt oder der "
                                   "nicht gelesen werden kann. Die Datei nennt die Ordner %4, einen je Zeile; "
                                   "Zeilen mit / am Anfang sind Anmerkungen.")
                               .arg(lineNumber)
                               .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(path), folderTitles))));
        paths << path;
        if (paths.size() == pathCount)
            return {paths[0], paths[1], paths[2], paths[3], paths[4]};
    }
    throwError(EnvironmentError(
        EnvironmentFault::TooFewLines,
        QString("'%1'/%2/%3").arg(file, QString::number(paths.size()), QString::number(pathCount)),
        withRemedy(QString("Die Datei '%1' nennt %2 der %3 Ordner des Programms; sie nennt die Ordner %4, einen je "
                           "Zeile.")
                       .arg(QDir::toNativeSeparators(file))
                       .arg(paths.size())
                       .arg(pathCount)
                       .arg(folderTitles))));
}

ProgramPaths readProgramEnvironment() {
    const QString file = environmentFile();
    if (!QFileInfo(file).isReadable())
        throwError(EnvironmentError(EnvironmentFault::CannotOpen, file, withRemedy(cannotRead(file))));
    // From here on the program's folder is what a relative path means, for everything the program runs.
    QDir::setCurrent(core::programFolder());
    return readEnvironment(file);
}

void createDefaultEnvironment() {
    const QString file = environmentFile();
    if (core::fileExists(file))
        return;
    const QDir data(core::dataFolder());
    const std::pair<QString, QString> folders[] = {
        {"Kataloge", data.filePath("Katalog")},  {"Modulnummern", data.filePath("ModulNo")},
        {"Programm", data.filePath("Programm")}, {"Projekte", core::documentsFolder()},
        {"Vorgaben", data.filePath("Vorgabe")},
    };
    // Relative lines let the whole home be moved.
    const QDir base = QFileInfo(file).absoluteDir();
    QString text = "/ Ein Pfad je Zeile, relativ zu dieser Datei oder absolut mit \\ am Anfang.\n";
    for (const auto& [title, folder] : folders) {
        core::makeFolder(folder);
        text += "/ " + title + '\n' + base.relativeFilePath(folder) + '\n';
    }
    core::writeFile(file, text.toUtf8());
}

QString absoluteStartPath(const QString& path) {
    if (path.isEmpty())
        return path;
    return QDir::cleanPath(QDir::current().absoluteFilePath(QString(path).replace('\\', '/')));
}

ZqPathError_t_ ZqPaths::Error() const {
    try {
        if (!paths_)
            paths_ = readProgramEnvironment();
        fault_.clear();
        return ZqPath_NoError;
    } catch (const EnvironmentError& error) {
        fault_ = error.cause();
        return error.type() == EnvironmentFault::UnknownPath ? ZqPath_PathInEnviromentNotValid
                                                             : ZqPath_EnviromentNotValid;
    } catch (const std::exception&) {
        fault_ = withRemedy(cannotRead(environmentFile()));
        return ZqPath_UnknownError;
    }
}

const ProgramPaths& ZqPaths::paths() const {
    const ZqPathError_t_ error = Error();
    if (error == ZqPath_NoError)
        return *paths_;
    const QString reason = error == ZqPath_EnviromentNotValid         ? "wrong format"
                           : error == ZqPath_PathInEnviromentNotValid ? "path in file invalid"
                                                                      : "unknown reason";
    ZqExceptionError_t_::sendErrorInfo(error, "environment.asc invalid: " + reason);
}

}  // namespace corelib
