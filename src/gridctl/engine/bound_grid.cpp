// Binding, reloading, and the way of cells and values between the grid and its source.
#include "gridctl/engine/bound_grid.h"

#include "gridctl/checks.h"
#include "gridctl/sources/drop_items.h"
#include "gridctl/sources/list_source.h"
#include "gridctl/sources/tree_source.h"
#include "platform/grid/view/cell_editor.h"

namespace gridctl {
namespace {

/// The column and row that a reload comes from.
constexpr int nowhere = -2;

}  // namespace

// The control creates the engine in its own initialiser list, so it isn't complete yet and only
// the reference is kept here.
CZqUGCtrl::CZqUGCtrl(CGridctlCtrl& control) : GridView(&control), control_(control) {}

CZqUGCtrl::~CZqUGCtrl() = default;

void CZqUGCtrl::reportFailure() noexcept {
    control_.reportCaught();
}

void CZqUGCtrl::sheetAdded(int number) {
    Q_EMIT control_.OnSheetSetup(number);
}

// The source belongs to sheet 0. While another sheet is shown this is null, and the callers behave
// as if nothing were bound.
std::shared_ptr<BoundSource> CZqUGCtrl::boundSource() const {
    return sheetNumber() == 0 ? source_ : nullptr;
}

// The cast is unchecked. It holds because SetZqCMDatasource() chooses the source's type by the
// same isTree(), so tree mode must be settled before a source is bound.
std::shared_ptr<CZqDtaSrc> CZqUGCtrl::listData() const {
    return isTree() ? nullptr : std::static_pointer_cast<CZqDtaSrc>(boundSource());
}

std::shared_ptr<CZqTreeDtaSrc> CZqUGCtrl::treeData() const {
    return isTree() ? std::static_pointer_cast<CZqTreeDtaSrc>(boundSource()) : nullptr;
}

// Creates the tree's row descriptions, replacing earlier ones, and switches off what a tree
// doesn't offer: new rows, deletion, headings, multiple selection and grid lines.
void CZqUGCtrl::SetTreeModus(int countTreeCols) {
    treeRows_.emplace(countTreeCols);
    allowAddNew_ = false;
    settings.allowDelete = false;
    sheet().rows().setHeadingExtent(0);
    sheet().cols().setHeadingExtent(0);
    sheet().options.multiSelect = false;
    sheet().options.gridLines = false;
}

CZqTreeDtaSrcBuf& CZqUGCtrl::treeRows() {
    check(isTree(), "m_treeModus");
    return *treeRows_;
}

// Gives each row its height according to the open branches. Hidden rows stay in the sheet with
// height 0, so row numbers don't change when a branch opens or closes.
void CZqUGCtrl::RefreshTreeRows() {
    const CZqTreeDtaSrcBuf& tree = treeRows();
    grid::Axis& rows = sheet().rows();
    rows.setUniform(false);
    // contains() is asked first, so sheet rows beyond the tree's descriptions are hidden, not
    // looked up.
    for (int row = 0; row < rows.count(); ++row)
        rows.setSize(row, tree.contains(row) && tree.IsTreeColShown(row) ? rows.defaultSize() : 0);
    // The edited row may just have been hidden with its branch. The entry is finished if possible
    // and dropped if that is refused, so no editor stays on a row without height.
    if (isEditing() && rows.size(editedCell().row) == 0 && !finishEdit())
        dropEdit();
    redraw();
}

// Binds a source, or unbinds with null. Unbinding tries to save an open entry first, while binding
// another source discards it.
void CZqUGCtrl::SetZqCMDatasource(datalink::DatasourcePtr source, bool bEventRowChange) {
    if (!source) {
        if (!source_)
            return;
        if (!finishEdit())
            dropEdit();
        // Sheet 0 has to be showing, because the calls below act on the shown sheet and the source
        // belongs to sheet 0.
        showSheet(0);
        // The sheet holds a bare pointer, so it lets go before source_ releases the object.
        sheet().setSource(nullptr);
        source_.reset();
        sheet().setRowCount(0);
        sheet().selection.clear();
        return UpdateLeastOneRowSelected();
    }

    check(!isTree() || treeRows_->GetCountTreeCols() > 0,
          "m_ZqTreeDtaSrcBuf != NULL && m_ZqTreeDtaSrcBuf->GetCountTreeCols() > 0");
    dropEdit();
    if (sheetNumber() != 0)
        showSheet(0);
    RedrawOptions options{.bEventRowChange = bEventRowChange};
    if (isTree()) {
        source_ = std::make_shared<CZqTreeDtaSrc>(*this, std::move(source));
    } else {
        source_ = std::make_shared<CZqDtaSrc>(*this, std::move(source));
        // A list opens on the row where its source stands, which is asked of the new source_ just
        // set.
        options.CurrentRow = listData()->GetZqDsActualRow();
    }
    sheet().setSource(source_.get());
    if (isTree())
        fitTree(true);
    else
        fitList(true);
    // Binding itself loads nothing for the user to see; rows, cursor and row event come from this
    // reload.
    ZqRedrawAll(options);
}

// An open entry is discarded, not saved. Callers who want to keep it finish the edit first.
void CZqUGCtrl::ZqRedrawAll(const RedrawOptions& options) {
    dropEdit();
    if (const auto tree = treeData())
        reloadTree(*tree);
    else if (const auto list = listData())
        reloadList(*list, options);
}

void CZqUGCtrl::reloadTree(CZqTreeDtaSrc& data) {
    // The order counts: the values are read first, then the rows are created, and the heights come
    // last because RefreshTreeRows() runs over the rows that exist.
    data.ReadAllValues();
    sheet().setRowCount(treeRows_->GetCountTreeCols());
    keepTreeCursorUseful();
    RefreshTreeRows();
}

// Either refreshes the values in place, when rows and position are the same, or rebuilds rows,
// scroll position and selection. The counts are taken once at the top, so a step that changes them
// has to start over.
void CZqUGCtrl::reloadList(CZqDtaSrc& data, const RedrawOptions& options) {
    CZqDtaSrcBuf& buffer = data.GetDtaSrcBuf();
    // Comes before the counting, since a leftover ghost row would be counted as well.
    data.dropStaleGhostRow();
    const int rowCount = data.GetNumRows();
    const int sourceRows = data.GetZqDsCountRows();
    const int wanted = options.CurrentRow.value_or(current().row);
    const grid::Position oldFirst{leftColumn(), topRow()};

    // Nothing has moved, as after most calculations: selection, order and heights stay.
    if (!options.otherRows && wanted == current().row && options.lTopRow.value_or(0) == 0 && buffer.startRow() == 0 &&
        buffer.countRows() == sourceRows && sheet().rowCount() == rowCount) {
        buffer.InvalidateAll();
        redraw();
        // The row is the same but its contents may not be, so the event is sent with equal old and
        // new rows.
        if (options.bEventRowChange) {
            if (!IsAllowEdit())
                SelectRow(wanted, RowSelection::Follow);
            Q_EMIT control_.OnRowChange(wanted, wanted, RowToZqDsRow(wanted), RowToZqDsRow(wanted));
        }
        return;
    }

    // The known mapping of rows is kept only on request and only if the source hasn't shrunk. With
    // 50 buffered rows and 40 left in the source, the buffer is cleared.
    if (options.bKeepBufZqDsRows && buffer.countRows() <= sourceRows)
        buffer.InvalidateAll();
    else
        buffer.Clear();
    // The reload leads away from a new row that is being entered. That row is given up, and
    // because rowCount still includes it the reload begins again.
    if (wanted != current().row && wanted >= 0 && wanted < rowCount && data.IsEditingGhostRow()) {
        data.DiscardEditGhostRow();
        return reloadList(data, options);
    }

    grid::Sheet& shown = sheet();
    // The wanted row if it exists, else the present one, else the first. With 10 rows and 12
    // wanted, a cursor on 7 stays there and one on 11 goes to 0.
    shown.current.row = wanted >= 0 && wanted < rowCount ? wanted : current().row < rowCount ? current().row : 0;
    shown.setRowCount(rowCount);
    shown.rows().resetSizes();
    // The cursor may stand in a hidden column. Running from right to left, the last hit is the
    // leftmost visible column: widths 0, 0, 80, 60 lead to column 2. If all are hidden the column
    // stays.
    if (shown.hasColumn(shown.current.col) && shown.cols().size(shown.current.col) == 0)
        for (int col = shown.columnCount() - 1; col >= 0; --col)
            shown.current.col = shown.cols().size(col) > 0 ? col : shown.current.col;
    shown.cols().setFirst(0);
    if (options.lTopRow.value_or(-1) >= 0)
        shown.rows().setFirst(*options.lTopRow);
    // The requested top row gives way if the current row wouldn't be in view with it; the current
    // row then becomes the top.
    if (shown.rows().firstShowing(shown.current.row, cellArea().height()) != topRow())
        shown.rows().setFirst(shown.current.row);
    shown.selection.clear();
    SelectRow(current().row, RowSelection::Follow);
    // The source follows the grid here, so both stand on the same row before the move is
    // announced.
    data.SyncActualRow(current().row);

    // The starting column is always `nowhere`, so this counts as a move. The starting row is
    // `nowhere` only if the caller wants a row event; otherwise it equals the target and no row
    // change is seen.
    announceMove({nowhere, options.bEventRowChange ? nowhere : current().row}, current());
    scrolled(oldFirst, {leftColumn(), topRow()});
}

void CZqUGCtrl::ZqRedrawRow(int row) {
    // A tree rereads all its values whatever row is given; only a list can refresh a single row.
    if (const auto tree = treeData())
        tree->ReadAllValues();
    else if (const auto list = listData())
        list->GetDtaSrcBuf().InvalidateRow(row);
    redraw();
}

void CZqUGCtrl::laidOut() {
    // Forgets the row whose read-only flags were remembered, so they are asked for again after
    // each layout.
    readOnlyRow_ = -1;
    if (const auto list = listData())
        list->FillBufferForView();
}

// In a tree the row number is passed through; in a list the buffer translates it. Without a
// source, or on another sheet, the answer is noRow.
int CZqUGCtrl::RowToZqDsRow(int row) const {
    if (isTree())
        return row;
    const auto list = listData();
    return list ? list->GetDtaSrcBuf().MapRowToZqDsRow(row) : datalink::noRow;
}

bool CZqUGCtrl::IsCurrentRowAddNew() const {
    const auto list = listData();
    return list && list->IsEditingGhostRow();
}

// The open entry is gone even if the sheet refuses the count. Buffered rows are invalidated only
// after a real change, since they were read for the old columns.
bool CZqUGCtrl::SetNumberColumns(int count) {
    dropEdit();
    if (!sheet().setColumnCount(count))
        return false;
    if (const auto list = listData())
        list->GetDtaSrcBuf().InvalidateAll();
    redraw();
    return true;
}

bool CZqUGCtrl::DeleteRow(int row) {
    // The order matters: the entry is finished only when deletion is allowed at all, and an entry
    // that can't be finished keeps the row.
    if (isTree() || !settings.allowDelete || !finishEdit() || !sheet().deleteRow(row))
        return false;
    UpdateLeastOneRowSelected();
    return true;
}

void CZqUGCtrl::SetShowSortCol(int col) {
    // The mark shows with the heading's next drawing.
    showSortCol_ = col;
}

void CZqUGCtrl::SetAllowAddNew(bool allow) {
    dropEdit();
    allow = allow && !isTree();
    const auto list = listData();
    // The flag is stored even without a list, for a source bound later. Without a list, or if
    // nothing changes, the rows stay as they are.
    if (std::exchange(allowAddNew_, allow) == allow || !list)
        return;
    const grid::Position from = current();
    list->dropStaleGhostRow();
    sheet().setRowCount(list->GetNumRows());
    redraw();
    // The new row count can push the cursor elsewhere, which has to be announced. The exception is
    // an empty list that just got its row for adding: the cursor's arrival there isn't reported.
    if (current() != from && !(allow && sheet().rowCount() == 1))
        moved(from, current());
}

// Also guards a rule between two flags: allowing new rows without being editable fails the check.
// This is why the control's setters order their calls.
bool CZqUGCtrl::IsAllowEdit() const {
    check(!(allowAddNew_ && !isEditable()), "!(m_bAllowAddNew && !m_bAllowUpdate)");
    return isEditable();
}

void CZqUGCtrl::SetAllowUpdate(bool allow) {
    // Setting the same value again must not move the cursor, as the steps below would.
    if (allow == isEditable())
        return;
    setEditable(allow);
    sheet().options.currentMark = allow ? grid::CurrentMark::Cell : grid::CurrentMark::Row;
    SelectRow(current().row, RowSelection::Follow);
    if (!allow)
        return;
    // The search starts at column -1 and steps by 1, so column 0 is the first candidate.
    if (const Navigation::Target first = navigation().editableCell({-1, current().row}, 1))
        gotoCell(*first);
}

std::vector<bool> CZqUGCtrl::FetchRowReadOnlyCells(int row) {
    // All columns start as writable; the handlers set flags in this vector through the signal.
    std::vector<bool> flags(sheet().columnCount());
    Q_EMIT control_.OnFetchRowReadOnlyCells(row, RowToZqDsRow(row), flags);
    return flags;
}

// Asks the handlers once per row and remembers the answer: for a list in the row's buffer entry,
// otherwise for just one row, until another row is asked for or laidOut() runs.
bool CZqUGCtrl::isFlaggedReadOnly(grid::Position at) {
    // A handler may return fewer flags than there are columns; the columns beyond them count as
    // writable.
    const auto flag = [at](const std::vector<bool>& flags) { return at.col < std::ssize(flags) && flags[at.col]; };
    const auto list = listData();
    if (!list) {
        if (readOnlyRow_ != at.row) {
            readOnlyCells_ = FetchRowReadOnlyCells(at.row);
            readOnlyRow_ = at.row;
        }
        return flag(readOnlyCells_);
    }
    // The last row is the one for adding. It has to take input, so the handlers aren't asked.
    if (allowAddNew_ && at.row >= sheet().rowCount() - 1)
        return false;
    if (const auto& buffered = list->GetDtaSrcBuf().entry(at.row).readOnlyCells)
        return flag(*buffered);
    std::vector<bool> flags;
    // A handler may move the source to another row, hence the wrapper. The buffer entry is looked
    // up again afterwards, because the handler may also have changed the buffer.
    list->keepingActualRow([&] { flags = FetchRowReadOnlyCells(at.row); });
    list->GetDtaSrcBuf().entry(at.row).readOnlyCells = flags;
    return flag(flags);
}

// Headings and columns that don't exist give false. In a list the column's own setting comes
// first, and the handlers are asked only if it allows input.
bool CZqUGCtrl::IsCellReadOnly(grid::Position at) {
    if (!at.isData() || !sheet().hasColumn(at.col))
        return false;
    if (!isTree())
        return sheet().column(at.col).defaults.readOnly() || isFlaggedReadOnly(at);
    // In a tree, branch rows and all columns other than the values and the caption are read-only
    // without asking anyone.
    if (treeRows_->IsTreeColBranch(at.row))
        return true;
    if (at.col != TreeLayout::captionColumn)
        return !treeLayout().IsColValue(at.col) || isFlaggedReadOnly(at);

    // A caption takes input only if the owner makes it a list or the like.
    grid::Cell blank;
    if (control_.properties().EventGetCell) {
        // While `exposed` lives, the handler's settings go to `blank`. If it leaves the cell type
        // unset, or the event is off, the caption is read-only.
        const auto exposed = exposing(&blank);
        Q_EMIT control_.OnGetCell(at.col, at.row);
    }
    return !blank.has(grid::property::type);
}

// Read-only state and colours are set before the event, so the handler sees them and has the last
// word.
void CZqUGCtrl::cellFetched(grid::Position at, grid::Cell& cell) {
    if (!at.isData())
        return;
    const bool readOnly = IsCellReadOnly(at);
    if (readOnly)
        cell.setReadOnly(true);
    // In a tree only the values of leaves get the input colours; branches, captions and units keep
    // their own.
    if (!isTree() || (treeLayout().IsColValue(at.col) && !treeRows_->IsTreeColBranch(at.row))) {
        // What the container wants otherwise it sets in `OnGetCell`.
        const GridColors& colors = settings.colors;
        cell.setBackColor(readOnly ? colors.inactiveBack : colors.activeBack);
        cell.setTextColor(readOnly ? colors.inactiveText : colors.activeText);
    }
    if (control_.properties().EventGetCell) {
        const auto exposed = exposing(&cell);
        Q_EMIT control_.OnGetCell(at.col, at.row);
    }
}

void CZqUGCtrl::cellStoring(grid::Position at, grid::Cell& cell) {
    if (!control_.properties().EventSetCell)
        return;
    const auto exposed = exposing(&cell);
    Q_EMIT control_.OnSetCell(at.col, at.row);
}

// Only cells in the standard colours, or without any, are highlighted; a colour chosen by a
// handler stays visible in the current row.
bool CZqUGCtrl::takesHighlight(const grid::Cell& cell) const {
    const auto standard = [](const QColor& color, const QColor& active, const QColor& inactive) {
        return !color.isValid() || color == active || color == inactive;
    };
    const GridColors& colors = settings.colors;
    return standard(cell.backColor(), colors.activeBack, colors.inactiveBack) &&
           standard(cell.textColor(), colors.activeText, colors.inactiveText);
}

grid::Column& CZqUGCtrl::checkedColumn(int col) {
    check(sheet().hasColumn(col), "col >= 0 && col < m_GI->m_numberCols");
    return sheet().column(col);
}

bool CZqUGCtrl::GetEventFetchDLItems(int col) {
    return checkedColumn(col).fetchesItems || settings.fetchesAllItems;
}

// The cell's own items serve as the start text, which the handlers may change. The answer is kept
// per row and column in the list's buffer, so opening the same list again asks nobody.
grid::ListItems CZqUGCtrl::listItems(grid::Position at, const grid::Cell& cell) {
    grid::ListItems own = GridView::listItems(at, cell);
    if (!GetEventFetchDLItems(at.col))
        return own;
    QString text = DLItemsToText(own);
    const auto ask = [&] { Q_EMIT control_.OnFetchDLItems(at.col, at.row, text); };
    const auto list = listData();
    // Without a list or a source row there is no entry to keep the answer in, so the handlers are
    // asked each time.
    if (!list || RowToZqDsRow(at.row) == datalink::noRow) {
        ask();
    } else if (const auto& fetched = list->GetDtaSrcBuf().entry(at.row).dropListItems; fetched.contains(at.col)) {
        text = fetched.at(at.col);
    } else {
        list->keepingActualRow(ask);
        list->GetDtaSrcBuf().entry(at.row).dropListItems[at.col] = text;
    }
    return TextToDLItems(text);
}

void CZqUGCtrl::notify(grid::CellNotice notice) {
    const auto source = boundSource();
    // The source hears of it before the control's handlers do, and only while editing is allowed.
    if (source && IsAllowEdit())
        source->OnCellTypeNotify(notice);

    const bool chosen = notice.type == grid::cell_type::dropList && notice.changesValue() && workingCell_;
    // For a choice from a drop list the working cell is loaded with the chosen text, so the
    // handlers can read and replace it. Their text then goes into the notice; if they remove it,
    // the chosen one stands.
    if (chosen) {
        workingCell_->clear();
        workingCell_->setText(notice.text);
    }
    Q_EMIT control_.OnCellTypeNotify(notice.type, notice.at.col, notice.at.row, notice.message, notice.value);
    if (chosen && workingCell_->has(grid::property::text))
        notice.text = workingCell_->text();
    // With a source the values come from there, so a redraw is enough; without one the base class
    // handles the notice.
    if (source)
        redraw();
    else
        GridView::notify(notice);
}

// The handlers may refuse first; the list learns of the edit only if it really starts.
bool CZqUGCtrl::mayEdit(grid::Position at) {
    bool allow = true;
    Q_EMIT control_.OnEditStart(at.col, at.row, allow);
    if (const auto list = listData(); list && allow)
        list->OnEditStart(at.row);
    return allow;
}

// The source is asked first, then the handlers; false from either means the edit isn't finished. A
// cancelled edit passes both as well but stores nothing.
bool CZqUGCtrl::editFinishing(grid::Position at, const QString& text, bool cancelled) {
    const auto source = boundSource();
    // The source can also turn `cancelled` on, in which case the edit ends below without
    // OnSetCell.
    if (source && !source->OnEditFinish(at, text, cancelled))
        return false;
    bool cancelFlag = cancelled;
    bool allowChanges = true;
    Q_EMIT control_.OnEditFinish(at.col, at.row, RowToZqDsRow(at.row), text, cancelFlag, allowChanges);
    if (!allowChanges || cancelled)
        return allowChanges;
    if (!source)
        return GridView::editFinishing(at, text, false);
    // The source has already taken the text, so this cell exists only to let the OnSetCell
    // handlers see it.
    grid::Cell written;
    written.setText(text);
    cellStoring(at, written);
    return true;
}

bool CZqUGCtrl::WriteEditToZqDs() {
    if (!isEditing())
        return true;
    const auto source = boundSource();
    check(source != nullptr, isTree() ? "m_treeData" : "m_data");
    bool cancelled = false;
    // Accepted but cancelled counts as not written. The position is that of the editor, which
    // needn't be the current cell.
    const bool written = source->OnEditFinish(editedCell(), editor().text(), cancelled) && !cancelled;
    // After a refusal the user goes on typing, provided the edit is still open.
    if (!written && isEditing())
        editor().setFocus();
    return written;
}

void CZqUGCtrl::focusEntered() {
    Q_EMIT control_.GotFocusGrid();
}

void CZqUGCtrl::focusLeft() {
    Q_EMIT control_.LostFocusGrid();
    // Fetched after the signal, so a source that a handler has just unbound isn't used. A new row
    // still being entered is given up when the focus leaves.
    if (const auto list = listData())
        list->DiscardEditGhostRow();
}

}  // namespace gridctl
