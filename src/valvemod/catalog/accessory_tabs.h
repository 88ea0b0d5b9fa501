/// The four accessory tabs of the browser: the accessories of the actuator, of the fitting body and of the nominal
/// size, each a vector of up to 30 slots, and the pipe-connection fittings of the size, of which one is chosen
/// with the slots of its own vector. The ticks are kept in the browser.
#pragma once

#include "pipecalc/quick/valve_calc.h"
#include "valvemod/catalog/browser.h"

namespace valvemod {

/// What distinguishes the three vector tabs.
struct AccessoryVector {
    const char* name;
    const char* caption;  ///< of the vector's description
    corelib::RecordsetPtr (pipecalc::CZqValveCalc::*table)() const;
    int part;         ///< the valve part whose value is the vector's index
    int record;       ///< `Satzart` set before listing, 0 for none
    const char* bez;  ///< the column that describes the vector
    int CRUCVdiVent_t_::*flags;
};

class AccessoryTab : public VdiTab {
    Q_OBJECT
public:
    /// Without `vectorCaption` the header has no box for the vector's description.
    AccessoryTab(const QString& name, const char* vectorCaption);
    ~AccessoryTab() override;

    void FreeCM() override;
    void setEdit(bool) override {}

    uikit::Grid& slots() const { return *zqZubVec_; }
    const datalink::DatasourcePtr& slotRows() const { return dsShow_; }

protected:
    void bindHeader(CRUCVdiVent_t_& browser, std::vector<uikit::Source> sources);
    /// Lists the accessories and shows the header; false when the product is one entered by hand or there is none.
    bool prepare(const corelib::RecordsetPtr& vectors, bool withAccessory);
    void show(const std::vector<CRUCVdiVent_t_::Accessory>& accessories);
    std::vector<CRUCVdiVent_t_::Accessory> shownAccessories() const;
    void layOutParts();

    CRUCVdiVent_t_* browser_ = nullptr;
    uikit::Grid* zqZubVec_ = nullptr;
    QLabel* Label1_ = nullptr;
    QLabel* lblNoType_ = nullptr;
    QWidget* header_ = nullptr;
    datalink::DatasourcePtr dsInfo_;
    datalink::DatasourcePtr dsShow_;
};

class VectorTab final : public AccessoryTab {
    Q_OBJECT
public:
    explicit VectorTab(const AccessoryVector& vector);
    void CreateCM(CRUCVdiVent_t_& browser) override;
    void changeProduct() override;

private:
    AccessoryVector vector_;
};

class CRCUCVdiZubMaterial_t_ final : public AccessoryTab {
    Q_OBJECT
public:
    CRCUCVdiZubMaterial_t_();
    void CreateCM(CRUCVdiVent_t_& browser) override;
    void changeProduct() override;

    uikit::Grid& fittings() const { return *zqZub_; }

private:
    void onFittingChange(int lZqDsRow, int lNewZqDsRow);

    uikit::Grid* zqZub_ = nullptr;
    datalink::DatasourcePtr dsZub_;
};

const AccessoryVector& actuatorVector();
const AccessoryVector& bodyVector();
const AccessoryVector& sizeVector();

}  // namespace valvemod
