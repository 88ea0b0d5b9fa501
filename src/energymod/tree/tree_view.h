/// Shows the elements of a store as nodes, and turns the mouse and the label editor into requests. A node's children
/// are read when it is expanded; reading them again keeps the nodes that are still there, and so their state.
#pragma once

#include "energymod/tree/element_store.h"

#include <QTreeWidget>

namespace energymod {

class ElementTreeView final : public QTreeWidget {
    Q_OBJECT

public:
    using Node = QTreeWidgetItem;

    ElementTreeView(CVLCommon_t_& store, const QString& projectName);

    /// The project for no node.
    static CVLIndizes_t_ pathOf(const Node* node);
    /// Keeps a node, with those below it, for an element that has been renamed.
    void setPath(Node* node, const CVLIndizes_t_& path);
    Node* GetRootNode() const { return topLevelItem(0); }
    /// Opens the way to the element's node. If there is none, answers the nearest above it.
    Node* FindNodeFromIndex(const CVLIndizes_t_& path);

    /// Reads the node's children and shows them.
    void open(Node* node);
    void ExpandAllNodes(Node* nodeExpand);
    /// If the selected node is gone, the one that has taken its place is selected.
    void RefreshExpandedNodes(Node* node);
    /// Without `selectedByUser`.
    void select(Node* node);
    /// As the widget's own, which scrolls past `scrollTo`, but not while a press on a row is handled.
    void scrollToItem(const Node* node, ScrollHint hint = EnsureVisible);

    /// In reading order, opening nodes on the way; null at either end.
    Node* GetNextStepNode(Node* node);
    Node* GetPrevStepNode(Node* node);
    /// The node above the gap between two rows; null within a row.
    Node* GetDropNode(QPoint position) const;

Q_SIGNALS:
    void selectedByUser();
    /// The user closed the node that is selected.
    void selectedCollapsed();
    void focused();
    /// F2, F5, Delete, C or V.
    void commandKey(int key);
    /// Comes after the editor has closed. The node still has its old text.
    void labelEdited(const energymod::CVLIndizes_t_& element, const QString& text);
    /// The selected element was dragged to a place that takes it.
    void dropped(const energymod::CVLIndizes_t_& target, bool move);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void timerEvent(QTimerEvent* event) override;

private:
    Node* makeNode(const CVLIndizes_t_& path);
    void ReadChilds(Node* node);
    void showButtonOf(Node* node);
    void putInOrder(Node* parent, const std::vector<CVLIndizes_t_>& paths);
    void collapsed(Node* node);
    Node* dropTarget() const;
    void showDrag(Qt::KeyboardModifiers modifiers);
    void endDrag();

    CVLCommon_t_& store_;
    bool quiet_ = false;               ///< the program itself is changing the selection
    bool pressing_ = false;            ///< a left press on a row is being handled
    bool timed_ = false;               ///< one of the widget's own timers has run out
    std::optional<QPoint> pressedAt_;  ///< on a node that can be dragged
    std::optional<QPoint> draggedTo_;
};

}  // namespace energymod
