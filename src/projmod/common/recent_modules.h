/// The five module files that the current worker opened last, the newest first.
#pragma once

#include <QStringList>

namespace projmod {

/// The section of the ini files in which the project manager remembers things.
inline constexpr const char* iniSection = "Ravuveverurivuved";

/// Every call reads the worker's ini file afresh, as other processes may share it.
QStringList ReadSelectModuls();
/// Puts the file at the front.
void AddModulToLastSelectModuls(const QString& sModulPath);
void removeRecentModule(const QString& sModulPath);
/// After a project or a module file has been renamed or moved from `from` to `to`, its entries name it where it
/// is now; an entry whose file is not to be found there is dropped.
void followMovedModules(const QString& from, const QString& to);

/// "<project>\<kind> <name>"; empty for a path that is no module file.
QString recentModuleText(const QString& sModulPath);

}  // namespace projmod
