#include "projmod/archive/unzipping.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/archive/volumes.h"
#include "platform/archive/zip.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "platform/core/ui.h"
#include "platform/store/database.h"
#include "projmod/archive/dialogs.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/tree_access.h"
#include "projmod/common/wait_window.h"
#include "projmod/conversion/folder_layout.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/file_batch.h"
#include "projmod/storage/module_files.h"

#include <QDir>
#include <QFileInfo>

namespace projmod {
namespace {

using corelib::ConvertMsg;
using corelib::CPRFunc_t_;

constexpr const char* abortLine = "Die Dekomprimierung kann nicht durchgeführt werden.";

struct PackedProject {
    QString name;
    bool previousLayout;
};

/// Nothing, after a message, unless the archive has exactly one project file at its root. `shownAs` is the archive
/// that refusals name, where `zipFile` is a copy of it.
std::optional<PackedProject> identify(const QString& zipFile, const QString& shownAs) {
    std::vector<PackedProject> found;
    for (const QString& entry : archive::list(zipFile, {.shownAs = shownAs})) {
        if (entry.contains('/'))
            continue;
        if (hasExtension(entry, projectCode))
            found.push_back({baseName(entry), true});
        else if (sameName(moduleCodeOf(entry), projectCode))
            found.push_back({CPRFunc_t_::FileNameToModulName(entry), false});
    }
    if (found.size() == 1)
        return found.front();
    const QString reason =
        found.empty() ? "Im komprimierten Projekt wurde keine Projektdatenbank gefunden. "
                      : ConvertMsg("Im komprimierten Projekt befinden sich mehrere Dateien mit dem Dateiende '@@1, "
                                   "Dateiextension@@'.@@n@@Deshalb kann der Projektname nicht bestimmt werden.",
                                   {projectCode});
    core::ui().inform(reason + "\r\n" + abortLine);
    return std::nullopt;
}

bool isFreeToReplace(const QString& project) {
    if (!ShareFileInProjectFolder(project))
        return true;
    core::ui().inform(ConvertMsg("Auf das Projektverzeichnis@@n@@@@1, Name des Projektverzeichnisses@@@@n@@wird noch "
                                 "zugegriffen. Deshalb kann das Verzeichnis nicht gelöscht werden.",
                                 {project}));
    return false;
}

/// Lets each module file use a catalogue that will be there. `joined` is the project to be added to, or empty.
void chooseCatalogues(const QString& unpacked, const QString& joined) {
    for (const QString& file : filesIn(unpacked)) {
        if (!isModuleFile(file))
            continue;
        // This also proves that the file is a database of ours.
        const corehub::ZqDbCatalogType type = GetProjectCatalogType(file);
        const QString code = moduleCodeOf(file);
        const auto hasCatalogue = [&](const QString& project) {
            return !project.isEmpty() &&
                   core::fileExists(cataloguePaths(projectCatalogueFolder(project), code).first());
        };
        if (applib::CZqModulDefs::GetCatalogs(code).isEmpty())
            continue;
        if (hasCatalogue(unpacked)) {
            SetProjectCatalogType(file, corehub::ZqDbCatalogTypeLocal);
        } else if (type == corehub::ZqDbCatalogTypeLocal && !hasCatalogue(joined)) {
            const QString norThere = " und im Projekt selbst gibt es keinen entsprechenden Projektkatalog";
            core::ui().inform(ConvertMsg(
                "Für die @@1, Beschreibung der Anlage@@-Anlage @@2, Name der Anlage@@ wurde der Projektkatalog@@n@@"
                "nicht mitkomprimiert" +
                    (joined.isEmpty() ? QString() : norThere) +
                    ".@@n@@Als zu verwendenter Katalog wird der Standardkatalog eingestellt.",
                {applib::CZqModulDefs::GetModulDescription(code), CPRFunc_t_::FileNameToModulName(file)}));
            SetProjectCatalogType(file, corehub::ZqDbCatalogTypeGlobal);
        }
    }
}

/// The projects that an addition has begun in, and those among them whose files it has put in place, kept in the
/// user's settings so that the next start finds them wherever they lie. Each is noted with the number of the
/// process that adds, as another instance of the program may be at work on it.
constexpr const char* additionsBegun = "archive/unfinishedAdditions";
constexpr const char* additionsCarriedOut = "archive/carriedOutAdditions";
/// Cannot be part of a path.
constexpr QChar entrySeparator = '|';

struct Addition {
    qint64 process;
    QString project;
};

std::vector<Addition> additionsIn(const char* key) {
    std::vector<Addition> found;
    for (const QString& entry : core::setting(key).value_or(QString()).split(entrySeparator, Qt::SkipEmptyParts))
        found.push_back({entry.section(':', 0, 0).toLongLong(), entry.section(':', 1)});
    return found;
}

bool isNoted(const char* key, const QString& project) {
    return std::ranges::any_of(additionsIn(key), [&](const Addition& noted) { return noted.project == project; });
}

void note(const char* key, const QString& project, bool noted) {
    QStringList entries;
    for (const Addition& addition : additionsIn(key))
        if (addition.project != project)
            entries << QString("%1:%2").arg(addition.process).arg(addition.project);
    if (noted)
        entries << QString("%1:%2").arg(core::processNumber()).arg(project);
    if (entries.isEmpty())
        core::removeSetting(key);
    else
        core::setSetting(key, entries.join(entrySeparator));
}

void forgetAddition(const QString& project) {
    // In this order, as a project that is still noted as begun must not seem to have been left unchanged.
    note(additionsBegun, project, false);
    note(additionsCarriedOut, project, false);
}

/// Finishes or takes back what a stopped addition left in `project`, and tells the user. `recorded`: the addition is
/// known to have begun, even if it left nothing.
void finishAddition(const QString& project, bool recorded) {
    core::StoppedGroups stopped;
    if (core::folderExists(project)) {
        stopped = core::finishStoppedGroups(project);
        // The archive was unpacked beside the project.
        core::removeStoppedStagings(parentFolder(project));
    }
    const char* intro = "Das Hinzufügen eines komprimierten Projekts zum Projekt@@n@@@@1, Projektpfad@@@@n@@wurde "
                        "unterbrochen, ";
    if (stopped.finished > 0 || isNoted(additionsCarriedOut, project))
        core::ui().inform(ConvertMsg(QString(intro) + "als seine Dateien schon eingefügt wurden. Es ist jetzt "
                                                      "abgeschlossen.",
                                     {project}));
    else if (recorded || stopped.takenBack > 0)
        core::ui().inform(ConvertMsg(QString(intro) + "bevor eine Datei eingefügt wurde. Das Projekt ist "
                                                      "unverändert; die Anlagen können erneut hinzugefügt werden.",
                                     {project}));
}

/// Adding is all or nothing: the files are put in place together, and should the program be stopped in the middle,
/// the next start finishes or takes back what it began. A question whether a file is to be replaced that the user
/// cancels ends it with nothing changed, as does a file to be replaced that is in use.
bool merge(const QString& unpacked, const QString& project) {
    FileBatch batch(project);
    if (!CopyProjectModuls(batch, unpacked, project) || !CopyFolderFiles(batch, unpacked, project))
        return false;
    const QString catalogues = projectCatalogueFolder(unpacked);
    if (core::folderExists(catalogues) && !CopyProjectCatalogs(batch, catalogues, projectCatalogueFolder(project)))
        return false;
    batch.commit([&] { note(additionsCarriedOut, project, true); });
    return true;
}

/// A new project takes of the archive what an addition takes: the files at its root and those directly in its
/// catalogue folder. Other folders that the archive brings are left out.
void keepProjectContent(const QString& unpacked) {
    const QString catalogues = projectCatalogueFolder(unpacked);
    for (const QString& folder : {unpacked, catalogues}) {
        if (!core::folderExists(folder))
            continue;
        for (const QFileInfo& inside :
             QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            if (core::pathKey(inside.filePath()) != core::pathKey(catalogues))
                core::removePath(inside.filePath());
    }
}

bool unpack(const QString& zipFile, const QString& shownAs, const PackedProject& packed, const QString& project,
            UnzipMode mode) {
    const bool replacing = mode == UnzipMode::Replace && core::folderExists(project);
    if (replacing && !isFreeToReplace(project))
        return false;
    std::optional<core::Staging> staging;
    try {
        staging.emplace(project);
    } catch (const core::Error&) {
        core::ui().warn(messageText(Msg::ProjectFolderNotCreated, {project}));
        return false;
    }
    const QString& unpacked = staging->path();

    frmWait_t_ wait("Dekomprimierung...", true);
    // Module files and catalogues are databases; one that is something else is refused before the rest is
    // unpacked. The net files and settings beside a module file have layouts of their own.
    std::vector<archive::StartRule> databases;
    for (const QString& code : applib::CZqModulDefs::GetAllModulExtensions())
        databases.push_back({"_" + code + "." + extension::project, store::databaseHead(), "Datenbank"});
    archive::unpack(zipFile, unpacked,
                    {.starts = std::move(databases),
                     .progress = [&](int percent) { wait.SetProgressbar(percent); },
                     .shownAs = shownAs});
    wait.showForm(false);
    wait.SetCaption("Projekt anlegen...");
    if (packed.previousLayout)
        modUmstellung().convertContents(unpacked);
    renameProjectFiles(unpacked, packed.name);
    chooseCatalogues(unpacked, mode == UnzipMode::Add ? project : QString());

    if (mode == UnzipMode::Add)
        return merge(unpacked, project);
    // Someone may have opened it meanwhile.
    if (replacing && !isFreeToReplace(project))
        return false;
    keepProjectContent(unpacked);
    staging->commit();
    return true;
}

}  // namespace

namespace {

/// Before each medium of a set, as the users know it.
void askForMedium(int volume, int count) {
    const QString prompt =
        volume == 1 ? messageText(Msg::InsertFirstDisk) : messageText(Msg::InsertDiskOf, {volume, count});
    if (core::ui().message({prompt, core::Icon::Information, core::Buttons::OkCancel}) != core::Answer::Ok)
        throw core::Refusal("Das Dekomprimieren wurde abgebrochen.");
}

}  // namespace

bool DoUnZipProject(TreeAccess& tree, const QString& sUnZipFile, const QString& sProjectFolder) {
    constexpr const char* routine = "ProjectManagerTree->DoUnZipProject";
    if (!core::fileExists(sUnZipFile)) {
        core::ui().fail(
            ConvertMsg("Das komprimierte Projekt@@n@@@@1, Pfad auf das Projekt@@@@n@@existiert nicht mehr.@@n@@",
                       {sUnZipFile}) +
            abortLine);
        return false;
    }
    // An archive in volumes is read as one, joined in a folder that vanishes; the volumes stay as they are.
    QString zipFile = sUnZipFile;
    const core::Staging joining(core::joinPath(core::scratchFolder(), "joined-" + baseName(sUnZipFile)));
    const QString joined = core::joinPath(joining.path(), fileName(sUnZipFile));
    std::optional<PackedProject> packed;
    core::guarded(routine, [&] {
        if (archive::isSplit(sUnZipFile)) {
            core::makeFolder(joining.path());
            archive::join(sUnZipFile, joined);
            zipFile = joined;
        } else if (archive::onRemovableMedium(sUnZipFile) && archive::volumeCount(sUnZipFile) > 1) {
            // A set of media: the last one is in the drive, and the others are asked for one after the other.
            const QString media = core::joinPath(joining.path(), "media");
            core::makeFolder(media);
            archive::join(archive::gatherVolumes(sUnZipFile, media, askForMedium), joined, sUnZipFile);
            zipFile = joined;
        }
        packed = identify(zipFile, sUnZipFile);
    });
    if (!packed)
        return false;
    const UnzipMode mode =
        core::folderExists(sProjectFolder) ? frmUnzipPath_t_().showForm(baseName(sProjectFolder)) : UnzipMode::Replace;
    if (mode == UnzipMode::Cancel)
        return false;

    tree.CloseAllDBs();
    bool done = false;
    // What a stopped addition began there is settled first, so that its files are not asked about once more.
    if (mode == UnzipMode::Add)
        core::guarded(routine, [&] {
            finishAddition(sProjectFolder, false);
            forgetAddition(sProjectFolder);
            note(additionsBegun, sProjectFolder, true);
        });
    core::guarded(routine, [&] { done = unpack(zipFile, sUnZipFile, *packed, sProjectFolder, mode); });
    // Only a stopped program leaves the addition to the next start.
    if (mode == UnzipMode::Add)
        core::guarded(routine, [&] { forgetAddition(sProjectFolder); });
    if (done)
        tree.RefreshAndSelectPath(sProjectFolder);
    else
        tree.MakeEventProjectNodeClick();
    return done;
}

void finishInterruptedAdditions() {
    core::guarded("ProjectManagerTree->finishInterruptedAdditions", [&] {
        for (const Addition& addition : additionsIn(additionsBegun)) {
            if (addition.process != core::processNumber() && core::isProcessRunning(addition.process))
                continue;
            finishAddition(addition.project, true);
            forgetAddition(addition.project);
        }
    });
}

}  // namespace projmod
