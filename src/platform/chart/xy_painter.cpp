/*
 * Draws a chart of curves, bands, vertical rules and notes over one x axis and two y axes. The
 * free function draw() prepares the canvas and the legend, then builds an XYPainter, whose
 * constructor settles the scales from the data and, after them, the plot box from the width of the
 * labels. The drawing methods turn data into positions through x() and at(), which read that box,
 * so nothing can be placed before it is set. Curve points, bands and notes whose position is not
 * finite are left out.
 */
#include "platform/chart/canvas.h"

#include <QPainter>

#include <cmath>

namespace chart {
namespace {

// Width allowed for each label when the x scale is asked for its ticks: a free width of 630 gives
// 630 / 60, cut to 10 labels.
constexpr double labelSpacing = 60;

bool isFinite(const QPointF& point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// Bands count as well as curves, so a band past the last point widens the axis. Rules and notes do
// not. With neither curves nor bands the range stays empty, low above high.
Range rangeOfX(const XYChart& chart) {
    Range range;
    for (const Curve& curve : chart.curves)
        for (const QPointF& point : curve.points)
            range.include(point.x());
    for (const Band& band : chart.bands) {
        range.include(band.from);
        range.include(band.to);
    }
    return range;
}

// Only the curves of the given side count; the top and bottom of a band do not stretch the y axis.
Range rangeOfY(const XYChart& chart, Side side) {
    Range range;
    for (const Curve& curve : chart.curves)
        if (curve.side == side)
            for (const QPointF& point : curve.points)
                range.include(point.y());
    return range;
}

class XYPainter {
public:
    // The scales come first because the margins depend on them. They are therefore sized from the
    // whole free area, before the axis widths are taken off.
    XYPainter(Canvas& canvas, const XYChart& chart)
        : canvas_(canvas), painter_(canvas.painter), chart_(chart),
          x_(chart.x, rangeOfX(chart), static_cast<int>(canvas.free.width() / labelSpacing)),
          plot_(chart.left, rangeOfY(chart, Side::Left), chart.right, rangeOfY(chart, Side::Right),
                canvas.free.height() - 2 * lineHeight) {
        // The last label is centred on its tick, so at the maximum half of it reaches past the
        // plot. The right margin is at least that half, even where the right axis needs less.
        const double overhang = canvas.widthOf(x_.label(x_.maximum())) / 2;
        const bool headed = std::ranges::any_of(chart.notes, [](const Note& note) { return note.above; });
        plot_.box = canvas.free.adjusted(plot_.axisWidth(canvas, Side::Left), gap + (headed ? lineHeight : 0),
                                         -std::max(plot_.axisWidth(canvas, Side::Right), overhang),
                                         -(chart.x.title.isEmpty() ? 1 : 2) * lineHeight - 4);
    }

    // The order is the stacking order. Bands, rules and curves are clipped to the plot box; the
    // points follow after restore() and the frame, so that a marker on the edge is not cut in
    // half. Notes come last and cover everything else.
    void draw() {
        // On a small canvas the margins can use up the whole area.
        if (plot_.box.isEmpty())
            return;
        plot_.drawBehind(canvas_, chart_.look);
        drawXAxis();
        painter_.save();
        painter_.setClipRect(plot_.box, Qt::IntersectClip);
        for (std::size_t index = 0; index < chart_.bands.size(); ++index)
            drawBand(chart_.bands[index], index);
        for (const Rule& rule : chart_.verticalRules)
            drawRule(rule);
        for (int index = 0; index < std::ssize(chart_.curves); ++index)
            drawCurve(index);
        painter_.restore();
        plot_.drawFrame(canvas_);
        for (int index = 0; index < std::ssize(chart_.curves); ++index)
            drawPoints(index);
        for (const Note& note : chart_.notes)
            drawNote(note);
    }

private:
    // With the box starting at 50 and 400 wide, a value at fraction 0.25 lands at 150.
    double x(double value) const { return plot_.box.left() + x_.fraction(value) * plot_.box.width(); }
    QPointF at(const QPointF& point, Side side) const { return {x(point.x()), plot_.y(point.y(), side)}; }

    void drawXAxis() {
        const QRectF& box = plot_.box;
        // Right end of the last label drawn, plus a gap; minus infinity lets the first label
        // through. With labels 40 wide, one at 100 occupies up to 120 and the gap, so one at 130,
        // which would start at 110, is skipped. Its tick mark is still drawn.
        double occupied = -INFINITY;
        for (const double tick : x_.ticks()) {
            painter_.setPen(penOf(frameInk, 0.7));
            painter_.drawLine(QLineF(x(tick), box.bottom(), x(tick), box.bottom() + 3));
            const double width = canvas_.widthOf(x_.label(tick));
            if (x(tick) - width / 2 < occupied)
                continue;
            canvas_.text({x(tick) - width / 2, box.bottom() + 3, width, lineHeight}, Qt::AlignHCenter, x_.label(tick));
            occupied = x(tick) + width / 2 + gap;
        }
        canvas_.text({box.left(), box.bottom() + lineHeight + 4, box.width(), lineHeight}, Qt::AlignHCenter,
                     chart_.x.title);
    }

    // A missing top or bottom runs to the edge of the plot. The rectangle is normalized, so the
    // ends may come in either order.
    void drawBand(const Band& band, std::size_t index) {
        const QPointF from(x(band.from), band.top ? plot_.y(*band.top, band.side) : plot_.box.top());
        const QPointF to(x(band.to), band.bottom ? plot_.y(*band.bottom, band.side) : plot_.box.bottom());
        if (isFinite(from) && isFinite(to))
            painter_.fillRect(QRectF(from, to).normalized(), colorOr(band.color, index));
    }

    void drawRule(const Rule& rule) {
        const QColor color = rule.color.isValid() ? rule.color : frameInk;
        painter_.setPen(penOf(color, 0.8, rule.style));
        painter_.drawLine(QLineF(x(rule.value), plot_.box.top(), x(rule.value), plot_.box.bottom()));
        // The label stands right of its line, or left of it where the plot ends too soon.
        const double width = canvas_.widthOf(rule.text);
        // With the plot ending at 500 and a text 50 wide, a rule at 440 has its label from 443 to
        // 493; one at 460 would need 513, so its label runs from 407 to 457.
        const double left =
            x(rule.value) + 3 + width <= plot_.box.right() ? x(rule.value) + 3 : x(rule.value) - 3 - width;
        canvas_.text({left, plot_.box.top(), width, lineHeight}, Qt::AlignLeft, rule.text, color);
    }

    void drawCurve(int index) {
        const Curve& curve = chart_.curves[index];
        QPainterPath path;
        // A point that is not finite breaks the line: the next finite one starts a new stretch
        // with moveTo instead of bridging the gap.
        bool joined = false;
        for (const QPointF& point : curve.points) {
            const QPointF position = at(point, curve.side);
            if (isFinite(position))
                joined ? path.lineTo(position) : path.moveTo(position);
            joined = isFinite(position);
        }
        painter_.strokePath(path, penOf(colorOr(curve.color, index), curve.width, curve.style));
    }

    void drawPoints(int index) {
        const Curve& curve = chart_.curves[index];
        for (int i = 0; i < std::ssize(curve.points); ++i) {
            const QPointF position = at(curve.points[i], curve.side);
            // No clip is active here, so points outside the axes must be skipped by hand. The
            // extra pixel on each side keeps points on the very edge despite rounding.
            if (!isFinite(position) || !plot_.box.adjusted(-1, -1, 1, 1).contains(position))
                continue;
            if (curve.markers)
                canvas_.marker(position, colorOr(curve.color, index));
            // Curves without markers get hot spots too. They carry the indices and the values of
            // the data, not the position on the canvas.
            canvas_.addHotSpot(position,
                               {.series = index, .point = i, .x = curve.points[i].x(), .y = curve.points[i].y()});
        }
    }

    void drawNote(const Note& note) {
        // For a note above the plot the y is replaced before the check for finite values, so only
        // its x has to be valid.
        QPointF position = at(note.position, note.side);
        if (note.above)
            position.ry() = plot_.box.top() - lineHeight / 2.0 - 1;
        if (!isFinite(position))
            return;
        const QColor color = note.color.isValid() ? note.color : ink;
        if (note.pointer) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(color);
            painter_.drawPolygon(
                QPolygonF({position + QPointF(-5, 0), position + QPointF(5, 0), position + QPointF(0, 10)}));
            // The tip of the triangle lies 10 below the position; the text is centred half a line
            // further down, clear of it.
            position.ry() += 10 + lineHeight / 2;
        }
        if (note.text.isEmpty())
            return;
        // The width is capped at that of the plot so that the shift below can keep both ends
        // inside. In a plot from 100 to 500, a box 80 wide centred on 490 would start at 450 and
        // is moved to 420.
        QRectF box(0, 0, std::min(canvas_.widthOf(note.text) + gap, plot_.box.width()), lineHeight);
        box.moveCenter(position);
        box.moveLeft(std::max(plot_.box.left(), std::min(box.left(), plot_.box.right() - box.width())));
        // On a plate of its own, since it may lie on a band of any colour.
        painter_.fillRect(box, Qt::white);
        canvas_.text(box, Qt::AlignHCenter, note.text, color);
    }

    Canvas& canvas_;
    QPainter& painter_;
    const XYChart& chart_;
    Scale x_;
    Plot plot_;
};

}  // namespace

// XYPainter reads canvas.free while it is constructed, so begin() and legend() have to run before
// it.
void draw(Canvas& canvas, const XYChart& chart) {
    canvas.begin(chart.look, chart.title);
    std::vector<LegendEntry> entries;
    // Before each push, entries.size() is the index of the curve, the same number that drawCurve
    // and drawPoints pass to colorOr, so legend and curve agree.
    for (const Curve& curve : chart.curves)
        entries.push_back({curve.name, colorOr(curve.color, entries.size()), curve.style});
    canvas.legend(entries);
    XYPainter(canvas, chart).draw();
}

}  // namespace chart
