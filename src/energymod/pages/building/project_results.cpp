/*
 * Draws the variants of the project in one comparison chart, or says that there are none. The
 * request is not looked at, so each refresh compares anew. The area is blanked before the
 * comparison and filled after it.
 */
#include "energymod/pages/building/project_results.h"

#include "energymod/charts/balance_chart.h"
#include "energymod/hub/comparison.h"
#include "energymod/pages/building/result_views.h"

namespace energymod {

CEVUC4108ProjektErg::CEVUC4108ProjektErg(CData_t_& data)
    : Page(data, "CEVUC4108ProjektErg"), area_(body().fill(new ResultArea)) {}

void CEVUC4108ProjektErg::Refresh(CShowUC_t_*) {
    // An earlier chart must not outlast a failure.
    area_->showText({});
    const std::vector<ComparedVariant> variants = compareVariants(data());
    if (variants.empty())
        area_->showText("keine Variante vorhanden");
    else
        area_->showBalance(CEVMonatGrafik::comparison(variants));
}

}  // namespace energymod
