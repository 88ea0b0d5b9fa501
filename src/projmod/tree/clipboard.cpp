/*
 * Remembers a cut or copied project or module file by its path and carries it over when pasted.
 * DoCutOrCopy records the path and two flags; paste checks the target, asks for a name, makes sure
 * the source still exists and lets PastProjectOrModul do the work through transfer. There the
 * databases are closed first, then the source is tested for use, compacted if free, and copied or
 * moved.
 */
#include "projmod/tree/clipboard.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/recent_modules.h"
#include "projmod/common/wait_window.h"
#include "projmod/dialogs/name_dialogs.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/module_files.h"
#include "projmod/storage/repair.h"
#include "projmod/tree/project_tree.h"

namespace projmod {

using corelib::CPRFunc_t_;

bool TreeClipboard::IsCutOrCopy() const {
    return tree_.IsProjectFolder() || tree_.IsProjectModul();
}

// A project may go to any node but the computer, a module file just where tree_.IsProject() holds.
bool TreeClipboard::IsCutOrCopyPast() const {
    return !sCutOrCopyPath.isEmpty() && tree_.hasSelection() &&
           (bIsCutProject ? tree_.selectedKind() != NodeKind::ntMyComp : tree_.IsProject());
}

void TreeClipboard::DoCutOrCopy(bool bCut) {
    if (!IsCutOrCopy())
        throw core::Error(
            "ProjectManagerTree->DoCutOrCopyFor: Der aktuelle Knoten kann nicht ausgeschnitten oder eingefügt werden.");
    bIsCut = bCut;
    // IsCutOrCopy has let through a project or a module file, so what is not a module is a
    // project.
    bIsCutProject = !tree_.IsProjectModul();
    sCutOrCopyPath = tree_.GetPath();
}

void TreeClipboard::paste() {
    // The tools are set when the selection is reported; the selection may have gone or moved since then, and a key
    // press then finds the tool still on. What cannot go anywhere is not pasted, and nothing is said.
    if (!IsCutOrCopyPast())
        return;
    core::guarded("ProjectManagerTree->mnuPast_Click", [&] {
        if (const QString name = askName(); !name.isEmpty() && sourceExists()) {
            // A guard of its own, so that after a failed paste RaiseProjectNodeClick still
            // follows; the pages' databases have been closed by then.
            core::guarded("ProjectManagerTree->PastProjectOrModul", [&] { PastProjectOrModul(name); });
            tree_.RaiseProjectNodeClick();
        }
    });
    tree_.takeFocus();
}

QString TreeClipboard::askName() const {
    if (bIsCutProject)
        return frmInput::GetName(GetMsg(Msg::ProjectNameCaption), GetMsg(Msg::ProjectNamePrompt),
                                 baseName(sCutOrCopyPath));
    if (applib::CZqModulDefs::IsMultiProjectModul(moduleCodeOf(sCutOrCopyPath)))
        return frmInput::GetName(GetMsg(Msg::ModuleNameCaption), GetMsg(Msg::ModuleNamePrompt),
                                 CPRFunc_t_::FileNameToModulName(sCutOrCopyPath));
    // Such a kind takes the name of its project, so there is nothing to ask: from "Haus" into
    // "Neubau" it becomes "Neubau".
    return baseName(tree_.selectedProjectFolder());
}

bool TreeClipboard::sourceExists() const {
    if (bIsCutProject ? core::folderExists(sCutOrCopyPath) : core::fileExists(sCutOrCopyPath))
        return true;
    core::ui().fail(corelib::ConvertMsg(bIsCutProject
                                            ? "Das Projekt@@n@@@@1, Pfad auf das Projekt@@@@n@@existiert nicht mehr."
                                            : "Die Anlage @@n@@@@1, Pfad auf die Anlage@@@@n@@existiert nicht mehr.",
                                        {sCutOrCopyPath}));
    return false;
}

bool TreeClipboard::mayMove(bool inUse) const {
    // For a module, being needed by another rules out the move before use is considered, and its
    // message has then already been shown.
    if (!bIsCutProject && !IsModulUsedByOtherModul(sCutOrCopyPath))
        return false;
    if (inUse && bIsCutProject)
        core::ui().inform(messageText(Msg::ProjectNotMovable, {baseName(sCutOrCopyPath)}));
    else if (inUse)
        core::ui().message({messageText(Msg::ModuleNotMovable, {CPRFunc_t_::FileNameToModulName(sCutOrCopyPath)})});
    return !inUse;
}

void TreeClipboard::PastProjectOrModul(const QString& name) {
    // Must come first: the tree's own open databases would otherwise make the source count as in
    // use.
    tree_.CloseAllDBs();
    // A project needs a folder to go to before it is looked at; a module file is first tested for being in use and
    // for being needed by the others of its project, which a move would take from them.
    QString folder;
    bool inUse = false;
    if (bIsCutProject) {
        folder = tree_.FindNewProjectFolder();
        if (folder.isEmpty())
            throw core::Error("Kein Ordner im Baum gefunden indem ein Projekt verzeugt werden kann.");
        inUse = ShareFileInProjectFolder(sCutOrCopyPath);
        if (bIsCut && !mayMove(inUse))
            return;
    } else {
        // Covers the project catalogue and the needed module files because DoDBRepCompPath below
        // treats them as well.
        inUse = ShareModul(sCutOrCopyPath, {.bWithCatalog = true, .bAllDependents = true});
        if (bIsCut && !mayMove(inUse))
            return;
        folder = tree_.selectedProjectFolder();
        if (folder.isEmpty())
            throw core::Error("Kein Projektordner im Baum gefunden indem ein Modul kopiert werden kann.");
    }

    // A source that is in use cannot be compacted, so its copy is.
    const NodeKind kind = bIsCutProject ? NodeKind::ntProject : NodeKind::ntModulFile;
    // The answer is not looked at: a failed or aborted repair does not stop the paste.
    if (!inUse)
        DoDBRepCompPath(kind, sCutOrCopyPath, false);
    const QString copy = transfer(folder, name);
    if (inUse && !copy.isEmpty())
        DoDBRepCompPath(kind, copy, false);

    if (copy.isEmpty())
        tree_.refreshFolder(folder);
    else
        tree_.RefreshAndSelectPath(copy);
    if (bIsCut) {
        tree_.refreshFolder(parentFolder(sCutOrCopyPath));
        // The exchange empties the record, as the old path is gone after a move. A move that
        // yielded no copy keeps it and can be pasted again.
        if (!copy.isEmpty())
            followMovedModules(std::exchange(sCutOrCopyPath, {}), copy);
    }
}

QString TreeClipboard::transfer(const QString& folder, const QString& name) const {
    const frmWait_t_ wait(QString(bIsCutProject ? "Projekt " : "Anlage ") +
                          (bIsCut ? "verschieben..." : "kopieren..."));
    // The copy routines answer just success, so the new path is worked out here from the same
    // folder and name that they were given.
    if (bIsCutProject)
        return CopyProject(sCutOrCopyPath, folder, name, {.bMove = bIsCut}) ? CPRFunc_t_::ProjNameToPath(folder, name)
                                                                            : QString();
    const QString file = CPRFunc_t_::ModulToFileName(name, moduleCodeOf(sCutOrCopyPath));
    return CopyModul(sCutOrCopyPath, folder, file, {.bMove = bIsCut}) ? core::joinPath(folder, file) : QString();
}

}  // namespace projmod
