/// The base of the four editors that show the details of the current element below the list of elements.
#pragma once

#include "partsmod/element_host.h"
#include "uikit/form/form.h"
#include "uikit/grid/grid.h"

namespace corelib {
class CZqErrMsg;
}

namespace partsmod {

/// An editor calculates nothing: after each change it asks the element control to, which then has it refreshed.
/// It takes input exactly while there is a current element and "Editieren" is pressed.
class Editor : public uikit::Form {
    Q_OBJECT

public:
    ~Editor() override;

    /// Whether the group's elements have the details that this editor shows.
    bool serves(BtElemGroup_t_ group) const;
    /// Reads the details of the current element, and binds the controls. A refresh is to follow.
    void CreateCM();
    void FreeCM();
    bool Enabled() const { return enabled_; }
    /// Selects the row that the message is about.
    virtual void showError(const corelib::CZqErrMsg& errMsg);
    /// Another element is current, or none. `refresh` follows.
    virtual void ReadBlockZqRs();
    /// Shows the current element, as it is stored now.
    void refresh(bool bNewBTElement);
    /// Takes input or not, as the element control says.
    void updateEnabled();

protected:
    /// The element is source 1.
    static constexpr int detailSource = 2;

    /// The groups with layers share one editor, which names any of them.
    Editor(const QString& name, BtElemGroup_t_ group, const CBTData_t_& BTData, ElementHost& host);

    /// The table of details; there is at most one.
    void addGrid(const uikit::Panel& place, const QString& name, const std::vector<uikit::GridColumn>& columns);
    /// A field that is locked while the editor takes no input.
    uikit::Placed<forms::LineEdit> input(uikit::Placed<forms::LineEdit> field);
    /// The group "Wärmeübergang" with its value help.
    void addSurfaceResistances(const uikit::Panel& place);

    virtual void setEnabledInput(bool enabled);
    /// Brings up to date what is not bound.
    virtual void refreshed() {}
    /// Once the manager has bound the controls, so that the grid knows its headings.
    virtual void bound() {}

    /// Has the element control calculate the element. Inside a change of the control manager, a failed calculation
    /// takes the change back.
    void recalculate();
    /// Runs `work`, which writes into `records` and then calculates, as one change of the control manager.
    void change(const RecordsetPtr& records, const std::function<void()>& work);
    /// Whether the grid stands on a stored row, and not on the one for a new row.
    bool onRow() const { return table->GetCurrentZqDsRow() >= 0; }
    using Fields = std::vector<std::pair<QString, core::Variant>>;
    /// Writes into the current row, or into a new last one if the grid stands there, and calculates.
    void writeRow(const Fields& fields);
    /// Runs `work` when the user has changed a cell of that column, before the element is calculated.
    void afterUpdate(int column, std::function<void()> work);
    /// Words the tooltips of a column's cells.
    void cellToolTips(int column, std::function<QString(int row)> text);
    /// The value help of a column that names an element.
    void chooseElementFor(const QString& groupField, const QString& shortNameField, BtElemGroup_t_ lastGroup);

    const CBTData_t_& context;
    ElementHost& host;
    RecordsetPtr elements;
    RecordsetPtr details;
    uikit::Grid* table = nullptr;

private:
    BtElemGroup_t_ group_;
    RecordsetPtr boundElements_;
    RecordsetPtr boundDetails_;
    QStringList inputs_;
    bool enabled_ = false;
    bool refreshing_ = false;
};

/// Throws for a group that has no editor.
std::unique_ptr<Editor> makeEditor(BtElemGroup_t_ group, const CBTData_t_& BTData, ElementHost& host);

/// Goes to the row and selects all of it.
void selectRow(uikit::Grid& grid, int row);

}  // namespace partsmod
