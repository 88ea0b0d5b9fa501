/// The input page of a variant's building: volume, heat capacity, operation and air change.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class CEVUC4108Gebaeude final : public NodePage {
public:
    explicit CEVUC4108Gebaeude(CData_t_& data);

private:
    void addVolume(const uikit::Panel& group);
    void addKeyFigures(const uikit::Panel& group);
    void addHeatCapacity(const uikit::Panel& group);
    void addOperation(const uikit::Panel& group);
    void addAirChange(const uikit::Panel& group);

    void display(bool sameNode) override;
    void afterEdit();
    void updateControlStates();
    void ventilationChanged();

    datalink::DatasourcePtr results_;
    std::vector<uikit::Panel> fullRequirementGroups_;
    QWidget* volume_ = nullptr;
    int lastVentilation_ = 0;
};

}  // namespace energymod
