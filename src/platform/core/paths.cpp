#include "platform/core/paths.h"

#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace core {
namespace {

QString userFolder(QStandardPaths::StandardLocation location, const char* below, const char* inPortableHome) {
    const QString home = qEnvironmentVariable("OMNIVAR_HOME");
    const QString folder = home.isEmpty() ? joinPath(QStandardPaths::writableLocation(location), below)
                                          : QDir(home).absoluteFilePath(inPortableHome);
    makeFolder(folder);
    return folder;
}

QString cleaned(QString path) {
    return QDir::cleanPath(path.replace('\\', '/'));
}

QString realName(const QString& folder, const QString& name) {
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entries.fileName();
    }
    return name;
}

}  // namespace

QString configFolder() {
    return userFolder(QStandardPaths::GenericConfigLocation, "Talvero/Omnivar", "config");
}

QString dataFolder() {
    return userFolder(QStandardPaths::GenericDataLocation, "Talvero/Omnivar", "data");
}

QString documentsFolder() {
    return userFolder(QStandardPaths::DocumentsLocation, "Omnivar", "documents");
}

QString scratchFolder() {
    static const QTemporaryDir folder(processFolderPattern(QDir::tempPath(), "omnivar-"));
    if (!folder.isValid())
        throw Error(errc::fileAccess, "Der temporäre Ordner kann nicht angelegt werden: " + folder.errorString());
    return folder.path();
}

QString temporaryPattern(const QString& folder, const QString& stem) {
    // QTemporaryDir puts random characters in place of a run of six capital X at the end.
    return QDir(folder).filePath(stem + QString(6, QLatin1Char('X')));
}

QString programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString resolvePath(const QString& path) {
    const QString clean = cleaned(path);
    if (clean.isEmpty() || QFileInfo::exists(clean))
        return clean;
    QString resolved = clean.startsWith('/') ? "/" : "";
    for (const QString& name : clean.split('/', Qt::SkipEmptyParts)) {
        const QString direct = joinPath(resolved, name);
        resolved = QFileInfo::exists(direct) ? direct
                                             : joinPath(resolved, realName(resolved.isEmpty() ? "." : resolved, name));
    }
    return resolved;
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    return (folder.endsWith('/') || folder.endsWith('\\') ? folder.chopped(1) : folder) + '/' + name;
}

QString pathKey(const QString& path) {
    return cleaned(path).toCaseFolded();
}

bool samePath(const QString& left, const QString& right) {
    return pathKey(left) == pathKey(right);
}

bool isInside(const QString& path, const QString& folder) {
    return joinPath(pathKey(path), "").startsWith(joinPath(pathKey(folder), ""));
}

bool isPlainName(const QString& name) {
    const auto forbidden = [](QChar c) { return c == '/' || c == '\\' || c == ':' || c < ' '; };
    return !name.isEmpty() && name != "." && name != ".." && std::none_of(name.begin(), name.end(), forbidden);
}

bool fileExists(const QString& path) {
    return QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString& path) {
    return QFileInfo(resolvePath(path)).isDir();
}

}  // namespace core
