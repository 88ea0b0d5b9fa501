/// What the commands that work on projects see of the project tree. They name its nodes by their paths.
#pragma once

#include <QString>

namespace projmod {

enum class NodeKind {
    ntModulFile = 1,
    ntNewModul = 2,  ///< a module kind of which the project has no file yet
    ntProject = 4,
    ntZipProject = 6,
    ntFolder = 7,
    ntMyComp = 8,  ///< the root
    ntDrive = 9,
    ntOldProject = 10,
};

class TreeAccess {
public:
    virtual ~TreeAccess() = default;

    /// Whether a node is selected; the root counts as one.
    virtual bool hasSelection() const = 0;
    /// That of the root while nothing is selected.
    virtual NodeKind selectedKind() const = 0;
    /// Of the selected node; empty for the root, and while nothing is selected.
    virtual QString GetPath() const = 0;
    /// The project folder that the selected node is or lies in; else empty.
    virtual QString selectedProjectFolder() const = 0;

    /// Takes the pages off their databases and closes those. `MakeEventProjectNodeClick` binds them again.
    virtual void CloseAllDBs() = 0;
    virtual void MakeEventProjectNodeClick() = 0;
    /// Remembers the selection for the next start.
    virtual void WriteLastSelTreeNode() = 0;

    /// Lists the folder anew, and all that is open below it.
    virtual void refreshFolder(const QString& sPath) = 0;
    /// Lists the path's parent anew, opens and selects the path's node, and lets the pages follow.
    virtual void RefreshAndSelectPath(const QString& sPath) = 0;
    /// False if the path has no node.
    virtual bool SelectNodeByPath(const QString& sPath) = 0;
    /// Gives the tree the focus, which enables the commands of its selection.
    virtual void takeFocus() const = 0;

    /// Copies a template behind a wait window; a template of the project kind also makes the project folder.
    virtual bool CreateNewProjectOrModul(const QString& sWorkerModulPath, const QString& sProjectPath,
                                         const QString& sNewModulDBName = {}, const QString& sWorker = {}) = 0;
};

}  // namespace projmod
