// The control's members for the data, the selection and the cell editor.
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"
#include "platform/grid/view/cell_editor.h"

namespace gridctl {
void CGridctlCtrl::SetZqCMDatasource(datalink::DatasourcePtr source, bool bEventRowChange) {
    framed([&] { engine_->SetZqCMDatasource(std::move(source), bEventRowChange); });
}

void CGridctlCtrl::ZqRedrawAll(const RedrawOptions& options) {
    framed([&] { engine_->ZqRedrawAll(options); });
}

void CGridctlCtrl::ZqRedrawRow(int row) {
    framed([&] { engine_->ZqRedrawRow(row); });
}

int CGridctlCtrl::RowToZqDsRow(int lRow) {
    return engine_->RowToZqDsRow(lRow);
}

int CGridctlCtrl::GetCurrentZqDsRow() {
    return RowToZqDsRow(engine_->current().row);
}

bool CGridctlCtrl::IsCurrentRowAddNew() {
    return engine_->IsCurrentRowAddNew();
}

// Column, row, top row and row count, parted by blanks: "2 5 3 40" is cell (2, 5) in a sheet of 40
// rows scrolled to row 3. An empty sheet has -1 as its top row.
QString CGridctlCtrl::GetState() {
    const auto [col, row] = engine_->current();
    const int rowCount = engine_->sheet().rowCount();
    return QString("%1 %2 %3 %4").arg(col).arg(row).arg(rowCount > 0 ? engine_->topRow() : -1).arg(rowCount);
}

// Restores what GetState() returned, provided the sheet still has as many rows; otherwise nothing
// happens.
void CGridctlCtrl::SetState(const QString& sState) {
    // Three fields up to a blank each, and the rest.
    std::array<int, 4> fields{};
    QStringView rest(sState);
    for (std::size_t index = 0; index < fields.size(); ++index) {
        // For "2 5 3 40" the first three rounds cut at the blank and leave "5 3 40", "3 40" and
        // "40". The last round doesn't look for a blank and takes the remainder.
        const qsizetype blank = index + 1 < fields.size() ? rest.indexOf(u' ') : -1;
        fields[index] = grid::leadingInteger(blank < 0 ? rest : rest.left(blank));
        rest = blank < 0 ? QStringView() : rest.mid(blank + 1);
    }
    // With another row count the saved numbers could mean other rows, so the state is dropped.
    if (sState.isEmpty() || fields[3] != engine_->sheet().rowCount())
        return;
    framed([&] {
        // Scrolling comes first, so that going to the cell starts from the restored view. The
        // state holds no left column, hence the present one is kept.
        if (fields[2] != engine_->topRow())
            engine_->scrollTo({engine_->leftColumn(), fields[2]});
        engine_->gotoCell({fields[0], fields[1]});
    });
}

int CGridctlCtrl::GetShowSortCol() const {
    return engine_->GetShowSortCol();
}

void CGridctlCtrl::SetShowSortCol(int col) {
    framed([&] { engine_->SetShowSortCol(col); });
}

// Column 0 stands for the whole row. A row that doesn't exist counts as not selected.
bool CGridctlCtrl::IsSelectedRow(int row) const {
    return engine_->sheet().hasRow(row) && engine_->isSelected({0, row});
}

int CGridctlCtrl::GetCountSelectedRows() const {
    int count = 0;
    // running() is part of the loop condition, so design mode always gives 0.
    for (int row = 0; running() && row < engine_->sheet().rowCount(); ++row)
        count += IsSelectedRow(row) ? 1 : 0;
    return count;
}

bool CGridctlCtrl::IsLeastOneRowSelected() const {
    return !engine_->sheet().selection.isEmpty();
}

bool CGridctlCtrl::QuickGetReadOnly(int nCol, int lRow) {
    return framed(false, [&] { return engine_->fetch({nCol, lRow}).readOnly(); });
}

bool CGridctlCtrl::EditInProgress() const {
    return engine_->isEditing();
}

bool CGridctlCtrl::EndEdit() {
    return framed(false, [this] { return engine_->finishEdit(); });
}

// Hands the text to the source without closing the editor itself, unlike EndEdit(). When nothing
// is being edited the engine answers true, as there is nothing left to write.
bool CGridctlCtrl::WriteEditToZqDs() {
    return framed(false, [this] { return engine_->WriteEditToZqDs(); });
}

// An empty variant means that no editor is open, which differs from an open editor with an empty
// text. The check applies even without an open editor.
core::Variant CGridctlCtrl::GetEditValue() {
    return framed(core::Variant(), [this] {
        check(engine_->IsAllowEdit(), "IsAllowEdit()");
        return EditInProgress() ? core::Variant(engine_->editor().text()) : core::Variant();
    });
}

bool CGridctlCtrl::SetEditValue(const core::Variant& vNewValue) {
    return framed(false, [&] {
        check(engine_->IsAllowEdit(), "IsAllowEdit()");
        if (!EditInProgress())
            return false;
        // Only the editor's text changes here; the source sees it when the edit is finished or
        // written.
        engine_->editor().setText(vNewValue.toString());
        return true;
    });
}

// With "cd" selected in "abcdef" this is 2; with nothing selected it is the cursor's position.
// Without an editor it is -1.
int CGridctlCtrl::GetEditSelStart() const {
    if (!EditInProgress())
        return -1;
    const grid::CellEditor& editor = engine_->editor();
    return editor.hasSelectedText() ? editor.selectionStart() : editor.cursorPosition();
}

void CGridctlCtrl::SetEditSelStart(int nNewValue) {
    if (EditInProgress())
        engine_->editor().setCursorPosition(nNewValue);
}

int CGridctlCtrl::GetEditSelLength() const {
    return EditInProgress() ? engine_->editor().selectionLength() : -1;
}

// Selects from the present start, so callers set the start first: start 2 and then length 3
// selects the characters 2 to 4.
void CGridctlCtrl::SetEditSelLength(int nNewValue) {
    if (EditInProgress())
        engine_->editor().setSelection(GetEditSelStart(), nNewValue);
}

void CGridctlCtrl::PostMessageEditCtrl(const QString& characters) {
    // The characters are copied into the closure because they are typed later, after the caller's
    // text may be gone.
    const auto type = [this, characters] {
        // Asked for each character, since typing one may end the edit; the rest is then dropped.
        for (const QChar character : characters)
            if (EditInProgress())
                engine_->editor().type(character.unicode());
    };
    QMetaObject::invokeMethod(
        this, [this, type] { framed(type); }, Qt::QueuedConnection);
}

}  // namespace gridctl
