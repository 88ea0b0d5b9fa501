/// The calculator's catalogue and its two lists of parts. They only report what the user does.
#pragma once

#include <QListWidget>

namespace uikit {

class ShapeList final : public QListWidget {
    Q_OBJECT
public:
    enum class Role { Catalogue, Parts };

    ShapeList(const QString& name, Role role);

    void addShape(const QString& text, int kind);

Q_SIGNALS:
    void entered();
    void deletePressed();
    /// The current row of the list named `origin` was dropped on `row`, which is the count below the last.
    void dropped(const QString& origin, int row);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    void startDrag(Qt::DropActions) override;
    void dropEvent(QDropEvent* event) override;

private:
    Role role_;
};

}  // namespace uikit
