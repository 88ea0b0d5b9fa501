/// The window in which the materials of both catalogues are browsed, edited and picked.
#pragma once

#include "partsmod/elements/catalogue_browser.h"
#include "uikit/form/form.h"

namespace partsmod {

struct Material {
    partscalc::BtBsGroup_t_ group = partscalc::ZQ_BS_GR_Unbekannt;
    QString name{};
};

class frmBaustoffe_t_ final : public uikit::Dialog {
public:
    /// `bOnlyGlobal` is for an element of the global catalogue, which cannot use the project's materials.
    frmBaustoffe_t_(const CBTData_t_& BTData, bool bOnlyGlobal, const Material& start = {});
    ~frmBaustoffe_t_() override;

    /// Shows the window until it is closed.
    std::optional<Material> choose();

private:
    void addGrid();
    void addButtons();
    RecordsetPtr materials() const { return data_.ZqBtCalc().Baustoff(browser_.kind()); }
    void catalogueChosen();
    void showBlock(const QString& name = {});
    bool apply() override;

    const CBTData_t_& data_;
    const bool onlyGlobal_;
    CatalogueBrowser browser_;
    gridctl::CGridctlCtrl* grid_ = nullptr;
    QPushButton* take_ = nullptr;
    Material taken_;
};

}  // namespace partsmod
