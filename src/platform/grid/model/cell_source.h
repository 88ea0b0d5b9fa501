/// Where a sheet's cells come from.
#pragma once

#include "platform/grid/model/cell.h"
#include "platform/grid/model/position.h"

#include <map>

namespace grid {

/// Only reading is required; a source answers false to the changes that it does not offer.
class CellSource {
public:
    virtual ~CellSource() = default;

    /// Lays what the source knows about a cell, headings included, over `cell`. False if it knows nothing.
    virtual bool read(Position at, Cell& cell) = 0;

    virtual bool write(Position, const Cell&) { return false; }
    virtual bool erase(Position) { return false; }
    virtual bool insertRow(int) { return false; }
    virtual bool deleteRow(int) { return false; }
    virtual bool insertColumn(int) { return false; }
    virtual bool deleteColumn(int) { return false; }
    /// Puts the first `rowCount` rows in the order of one column.
    virtual bool sort(int /*col*/, Qt::SortOrder, int /*rowCount*/) { return false; }
};

/// Keeps every written cell whole. Each sheet has one, which serves while no other source is set.
class MemorySource : public CellSource {
public:
    bool read(Position at, Cell& cell) override;
    bool write(Position at, const Cell& cell) override;
    bool erase(Position at) override;
    bool insertRow(int row) override;
    bool deleteRow(int row) override;
    bool insertColumn(int col) override;
    bool deleteColumn(int col) override;
    /// Stable. Numbers go by value and before texts, texts by the language's alphabet, empty cells last.
    bool sort(int col, Qt::SortOrder order, int rowCount) override;

private:
    using Row = std::map<int, Cell>;
    std::map<int, Row> rows_;
};

}  // namespace grid
