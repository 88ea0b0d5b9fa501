/// The plant expenditure factor e_P of an example plant as curves over the floor area A_N, one curve for each
/// heating demand q_h, as the plant catalogue shows it.
#pragma once

#include "energymod/plant/standard/reference_plants.h"
#include "platform/chart/chart.h"

namespace energymod {

struct CEVePGrafik {
    /// The caller's wish; the curves have their colours either way.
    bool bColor = false;

    /// Absent values leave gaps. Areas beyond 500 m² are drawn on a logarithmic axis labelled at fixed areas.
    chart::XYChart drawGrafik(const plant::ReferenceTable& table) const;
    /// "150 m²" and, below it, e_P with two decimals.
    static QString toolTip(const chart::XYChart& chart, const chart::Hit& hit);
};

}  // namespace energymod
