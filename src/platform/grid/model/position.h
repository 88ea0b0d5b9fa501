/// Addresses in a sheet. Data cells count from 0; heading rows and columns count outwards from -1.
#pragma once

#include <algorithm>

namespace grid {

struct Position {
    int col = 0;
    int row = 0;

    bool isData() const { return col >= 0 && row >= 0; }
    bool operator==(const Position&) const = default;
};

/// A rectangle of cells, both corners included.
struct Range {
    Position start;
    Position end;

    /// From any two opposite corners.
    static Range between(Position a, Position b) {
        return {{std::min(a.col, b.col), std::min(a.row, b.row)}, {std::max(a.col, b.col), std::max(a.row, b.row)}};
    }

    bool contains(Position cell) const {
        return cell.col >= start.col && cell.col <= end.col && cell.row >= start.row && cell.row <= end.row;
    }

    /// Row by row. A range that ends before it starts has no cells.
    template <class Visit>
    void forEach(Visit&& visit) const {
        for (int row = start.row; row <= end.row; ++row)
            for (int col = start.col; col <= end.col; ++col)
                visit(Position{col, row});
    }

    bool operator==(const Range&) const = default;
};

}  // namespace grid
