/// The general results of a variant, with the verdicts on the two requirements of the ordinance.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class CEVUC4108VarianteErg final : public NodePage {
public:
    explicit CEVUC4108VarianteErg(CData_t_& data, forms::Frame frame = forms::Frame::Page);

    /// For the building's result page, which holds one of these and has calculated already.
    void showResults(const energycalc::VariantResults& results);

private:
    class Verdict;

    void display(bool sameNode) override;

    datalink::DatasourcePtr values_;
    std::vector<uikit::Panel> balanceGroups_;
    Verdict* primaryEnergy_;
    Verdict* transmission_;
    forms::Label* lowTemperatureHint_;
};

}  // namespace energymod
