// The control's members for columns and for the look of cells.
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/sources/drop_items.h"

namespace gridctl {
namespace {

void checkGridColumn(const grid::Sheet& sheet, int nColOrTreeCol) {
    check(sheet.hasColumn(nColOrTreeCol), "nColOrTreeCol >= 0 && nColOrTreeCol < m_GI->m_numberCols");
}

void checkNormalMode(const CZqUGCtrl& engine) {
    check(!engine.isTree(), "!m_treeModus");
}

}  // namespace

bool CGridctlCtrl::changeColumnDefault(int nColOrTreeCol, const std::function<void(grid::Cell&)>& change,
                                       std::source_location where) {
    return framed(
        false,
        [&] {
            const bool tree = engine_->isTree();
            if (tree ? !engine_->treeRows().contains(nColOrTreeCol) : !engine_->sheet().hasColumn(nColOrTreeCol))
                return false;
            change(tree ? engine_->treeRows().GetTreeInfo(nColOrTreeCol).cell
                        : engine_->sheet().column(nColOrTreeCol).defaults);
            engine_->redraw();
            return true;
        },
        where);
}

bool CGridctlCtrl::SetColReadOnly(int col, bool state) {
    return framed(false, [&] {
        checkNormalMode(*engine_);
        return changeColumnDefault(col, [state](grid::Cell& cell) { cell.setReadOnly(state); });
    });
}

bool CGridctlCtrl::SetColAlignment(int nColOrTreeCol, int align) {
    return changeColumnDefault(nColOrTreeCol, [align](grid::Cell& cell) { cell.setAlignment(align); });
}

bool CGridctlCtrl::SetColCellType(int nColOrTreeCol, int index) {
    return changeColumnDefault(nColOrTreeCol, [&](grid::Cell& cell) {
        if (!engine_->isTree() && nColOrTreeCol == 0)
            ZQ_UNREACH("Die erste Spalte muss ein Editfeld sein!");
        cell.setType(index);
    });
}

bool CGridctlCtrl::SetColCellTypeEx(int nColOrTreeCol, int type) {
    return changeColumnDefault(nColOrTreeCol, [type](grid::Cell& cell) { cell.setStyle(type); });
}

bool CGridctlCtrl::SetColLabelText(int nColOrTreeCol, const QString& text) {
    return changeColumnDefault(nColOrTreeCol, [&](grid::Cell& cell) {
        cell.setLabel(text);
        if (cell.type() == grid::cell_type::dropList)
            cell.setItems(std::make_shared<CZqDLItems>(TextToDLItems(text)));
    });
}

void CGridctlCtrl::SetColVisible(int nColOrTreeCol, bool bVisible, bool bZqFitToWindow) {
    framed([&] {
        if (engine_->isTree()) {
            engine_->treeRows().GetTreeInfo(nColOrTreeCol).bVisible = bVisible;
            if (bZqFitToWindow)
                engine_->RefreshTreeRows();
            return;
        }
        checkGridColumn(engine_->sheet(), nColOrTreeCol);
        engine_->sheet().setColumnVisible(nColOrTreeCol, bVisible);
        if (bZqFitToWindow)
            engine_->ZqFitToWindow();
        else
            engine_->redraw();
    });
}

bool CGridctlCtrl::GetColVisible(int nColOrTreeCol) {
    return framed(true, [&] {
        if (engine_->isTree())
            return engine_->treeRows().GetTreeInfo(nColOrTreeCol).bVisible;
        checkGridColumn(engine_->sheet(), nColOrTreeCol);
        return engine_->sheet().column(nColOrTreeCol).visible;
    });
}

void CGridctlCtrl::SetColWidthFixed(int col, bool bWidthFixed) {
    framed([&] {
        engine_->checkedColumn(col).widthFixed = bWidthFixed;
        if (running())
            return;
        const QString flags = properties_.AllColsWidthFixed.leftJustified(properties_.CountCols, '0', true);
        store(properties_.AllColsWidthFixed, QString(flags).replace(col, 1, bWidthFixed ? '1' : '0'));
    });
}

bool CGridctlCtrl::GetColWidthFixed(int col) {
    if (running())
        return framed(false, [&] { return engine_->checkedColumn(col).widthFixed; });
    const QString& flags = properties_.AllColsWidthFixed;
    return col >= 0 && col < flags.size() && flags[col] != '0';
}

void CGridctlCtrl::SetEventFetchDLItems(int col, bool bFetchDLItems) {
    framed([&] {
        checkNormalMode(*engine_);
        engine_->checkedColumn(col).fetchesItems = bFetchDLItems;
    });
}

bool CGridctlCtrl::GetEventFetchDLItems(int col) {
    return framed(false, [&] {
        checkNormalMode(*engine_);
        return engine_->GetEventFetchDLItems(col);
    });
}

void CGridctlCtrl::ZqFitToWindow() {
    framed([this] {
        if (properties_.ShowHScroll)
            ZQ_UNREACH("Der Aufruf 'ZqFitToWindow' ist nicht sinnvoll, wenn ShowHScroll = True.");
        engine_->ZqFitToWindow();
    });
}

void CGridctlCtrl::ZqFitRowsHeightNormalMultiLine() {
    framed([this] { engine_->ZqFitRowsHeightNormalMultiLine(); });
}

bool CGridctlCtrl::IsEntireCellTextVisible(int col, int row) {
    return framed(true, [&] { return engine_->IsEntireCellTextVisible({col, row}); });
}

int CGridctlCtrl::GetDefRowHeight() const {
    return engine_->sheet().rows().defaultSize();
}

void CGridctlCtrl::SetZqColors(QColor ActiveControlBackColor, QColor InActiveControlBackColor, QColor ActiveTextColor,
                               QColor InActiveTextColor) {
    // They show as the cells are drawn again.
    engine_->settings.colors = {ActiveControlBackColor, InActiveControlBackColor, ActiveTextColor, InActiveTextColor};
}

void CGridctlCtrl::SetImageList(std::vector<QIcon> ImageList) {
    engine_->settings.imageList = std::move(ImageList);
}

bool CGridctlCtrl::QuickSetIcon(int col, int row, int index) {
    return framed(false, [&] {
        const std::vector<QIcon>& icons = engine_->settings.imageList;
        ZQ_CHECK(index >= 0 && index < std::ssize(icons));
        engine_->redraw();
        return engine_->modify({col, row}, [&](grid::Cell& cell) { cell.setIcon(icons[index]); });
    });
}

bool CGridctlCtrl::QuickSetZqResSrcBitmap(int col, int row, ResourceBitmap nIDResource) {
    return framed(false, [&] {
        engine_->redraw();
        return engine_->modify({col, row}, [&](grid::Cell& cell) { cell.setBitmap(GetZqResSrcBitmap(nIDResource)); });
    });
}

grid::Cell* CGridctlCtrl::cell() const {
    return engine_->workingCell();
}

bool CGridctlCtrl::CellSetZqResSrcBitmap(ResourceBitmap nIDResource) {
    return cell() && framed(false, [&] {
               cell()->setBitmap(GetZqResSrcBitmap(nIDResource));
               return true;
           });
}

bool CGridctlCtrl::CellSetJoinInfo(bool origin, int col, int row) {
    if (cell())
        cell()->setJoin({origin, col, row});
    return cell() != nullptr;
}

std::optional<grid::Join> CGridctlCtrl::CellGetJoinInfo() const {
    return cell() ? cell()->join() : std::nullopt;
}

void CGridctlCtrl::SetHint(const QString& hintString) {
    engine_->settings.hintText = hintString;
}

void CGridctlCtrl::SetTreGrdCursor(datalink::ZqMouseCursor_t_ ZqMouseCursor) {
    framed([&] { engine_->SetTreGrdCursor(ZqMouseCursor); });
}

void CGridctlCtrl::SetCursorArrow() {
    engine_->viewport()->setCursor(engine_->settings.pointer);
}

std::optional<grid::Position> CGridctlCtrl::GetCellFromMouse() const {
    const grid::Hit hit = engine_->hitAt(engine_->viewport()->mapFromGlobal(QCursor::pos()));
    const bool onCell = GetSectionMouseOver() == grid::Section::Cells && hit.section == grid::Section::Cells;
    return onCell ? std::optional(hit.at) : std::nullopt;
}

grid::Section CGridctlCtrl::GetSectionMouseOver() const {
    return engine_->sectionUnderMouse();
}

}  // namespace gridctl
