/// Two linear equations in two unknowns, with the degenerate cases told apart.
#pragma once

#include <cstdint>

namespace corelib::ZqFloat_t_ {

/// Values up to this magnitude count as zero.
inline constexpr float epsilon = 1e-6f;

enum class Solution : std::int16_t {
    None = 0,
    Unique = 1,
    AnyX = 2,     ///< y is fixed; x is given as 0
    AnyY = 3,     ///< x is fixed; y is given as 0
    AnyPair = 4,  ///< both are given as 0
    Line = 5,     ///< x and y are where the line of solutions meets the axes
};

/// Solves c·x + d·y = a and e·x + f·y = b. Without a solution, x and y mean nothing.
Solution solve(float a, float b, float c, float d, float e, float f, float& x, float& y);

}  // namespace corelib::ZqFloat_t_
