/*
 * Keeps the list of recently opened modules in the worker's ini file under numbered keys, Modul0
 * being the newest. There is no copy in memory: a change reads the list, alters it and writes it
 * back whole. The keys must stay without gaps, because reading stops at the first empty one. The
 * same list is adjusted when projects move, and its paths are turned into menu texts here.
 */
#include "projmod/common/recent_modules.h"

#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "applib/modules/module_registry.h"
#include "corelib/project/naming.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "projmod/common/names.h"

#include <optional>

namespace projmod {
namespace {

constexpr int recentCount = 5;

applib::CzqIniManager workerIni() {
    return applib::CzqIniManager(applib::CZqGlobals().GetPRIniFile());
}

QString keyOf(qsizetype index) {
    return "Modul" + QString::number(index);
}

void WriteModulToLastSelectModuls(const QStringList& paths) {
    core::traced("ProjectManagerTree->WriteModulToLastSelectModuls", [&] {
        const applib::CzqIniManager ini = workerIni();
        // Goes through all five places, not just the paths given. A sixth path is dropped, and
        // with three paths Modul3 and Modul4 are deleted, so that no old entry reappears behind
        // the new list.
        for (int i = 0; i < recentCount; ++i) {
            if (i < paths.size())
                ini.WriteString(iniSection, keyOf(i), paths[i]);
            else
                ini.DeleteKey(iniSection, keyOf(i));
        }
    });
}

QStringList recentWithout(const QString& path) {
    QStringList paths = ReadSelectModuls();
    paths.removeIf([&](const QString& listed) { return core::samePath(listed, path); });
    return paths;
}

}  // namespace

QStringList ReadSelectModuls() {
    const applib::CzqIniManager ini = workerIni();
    QStringList paths;
    // The size of the list is also the index of the next key, so reading starts at Modul0 and ends
    // after Modul4 at the latest.
    while (paths.size() < recentCount) {
        const QString path = ini.GetString(iniSection, keyOf(paths.size()));
        if (path.isEmpty())
            break;
        paths << path;
    }
    return paths;
}

void AddModulToLastSelectModuls(const QString& sModulPath) {
    core::traced("ProjectManagerTree->AddModulToLastSelectModuls",
                 [&] { WriteModulToLastSelectModuls(QStringList(sModulPath) + recentWithout(sModulPath)); });
}

void removeRecentModule(const QString& sModulPath) {
    WriteModulToLastSelectModuls(recentWithout(sModulPath));
}

void followMovedModules(const QString& from, const QString& to) {
    // Of a project, the files of the kinds that it holds once are named after it and take its new name.
    const auto whereNow = [&](const QString& listed) -> std::optional<QString> {
        if (core::samePath(listed, from))
            return to;
        // Here `from` is taken as a project folder; an entry that does not lie directly in it
        // stays as it is.
        if (!core::samePath(parentFolder(listed), from))
            return listed;
        const QString code = moduleCodeOf(listed);
        const bool named = !applib::CZqModulDefs::IsMultiProjectModul(code) &&
                           sameName(corelib::CPRFunc_t_::FileNameToModulName(listed), baseName(from));
        // When "Alt" becomes "Neu", a file named after the project and of a kind held once is
        // looked for under the name "Neu"; other files keep their names in the new folder.
        const QString now = named ? corelib::CPRFunc_t_::ModulToFileName(baseName(to), code) : fileName(listed);
        // Looks on the disk, so the move must be finished before this is called, or the entries
        // would be dropped.
        if (const QString path = core::joinPath(to, now); core::fileExists(path))
            return path;
        return std::nullopt;
    };
    QStringList paths;
    for (const QString& listed : ReadSelectModuls())
        if (const std::optional<QString> now = whereNow(listed))
            paths << *now;
    if (paths != ReadSelectModuls())
        WriteModulToLastSelectModuls(paths);
}

QString recentModuleText(const QString& sModulPath) {
    const QString code = moduleCodeOf(sModulPath);
    // The empty text is the sign by which ShowLastSelectModulsInMenue leaves an entry out.
    if (!applib::CZqModulDefs::IsProjectModul(code))
        return {};
    // Written alike on every system, as users know it from the menu of their other installations.
    return baseName(parentFolder(sModulPath)) + '\\' + applib::CZqModulDefs::GetModulDescription(code) + ' ' +
           corelib::CPRFunc_t_::FileNameToModulName(sModulPath);
}

}  // namespace projmod
