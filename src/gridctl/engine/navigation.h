/// Where a key takes the current cell. In a grid that can be edited the keys jump between the cells that take
/// input; in any other they move by rows.
#pragma once

#include "platform/grid/model/sheet.h"

#include <functional>
#include <optional>

namespace gridctl {

struct Navigation {
    using Target = std::optional<grid::Position>;

    const grid::Sheet& sheet;
    std::function<bool(grid::Position)> isReadOnly;
    bool editable;
    int rowsPerPage;

    static bool handles(int key);
    /// Throws for a key that `handles` does not name.
    Target OnKeyAction(int key, Qt::KeyboardModifiers modifiers, grid::Position from) const;

    /// In reading order (`step` 1) or against it (-1), without wrapping. Hidden rows and columns are skipped.
    Target editableCell(grid::Position from, int step) const;
    /// Below or above, in the same column.
    Target editableRow(grid::Position from, int step) const;

private:
    Target editingTarget(int key, Qt::KeyboardModifiers modifiers, grid::Position from) const;
    Target browsingTarget(int key, grid::Position from) const;
    int rowWithin(int row) const;
};

}  // namespace gridctl
