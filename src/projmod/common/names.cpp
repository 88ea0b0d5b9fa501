/*
 * Cuts, joins and checks the names and paths of projects and module files as plain strings. The
 * naming scheme itself belongs to CPRFunc_t_, while folders and file names are separated here,
 * with backslashes read as slashes so that both styles of path give the same result.
 */
#include "projmod/common/names.h"

#include "applib/modules/module_registry.h"
#include "corelib/project/naming.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/text.h"

#include <QCollator>

namespace projmod {

using corelib::CPRFunc_t_;

QString GetInvalidNameChars() {
    return R"(\/:*?"<>|)";
}

bool IsValidName(const QString& sName) {
    return std::ranges::none_of(GetInvalidNameChars(), [&](QChar forbidden) { return sName.contains(forbidden); });
}

bool sameName(const QString& left, const QString& right) {
    return core::sameName(left, right);
}

QStringList SortCollection(const QStringList& names) {
    QCollator collator(core::locale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), collator);
    return sorted;
}

QString parentFolder(const QString& path) {
    // Backslashes are turned first, since cleanPath takes them for ordinary characters outside
    // Windows. It also drops a trailing slash, so "a\b\" gives "a".
    const QString clean = QDir::cleanPath(QString(path).replace('\\', '/'));
    const qsizetype at = clean.lastIndexOf('/');
    if (at < 0 || clean.size() == 1)
        return {};
    // Keeps at least one character: in "/x" the last slash is at 0, and the result is "/", not an
    // empty string.
    return clean.first(std::max<qsizetype>(at, 1));
}

QString fileName(const QString& path) {
    return QString(path).replace('\\', '/').section('/', -1, -1, QString::SectionSkipEmpty);
}

QString baseName(const QString& path) {
    return CPRFunc_t_::PathToProjName(path);
}

bool hasExtension(const QString& path, const QString& sExtension) {
    // The point is part of the comparison, so "xzq3" does not pass for a file with the extension
    // "zq3".
    return fileName(path).endsWith('.' + sExtension, Qt::CaseInsensitive);
}

QString JoinExtension(const QString& sName, const QString& sExtension) {
    return sName + '.' + sExtension;
}

QString modulePath(const QString& folder, const QString& sModulname, const QString& sModul) {
    return core::joinPath(folder, CPRFunc_t_::ModulToFileName(sModulname, sModul));
}

QString moduleCodeOf(const QString& path) {
    return CPRFunc_t_::IsZqFile(path) && baseName(path).contains('_') ? CPRFunc_t_::FileNameToModul(path) : QString();
}

QString moduleLabel(const QString& sModulPath) {
    return applib::CZqModulDefs::GetZqSpecDesc(CPRFunc_t_::FileNameToModul(sModulPath)) + ' ' +
           CPRFunc_t_::FileNameToModulName(sModulPath);
}

}  // namespace projmod
