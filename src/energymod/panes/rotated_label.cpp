/*
 * Draws a caption turned by a quarter and reports a size to match. The size hint and the painting
 * use the same font, so the space asked for fits the text that is drawn.
 */
#include "energymod/panes/rotated_label.h"

#include "platform/core/twips.h"

#include <QEvent>
#include <QPainter>

namespace energymod {
namespace {

/// The height of the caption's characters.
constexpr int characterHeight = 160;  // twips, 8 points

}  // namespace

CzqLabel::CzqLabel(QString caption, QWidget* parent) : QWidget(parent), caption_(std::move(caption)) {
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void CzqLabel::setCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    update();
}

void CzqLabel::setWinkel(int winkel) {
    winkel_ = winkel;
    update();
}

QFont CzqLabel::captionFont() const {
    QFont shown = font();
    shown.setPixelSize(core::toPixels(characterHeight));
    return shown;
}

// Measured as a level line and then swapped: a text 80 wide and 12 high asks for 12 by 80.
QSize CzqLabel::sizeHint() const {
    return QFontMetrics(captionFont()).size(0, caption_).transposed();
}

void CzqLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(captionFont());
    // The origin must move to the lower left corner before the turn, so that x then runs upwards
    // inside the widget. The rectangle is transposed to fit these turned axes.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(rect().transposed(), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

void CzqLabel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The size of the characters is fixed, but another family or weight still changes the
    // caption's length.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

}  // namespace energymod
