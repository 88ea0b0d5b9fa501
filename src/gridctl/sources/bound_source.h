/// What the grid's two views of a data source share: how values become cells, and how input becomes values.
#pragma once

#include "datalink/source/source_types.h"
#include "platform/grid/cells/cell_type.h"
#include "platform/grid/model/cell_source.h"

namespace gridctl {

class CZqUGCtrl;

/// A drop list stands for its item's number, a check box for a Boolean or, grayed, for the number 2.
/// Everything else travels as text.
class BoundSource : public grid::CellSource {
public:
    BoundSource(CZqUGCtrl& grid, datalink::DatasourcePtr source) : grid_(grid), source_(std::move(source)) {}

    /// Writes typed text. False keeps the editor open; `cancelled` is set if nothing was written against the user's
    /// wish.
    virtual bool OnEditFinish(grid::Position at, const QString& text, bool& cancelled) = 0;
    /// Writes a list choice or a check state.
    virtual void OnCellTypeNotify(const grid::CellNotice& notice) = 0;

    /// Throws: rows are deleted in the data source.
    bool deleteRow(int row) override;

protected:
    /// `cell` arrives with its column's defaults or without, so those come apart.
    void VariantToCell(grid::Position at, const core::Variant& value, grid::Cell& cell, const grid::Cell& defaults);
    core::Variant CellToVariant(grid::Position at, const grid::Cell& cell);
    /// Throws for a cell type that reports no value.
    static core::Variant ParamToVariant(const grid::CellNotice& notice);
    /// "(Spalte c, Zeile r)", for messages.
    static QString GetCellPosText(grid::Position at);

    CZqUGCtrl& grid_;
    const datalink::DatasourcePtr source_;

private:
    void complain(grid::Position at, const QString& text);
};

}  // namespace gridctl
