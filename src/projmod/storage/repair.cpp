/*
 * Repairs or compacts databases one by one, each in a copy that replaces the file just when
 * something is gained. The routines for files, paths and nodes let a Collector gather the
 * databases through repairCollected, which passes the list to DoDBRepComp; that calls treat for
 * each path. Databases must be closed beforehand, since one in use is refused. ClearAllTables
 * stands apart and works on the given file directly.
 */
#include "projmod/storage/repair.h"

#include "corelib/messages/template.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/store/database.h"
#include "projmod/common/names.h"
#include "projmod/common/wait_window.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/module_files.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <set>

namespace projmod {
namespace {

using corelib::ConvertMsg;

/// Gathers existing databases, each once, in the order in which they are found.
class Collector {
public:
    explicit Collector(bool standardCatalogues) : standardCatalogues_(standardCatalogues) {}

    const QStringList& paths() const { return paths_; }

    // Follows the needs of the given file one level deep. A module that add turns down is missing
    // or was gathered before, so its catalogues are not looked up again.
    void addModule(const QString& file) {
        for (const QString& module : QStringList{file} + dependentFiles(file)) {
            if (!add(module) || sameName(moduleCodeOf(module), projectCode))
                continue;
            for (const QString& catalogue : cataloguePaths(catalogueFolderOf(module), moduleCodeOf(module)))
                add(catalogue);
        }
    }

    void addProject(const QString& project) {
        for (const QString& file : filesIn(project))
            if (isModuleFile(file))
                addModule(file);
        if (const QString folder = projectCatalogueFolder(project); core::folderExists(folder))
            for (const QString& file : filesIn(folder))
                if (!moduleCodeOf(file).isEmpty())
                    add(file);
    }

    /// Stays on the folder's volume, and follows no link.
    void addProjectsBelow(const QString& folder) {
        // Roots of mounted volumes, at which the descent stops. The start folder is not checked
        // against them, so a drive's own root can be searched although it is in the set.
        QSet<QString> volumes;
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            volumes << volume.rootPath();
        // Qt leaves pseudo file systems out of mountedVolumes, so these are named here to keep the
        // search out of them.
        volumes << "/proc"
                << "/sys"
                << "/dev";

        // A queue instead of recursion. The start path is resolved so that the paths built from it
        // can be compared with the volume roots.
        for (QStringList open{core::resolvePath(folder)}; !open.isEmpty(); core::ui().keepAlive()) {
            const QDir listing(open.takeFirst());
            const auto wanted = QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot | QDir::NoSymLinks;
            for (const QString& name : listing.entryList(wanted)) {
                // A project folder is collected and not descended into, so projects nested inside
                // another are not found.
                if (const QString path = listing.filePath(name); corelib::CPRFunc_t_::IsPathProjectFolder(path))
                    addProject(path);
                else if (!volumes.contains(path))
                    open << path;
            }
        }
    }

private:
    bool add(const QString& path) {
        // The existence test comes first, so a missing path leaves no key in seen_. False
        // therefore means missing or already gathered.
        const bool fresh = core::fileExists(path) && seen_.insert(core::pathKey(path)).second;
        if (fresh)
            paths_ << core::resolvePath(path);
        return fresh;
    }

    QString catalogueFolderOf(const QString& module) const {
        try {
            // Without standardCatalogues_ the type is not even asked for. A module on the standard
            // catalogue then gets the project's folder, and paths that do not exist there are
            // dropped by add.
            if (standardCatalogues_ && GetProjectCatalogType(module) == corehub::ZqDbCatalogTypeGlobal)
                return corelib::ZqPaths().CatalogPath();
        } catch (const core::Error&) {
            // The repair itself will report the damaged file.
        }
        return projectCatalogueFolder(parentFolder(module));
    }

    bool standardCatalogues_;
    QStringList paths_;
    std::set<QString> seen_;
};

/// Repairs or compacts `path` in a copy, which takes its place only where it is repaired or smaller: a database with
/// nothing to gain is not written, and keeps its content and time. A change that a stopped program left in it is
/// settled first, as the copy would hold the part of that change already written.
void treatThroughCopy(const QString& path, bool onlyCompact) {
    if (corehub::isDatabaseInUse(path))
        throw core::Error(
            core::errc::fileAccess,
            core::localized("Die Datenbank '%1' wird gerade verwendet.", "The database '%1' is in use.").arg(path));
    store::settleInterruptedChange(path);
    // Tested on the file itself and not on the copy, since the repair would remove the evidence.
    // The temporary Database ends with this statement, so it is gone before the file is copied.
    const bool damaged = !onlyCompact && !store::Database(path).damage().isEmpty();
    core::Staging copy(core::resolvePath(path));
    core::copyPath(path, copy.path());
    if (onlyCompact)
        corehub::CZqDbContainer().compactZqProjectConnection(copy.path());
    else
        corehub::repairDatabase(copy.path());
    // A damaged file is replaced even if the copy is larger. Otherwise size decides: 10 MB reduced
    // to 8 is committed, 10 MB that stays at 10 is not.
    if (damaged || QFileInfo(copy.path()).size() < QFileInfo(core::resolvePath(path)).size())
        copy.commit();
}

/// False if the user aborts.
bool treat(const QString& path, bool onlyCompact) {
    for (;;) {
        try {
            treatThroughCopy(path, onlyCompact);
            return true;
        } catch (const core::Error& error) {
            const QString text = ConvertMsg("Die Datenbank@@n@@@@1, Pfad auf die Datenbank@@@@n@@konnte nicht "
                                            "bereinigt werden.@@n@@@@2, Fehlermeldung@@",
                                            {path, error.description()});
            const core::Answer answer =
                core::ui().message({text, core::Icon::Warning, core::Buttons::AbortRetryIgnore});
            // Retry starts over with a new copy. Ignore answers true, so the run goes on to the
            // next database; Abort answers false and ends it.
            if (answer != core::Answer::Retry)
                return answer == core::Answer::Ignore;
        }
    }
}

// The wait window lives within the guarded step, so it has closed before DoDBRepComp opens its
// own. If gathering fails, nothing is repaired.
bool repairCollected(const char* routine, bool standardCatalogues, const std::function<void(Collector&)>& collect) {
    Collector collector(standardCatalogues);
    const bool collected = core::guarded(routine, [&] {
        const frmWait_t_ wait("Reparieren/bereinigen vorbereiten ...");
        collect(collector);
    });
    return collected && DoDBRepComp(collector.paths(), false);
}

void collectNode(Collector& collector, NodeKind kind, const QString& path) {
    switch (kind) {
    case NodeKind::ntModulFile: return collector.addModule(path);
    case NodeKind::ntProject: return collector.addProject(path);
    case NodeKind::ntFolder:
    case NodeKind::ntDrive: return collector.addProjectsBelow(path);
    default:
        throw core::Error("Kein Konten ausgewählt, mit dem eine Reparierung/Bereinigung durchgeführt werden kann.");
    }
}

}  // namespace

bool DoDBRepComp(const QStringList& paths, bool bCompact) {
    const char* step = bCompact ? "Bereinige die Datenbank @@1,Pfad auf die Datenbank@@"
                                : "Bereinige/Repariere die Datenbank @@1,Pfad auf die Datenbank@@";
    const auto count = static_cast<int>(paths.size());
    // Kept outside the guarded step so that the last line can tell how far the run came: an abort
    // at the third of 5 leaves 2 and answers false, while an empty list gives true.
    int done = 0;
    const bool ran = core::guarded("ProjectManagerTree->DoDBRepComp", [&] {
        // The steps name their databases, too long for a title bar: the run gives the window its title.
        const QString title = bCompact ? "Datenbanken bereinigen" : "Datenbanken reparieren/bereinigen";
        frmWait_t_ wait(title, true);
        wait.SetTitle(title);
        for (; done < count; ++done) {
            wait.SetCaption(ConvertMsg(step, {paths[done]}) + '\n' +
                            ConvertMsg("@@1, Anzahl Datenbank bearbeitet@@ von @@2, Gesamtanzahl der Datenbanken@@ "
                                       "Datenbanken bearbeitet",
                                       {done, count}));
            wait.SetProgressbar(done * 100 / count);
            if (!treat(paths[done], bCompact))
                return;
        }
    });
    return ran && done == count;
}

bool DoDBRepCompFiles(const QStringList& modulFileNames, const QString& sFolder, bool bStandardKataloge) {
    return repairCollected("ProjectManagerTree->DoDBRepCompFiles", bStandardKataloge, [&](Collector& collector) {
        for (const QString& name : modulFileNames)
            collector.addModule(core::joinPath(sFolder, name));
    });
}

bool DoDBRepCompPath(NodeKind kind, const QString& sPath, bool bStandardKataloge) {
    return repairCollected("ProjectManagerTree->DoDBRepCompPath", bStandardKataloge,
                           [&](Collector& collector) { collectNode(collector, kind, sPath); });
}

bool DoDBRepCompNode(NodeKind kind, const QString& sPath, bool bStandardKataloge) {
    return repairCollected("ProjectManagerTree->DoDBRepCompNode", bStandardKataloge, [&](Collector& collector) {
        if (sPath.isEmpty())
            throw core::Error("Kein Konten ausgewählt!");
        collectNode(collector, kind, sPath);
    });
}

void ClearAllTables(const QString& sDBPath) {
    core::traced("mModulsFiles->ClearAllTables", [&] {
        const frmWait_t_ wait("Tabellen leeren...");
        const applib::CZqGlobals globals;
        globals.ZqDbContainer().ClearAllTables(sDBPath);
        // Compacted after the tables are emptied, so that the room the records took is given back.
        globals.ZqDbContainer().compactZqProjectConnection(sDBPath);
    });
}

}  // namespace projmod
