/*
 * Draws a reference table as curves, one for each demand over the table's areas, and words the
 * tool tip for a point. One area above `largeAreas` is enough to switch the whole chart to a
 * logarithmic axis with a fixed range, fixed labels and white vertical rules. Smaller tables leave
 * the axis at its defaults.
 */
#include "energymod/charts/expenditure_chart.h"

#include "platform/core/locale.h"

#include <limits>

namespace energymod {
namespace {

constexpr double largeAreas = 500;  ///< m²; above this the axis spans up to 10000 m²
/// The catalogue's chart sets its type a third larger than usual, as the plant comparison does on screen.
constexpr double typeScale = 1.3;

const std::array<QColor, 6> curveColors{
    QColor(0, 0, 255), QColor(0, 255, 0),   QColor(0, 255, 255),
    QColor(255, 0, 0), QColor(255, 0, 255), QColor(255, 255, 0),
};

/// The point whose presence brings a marker, and the area at which it stands.
constexpr std::array<std::pair<int, double>, 5> markers{{{0, 100}, {2, 200}, {5, 1000}, {7, 2500}, {9, 10000}}};

}  // namespace

chart::XYChart CEVePGrafik::drawGrafik(const plant::ReferenceTable& table) const {
    chart::XYChart chart;
    chart.title = "Anlagenaufwandszahl eP";
    chart.x.title = "beheizte Nutzfläche AN [m²]";
    chart.left.title = "Anlagenaufwandszahl eP";
    chart.look.background = QColor(240, 240, 240);
    chart.look.plot = QColor(128, 128, 128);
    chart.look.grid = QColor(255, 255, 255);
    chart.look.fontScale = typeScale;

    const bool large = std::ranges::any_of(table.areas, [](float area) { return area > largeAreas; });
    for (std::size_t curve = 0; curve < table.demands.size(); ++curve) {
        chart::Curve& line = chart.curves.emplace_back();
        line.name = QString("%1 kWh/m²a").arg(core::numberText(table.demands[curve]));
        line.markers = true;
        // From the seventh curve on, the default colour remains.
        if (curve < curveColors.size())
            line.color = curveColors[curve];
        for (std::size_t point = 0; point < table.areas.size(); ++point) {
            // A row may be absent or shorter than the list of areas. The point is still added,
            // with NaN as its value, so each curve has one point for each area and a gap shows
            // where a value is missing.
            const auto& row = curve < table.rows.size() ? table.rows[curve] : std::vector<std::optional<float>>{};
            const double value =
                point < row.size() && row[point] ? *row[point] : std::numeric_limits<double>::quiet_NaN();
            line.points.emplace_back(table.areas[point], value);
        }
    }
    if (large) {
        chart.x.logarithmic = true;
        // The range is 100 to 10000 m² whatever the table's own areas are.
        chart.x.minimum = markers.front().second;
        chart.x.maximum = markers.back().second;
        // The number of areas decides which markers appear, not their sizes. A table of 8 areas
        // has points 0, 2, 5 and 7 and gets labels at 100, 200, 1000 and 2500; the one at 10000
        // needs 10 areas.
        for (const auto& [point, area] : markers) {
            if (std::cmp_less(point, table.areas.size())) {
                chart.x.labelsAt.push_back(area);
                chart.verticalRules.push_back({.value = area, .color = Qt::white, .text = QString::number(area)});
            }
        }
    }
    return chart;
}

// The chart serves only to check the series number; both figures come from the hit.
QString CEVePGrafik::toolTip(const chart::XYChart& chart, const chart::Hit& hit) {
    if (hit.kind != chart::Hit::Kind::Value || hit.series >= std::ssize(chart.curves))
        return {};
    return QString("%1 m²\r\n%2").arg(core::patternText(hit.x, "0"), core::patternText(hit.y, "0.00"));
}

}  // namespace energymod
