/// The tab "Produktkriterien": a filter on the seven properties of a variant, and the list of the product's
/// variants, each with the properties that meet the filter.
#pragma once

#include "valvemod/catalog/browser.h"

namespace valvemod {

class CRCUCVdiProd_t_ final : public VdiTab {
    Q_OBJECT
public:
    CRCUCVdiProd_t_();
    ~CRCUCVdiProd_t_() override;

    void CreateCM(CRUCVdiVent_t_& browser) override;
    void FreeCM() override;
    void changeProduct() override;
    void setEdit(bool bEdit) override;

    uikit::Grid& filter() const { return *zqProd_; }
    uikit::Grid& variants() const { return *zqVent_; }
    const datalink::DatasourcePtr& propertyRows() const { return dsProd_; }
    const datalink::DatasourcePtr& variantRows() const { return dsVent_; }

private:
    void showFilter();
    void fillValveList();
    void chooseVariant(int dsRow);
    void fillValues(int row, datalink::CEnumsCollection& list);
    void layOutParts();

    static constexpr const char* noValues = "Keine Angaben vorhanden";

    CRUCVdiVent_t_* browser_ = nullptr;
    uikit::Grid* zqProd_ = nullptr;
    uikit::Grid* zqVent_ = nullptr;
    QPushButton* cmdReset_ = nullptr;
    QPushButton* cmdActualValve_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* lblNoType_ = nullptr;
    datalink::DatasourcePtr dsProd_;
    datalink::DatasourcePtr dsVent_;
};

}  // namespace valvemod
