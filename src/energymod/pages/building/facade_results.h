/// The result page of a facade: its loss and area, and how they divide among the classes of component.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class ResultArea;
class ViewChoice;

class CEVUC4108FassadeErg final : public NodePage {
public:
    explicit CEVUC4108FassadeErg(CData_t_& data);

private:
    void display(bool sameNode) override;
    void showView();

    ViewChoice* views_;
    ResultArea* area_;
    datalink::DatasourcePtr sums_;
    energycalc::FacadeResults results_;
};

}  // namespace energymod
