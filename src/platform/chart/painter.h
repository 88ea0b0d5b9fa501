/// Paints a chart with any QPainter, as vectors.
#pragma once

#include "platform/chart/chart.h"

class QPainter;
class QRectF;
class QSizeF;

namespace chart {

/// `area` is in pixels of 1/96 inch; scale the painter for other units.
void paint(QPainter& painter, const QRectF& area, const Chart& chart);

/// What a chart of this size shows at `position`.
std::optional<Hit> hitTest(const Chart& chart, const QSizeF& size, const QPointF& position);

}  // namespace chart
