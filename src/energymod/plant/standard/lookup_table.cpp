/*
 * Sorts a table once on construction and then reads it by bilinear interpolation, first along x in
 * two neighbouring rows and then between these along y. The search in f relies on what the
 * constructor ensures: axes that are ascending and not empty, and rows that match them in size.
 */
#include "energymod/plant/standard/lookup_table.h"

#include "platform/core/error.h"

#include <algorithm>
#include <numeric>

namespace plant {
namespace {

// Gives positions, not values, so that one order can rearrange an axis and its cells alike: {30,
// 10, 20} yields {1, 2, 0}.
std::vector<std::size_t> ascendingOrder(const std::vector<float>& axis) {
    std::vector<std::size_t> order(axis.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, {}, [&](std::size_t index) { return axis[index]; });
    return order;
}

template <class T>
std::vector<T> permuted(const std::vector<T>& values, const std::vector<std::size_t>& order) {
    std::vector<T> result;
    result.reserve(order.size());
    for (std::size_t index : order)
        result.push_back(values[index]);
    return result;
}

/// The two axis entries that a coordinate is read between.
struct Interval {
    std::size_t lower;
    std::size_t upper;
    float width;
    float offset;  ///< of the coordinate from the lower entry

    float blend(float atLower, float atUpper) const {
        // The width is 0 when both ends are the same entry or two entries are equal; dividing by
        // it must be avoided.
        return width == 0 ? atLower : atLower + (atUpper - atLower) / width * offset;
    }
};

Interval locate(const std::vector<float>& axis, float coordinate, bool extrapolate) {
    if (!extrapolate)
        coordinate = std::clamp(coordinate, axis.front(), axis.back());
    const std::size_t last = axis.size() - 1;
    // On the axis {100, 200, 300}, 250 finds upper 2 and lower 1, with width 100 and offset 50.
    // Beyond the last entry the search returns the end, which is brought back to the last index.
    std::size_t upper = std::min<std::size_t>(std::ranges::lower_bound(axis, coordinate) - axis.begin(), last);
    const std::size_t lower = upper == 0 ? 0 : upper - 1;
    // Below the first entry the first interval is extended with a negative offset. An axis with
    // one entry has no interval and stays constant.
    if (upper == 0 && extrapolate && last > 0)
        upper = 1;
    return {lower, upper, axis[upper] - axis[lower], coordinate - axis[lower]};
}

}  // namespace

CInterPol::CInterPol(const LookupTable& table) {
    const bool ragged = std::ranges::any_of(table.rows, [&](const auto& row) { return row.size() != table.x.size(); });
    if (table.x.empty() || table.y.empty() || table.rows.size() != table.y.size() || ragged)
        throw core::Error("CInterPol->data: Die Tabelle ist unvollständig");

    const auto xOrder = ascendingOrder(table.x);
    const auto yOrder = ascendingOrder(table.y);
    // Whole rows move with their y entry here; the cells within each row follow their x entry in
    // the loop below.
    table_ = {permuted(table.x, xOrder), permuted(table.y, yOrder), permuted(table.rows, yOrder)};
    for (auto& row : table_.rows)
        row = permuted(row, xOrder);
}

float CInterPol::f(float x, float y, bool bExtPol) const {
    const Interval alongX = locate(table_.x, x, bExtPol);
    const Interval alongY = locate(table_.y, y, bExtPol);
    const auto inRow = [&](std::size_t row) {
        return alongX.blend(table_.rows[row][alongX.lower], table_.rows[row][alongX.upper]);
    };
    return alongY.blend(inRow(alongY.lower), inRow(alongY.upper));
}

bool CInterPol::bZeroExist() const {
    // The comparison is exact, so tiny values don't count as 0.
    const auto holdsZero = [](const std::vector<float>& values) { return std::ranges::count(values, 0.0f) > 0; };
    return holdsZero(table_.x) || holdsZero(table_.y) || std::ranges::any_of(table_.rows, holdsZero);
}

}  // namespace plant
