/// A node of the project manager's trees, and what follows from its place in one.
#pragma once

#include "projmod/common/tree_access.h"

#include <QTreeWidgetItem>

namespace projmod {

/// What a listing says about one node.
struct NodeEntry {
    NodeKind kind;
    QString name;  ///< of the file or folder; the whole path for a node that has no folder above it
    QString text;
    QString icon;
};

class Node final : public QTreeWidgetItem {
public:
    explicit Node(const NodeEntry& entry);

    NodeKind kind() const { return kind_; }
    const QString& name() const { return name_; }
    void setName(const QString& name);
    bool isFolderOrDrive() const { return kind_ == NodeKind::ntFolder || kind_ == NodeKind::ntDrive; }

    /// An unread node has no children yet, but can be opened.
    bool isUnread() const { return childIndicatorPolicy() == ShowIndicator; }
    void setUnread(bool unread) { setChildIndicatorPolicy(unread ? ShowIndicator : DontShowIndicatorWhenChildless); }

    Node* parentNode() const { return static_cast<Node*>(parent()); }
    Node* childNode(int index) const { return static_cast<Node*>(child(index)); }
    /// The child of exactly that name, else one that differs only in case; null if there is none.
    Node* findChild(const QString& name) const;
    bool isBelow(const Node& ancestor) const;

    /// Empty for the root.
    QString path() const;
    /// This node or its parent, whichever is a project; null if neither is.
    const Node* project() const;

    QVariant data(int column, int role) const override;

private:
    NodeKind kind_;
    QString name_;
    QString icon_;
};

/// The databases behind a node. What does not apply is empty.
struct NodeDatabases {
    QString project;        ///< the project's own file, for a project and all in it
    QString projectFolder;  ///< the same, but only for the project's node itself
    QString module;
};

/// A project without its own file is reported to the user, and counts as none.
NodeDatabases GetNodeDBPaths(const Node& node);

}  // namespace projmod
