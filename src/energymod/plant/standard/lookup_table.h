/// Tables over two parameters, and the bilinear interpolation in them.
#pragma once

#include <vector>

namespace plant {

struct LookupTable {
    std::vector<float> x;
    std::vector<float> y;
    std::vector<std::vector<float>> rows;  ///< one per entry of `y`, with one value per entry of `x`
};

/// Keeps its own copy of a table, with both axes ascending.
class CInterPol {
public:
    /// The axes may come in any order. Throws if the table is empty or ragged.
    explicit CInterPol(const LookupTable& table);

    /// A point outside the table takes the value at the nearest edge; with `bExtPol` the outermost
    /// interval is extended instead.
    float f(float x, float y, bool bExtPol = false) const;

    /// A value or an axis entry is 0.
    bool bZeroExist() const;

private:
    LookupTable table_;
};

}  // namespace plant
