/*
 * Shows how one quantity of the envelope divides among the component classes. `drawGrafik` looks
 * up title and quantity in `pictures` by its two settings and builds a pie in every case. The pie
 * is returned for percentages; otherwise `barsOf` turns its slices into bars.
 */
#include "energymod/charts/transmission_chart.h"

namespace energymod {
namespace {

using energycalc::ClassSums;

// Affects the pie only: `barsOf` does not take the grouping over, so small classes keep their own
// bars.
constexpr double smallSlicePercent = 3;
/// The pies set their type a third larger, and their title at three quarters of that.
constexpr double pieTypeScale = 1.3;
constexpr double pieTitleScale = 0.75;

struct ClassLook {
    const char* label;
    QColor color;
};

/// In the order of `energycalc::ComponentClass`.
constexpr std::array<ClassLook, energycalc::componentClassCount> classLooks{{
    {"AW", {0, 0, 255}},
    {"AF", {255, 255, 0}},
    {"AT", {255, 0, 255}},
    {"DA", {255, 0, 0}},
    {"IW", {0, 255, 255}},
    {"DE", {192, 192, 192}},
    {"FB", {128, 128, 0}},
    {"DL", {0, 255, 0}},
    {"WB", {128, 0, 128}},
}};

struct Picture {
    const char* title;
    // Null where the subject has no such quantity; the slices then get the value 0.
    double ClassSums::*value;
};

/// By subject, then by the way it is shown.
constexpr Picture pictures[2][3]{
    {{"Anteiliger Transmissionswärmebedarf", &ClassSums::annualLoss},
     {"Transmissionswärmebedarf in kWh/a", &ClassSums::annualLoss},
     {"spez. Transmissionswärmeverlust HT in W/K", &ClassSums::HT}},
    {{"Flächenanteile", &ClassSums::area}, {"Fläche in m²", &ClassSums::area}, {"Flächenanteile", nullptr}},
};

// All bars belong to one series, so the colours of the classes are set point by point.
chart::BarChart barsOf(const chart::PieChart& pie) {
    chart::BarChart bars;
    bars.title = pie.title;
    bars.left.minimum = 0;
    bars.valueTable = true;
    bars.decimals = 1;
    chart::Series& series = bars.series.emplace_back();
    for (const chart::Slice& slice : pie.slices) {
        bars.categories << slice.name;
        series.values.push_back(slice.value);
        series.pointColors.push_back(slice.color);
    }
    return bars;
}

}  // namespace

chart::Chart CEVTransmissGrafik::drawGrafik(const energycalc::EnvelopeSums& sums) const {
    // The enum values are the indices: `Flaeche` with `Absolut` picks row 1, column 1, the area in
    // m². A new enumerator needs its row or column in `pictures`.
    const Picture& picture = pictures[static_cast<int>(eGrafik)][static_cast<int>(eGrafikDarst)];
    // The last class, the thermal bridges, has no area.
    const std::size_t count = classLooks.size() - (eGrafik == EVTortenGrafiktyp::Flaeche ? 1 : 0);

    chart::PieChart pie;
    pie.title = picture.title;
    pie.groupUpToPercent = smallSlicePercent;
    // `classes` is read by the index of `classLooks`, so the two must keep the same order.
    for (std::size_t i = 0; i < count; ++i)
        pie.slices.push_back(
            {classLooks[i].label, picture.value ? sums.classes[i].*picture.value : 0, classLooks[i].color});
    if (eGrafikDarst == EVTortenGrafikDarst::Prozentual) {
        pie.look.fontScale = pieTypeScale;
        pie.look.titleScale = pieTitleScale;
        return pie;
    }
    return barsOf(pie);
}

}  // namespace energymod
