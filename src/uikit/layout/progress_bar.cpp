/*
 * Paints a two-coloured bar with centred text and turns raw events into signals. `fraction` is the
 * common base of the percentage text and the filled part, both worked out anew at each painting.
 * The inner area and the widget around it handle input separately: the event filter reports keys
 * and presses on the area, while `event` reports the mouse on the strips. Property changes only
 * schedule a repaint of the area.
 */
#include "uikit/layout/progress_bar.h"

#include "platform/core/locale.h"
#include "platform/core/twips.h"

#include <QKeyEvent>
#include <QPainter>

#include <cmath>
#include <functional>

namespace uikit {
namespace {

constexpr int areaTop = 45;  ///< twips between the top edge and the drawing area
constexpr int strips = 5;    ///< pixels of height that the two strips take together

/// Halves to the even neighbour.
int nearest(double value) {
    return static_cast<int>(std::nearbyint(value));
}

/// Draws its frame, then lets the bar paint inside it.
class DrawingArea final : public QFrame {
public:
    DrawingArea(QWidget* parent, std::function<void()> paintBar) : QFrame(parent), paintBar_(std::move(paintBar)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The frame comes first, so that the bar is painted after it and within its contents.
        QFrame::paintEvent(event);
        paintBar_();
    }

private:
    std::function<void()> paintBar_;
};

}  // namespace

zqProgressbar::zqProgressbar(QWidget* parent)
    : QWidget(parent), back_(palette().color(QPalette::Window)), area_(new DrawingArea(this, [this] { paintArea(); })) {
    area_->setObjectName("Picture1");
    area_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    area_->setFocusPolicy(Qt::ClickFocus);
    area_->installEventFilter(this);
    setAutoFillBackground(true);
    setBackColor(back_);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void zqProgressbar::setOrientation(Qt::Orientation orientation) {
    // The size policy is turned only on a real change, the size on every call: 200 by 20 becomes
    // 20 by 200.
    if (std::exchange(orientation_, orientation) != orientation)
        setSizePolicy(sizePolicy().transposed());
    resize(size().transposed());
}

bool zqProgressbar::BorderStyle() const {
    return area_->frameShape() != QFrame::NoFrame;
}

void zqProgressbar::setBorderStyle(bool border) {
    area_->setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void zqProgressbar::setBackColor(const QColor& color) {
    back_ = color;
    QPalette colours = palette();
    // The palette colours the strips through the automatic background; the area paints `back_`
    // itself and needs its own update.
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    area_->update();
}

void zqProgressbar::Refresh() {
    // Unlike `update`, this paints at once, even while a long task keeps the event loop from
    // running.
    area_->repaint();
}

void zqProgressbar::resizeEvent(QResizeEvent*) {
    // The area is `strips` lower than the widget; what the upper strip does not use is left below.
    // Under that height it becomes empty, not negative.
    area_->setGeometry(0, core::toPixels(areaTop), width(), std::max(0, height() - strips));
}

QSize zqProgressbar::sizeHint() const {
    // Measured on the widest usual percentage, whatever text is set. A vertical bar asks for a
    // square of that width.
    const QSize text = fontMetrics().size(0, " 100% ").grownBy({2, 3, 2, 3}) + QSize(0, strips);
    return orientation_ == Qt::Horizontal ? text : QSize(text.width(), text.width());
}

float zqProgressbar::fraction() const {
    const float range = max_ - min_;
    // Equal bounds give 0 instead of a division by zero. The result can leave 0 to 1, because
    // moving a bound keeps the value: 50 with the maximum lowered to 40 gives 1.25.
    return range == 0 ? 0 : (value_ - min_) / range;
}

QString zqProgressbar::shownText() const {
    const QString percentage = core::fixedText(fraction() * 100, 0) + '%';
    switch (textType_) {
    case Texttyp_t_::Prozent: return percentage;
    case Texttyp_t_::Benutzertext: return text_;
    // No separator is added, so the own text has to bring its own space.
    case Texttyp_t_::Beides: return percentage + text_;
    }
    return {};
}

// The share is limited to the area here, so 1.25 fills it while the text says 125%. A vertical bar
// keeps its bottom edge and moves its top: of 20 pixels, a share of 0.25 leaves 15 free above and
// fills 5. A negative share gives an empty rectangle.
QRect zqProgressbar::filledPart() const {
    const QRect inner = area_->contentsRect();
    const double share = fraction();
    QRect part = inner;
    if (orientation_ == Qt::Horizontal)
        part.setWidth(std::min(nearest(inner.width() * share), inner.width()));
    else
        part.setTop(inner.top() + std::max(0, nearest(inner.height() * (1 - share))));
    return part.width() > 0 && part.height() > 0 ? part : QRect();
}

void zqProgressbar::paintArea() {
    QPainter painter(area_);
    const QRect inner = area_->contentsRect();
    const QString text = shownText();
    const auto DrawSection = [&](const QRect& part, const QColor& ground, const QColor& ink) {
        painter.setClipRect(part);
        painter.fillRect(part, ground);
        painter.setPen(ink);
        painter.drawText(inner, Qt::AlignCenter, text);
    };
    // The text is drawn twice at the same spot, and the clipping decides which colour shows. A
    // letter that crosses the bar's edge thus changes colour there.
    DrawSection(inner, back_, bar_);
    if (const QRect filled = filledPart(); !filled.isEmpty())
        DrawSection(filled, bar_, Qt::white);
}

bool zqProgressbar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != area_)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        Q_EMIT KeyDown(key->key(), key->modifiers());
        if (!key->text().isEmpty())
            Q_EMIT KeyPress(key->text().front());
        return true;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        Q_EMIT KeyUp(key->key(), key->modifiers());
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        area_->setFocus(Qt::MouseFocusReason);
        Q_EMIT MouseDown(mouse->button(), mouse->modifiers(), mouse->position());
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    // Consumed without a signal; otherwise they would pass on to the parent and be reported as
    // events of the strips.
    case QEvent::MouseMove: return true;
    default: return false;
    }
}

bool zqProgressbar::event(QEvent* event) {
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse)
        return QWidget::event(event);
    switch (mouse->type()) {
    case QEvent::MouseButtonDblClick: Q_EMIT DblClick(); break;
    case QEvent::MouseButtonRelease:
        Q_EMIT MouseUp(mouse->button(), mouse->modifiers(), mouse->position());
        // `Click` follows `MouseUp`, and only if the button is released within the widget.
        if (rect().contains(mouse->position().toPoint()))
            Q_EMIT Click();
        break;
    case QEvent::MouseMove: Q_EMIT MouseMove(mouse->buttons(), mouse->modifiers(), mouse->position()); break;
    default: break;
    }
    return true;
}

}  // namespace uikit
