/*
 * Copies, moves, renames and creates modules, projects and the template folders of workers. The
 * public functions check names where needed and run the inner routines through `succeeds`, which
 * turns a handled error into false. Single modules go through a `FileBatch`, and whole folders are
 * built in a `core::Staging`; both take effect only with `commit`, so questions and checks come
 * first and an early return leaves the target alone. A move is a copy followed by deleting the
 * source.
 */
#include "projmod/storage/copying.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/forms/controls.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/file_batch.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/questions.h"

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::ConvertMsg;
using corelib::CPRFunc_t_;

/// False after `refusal`, which takes the name and the forbidden characters.
bool acceptName(const QString& name, const char* refusal) {
    // A name of blanks alone is refused as well, even if its characters are valid.
    if (IsValidName(name) && !name.trimmed().isEmpty())
        return true;
    core::ui().inform(ConvertMsg(refusal, {name, GetInvalidNameChars()}));
    return false;
}

bool isSeveralKind(const QString& file) {
    return CZqModulDefs::IsMultiProjectModul(moduleCodeOf(file));
}

bool isNamed(const QString& file, const QString& name) {
    return sameName(CPRFunc_t_::FileNameToModulName(file), name);
}

/// The file of that kind in `project`, named after it.
QString ownFileIn(const QString& project, const QString& file) {
    return modulePath(project, baseName(project), moduleCodeOf(file));
}

/// Also through links, which would otherwise let a move delete its own result.
bool isSamePlace(const QString& left, const QString& right) {
    // `canonicalFilePath` is empty for a path that does not exist. Without the check for that, two
    // different missing targets would count as the same place.
    const QString real = QFileInfo(core::resolvePath(left)).canonicalFilePath();
    return core::samePath(left, right) ||
           (!real.isEmpty() && real == QFileInfo(core::resolvePath(right)).canonicalFilePath());
}

bool confirmOverwrite(const QString& target) {
    return askToOverwriteModule(target, core::Buttons::YesNo) == core::Answer::Yes;
}

// Gives a new module its own start: rows brought along from the template are deleted, and one
// record with key 1 holds today's date and the worker.
void beginStatus(const QString& file, const QString& worker) {
    const applib::CZqModulDef& kind = CZqModulDefs::GetZqModulDef(moduleCodeOf(file));
    const core::Date today = core::Date::from(QDate::currentDate().startOfDay());
    const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(file);
    const auto restart = [&](const char* tableName, const char* dateField, const QString& remark) {
        const corelib::RecordsetPtr table = connection->getTable(tableName, false);
        if (table->readBlock(0))
            table->delBlock();
        table->seek({1});
        table->setValue(dateField, today);
        table->setValue("Bearbeiter", worker);
        if (!remark.isEmpty())
            table->setValue("Bemerkung", remark);
        table->update();
    };
    // Both tables change in one transaction, so the dates and the log are restarted together or
    // not at all.
    connection->transact([&] {
        if (kind.m_bIsModulWithBearbeitungsstand)
            restart("Bearbeitungsstand", "Beginn", {});
        if (kind.m_bIsModulWithBearbeitungsaenderungen)
            restart("Bearbeitungsaenderungen", "Datum", GetMsg(Msg::ModuleCreatedRemark));
    });
}

void addMissingCatalogues(FileBatch& batch, const QString& source, const QString& project) {
    const QString folder = projectCatalogueFolder(parentFolder(source));
    // The folder is tested first, so the module's database is not opened when there are no
    // catalogues to take along. Only modules set to local catalogues need them copied.
    if (!core::folderExists(folder) || GetProjectCatalogType(source) != corehub::ZqDbCatalogTypeLocal)
        return;
    for (const QString& catalogue : cataloguePaths(folder, moduleCodeOf(source)))
        batch.copyIfMissing(catalogue, core::joinPath(projectCatalogueFolder(project), fileName(catalogue)));
}

struct Transfer {
    QString source;
    QString target;
};

/// The module file and those it needs, as far as the user lets them replace others. Empty if nothing is to be done.
std::vector<Transfer> planModuleCopy(const Transfer& own, bool isNew) {
    // The module itself decides about everything: if its existing target is kept or in use, the
    // plan is empty and its dependent files are not considered.
    if (core::fileExists(own.target) && (!confirmOverwrite(own.target) || refusedAsInUse(own.target)))
        return {};
    std::vector<Transfer> plan{own};
    for (const QString& needed : dependentFiles(own.source)) {
        const QString target = ownFileIn(parentFolder(own.target), needed);
        if (core::fileExists(target)) {
            const bool visible = CZqModulDefs::GetZqModulDef(moduleCodeOf(needed)).m_bIsVisibleInTree;
            // An existing dependent file stays without a question when the module is new, when its
            // kind does not appear in the tree, or when it is the source itself. If the user
            // declines, only this file is skipped.
            if (isNew || !visible || isSamePlace(needed, target) || !confirmOverwrite(target))
                continue;
            // A file that the user agreed to replace but that is in use ends the whole plan,
            // rather than leaving the module with only some of its files.
            if (refusedAsInUse(target))
                return {};
        }
        plan.push_back({needed, target});
    }
    return plan;
}

bool copyModule(const QString& source, const QString& project, const QString& newFileName,
                const CopyModulOptions& options) {
    const bool several = isSeveralKind(source);
    // By default the copy is named after the target project. A new name changes that only for
    // kinds that a project may hold several times; for others it is checked but not used.
    QString target = ownFileIn(project, source);
    if (!newFileName.isEmpty() &&
        !acceptName(newFileName, "Der Anlagenname '@@1, Anlagenname@@' enhält ungültige Zeichen.@@n@@"
                                 "Nicht erlaubt sind: @@2, Zeichenfolge@@"))
        return false;
    if (several && !newFileName.isEmpty())
        target = modulePath(project, CPRFunc_t_::FileNameToModulName(newFileName), moduleCodeOf(source));

    // A kind that exists once per project always gets the project's name, so copying it within its
    // own project is refused even if the source file has another name.
    if (isSamePlace(source, target) || (!several && isSamePlace(parentFolder(source), project))) {
        core::ui().inform(several ? ConvertMsg("Die Quell- und Zielnamen der Anlagen @@n@@@@1, Dateipfad@@@@n@@"
                                               "sind gleich, deshalb ist ein kopieren nicht möglich.",
                                               {source})
                                  : messageText(Msg::ModuleCopyOntoItself, {source}));
        return false;
    }
    // A move has to delete the source later, so a source in use is refused before anything is
    // copied.
    if (options.bMove && refusedAsInUse(source))
        return false;
    const std::vector<Transfer> plan = planModuleCopy({source, target}, options.bNew);
    if (plan.empty())
        return false;

    try {
        // The batch lives inside the `try`, so it is already gone when the handler shows its
        // message.
        FileBatch batch;
        for (const Transfer& transfer : plan) {
            const QString copy = batch.copyModule(transfer.source, transfer.target);
            // Works on the path that the batch returned and before `commit`, so the module does
            // not reach its target with the template's dates.
            if (options.bNew)
                beginStatus(copy, options.sWorker);
            addMissingCatalogues(batch, transfer.source, project);
        }
        batch.commit();
    } catch (const core::Error& error) {
        core::ui().fail(messageText(Msg::DatabaseNotCopied, {source, project, fileName(target)}) + "\r\n" +
                        error.description());
        return false;
    }
    // With `bMove` the result is that of the deletion, so false can also mean that the copy stands
    // and the source is still there.
    return !options.bMove || DelModul(source);
}

// Adds what the target lacks and replaces nothing. It has no handler of its own, so errors go to
// the caller.
void fillTemplate(const QString& source, const QString& target) {
    FileBatch batch;
    for (const QString& file : filesIn(source)) {
        if (!isModuleFile(file))
            continue;
        // Modules named after the template project take the target's name, others keep theirs.
        // From the template "Vorgabe", a module called "Vorgabe" is renamed, while one called
        // "Keller" stays "Keller".
        const QString copy =
            isNamed(file, baseName(source)) ? ownFileIn(target, file) : core::joinPath(target, fileName(file));
        if (core::fileExists(copy))
            continue;
        batch.copyModule(file, copy);
        addMissingCatalogues(batch, file, target);
    }
    batch.commit();
}

bool mayReplaceProject(const QString& target) {
    if (!confirmLoss(ConvertMsg("Das Projekt@@n@@@@1, Pfad auf das Projekt@@@@n@@existiert bereits.Soll das Projekt "
                                "und alle die sich darin befindlichen Anlagen@@n@@unwiderruflich gelöscht werden?",
                                {target})))
        return false;
    // Asked after the confirmation, so the check for open files is as recent as possible before
    // the replacement.
    if (!ShareFileInProjectFolder(target))
        return true;
    core::ui().inform(
        ConvertMsg("Das Projektverzeichnis läst sich nicht löschen,@@n@@weil immer noch darauf zugegriffen wird."));
    return false;
}

bool copyProject(const QString& source, const QString& folder, const QString& name, CopyProjectOptions options) {
    if (!acceptName(name, "Der Projektname '@@1, Projektname@@' enhält ungültige Zeichen.@@n@@"
                          "Nicht erlaubt sind: @@2, Zeichenfolge@@"))
        return false;
    const QString target = CPRFunc_t_::ProjNameToPath(folder, name);
    // Neither folder may contain the other: a target inside the source would be copied into
    // itself, and a target around the source would take the source with it when replaced.
    if (isSamePlace(source, target) || core::isInside(source, target) || core::isInside(target, source)) {
        core::ui().inform(messageText(Msg::ProjectCopyOntoItself, {source}));
        return false;
    }
    if (!core::folderExists(source)) {
        core::ui().warn(messageText(Msg::ProjectMissing, {source}));
        return false;
    }
    // Filling ends here, before the questions about replacing and moving, so an existing target is
    // kept and the source is not deleted even if `bMove` is set.
    if (options.bTemplateFill) {
        fillTemplate(source, target);
        return true;
    }
    if (options.bMove && ShareFileInProjectFolder(source)) {
        core::ui().inform(messageText(Msg::ProjectNotMovable, {baseName(source)}));
        return false;
    }
    if (core::folderExists(target) && !mayReplaceProject(target))
        return false;

    try {
        // Wait cursor and staging folder end with the `try` block, before the handler opens its
        // message.
        const forms::WaitCursor busy;
        core::Staging staging(target);
        settleInterruptedChanges(source);
        core::copyPath(source, staging.path());
        // The files still carry the source's name after the plain copy. They are renamed before
        // `commit`, so a failed rename does not leave a half-renamed project at the target. The
        // new name is taken from the last part of the staging path.
        renameProjectFiles(staging.path(), baseName(source));
        staging.commit();
    } catch (const core::Error& error) {
        core::ui().fail(messageText(Msg::CopyFolderNotCreated, {target, name, error.description()}));
        return false;
    }
    // The copy stands even if some of the source stays, which `DelProject` reports.
    if (options.bMove)
        DelProject(source);
    return true;
}

bool createProject(const QString& projectTemplate, const QString& project, const CopyModulOptions& options) {
    if (core::folderExists(project) || core::fileExists(project))
        throw core::Error("Das Projekt " + project + " existiert bereits.");
    // Held in an `optional` because it is created inside the `try`, where a failure has its own
    // message, but is needed until the `commit` below.
    std::optional<core::Staging> staging;
    try {
        staging.emplace(project);
        core::makeFolder(staging->path());
    } catch (const core::Error&) {
        core::ui().fail(messageText(Msg::ProjectNotCreated, {baseName(project), parentFolder(project)}));
        return false;
    }
    // The module is named after the last part of the staging path, as in any project. If it is
    // refused or fails, the function returns without `commit` and no project appears.
    if (!copyModule(projectTemplate, staging->path(), {}, options))
        return false;
    staging->commit();
    return true;
}

bool createWorker(const QString& name) {
    if (!acceptName(name, "Der Bearbeiter '@@1, Name des Bearbeiters@@' enthält und ungültige Zeichen.@@n@@"
                          "Nicht erlaubt sind:@@n@@@@2, Zeichenfolge@@"))
        return false;
    const QString templates = corelib::ZqPaths().VorgabePath();
    const QString general = CPRFunc_t_::ProjNameToPath(templates, "Vorgabe");
    const QString own = CPRFunc_t_::ProjNameToPath(templates, name);
    // A worker's folder is filled from the general template, so without that there is nothing to
    // create.
    if (!core::folderExists(general)) {
        core::ui().warn(messageText(Msg::ProjectMissing, {general}));
        return false;
    }
    // An existing folder needs the user's consent and must not be in use. Nothing is deleted at
    // this point; the old folder is left in place until the staged one is complete.
    if (core::folderExists(own)) {
        if (!confirmLoss(messageText(Msg::WorkerFolderExists, {name}) + "\r\n" +
                         messageText(Msg::ConfirmDeleteDirectory, {own})))
            return false;
        if (ShareFileInProjectFolder(own)) {
            core::ui().warn(messageText(Msg::WorkerFolderNotDeletable, {own}));
            return false;
        }
    }
    try {
        core::Staging staging(own);
        core::makeFolder(staging.path());
        fillTemplate(general, staging.path());
        staging.commit();
    } catch (const core::Error& error) {
        core::ui().fail(messageText(Msg::WorkerNotCreated, {name, templates}) + "\r\n" + error.description());
        return false;
    }
    return true;
}

// `done` is set only when `work` returns, so an error that `guarded` handles counts as failure.
bool succeeds(const char* routine, const std::function<bool()>& work) {
    bool done = false;
    core::guarded(routine, [&] { done = work(); });
    return done;
}

}  // namespace

bool CopyModul(const QString& sModulPath, const QString& sProjectPath, const QString& sNewModulDBName,
               const CopyModulOptions& options) {
    return succeeds("mModulsFile->CopyModul",
                    [&] { return copyModule(sModulPath, sProjectPath, sNewModulDBName, options); });
}

bool CopyProject(const QString& sProjectPath, const QString& sFolder, const QString& sNewName,
                 CopyProjectOptions options) {
    return succeeds("mModulsFile->CopyProject", [&] { return copyProject(sProjectPath, sFolder, sNewName, options); });
}

bool RenameProject(const QString& sProjectPath, const QString& sNewName) {
    // A rename is a move within the same parent folder, so the checks and questions of
    // `CopyProject` apply, including the one about an existing target.
    return CopyProject(sProjectPath, parentFolder(sProjectPath), sNewName, {.bMove = true});
}

bool CreateNewProjectOrModul(const QString& sWorkerModulPath, const QString& sProjectPath,
                             const QString& sNewModulDBName, const QString& sWorker) {
    return succeeds("ProjectManagerTree->CreateNewProjectOrModul", [&] {
        // The project's name is checked even if only a module is to be added to it.
        if (!acceptName(baseName(sProjectPath), "Der Projektname @@n@@@@1, Name des Projektes@@@@n@@enthält ungültige "
                                                "Zeichen.@@n@@Nicht erlaubt sind: @@2, Zeichenfolge@@"))
            return false;
        if (!sNewModulDBName.isEmpty() &&
            !acceptName(sNewModulDBName, "Der Dateiname @@n@@@@1, Dateiname@@@@n@@enhält ungültige Zeichen.@@n@@"
                                         "Nicht erlaubt sind: @@2, Zeichenfolge@@"))
            return false;
        const CopyModulOptions options{.bNew = true, .sWorker = sWorker};
        // The code of the template decides: a project file starts a new project folder, anything
        // else is copied into the given project. The module name is not passed on for a project,
        // whose file takes the project's name.
        return sameName(CPRFunc_t_::FileNameToModul(sWorkerModulPath), projectCode)
                   ? createProject(sWorkerModulPath, sProjectPath, options)
                   : copyModule(sWorkerModulPath, sProjectPath, sNewModulDBName, options);
    });
}

bool CreateNewWorker(const QString& sKurzBez) {
    return succeeds("mModulsFile->CreateNewWorker", [&] { return createWorker(sKurzBez); });
}

void renameProjectFiles(const QString& sProjectPath, const QString& oldName) {
    // Names that count as equal need no renaming; going on would find each file in its own way.
    if (sameName(baseName(sProjectPath), oldName))
        return;
    for (const QString& file : filesIn(sProjectPath)) {
        // Kinds that may occur several times have names of their own and keep them, as do modules
        // not named after the old project.
        if (!isModuleFile(file) || isSeveralKind(file) || !isNamed(file, oldName))
            continue;
        // The list is complete before the first rename, because the companions are looked up by
        // the module's old name.
        for (const QString& member : QStringList{file} + companionFiles(file)) {
            // Only the leading project name is exchanged: with "Alt" becoming "Neubau", the first
            // 3 characters go and "Alt.x" turns into "Neubau.x".
            const QString name = baseName(sProjectPath) + fileName(member).mid(oldName.size());
            const QString renamed = core::joinPath(parentFolder(member), name);
            // An existing file is not overwritten. Files renamed before the error stay renamed, so
            // this is best run on a copy that can still be dropped.
            if (core::fileExists(renamed) || !QFile::rename(member, renamed))
                throw core::Error(core::errc::fileAccess,
                                  QString("'%1' kann nicht in '%2' umbenannt werden.").arg(fileName(member), name));
        }
    }
}

bool CopyProjectModuls(FileBatch& batch, const QString& sSourceProject, const QString& sTargetProject) {
    for (const QString& file : filesIn(sSourceProject)) {
        if (!isModuleFile(file))
            continue;
        const QString target = core::joinPath(sTargetProject, fileName(file));
        if (core::fileExists(target)) {
            const Replacing replacing =
                replacingAfter(askToOverwriteModule(target, core::Buttons::YesNoCancel), target);
            // Stop ends the whole copy, and the caller must then not commit the batch; a plain no
            // skips just this module.
            if (replacing == Replacing::stop)
                return false;
            if (replacing == Replacing::no)
                continue;
        }
        batch.copyModule(file, target);
    }
    return true;
}

bool CopyFolderFiles(FileBatch& batch, const QString& sSourceFolder, const QString& sTargetFolder) {
    // Before the listing, which would otherwise name journals that the copies take away.
    settleInterruptedChanges(sSourceFolder);
    QStringList files = filesIn(sSourceFolder);
    // Takes module files and their companions off the list, leaving the loose files; modules are
    // handled by `CopyProjectModuls`. The loop runs over a copy, since `files` shrinks meanwhile.
    for (const QString& file : QStringList(files))
        if (isModuleFile(file))
            for (const QString& member : QStringList{file} + companionFiles(file))
                files.removeOne(member);

    for (const QString& file : files) {
        const QString target = core::joinPath(sTargetFolder, fileName(file));
        // A file without a counterpart in the target counts as a yes and is copied without a
        // question.
        const core::Answer answer =
            core::fileExists(target) ? askToOverwrite(target, core::Buttons::YesNoCancel) : core::Answer::Yes;
        if (answer == core::Answer::Cancel)
            return false;
        // After a no, the file is left out and the loop goes on; the queued copies wait for the
        // caller's `commit`.
        if (answer == core::Answer::Yes)
            batch.copy(file, target);
    }
    return true;
}

}  // namespace projmod
