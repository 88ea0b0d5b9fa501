#include "energymod/tree/tree_view.h"

#include "platform/core/error.h"
#include "platform/core/twips.h"
#include "platform/forms/icons.h"
#include "platform/forms/style.h"
#include "uikit/input/length_limit.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

namespace energymod {
namespace {

using Node = ElementTreeView::Node;

/// How far from the edge between two rows a drop still counts as between them.
constexpr int gapReach = core::toPixels(50);
constexpr int indent = 14;  ///< pixels

class ElementNode final : public Node {
public:
    CVLIndizes_t_ path;
    bool wasOpen = false;  ///< while it is being moved among its siblings
};

ElementNode& elementNode(Node* node) {
    return *static_cast<ElementNode*>(node);
}

QIcon iconOf(ElemVar_t_ kind) {
    static constexpr std::array<const char*, evAnlage + 1> names{
        "project",     "variant",          "facade",         "hot_water",          "heating",
        "ventilation", "strand_hot_water", "strand_heating", "strand_ventilation", "home",
        "plant"};
    return forms::icon(names.at(kind));
}

QString textOf(const CVLIndizes_t_& path) {
    const ElemVar_t_ kind = path.kind();
    if (IsElemVLEditable(kind))
        return IndexToNodeText(path.name(), kind);
    return ElemVLToText(IsElemVLAnlage(kind) ? ElemVLToChildElemVL(kind) : kind);
}

Node* findChildNode(const Node* parent, const CVLIndizes_t_& path, int from = 0) {
    for (int row = from; row < parent->childCount(); ++row)
        if (elementNode(parent->child(row)).path == path)
            return parent->child(row);
    return nullptr;
}

void forEachBelow(Node* node, const std::function<void(Node*)>& visit) {
    visit(node);
    for (int row = 0; row < node->childCount(); ++row)
        forEachBelow(node->child(row), visit);
}

/// The child of `parent` that `node` is or lies below; null if there is none.
Node* branchOf(Node* node, const Node* parent) {
    while (node && node->parent() != parent)
        node = node->parent();
    return node;
}

/// Leaves the node as it is and hands the text on whenever an edit ends other than by Escape, also unchanged.
class LabelDelegate final : public QStyledItemDelegate {
public:
    using Handler = std::function<void(const QModelIndex&, const QString&)>;

    LabelDelegate(QObject* parent, Handler edited) : QStyledItemDelegate(parent), edited_(std::move(edited)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        auto* editor = static_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        uikit::limitLength(*editor, longestName, NodeTextToIndex);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        edited_(index, static_cast<QLineEdit*>(editor)->text());
    }

protected:
    // The style tints a selected node's picture with the highlight, and on its blue the thin lines of a strand's
    // picture all but vanish. The node keeps its own colours on the highlight instead.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->icon.isNull() || !(option->state & QStyle::State_Selected))
            return;
        const QPixmap plain = option->icon.pixmap(option->decorationSize);
        QIcon unchanged;
        unchanged.addPixmap(plain, QIcon::Normal);
        unchanged.addPixmap(plain, QIcon::Selected);
        option->icon = unchanged;
    }

private:
    Handler edited_;
};

}  // namespace

ElementTreeView::ElementTreeView(CVLCommon_t_& store, const QString& projectName) : store_(store) {
    setHeaderHidden(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setRootIsDecorated(false);
    setIndentation(indent);
    setEditTriggers(SelectedClicked);
    setItemDelegate(new LabelDelegate(this, [this](const QModelIndex& index, const QString& text) {
        // A message box must not open while the editor is closing.
        QMetaObject::invokeMethod(
            this, [this, text, element = pathOf(itemFromIndex(index))] { Q_EMIT labelEdited(element, text); },
            Qt::QueuedConnection);
    }));

    auto* project = new ElementNode;
    project->setText(0, IndexToNodeText(projectName, evProjekt));
    project->setIcon(0, iconOf(evProjekt));
    addTopLevelItem(project);
    open(project);
    setCurrentItem(project);

    connect(this, &QTreeWidget::currentItemChanged, this, [this] {
        if (!quiet_)
            Q_EMIT selectedByUser();
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](Node* node) {
        if (!quiet_)
            core::guarded([&] { RefreshExpandedNodes(node); });
    });
    connect(this, &QTreeWidget::itemCollapsed, this, &ElementTreeView::collapsed);
}

CVLIndizes_t_ ElementTreeView::pathOf(const Node* node) {
    return node ? static_cast<const ElementNode*>(node)->path : CVLIndizes_t_();
}

void ElementTreeView::setPath(Node* node, const CVLIndizes_t_& path) {
    elementNode(node).path = path;
    node->setText(0, textOf(path));
    forEachBelow(node, [&](Node* below) { elementNode(below).path.SetIndex(evVariante, path.variant()); });
}

Node* ElementTreeView::makeNode(const CVLIndizes_t_& path) {
    Node* node = new ElementNode;
    setPath(node, path);
    node->setIcon(0, iconOf(path.kind()));
    if (IsElemVLEditable(path.kind()))
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    if (ElemVLHasChildren(path.kind()))
        node->setChildIndicatorPolicy(Node::ShowIndicator);
    return node;
}

void ElementTreeView::ReadChilds(Node* node) {
    const std::vector<CVLIndizes_t_> paths = store_.children(pathOf(node));
    const QScopedValueRollback quiet(quiet_, true);
    Node* selected = currentItem();
    Node* selectedBranch = branchOf(selected, node);
    const int selectedRow = node->indexOfChild(selectedBranch);
    const bool selectionGoes = selectedBranch && std::ranges::find(paths, pathOf(selectedBranch)) == paths.end();

    for (int row = node->childCount() - 1; row >= 0; --row)
        if (std::ranges::find(paths, pathOf(node->child(row))) == paths.end())
            delete node->child(row);
    putInOrder(node, paths);
    node->setChildIndicatorPolicy(Node::DontShowIndicatorWhenChildless);
    for (int row = 0; row < node->childCount(); ++row)
        showButtonOf(node->child(row));

    if (selectionGoes)
        selected = paths.empty() ? node : node->child(std::min(selectedRow, node->childCount() - 1));
    if (selected != currentItem() || selectionGoes)
        setCurrentItem(selected);
}

void ElementTreeView::showButtonOf(Node* node) {
    // A building or plant group that has not been read yet shows its button only while something hangs on it,
    // since a button that opens onto nothing looks like a fault; the variant and its plants always have theirs.
    const CVLIndizes_t_ path = pathOf(node);
    if (node->isExpanded() || (path.kind() != evGebaeude && !IsElemVLAnlage(path.kind())))
        return;
    node->setChildIndicatorPolicy(store_.hasRecords(path) ? Node::ShowIndicator : Node::DontShowIndicatorWhenChildless);
}

void ElementTreeView::putInOrder(Node* parent, const std::vector<CVLIndizes_t_>& paths) {
    for (int row = 0; row < std::ssize(paths); ++row) {
        Node* node = findChildNode(parent, paths[row], row);
        if (!node) {
            parent->insertChild(row, makeNode(paths[row]));
        } else if (node != parent->child(row)) {
            // The view forgets what is expanded in a branch that is taken out.
            forEachBelow(node, [](Node* below) { elementNode(below).wasOpen = below->isExpanded(); });
            parent->removeChild(node);
            parent->insertChild(row, node);
            forEachBelow(node, [](Node* below) { below->setExpanded(elementNode(below).wasOpen); });
        }
    }
}

void ElementTreeView::open(Node* node) {
    if (!ElemVLHasChildren(pathOf(node).kind()))
        return;
    const QScopedValueRollback quiet(quiet_, true);
    if (node->isExpanded())
        return ReadChilds(node);
    node->setExpanded(true);
    RefreshExpandedNodes(node);
}

void ElementTreeView::ExpandAllNodes(Node* nodeExpand) {
    forEachBelow(nodeExpand, [this](Node* node) { open(node); });
}

void ElementTreeView::RefreshExpandedNodes(Node* node) {
    if (!node->isExpanded())
        return;
    ReadChilds(node);
    for (int row = 0; row < node->childCount(); ++row)
        RefreshExpandedNodes(node->child(row));
}

Node* ElementTreeView::FindNodeFromIndex(const CVLIndizes_t_& path) {
    if (path.kind() == evProjekt)
        return GetRootNode();
    Node* parent = FindNodeFromIndex(path.parent());
    if (pathOf(parent) != path.parent() || (path.kind() == evAnlage && !store_.GetVisStraenge(path.variant())))
        return parent;
    open(parent);
    Node* node = findChildNode(parent, path);
    return node ? node : parent;
}

void ElementTreeView::select(Node* node) {
    const QScopedValueRollback quiet(quiet_, true);
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    scrollToItem(node);
}

void ElementTreeView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A row that was pressed is under the pointer: scrolling it into view would put another row there, which the
    // press would then select, and a second click would go to.
    // The widget also scrolls the row pressed into view by a timer of its own, once the time for a double click has
    // passed: the button may still be held then, and the next click would land on the row that slid under it.
    if (!pressing_ && !timed_)
        QTreeWidget::scrollTo(index, hint);
}

void ElementTreeView::timerEvent(QTimerEvent* event) {
    const QScopedValueRollback timed(timed_, true);
    QTreeWidget::timerEvent(event);
}

void ElementTreeView::scrollToItem(const Node* node, ScrollHint hint) {
    // The page shown for the row pressed scrolls its node into view before the press has selected it: the view
    // would then select what lies under the pointer's place in the rows moved, or, below the last row, nothing.
    if (!pressing_)
        QTreeWidget::scrollToItem(node, hint);
}

void ElementTreeView::collapsed(Node* node) {
    if (node == GetRootNode())
        node->setExpanded(true);
    else if (!quiet_ && node == currentItem())
        Q_EMIT selectedCollapsed();
    else if (!quiet_ && branchOf(currentItem(), node))
        setCurrentItem(node);
}

Node* ElementTreeView::GetNextStepNode(Node* node) {
    open(node);
    if (node->childCount() > 0)
        return node->child(0);
    for (; node->parent(); node = node->parent())
        if (Node* sibling = node->parent()->child(node->parent()->indexOfChild(node) + 1))
            return sibling;
    return nullptr;
}

Node* ElementTreeView::GetPrevStepNode(Node* node) {
    Node* parent = node->parent();
    Node* previous = parent ? parent->child(parent->indexOfChild(node) - 1) : nullptr;
    if (!previous)
        return parent;
    for (open(previous); previous->childCount() > 0; open(previous))
        previous = previous->child(previous->childCount() - 1);
    return previous;
}

// Keyboard

void ElementTreeView::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (draggedTo_)
        return key == Qt::Key_Escape ? endDrag() : showDrag(event->modifiers());
    if (key == Qt::Key_F2 || key == Qt::Key_F5 || key == Qt::Key_Delete || key == Qt::Key_C || key == Qt::Key_V)
        Q_EMIT commandKey(key);
    else if (key != Qt::Key_X)
        QTreeWidget::keyPressEvent(event);
}

void ElementTreeView::keyReleaseEvent(QKeyEvent* event) {
    if (draggedTo_)
        showDrag(event->modifiers());
    QTreeWidget::keyReleaseEvent(event);
}

void ElementTreeView::focusInEvent(QFocusEvent* event) {
    QTreeWidget::focusInEvent(event);
    Q_EMIT focused();
}

// Dragging. It never leaves the tree, so the view follows the mouse itself.

Node* ElementTreeView::GetDropNode(QPoint position) const {
    Node* upper = itemAt(position - QPoint(0, gapReach));
    return upper != itemAt(position + QPoint(0, gapReach)) ? upper : nullptr;
}

Node* ElementTreeView::dropTarget() const {
    Node* target = draggedTo_ ? GetDropNode(*draggedTo_) : nullptr;
    return target && store_.canPlaceAt(pathOf(currentItem()), pathOf(target)) ? target : nullptr;
}

void ElementTreeView::mousePressEvent(QMouseEvent* event) {
    // A right click leaves the selection where it is: the context menu that follows acts on the selected node, and the
    // delete question names it. It still takes the focus, so that the menu's commands are those of the tree.
    if (event->button() != Qt::LeftButton) {
        // Another button gives up a drag, as Escape does: the menu it opens takes the left button's release, and
        // the drag would otherwise hold its cursor and the keys until the next click.
        if (draggedTo_)
            endDrag();
        pressedAt_.reset();
        if (event->button() == Qt::RightButton)
            setFocus(Qt::MouseFocusReason);
        return;
    }
    // Ctrl, which asks for a move, must not clear the selection.
    QMouseEvent plain(event->type(), event->position(), event->globalPosition(), event->button(), event->buttons(), {});
    {
        const QScopedValueRollback pressing(pressing_, true);
        QTreeWidget::mousePressEvent(&plain);
    }
    // The page of the new node is shown while the press goes on, and the rows may move under the pointer meanwhile:
    // the highlight stays with the node that has become current, which the menu and the keys act on.
    if (Node* current = currentItem(); current && selectedItems() != QList<Node*>{current}) {
        const QScopedValueRollback quiet(quiet_, true);
        setCurrentItem(current, 0, QItemSelectionModel::ClearAndSelect);
    }
    const bool onSelected = itemAt(event->pos()) == currentItem();
    pressedAt_ =
        onSelected && IsElemVLEditable(pathOf(currentItem()).kind()) ? std::optional(event->pos()) : std::nullopt;
}

void ElementTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton))
        return QTreeWidget::mouseMoveEvent(event);
    if (!pressedAt_ ||
        (!draggedTo_ && (event->pos() - *pressedAt_).manhattanLength() < QApplication::startDragDistance()))
        return;
    draggedTo_ = event->pos();
    if (Node* under = itemAt(*draggedTo_); under && !viewport()->rect().contains(*draggedTo_))
        scrollToItem(under);
    showDrag(event->modifiers());
}

void ElementTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (!draggedTo_) {
        pressedAt_.reset();
        if (event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier)
            QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    draggedTo_ = event->pos();
    const Node* target = dropTarget();
    endDrag();
    if (target)
        Q_EMIT dropped(pathOf(target), event->modifiers() & Qt::ControlModifier);
}

void ElementTreeView::showDrag(Qt::KeyboardModifiers modifiers) {
    const Qt::CursorShape effect = modifiers & Qt::ControlModifier ? Qt::DragMoveCursor : Qt::DragCopyCursor;
    viewport()->setCursor(dropTarget() ? effect : Qt::ForbiddenCursor);
    viewport()->update();
}

void ElementTreeView::endDrag() {
    pressedAt_.reset();
    draggedTo_.reset();
    viewport()->unsetCursor();
    viewport()->update();
}

void ElementTreeView::paintEvent(QPaintEvent* event) {
    QTreeWidget::paintEvent(event);
    if (const Node* target = dropTarget()) {
        const QRect row = visualItemRect(target);
        QPainter(viewport()).fillRect(QRect(row.left(), row.bottom(), viewport()->width(), 2), forms::colors::accent);
    }
}

}  // namespace energymod
