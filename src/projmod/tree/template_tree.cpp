/*
 * Shows the worker's own template project and the general one as two roots, and passes on module
 * files that are opened. The roots are built on first use by InitIfNotInit or anew by
 * ChangeBearbeiter. A chosen node is reported first and the repair tool set afterwards, as its
 * state depends on that report.
 */
#include "projmod/tree/template_tree.h"

#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/common/project_bar.h"
#include "projmod/common/services.h"
#include "projmod/tree/file_tree.h"
#include "projmod/tree/workers.h"

namespace projmod {

VorgabeBaum::VorgabeBaum(Services& services) : SelectionTree(services) {
    view().setObjectName("zqtvwVorgabe");
    (new QVBoxLayout(this))->addWidget(&view());
    connect(&view(), &FileTree::nodeChosen, this, [this] {
        RaiseProjectNodeClick();
        setToolStates();
    });
    connect(&view(), &FileTree::focusChanged, this, &VorgabeBaum::setToolStates);
    connect(&view(), &FileTree::nodeDoubleClicked, this, &VorgabeBaum::openSelected);
    connect(&view(), &FileTree::enterPressed, this, &VorgabeBaum::openSelected);
}

void VorgabeBaum::InitIfNotInit() {
    // A tree left empty, for want of a worker or his template folder, has no root and is tried
    // again on the next call.
    if (!view().GetRootNode())
        ChangeBearbeiter();
}

void VorgabeBaum::ChangeBearbeiter() {
    const auto addRoot = [&](const QString& path, const QString& text) {
        auto* root = new Node({NodeKind::ntProject, path, text, "project"});
        view().addTopLevelItem(root);
        return root;
    };
    core::guarded("VorgabeBaum->RepaintTree", [&] {
        view().removeAllNodes();
        const QString worker = services().ZqGlobals().KurzBezBearbeiter();
        // The old nodes are gone by now, so without a worker or his template folder the tree stays
        // empty.
        if (worker.isEmpty() || !PrepareWorkerTemplate(services()))
            return;
        Node* own = addRoot(services().GetWorkerVorgabePath(), messageText(Msg::WorkerTemplateRoot, {worker}));
        view().ShowNodeChilds(*own, false);
        own->setExpanded(true);
        view().select(own);

        Node* general = addRoot(services().GetVorgabeProjectPath(), GetMsg(Msg::GeneralTemplateRoot));
        if (!core::folderExists(general->path())) {
            // A missing folder has nothing to read, so its node is marked as read before the user
            // is warned.
            general->setUnread(false);
            core::ui().warn(messageText(Msg::GeneralTemplateMissing, {general->path()}));
        }
    });
}

void VorgabeBaum::openSelected() {
    if (const Node* node = view().selectedNode(); node && node->kind() == NodeKind::ntModulFile)
        Q_EMIT ModulSelected(node->path());
}

void VorgabeBaum::setToolStates() {
    enableTools({.repair = view().holdsFocus() && (IsProjectModul() || IsProjectFolder())});
}

}  // namespace projmod
