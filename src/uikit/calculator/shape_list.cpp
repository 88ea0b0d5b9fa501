/*
 * List widget for the catalogue and the parts that turns focus, the delete key and drops into
 * signals and leaves the rows to its owner. A drag carries only the name of its list, so the
 * receiver has to use that list's current row.
 */
#include "uikit/calculator/shape_list.h"

#include "uikit/calculator/shapes.h"

#include <QKeyEvent>
#include <QMimeData>

namespace uikit {
namespace {

constexpr const char* originFormat = "application/x-omnivar-shape-list";
constexpr QSize pictureSize{22, 22};

}  // namespace

ShapeList::ShapeList(const QString& name, Role role) : role_(role) {
    setObjectName(name);
    setIconSize(pictureSize);
    setDragDropMode(role == Role::Parts ? DragDrop : DragOnly);
    setEditTriggers(DoubleClicked | EditKeyPressed);
}

void ShapeList::addShape(const QString& text, int kind) {
    auto* item = new QListWidgetItem(QIcon(shapeIconPath(kind)), text);
    if (role_ == Role::Parts)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    addItem(item);
}

void ShapeList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Switching back to the window is not counted as entering the list.
    if (event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT entered();
}

void ShapeList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete)
        Q_EMIT deletePressed();
    else
        QListWidget::keyPressEvent(event);
}

// Qt offers a drop only for these formats, which keeps foreign data out of `dropEvent`.
QStringList ShapeList::mimeTypes() const {
    return {originFormat};
}

QMimeData* ShapeList::mimeData(const QList<QListWidgetItem*>&) const {
    auto* payload = new QMimeData;
    payload->setData(originFormat, objectName().toUtf8());
    return payload;
}

void ShapeList::startDrag(Qt::DropActions) {
    // After a move Qt would take the row out by itself.
    QListWidget::startDrag(Qt::CopyAction);
}

// The base class is not called, as it would insert rows itself; the first three calls end its drag
// state instead.
void ShapeList::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
    const QModelIndex target = indexAt(event->position().toPoint());
    event->accept();
    Q_EMIT dropped(QString::fromUtf8(event->mimeData()->data(originFormat)), target.isValid() ? target.row() : count());
}

}  // namespace uikit
