/*
 * Creates, renames and deletes projects and module files for the tree. Each operation settles the
 * user's choices first and then closes the tree's open databases, because files open in this
 * program count as in use too. After that it changes the disk and brings the tree and its
 * selection up to date. The helpers ask for names and confirmation and refuse what is in use.
 */
#include "projmod/tree/editing.h"

#include "applib/modules/module_registry.h"
#include "corelib/messages/template.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "projmod/common/recent_modules.h"
#include "projmod/common/services.h"
#include "projmod/dialogs/name_dialogs.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/module_files.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/project_tree.h"
#include "projmod/tree/workers.h"

namespace projmod {
namespace {

using applib::CZqModulDefs;
using corelib::CPRFunc_t_;
using enum NodeKind;

/// The project's name, with the lowest number behind it that no file of the kind has yet.
QString freeModuleName(const QString& project, const QString& code) {
    QString name = baseName(project);
    // With "Haus" and "Haus1" taken, the loop tries "Haus", then "Haus1", and ends at "Haus2"; the
    // number is put behind the plain name each time, so it gives no "Haus12".
    for (int counter = 1; core::fileExists(modulePath(project, name, code)); ++counter)
        name = baseName(project) + QString::number(counter);
    return name;
}

/// Empty if the user cancels.
QString chooseModuleName(const QString& project, const QString& code, bool confirm) {
    // A kind that can occur several times needs a name from the user. Others bear the project's
    // name, and with confirm false it is taken without a dialog.
    if (CZqModulDefs::IsMultiProjectModul(code))
        return frmNewModul::GetModulName(project, freeModuleName(project, code), true);
    return confirm ? frmNewModul::GetModulName(project, baseName(project), false) : baseName(project);
}

bool refuseProjectInUse(const QString& path) {
    if (!ShareFileInProjectFolder(path))
        return false;
    core::ui().inform(
        messageText(Msg::ProjectInUse, {baseName(path), parentFolder(path), messageText(Msg::StepsToFree)}));
    return true;
}

bool refuseModuleInUse(const QString& path) {
    // The project catalogue is tested too, but not the module files that this one needs, which are
    // not among what DelModul takes along.
    if (!ShareModul(path, {.bWithCatalog = true}))
        return false;
    core::ui().inform(
        messageText(Msg::ModuleInUse, {CZqModulDefs::GetModulDescription(moduleCodeOf(path)),
                                       CPRFunc_t_::FileNameToModulName(path), messageText(Msg::StepsToFree)}));
    return true;
}

bool userWantsToDelete(const Node& node) {
    const auto confirm = [&](Msg question) {
        return core::ui().message({.text = messageText(question, {node.text(0)}),
                                   .icon = core::Icon::Question,
                                   .buttons = core::Buttons::YesNo,
                                   .defaultButton = 1}) == core::Answer::Yes;
    };
    // No default: a kind without a case reaches the false at the end and is not deleted.
    switch (node.kind()) {
    case ntModulFile: return confirm(Msg::ConfirmDeleteModule);
    case ntProject: return confirm(Msg::ConfirmDeleteProject);
    case ntZipProject: return confirm(Msg::ConfirmDeleteArchive);
    case ntOldProject: return confirm(Msg::ConfirmDeleteOldProject);
    case ntNewModul: core::ui().inform(messageText(Msg::ModuleNotCreated)); break;
    case ntFolder: core::ui().inform(messageText(Msg::FolderNotDeletable)); break;
    // "Löschen" is offered on every node; the computer and the drives, the folder for projects among them, are
    // passed over without a word.
    case ntMyComp:
    case ntDrive: break;
    }
    return false;
}

void deleteUnlessInUse(NodeKind kind, const QString& path) {
    const forms::WaitCursor busy;
    // An archive goes untested, being a single file and not a folder that refuseProjectInUse could
    // search. The kinds left besides modules are current and old projects, as userWantsToDelete
    // lets no others through.
    if (kind == ntModulFile ? refuseModuleInUse(path) : kind != ntZipProject && refuseProjectInUse(path))
        return;
    // Old projects and archives are removed plainly by path. DelModul throws if a file stays; that
    // ends this function, so the guard in DeleteNode takes over and the warning below is not
    // shown.
    const bool gone = kind == ntModulFile ? DelModul(path)
                      : kind == ntProject
                          ? DelProject(path)
                          : core::guarded("ProjectManagerTree->DeleteNode", [&] { core::removePath(path); });
    if (!gone)
        core::ui().warn(GetMsg(Msg::DeletionIncomplete));
}

}  // namespace

void CreateNewProject(ProjectManagerTree& tree) {
    core::guarded("ProjectManagerTree->CreateNewProject", [&] {
        const QString folder = tree.FindNewProjectFolder();
        if (folder.isEmpty())
            throw core::Error("Kein Ordner gefunden indem ein Projekt verzeugt werden kann.");
        const QString path = frmNewProject::GetProjectPath(folder);
        if (path.isEmpty())
            return;
        // Closed after the dialog, so that a cancel leaves the pages as they were.
        tree.CloseAllDBs();
        if (tree.CreateNewProjectOrModul(workerTemplateOf(tree.services(), projectCode), path))
            tree.RefreshAndSelectPath(path);
        else
            tree.MakeEventProjectNodeClick();
    });
    tree.takeFocus();
}

bool CreateNewModul(ProjectManagerTree& tree, const QString& sModulPath) {
    // Empty means a module for the selected node; otherwise the path comes from a file being
    // opened, and the name is not asked for where the kind allows just one.
    const bool ofSelection = sModulPath.isEmpty();
    const QString path = ofSelection ? tree.GetPath() : sModulPath;
    const QString project = parentFolder(path);
    const QString code = CPRFunc_t_::FileNameToModul(path);
    // The template is prepared before its path is tested, or a kind that is installed could seem
    // to have none.
    if (!PrepareWorkerTemplate(tree.services()))
        return false;
    const QString source = workerTemplateOf(tree.services(), code);
    if (!core::fileExists(source)) {
        core::ui().inform("Für das Modul '" + CZqModulDefs::GetModulDescription(code) +
                          "' gibt es keine Vorgabe.\r\nEs ist wahrscheinlich nicht installiert.");
        return false;
    }

    const QString name = chooseModuleName(project, code, ofSelection);
    bool created = false;
    if (!name.isEmpty()) {
        tree.CloseAllDBs();
        const QString file =
            CZqModulDefs::IsMultiProjectModul(code) ? CPRFunc_t_::ModulToFileName(name, code) : QString();
        created = tree.CreateNewProjectOrModul(source, project, file, tree.services().ZqGlobals().KurzBezBearbeiter());
        if (created && ofSelection) {
            tree.RefreshAndSelectPath(modulePath(project, name, code));
        } else if (created) {
            // Made for a file that is being opened: the project shows it, and the pages stay with that file.
            if (CZqModulDefs::GetZqModulDef(code).m_bIsVisibleInTree) {
                // Kept as a path, since the refresh may replace the nodes. If the node is no
                // longer found, the selection is not touched.
                const QString selected = tree.GetPath();
                tree.refreshFolder(project);
                if (Node* node = tree.view().FindPathNode(selected))
                    tree.view().select(node);
            }
        } else {
            tree.refreshFolder(project);
            tree.MakeEventProjectNodeClick();
        }
    }
    tree.takeFocus();
    return created;
}

void renameProjectNode(ProjectManagerTree& tree, const QString& sProjectPath, const QString& NewString) {
    core::guarded([&] {
        if (!IsValidName(NewString))
            return core::ui().inform(
                corelib::ConvertMsg("Der Projektname @@n@@@@1, Name des Projektes@@@@n@@enthält ungültige "
                                    "Zeichen.@@n@@Nicht erlaubt sind: @@2, Zeichenfolge@@",
                                    {NewString, GetInvalidNameChars()}));
        tree.CloseAllDBs();
        // The test stands on the left, so RenameProject is not tried on a project in use. If
        // either step says no, the old path is selected again.
        const bool renamed = !refuseProjectInUse(sProjectPath) && RenameProject(sProjectPath, NewString);
        const QString renamedPath = CPRFunc_t_::ProjNameToPath(parentFolder(sProjectPath), NewString);
        if (renamed)
            followMovedModules(sProjectPath, renamedPath);
        tree.RefreshAndSelectPath(renamed ? renamedPath : sProjectPath);
    });
}

void DeleteNode(ProjectManagerTree& tree) {
    const Node* node = tree.view().selectedNode();
    if (!node) {
        core::ui().inform(GetMsg(Msg::NothingSelected));
    } else if (userWantsToDelete(*node)) {
        // Copied out of the node before the tree is refreshed, which may destroy it.
        const auto kind = node->kind();
        const QString path = node->path();
        core::guarded("ProjectManagerTree->DeleteNode", [&] {
            // Leaves just the guarded step; the tree is still refreshed below, as it is after a
            // deletion that stopped halfway.
            if (kind == ntModulFile && !IsModulUsedByOtherModul(path))
                return;
            tree.CloseAllDBs();
            deleteUnlessInUse(kind, path);
        });
        tree.refreshFolder(parentFolder(path));
        tree.MakeEventProjectNodeClick();
    }
    tree.takeFocus();
}

}  // namespace projmod
