/// The dialogs of the facade page: the table of g-values, and the glazed annex.
#pragma once

#include "uikit/form/form.h"

namespace energymod {

class CData_t_;

/// Offers the usual total solar energy transmittances of glazings.
class frmSolWaermGew_t_ final : public uikit::Dialog {
public:
    /// True if a value was taken; only then it changes.
    static bool ShowForm(float& vValue);

private:
    frmSolWaermGew_t_();
    bool apply() override;

    gridctl::CGridctlCtrl* grid_;
    datalink::DatasourcePtr table_;
    std::optional<float> taken_;
};

/// Edits the unheated glazed annex in front of the current facade. Every edit is stored at once.
class frmEVGlasvorbau_t_ final : public uikit::Dialog {
public:
    static void ShowForm(const CData_t_& data);

private:
    explicit frmEVGlasvorbau_t_(const CData_t_& data);
};

}  // namespace energymod
