/*
 * Packs a project into one archive by way of copies, so that interrupted changes are rolled back
 * and catalogues reduced without touching the project's files. A run first checks and asks, then
 * settles which catalogues belong, gathers everything in a scratch folder, works on it there and
 * packs it. The finished archive is written to its destination last, whole or spread over several
 * media. Steps that say no return false after their message, while exceptions leave the run and
 * end in the guarded call around it. Compacting beforehand and adding absent project catalogues
 * are the steps that do change the project folder.
 */
#include "projmod/archive/zipping.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/used_keys.h"
#include "platform/archive/volumes.h"
#include "platform/archive/zip.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/store/database.h"
#include "projmod/archive/dialogs.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/services.h"
#include "projmod/common/tree_access.h"
#include "projmod/common/wait_window.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/file_batch.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/repair.h"

#include <QDirIterator>

#include <cstring>

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corehub::ZqDbCatalogType;
using corehub::ZqDbCatalogTypeLocal;
using corelib::ConvertMsg;

constexpr const char* abortLine = "Das Komprimieren kann nicht durchgeführt werden.";

// Answers false in every case, so that a check can refuse and return in one statement. The path
// fills the placeholder numbered 1 in the reason.
bool refuse(const char* reason, const QString& path) {
    core::ui().inform(ConvertMsg(reason, {path}) + "\r\n" + abortLine);
    return false;
}

/// A database that the program left in the middle of a change when it was stopped keeps the change's journal beside
/// it. In the copy that is packed, opening such a database rolls the change back; what then remains of the journal is
/// no longer needed, so that the archive holds only committed databases and no journal that could later be parted
/// from its database. The project's own files are left as they are.
void finishInterruptedChanges(const QString& folder) {
    // Subfolders are searched too, as the copied catalogues lie in one. Hidden files are included.
    for (QDirIterator files(folder, {"*-journal"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString journal = files.next();
        // Cuts the eight characters of the suffix: "a.db-journal" leaves "a.db". A journal without
        // such a database beside it stays and is packed.
        const QString database = journal.chopped(int(std::strlen("-journal")));
        if (!core::fileExists(database))
            continue;
        try {
            // The braces make this a temporary, opened and closed within the statement;
            // parentheses would merely declare a variable named database. The file is thus closed
            // again before its journal is removed.
            store::Database{database};
        } catch (const core::Error&) {
            continue;  // no database of ours: it is packed as it lies
        }
        // Rolling back may already have removed the journal, hence the second look.
        if (core::fileExists(journal))
            core::removePath(journal);
    }
}

// Both the check for servers and the melting itself ask here, so the two agree on the kinds. Case
// is ignored, as codes are taken from file names.
bool hasMeltableCatalogue(const QString& code) {
    return QStringList{"HK", "RC", "RV"}.contains(code, Qt::CaseInsensitive);
}

// One packing run. It keeps references to the services, the tree and the choices, so these must
// outlive it; DoZipProject uses it as a temporary within a single statement.
class Zipping {
public:
    Zipping(Services& services, TreeAccess& tree, const QString& project, const ZipChoices& choices)
        : services_(services), tree_(tree), project_(project), choices_(choices),
          projectFile_(modulePath(project, baseName(project), projectCode)),
          archive_(archivePath(project, choices.sSelZipFolder)) {}

    bool run() {
        // The question about overwriting is only put once the project is known to be packable.
        if (!isPackable() || !mayWriteArchive())
            return false;
        // Comes before cleaning, so that a missing server is noticed while the project is still
        // untouched. No result is looked at; only an exception can stop the run here.
        requireMeltingServers();
        if (choices_.bDBBereinigen && !clean())
            return false;
        // Nothing means that the user cancelled. An empty list is a valid answer and packs the
        // project without catalogues.
        const std::optional<QStringList> catalogues = GetZipCatalogs();
        if (!catalogues) {
            core::ui().inform(abortLine);
            return false;
        }

        std::optional<QString> noRoom;  // told once the wait window has gone
        {
            frmWait_t_ wait("Komprimierung vorbereiten ...");
            // Never committed: it only lends a folder that vanishes.
            const core::Staging copy(core::joinPath(core::scratchFolder(), fileName(project_)));
            gather(copy.path(), *catalogues);
            // Needs the committed copy, and precedes melting so that the module files and
            // catalogues opened there are already in a settled state.
            finishInterruptedChanges(copy.path());
            if (choices_.bMeltCat)
                melt(copy.path());
            wait.showForm(true);
            wait.SetCaption("Komprimierung...");
            // Holds the wait window by reference, so it may only be used while that window exists.
            const archive::PackOptions options{.progress = [&](int percent) { wait.SetProgressbar(percent); }};
            if (!archive::onRemovableMedium(archive_)) {
                // Packed where there is room, so that a medium too small for it is told of before it is written to.
                const core::Staging packed(core::joinPath(core::scratchFolder(), fileName(archive_)));
                archive::packFolder(packed.path(), copy.path(), options);
                try {
                    archive::writeOntoMedium(packed.path(), archive_);
                    // Reached only if the archive was written; after a refusal the volumes beside
                    // it stay. Only refusals are caught here, other errors leave the run.
                    archive::removeVolumesBeside(archive_);
                } catch (const core::Refusal& full) {
                    // The text is copied out because the exception ends with this handler, while
                    // the message has to wait for the end of the block.
                    noRoom = full.text();
                }
            } else {
                // Packed whole where there is room, and then laid onto as many media as it needs.
                const core::Staging packed(core::joinPath(core::scratchFolder(), fileName(archive_)));
                archive::packFolder(packed.path(), copy.path(), options);
                wait.showForm(false);
                // If the user cancels at one of the prompts, insertMedium throws; both scratch
                // folders vanish on the way out and DoZipProject answers false.
                archive::writeOntoMedia(packed.path(), archive_, insertMedium);
            }
        }
        if (noRoom) {
            core::ui().inform(*noRoom + "\r\n" + abortLine);
            return false;
        }
        // The folder is read anew first, as a newly written archive can only be selected once the
        // tree knows it.
        tree_.refreshFolder(choices_.sSelZipFolder);
        tree_.SelectNodeByPath(archive_);
        return true;
    }

private:
    /// Before each medium of a set, as the users know it.
    static void insertMedium(int volume, bool full) {
        QString prompt =
            volume == 1 ? messageText(Msg::InsertFirstDiskToWrite) : messageText(Msg::InsertDisk, {volume});
        // The same medium number is asked for again, with the reason put in front.
        if (full)
            prompt = "Auf dem eingelegten Datenträger ist nicht genug Platz frei.\r\n" + prompt;
        // The callback returns nothing, so throwing is its way to stop the writing.
        if (core::ui().message({prompt, core::Icon::Information, core::Buttons::OkCancel}) != core::Answer::Ok)
            throw core::Refusal("Das Komprimieren wurde abgebrochen.");
    }

    bool isPackable() const {
        if (!core::fileExists(projectFile_))
            return refuse("Die Projektdatenbank @@n@@@@1, Pfad auf das Projekt@@@@n@@existiert nicht.", projectFile_);
        // Without the full project, files that were not chosen stay out, so a second project file
        // among them does no harm.
        if (!choices_.bZipFullProj)
            return true;
        // Unpacking takes the project's name from the single project file at the archive's root
        // and refuses if it finds two. Such an archive is therefore not produced in the first
        // place.
        for (const QString& file : filesIn(project_))
            if (sameName(moduleCodeOf(file), projectCode) && !sameName(fileName(file), fileName(projectFile_)))
                return refuse("Die Datei@@n@@@@1, Pfad auf die Datei@@@@n@@hat dieselbe Extension wie die "
                              "Projektdatenbank.@@n@@Deshalb ist es später beim Dekomprimieren nicht möglich, den "
                              "Projektnamen zu bestimmen.@@n@@Um eine Komprimierung durchzuführen, müssen Sie die "
                              "Datei aus dem Projektverzeichnis entfernen.",
                              file);
        return true;
    }

    bool mayWriteArchive() const {
        if (!core::fileExists(archive_) ||
            core::ui().confirm(messageText(Msg::ArchiveExists, {baseName(project_), archive_})))
            return true;
        core::ui().inform(messageText(Msg::ZipNotDone));
        return false;
    }

    void requireMeltingServers() const {
        if (!choices_.bMeltCat)
            return;
        // Collects catalogue names and not codes, so that a module file also counts if its
        // catalogue was chosen under another kind's code.
        QStringList packed;
        for (const QString& code : choices_.dicSelCats)
            packed += CZqModulDefs::GetCatalogs(code);
        // The test for a meltable kind must stay in front: it limits the call of first() to kinds
        // that have a catalogue, as an empty list has no first element.
        for (const QString& file : choices_.dicSelModulFiles)
            if (const QString code = moduleCodeOf(file);
                hasMeltableCatalogue(code) && packed.contains(CZqModulDefs::GetCatalogs(code).first()))
                requireServer(services_.servers(), code);
    }

    bool clean() const {
        // The program's own open databases would otherwise count as access to the folder in the
        // check below.
        tree_.CloseAllDBs();
        bool cleaned = false;
        if (ShareFileInProjectFolder(project_))
            refuse("Auf das Verzeichnis @@n@@@@1, Projektverzeichnis@@@@n@@wird noch zugegriffen.@@n@@"
                   "Deshalb können die Datenbanken nicht bereinigt werden.",
                   project_);
        else if (choices_.bZipFullProj)
            cleaned = DoDBRepCompPath(NodeKind::ntProject, project_, choices_.bDBBereinigenStandKat);
        else
            cleaned = DoDBRepCompFiles(choices_.dicSelModulFiles, project_, choices_.bDBBereinigenStandKat);
        // Runs after a refusal too, since the databases were closed in either case.
        tree_.MakeEventProjectNodeClick();
        return cleaned;
    }

    /// That of the chosen module files of the kind. If they differ the user decides, or cancels.
    std::optional<ZqDbCatalogType> catalogueTypeOf(const QString& code) const {
        // Stays empty until a chosen file of the kind is met; with none, the standard catalogue is
        // taken.
        std::optional<ZqDbCatalogType> common;
        for (const QString& file : choices_.dicSelModulFiles) {
            if (!sameName(moduleCodeOf(file), code))
                continue;
            const ZqDbCatalogType type = GetProjectCatalogType(core::joinPath(project_, file));
            // Only multi-project kinds lead to a question, at the first difference. For other
            // kinds the last file decides: global followed by local gives local.
            if (common && common != type && CZqModulDefs::IsMultiProjectModul(code))
                return frmStandardProjKat_t_().showForm(code);
            common = type;
        }
        return common.value_or(corehub::ZqDbCatalogTypeGlobal);
    }

    /// The project's own come first, so that they win over a standard catalogue of the same name.
    std::optional<QStringList> GetZipCatalogs() const {
        const QString standard = services_.ZqPaths().CatalogPath();
        const QString own = projectCatalogueFolder(project_);
        QStringList found;
        for (const QString& code : choices_.dicSelCats) {
            const std::optional<ZqDbCatalogType> type = catalogueTypeOf(code);
            if (!type)
                return std::nullopt;
            const bool local = type == ZqDbCatalogTypeLocal;
            const QStringList paths = cataloguePaths(local ? own : standard, code);
            // Fills up the project's own catalogue folder from the standard one, in the project
            // itself and not just in the copy. The paths are checked again afterwards.
            if (local && !std::ranges::all_of(paths, core::fileExists))
                CopyCatalog(code, standard, own, false);

            // One missing file leaves out all catalogue files of this kind, but the loop goes on
            // and the other kinds are still packed.
            if (const auto missing = std::ranges::find_if_not(paths, core::fileExists); missing != paths.end())
                core::ui().fail(ConvertMsg("Zum @@1, Anlagenname@@-Katalog wurde nicht die Datenbank @@n@@@@2, "
                                           "Katalogpfad@@@@n@@gefunden.@@n@@Der Katalog kann deshalb nicht mit "
                                           "komprimiert werden!",
                                           {CZqModulDefs::GetModulDescription(code), *missing}));
            else
                found = local ? paths + found : found + paths;
        }
        return found;
    }

    void gather(const QString& folder, const QStringList& catalogues) const {
        // A database copied without its journal would hold the part of an unfinished change that was written.
        for (const QString& file : filesIn(project_) + catalogues)
            store::settleInterruptedChange(file);
        FileBatch batch;
        const auto inCopy = [&](const QString& file) { return core::joinPath(folder, fileName(file)); };
        // With the full project every file goes in; otherwise only drawings, and those only if
        // asked for. Chosen module files follow separately below.
        for (const QString& file : filesIn(project_))
            if (choices_.bZipFullProj || (choices_.bZipDXF && hasExtension(file, "DXF")))
                batch.copy(file, inCopy(file));
        batch.copyModule(projectFile_, inCopy(projectFile_));
        for (const QString& name : choices_.dicSelModulFiles) {
            const QString chosen = core::joinPath(project_, name);
            for (const QString& file : QStringList{chosen} + dependentFiles(chosen))
                batch.copyModule(file, inCopy(file));
        }
        // Standard and own catalogues land in one folder under their bare file names, which is why
        // the order of the list matters when names coincide.
        for (const QString& catalogue : catalogues)
            batch.copy(catalogue, core::joinPath(projectCatalogueFolder(folder), fileName(catalogue)));
        batch.commit();
    }

    // Works in two passes that share the used keys. All module files are first gone through
    // without removing, then one file of each kind removes what is unused. Removing during the
    // first pass would drop entries that a later file still needs. With two HK files A and B the
    // calls are A and B without removal, then A with it.
    void melt(const QString& folder) const {
        corelib::CZqUsedKeys_t_ usedKeys;
        const auto meltThrough = [&](const QString& file, bool remove) {
            // Only so does the server open the copied catalogue, and not the standard one.
            const ZqDbCatalogType type = GetProjectCatalogType(file);
            // The setting is put back after the server has gone, so the packed file keeps the
            // user's choice. If melting throws, it is not put back, but only the vanishing copy is
            // affected.
            SetProjectCatalogType(file, ZqDbCatalogTypeLocal);
            {
                const auto server = makeServer(services_.servers(), moduleCodeOf(file));
                server->init(services_.ZqGlobals().ZqDbContainer(), file);
                server->meltCatalog(usedKeys, remove);
            }
            SetProjectCatalogType(file, type);
        };
        const auto catalogueOf = [&](const QString& code) {
            return cataloguePaths(projectCatalogueFolder(folder), code).first();
        };

        // Keyed by the code in capitals, so that "hk" and "HK" share an entry; emplace keeps the
        // file met first.
        std::map<QString, QString> firstOfKind;
        for (const QString& file : filesIn(folder)) {
            if (const QString code = moduleCodeOf(file).toUpper();
                hasMeltableCatalogue(code) && core::fileExists(catalogueOf(code))) {
                meltThrough(file, false);
                firstOfKind.emplace(code, file);
            }
        }
        for (const auto& [code, file] : firstOfKind) {
            meltThrough(file, true);
            // Compacted only after the removal, which is what leaves room to reclaim in the
            // catalogue.
            DoDBRepComp({catalogueOf(code)}, true);
        }
    }

    Services& services_;
    TreeAccess& tree_;
    const QString project_;
    const ZipChoices& choices_;
    const QString projectFile_;
    const QString archive_;
};

}  // namespace

// The archive is named after the project folder: a folder "Haus" packed into "D:/Sicherung" gives
// "D:/Sicherung/Haus.zqz".
QString archivePath(const QString& sProjectFolder, const QString& sZipFolder) {
    return core::joinPath(sZipFolder, JoinExtension(baseName(sProjectFolder), extension::archive));
}

bool DoZipProject(Services& services, TreeAccess& tree, const QString& sProjectFolder, const ZipChoices& choices) {
    // Stays false if the run is ended by an exception, so the caller is told of success only when
    // run itself reported it.
    bool written = false;
    core::guarded("ProjectManagerTree->DoZipProject",
                  [&] { written = Zipping(services, tree, sProjectFolder, choices).run(); });
    // A message has taken the focus, and with it the tree's commands; they come back with it.
    tree.takeFocus();
    return written;
}

}  // namespace projmod
