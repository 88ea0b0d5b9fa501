/// The selected cells of a sheet, as a list of blocks of which the last can still be extended.
#pragma once

#include "platform/grid/model/position.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace grid {

class Selection {
public:
    /// The end column of a block of whole rows.
    static constexpr int lastColumn = std::numeric_limits<int>::max() - 1;

    bool isEmpty() const { return blocks_.empty(); }
    const std::vector<Range>& blocks() const { return blocks_; }
    bool contains(Position cell) const {
        return std::ranges::any_of(blocks_, [cell](const Range& block) { return block.contains(cell); });
    }

    void clear() {
        blocks_.clear();
        anchorRow_.reset();
    }

    void add(Range block) {
        blocks_.push_back(Range::between(block.start, block.end));
        anchorRow_.reset();
    }

    /// Adds a block of one whole row, which `extendRows` then stretches.
    void startRows(int row) {
        add({{0, row}, {lastColumn, row}});
        anchorRow_ = row;
    }

    bool isExtending() const { return anchorRow_.has_value(); }

    void extendRows(int row) {
        if (anchorRow_)
            blocks_.back() = Range::between({0, *anchorRow_}, {lastColumn, row});
    }

    /// Drops what lies in rows from `count` on, which a sheet that shrinks no longer has: a row that comes back later
    /// comes back unmarked.
    void keepRowsBefore(int count) {
        std::erase_if(blocks_, [count](const Range& block) { return block.start.row >= count; });
        for (Range& block : blocks_)
            block.end.row = std::min(block.end.row, count - 1);
        if (anchorRow_ && *anchorRow_ >= count)
            anchorRow_.reset();
    }

private:
    std::vector<Range> blocks_;
    std::optional<int> anchorRow_;
};

}  // namespace grid
