/// The plant scheme on screen: the house with the layers of the variant's plants, which names the part under the
/// mouse and reports a click on it.
#pragma once

#include "energymod/pages/plant/scheme/house.h"

#include <QWidget>

namespace energymod {

class SchemeView final : public QWidget {
    Q_OBJECT

public:
    explicit SchemeView(QWidget* parent = nullptr);

    /// Switch its layers on, then `update()`.
    C4701Haus& house() { return house_; }

    QSize sizeHint() const override { return C4701Haus::frame.toSize() / 2; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    /// A layer that belongs to the thermal envelope was clicked.
    void envelopeClicked(int layer);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRectF pictureArea() const;
    /// Names the part under the mouse.
    void showInfo(QPoint where);

    C4701Haus house_;
};

}  // namespace energymod
