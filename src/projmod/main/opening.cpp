/*
 * Takes a module from its path to an open window. The files it depends on and its catalogues are
 * checked first, then those that have grown may be compacted, and last the host is asked to open
 * it. A request from another program first has its path examined and missing files made, and then
 * takes the same way. The checks also collect the databases to be measured, and each of these
 * keeps its last noted size inside itself, so growth is counted across sessions. Measuring opens a
 * database, so it comes after the checks for presence and write protection.
 */
#include "projmod/main/opening.h"

#include "applib/modules/module_properties.h"
#include "applib/modules/module_registry.h"
#include "corehub/database/connection.h"
#include "corehub/database/file_check.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/project_bar.h"
#include "projmod/common/services.h"
#include "projmod/common/wait_window.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/repair.h"
#include "projmod/tree/editing.h"
#include "projmod/tree/project_tree.h"
#include "projmod/tree/workers.h"

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::ConvertMsg;
using corelib::CPRFunc_t_;

/// Bytes by which a database may grow before a compaction is offered.
constexpr int growthLimit = 500'000;

/// Whether the file can be read as a database of this program at all. Which versions its module takes, and what
/// else keeps it from use, is for the module to tell.
bool readable(const QString& path) {
    return corehub::fileFault(path, {.version = std::numeric_limits<int>::max()}).isEmpty();
}

// The flag chooses the wording of the messages. Catalogues and module files are otherwise checked,
// measured and compacted alike.
struct Database {
    QString path;
    bool isCatalogue;
};
using Databases = std::vector<Database>;

/// `missing` is the message for a file that is not there.
bool isUsable(const Database& database, const QString& missing) {
    // A number between the @@ signs stands for the argument at that position in the list given to
    // ConvertMsg, so the path has to come first there.
    const QString writeProtected = QString(database.isCatalogue ? "Die Katalogdatenbank" : "Die Anlagendatenbank") +
                                   "@@n@@@@1, Pfad auf die Datenbank@@@@n@@besitzt einen Schreibschutz. Bitte "
                                   "entfernen Sie diesen Schreibschutz@@n@@um die Anlage starten zu können.";
    // Presence is tested before write protection, so a missing file gets the caller's own message.
    // One message is shown for each refused file, and the false answer ends the loops of both
    // callers.
    if (!core::fileExists(database.path))
        core::ui().fail(missing);
    else if (core::isWriteProtected(database.path))
        core::ui().fail(ConvertMsg(writeProtected, {database.path}));
    else
        return true;
    return false;
}

/// Adds those whose size this module answers for: a file that can be opened by itself is measured then.
bool checkModuleFiles(SelectionTree& origin, const QString& modulePath, Databases& measured) {
    // Null if the request comes from another kind of tree. Missing files are then not made but
    // refused below.
    auto* projectTree = qobject_cast<ProjectManagerTree*>(&origin);
    // The first code stands for the file that is being opened, the others for files whose paths
    // are derived from it. An empty list means nothing to check, and the answer is true.
    const QStringList& codes = CZqModulDefs::GetZqModulDef(moduleCodeOf(modulePath)).m_aModuls;
    for (const QString& code : codes) {
        const bool own = code == codes.first();
        const Database file{own ? modulePath : GetDependentModulPath(modulePath, code), false};
        const bool isProjectKind = CZqModulDefs::IsProjectModul(code);
        const bool visible = CZqModulDefs::GetZqModulDef(code).m_bIsVisibleInTree;
        // A missing file is made before it is tested, so if making it fails, the test below still
        // finds it missing and stops the opening. The opened file itself is not made here;
        // createIfMissing does that for requests from outside.
        if (!own && projectTree && isProjectKind && visible && !core::fileExists(file.path))
            CreateNewModul(*projectTree, file.path);
        if (!isUsable(file,
                      ConvertMsg("Die Anlage kann nicht gestartet werden, weil die "
                                 "@@1,Datenbankbeschreibung@@-Datenbank@@n@@@@2, Pfad auf die Datenbank@@@@n@@fehlt.",
                                 {CZqModulDefs::GetModulDescription(code), file.path})))
            return false;
        // A dependent file that is visible in the tree is checked but not measured, while a hidden
        // one is measured together with the file that needs it. Files that are not of a project
        // kind are checked only.
        if (isProjectKind && (own || !visible))
            measured.push_back(file);
    }
    return true;
}

// Stops at the first catalogue that is missing or write-protected. All that pass are measured,
// since no exception is made here as for visible module files.
bool checkCatalogues(const Services& services, const QString& modulePath, Databases& measured) {
    for (const QString& path : cataloguePaths(services.GetCatalogFolder(modulePath), moduleCodeOf(modulePath))) {
        if (!isUsable({path, true}, ConvertMsg("Die Anlage kann nicht gestartet werden, weil der Katalog@@n@@@@1, Pfad "
                                               "auf den Katalog@@@@n@@fehlt.",
                                               {path})))
            return false;
        measured.push_back({path, true});
    }
    return true;
}

// The noted size is an int, so larger files are cut to its greatest value: 3,000,000,000 bytes
// count as 2,147,483,647.
int sizeOf(const QString& path) {
    return static_cast<int>(
        std::min<qint64>(QFileInfo(core::resolvePath(path)).size(), std::numeric_limits<int>::max()));
}

/// Notes the size of a file that is new or has shrunk. Smaller growth adds up over several openings.
bool hasGrown(corehub::CZqDbContainer& container, const QString& path) {
    // A file that cannot be read as one of ours is not measured, which would write to it: the module that opens it
    // refuses it by its name and cause.
    if (!readable(path))
        return false;
    const corehub::ConnectionLease connection(container, path);
    const int noted = connection->getDatabaseSize();
    const int size = sizeOf(path);
    // Zero means that no size has been noted yet. The present size then becomes the base for later
    // openings, and nothing is offered this time.
    if (noted == 0 || noted > size)
        connection->setDatabaseSize(size);
    // With 1,000,000 noted, a size of 1,400,000 is growth of 400,000 and gives false, and the note
    // stays as it is. At 1,600,000 the growth is 600,000, which is over the limit, and compaction
    // is offered.
    return noted != 0 && size - noted > growthLimit;
}

// The command's caption is read from the active bar, so the message names it as the menu does.
void explainSkippedCompaction(const Services& services, const Database& busy) {
    const QString text =
        QString(busy.isCatalogue ? "Auf den Katalog" : "Auf die Anlage") +
        "@@n@@@@1, Pfad@@@@n@@wird noch durch Sie oder einen andere Anwender zugriffen.@@n@@Um eine Bereinigung "
        "durchzuführen zu können müssen Sie diese Schritte durchführen:@@n@@@@2, Aufzählung@@@@n@@Die Bereinigung der "
        "Anlage/Katalog wird jetzt übersprungen@@n@@und die Anlage normal gestartet.@@n@@@@n@@Beim nächsten Aufruf der "
        "Anlage wird der Versuch wiederholt.@@n@@Sie können die Bereinigung auch manuell durch den Aufruf des "
        "Befehls@@n@@'@@3, Menübefehl@@' im Menü 'Projekt' durchführen.";
    core::ui().inform(ConvertMsg(text, {busy.path, messageText(Msg::StepsToFree),
                                        toolCaption(services.ZqModulProp()->GetActiveBar(), tools::repair)}));
}

// The tree lets go of its own databases first, or they could count as being in use. A true answer
// from ShareFile means busy; the search ends at the first such file, and the message names that
// one alone.
bool areAllFree(SelectionTree& origin, const Databases& databases) {
    const frmWait_t_ wait("Bereinigung vorbereiten...");
    origin.releaseDatabases();
    const auto busy = std::ranges::find_if(databases, ShareFile, &Database::path);
    if (busy != databases.end())
        explainSkippedCompaction(origin.services(), *busy);
    return busy == databases.end();
}

// Takes its own copy of the list, as it drops what has not grown. One question covers all that
// remain. If the user declines, the noted sizes stay, so the question returns at the next opening.
void offerCompaction(SelectionTree& origin, Databases databases) {
    corehub::CZqDbContainer& container = origin.services().ZqGlobals().ZqDbContainer();
    std::erase_if(databases, [&](const Database& database) { return !hasGrown(container, database.path); });
    if (databases.empty() ||
        !core::ui().confirm(ConvertMsg("Die Datenbanken sollten bereinigt werden,@@n@@wodurch die Größe der Dateien "
                                       "verringert wird.@@n@@@@n@@Wollen Sie die Bereinigung durchführen?")))
        return;
    QStringList paths;
    for (const Database& database : databases)
        paths << database.path;
    // The new sizes are noted only after a successful compaction, and growth then counts from the
    // smaller file. If a file is busy or the compaction fails, the old notes remain and the offer
    // is repeated next time.
    if (areAllFree(origin, databases) && DoDBRepComp(paths, true))
        for (const QString& path : paths)
            corehub::ConnectionLease(container, path)->setDatabaseSize(sizeOf(path));
    // Reached also when the compaction was skipped, because areAllFree has by then released the
    // tree's databases. The early return above needs no such step.
    origin.reportAfresh();
}

/// Why no module file can lie at that path; empty if one can.
QString objectionTo(const QString& path) {
    // The tests build on each other: the code and name are read from the file name after its
    // extension and that of its folder have been accepted.
    const QString project = parentFolder(path);
    if (!CPRFunc_t_::IsZqFile(path))
        return ConvertMsg("Bei dem Pfad @@n@@@@1,Pfad auf die Anlage@@@@n@@ handelt es sich nicht um eine "
                          "Zq-Anlage.@@n@@ Eine Zq-Anlage hat die Dateiextension '@@2, Datei-Extension@@'",
                          {path, extension::project});
    if (!CPRFunc_t_::IsPathProjectFolder(project))
        return ConvertMsg(
            "Die Anlage @@n@@@@1, Pfad auf das Anlage@@@@n@@befindet sich nicht in einem Zq-Verzeichnis.@@n@@Ein "
            "Zq-Verzeichnis hat die Verzeichnisextension '@@2, Verzeichnis-Extension@@'",
            {path, extension::project});
    const QString code = CPRFunc_t_::FileNameToModul(path);
    if (!CZqModulDefs::IsProjectModul(code))
        return ConvertMsg("Die Anlagenkurzbezeichnung @@1, Kurzbezeichnung der Anlage@@ im Pfad @@n@@@@2, Pfad auf die "
                          "Anlage@@@@n@@ ist kein gültige Zq-Anlage.",
                          {code, path});
    // The project folder itself may be missing, since createIfMissing can make it. Its parent has
    // to exist.
    if (!core::folderExists(parentFolder(project)))
        return ConvertMsg("Es gibt kein Verzeichnis@@n@@@@1, Pfad auf das Verzeichnis@@", {parentFolder(project)});
    // A module that may occur once in a project carries the project's name: a file named Nord in a
    // project folder named Süd is refused. Modules that may occur several times are exempt.
    if (const QString name = CPRFunc_t_::FileNameToModulName(path);
        !CZqModulDefs::IsMultiProjectModul(code) && !sameName(name, baseName(project)))
        return ConvertMsg("Der Anlagenname @@1,Name der Anlage@@ entspricht nicht dem Name des "
                          "Projektverzeichnisses@@n@@@@2,Projektverzeichnis@@@@n@@Dies ist aber bei einer Anlage "
                          "notwendig, welches im Projekt nur einmal vorkommen darf.",
                          {name, project});
    return {};
}

// The folder comes first, because the file is made inside it. Each is made from the worker's
// template for its code, and what already exists is left alone.
bool createIfMissing(ProjectManagerTree& tree, const QString& path) {
    const Services& services = tree.services();
    const QString project = parentFolder(path);
    const QString worker = services.ZqGlobals().KurzBezBearbeiter();
    if (!core::folderExists(project) && !tree.CreateNewProjectOrModul(workerTemplateOf(services, projectCode), project))
        return false;
    return core::fileExists(path) || tree.CreateNewProjectOrModul(workerTemplateOf(services, moduleCodeOf(path)),
                                                                  project, fileName(path), worker);
}

}  // namespace

bool openModuleFile(SelectionTree& origin, const QString& sModulPath) {
    // The returns below leave the lambda, not this function, so any check that stops the opening
    // leaves this false.
    bool opened = false;
    core::guarded("CPRUCMain->ModulSelected", [&] {
        const applib::CZqGlobals& globals = origin.services().ZqGlobals();
        Databases measured;
        if (!CZqModulDefs::IsProjectModul(moduleCodeOf(sModulPath)) || !checkModuleFiles(origin, sModulPath, measured))
            return;
        // A module file that cannot be read as one of ours is neither read nor measured here, which would write to
        // it: its module refuses it by its name and cause.
        const bool sound = readable(sModulPath);
        if (sound && !checkCatalogues(origin.services(), sModulPath, measured))
            return;
        // Compaction needs the files to be free, so it precedes the call that opens the module.
        // Its outcome does not matter for the opening, which goes on even if it was declined or
        // skipped.
        if (sound)
            offerCompaction(origin, measured);
        // The catalogue type is asked only of a readable file. An unreadable one is passed on like
        // one without local catalogues.
        const bool ownCatalogues =
            sound && globals.ZqDbContainer().getZqProjectCatalogType(sModulPath) == corehub::ZqDbCatalogTypeLocal;
        opened = globals.ModulSelected(applib::ModuleFile::fromPath(sModulPath),
                                       ownCatalogues ? "*** PROJEKTKATALOG ***" : "");
    });
    return opened;
}

QString openRequestedPath(ProjectManagerTree& tree, const QString& sPath) {
    try {
        const QString path = core::resolvePath(sPath);
        // Nothing is created on disk until the path has passed every test.
        if (const QString objection = objectionTo(path); !objection.isEmpty())
            return objection;
        if (!createIfMissing(tree, path))
            return ConvertMsg("Das Projekt @@n@@@@1, Pfad auf das Projekt@@@@n@@konnte nicht erzeugt werden.",
                              {parentFolder(path)});
        // The tree has to be refreshed after the creation, so that a new file can be found and
        // selected.
        tree.RefreshAndSelectPath(path);
        // The answer is general, because openModuleFile has shown the particular cause of a failed
        // check itself.
        return openModuleFile(tree, path)
                   ? QString()
                   : ConvertMsg("Die Anlage@@n@@@@1,Pfad auf die Anlage@@@@n@@konnte nicht gestartet werden.", {path});
    } catch (const std::exception& error) {
        return ConvertMsg("Fehler beim Öffnen der Anlage: @@1, Fehlermeldung@@", {error.what()});
    }
}

}  // namespace projmod
