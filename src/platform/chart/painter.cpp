/*
 * Sends a chart to the `draw` overload for its kind and gathers the hot spots left on the canvas.
 * Hit testing runs the same painting and keeps only the spots, so the two cannot drift apart.
 */
#include "platform/chart/painter.h"

#include "platform/chart/canvas.h"

#include <QImage>
#include <QPainter>

namespace chart {
namespace {

// `std::visit` needs an overload for the empty chart too.
void draw(Canvas&, std::monostate) {}

std::vector<HotSpot> paintAndCollect(QPainter& painter, const QRectF& area, const Chart& chart) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Canvas canvas(painter, area);
    std::visit([&](const auto& description) { draw(canvas, description); }, chart);
    painter.restore();
    return std::move(canvas.hotSpots);
}

}  // namespace

void paint(QPainter& painter, const QRectF& area, const Chart& chart) {
    paintAndCollect(painter, area, chart);
}

std::optional<Hit> hitTest(const Chart& chart, const QSizeF& size, const QPointF& position) {
    // Painting needs a device, but layout depends on the area alone, so one pixel is enough.
    QImage nowhere(1, 1, QImage::Format_RGB32);
    QPainter painter(&nowhere);
    const std::vector<HotSpot> spots = paintAndCollect(painter, QRectF({}, size), chart);
    // What was painted last lies on top.
    const auto spot =
        std::find_if(spots.rbegin(), spots.rend(), [&](const HotSpot& each) { return each.shape.contains(position); });
    return spot == spots.rend() ? std::nullopt : std::optional(spot->hit);
}

}  // namespace chart
