// What the mouse and the keyboard do: moving, selecting rows and starting to edit.
#include "gridctl/engine/bound_grid.h"
#include "gridctl/sources/list_source.h"
#include "platform/grid/view/cell_editor.h"
#include "platform/grid/view/characters.h"

#include <QContextMenuEvent>

namespace gridctl {
namespace {

using grid::Position;
using grid::Section;
using grid::character::control;

// Ctrl+M and Ctrl+E count as import and export only while `AllowImportExport` is set. Without it
// the import character is reported like any other, but `characterTyped` still keeps it from
// starting an edit.
constexpr int importCharacter = control('M');
constexpr int exportCharacter = control('E');
/// Belongs to the command that inserts a row.
constexpr int insertCharacter = control('F');
// The column to move to when a row is meant as a whole. It lies outside the data columns, so
// `mayMove` treats a move there as leaving the record even when the row stays the same.
constexpr int wholeRow = -1;
// Sent as column and row when the mouse has left the cells and headings. It differs from -1, which
// already stands for a whole row.
constexpr int noTooltipCell = -2;

/// Behind the editor of a cell where a click does something.
constexpr QColor actionCellColor{128, 255, 255};

bool hasSelectModifier(const grid::Click& click) {
    return click.modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
}

}  // namespace

// The division drops the remainder and the added one makes up for a row that is only partly
// visible: 210 pixels with rows of 20 give 10 + 1 = 11. An area of no height still gives 1, a
// negative height 0. The default row height must not be zero.
int CZqUGCtrl::GetRowsPerPage() const {
    const int height = cellArea().height();
    return height < 0 ? 0 : height / sheet().rows().defaultSize() + 1;
}

// Built anew for each key, so that it works with the present permissions and window height. The
// predicate refers to this grid and must not outlive it.
Navigation CZqUGCtrl::navigation() {
    // A cell covered by a join leads back to the join's first cell, and would trap the keys there.
    const auto skipped = [this](Position at) {
        // Joins matter only in an unbound grid. With a join over columns 2 to 4, column 3 has a
        // range starting at 2 and is skipped, while column 2 itself can be reached.
        return IsCellReadOnly(at) ||
               (!isBound() && at.isData() && sheet().options.joins && sheet().joinedRange(at).start != at);
    };
    return {sheet(), skipped, IsAllowEdit(), GetRowsPerPage()};
}

// Every change of the marked rows by mouse, keyboard or move comes through here. `Keep`, or a
// sheet without multiple selection, leaves the selection alone and only redraws.
void CZqUGCtrl::SelectRow(int row, RowSelection how) {
    grid::Selection& selection = sheet().selection;
    // The row for a new record cannot be selected. Of 10 rows the last selectable index is 8 while
    // rows may be added, and 9 otherwise.
    const int lastSelectable = sheet().rowCount() - (allowAddNew_ ? 2 : 1);
    if (how == RowSelection::Keep || !sheet().options.multiSelect)
        return redraw();
    // Only an extension is pulled back to the last selectable row, so that a drag or "select all"
    // may overshoot. The other modes treat such a row as not selectable.
    if (how == RowSelection::Extend)
        row = std::min(row, lastSelectable);

    const bool selectable = row >= 0 && row <= lastSelectable;
    // A row that cannot be selected clears the selection in every mode that gets this far, even
    // `Add`. For a selectable row `Add` and `Extend` keep what is there.
    if (!selectable || how == RowSelection::Follow || how == RowSelection::Only)
        selection.clear();
    // `Extend` with nothing to extend falls through to `startRows` and begins at this row.
    // `Follow` marks the row only where cells may not be edited.
    if (selectable && how == RowSelection::Extend && selection.isExtending())
        selection.extendRows(row);
    else if (selectable && (how != RowSelection::Follow || !IsAllowEdit()))
        selection.startRows(row);
    UpdateLeastOneRowSelected();
}

void CZqUGCtrl::UpdateLeastOneRowSelected() {
    redraw();
    const bool selected = !sheet().selection.isEmpty();
    // The flag is updated before the signal goes out, so a handler that changes the selection
    // again is compared with the new state. The signal comes only when the answer changes, not for
    // each row.
    if (std::exchange(leastOneRowSelected_, selected) != selected)
        Q_EMIT control_.OnLeastOneRowSelectedChange(selected);
}

// False if the edit could not be finished or the move was refused. A caller that selects rows
// afterwards has to check this.
bool CZqUGCtrl::moveTo(Position at, RowSelection how) {
    // Finishing the edit may reload the grid, which must not see the selection mode of this move.
    if (!finishEdit())
        return false;
    // `moved` picks the mode up while `gotoCell` runs. The rollback restores the old mode even if
    // the move is refused, so it cannot leak into a later one.
    const QScopedValueRollback selecting(selectionOnMove_, how);
    return gotoCell(at);
}

bool CZqUGCtrl::mayMove(Position from, Position to) {
    bool state = true;
    Q_EMIT control_.OnCanMove(from.col, from.row, to.col, to.row, state);
    // Asked only after the handler has agreed, because a refused move must leave the row being
    // entered untouched. Going from column 3 to 4 in row 5 keeps the ghost row; going to column -1
    // of row 5 discards it.
    if (const auto list = listData(); list && state && (from.row != to.row || to.col < 0))
        list->DiscardEditGhostRow();
    return state;
}

void CZqUGCtrl::moved(Position from, Position to) {
    // The mode serves one move only. It is reset before handlers run, so a move they start follows
    // the normal rule.
    SelectRow(to.row, std::exchange(selectionOnMove_, RowSelection::Follow));
    // The source goes to the new row before `announceMove`, so handlers of the change signals find
    // it there already. The list is fetched only now, since a handler called by `SelectRow` may
    // have unbound the grid.
    if (const auto list = listData(); list && from.row != to.row)
        list->SyncActualRow(to.row);
    announceMove(from, to);
    if (isTree() && isBound()) {
        keepTreeCursorUseful();
        redraw();
    }
}

void CZqUGCtrl::announceMove(Position from, Position to) {
    if (from.col != to.col)
        Q_EMIT control_.OnColChange(from.col, to.col);
    if (from.row != to.row)
        Q_EMIT control_.OnRowChange(from.row, to.row, RowToZqDsRow(from.row), RowToZqDsRow(to.row));
    Q_EMIT control_.OnCellChange(from.col, from.row, to.col, to.row);
}

// Corrects the current cell in place, through a reference into the sheet. No `mayMove` or `moved`
// follows and no signal is sent, so the caller has to redraw.
void CZqUGCtrl::keepTreeCursorUseful() {
    Position& at = sheet().current;
    if (!treeRows_->contains(at.row) || at.col < 0)
        return;
    const ZqTreeInfo& info = treeRows_->GetTreeInfo(at.row);
    // A branch holds the cursor on its caption. On other rows the button column is kept only if it
    // shows a check box, and a value column is always kept, even if read-only. Any other read-only
    // column leads to the first value column.
    if (info.bBranch)
        at.col = TreeLayout::captionColumn;
    else if (at.col == TreeLayout::buttonColumn ? !info.bCBVisible
                                                : !treeLayout().IsColValue(at.col) && IsCellReadOnly(at))
        at.col = TreeLayout::StartColValues;
}

void CZqUGCtrl::hitBottom(int rowsPast) {
    Q_EMIT control_.OnHitBottom(sheet().rowCount(), rowsPast, 0);
}

bool CZqUGCtrl::mayScroll(Position from, Position to) {
    bool state = true;
    Q_EMIT control_.OnCanViewMove(from.col, from.row, to.col, to.row, state);
    return state;
}

void CZqUGCtrl::scrolled(Position from, Position to) {
    if (from.col != to.col)
        Q_EMIT control_.OnLeftColChange(from.col, to.col);
    if (from.row != to.row)
        Q_EMIT control_.OnTopRowChange(from.row, to.row);
}

void CZqUGCtrl::cellPressed(const grid::Click& click) {
    // With Shift or Ctrl the current cell stays where it is; `cellClicked` then decides about the
    // rows.
    if (hasSelectModifier(click))
        return;
    // A press on the current cell moves nothing. Where the grid takes input it starts an edit and leaves the
    // marking as it is; a mere list selects the row.
    if (click.at != current())
        gotoCell(click.at);
    else if (!IsAllowEdit())
        SelectRow(click.at.row, RowSelection::Follow);
}

void CZqUGCtrl::clicked(const grid::Click& click) {
    const auto [col, row] = click.at;
    if (click.button == Qt::LeftButton) {
        switch (click.section) {
        case Section::TopHeading: return topHeadingClicked(click);
        case Section::SideHeading: return sideHeadingClicked(click);
        case Section::Corner: return cornerClicked(click);
        default: return cellClicked(click);
        }
    }
    if (click.button != Qt::RightButton)
        return;
    switch (click.section) {
    case Section::TopHeading: Q_EMIT control_.OnTHRClicked(col, row, click.down, click.processed); break;
    case Section::SideHeading: Q_EMIT control_.OnSHRClicked(col, row, click.down, click.processed); break;
    case Section::Corner: Q_EMIT control_.OnCBRClicked(click.down, click.processed); break;
    default:
        // The menu's commands act on the current cell or on the marked rows. A cell outside them becomes current
        // first, as a left press would make it, so that "Löschen" takes what the mouse points at and not the row
        // that happened to be current; where the move is refused, no menu comes.
        if (click.down && !sheet().selection.contains(click.at) && !sheet().joinedRange(click.at).contains(current())) {
            gotoCell(click.at);
            // Compared with the whole join, because going to a covered cell makes the join's first
            // cell current. For a join over columns 2 to 4, a click on column 3 has arrived when
            // column 2 is current.
            if (!sheet().joinedRange(click.at).contains(current()))
                return;
        }
        Q_EMIT control_.OnRClicked(col, row, click.down, click.processed);
    }
}

void CZqUGCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The mouse has been reported as a click already.
    if (event->reason() == QContextMenuEvent::Keyboard)
        guarded([this] { clicked({{Section::Cells, current()}, Qt::RightButton}); });
}

void CZqUGCtrl::doubleClicked(const grid::Click& click) {
    const auto [col, row] = click.at;
    if (click.section == Section::TopHeading) {
        Q_EMIT control_.OnTHDClicked(col, row, click.processed);
    } else if (click.section == Section::Corner) {
        Q_EMIT control_.OnCBDClicked(click.processed);
    } else {
        // A double click on a side heading is reported twice, first as its own signal and then as
        // that of a cell. Top headings and the corner send only their own.
        if (click.section == Section::SideHeading)
            Q_EMIT control_.OnSHDClicked(col, row, click.processed);
        Q_EMIT control_.OnDClicked(col, row, click.processed);
    }
}

void CZqUGCtrl::cellClicked(const grid::Click& click) {
    const Position at = click.at;
    Q_EMIT control_.OnLClicked(at.col, at.row, click.down, click.processed);
    // Press and release are both reported, but only a press that the handler has not claimed goes
    // on to act.
    if (!click.down || click.processed)
        return;
    if (isTree() && at.col == TreeLayout::buttonColumn) {
        toggleTreeRow(at.row);
    } else if (!hasSelectModifier(click)) {
        // The move may have been refused.
        if (sheet().joinedRange(at).contains(current()))
            startEdit(current());
    } else if (!IsAllowEdit()) {
        // Ctrl wins when Shift is held as well. Where cells can be edited, a click with either key
        // selects nothing here.
        SelectRow(at.row, click.modifiers & Qt::ControlModifier ? RowSelection::Add : RowSelection::Extend);
    }
}

// Needs tree mode, which both callers in the input code check first. Rows without tree information
// are ignored.
void CZqUGCtrl::toggleTreeRow(int row) {
    if (!isBound() || !treeRows_->contains(row))
        return;
    ZqTreeInfo& info = treeRows_->GetTreeInfo(row);
    // While any check box of the tree is visible, branches do not open or close this way.
    if (info.bBranch && !treeRows_->IsAnyTreeCBVisible()) {
        info.bOpen = !info.bOpen;
        RefreshTreeRows();
    } else if (!info.bBranch && info.bCBVisible) {
        // Sent as the notice a check box cell would give, carrying the opposite of the present
        // state. The state itself is not changed here, so the change takes the same way as any
        // other cell's.
        notify(
            {grid::cell_type::checkBox, {TreeLayout::buttonColumn, row}, grid::CellNotice::checked, !info.bCBChecked});
    }
}

void CZqUGCtrl::topHeadingClicked(const grid::Click& click) {
    const auto [col, row] = click.at;
    Q_EMIT control_.OnTHLClicked(col, row, click.down, click.processed);
    // Only a heading that reaches down to row -1 sorts. One joined over rows -2 and -1 ends at -1
    // and counts; a caption in row -2 alone does not.
    if (!click.down || !control_.properties().ShowSortRow || sheet().joinedRange(click.at).end.row != -1)
        return;
    bool cancel = false;
    Q_EMIT control_.OnClickSortRow(col, false, cancel);
    // A handler that cancels leaves the sort mark on the column that had it.
    if (!cancel) {
        SetShowSortCol(col);
        redraw();
    }
}

void CZqUGCtrl::sideHeadingClicked(const grid::Click& click) {
    const int row = click.at.row;
    if (click.down) {
        const bool add = click.modifiers & Qt::ControlModifier;
        const bool extend = !add && (click.modifiers & Qt::ShiftModifier);
        // Commands on whole rows count on the source's order.
        if (const auto list = listData(); list && !list->GetDtaSrcBuf().IsIdentity()) {
            list->GetDtaSrcBuf().Clear();
            ZqRedrawAll({});
        }
        // Shift needs a row to start from. With row 3 current and nothing being extended, a Shift
        // click on row 7 first marks 3 and then extends to 3 through 7.
        if (extend && !sheet().selection.isExtending())
            SelectRow(current().row, RowSelection::Only);
        // Ctrl only adds the row: the current cell stays and no edit is finished. Otherwise the
        // move comes first, with `Keep` so that `moved` leaves the marking alone, and a refused
        // move selects nothing further.
        if (add || moveTo({wholeRow, row}, RowSelection::Keep))
            SelectRow(row, add ? RowSelection::Add : extend ? RowSelection::Extend : RowSelection::Only);
    }
    Q_EMIT control_.OnSHLClicked(click.at.col, row, click.down, click.processed);
}

void CZqUGCtrl::cornerClicked(const grid::Click& click) {
    // Selects all rows from the first to the last. The extension is cut back in `SelectRow`, so
    // the row for a new record stays out: 10 rows with adding allowed give 0 to 8.
    if (click.down && moveTo({wholeRow, current().row}, RowSelection::Keep)) {
        SelectRow(0, RowSelection::Only);
        SelectRow(sheet().rowCount() - 1, RowSelection::Extend);
    }
    Q_EMIT control_.OnCBLClicked(click.down, click.processed);
}

void CZqUGCtrl::dragged(const grid::Click& press, int row) {
    // In a grid that takes input a press that drifts is still meant for the cell, unless rows are being
    // selected already.
    const bool overCells = press.section == Section::Cells;
    // `finishEdit` stands last so that a drag which selects nothing does not end the edit.
    if (!sheet().options.multiSelect || (overCells && IsAllowEdit() && !sheet().selection.isExtending()) ||
        !finishEdit())
        return;
    // Begins at the row where the button went down, not where the mouse is now. `Extend` keeps
    // blocks that were marked before.
    if (!sheet().selection.isExtending())
        SelectRow(press.at.row, RowSelection::Extend);
    // Dragging along the side headings takes the current row with the mouse. `Keep` leaves the
    // marking to the call below.
    if (press.section == Section::SideHeading && !hasSelectModifier(press))
        moveTo({wholeRow, row}, RowSelection::Keep);
    SelectRow(row, RowSelection::Extend);
}

datalink::ZqMouseCursor_t_ CZqUGCtrl::cursorFor(Position at) {
    datalink::ZqMouseCursor_t_ cursor = datalink::ZqMouseCursor_Default;
    Q_EMIT control_.OnFetchZqMouseCursor(at.col, at.row, cursor);
    return cursor;
}

// A cursor fixed by `SetTreGrdCursor` goes first, then what the handler names for the cell, then
// the pointer from the settings. While one is fixed the handler is not asked.
void CZqUGCtrl::showCursorFor(const grid::Hit& hit) {
    datalink::ZqMouseCursor_t_ cursor = fixedCursor_;
    if (cursor == datalink::ZqMouseCursor_Default && hit.section == Section::Cells)
        cursor = cursorFor(hit.at);
    viewport()->setCursor(cursor == datalink::ZqMouseCursor_Default ? settings.pointer : mouseCursor(cursor, false));
}

void CZqUGCtrl::SetTreGrdCursor(datalink::ZqMouseCursor_t_ cursor) {
    const bool fixed = cursor != datalink::ZqMouseCursor_Default;
    // Lifting the fixed cursor during an edit gives the editor the cursor of its own cell again.
    editor().setCursor(mouseCursor(fixed || !isEditing() ? cursor : cursorFor(editedCell()), true));
    // Must be set before `showCursorFor`, which reads it.
    fixedCursor_ = cursor;
    showCursorFor(viewport()->underMouse() ? hitAt(viewport()->mapFromGlobal(QCursor::pos())) : grid::Hit{});
}

void CZqUGCtrl::hovered(const grid::Hit& hit) {
    showCursorFor(hit);
    if (hit.section == Section::Cells || hit.section == Section::TopHeading) {
        tooltipShown_ = true;
        grid::Cell cell = fetch(hit.at);
        // The handler sees the hovered cell as `workingCell`. Declared after `cell`, so that the
        // pointer is put back before the copy it points to is gone.
        const auto exposed = exposing(&cell);
        Q_EMIT control_.OnShowZqTooltip(hit.at.col, hit.at.row);
    } else if (std::exchange(tooltipShown_, false)) {
        const auto exposed = exposing(nullptr);
        Q_EMIT control_.OnShowZqTooltip(noTooltipCell, noTooltipCell);
    }
}

QString CZqUGCtrl::hint(const grid::Hit& hit) {
    if (!settings.hints)
        return {};
    if (hit.section == Section::VerticalBar)
        Q_EMIT control_.OnVScrollHint(hit.at.row);
    else if (hit.section == Section::HorizontalBar)
        Q_EMIT control_.OnHScrollHint(hit.at.col);
    else
        Q_EMIT control_.OnHint(hit.at.col, hit.at.row);
    // The handler answers by setting `hintText`, which keeps its value between calls.
    return settings.hintText;
}

bool CZqUGCtrl::keyPressed(const QKeyEvent& event, int character, bool processed) {
    int key = event.key();
    Q_EMIT control_.OnKeyDown(key, processed);
    // A handler can claim the key by setting it to 0, or put another in its place, which is then
    // the one acted on.
    bool used = key == 0 || processed;
    // The tree comes before the general navigation, because on a branch Up and Down need a search
    // of their own.
    if (!used && isTree() && treeKey(key, event.modifiers())) {
        used = true;
    } else if (!used && Navigation::handles(key)) {
        // Returns at once, so a key that `Navigation` handles does not reach `characterTyped`.
        return navigate(key, event.modifiers());
    } else if (!used) {
        switch (key) {
        case Qt::Key_Delete:
            if (startEdit(current()))
                editor().del();
            // Counts as used even if the cell refuses the edit.
            used = true;
            break;
        case Qt::Key_F2:
            startEdit(current());
            activateCurrentCell();
            used = true;
            break;
        case Qt::Key_F1: used = askHelp(); break;
        default: break;
        }
    }
    // Every character is reported, also one that the cell or the key itself has used already.
    return (character != 0 && characterTyped(character, used)) || used;
}

bool CZqUGCtrl::navigate(int key, Qt::KeyboardModifiers modifiers) {
    const bool tabs = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool enters = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Ctrl+Tab is the way out of a long grid.
    if (tabs && (modifiers & Qt::ControlModifier))
        return focusNextPrevChild(key == Qt::Key_Tab);
    // The key is swallowed when the edit cannot be finished, so neither the cell nor the focus
    // changes.
    if (!finishEdit())
        return true;

    const bool extending = (modifiers & Qt::ShiftModifier) && !tabs && !enters && sheet().options.multiSelect;
    // The first Shift+Down marks only the current row, without moving. From row 4 the first press
    // marks 4, and the second goes to 5 and marks 4 to 5.
    if (extending && (key == Qt::Key_Up || key == Qt::Key_Down) && !sheet().selection.isExtending()) {
        SelectRow(current().row, RowSelection::Only);
        return true;
    }
    if (const Navigation::Target target = navigation().OnKeyAction(key, modifiers, current())) {
        const int newRow = sheet().rowCount() - 1;
        // With 10 rows, Tab from row 8 that would land in row 9 leaves the grid instead. Once the
        // cursor is in row 9, Tab moves on as usual.
        if (key == Qt::Key_Tab && tabLeavesBeforeNewRow_ && allowAddNew_ && current().row < newRow &&
            target->row == newRow)
            return focusNextPrevChild(true);
        moveTo(*target, extending && sheet().selection.isExtending() ? RowSelection::Extend : RowSelection::Follow);
        return true;
    }
    // Where cells cannot be edited and the keys find no cell to go to, Left and Right scroll by
    // one column.
    if (!IsAllowEdit() && horizontalBarAllowed() && (key == Qt::Key_Left || key == Qt::Key_Right))
        scrollTo({leftColumn() + (key == Qt::Key_Left ? -1 : 1), topRow()});
    // With nowhere to go Tab leaves the grid, and in a mere list Enter is the dialog's.
    return !tabs && (!enters || IsAllowEdit());
}

bool CZqUGCtrl::treeKey(int key, Qt::KeyboardModifiers modifiers) {
    const int row = current().row;
    const bool onBranch = treeRows_->IsTreeColBranch(row);
    if (onBranch && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        // The caption column has no cell that takes input: go on among the values, or else to the next branch.
        const int step = key == Qt::Key_Up ? -1 : 1;
        // The search starts as if the cursor stood in the first value column of this row, and
        // without modifiers.
        if (const Navigation::Target target = navigation().OnKeyAction(key, {}, {TreeLayout::StartColValues, row}))
            return gotoCell(*target);
        int branch = row + step;
        // Branches hidden inside a closed one are passed over.
        while (treeRows_->contains(branch) &&
               !(treeRows_->IsTreeColBranch(branch) && treeRows_->IsTreeColShown(branch)))
            branch += step;
        if (treeRows_->contains(branch))
            gotoCell({TreeLayout::captionColumn, branch});
        // Used even when there is no further branch; the cursor then stays.
        return true;
    }
    // Space toggles on a branch and in the button column; elsewhere it needs Ctrl, so that a plain
    // Space can still be typed into a value.
    const bool toggles = key == Qt::Key_Space &&
                         ((modifiers & Qt::ControlModifier) || onBranch || current().col == TreeLayout::buttonColumn);
    if (toggles)
        toggleTreeRow(row);
    return toggles;
}

bool CZqUGCtrl::characterTyped(int character, bool processed) {
    // Import and export go ahead even if the key was claimed before, and are not reported through
    // `OnCharDown`.
    if (control_.properties().AllowImportExport && (character == importCharacter || character == exportCharacter)) {
        if (character == importCharacter)
            Q_EMIT control_.OnImport();
        else
            Q_EMIT control_.OnExport();
        return true;
    }
    Q_EMIT control_.OnCharDown(character, processed);
    // Escape is reported but not claimed here, so whether it counts as used depends on
    // `keyPressed` alone.
    if (character == grid::character::escape)
        return false;
    // `keyPressed` passes no zero, so a zero here means that the handler has taken the character
    // away. Import and insert characters belong to commands and must not open an editor.
    if (!processed && character != 0 && character != importCharacter && character != insertCharacter)
        startEdit(current(), character);
    return true;
}

void CZqUGCtrl::activateCurrentCell() {
    // The position is taken before the edit is finished, since finishing may reload the grid.
    // Nothing is sent if the edit cannot be finished or the current row is a heading.
    if (const Position at = current(); finishEdit() && at.row >= 0)
        Q_EMIT control_.OnDClicked(at.col, at.row, false);
}

bool CZqUGCtrl::askHelp() {
    bool handled = false;
    Q_EMIT control_.OnHelp(handled);
    return handled;
}

void CZqUGCtrl::editorOpened() {
    const datalink::ZqMouseCursor_t_ cursor = cursorFor(editedCell());
    QPalette colors = palette();
    // The colour depends on the cell's own cursor, even while another is fixed for the whole grid.
    // The palette starts from the grid's each time, so nothing remains from the cell edited
    // before.
    if (cursor != datalink::ZqMouseCursor_Default) {
        colors.setColor(QPalette::Base, actionCellColor);
        colors.setColor(QPalette::Text, Qt::black);
    }
    editor().setPalette(colors);
    editor().setCursor(mouseCursor(fixedCursor_ == datalink::ZqMouseCursor_Default ? cursor : fixedCursor_, true));
}

void CZqUGCtrl::editorCharacter(int& character) {
    Q_EMIT control_.OnEditVerify(editedCell().col, editedCell().row, character);
}

// False leaves the key to the editor. F1 is announced first and a handler can stop it by setting
// it to 0; F2 is not announced.
bool CZqUGCtrl::editorKey(const QKeyEvent& event) {
    int key = event.key();
    if (key != Qt::Key_F1 && key != Qt::Key_F2)
        return false;
    if (key == Qt::Key_F1) {
        Q_EMIT control_.OnKeyDown(key, false);
        if (key == 0)
            return true;
    }
    // F1 does what F2 does, and asks for help besides.
    activateCurrentCell();
    // Tests the event and not `key`, which the handler may have changed.
    if (event.key() == Qt::Key_F1)
        askHelp();
    return true;
}

// The target is worked out first, so the handler of `OnEditContinue` learns where the cursor would
// go and can refuse. With no target the cursor stays and nothing is asked.
void CZqUGCtrl::editLeftBy(const QKeyEvent& event) {
    const Position from = current();
    const Navigation::Target target = navigation().OnKeyAction(event.key(), event.modifiers(), from);
    if (!target)
        return;
    bool allow = true;
    Q_EMIT control_.OnEditContinue(from.col, from.row, target->col, target->row, allow);
    if (allow)
        gotoCell(*target);
}

}  // namespace gridctl
