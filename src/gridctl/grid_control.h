/// The tree grid: the control in which the modules show and edit the rows of a data source.
///
/// In normal mode a grid row is a row of the source, and a last row marked "*" takes new ones. In tree mode the
/// source lies on its side: each of its columns (a "tree column") is a grid row under a branch that opens and
/// closes, and each of its rows (a "tree row") a grid column between the captions and the units.
#pragma once

#include "corelib/errors/error_dialog.h"
#include "datalink/settings/grid_support.h"
#include "datalink/source/source_types.h"
#include "gridctl/control/pictures.h"
#include "gridctl/control/properties.h"
#include "platform/grid/view/grid_view.h"

#include <QWidget>

#include <source_location>

class QMimeData;

namespace gridctl {

class CellMethods;
class CommandMethods;
class CZqUGCtrl;
class SheetMethods;

/// A control in design mode is a preview: it sends no signals, and all its properties may change.
enum class Mode { Run, Design };

enum class TreeSection { None, Button, Caption, BranchValue, Value, Unit };

struct RedrawOptions {
    std::optional<int> CurrentRow;  ///< else the present one
    bool bEventRowChange = true;
    bool bKeepBufZqDsRows = false;  ///< rows that were added or re-keyed stay where they are shown
    std::optional<int> lTopRow;     ///< else the present one
    bool otherRows = false;         ///< even if there are as many as before: selection and order are dropped
};

/// No member throws: a failure is sent as `zqError`, and the member answers false, 0, -1 or nothing.
/// `nColOrTreeCol` is a grid column in normal mode and a tree column in tree mode.
/// Rows, columns, sizes, single cells, sheets and printing are behind `cells`, `sheets` and `commands`.
class CGridctlCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CGridctlCtrl(GridProperties properties = {}, QWidget* parent = nullptr, Mode mode = Mode::Run);
    ~CGridctlCtrl() override;

    /// A `grid::GridView`; include "gridctl/engine/bound_grid.h". Its members throw.
    CZqUGCtrl& engine() const { return *engine_; }
    /// The generic methods, in three groups; include their headers from "gridctl/automation/".
    CellMethods& cells() const { return *cells_; }
    SheetMethods& sheets() const { return *sheets_; }
    CommandMethods& commands() const { return *commands_; }

    /// Runs `work` as a member of the control: a failure is sent as `zqError` and gives `fallback`.
    template <class Result, std::invocable Work>
    Result framed(Result fallback, Work&& work, std::source_location where = std::source_location::current()) {
        framed([&] { fallback = work(); }, where);
        return fallback;
    }
    void framed(const std::function<void()>& work, std::source_location where = std::source_location::current());
    /// Only inside a catch block. Shows the error itself if nobody listens.
    void reportCaught(std::source_location where = std::source_location::current()) noexcept;

    /// During `OnGetCell`, `OnSetCell` and `OnShowZqTooltip` the signal's cell (null for the tool tip of no
    /// cell); otherwise a buffer that keeps its contents.
    grid::Cell* cell() const;

    // Properties

    const GridProperties& properties() const { return properties_; }
    /// A property has been written since construction.
    bool isModified() const { return modified_; }
    bool TreeModus() const { return properties_.TreeModus; }
    bool AllowAddNew() const { return properties_.AllowAddNew; }
    bool AllowUpdate() const { return properties_.AllowUpdate; }
    bool AllowDelete() const { return properties_.AllowDelete; }

    void setCountCols(int count);
    /// Adding implies updating, and a tree never adds or deletes and always updates.
    void setAllowAddNew(bool allow);
    void setAllowUpdate(bool allow);
    void setAllowDelete(bool allow);
    /// All three at once.
    void SetEditabled(bool bValue);
    void setAllColsWidthFixed(const QString& flags);
    void setShowHScroll(bool show);
    void setOfficeCursors(bool use);
    /// These three are refused in run mode: give them to the constructor.
    void setTreeModus(bool tree);
    void setTreeCountRows(int count);
    void setEventFetchDLItems(bool fetch);
    /// The rest is only stored, and read when it is needed.
    void setAllowImportExport(bool allow) { store(properties_.AllowImportExport, allow); }
    void setAllowZqClipboard(bool allow) { store(properties_.AllowZqClipboard, allow); }
    void setEventGetCell(bool send) { store(properties_.EventGetCell, send); }
    void setEventSetCell(bool send) { store(properties_.EventSetCell, send); }
    void setDblClickCursor(bool show) { store(properties_.DblClickCursor, show); }
    void setShowSortRow(bool show) { store(properties_.ShowSortRow, show); }
    void setHierarchicalSuccessor(const QString& name) { store(properties_.HierarchicalSuccessor, name); }
    void setComProp(const QString& text) { store(properties_.ComProp, text); }
    void setComProp2(const QString& text) { store(properties_.ComProp2, text); }
    void setComProp3(const QString& text) { store(properties_.ComProp3, text); }
    /// Eight texts reserved for later use, numbered 3 to 10; kept while the control lives and not saved.
    QString DummyProp(int number) const;
    void setDummyProp(int number, const QString& text);

    // Data

    /// Null unbinds. Set the columns and the number of heading rows first.
    void SetZqCMDatasource(datalink::DatasourcePtr source, bool bEventRowChange = true);
    /// What the owner wraps around each value that the user writes into a cell, together with the answers to
    /// `OnBeforeUpdate` and `OnAfterUpdate`: typically one transaction.
    using ChangeScope = std::function<void(const std::function<void()>& change)>;
    void setChangeScope(ChangeScope scope) { changeScope_ = std::move(scope); }
    void inChangeScope(const std::function<void()>& change) const { changeScope_ ? changeScope_(change) : change(); }
    /// Reads everything again. A running edit is dropped.
    void ZqRedrawAll(const RedrawOptions& options = {});
    void ZqRedrawRow(int row);
    /// -1 if the grid row shows no row of the source. In tree mode the argument itself.
    int RowToZqDsRow(int lRow);
    int GetCurrentZqDsRow();
    /// A new row is being entered and has no key yet.
    bool IsCurrentRowAddNew();
    /// Current column, current row, top row and row count. `SetState` ignores a state with another row count.
    QString GetState();
    void SetState(const QString& sState);
    int GetShowSortCol() const;
    void SetShowSortCol(int col);

    // Columns. The setters answer false for a column that does not exist.

    bool SetColReadOnly(int col, bool state);
    /// Bits of `grid::align`.
    bool SetColAlignment(int nColOrTreeCol, int align);
    /// One of `grid::cell_type`.
    bool SetColCellType(int nColOrTreeCol, int index);
    /// Bits of `grid::style`.
    bool SetColCellTypeEx(int nColOrTreeCol, int type);
    /// For a drop-list column its items, as lines of "number;text".
    bool SetColLabelText(int nColOrTreeCol, const QString& text);
    void SetColVisible(int nColOrTreeCol, bool bVisible, bool bZqFitToWindow = true);
    bool GetColVisible(int nColOrTreeCol);
    void SetColWidthFixed(int col, bool bWidthFixed);
    bool GetColWidthFixed(int col);
    /// The column's lists come from `OnFetchDLItems`.
    void SetEventFetchDLItems(int col, bool bFetchDLItems);
    bool GetEventFetchDLItems(int col);

    // Look

    /// Shares the width among the columns by their base widths.
    void ZqFitToWindow();
    /// The same, and then makes each row as high as its multi-line texts.
    void ZqFitRowsHeightNormalMultiLine();
    bool IsEntireCellTextVisible(int col, int row);
    int GetDefRowHeight() const;
    /// "Active" cells are those that can be edited.
    void SetZqColors(QColor ActiveControlBackColor, QColor InActiveControlBackColor, QColor ActiveTextColor,
                     QColor InActiveTextColor);
    void SetImageList(std::vector<QIcon> ImageList);
    bool QuickSetIcon(int col, int row, int index);
    bool QuickSetZqResSrcBitmap(int col, int row, ResourceBitmap nIDResource);
    /// These three act on `cell()`.
    bool CellSetZqResSrcBitmap(ResourceBitmap nIDResource);
    bool CellSetJoinInfo(bool origin, int col, int row);
    std::optional<grid::Join> CellGetJoinInfo() const;
    /// What `OnHint` and the scroll hints show from now on.
    void SetHint(const QString& hintString);

    // Mouse

    /// Fixes the pointer's shape; the default gives it back to the cells.
    void SetTreGrdCursor(datalink::ZqMouseCursor_t_ ZqMouseCursor);
    void SetCursorArrow();
    std::optional<grid::Position> GetCellFromMouse() const;
    grid::Section GetSectionMouseOver() const;

    // Selection

    bool IsSelectedRow(int row) const;
    int GetCountSelectedRows() const;
    bool IsLeastOneRowSelected() const;

    // The cell editor. Positions are -1 while no edit runs.

    bool QuickGetReadOnly(int nCol, int lRow);
    bool EditInProgress() const;
    /// Stores what is being typed and closes the editor; false if the value was refused.
    bool EndEdit();
    /// Stores it and leaves the editor open.
    bool WriteEditToZqDs();
    /// Empty while no edit runs.
    core::Variant GetEditValue();
    /// False while no edit runs.
    bool SetEditValue(const core::Variant& vNewValue);
    int GetEditSelStart() const;
    void SetEditSelStart(int nNewValue);
    int GetEditSelLength() const;
    void SetEditSelLength(int nNewValue);
    /// Types `characters` into the editor once the present event is over, each through `OnEditVerify`.
    void PostMessageEditCtrl(const QString& characters);

    // Tree mode. Branches are numbered from 0; where a setter takes -1 it means all.

    bool SetTreeColBranch(int lTreeCol, bool branch);
    void SetTreeBranchOpen(int nBranch, bool bOpen, bool bRedraw = true);
    bool GetTreeBranchOpen(int nBranch);
    /// "1" or "0" for each branch.
    QString GetTreeAllBranchsOpen();
    void SetTreeAllBranchsOpen(const QString& sOpens);
    /// Opens the branch if need be.
    void TreeGotoCell(int nTreeCol, int lTreeRow);
    void SetTreeCBVisible(int lTreeCol, bool bVisible, bool bRedraw = true);
    bool GetTreeCBVisible(int lTreeCol);
    void SetTreeCBChecked(int lTreeCol, bool bChecked, bool bRedraw = true);
    bool GetTreeCBChecked(int lTreeCol);
    int GetCountTreeRowsValue();
    int ColToTreeRow(int nCol);
    TreeSection GetTreeSection(int nCol, int lRow);
    /// The tree column of the branch above; -1 if there is none.
    int TreeColToBranchCol(int lTreeCol);

    /// Comes back as `OnPostMsgEvent` once the present event is over.
    void PostMsg(int MsgId);
    /// Reserved for methods to come; there are none yet, so every number is told to be unknown.
    core::Variant ComMethod(int EnumMethod, const core::Variant& ParamVariant = {});

Q_SIGNALS:
    // Connect directly: what a handler writes to a reference is the grid's answer. Handlers may call the control.

    void zqError(corelib::ZqErrorKind_t_ Kind, const corelib::CZqErrObject& aErr);
    /// Not at creation: the grid is set up before anyone can listen. `OnSheetSetup` comes for each sheet added later.
    void OnSetup();
    void OnSheetSetup(int sheetNum);
    void GotFocusGrid();
    void LostFocusGrid();
    void OnPostMsgEvent(int MsgId);
    void OnHelp(bool& bCallHelp);

    // After a reload the old column and row are -2.
    void OnCanMove(int col, int row, int newCol, int newRow, bool& state);
    void OnColChange(int col, int newCol);
    void OnRowChange(int row, int newRow, int lZqDsRow, int lNewZqDsRow);
    void OnCellChange(int col, int row, int newCol, int newRow);
    void OnHitBottom(int numRows, int rowsPast, int rowsFound);
    void OnCanViewMove(int col, int row, int newCol, int newRow, bool& state);
    void OnLeftColChange(int col, int newCol);
    void OnTopRowChange(int row, int newRow);
    void OnLeastOneRowSelectedChange(bool bLeastOneRowSelected);

    // Left, right and double clicks on cells, top heading (TH), side heading (SH) and corner (CB).
    // `updn` is true for the press. `processed`: the cell's type has used the input.
    void OnLClicked(int col, int row, bool updn, bool processed);
    void OnRClicked(int col, int row, bool updn, bool processed);
    /// Also F2.
    void OnDClicked(int col, int row, bool processed);
    void OnTHLClicked(int col, int row, bool updn, bool processed);
    void OnTHRClicked(int col, int row, bool updn, bool processed);
    void OnTHDClicked(int col, int row, bool processed);
    void OnSHLClicked(int col, int row, bool updn, bool processed);
    void OnSHRClicked(int col, int row, bool updn, bool processed);
    void OnSHDClicked(int col, int row, bool processed);
    void OnCBLClicked(bool updn, bool processed);
    void OnCBRClicked(bool updn, bool processed);
    void OnCBDClicked(bool processed);
    void OnClickSortRow(int col, bool bDesc, bool& cancel);
    void OnFetchZqMouseCursor(int col, int row, datalink::ZqMouseCursor_t_& ZqMouseCursor);
    /// The mouse has reached another cell or top heading; (-2, -2) when it leaves them.
    void OnShowZqTooltip(int col, int row);
    /// Answer these three with `SetHint`.
    void OnHint(int col, int row);
    void OnVScrollHint(int row);
    void OnHScrollHint(int col);

    /// `key` is a `Qt::Key`; 0 makes the grid ignore it.
    void OnKeyDown(int& key, bool processed);
    /// `key` is a character, Ctrl+A to Ctrl+Z being 1 to 26; Tab and Enter are none. Unless a handler that
    /// has used it sets it to 0, it goes on to open the editor and to `OnEditVerify`.
    void OnCharDown(int& key, bool processed);
    /// Ctrl+M and Ctrl+E, with `AllowImportExport`.
    void OnImport();
    void OnExport();

    /// With `EventGetCell` and `EventSetCell`; see `cell`.
    void OnGetCell(int col, int row);
    void OnSetCell(int col, int row);
    /// One flag per grid column, all false on entry.
    void OnFetchRowReadOnlyCells(int row, int lZqDsRow, std::vector<bool>& arrReadOnlyCells);
    void OnFetchDLItems(int col, int row, QString& strItems);
    /// `message` is a `grid::CellNotice::Message`, `param` the item's number or the check state.
    void OnCellTypeNotify(int cellTypeID, int col, int row, int message, int param);

    void OnEditStart(int col, int row, bool& allow);
    /// Tab, Enter and the page keys in the editor: `allow` false keeps the current cell.
    void OnEditContinue(int col, int row, int newCol, int newRow, bool& allow);
    /// A character as in `OnCharDown`; 0 drops it.
    void OnEditVerify(int col, int row, int& key);
    /// Comes after a bound value has been written. `bAllowChanges` false keeps the editor open.
    void OnEditFinish(int col, int row, int lZqDsRow, const QString& text, bool& cancelFlag, bool& bAllowChanges);
    /// Editing has begun in the "*" row.
    void OnAddNew(int row);
    void OnBeforeUpdate(int col, int row, bool bNew, int lZqDsRow, bool& cancel, core::Variant& value);
    void OnAfterUpdate(int col, int row, bool bNew, int lZqDsRow);

    void OnTabSelected(int tabID);
    void OnMenuStart(int col, int row, grid::Section section, bool& allow);
    void OnMenuCommand(int col, int row, grid::Section section, int item);
    void OnOleDragEnter(const QMimeData* dataObj, bool& allow);
    void OnOleDragOver(const QMimeData* dataObj, int col, int row, bool& allow);
    void OnOleDragDrop(const QMimeData* dataObj, int col, int row, bool& allow);

    // Sizes cannot be changed with the mouse, so these are never sent; they are here for handlers written against
    // the whole set of signals, as are the last few.
    void OnCanSizeCol(int col, bool& state);
    void OnColSizing(int col, int& width);
    void OnColSized(int col, int& width);
    void OnCanSizeRow(int row, bool& state);
    void OnRowSizing(int row, int& height);
    void OnRowSized(int row, int& height);
    void OnCanSizeTopHeading(bool& state);
    void OnCanSizeSideHeading(bool& state);
    void OnTopHdgSizing(int& height);
    void OnSideHdgSizing(int& width);
    void OnTopHdgSized(int& height);
    void OnSideHdgSized(int& width);
    void OnMouseMove(int col, int row);
    void OnComEvent(int EnumEvent, core::Variant& ParamVariant);
    void DummyEvent4();
    void DummyEvent5();
    void DummyEvent6();
    void DummyEvent7();
    void DummyEvent8();
    void DummyEvent9();
    void DummyEvent10();

protected:
    bool event(QEvent* event) override;

private:
    template <class T>
    void store(T& property, const T& value) {
        property = value;
        modified_ = true;
    }
    bool running() const { return mode_ == Mode::Run; }
    void applyProperties();
    void applyAllColsWidthFixed();
    bool changeColumnDefault(int nColOrTreeCol, const std::function<void(grid::Cell&)>& change,
                             std::source_location where = std::source_location::current());

    GridProperties properties_;
    std::array<QString, 8> dummyProps_;
    const Mode mode_;
    bool modified_ = false;
    ChangeScope changeScope_;
    bool setUp_ = false;
    std::unique_ptr<CZqUGCtrl> engine_;
    std::unique_ptr<CellMethods> cells_;
    std::unique_ptr<SheetMethods> sheets_;
    std::unique_ptr<CommandMethods> commands_;
};

}  // namespace gridctl
