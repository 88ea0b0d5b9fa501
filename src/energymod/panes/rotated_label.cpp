#include "energymod/panes/rotated_label.h"

#include <QPainter>

namespace energymod {

CzqLabel::CzqLabel(QString caption, QWidget* parent) : QWidget(parent), caption_(std::move(caption)) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void CzqLabel::setCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    update();
}

QSize CzqLabel::sizeHint() const {
    return fontMetrics().size(0, caption_).transposed();
}

void CzqLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(rect().transposed(), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

}  // namespace energymod
