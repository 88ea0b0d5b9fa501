/// The names of projects and module files, and the pieces of their paths. All work on the text alone.
#pragma once

#include <QStringList>

namespace projmod {

/// The module code of a project's own file.
inline constexpr const char* projectCode = "PR";

namespace extension {
inline constexpr const char* project = "zq3";  ///< also of module files
inline constexpr const char* previousLayout = "zq";
inline constexpr const char* oldProject = "zqw";
inline constexpr const char* archive = "zqz";
}  // namespace extension

/// The characters that no project, module file or worker may have in its name.
QString GetInvalidNameChars();
/// The empty name counts as valid.
bool IsValidName(const QString& sName);

bool sameName(const QString& left, const QString& right);
/// In the alphabetical order of the program's language, without regard to case; equal names keep their order.
QStringList SortCollection(const QStringList& names);

/// Empty for the root.
QString parentFolder(const QString& path);
QString fileName(const QString& path);
/// The file name up to its last point.
QString baseName(const QString& path);
bool hasExtension(const QString& path, const QString& sExtension);
QString JoinExtension(const QString& sName, const QString& sExtension);

/// "<folder>/<name>_<code>.zq3"
QString modulePath(const QString& folder, const QString& sModulname, const QString& sModul);
/// The module code in a module file's name; empty for any other name.
QString moduleCodeOf(const QString& path);
/// How lists show a module file: the short label of its kind, and its name.
QString moduleLabel(const QString& sModulPath);

}  // namespace projmod
