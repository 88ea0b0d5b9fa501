/// The manufacturer catalogue: product groups, their makers, the makers' main groups and their products, with a
/// description and the values of the current product. The plant pages pick a product here; with the edit switch
/// the catalogue is maintained, and makers are exchanged through archives.
#pragma once

#include "corelib/records/field.h"
#include "energymod/plant/components/component.h"
#include "uikit/form/form.h"

#include <optional>

class QTabWidget;

namespace gridctl {
class CGridctlCtrl;
}

namespace energymod {

class CData_t_;
class ProductPage;

struct ProductChoice {
    QString group;
    plant::ProductKey key;
};

class frmHerstKat final : public uikit::Dialog {
    Q_OBJECT
public:
    frmHerstKat(CData_t_& data, std::optional<ProductChoice> preset);
    ~frmHerstKat() override;

    /// The product that was taken over; the preset if the dialog was closed without.
    static std::optional<ProductChoice> InitForm(CData_t_& data, std::optional<ProductChoice> preset = {});

    ProductPage* currentPage() const { return page_; }

protected:
    bool apply() override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// A row that was added here, by its level in the chain (1 maker, 2 main group, 3 product) and its keys.
    struct AddedRow {
        std::size_t level;
        corelib::Values keys;
    };

    void addGrids();
    void addButtons();
    void showDisplayCtl();
    void showEditMode();
    void followProduct();
    void exchange(bool import);
    void newProduct();
    ProductChoice currentKeys() const;
    /// Asks whether the rows added here that were left without a name are to go, and deletes them if so; `taken`
    /// are the keys of a product being taken over, which stays with the rows above it.
    void settleNamelessRows(const corelib::Values& taken);

    CData_t_& data_;
    std::optional<ProductChoice> preset_;
    std::array<gridctl::CGridctlCtrl*, 4> grids_{};
    QTabWidget* tabs_ = nullptr;
    QWidget* pageArea_ = nullptr;
    ProductPage* page_ = nullptr;
    QPushButton* take_ = nullptr;
    QPushButton* edit_ = nullptr;
    ProductChoice taken_;
    std::vector<AddedRow> added_;
};

}  // namespace energymod
