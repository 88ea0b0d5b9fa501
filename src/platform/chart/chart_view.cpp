/*
 * Shows one chart in a widget, repainting it in full from the stored description. Hit tests lay
 * the same description out again at the widget's current size, so they agree with what is painted
 * without any stored geometry.
 */
#include "platform/chart/chart_view.h"

#include "platform/chart/painter.h"
#include "platform/core/error.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace chart {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartView::setChart(Chart chart) {
    chart_ = std::move(chart);
    update();
}

std::optional<Hit> ChartView::hitAt(const QPointF& position) const {
    return hitTest(chart_, size(), position);
}

void ChartView::setTooltips(std::function<QString(const Hit&)> text) {
    tooltip_ = std::move(text);
}

bool ChartView::event(QEvent* event) {
    // Without a wording function the widget's ordinary tooltip still works.
    if (event->type() != QEvent::ToolTip || !tooltip_)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    core::guarded([&] {
        const std::optional<Hit> hit = hitAt(help->pos());
        // An empty text also hides a tooltip that is still showing from an earlier hit.
        QToolTip::showText(help->globalPos(), hit ? tooltip_(*hit) : QString(), this);
    });
    return true;
}

void ChartView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Charts are drawn in dark ink whatever the desktop's theme.
    if (!std::holds_alternative<std::monostate>(chart_))
        painter.fillRect(rect(), Qt::white);
    paint(painter, rect(), chart_);
}

}  // namespace chart
