#include "platform/forms/controls.h"
#include "uikit/input/proposals.h"
#include "uikit/manager/sources.h"

#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace uikit {
namespace {

constexpr int mostVisibleRows = 7;

class frmZqIntelliSense_t_ final : public QDialog {
public:
    frmZqIntelliSense_t_(const QStringList& values, ColAlignment alignment, QWidget* owner)
        : QDialog(owner, Qt::Popup), list_(new QListWidget(this)) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        layout->addWidget(list_);

        for (const QString& value : values)
            (new QListWidgetItem(value, list_))
                ->setTextAlignment(Qt::AlignVCenter |
                                   (alignment == ColAlignment::Right ? Qt::AlignRight : Qt::AlignLeft));
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->setCurrentRow(0);
        list_->setFocus();
        list_->installEventFilter(this);
        connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    }

    /// Below the field with the right edges in line, or above it if there is no room.
    void placeAt(const QRect& field) {
        const int frame = 2 * list_->frameWidth();
        const int scrollBar = list_->count() > mostVisibleRows ? list_->verticalScrollBar()->sizeHint().width() : 0;
        QRect place(0, 0, std::max(field.width(), list_->sizeHintForColumn(0) + scrollBar + frame),
                    std::min(list_->count(), mostVisibleRows) * list_->sizeHintForRow(0) + frame);
        const QRect room = parentWidget()->screen()->availableGeometry();
        place.moveTopRight(field.bottomRight() + QPoint(0, 1));
        if (place.bottom() > room.bottom())
            place.moveBottom(field.top() - 1);
        setGeometry({forms::fitToScreen(place, room), place.size()});
    }

    QString chosen() const { return list_->currentItem()->text(); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* press = static_cast<QKeyEvent*>(event);
        const bool takes =
            press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter || press->key() == Qt::Key_Tab;
        if (!takes || (press->modifiers() & ~Qt::KeypadModifier))
            return false;
        accept();
        return true;
    }

private:
    QListWidget* list_;
};

}  // namespace

std::optional<QString> GetIntelliValue(const datalink::ColumnSettings& column, const QStringList& values, bool bSort,
                                       QWidget* owner, const QRect& field) {
    const QStringList rows = values.isEmpty() ? QStringList{""} : bSort ? sortedProposals(column.type, values) : values;
    frmZqIntelliSense_t_ popup(rows, GetColAlignment(column), owner);
    popup.placeAt({owner->mapToGlobal(field.topLeft()), field.size()});
    if (popup.exec() != QDialog::Accepted)
        return std::nullopt;
    return popup.chosen();
}

}  // namespace uikit
