/// The rows of a grid in tree mode. Each shows one column of the data source and is called a tree column.
///
/// A branch heads the rows down to the next branch. Rows above the first branch belong to none and are never shown.
#pragma once

#include "platform/grid/model/cell.h"

#include <vector>

namespace gridctl {

struct ZqTreeInfo {
    bool bBranch = false;
    bool bOpen = false;
    bool bCBVisible = false;  ///< a check box stands before the caption
    bool bCBChecked = false;
    bool bVisible = true;
    QString sCaption;
    QString sUnit = "Einheit";
    grid::Cell cell;  ///< the defaults of the row's value cells
};

/// The columns of a grid in tree mode: button, caption, one for each row of the data source, unit.
struct TreeLayout {
    static constexpr int buttonColumn = 0;
    static constexpr int captionColumn = 1;
    static constexpr int StartColValues = 2;

    int countCols;

    int GetColUnit() const { return countCols - 1; }
    int GetCountColsValue() const { return GetColUnit() - StartColValues; }
    bool IsColValue(int col) const { return col >= StartColValues && col < GetColUnit(); }
    /// These two throw outside the value columns.
    int ColToTreeRow(int iCol) const;
    int TreeRowToCol(int iRow) const;
};

/// Members throw for a tree column or a branch that does not exist.
class CZqTreeDtaSrcBuf {
public:
    explicit CZqTreeDtaSrcBuf(int countTreeCols) : infos_(std::max(countTreeCols, 0)) {}

    int GetCountTreeCols() const { return static_cast<int>(infos_.size()); }
    bool contains(int lTreeCol) const { return lTreeCol >= 0 && lTreeCol < GetCountTreeCols(); }
    ZqTreeInfo& GetTreeInfo(int lTreeCol);
    /// The same for a row that must be no branch.
    ZqTreeInfo& leaf(int lTreeCol);
    /// By the branch's number.
    ZqTreeInfo& branch(int lBranch);
    /// False for a tree column that does not exist.
    bool IsTreeColBranch(int lTreeCol) const { return contains(lTreeCol) && infos_[lTreeCol].bBranch; }

    int GetCountBranchs() const;
    /// The tree column of the branch at or above; -1 if there is none.
    int TreeColToBranchCol(int lTreeCol) const;
    bool IsTreeColShown(int lTreeCol) const;
    bool IsAnyTreeCBVisible() const;

    auto begin() { return infos_.begin(); }
    auto end() { return infos_.end(); }

private:
    void checkExists(int lTreeCol) const;

    std::vector<ZqTreeInfo> infos_;
};

}  // namespace gridctl
