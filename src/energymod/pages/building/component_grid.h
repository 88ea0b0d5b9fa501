/// The grid of a facade's components: its columns, the cells that it locks, and what it fills in for the user.
#pragma once

#include "energymod/hub/data_hub.h"
#include "uikit/form/form.h"

namespace energymod {

class ComponentGrid final : public QObject {
public:
    /// Places the grid in `panel`, whose source must be the component recordset. Make it before the page is bound.
    /// `changed` runs after a change that the manager does not announce.
    ComponentGrid(CData_t_& data, uikit::Form& page, const uikit::Panel& panel, forms::Action changed);

    /// Shows the recordset's block anew.
    void redraw(bool keepRow);
    /// Puts the cursor into the cell that a message of the calculation is about; false if there is none.
    bool jumpTo(const corelib::CZqErrMsg& message);
    /// Takes the element that the user has picked in the building-components module.
    void receive(corelib::ZqModul_t_ sender, const QString& sSenderDBPath, corelib::CZqXml& message);

private:
    std::vector<uikit::GridColumn> columns();
    void connectGrid();
    void connectManager();
    void connectDeduction(datalink::CZQCMDatasource& source);
    void afterUpdate(int col, int row, bool bNew);
    void runValueHelp(int col, const std::function<bool()>& help);
    bool isOnComponent() const;

    CData_t_& data_;
    uikit::CzqControlManager& manager_;
    corelib::RecordsetPtr components_;
    forms::Action changed_;
    gridctl::CGridctlCtrl* grid_;
    bool newRow_ = false;  ///< the current row has just been added and has no kind yet
};

}  // namespace energymod
