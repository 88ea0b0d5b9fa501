/// The tab "techn. Daten": the nominal sizes of the product with their basic data, its valve type, and the
/// type-specific rows of the chosen size in up to four grids. A maker entered by hand can be edited here.
#pragma once

#include "valvemod/catalog/browser.h"

#include <QSet>

namespace valvemod {

class CRCUCVdiDN_t_ final : public VdiTab {
    Q_OBJECT
public:
    CRCUCVdiDN_t_();
    ~CRCUCVdiDN_t_() override;

    void CreateCM(CRUCVdiVent_t_& browser) override;
    void FreeCM() override;
    void changeProduct() override;
    void setEdit(bool bEdit) override;

    uikit::Grid& sizes() const { return *zqDN_; }
    uikit::Grid& typeGrid(int index) const { return *typeGrids_.at(index); }
    bool shown(int index) const { return show_.at(index); }
    int valveType() const;

private:
    int fillDN();
    void fillTypeGrids();
    void refillAfterSizeEdit();
    void showValveType();
    void onSizeChange(int oldRow, int newDsRow);
    void changeType(int type);
    int productKind() const;
    /// The keys of the product shown, which an edit belongs to even when the browser has moved on.
    corelib::Values productKeys() const;

    // Writing back what was edited
    void saveDNRow(int nRow, bool bFinal);
    void removeDNRecords(int nRow);
    void deleteDNRow(int nRow);
    void orderBySize();
    /// The article numbers of the product shown, as the table of the numbers holds them.
    QSet<QString> articleNumbers() const;
    void dropTextsWithoutNumber();

    CRUCVdiVent_t_* browser_ = nullptr;
    uikit::Grid* zqDN_ = nullptr;
    std::array<uikit::Grid*, 4> typeGrids_{};
    forms::ComboBox* zqValveType_ = nullptr;
    QLabel* onlyEVS_ = nullptr;
    QLabel* lblNoType_ = nullptr;
    datalink::DatasourcePtr dsDN_;
    std::array<datalink::DatasourcePtr, 4> dsTyp_;
    datalink::DatasourcePtr dsValveType_;
    std::array<bool, 5> show_{};  ///< grids A to D, and column kvb of grid A
    corelib::Values shownKeys_;   ///< of the product whose sizes the grids hold; empty without one
    bool changed_ = false;
    bool editing_ = false;
};

}  // namespace valvemod
