#include "corelib/project/naming.h"

#include "platform/core/error.h"

namespace corelib {
namespace {

constexpr QLatin1String extension{".zq3"};

QStringList componentsOf(QString path) {
    return path.replace('\\', '/').split('/', Qt::SkipEmptyParts);
}

QString lastComponent(const QString& path) {
    const QStringList components = componentsOf(path);
    return components.isEmpty() ? QString() : components.last();
}

QString baseName(const QString& path) {
    const QString name = lastComponent(path);
    return name.contains('.') ? name.first(name.lastIndexOf('.')) : name;
}

/// The base name's text before and after its last underscore.
std::pair<QString, QString> nameAndCode(const QString& path, const QString& sought) {
    const QString base = baseName(path);
    const qsizetype at = base.lastIndexOf('_');
    if (at < 0)
        throw core::Error("Kein " + sought + " in Filename " + path + " gefunden");
    return {base.first(at), base.sliced(at + 1)};
}

}  // namespace

QString CPRFunc_t_::FileNameToModul(const QString& sFilename) {
    return nameAndCode(sFilename, "Modul").second;
}

QString CPRFunc_t_::FileNameToModulName(const QString& sFilename) {
    return nameAndCode(sFilename, "Modulname").first;
}

QString CPRFunc_t_::ModulToFileName(const QString& sModulname, const QString& sModul) {
    return sModulname + '_' + sModul + extension;
}

QString CPRFunc_t_::PathToProjName(const QString& sProjPath) {
    return baseName(sProjPath);
}

QString CPRFunc_t_::ProjNameToPath(const QString& sPath, const QString& sProjName) {
    const bool separated = sPath.isEmpty() || sPath.endsWith('/') || sPath.endsWith('\\');
    return sPath + (separated ? "" : "/") + sProjName + extension;
}

bool CPRFunc_t_::IsPathProjectFolder(const QString& sPath) {
    const QStringList components = componentsOf(sPath);
    return IsZqFile(sPath) && !IsZqFile(components.value(components.size() - 2));
}

bool CPRFunc_t_::IsZqFile(const QString& sFilename) {
    return lastComponent(sFilename).endsWith(extension, Qt::CaseInsensitive);
}

}  // namespace corelib
