/// The container of the plant pages: the plant page for the plants' nodes, the strand page for a strand.
#pragma once

#include "energymod/panes/page.h"

namespace energymod {

class CEVUC4701 final : public Page {
    Q_OBJECT

public:
    explicit CEVUC4701(CData_t_& data);

    void InitUC(CShowUC_t_*) override { Refresh(nullptr); }
    void Refresh(CShowUC_t_* ShowUC) override;

private:
    void jumpToError(const corelib::CZqErrMsg& message, bool& bOk);

    PageHolder* holder_;
};

}  // namespace energymod
