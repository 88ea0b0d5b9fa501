/// The heat balance as stacked bars, for the result pages and the reports: losses above the zero line, gains below.
/// The bar of the transmission leaves out the thermal bridges, which have a bar of their own, so that the losses add
/// up to the transmission and ventilation of the tables.
#pragma once

#include "energycalc/results.h"
#include "energymod/hub/comparison.h"
#include "platform/chart/chart.h"

namespace energymod::CEVMonatGrafik {

/// A bar for each month with all its gains, and the heating demand as a line.
chart::BarChart monthly(const energycalc::VariantResults& results);
/// One bar, whose gains are weighted by the mean utilisation factor.
chart::BarChart annual(const energycalc::VariantResults& results);
/// A bar for each variant, over a table of the values. What was not calculated for a variant is left out: no bar,
/// a gap in its line and an empty cell.
chart::BarChart comparison(const std::vector<ComparedVariant>& variants);

/// "Lüftung 1234 kWh/a" for a value of one of these charts.
QString toolTip(const chart::BarChart& chart, const chart::Hit& hit);

}  // namespace energymod::CEVMonatGrafik
