/// The section through a build-up of layers, inside on the left: the temperature profile and the Glaser diagram.
#pragma once

#include "partscalc/physics/diffusion_results.h"
#include "platform/chart/chart.h"

namespace partsmod {

struct CBTTempGrafik {
    bool bColor = true;  ///< else black on white, for reports

    /// The temperature over the thickness in mm or, with `bGlaser`, temperature and vapour pressures over sd in m.
    /// Without results it is the chart that paints nothing.
    chart::Chart DrawGrafik(const partscalc::DiffusionResults& results, bool bGlaser) const;

    /// The tooltip for a point of such a chart.
    static QString describe(const chart::Hit& hit, bool bGlaser);
};

}  // namespace partsmod
