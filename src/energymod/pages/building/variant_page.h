/// The input page of a variant: its description.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class CEVUC4108Variante final : public NodePage {
public:
    explicit CEVUC4108Variante(CData_t_& data);

private:
    void display(bool sameNode) override;
};

}  // namespace energymod
