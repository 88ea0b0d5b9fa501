/// The input page of a facade: its ground floor, its thermal bridges and its components. Every edit recalculates.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class ComponentGrid;

class CEVUC4108Fassade final : public NodePage {
public:
    explicit CEVUC4108Fassade(CData_t_& data);

private:
    void addGroundFloor(const uikit::Panel& group);
    void addThermalBridges(const uikit::Panel& group);
    void addSpecialCases(const uikit::Panel& group);
    void addSums(const uikit::Panel& row);

    void display(bool sameNode) override;
    void calculate();
    void recalculate(bool keepRow = true);
    void enableControls();
    bool jumpTo(const corelib::CZqErrMsg& message);

    ComponentGrid* components_ = nullptr;
    datalink::DatasourcePtr results_;
    QWidget* perimeter_ = nullptr;
    QWidget* hasAnnex_ = nullptr;
    QWidget* annexButton_ = nullptr;
};

/// The whole calculation, then that of the current facade. All is 0 after a failure, which has been shown.
energycalc::FacadeResults calculateFacade(CData_t_& data);

}  // namespace energymod
