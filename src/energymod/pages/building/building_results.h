/// The result page of a variant's building: the general results, the heat balance, and the envelope by its classes.
#pragma once

#include "energymod/pages/building/node_page.h"

namespace energymod {

class CEVUC4108VarianteErg;
class ResultArea;
class ViewChoice;

class CEVUC4108GebaeudeErg final : public NodePage {
public:
    explicit CEVUC4108GebaeudeErg(CData_t_& data);

private:
    void addTable();
    void display(bool sameNode) override;
    void showView();
    void showTable();
    void fitTable();
    bool eventFilter(QObject* watched, QEvent* event) override;

    ViewChoice* views_;
    ResultArea* area_;
    CEVUC4108VarianteErg* general_;
    gridctl::CGridctlCtrl* grid_ = nullptr;
    datalink::DatasourcePtr table_;
    energycalc::VariantResults results_;
};

}  // namespace energymod
