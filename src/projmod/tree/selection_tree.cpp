/*
 * Turns the selected node into signals for the pages. RaiseProjectNodeClick compares the node's
 * database paths with those reported last, and reported_ decides whether the comparison counts.
 * Whoever clears that flag, by reportAfresh or releaseDatabases, makes the next report count in
 * full.
 */
#include "projmod/tree/selection_tree.h"

#include "applib/modules/module_properties.h"
#include "projmod/common/project_bar.h"
#include "projmod/common/services.h"
#include "projmod/pages/repair_dialog.h"
#include "projmod/storage/repair.h"
#include "projmod/tree/file_tree.h"

namespace projmod {

SelectionTree::SelectionTree(Services& services) : services_(services), view_(new FileTree) {
    setFocusProxy(view_);
}

void SelectionTree::RaiseProjectNodeClick() {
    core::guarded("ProjectManagerTree->RaiseProjectNodeClick", [&] {
        const Node* node = view_->selectedNode();
        if (!node)
            return;
        // The new paths are stored before the signals go out, so handlers that ask databases() get
        // those of the new node.
        const NodeDatabases before = std::exchange(databases_, GetNodeDBPaths(*node));
        const bool all = !std::exchange(reported_, true);
        // Going from one module to another in the same project sets module alone, provided the
        // project paths are equal.
        const SelectionChanges changes{.project = all || before.project != databases_.project,
                                       .projectFolder = all || before.projectFolder != databases_.projectFolder,
                                       .module = all || before.module != databases_.module};
        Q_EMIT NodeClick(*node);
        if (changes != SelectionChanges())
            Q_EMIT ProjectNodeClick(changes);
    });
}

void SelectionTree::reportAfresh() {
    reported_ = false;
    RaiseProjectNodeClick();
}

void SelectionTree::releaseDatabases() {
    core::guarded("ProjectManagerTree->CloseAllDBs", [&] { Q_EMIT releasingDatabases(); });
    // The pages now hold nothing open, so even an unchanged path has to make them load again.
    reported_ = false;
}

void SelectionTree::DoDBRepComp(bool bShowForm) {
    core::guarded("ProjectManagerTree->DoDBRepComp", [&] {
        bool standardCatalogues = false;
        const Node* node = view_->selectedNode();
        if (!node || (bShowForm && !frmRepKomp_t_().showForm(standardCatalogues)))
            return;
        // The databases must be released before the repair; the report afterwards lets the pages
        // open them again.
        releaseDatabases();
        DoDBRepCompNode(node->kind(), node->path(), standardCatalogues);
        reportAfresh();
    });
    takeFocus();
}

void SelectionTree::takeFocus() const {
    view_->takeFocus();
}

void SelectionTree::enableTools(const ProjectTools& tools) const {
    if (const applib::CZqModulProp* window = services_.ZqModulProp())
        SetABToolsEnabled(window->GetActiveBar(), tools);
}

}  // namespace projmod
