/// The result page of the project: all variants in one chart.
#pragma once

#include "energymod/panes/page.h"

namespace energymod {

class ResultArea;

class CEVUC4108ProjektErg final : public Page {
public:
    explicit CEVUC4108ProjektErg(CData_t_& data);

    void Refresh(CShowUC_t_* ShowUC) override;

private:
    ResultArea* area_;
};

}  // namespace energymod
