/*
 * Finds the files that belong to a module or project, tests whether they are in use, and deletes
 * them. Everything rests on names: the code in a file name gives the kind, the registry gives the
 * kinds it needs, and the rest of the name leads to companions. The `Share` functions answer true
 * for "in use", and a failed test counts as that too, so `DelModul` and `DelProject` delete only
 * after a clear "no".
 */
#include "projmod/storage/module_files.h"

#include "applib/modules/module_registry.h"
#include "corehub/database/container.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/questions.h"

#include <QDirIterator>
#include <QRegularExpression>

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::CPRFunc_t_;

// A missing or unreadable file throws instead of giving an answer, which `inUseOrFailed` then
// turns into "in use".
bool isInUse(const QString& path) {
    const QFileInfo file(core::resolvePath(path));
    if (!file.isFile() || !file.isReadable())
        throw core::Error(core::errc::fileAccess, QString("'%1' kann nicht geöffnet werden.").arg(path));
    return corehub::isDatabaseInUse(path);
}

bool inUseOrFailed(const char* routine, const std::function<bool()>& test) {
    // Starts as true, so that a test which throws before the assignment leaves "in use" behind.
    bool inUse = true;
    core::guarded(routine, [&] { inUse = test(); });
    return inUse;
}

// Qt lists a missing folder as if it were empty. The error keeps callers from taking "cannot be
// read" for "holds no files".
void requireReadableFolder(const QString& folder) {
    if (const QDir listing(core::resolvePath(folder)); !listing.exists() || !listing.isReadable())
        throw core::Error(core::errc::fileAccess, QString("Das Verzeichnis '%1' ist nicht lesbar.").arg(folder));
}

void removeFile(const QString& path, const QString& noun) {
    if (!QFile::remove(core::resolvePath(path)))
        throw core::Error(noun + ' ' + path + " kann nicht gelöscht werden.");
}

}  // namespace

QStringList filesIn(const QString& folder) {
    requireReadableFolder(folder);
    const QDir listing(core::resolvePath(folder));
    QStringList paths;
    for (const QString& name : SortCollection(listing.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted)))
        paths << listing.filePath(name);
    return paths;
}

bool isModuleFile(const QString& path) {
    return CZqModulDefs::IsProjectModul(moduleCodeOf(path));
}

QStringList GetProjectModulFiles(const QString& sPath) {
    // The keys are addresses within that array, so the files come out in the registry's order of
    // kinds. Files of one kind keep the order in which they were inserted, which is the sorted one
    // of `filesIn`.
    std::multimap<const applib::CZqModulDef*, QString> byKind;  // the registry is one array
    for (const QString& file : filesIn(sPath))
        if (isModuleFile(file))
            byKind.emplace(&CZqModulDefs::GetZqModulDef(moduleCodeOf(file)), file);
    QStringList paths;
    for (const auto& [kind, file] : byKind)
        if (kind->m_bIsVisibleInTree)
            paths << file;
    return paths;
}

QString GetDependentModulPath(const QString& sModulPath, const QString& sModul) {
    const QString project = parentFolder(sModulPath);
    // A kind that a project holds once is named after the project, any other after the module that
    // needs it. For a module named Keller in the folder "Haus.zq3", the first is sought under
    // Haus, the second under Keller.
    const bool namedAfterProject = CZqModulDefs::IsProjectModul(sModul) && !CZqModulDefs::IsMultiProjectModul(sModul);
    return modulePath(project, namedAfterProject ? baseName(project) : CPRFunc_t_::FileNameToModulName(sModulPath),
                      sModul);
}

// Goes one level deep and leaves out needed files that do not exist. The first entry of
// `m_aModuls` is skipped, as in `IsModulUsedByOtherModul`.
QStringList dependentFiles(const QString& sModulPath) {
    QStringList paths;
    for (const QString& code : CZqModulDefs::GetZqModulDef(moduleCodeOf(sModulPath)).m_aModuls.mid(1))
        if (const QString path = GetDependentModulPath(sModulPath, code); core::fileExists(path))
            paths << core::resolvePath(path);
    return paths;
}

QStringList companionFiles(const QString& sModulPath) {
    // Narrow on purpose: what matches is deleted with the module file, and "Haus_EVakuierung.pdf" is the user's.
    static const QRegularExpression tail(R"(^((_pic|[a-z])\.zq3.*|\.zq3.+)$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QString stem = baseName(sModulPath);
    QStringList paths;
    for (const QString& file : filesIn(parentFolder(sModulPath))) {
        const QString name = fileName(file);
        // For the stem "Haus_EV", "Haus_EV_pic.zq3", "Haus_EVa.zq3" and "Haus_EV.zq3-journal" fit,
        // but not "Haus_EV.zq3" itself, since the second pattern wants something after the
        // extension. The last test spares a module whose code is merely one letter longer than
        // this one.
        if (name.startsWith(stem, Qt::CaseInsensitive) && tail.match(name.mid(stem.size())).hasMatch() &&
            !isModuleFile(file))
            paths << file;
    }
    return paths;
}

bool ShareFile(const QString& sPath) {
    return inUseOrFailed("mModulsFile->ShareFile", [&] { return isInUse(sPath); });
}

bool ShareFileInProjectFolder(const QString& sFolder) {
    return inUseOrFailed("mModulsFile->ShareFileInProjectFolder", [&] {
        // Without this check a missing folder would give the loop nothing to test, and the answer
        // would be "not in use".
        requireReadableFolder(sFolder);
        QDirIterator files(core::resolvePath(sFolder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            if (isInUse(files.next()))
                return true;
        return false;
    });
}

bool ShareModul(const QString& sModulPath, ShareModulOptions options) {
    return inUseOrFailed("mModulsFile->ShareModul", [&] {
        QStringList files{sModulPath};
        if (options.bAllDependents)
            files += dependentFiles(sModulPath);
        // Runs over a copy, because the list grows inside the loop. It also means that companions
        // are sought for the module files only, not for other companions.
        for (const QString& module : QStringList(files))
            files += companionFiles(module);
        const QStringList catalogues =
            cataloguePaths(projectCatalogueFolder(parentFolder(sModulPath)), moduleCodeOf(sModulPath));
        // Only the first catalogue is tested, and only if it exists: `isInUse` throws for a
        // missing file, and the module would then count as in use.
        if (options.bWithCatalog && !catalogues.isEmpty() && core::fileExists(catalogues.first()))
            files << catalogues.first();
        return std::ranges::any_of(files, isInUse);
    });
}

// Answers false, after a message, at the first module file in the folder whose kind needs this
// code, and true if there is none. It compares kinds, not names: one such file is enough,
// whichever module of this kind it works with.
bool IsModulUsedByOtherModul(const QString& sModulPath) {
    const QString code = moduleCodeOf(sModulPath);
    for (const QString& other : filesIn(parentFolder(sModulPath))) {
        if (!isModuleFile(other))
            continue;
        const applib::CZqModulDef& kind = CZqModulDefs::GetZqModulDef(moduleCodeOf(other));
        if (!kind.m_aModuls.mid(1).contains(code, Qt::CaseInsensitive))
            continue;
        core::ui().inform(corelib::ConvertMsg(
            "Die @@1, Anlagenbeschreibung@@-Anlage @@2, Name der Anlage@@ kann nicht gelöscht werden, @@n@@weil sie "
            "noch von der @@3, Anlagenschreibung@@-Anlage @@4, Name der Anlage@@  benötigt wird.",
            {CZqModulDefs::GetModulDescription(code), CPRFunc_t_::FileNameToModulName(sModulPath), kind.m_sDescription,
             CPRFunc_t_::FileNameToModulName(other)}));
        return false;
    }
    return true;
}

bool DelModul(const QString& sModulPath) {
    return core::traced("ModulsFiles->DelModul", [&] {
        if (ShareModul(sModulPath)) {
            core::ui().warn(messageText(Msg::ModuleNotDeletable, {sModulPath}));
            return false;
        }
        // The module file goes first; if it cannot be deleted, the error leaves the companions
        // untouched. They can still be found afterwards, since `companionFiles` needs only the
        // path's name and the folder.
        removeFile(sModulPath, "Modul");
        for (const QString& companion : companionFiles(sModulPath))
            removeFile(companion, "Datei");
        return true;
    });
}

// Deletes the folder only if `IsZqFile` accepts its path and no file in it or its subfolders is in
// use. A refusal and an error end in the same warning; only the error adds its description as a
// reason.
bool DelProject(const QString& sProjectPath) {
    if (!core::folderExists(sProjectPath)) {
        core::ui().warn(messageText(Msg::ProjectMissing, {sProjectPath}));
        return false;
    }
    QString reason;
    try {
        if (CPRFunc_t_::IsZqFile(sProjectPath) && !ShareFileInProjectFolder(sProjectPath)) {
            core::removePath(sProjectPath);
            return true;
        }
    } catch (const core::Error& error) {
        reason = "\r\n" + error.description();
    }
    core::ui().warn(messageText(Msg::ProjectNotDeletable, {sProjectPath}) + reason);
    return false;
}

}  // namespace projmod
