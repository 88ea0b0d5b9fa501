/*
 * Finds out first which of the four coefficients count as zero and takes a ready formula for each
 * such pattern; only when none is zero does it eliminate an unknown. A pattern that leaves an
 * equation without unknowns also checks that its right side is zero, and otherwise reports that
 * there is no solution.
 */
#include "corelib/math/linear_system.h"

#include <cmath>

namespace corelib::ZqFloat_t_ {
namespace {

bool isZero(float value) {
    return std::abs(value) <= epsilon;
}

struct Result {
    Solution kind;
    float x;
    float y;
};

/// `kind`, provided that what the equations leave over is zero.
Solution unlessLeft(float rest, Solution kind) {
    return isZero(rest) ? kind : Solution::None;
}

// Solves the second equation for y and puts that into the first, so c, d and f must not be zero.
// For x + y = 3 and x - y = 1 the coefficient becomes 2 and the right side 4, which gives x = 2
// and y = (1 - 2) / -1 = 1.
Result eliminate(float a, float b, float c, float d, float e, float f) {
    const float coefficient = c - e * d / f;
    const float rightSide = a - d * b / f;
    if (std::abs(coefficient) < epsilon)
        return {std::abs(rightSide) < epsilon ? Solution::Line : Solution::None, a / c, a / d};
    const float x = rightSide / coefficient;
    return {Solution::Unique, x, (b - e * x) / f};
}

Result classify(float a, float b, float c, float d, float e, float f) {
    using enum Solution;
    // One bit for each coefficient that is not zero.
    constexpr int C = 8, E = 4, D = 2, F = 1;
    switch ((isZero(c) ? 0 : C) | (isZero(e) ? 0 : E) | (isZero(d) ? 0 : D) | (isZero(f) ? 0 : F)) {
    case 0: return {isZero(a) ? unlessLeft(b, AnyPair) : None, 0, 0};
    case F: return {unlessLeft(a, AnyX), 0, b / f};
    case D: return {unlessLeft(b, AnyX), 0, a / d};
    // Both equations fix y, so they must agree: 2y = 6 and 3y = 9 both give 3 and leave nothing
    // over.
    case D | F: return {unlessLeft(a / d - b / f, AnyX), 0, a / d};
    case E: return {unlessLeft(a, AnyY), b / e, 0};
    case E | F: return {unlessLeft(a, Line), b / e, b / f};
    case E | D: return {Unique, b / e, a / d};
    case E | D | F: return {Unique, (b - f * (a / d)) / e, a / d};
    case C: return {unlessLeft(b, AnyY), a / c, 0};
    case C | F: return {Unique, a / c, b / f};
    case C | D: return {unlessLeft(b, Line), a / c, a / d};
    case C | D | F: return {Unique, (a - d * (b / f)) / c, b / f};
    case C | E: return {unlessLeft(a / c - b / e, AnyY), a / c, 0};
    case C | E | F: return {Unique, a / c, (b - e * (a / c)) / f};
    case C | E | D: return {Unique, b / e, (a - c * (b / e)) / d};
    default: return eliminate(a, b, c, d, e, f);
    }
}

}  // namespace

Solution solve(float a, float b, float c, float d, float e, float f, float& x, float& y) {
    const Result result = classify(a, b, c, d, e, f);
    x = result.x;
    y = result.y;
    return result.kind;
}

}  // namespace corelib::ZqFloat_t_
