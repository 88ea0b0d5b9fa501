/*
 * Shows a data source turned on its side: each value column of the grid is one source row, and
 * each tree row is one source column. The constructor copies all source rows into values_ and
 * labels the tree rows from the source's headers, and read then paints cells from that copy
 * without asking the source. Edited text and changed cells both go through UpdateCellValue to
 * updateTreeValue, which writes to the source and then refreshes the copy from it.
 */
#include "gridctl/sources/tree_source.h"

#include "datalink/source/datasource.h"
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"

namespace gridctl {
namespace {

constexpr int captionHeader = 0;
constexpr int unitHeader = 1;

}  // namespace

CZqTreeDtaSrc::CZqTreeDtaSrc(CZqUGCtrl& grid, datalink::DatasourcePtr source)
    : BoundSource(grid, std::move(source)), boldFont_(std::make_shared<QFont>(grid.font())),
      openBox_(expanderPicture(true)), closedBox_(expanderPicture(false)) {
    boldFont_->setBold(true);
    ReadAllValues();
    // A source with fewer columns or header rows than asked for yields an empty string, so with a
    // single header row the tree rows get captions but blank units.
    const auto header = [this](int col, int row) {
        return col < source_->GetCountCols() && row < source_->GetHeaderCountRows()
                   ? source_->GetHeaderCaption(col, row)
                   : QString();
    };
    int treeCol = 0;
    for (ZqTreeInfo& info : grid_.treeRows()) {
        info.sCaption = header(treeCol, captionHeader);
        info.sUnit = header(treeCol++, unitHeader);
    }
}

void CZqTreeDtaSrc::ReadAllValues() {
    const int count = source_->GetCountRows();
    // The grid's tree layout must already have one value column per source row, because
    // ColToTreeRow turns a grid column into an index of values_.
    check(grid_.treeLayout().GetCountColsValue() == count,
          "m_pZqTreeDtaSrcBuf->GetCountColsValue() == (*m_pZqDatasource)->GetCountRows()");
    // Collected in a local vector first, so that an exception halfway leaves the earlier values in
    // place.
    std::vector<datalink::RowValues> values;
    for (int row = 0; row < count; ++row)
        values.push_back(source_->GetRowValues(row));
    values_ = std::move(values);
}

std::optional<core::Variant> CZqTreeDtaSrc::valueAt(grid::Position at) const {
    const int treeRow = grid_.treeLayout().ColToTreeRow(at.col);
    // Tests the upper bounds only; read calls this after it has made sure that the column is a
    // value column and the row exists.
    if (treeRow >= std::ssize(values_) || at.row >= std::ssize(values_[treeRow]))
        return std::nullopt;
    return values_[treeRow][at.row];
}

bool CZqTreeDtaSrc::read(grid::Position at, grid::Cell& cell) {
    if (at.col < 0 || !grid_.treeRows().contains(at.row))
        return false;
    const ZqTreeInfo& info = grid_.treeRows().GetTreeInfo(at.row);
    const TreeLayout layout = grid_.treeLayout();
    // Cleared up front, since a branch's unit and value cells match no case below and must show
    // blank.
    cell.setText({});
    if (at.col == TreeLayout::buttonColumn) {
        readButton(info, cell);
    } else if (at.col == TreeLayout::captionColumn) {
        cell.setText(info.sCaption);
    } else if (!info.bBranch && at.col == layout.GetColUnit()) {
        cell.setText(info.sUnit);
        cell.setAlignment(grid::align::center);
    } else if (!info.bBranch && layout.IsColValue(at.col)) {
        // The row's own cell serves as the template and stays as the result when there is no
        // value. It replaces the whole cell, so borders and fonts are set only after it.
        cell = info.cell;
        if (const std::optional<core::Variant> value = valueAt(at))
            VariantToCell(at, *value, cell, info.cell);
    }

    if (info.bBranch) {
        // One bar across the grid.
        cell.setFont(boldFont_);
        cell.setBackColor(grid_.palette().color(QPalette::Window));
        cell.setBorder(grid::border::bottom);
    } else {
        cell.setBorder(grid::border::bottom | (at.col == TreeLayout::buttonColumn ? 0 : grid::border::right));
    }
    return true;
}

void CZqTreeDtaSrc::readButton(const ZqTreeInfo& info, grid::Cell& cell) const {
    // A branch shows its open or closed box only while no tree row has a visible check box; both
    // use the same column.
    if (info.bBranch && !grid_.treeRows().IsAnyTreeCBVisible()) {
        cell.setBitmap(info.bOpen ? openBox_ : closedBox_);
    } else if (!info.bBranch && info.bCBVisible) {
        cell.setType(grid::cell_type::checkBox);
        cell.setNumber(info.bCBChecked ? grid::check_state::on : grid::check_state::off);
    }
}

bool CZqTreeDtaSrc::OnEditFinish(grid::Position at, const QString& text, bool& cancelled) {
    grid::Cell shown;
    // Compares with the text as shown, so leaving a cell untouched writes nothing: a value 3.14159
    // displayed as "3.14" is not cut to 3.14.
    if (!cancelled && grid_.treeLayout().IsColValue(at.col) && read(at, shown) && shown.text() != text)
        UpdateCellValue(at, source_->FormatInput(at.row, text));
    return true;
}

void CZqTreeDtaSrc::OnCellTypeNotify(const grid::CellNotice& notice) {
    if (!notice.changesValue())
        return;
    if (notice.at.col == TreeLayout::buttonColumn) {
        // The tick is kept in the tree row alone and is not written to the source.
        grid_.treeRows().leaf(notice.at.row).bCBChecked = notice.value != 0;
        grid_.redraw();
    } else if (grid_.treeLayout().IsColValue(notice.at.col)) {
        UpdateCellValue(notice.at, ParamToVariant(notice));
    }
}

void CZqTreeDtaSrc::UpdateCellValue(grid::Position at, core::Variant value) {
    const auto updating = grid_.updating();
    grid_.control().inChangeScope([&] { updateTreeValue(at, value); });
}

void CZqTreeDtaSrc::updateTreeValue(grid::Position at, core::Variant value) {
    const int lZqDsRow = grid_.treeLayout().ColToTreeRow(at.col);
    bool cancel = false;
    // A slot that sets cancel ends the edit here, with source, copy and display unchanged and no
    // OnAfterUpdate.
    Q_EMIT grid_.control().OnBeforeUpdate(at.col, at.row, false, lZqDsRow, cancel, value);
    if (cancel)
        return;

    // Only the edited column carries a value; the others stay default variants.
    datalink::RowValues values(source_->GetCountCols());
    values.at(at.row) = std::move(value);
    // The answer is the row's number after writing. If row 2 is edited and 5 comes back, the order
    // has changed and everything is read again; with 2 or noRow, row 2 alone is.
    const int written = source_->SetRowValues(lZqDsRow, std::move(values), false);
    // The answer does not tell whether the value was stored, so the cells show what the source has now.
    if (written != datalink::noRow && written != lZqDsRow)
        ReadAllValues();
    else
        values_.at(lZqDsRow) = source_->GetRowValues(lZqDsRow);
    grid_.redraw();
    Q_EMIT grid_.control().OnAfterUpdate(at.col, at.row, false, written == datalink::noRow ? lZqDsRow : written);
}

}  // namespace gridctl
