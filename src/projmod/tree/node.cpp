/*
 * Works out what a node is from its own kind and name and from the nodes above it. A node stores
 * no path: it is put together on each call by walking up through the parents, so renaming a node
 * also changes the paths of all below it.
 */
#include "projmod/tree/node.h"

#include "corelib/project/naming.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"

namespace projmod {

using enum NodeKind;

Node::Node(const NodeEntry& entry) : kind_(entry.kind), icon_(entry.icon) {
    setText(0, entry.text);
    setUnread(isFolderOrDrive() || kind_ == ntProject);
    setName(entry.name);
    if (kind_ == ntNewModul)
        setForeground(0, forms::colors::quietText);
}

void Node::setName(const QString& name) {
    name_ = name;
    // Only a project in the current layout can be renamed in place. One that is converted later
    // becomes editable when the tree gives it its new name.
    if (kind_ == ntProject && hasExtension(name, extension::project))
        setFlags(flags() | Qt::ItemIsEditable);
}

Node* Node::findChild(const QString& name) const {
    // The exact pass must finish first: with "Haus" and "haus" side by side, a search for "haus"
    // must not stop at "Haus".
    for (const Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int i = 0; i < childCount(); ++i)
            if (childNode(i)->name_.compare(name, sensitivity) == 0)
                return childNode(i);
    return nullptr;
}

bool Node::isBelow(const Node& ancestor) const {
    return parent() && (parent() == &ancestor || parentNode()->isBelow(ancestor));
}

QString Node::path() const {
    if (kind_ == ntMyComp)
        return {};
    return parent() ? core::joinPath(parentNode()->path(), name_) : name_;
}

const Node* Node::project() const {
    if (kind_ == ntProject)
        return this;
    // One step up is enough, as module entries stand directly below their project.
    return parent() && parentNode()->kind_ == ntProject ? parentNode() : nullptr;
}

// Pictures are looked up when a row is painted, as most rows of a long list never are.
QVariant Node::data(int column, int role) const {
    if (role != Qt::DecorationRole)
        return QTreeWidgetItem::data(column, role);
    const QIcon icon = forms::icon(kind_ == ntFolder && isExpanded() ? "folder_open" : icon_);
    if (kind_ != ntNewModul || !treeWidget())
        return icon;
    // A module that does not exist yet gets a greyed picture. Its size and pixel ratio come from
    // the view, hence the plain icon for a node outside a tree.
    return QIcon(icon.pixmap(treeWidget()->iconSize(), treeWidget()->devicePixelRatio(), QIcon::Disabled));
}

NodeDatabases GetNodeDBPaths(const Node& node) {
    const QString folder = node.project() ? node.project()->path() : QString();
    if (!corelib::CPRFunc_t_::IsPathProjectFolder(folder) || !core::folderExists(folder))
        return {};
    const QString database = modulePath(folder, baseName(folder), projectCode);
    if (!core::fileExists(database)) {
        core::ui().warn(messageText(Msg::ProjectDatabaseMissing, {database}));
        return {};
    }
    // A project node fills the first two fields with the same file, a module file the first and
    // third, and an ntNewModul node only the first.
    return {.project = database,
            .projectFolder = node.kind() == ntProject ? database : QString(),
            .module = node.kind() == ntModulFile ? node.path() : QString()};
}

}  // namespace projmod
