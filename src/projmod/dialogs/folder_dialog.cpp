#include "projmod/dialogs/folder_dialog.h"

#include "corelib/project/environment.h"
#include "platform/core/twips.h"
#include "platform/core/ui.h"
#include "projmod/common/messages.h"
#include "projmod/tree/file_tree.h"

namespace projmod {

using enum NodeKind;

frmSelFolder::frmSelFolder(QWidget* parent)
    : Dialog("Verzeichnis auswählen", parent), explorer_(body().fill(new FileTree)) {
    explorer_->mayOpen = [](const Node& node) {
        if (node.kind() == ntProject)
            core::ui().inform(GetMsg(Msg::NothingIntoProject));
        return node.kind() != ntProject;
    };
    addOk("Ok");
    addCancel("Abbruch");
    resize(core::toPixels(5880), core::toPixels(5640));
}

QString frmSelFolder::showForm(const QString& sDefaultFolder, const QString& sCaption) {
    if (!sCaption.trimmed().isEmpty())
        setWindowTitle(sCaption);
    explorer_->ShowDrives(corelib::ZqPaths().ProjectPath());
    Node* start = explorer_->FindPathNode(sDefaultFolder);
    explorer_->select(start ? start : explorer_->GetRootNode());
    return run() ? explorer_->selectedNode()->path() : QString();
}

bool frmSelFolder::apply() {
    const Node& node = *explorer_->selectedNode();
    if (node.isFolderOrDrive())
        return true;
    core::ui().inform(GetMsg(Msg::ChooseFolderOrDrive));
    if (node.parentNode())
        explorer_->select(node.parentNode());
    explorer_->setFocus();
    return false;
}

}  // namespace projmod
