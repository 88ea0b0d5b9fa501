/// The grid inside the control: the engine's view, bound to a data source, with the suite's rules for editing
/// and selecting. Whatever happens in it becomes a signal of the control.
#pragma once

#include "gridctl/engine/column_fit.h"
#include "gridctl/engine/navigation.h"
#include "gridctl/grid_control.h"
#include "gridctl/sources/tree_rows.h"
#include "platform/grid/view/grid_view.h"

#include <QScopedValueRollback>

namespace gridctl {

class BoundSource;
class CZqDtaSrc;
class CZqTreeDtaSrc;

/// The side heading's text in the current row, which also sets the heading's width.
inline constexpr char currentRowMarker[] = " >> ";

/// "Active" cells can be edited.
struct GridColors {
    QColor activeBack{255, 255, 255};
    QColor inactiveBack{220, 220, 220};
    QColor activeText{0, 0, 0};
    QColor inactiveText{0, 0, 0};
};

/// What the control sets and the grid only reads.
struct GridSettings {
    GridColors colors;
    bool allowDelete = true;
    bool fetchesAllItems = false;  ///< every column's lists come from `OnFetchDLItems`
    bool hints = false;            ///< ask `OnHint` for the cell under a resting mouse
    QString hintText;
    QCursor pointer;  ///< over cells that ask for no other
    std::vector<QIcon> imageList;
};

/// A data source is always bound to the first sheet.
class CZqUGCtrl : public grid::GridView {
    Q_OBJECT
public:
    explicit CZqUGCtrl(CGridctlCtrl& control);
    ~CZqUGCtrl() override;

    CGridctlCtrl& control() const { return control_; }
    GridSettings settings;
    /// See `CGridctlCtrl::cell`.
    grid::Cell* workingCell() const { return workingCell_; }

    // Binding

    void SetZqCMDatasource(datalink::DatasourcePtr source, bool bEventRowChange);
    bool isBound() const { return boundSource() != nullptr; }
    void ZqRedrawAll(const RedrawOptions& options);
    void ZqRedrawRow(int row);
    int RowToZqDsRow(int row) const;
    bool IsCurrentRowAddNew() const;
    bool SetNumberColumns(int count);
    /// Refused in a tree and without `allowDelete`; throws if the grid is bound.
    bool DeleteRow(int row);
    int GetShowSortCol() const { return showSortCol_; }
    void SetShowSortCol(int col);
    /// While the result lives a value is being written, and losing the focus to a message ends and discards nothing.
    [[nodiscard]] QScopedValueRollback<bool> updating() { return QScopedValueRollback(updating_, true); }

    // Tree mode

    void SetTreeModus(int countTreeCols);
    bool isTree() const { return treeRows_.has_value(); }
    /// Throws outside tree mode.
    CZqTreeDtaSrcBuf& treeRows();
    TreeLayout treeLayout() const { return {sheet().columnCount()}; }
    /// Hides and shows the rows as their branches say.
    void RefreshTreeRows();

    // Editing

    bool GetAllowAddNew() const { return allowAddNew_; }
    /// Whether cells may be edited. Throws if rows may be added while they may not be updated.
    bool IsAllowEdit() const;
    void SetAllowAddNew(bool allow);
    /// Tab from the last cell of the last record goes on to the next control, not into the row for a new record: where
    /// that row greys what stands beside the grid, a keyboard user could otherwise never reach it for a record.
    void SetTabLeavesBeforeNewRow(bool leave) { tabLeavesBeforeNewRow_ = leave; }
    void SetAllowUpdate(bool allow);
    bool IsCellReadOnly(grid::Position at);
    bool WriteEditToZqDs();
    Navigation navigation();
    int GetRowsPerPage() const;

    /// Throws unless the column exists.
    grid::Column& checkedColumn(int col);
    bool GetEventFetchDLItems(int col);
    grid::ListItems listItems(grid::Position at, const grid::Cell& cell) override;
    void notify(grid::CellNotice notice) override;

    /// Call after changing the sheet's selection: redraws, and tells whether there still is one.
    void UpdateLeastOneRowSelected();

    // Sizes

    /// With `fitHeights` rows and headings also take their height from the font.
    void ZqFitToWindow(bool fitHeights = false);
    void ZqFitRowsHeightNormalMultiLine();
    /// Whether the text of a cell or heading fits its width; a joined heading has the width of the join.
    bool IsEntireCellTextVisible(grid::Position at);
    /// A comfortable height for one line of the font.
    int lineHeight() const;

    void SetTreGrdCursor(datalink::ZqMouseCursor_t_ cursor);

protected:
    void reportFailure() noexcept override;
    void sheetAdded(int number) override;
    void cellFetched(grid::Position at, grid::Cell& cell) override;
    void cellStoring(grid::Position at, grid::Cell& cell) override;
    bool takesHighlight(const grid::Cell& cell) const override;
    void laidOut() override;
    void resized() override;

    bool mayMove(grid::Position from, grid::Position to) override;
    void moved(grid::Position from, grid::Position to) override;
    void hitBottom(int rowsPast) override;
    bool mayScroll(grid::Position from, grid::Position to) override;
    void scrolled(grid::Position from, grid::Position to) override;

    void cellPressed(const grid::Click& click) override;
    void clicked(const grid::Click& click) override;
    void doubleClicked(const grid::Click& click) override;
    void dragged(const grid::Click& press, int row) override;
    void hovered(const grid::Hit& hit) override;
    QString hint(const grid::Hit& hit) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool keyPressed(const QKeyEvent& event, int character, bool processed) override;
    void focusEntered() override;
    void focusLeft() override;

    bool mayEdit(grid::Position at) override;
    void editorOpened() override;
    void editorCharacter(int& character) override;
    bool editorKey(const QKeyEvent& event) override;
    bool editFinishing(grid::Position at, const QString& text, bool cancelled) override;
    void editLeftBy(const QKeyEvent& event) override;
    bool holdsEdit() const override { return updating_; }

private:
    enum class RowSelection {
        Follow,  ///< drop the selection; without editing, select the row
        Only,
        Add,
        Extend,
        Keep
    };

    /// Null unless the shown sheet is bound in that mode. Shared, because a handler may unbind in mid-call.
    std::shared_ptr<CZqDtaSrc> listData() const;
    std::shared_ptr<CZqTreeDtaSrc> treeData() const;
    std::shared_ptr<BoundSource> boundSource() const;
    void reloadList(CZqDtaSrc& data, const RedrawOptions& options);
    void reloadTree(CZqTreeDtaSrc& data);
    std::vector<bool> FetchRowReadOnlyCells(int row);
    bool isFlaggedReadOnly(grid::Position at);
    /// Points `workingCell` at `cell` while the result lives.
    [[nodiscard]] QScopedValueRollback<grid::Cell*> exposing(grid::Cell* cell) {
        return QScopedValueRollback(workingCell_, cell);
    }

    void SelectRow(int row, RowSelection how);
    bool moveTo(grid::Position at, RowSelection how);
    void announceMove(grid::Position from, grid::Position to);
    void keepTreeCursorUseful();
    void toggleTreeRow(int row);

    void cellClicked(const grid::Click& click);
    void topHeadingClicked(const grid::Click& click);
    void sideHeadingClicked(const grid::Click& click);
    void cornerClicked(const grid::Click& click);
    bool navigate(int key, Qt::KeyboardModifiers modifiers);
    bool treeKey(int key, Qt::KeyboardModifiers modifiers);
    bool characterTyped(int character, bool processed);
    void activateCurrentCell();
    bool askHelp();
    datalink::ZqMouseCursor_t_ cursorFor(grid::Position at);
    void showCursorFor(const grid::Hit& hit);

    FitRoom fitRoom() const;
    void fitList(bool fitHeights);
    /// A caption of more lines than the heading rows it spans makes the lowest of them higher.
    void fitHeadingLines();
    void fitTree(bool fitHeights);

    CGridctlCtrl& control_;
    std::shared_ptr<BoundSource> source_;
    std::optional<CZqTreeDtaSrcBuf> treeRows_;
    grid::Cell cellBuffer_;
    grid::Cell* workingCell_ = &cellBuffer_;

    int readOnlyRow_ = -1;  ///< whose flags `readOnlyCells_` holds, where there is no row buffer to hold them
    std::vector<bool> readOnlyCells_;
    int showSortCol_ = -1;
    bool allowAddNew_ = true;
    bool tabLeavesBeforeNewRow_ = false;
    bool updating_ = false;
    bool leastOneRowSelected_ = false;
    bool tooltipShown_ = false;
    RowSelection selectionOnMove_ = RowSelection::Follow;
    datalink::ZqMouseCursor_t_ fixedCursor_ = datalink::ZqMouseCursor_Default;
};

}  // namespace gridctl
