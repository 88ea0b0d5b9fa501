/*
 * Draws the house picture into a widget and turns mouse positions into layers. Painting and hit
 * searches share the rectangle from pictureArea(), so a point is judged against the place where
 * the picture is drawn. A search leaves its result in house_.eMaxHausElement, which the cursor,
 * the tooltip and the click read afterwards, so the search has to come first. A left click on an
 * envelope layer goes out as envelopeClicked.
 */
#include "energymod/pages/plant/scheme/scheme_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace energymod {

SchemeView::SchemeView(QWidget* parent) : QWidget(parent) {
    setObjectName("picHaus");
    // Without tracking, Qt sends moves only while a button is held, and the highlight would not
    // follow a hovering mouse.
    setMouseTracking(true);
    // Small enough that the plant page fits beside the variants pane of a window on a small screen.
    setMinimumSize((C4701Haus::frame / 4.5).toSize());
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SchemeView::heightForWidth(int width) const {
    return static_cast<int>(width * C4701Haus::frame.height() / C4701Haus::frame.width());
}

QRectF SchemeView::pictureArea() const {
    // The house keeps its proportion, centred in whatever room it is given.
    QSizeF size = C4701Haus::frame;
    // A widget of 600 by 600 gives a picture of 600 by 400, which then starts 100 below the top.
    size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
    return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void SchemeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    house_.Refresh(painter, pictureArea());
}

void SchemeView::mouseMoveEvent(QMouseEvent* event) {
    if (house_.chkHighlightedElement(event->position(), pictureArea()))
        update();
    const int layer = house_.eMaxHausElement;
    setCursor(C4701Haus::bIsHuelle(layer) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A tooltip already open follows the mouse; a closed one waits for Qt's ToolTip event.
    if (QToolTip::isVisible())
        showInfo(event->globalPosition().toPoint());
}

bool SchemeView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    house_.chkHighlightedElement(help->pos(), pictureArea());
    showInfo(help->globalPos());
    return true;
}

void SchemeView::showInfo(QPoint where) {
    const int layer = house_.eMaxHausElement;
    QString info = layer > 0 ? C4701Haus::getInfo(layer) : QString();
    if (C4701Haus::bIsHuelle(layer))
        info += "\nEin Klick legt den Aufstellort innerhalb oder ausserhalb der thermischen Hülle fest.";
    if (info.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(where, info, this);
}

void SchemeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Searches again where the button came up, so that this point decides and not the last move.
    house_.chkHighlightedElement(event->position(), pictureArea());
    if (const int layer = house_.eMaxHausElement; C4701Haus::bIsHuelle(layer))
        Q_EMIT envelopeClicked(layer);
}

void SchemeView::leaveEvent(QEvent*) {
    QToolTip::hideText();
}

}  // namespace energymod
