// The control's members for tree mode.
#include "gridctl/checks.h"
#include "gridctl/engine/bound_grid.h"

namespace gridctl {
namespace {

// Passed instead of a row or branch number, it means all of them.
constexpr int all = -1;

// Sets one flag on a single leaf or on all leaves. The pointer to member lets the check box's
// visibility and its state share this code; branches are skipped when all are meant.
void setLeafFlag(CZqUGCtrl& engine, int lTreeCol, bool ZqTreeInfo::*flag, bool value, bool redraw) {
    CZqTreeDtaSrcBuf& rows = engine.treeRows();
    if (lTreeCol != all)
        rows.leaf(lTreeCol).*flag = value;
    for (ZqTreeInfo& info : rows)
        if (lTreeCol == all && !info.bBranch)
            info.*flag = value;
    // Callers that change many rows can leave this off and redraw once at the end.
    if (redraw)
        engine.redraw();
}

// Makes the queries below fail clearly outside tree mode before a layout is read.
TreeLayout layoutOf(const CZqUGCtrl& engine) {
    check(engine.isTree(), "m_treeModus");
    return engine.treeLayout();
}

}  // namespace

// A row outside the tree gives false instead of a failure. Only the flag changes: heights and
// drawing stay until the next refresh.
bool CGridctlCtrl::SetTreeColBranch(int lTreeCol, bool branch) {
    return framed(false, [&] {
        CZqTreeDtaSrcBuf& rows = engine_->treeRows();
        if (rows.contains(lTreeCol))
            rows.GetTreeInfo(lTreeCol).bBranch = branch;
        return rows.contains(lTreeCol);
    });
}

// `nBranch` counts branches, not rows: with a branch in row 0, two leaves and a branch in row 3,
// that last one is branch 1.
void CGridctlCtrl::SetTreeBranchOpen(int nBranch, bool bOpen, bool bRedraw) {
    framed([&] {
        CZqTreeDtaSrcBuf& rows = engine_->treeRows();
        if (nBranch != all)
            rows.branch(nBranch).bOpen = bOpen;
        for (ZqTreeInfo& info : rows)
            if (nBranch == all && info.bBranch)
                info.bOpen = bOpen;
        // A plain redraw wouldn't do, because opening or closing changes which rows have a height.
        if (bRedraw)
            engine_->RefreshTreeRows();
    });
}

bool CGridctlCtrl::GetTreeBranchOpen(int nBranch) {
    return framed(true, [&] { return engine_->treeRows().branch(nBranch).bOpen; });
}

// One character per branch from top to bottom: open, closed, open gives "101".
// SetTreeAllBranchsOpen() takes the same form.
QString CGridctlCtrl::GetTreeAllBranchsOpen() {
    return framed(QString(), [this] {
        QString opens;
        for (const ZqTreeInfo& info : engine_->treeRows())
            if (info.bBranch)
                opens += info.bOpen ? '1' : '0';
        return opens;
    });
}

void CGridctlCtrl::SetTreeAllBranchsOpen(const QString& sOpens) {
    framed([&] {
        CZqTreeDtaSrcBuf& rows = engine_->treeRows();
        // The shorter side ends the loop: "10" on three branches leaves the third as it was. Any
        // character other than '1' closes its branch.
        for (int branch = 0; branch < rows.GetCountBranchs() && branch < sOpens.size(); ++branch)
            rows.branch(branch).bOpen = sOpens[branch] == '1';
        engine_->RefreshTreeRows();
    });
}

// Goes to a value even if its branch is closed, opening that branch on the way.
void CGridctlCtrl::TreeGotoCell(int nTreeCol, int lTreeRow) {
    framed([&] {
        CZqTreeDtaSrcBuf& rows = engine_->treeRows();
        check(engine_->isBound(), "m_treeData && m_ZqTreeDtaSrcBuf");
        check(engine_->treeLayout().GetCountColsValue() >= 1, "lCountColValues >= 1");
        const int head = rows.TreeColToBranchCol(nTreeCol);
        check(head >= 0, "lBranch >= 0");
        // The rows of a closed branch have no height, so the target must be shown before the
        // cursor moves there. A branch that was already open saves the refresh.
        if (!std::exchange(rows.GetTreeInfo(head).bOpen, true))
            engine_->RefreshTreeRows();
        // The tree lies on its side: a tree row is a column of the grid, and a tree column is a
        // row of it.
        engine_->gotoCell({engine_->treeLayout().TreeRowToCol(lTreeRow), nTreeCol});
    });
}

void CGridctlCtrl::SetTreeCBVisible(int lTreeCol, bool bVisible, bool bRedraw) {
    framed([&] { setLeafFlag(*engine_, lTreeCol, &ZqTreeInfo::bCBVisible, bVisible, bRedraw); });
}

bool CGridctlCtrl::GetTreeCBVisible(int lTreeCol) {
    return framed(false, [&] { return engine_->treeRows().leaf(lTreeCol).bCBVisible; });
}

void CGridctlCtrl::SetTreeCBChecked(int lTreeCol, bool bChecked, bool bRedraw) {
    framed([&] { setLeafFlag(*engine_, lTreeCol, &ZqTreeInfo::bCBChecked, bChecked, bRedraw); });
}

bool CGridctlCtrl::GetTreeCBChecked(int lTreeCol) {
    return framed(false, [&] { return engine_->treeRows().leaf(lTreeCol).bCBChecked; });
}

// Tree rows run across the grid, so their number is the layout's number of value columns.
int CGridctlCtrl::GetCountTreeRowsValue() {
    return framed(0, [this] { return layoutOf(*engine_).GetCountColsValue(); });
}

int CGridctlCtrl::ColToTreeRow(int nCol) {
    return framed(-1, [&] { return layoutOf(*engine_).ColToTreeRow(nCol); });
}

// The column decides the section; the row matters only in value columns, where it tells a branch
// from a leaf. Columns beyond the unit give None.
TreeSection CGridctlCtrl::GetTreeSection(int nCol, int lRow) {
    return framed(TreeSection::None, [&] {
        const TreeLayout layout = layoutOf(*engine_);
        if (nCol == TreeLayout::buttonColumn)
            return TreeSection::Button;
        if (nCol == TreeLayout::captionColumn)
            return TreeSection::Caption;
        if (layout.IsColValue(nCol))
            return engine_->treeRows().IsTreeColBranch(lRow) ? TreeSection::BranchValue : TreeSection::Value;
        return nCol == layout.GetColUnit() ? TreeSection::Unit : TreeSection::None;
    });
}

int CGridctlCtrl::TreeColToBranchCol(int lTreeCol) {
    return framed(-1, [&] { return engine_->treeRows().TreeColToBranchCol(lTreeCol); });
}

}  // namespace gridctl
