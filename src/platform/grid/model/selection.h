/// The selected cells of a sheet, as a list of blocks of which the last can still be extended.
#pragma once

#include "platform/grid/model/position.h"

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

private:
    std::vector<Range> blocks_;
    std::optional<int> anchorRow_;
};

}  // namespace grid
