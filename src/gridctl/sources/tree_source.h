/// A data source as the grid shows it in tree mode. All its values are held here between reloads.
#pragma once

#include "gridctl/sources/bound_source.h"
#include "gridctl/sources/tree_rows.h"

#include <QFont>

namespace gridctl {

class CZqTreeDtaSrc : public BoundSource {
public:
    /// Reads the values, and gives the grid's tree rows their captions and units from the two header rows.
    CZqTreeDtaSrc(CZqUGCtrl& grid, datalink::DatasourcePtr source);

    bool read(grid::Position at, grid::Cell& cell) override;
    bool OnEditFinish(grid::Position at, const QString& text, bool& cancelled) override;
    void OnCellTypeNotify(const grid::CellNotice& notice) override;

    void ReadAllValues();
    const QFont& GetBoldFont() const { return *boldFont_; }

private:
    void readButton(const ZqTreeInfo& info, grid::Cell& cell) const;
    std::optional<core::Variant> valueAt(grid::Position at) const;
    void UpdateCellValue(grid::Position at, core::Variant value);
    void updateTreeValue(grid::Position at, core::Variant value);

    std::vector<datalink::RowValues> values_;  ///< by tree row
    std::shared_ptr<QFont> boldFont_;
    const QIcon openBox_, closedBox_;
};

}  // namespace gridctl
