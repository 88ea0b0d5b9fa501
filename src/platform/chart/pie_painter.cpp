/*
 * Turns slices into percentages, merges small ones, and paints them clockwise from the top, with
 * percentages round the rim. The wedges are worked out before the legend, since the legend takes
 * its names and colours from them and the disc must fit what it leaves free.
 */
#include "platform/chart/canvas.h"

#include "platform/core/locale.h"

#include <QPainter>
#include <QtMath>

namespace chart {
namespace {

// Negative, so that it cannot be mistaken for an index into the slices.
constexpr int grouped = -1;
constexpr double labelWidth = 44;

struct Wedge {
    int slice;  ///< or `grouped`
    LegendEntry entry;
    double percent;
};

std::vector<Wedge> wedgesOf(const PieChart& chart) {
    const auto counts = [](const Slice& slice) { return std::isfinite(slice.value) && slice.value > 0; };
    double total = 0;
    for (const Slice& slice : chart.slices)
        total += counts(slice) ? slice.value : 0;

    std::vector<Wedge> wedges;
    // The colour goes by the slice's own index, so leaving out an empty slice does not recolour
    // those after it.
    for (int index = 0; index < std::ssize(chart.slices); ++index)
        if (const Slice& slice = chart.slices[index]; counts(slice))
            wedges.push_back({index, {slice.name, colorOr(slice.color, index)}, 100 * slice.value / total});

    const auto isSmall = [&](const Wedge& wedge) { return wedge.percent <= chart.groupUpToPercent; };
    // A single small slice keeps its name. With shares of 60, 35, 3 and 2 and a limit of 5, the
    // last two become one wedge of 5 at the end.
    if (std::ranges::count_if(wedges, isSmall) > 1) {
        Wedge rest{grouped, {core::localized("Sonstige", "Other"), QColor(0xe4e6e9)}, 0};
        for (const Wedge& wedge : wedges)
            rest.percent += isSmall(wedge) ? wedge.percent : 0;
        std::erase_if(wedges, isSmall);
        wedges.push_back(rest);
    }
    return wedges;
}

/// Beside the rim at `degrees`, moved away from the equator until it is clear of the labels so far.
QRectF placeLabel(const QPointF& centre, double radius, double degrees, std::vector<QRectF>& taken) {
    // The sine is negated because angles run anticlockwise while screen y grows downwards.
    const QPointF direction(std::cos(qDegreesToRadians(degrees)), -std::sin(qDegreesToRadians(degrees)));
    QRectF box(0, 0, labelWidth, lineHeight - 3);
    box.moveCenter(centre + QPointF(direction.x() * (radius + labelWidth / 2 + 2), direction.y() * (radius + 9)));
    // Upper labels move up and lower ones down, 2 pixels at a time. Later labels give way to
    // earlier ones.
    while (std::ranges::any_of(taken, [&](const QRectF& other) { return other.intersects(box); }))
        box.translate(0, direction.y() < 0 ? -2 : 2);
    return taken.emplace_back(box);
}

}  // namespace

void draw(Canvas& canvas, const PieChart& chart) {
    canvas.begin(chart.look, chart.title);
    const std::vector<Wedge> wedges = wedgesOf(chart);
    std::vector<LegendEntry> entries;
    for (const Wedge& wedge : wedges)
        entries.push_back(wedge.entry);
    canvas.legend(entries);

    const QPointF centre = canvas.free.center();
    // Keeps a label's width at both sides and 24 pixels above and below: 300 by 200 free gives
    // min(106, 76), a radius of 76.
    const double radius = std::min(canvas.free.width() / 2 - labelWidth, canvas.free.height() / 2 - 1.6 * lineHeight);
    if (radius <= 0)
        return;
    const QRectF disc(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    if (wedges.empty()) {
        canvas.painter.setPen(penOf(frameInk, 0.8, LineStyle::Dashed));
        canvas.painter.setBrush(Qt::NoBrush);
        canvas.painter.drawEllipse(disc);
        canvas.text(disc, Qt::AlignHCenter, core::localized("Keine Werte", "No values"), frameInk);
    }

    std::vector<QRectF> labels;
    // Qt counts degrees anticlockwise from three o'clock, so 90 is the top and a negative sweep
    // runs clockwise. A share of 25 sweeps -90 and has its label at 45.
    double start = 90;
    for (const Wedge& wedge : wedges) {
        const double sweep = -3.6 * wedge.percent;
        QPainterPath shape(centre);
        // An arc from the centre would show a radius line across a full disc.
        if (wedges.size() == 1)
            shape.addEllipse(disc);
        else
            shape.arcTo(disc, start, sweep);
        shape.closeSubpath();
        canvas.painter.setPen(penOf(ink, 0.5));
        canvas.painter.setBrush(wedge.entry.color);
        canvas.painter.drawPath(shape);
        canvas.text(placeLabel(centre, radius, start + sweep / 2, labels), Qt::AlignHCenter,
                    core::fixedText(wedge.percent, chart.decimals) + " %");
        // The merged wedge stands for several slices, so it has no single one to report.
        if (wedge.slice != grouped)
            canvas.hotSpots.push_back({shape, {.point = wedge.slice, .y = chart.slices[wedge.slice].value}});
        start += sweep;
    }
}

}  // namespace chart
