/// The input page of the project: what holds for all variants of the building.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class CEVUC4108Projekt final : public NodePage {
public:
    explicit CEVUC4108Projekt(CData_t_& data);

private:
    void addBuilding(const uikit::Panel& building);
    void addMeasure(const uikit::Panel& measure);
    void display(bool sameNode) override;
    void calculate();

    forms::Options* measure_ = nullptr;
};

}  // namespace energymod
