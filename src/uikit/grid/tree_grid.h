/// Binds a grid to its data: columns and headings, typing, commands on whole rows, and the grid that follows it.
#pragma once

#include "platform/grid/model/position.h"
#include "uikit/bound/bound_control.h"
#include "uikit/grid/grid.h"
#include "uikit/input/proposals.h"

namespace uikit {

class TextInput;

enum class DoHierarchical_t_ { DoHierarchical_Empty, DoHierarchical_Adjust };
using enum DoHierarchical_t_;

/// "The recordset" is that of column 0. In a numbered grid its last key runs from 1 to n.
class CZqTreGrd final : public BoundControl {
public:
    CZqTreGrd(Grid* grid, CzqControlManager& manager);
    ~CZqTreGrd() override;

    Grid& view() const { return static_cast<Grid&>(*GetControl()); }
    /// Null if something else feeds column 0.
    datalink::RecordsetPtr recordset() const { return recordsetOf(GetZqDatasource().get()); }

    /// The grid that shows the children of this one's current record.
    std::weak_ptr<CZqTreGrd> HierarchicalSuccessor;

    /// Makes the data source, and sets up columns and headings. Shows a failure.
    void Config();
    /// Shows the data, unless `Config` has failed. With false the successor is left as it is.
    void BoundToZqDs(bool bRowChangeCallHierSucc);
    /// Shows the children of the predecessor's current record, or nothing. Shows a failure.
    void DoHierarchical(const CZqTreGrd& predecessor, DoHierarchical_t_ what, bool bKeepRow);

    /// Asks, and deletes the selected rows: all or none. False if there is nothing that could be deleted.
    bool MultiDelete();
    /// The new record takes the current row's place and, but for `aFields`, its values. Shows a failure.
    void InsertRecordInNumZqTreGrd(const QStringList& aFields, const datalink::RowValues& aValues);

    /// Reads all rows again and goes to the first.
    void RefreshCtl() override;
    void showStored() override;
    void WriteValue() override;
    void WriteValueFocus() override;
    /// For a grid these two mean its being enabled: true enables.
    void Locked(bool bLocked) override { Enabled(bLocked); }
    bool IsLocked() override { return view().properties().Enabled; }
    void RefreshPopupAB() override;
    void perform(EditTool tool) override;

private:
    // tree_grid.cpp
    void bind() override;
    void unbind() override;
    void lostFocus() override;
    bool keyPressed(QKeyEvent&) override { return false; }
    void showToolTip(const QHelpEvent& event) override;
    template <class... Arguments, class Handler>
    void on(void (Grid::*signal)(Arguments...), const char* event, Handler handler);
    void followEnd();
    void AdjustSuccessor(int lZqDsRow, bool bKeepRow);
    void redrawAlone(std::optional<int> row);
    void prepareNewRow(int row);
    /// Clears the value array for a new record of the current block.
    void beginRecord(corelib::IZqRecordset& records);
    void afterUpdate(grid::Position at, bool bNew, int lZqDsRow);
    void chooseCursor(grid::Position at, datalink::ZqMouseCursor_t_& cursor);
    void doubleClicked(grid::Position at);
    void showMenu();
    void raiseAfterValueChange();

    datalink::CZQCMDatasource& source() const { return *GetZqDatasource(); }
    const GridColumn& declaredColumn(int dsCol) const;
    grid::Position current() const;
    /// The data source's column that a cell shows.
    int DsColOfCell(grid::Position at) const { return view().TreeModus() ? at.row : at.col; }
    /// Null for a heading, and for a cell that shows no column.
    const Settings* settingsAt(grid::Position at) const;
    bool IsNumKeyGrid() const;
    bool isOnNewRow() const;

    // tree_grid_config.cpp
    void CreateZqDatasource();
    void ConfigColumn(int dsCol);
    void ConfigTreeLine(int dsCol);
    void MakeSpecTypAction(int dsCol);
    datalink::CEnumsCollection entriesOf(int dsCol);

    // tree_grid_input.cpp. Those that answer tell whether they have used the key.
    bool eventFilter(QObject* watched, QEvent* event) override;
    ToolStates toolStates() override;
    ToolStates treeToolStates();
    bool CanUseZqClipboard() const;
    bool CanCutRows() const { return view().AllowDelete() && CanUseZqClipboard(); }
    bool CanPasteZqClipboard() const;
    bool CanInsertRow() const;
    void gotFocus() override;
    bool DoCharKey(int key);
    bool KeyCopyCut(bool cut);
    bool KeyPaste();
    void verifyCharacter(grid::Position at, int& key);
    bool completeTyping(grid::Position at, QChar typed);
    void ShowIntelliList(bool bSort, grid::Position at);
    bool proposes(grid::Position at) const;
    ProposalPlace proposalPlace(grid::Position at) const;

    // tree_grid_rows.cpp
    /// Rows of the data source, in the order in which the grid shows them.
    std::vector<int> selectedRows() const;
    bool confirmDelete(int count);
    bool changeRows(const QString& context, const forms::Action& work);
    void reload();
    void InsertRowAtCurrent();
    void CopyZqClipboard(bool bCut);
    bool copyRow(int row, bool bCut);
    QString selectionAsText();
    void PasteZqClipboard();
    void pasteAndCalc();
    /// Gives the next pasted record its key; none ends the paste.
    using KeyMaker = std::function<std::optional<core::Variant>()>;
    void pasteRecords(const KeyMaker& nextKey, int& pasted);

    std::unique_ptr<TextInput> editor_;
    std::optional<QStringList> proposals_;  ///< of the cell being edited, once they have been read
    bool configured_ = false;
    bool valueTyped_ = false;            ///< since the edit began
    bool rowInsertToolVisible_ = false;  ///< as the module showed the row-insert tool when the grid got the focus
    bool rowChangeCallsSuccessor_ = true;
};

}  // namespace uikit
