/*
 * Converts between value columns and rows, and answers questions about branches in one flat list
 * of tree columns. Membership is not stored but found by walking up from a row, so changing
 * bBranch regroups the rows below it.
 */
#include "gridctl/sources/tree_rows.h"

#include "gridctl/checks.h"

namespace gridctl {

// With 6 columns, the values are in 2 to 4 and the unit is in 5, so column 4 gives row 2.
int TreeLayout::ColToTreeRow(int iCol) const {
    check(IsColValue(iCol), "iCol >= StartColValues() && iCol <= EndColValues()");
    return iCol - StartColValues;
}

int TreeLayout::TreeRowToCol(int iRow) const {
    ZQ_CHECK(iRow < GetCountColsValue());
    return iRow + StartColValues;
}

void CZqTreeDtaSrcBuf::checkExists(int lTreeCol) const {
    check(contains(lTreeCol), "lTreeCol >= 0 && lTreeCol < m_lCountTreeCols");
}

ZqTreeInfo& CZqTreeDtaSrcBuf::GetTreeInfo(int lTreeCol) {
    checkExists(lTreeCol);
    return infos_[lTreeCol];
}

ZqTreeInfo& CZqTreeDtaSrcBuf::leaf(int lTreeCol) {
    ZqTreeInfo& info = GetTreeInfo(lTreeCol);
    check(!info.bBranch, "!m_ZqTreeInfo[lTreeCol].bBranch");
    return info;
}

ZqTreeInfo& CZqTreeDtaSrcBuf::branch(int lBranch) {
    ZQ_CHECK(lBranch < GetCountBranchs());
    check(lBranch >= 0, "lTreeCol >= 0");
    // lBranch counts down at branches only: with branches at rows 0 and 3, branch 1 stops at row
    // 3. The checks above ensure that there is a match to dereference.
    return *std::ranges::find_if(infos_, [&](const ZqTreeInfo& info) { return info.bBranch && lBranch-- == 0; });
}

int CZqTreeDtaSrcBuf::GetCountBranchs() const {
    return static_cast<int>(std::ranges::count_if(infos_, &ZqTreeInfo::bBranch));
}

int CZqTreeDtaSrcBuf::TreeColToBranchCol(int lTreeCol) const {
    checkExists(lTreeCol);
    while (lTreeCol >= 0 && !infos_[lTreeCol].bBranch)
        --lTreeCol;
    return lTreeCol;
}

bool CZqTreeDtaSrcBuf::IsTreeColShown(int lTreeCol) const {
    const int head = TreeColToBranchCol(lTreeCol);
    // A visible branch is shown whether open or closed; a visible row below it also needs the
    // branch open.
    return infos_[lTreeCol].bVisible && head >= 0 && (head == lTreeCol || infos_[head].bOpen);
}

bool CZqTreeDtaSrcBuf::IsAnyTreeCBVisible() const {
    return std::ranges::any_of(infos_, &ZqTreeInfo::bCBVisible);
}

}  // namespace gridctl
