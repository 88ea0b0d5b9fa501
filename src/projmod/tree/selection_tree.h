/// What the project tree and the template tree have in common: they tell the pages what is selected.
#pragma once

#include "projmod/tree/node.h"

#include <QWidget>

namespace projmod {

class FileTree;
class Services;
struct ProjectTools;

/// Which of the `NodeDatabases` differ from those reported last.
struct SelectionChanges {
    bool project = false;
    bool projectFolder = false;
    bool module = false;

    bool operator==(const SelectionChanges&) const = default;
};

class SelectionTree : public QWidget {
    Q_OBJECT
public:
    FileTree& view() const { return *view_; }
    Services& services() const { return services_; }

    const NodeDatabases& databases() const { return databases_; }
    bool IsProject() const { return !databases_.project.isEmpty(); }
    bool IsProjectFolder() const { return !databases_.projectFolder.isEmpty(); }
    bool IsProjectModul() const { return !databases_.module.isEmpty(); }

    /// Tells of the selected node, if there is one, and of what has changed with it.
    void RaiseProjectNodeClick();
    /// The same, counting everything as changed.
    void reportAfresh();
    /// Gives the tree the focus after a dialog, so that the tools follow its node again.
    void takeFocus() const;
    /// Has the pages let go of their databases. The next report counts everything as changed.
    void releaseDatabases();

    /// Repairs and compacts the databases below the selected node, with `bShowForm` after asking for the options.
    void DoDBRepComp(bool bShowForm);

Q_SIGNALS:
    void NodeClick(const projmod::Node& node);
    /// Follows `NodeClick` if anything has changed.
    void ProjectNodeClick(projmod::SelectionChanges changes);
    void releasingDatabases();

protected:
    /// The derived class lays out `view()`, and so takes it over.
    explicit SelectionTree(Services& services);

    /// Sets the window's tools; `ProjectTools()` switches them off.
    void enableTools(const ProjectTools& tools) const;

private:
    Services& services_;
    FileTree* view_;
    NodeDatabases databases_;
    bool reported_ = false;
};

}  // namespace projmod
