/// The view that all trees of the project manager share. It reads a folder when it is first opened.
#pragma once

#include "projmod/tree/listing.h"

#include <QSet>
#include <QTreeWidget>

#include <functional>

namespace projmod {

class FileTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit FileTree(QWidget* parent = nullptr);
    ~FileTree() override;

    /// Converts a project of the previous layout; true if it did. Without it such projects stay as they are.
    std::function<bool(const QString& path)> convertProject;
    /// Without it, nodes have no tool tips.
    std::function<QString(const Node&)> toolTipOf;
    /// Asked before a node opens; false keeps it closed.
    std::function<bool(const Node&)> mayOpen;
    /// Left out of all listings.
    QString hiddenFolder;

    /// Starts afresh with the root and the drives.
    void ShowDrives(const QString& projectPath);
    /// Takes in the volumes that have been mounted or removed since.
    void refreshDrives(const QString& projectPath) { merge(*GetRootNode(), listDrives(projectPath)); }
    void removeAllNodes();
    Node* GetRootNode() const { return static_cast<Node*>(topLevelItem(0)); }

    /// Reads an unread node, and with `bForce` any. Children that are still there keep all below them.
    void ShowNodeChilds(Node& node, bool bForce);
    /// Reads again the node and all below it that have been read.
    void RefreshExpandedNodes(Node& node);
    /// The nodes that show this path, as far as they have been read. Drives overlap, so there may be several.
    std::vector<Node*> shownNodes(const QString& path) const;

    /// Opens the folders along the path, or else along the alternative. Null, with a message, if neither leads to a
    /// node.
    Node* FindPathNode(const QString& path, const QString& alternative = {});
    /// Brings a project of the previous layout, and its node, to the current one. Other nodes stay as they are.
    void upgradeLayout(Node& node);

    Node* selectedNode() const { return static_cast<Node*>(currentItem()); }
    /// Does not raise `nodeChosen`.
    void select(Node* node);
    /// Scrolls to the node, showing as much of its project as fits.
    void EnsureVisibleNode(const Node& node);
    /// Unlike `hasFocus`, stays true while a menu or another window is in front.
    bool holdsFocus() const { return holdsFocus_; }
    /// Gives the tree the focus, and the tools that follow it, also while its window is not active.
    void takeFocus();

Q_SIGNALS:
    /// The user has selected another node.
    void nodeChosen();
    void nodeDoubleClicked();
    void enterPressed();
    void focusChanged();

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// A click on the selected node starts its editor only if the tree had the focus before that click.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    void followFocus(const QWidget* focus);
    void open(Node& node);
    void read(Node& node);
    Listing visibleEntriesOf(const QString& folder);
    void merge(Node& node, const Listing& listing);
    Node* driveOf(const QString& path) const;
    Node* descend(Node& drive, const QString& path);

    QSet<QString> revealed_;      ///< folders beginning with a point that a sought path led through
    QSet<QString> offeredTwins_;  ///< the user is asked about each only once
    bool quiet_ = false;
    bool holdsFocus_ = false;
    /// The focus came without the user choosing the tree, or with the click that is being handled.
    bool focusNotYetClicked_ = false;
    bool clickAwaitsFocus_ = false;
};

}  // namespace projmod
