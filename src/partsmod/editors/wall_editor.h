/// The editor of walls, floors and roofs: their layers, the climate of the vapour check, and the two charts.
#pragma once

#include "partscalc/physics/diffusion_results.h"
#include "partsmod/editors/editor.h"

class QTabBar;

namespace uikit {
class zqSplitter2;
}

namespace chart {
class ChartView;
}

namespace partsmod {

class UCWandaufbau_t_ final : public Editor {
public:
    UCWandaufbau_t_(const CBTData_t_& BTData, ElementHost& host);

private:
    /// `suffix` ends the names of the period's fields.
    void addPeriod(const uikit::Panel& page, const QString& suffix);
    void addLayers(const uikit::Panel& place);
    void addChart(const uikit::Panel& place);
    void chooseMaterial();
    partscalc::BtBsGroup_t_ materialGroupAt(int row) const;
    bool showsGlaser() const;
    void drawChart();
    void refreshed() override;
    void bound() override;

    uikit::zqSplitter2* splitter_ = nullptr;
    QTabBar* chartTabs_ = nullptr;
    chart::ChartView* chart_ = nullptr;
    partscalc::DiffusionResults results_;
};

}  // namespace partsmod
