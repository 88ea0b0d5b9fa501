#include "uikit/layout/progress_bar.h"

#include "platform/core/locale.h"

#include <QKeyEvent>
#include <QPainter>

namespace uikit {

zqProgressbar::zqProgressbar(QWidget* parent) : QFrame(parent), back_(palette().color(QPalette::Window)) {
    setFrameStyle(StyledPanel | Sunken);
    setFocusPolicy(Qt::ClickFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void zqProgressbar::setOrientation(Qt::Orientation orientation) {
    if (std::exchange(orientation_, orientation) != orientation)
        setSizePolicy(sizePolicy().transposed());
    resize(size().transposed());
    update();
}

QSize zqProgressbar::sizeHint() const {
    const QSize text = fontMetrics().size(0, " 100% ").grownBy({2, 3, 2, 3});
    return orientation_ == Qt::Horizontal ? text : QSize(text.width(), text.width());
}

float zqProgressbar::fraction() const {
    const float range = max_ - min_;
    return range == 0 ? 0 : (value_ - min_) / range;
}

QString zqProgressbar::shownText() const {
    const QString percentage = core::fixedText(fraction() * 100, 0) + '%';
    switch (textType_) {
    case Texttyp_t_::Prozent: return percentage;
    case Texttyp_t_::Benutzertext: return text_;
    case Texttyp_t_::Beides: return percentage + text_;
    }
    return {};
}

QRect zqProgressbar::filledPart() const {
    const double share = fraction() > 0 ? std::min(fraction(), 1.0F) : 0;
    QRect part = contentsRect();
    if (orientation_ == Qt::Horizontal)
        part.setWidth(core::roundToInt(part.width() * share));
    else
        part.setTop(part.top() + core::roundToInt(part.height() * (1 - share)));
    return part;
}

void zqProgressbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const auto DrawSection = [&](const QRect& part, const QColor& ground, const QColor& ink) {
        painter.setClipRect(part);
        painter.fillRect(part, ground);
        painter.setPen(ink);
        painter.drawText(contentsRect(), Qt::AlignCenter, shownText());
    };
    DrawSection(contentsRect(), back_, bar_);
    if (!filledPart().isEmpty())
        DrawSection(filledPart(), bar_, Qt::white);
}

bool zqProgressbar::event(QEvent* event) {
    if (const auto* key = dynamic_cast<QKeyEvent*>(event)) {
        if (key->type() == QEvent::KeyRelease)
            Q_EMIT KeyUp(key->key(), key->modifiers());
        if (key->type() == QEvent::KeyPress)
            Q_EMIT KeyDown(key->key(), key->modifiers());
        if (key->type() == QEvent::KeyPress && !key->text().isEmpty())
            Q_EMIT KeyPress(key->text().front());
    } else if (const auto* mouse = dynamic_cast<QMouseEvent*>(event)) {
        switch (mouse->type()) {
        case QEvent::MouseButtonPress: Q_EMIT MouseDown(mouse->button(), mouse->modifiers(), mouse->position()); break;
        case QEvent::MouseButtonDblClick: Q_EMIT DblClick(); break;
        case QEvent::MouseButtonRelease:
            Q_EMIT MouseUp(mouse->button(), mouse->modifiers(), mouse->position());
            Q_EMIT Click();
            break;
        default: Q_EMIT MouseMove(mouse->buttons(), mouse->modifiers(), mouse->position());
        }
        return true;
    }
    return QFrame::event(event);
}

}  // namespace uikit
