/// The plant catalogue: the example plants of the standard and the user's own, with their scheme, the
/// descriptions of their strands and, for the examples, the published expenditure factors as table and chart.
/// "Übernehmen" gives the current variant the chosen plant.
#pragma once

#include "energymod/pages/plant/scheme/house.h"
#include "uikit/form/form.h"

namespace chart {
class ChartView;
}

namespace gridctl {
class CGridctlCtrl;
}

namespace energymod {

class CData_t_;
class StrandDescriptions;

class frmKatalog final : public uikit::Dialog {
    Q_OBJECT
public:
    explicit frmKatalog(CData_t_& data);
    ~frmKatalog() override;

    /// Shows the dialog until it is closed. Recalculating the variant is the caller's task.
    static void InitForm(CData_t_& data);

    /// The tab that opens next time, from 0, for the life of the program.
    static int rememberedTab;

    /// The name of the selected catalogue plant; empty if there is none.
    QString selectedPlant() const;

protected:
    bool apply() override;
    void showEvent(QShowEvent* event) override;

private:
    void addList();
    void addTabs();
    void addKeys();
    void refreshForm();
    void fillTable();
    void showScheme();
    void showDescriptions(int kind);
    void exportPlants();
    void importPlants();
    bool selectedIsExample() const;
    corelib::IZqRecordset& catalogue() const;

    CData_t_& data_;
    gridctl::CGridctlCtrl* list_ = nullptr;
    QPushButton* take_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QWidget* scheme_ = nullptr;
    std::array<StrandDescriptions*, 3> descriptions_{};
    gridctl::CGridctlCtrl* table_ = nullptr;
    chart::ChartView* chart_ = nullptr;
    datalink::DatasourcePtr tableSource_;
    C4701Haus house_;
    bool loading_ = true;
    bool refused_ = false;
};

}  // namespace energymod
