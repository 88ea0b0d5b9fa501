#include "projmod/tree/file_tree.h"

#include "corelib/project/naming.h"
#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"
#include "platform/forms/controls.h"
#include "projmod/common/messages.h"
#include "projmod/common/names.h"
#include "uikit/manager/tooltip.h"

#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScrollBar>

namespace projmod {
namespace {

using corelib::CPRFunc_t_;
using enum NodeKind;

constexpr QSize nodeIconSize(16, 16);
/// Light, so that the pictures and the arrow of the selected row stay readable.
constexpr QColor selectionColor{0xc6, 0xdc, 0xf4};
constexpr int levelIndent = 18;

QStringList componentsBelow(const QString& folder, const QString& path) {
    return path.split('/', Qt::SkipEmptyParts).mid(folder.split('/', Qt::SkipEmptyParts).size());
}

bool shows(const Node* node, const NodeEntry& entry) {
    return node && node->kind() == entry.kind && node->name() == entry.name;
}

}  // namespace

FileTree::FileTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setIconSize(nodeIconSize);
    setIndentation(levelIndent);
    setEditTriggers(NoEditTriggers);
    QPalette colors = palette();
    colors.setColor(QPalette::Highlight, selectionColor);
    colors.setColor(QPalette::HighlightedText, colors.color(QPalette::Text));
    setPalette(colors);

    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && !quiet_)
            Q_EMIT nodeChosen();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { open(*static_cast<Node*>(item)); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (selectedNode() && selectedNode()->isBelow(*static_cast<Node*>(item)))
            setCurrentItem(item);
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FileTree::nodeDoubleClicked);
    // A tooltip names the node that was under the mouse when it came up; scrolled by the wheel, the keys or the bar,
    // the tree brings another one there, and the text would stand over it until the mouse left the place. The next
    // text comes when the mouse rests again.
    for (const QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { uikit::HideTooltipOf(viewport()); });
    // A handler of the same change before this one may have moved the focus on already, as the module window does
    // that is activated by a click beside the tree and hands the focus to it: the widget that the change names is
    // then no longer the one that has the focus.
    connect(qApp, &QApplication::focusChanged, this, [this] { followFocus(QApplication::focusWidget()); });
}

// A widget that ends hands the focus on, which must not reach the half of this that is left by then.
FileTree::~FileTree() {
    qApp->disconnect(this);
}

void FileTree::ShowDrives(const QString& projectPath) {
    removeAllNodes();
    auto* root = new Node({ntMyComp, {}, "Arbeitsplatz", "computer"});
    addTopLevelItem(root);
    refreshDrives(projectPath);
    root->setExpanded(true);
}

void FileTree::removeAllNodes() {
    const QScopedValueRollback quiet(quiet_, true);
    clear();
}

void FileTree::open(Node& node) {
    if (mayOpen && !mayOpen(node))
        node.setExpanded(false);
    else
        ShowNodeChilds(node, false);
}

void FileTree::ShowNodeChilds(Node& node, bool bForce) {
    if ((node.isFolderOrDrive() || node.kind() == ntProject) && (bForce || node.isUnread()))
        core::guarded("mCommonTree->ShowNodeChilds", [&] { read(node); });
}

void FileTree::read(Node& node) {
    const forms::WaitCursor busy;
    upgradeLayout(node);
    const QString path = core::resolvePath(node.path());
    const QFileInfo folder(path);
    if (folder.isDir() ? !folder.isReadable() : node.kind() == ntDrive) {
        core::ui().warn(GetMsg(Msg::AccessDenied));
        return node.setExpanded(false);
    }
    if (!folder.isDir())
        merge(node, {});
    else
        merge(node,
              node.kind() == ntProject && CPRFunc_t_::IsZqFile(path) ? listProject(path) : visibleEntriesOf(path));
    // A drive may get a medium later.
    node.setUnread(node.kind() == ntDrive && node.childCount() == 0);
    if (node.isUnread())
        node.setExpanded(false);
}

Listing FileTree::visibleEntriesOf(const QString& folder) {
    Listing listing = listFolder(folder);
    bool converted = false;
    for (const NodeEntry& entry : listing) {
        const QString path = core::joinPath(folder, entry.name);
        if (convertProject && entry.kind == ntProject && hasConvertedTwin(path) && !offeredTwins_.contains(path)) {
            offeredTwins_ << path;
            converted |= convertProject(path);
        }
    }
    if (converted)
        listing = listFolder(folder);
    std::erase_if(listing, [&](const NodeEntry& entry) {
        const QString path = core::joinPath(folder, entry.name);
        return entry.kind == ntFolder && (core::samePath(path, hiddenFolder) ||
                                          (entry.name.startsWith('.') && !revealed_.contains(core::pathKey(path))));
    });
    return listing;
}

void FileTree::merge(Node& node, const Listing& listing) {
    const QScopedValueRollback quiet(quiet_, true);
    int position = 0;
    // A selection on a child that goes, or below it, moves to the new node of the same entry when the listing made
    // one, else to the node listed: the user keeps what is still there.
    const auto remove = [&](Node* child) {
        if (selectedNode() && (selectedNode() == child || selectedNode()->isBelow(*child))) {
            Node* same = &node;
            for (int i = 0; i < position; ++i)
                if (Node* made = node.childNode(i); made->kind() == child->kind() && made->name() == child->name())
                    same = made;
            select(same);
        }
        delete child;
    };

    // The children met again in their order keep their nodes, with all below them; an entry that does not meet the
    // child at the cursor gets a new node before it. So after a child that has gone, the entries behind it are new
    // nodes, and the old ones go with it at the end.
    // New nodes go in as runs: one by one, each would make the view lay out all its rows.
    QList<QTreeWidgetItem*> run;
    const auto insertRun = [&] {
        if (!run.isEmpty())
            node.insertChildren(position, run);
        position += static_cast<int>(std::exchange(run, {}).size());
    };
    for (const NodeEntry& entry : listing) {
        if (Node* child = node.childNode(position); shows(child, entry)) {
            child->setText(0, entry.text);
            insertRun();
            ++position;
        } else {
            run << new Node(entry);
        }
    }
    insertRun();
    while (node.childCount() > position)
        remove(node.childNode(position));
}

void FileTree::upgradeLayout(Node& node) {
    if (node.kind() != ntProject || !hasExtension(node.name(), extension::previousLayout) || !convertProject ||
        !core::folderExists(node.path()) || !convertProject(node.path()))
        return;
    const QString project = baseName(node.name());
    const QString name = JoinExtension(project, extension::project);
    const QScopedValueRollback quiet(quiet_, true);
    delete node.parentNode()->findChild(name);  // the project that the user chose to replace
    node.setName(name);
    node.setText(0, project);
}

void FileTree::RefreshExpandedNodes(Node& node) {
    if (node.isUnread())
        return;
    ShowNodeChilds(node, true);
    for (int i = 0; i < node.childCount(); ++i)
        RefreshExpandedNodes(*node.childNode(i));
}

std::vector<Node*> FileTree::shownNodes(const QString& path) const {
    std::vector<Node*> nodes;
    for (int i = 0; GetRootNode() && i < GetRootNode()->childCount(); ++i) {
        Node* node = GetRootNode()->childNode(i);
        if (!core::isInside(path, node->name()))
            continue;
        for (const QString& name : componentsBelow(node->name(), core::resolvePath(path)))
            node = node ? node->findChild(name) : nullptr;
        if (node)
            nodes.push_back(node);
    }
    return nodes;
}

/// The drive in which the user is working if the path lies in it, else the one closest to the path.
Node* FileTree::driveOf(const QString& path) const {
    Node* closest = nullptr;
    for (int i = 0; GetRootNode() && i < GetRootNode()->childCount(); ++i) {
        Node* drive = GetRootNode()->childNode(i);
        if (!core::isInside(path, drive->name()))
            continue;
        if (selectedNode() && (selectedNode() == drive || selectedNode()->isBelow(*drive)))
            return drive;
        if (!closest || drive->name().size() > closest->name().size())
            closest = drive;
    }
    return closest;
}

Node* FileTree::descend(Node& drive, const QString& path) {
    Node* node = &drive;
    for (const QString& name : componentsBelow(drive.name(), path)) {
        if (name.startsWith('.'))
            revealed_ << core::pathKey(core::joinPath(node->path(), name));
        if (!node->findChild(name))
            ShowNodeChilds(*node, true);
        if (node->isUnread())
            return nullptr;
        node->setExpanded(true);
        node = node->findChild(name);
        if (!node)
            break;
    }
    return node;
}

Node* FileTree::FindPathNode(const QString& path, const QString& alternative) {
    for (const QString& candidate : {path, alternative}) {
        if (candidate.isEmpty())
            break;
        const QString resolved = core::resolvePath(candidate);
        Node* drive = driveOf(resolved);
        if (!drive)
            return nullptr;
        if (Node* found = descend(*drive, resolved))
            return found;
    }
    if (!path.isEmpty())
        core::ui().warn(messageText(Msg::PathNotFound, {path}));
    return nullptr;
}

void FileTree::select(Node* node) {
    const QScopedValueRollback quiet(quiet_, true);
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
}

void FileTree::EnsureVisibleNode(const Node& node) {
    if (const Node* project = node.project(); project && project->isExpanded() && project->childCount() > 0) {
        scrollToItem(project->child(project->childCount() - 1));
        scrollToItem(project);
    }
    scrollToItem(&node);
}

bool FileTree::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip || !toolTipOf)
        return QTreeWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const auto* node = static_cast<Node*>(itemAt(help->pos()));
    if (!node) {
        uikit::HideTooltipOf(viewport());
        return true;
    }
    QString text = node->text(0);
    core::guarded("ProjectManagerTree->cmProjManTree_FetchToolTipInTree", [&] { text = toolTipOf(*node); });
    uikit::ShowTooltipText({text}, viewport(), visualItemRect(node));
    return true;
}

void FileTree::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && state() != EditingState && !event->isAutoRepeat())
        Q_EMIT enterPressed();
    QTreeWidget::keyPressEvent(event);
}

void FileTree::focusInEvent(QFocusEvent* event) {
    // A node that the program selected, or that was selected when the window was left, is not yet the user's
    // choice: the click that brings him back to the tree must not start renaming it. Moving here by key is a choice.
    // A click into an inactive window brings the focus only after it has been handled.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason &&
        !std::exchange(clickAwaitsFocus_, false))
        focusNotYetClicked_ = true;
    QTreeWidget::focusInEvent(event);
}

void FileTree::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    focusNotYetClicked_ = false;
}

bool FileTree::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == SelectedClicked && !hasFocus()) {
        clickAwaitsFocus_ = true;
        return false;
    }
    if (trigger == SelectedClicked && focusNotYetClicked_)
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void FileTree::takeFocus() {
    setFocus();
    // Without a window manager the window is not activated again when a dialog has closed, and Qt reports no
    // focus for it; the tree has it all the same.
    if (window()->focusWidget() == this)
        followFocus(this);
}

void FileTree::followFocus(const QWidget* focus) {
    if (!focus || focus->window() != window() || qobject_cast<const QMenuBar*>(focus))
        return;
    if (std::exchange(holdsFocus_, focus == this) || holdsFocus_)
        Q_EMIT focusChanged();
}

}  // namespace projmod
