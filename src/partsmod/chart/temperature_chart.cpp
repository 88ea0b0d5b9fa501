#include "partsmod/chart/temperature_chart.h"

#include "partsmod/functions.h"
#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace partsmod {

namespace {

using chart::Side;
using partscalc::DiffusionLayer;
using partscalc::DiffusionResults;

constexpr int arcPoints = 10;
constexpr double airShare = 0.1;          ///< of the build-up's width, shown on each side of it
constexpr double temperatureMargin = 4;   ///< K
constexpr double leastCondensate = 1e-5;  ///< kg/m²
constexpr double millimetres = 1000;
constexpr double condensationText = 0.8;  ///< of the right axis
constexpr double gridStep = 10;           ///< K, with a labelled line
constexpr double tickStep = 2;            ///< K, a short tick only
constexpr double largeType = 1.2;         ///< of the texts: one size above the other charts
constexpr double unitInset = 0.05;        ///< of the temperature axis: the least room under the unit's middle

/// The x of each face, from the inner surface to the outer.
std::vector<double> facesOf(const DiffusionResults& results, bool bGlaser) {
    std::vector<double> faces{0};
    for (const DiffusionLayer& layer : results.layers)
        faces.push_back(faces.back() + (bGlaser ? layer.sd() : layer.thickness * millimetres));
    return faces;
}

/// Straight from face to face, and a quarter of an ellipse through the air on each side.
std::vector<QPointF> temperatureLine(const DiffusionResults& results, const std::vector<double>& faces) {
    const double air = faces.back() * airShare;
    // `distance` runs from 0 at the surface to 1 in the undisturbed air.
    const auto arc = [](double surface, double ambient, double distance) {
        return surface + (ambient - surface) * std::sqrt(distance * (2 - distance));
    };
    std::vector<QPointF> points;
    for (int i = arcPoints; i > 0; --i) {
        const double distance = static_cast<double>(i) / arcPoints;
        points.emplace_back(-air * distance, arc(results.innerSurfaceTemperature, results.insideTemperature, distance));
    }
    for (std::size_t i = 0; i < results.layers.size(); ++i)
        points.emplace_back(faces[i], results.layers[i].inner.temperature);
    points.emplace_back(faces.back(), results.outerSurfaceTemperature);
    for (int i = 1; i <= arcPoints; ++i) {
        const double distance = static_cast<double>(i) / arcPoints;
        points.emplace_back(faces.back() + air * distance,
                            arc(results.outerSurfaceTemperature, results.outsideTemperature, distance));
    }
    return points;
}

/// Segments that meet become one line, so that its dashes run on; others are parted by a gap.
std::vector<QPointF> lineOf(const std::vector<partscalc::Segment>& segments) {
    constexpr double gap = std::numeric_limits<double>::quiet_NaN();
    std::vector<QPointF> points;
    for (const partscalc::Segment& segment : segments) {
        const QPointF start(segment.x1, segment.y1);
        if (!points.empty() && points.back() != start)
            points.emplace_back(gap, gap);
        if (points.empty() || points.back() != start)
            points.push_back(start);
        points.emplace_back(segment.x2, segment.y2);
    }
    return points;
}

double pressureAxisEnd(const DiffusionResults& results) {
    constexpr double step = 500;  // Pa
    return std::max(1.0, std::ceil(1.1 * results.highestSaturation / step)) * step;
}

void markCondensation(chart::XYChart& plot, const DiffusionResults& results, const std::vector<double>& faces,
                      const QColor& color) {
    const double top = *plot.right.maximum;
    bool named = false;
    for (std::size_t i = 0; i < results.layers.size(); ++i) {
        const partscalc::CondensationZone& zone = results.layers[i].zone;
        const bool atFace = results.layers[i].outerFaceMass > leastCondensate;
        const bool inZone = zone.start > 0;
        if (!atFace && !inZone)
            continue;
        const double anchor = inZone ? faces[i] + zone.start : faces[i + 1];
        if (inZone)
            plot.bands.push_back({anchor, faces[i] + zone.end, color, 0.9 * top, top, Side::Right});
        if (atFace || zone.end - zone.start < 0.1 * *plot.x.maximum)
            plot.notes.push_back({{anchor, top - 1}, {}, color, Side::Right, true});
        if (!std::exchange(named, true))
            plot.notes.push_back({{anchor, condensationText * top}, "Tauwasserausfall", color, Side::Right});
    }
}

}  // namespace

chart::Chart CBTTempGrafik::DrawGrafik(const DiffusionResults& results, bool bGlaser) const {
    const std::vector<double> faces = facesOf(results, bGlaser);
    const double width = faces.back();
    if (!(width > 0))
        return {};
    const auto ink = [this](const QColor& color) { return bColor ? color : QColor(Qt::black); };
    const auto [coldest, warmest] = std::minmax(results.insideTemperature, results.outsideTemperature);

    chart::XYChart plot;
    // On screen the plot is mid grey with white lines, as on the other charts of the suite; on paper black on white.
    plot.look.background = bColor ? QColor(240, 240, 240) : QColor(Qt::white);
    plot.look.plot = bColor ? QColor(128, 128, 128) : QColor(Qt::white);
    plot.look.grid = bColor ? QColor(Qt::white) : QColor(Qt::black);
    plot.look.fontScale = largeType;
    plot.x = {bGlaser ? "Luftschichtdicke [m]" : "Schichtdicken [mm]", -width * airShare, width * (1 + airShare)};
    plot.left = {"Temperatur [°C]", coldest - temperatureMargin, warmest + temperatureMargin, gridStep};
    plot.left.minorStep = tickStep;
    // A group without a colour (none, or one this version does not know) leaves its band open; the rest of the
    // wall is still drawn.
    for (std::size_t i = 0; i < results.layers.size(); ++i) {
        const QColor fill = mBT::GetBsGroupColor(results.layers[i].group, bColor);
        plot.bands.push_back({faces[i], faces[i + 1], fill.isValid() ? fill : QColor(Qt::transparent)});
    }
    // The unit at the left edge, 4 K under the inside temperature rounded to tens (halves to the even ten). Where the
    // inside is the colder side, as in summer, that place lies on the bottom of the axis or below it, and the unit
    // would be cut in half, lost, or drawn among the legend under the plot; it then stands just above the bottom
    // instead.
    const double bottomInset = std::max(tickStep, (*plot.left.maximum - *plot.left.minimum) * unitInset);
    const double unitAt =
        std::max(std::nearbyint(results.insideTemperature / gridStep) * gridStep - 4, *plot.left.minimum + bottomInset);
    plot.notes.push_back({{*plot.x.minimum, unitAt}, "[°C]", ink(QColor())});
    // Only the faces between two layers: the surfaces are where the bands begin and end.
    for (std::size_t i = 1; i + 1 < faces.size(); ++i)
        plot.verticalRules.push_back({faces[i], ink(Qt::lightGray)});
    plot.curves.push_back({bGlaser ? "Temperatur" : "", temperatureLine(results, faces), ink(Qt::red)});
    if (!bGlaser)
        return plot;

    const double thin = bColor ? 2 : 1;
    plot.right = {"Wasserdampfdruck [Pa]", 0, pressureAxisEnd(results)};
    plot.curves.push_back({"Teildruck", lineOf(results.pressure), ink(QColor(0, 255, 255)),
                           bColor ? chart::LineStyle::Solid : chart::LineStyle::Dashed, thin, Side::Right});
    // In black and white the saturation line must not look like the temperature line in the legend.
    plot.curves.push_back({"Sattdruck", lineOf(results.saturation), ink(Qt::blue),
                           bColor ? chart::LineStyle::Solid : chart::LineStyle::Dotted, thin, Side::Right});
    markCondensation(plot, results, faces, ink(Qt::red));
    return plot;
}

QString CBTTempGrafik::describe(const chart::Hit& hit, bool bGlaser) {
    const QString value =
        hit.series == 0 ? "t = " + core::fixedText(hit.y, 2) + " °C" : "p = " + core::fixedText(hit.y, 0) + " Pa";
    return value + "\ns = " + (bGlaser ? core::fixedText(hit.x, 2) + " m" : core::fixedText(hit.x, 0) + " mm");
}

}  // namespace partsmod
