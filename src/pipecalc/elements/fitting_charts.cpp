/*
 * Turns the ratios of one fitting branch into its ζ. fittingZeta screens the kind and the opening
 * numbers, then teeZeta or crossZeta picks a chart by the regime and by the way from input to
 * opening. The interp functions read that chart, linearly along a curve and then linearly between
 * the two curves nearest in key. The tables are constant and nothing is kept between calls, so the
 * order of calls does not matter.
 */
#include "pipecalc/elements/fitting_charts.h"

#include "corelib/errors/exception.h"
#include "pipecalc/records/element_types.h"

#include <algorithm>
#include <cmath>

namespace pipecalc {
namespace {

// clang-format off
constexpr RcChartRow chart1[]{
    {0.6, 0.4, 1.6, 5, {0, 0, 2, 1, 0.5, 0.25, 0.3, 0.4, 0.8, 0, 0}},
    {0.8, 0.4, 1.6, 5, {0, 0, 1.6, 0.8, 0.25, 0, 0.1, 0.25, 0.4, 0, 0}},
    {1, 0, 2, 5, {12, 6, 1, 0.25, 0, 0, 0, 0, 0, 0, 0}},
};
// A chart with a single curve has key 0, which is not used in reading it. Points outside min·scale
// … max·scale are fillers: here 0.4·5 = 2, so the two leading zeros are not read.
constexpr RcChartRow chart2[]{{0, 0.4, 2, 5, {0, 0, 8, 3, 1.8, 1.6, 0.9, 0.7, 0.6, 0.45, 0.4}}};
constexpr RcChartRow chart3[]{{0, 0.6, 2, 5, {0, 0, 0, 4, 2.5, 1.9, 1.7, 1.5, 1.45, 1.4, 1.35}}};
constexpr RcChartRow chart4[]{{0, 0, 0.8, 10, {6, 4.8, 3.8, 2.8, 2, 1.25, 0.75, 0.4, 0.2, 0, 0}}};
constexpr RcChartRow chart5[]{{0, 0.2, 1, 10, {0, 0, 12, 7, 3.75, 2, 1.2, 0.75, 0.3, 0.2, 0}}};
constexpr RcChartRow chart6[]{
    {0.2, 0.3, 1, 10, {0, 0, 0, 8, 1.8, 1, 0.75, 0.75, 0.8, 0.85, 1}},
    {0.4, 0.3, 1, 10, {0, 0, 0, 8, 2, 1.25, 1, 0.8, 0.8, 0.85, 1}},
    {0.6, 0.3, 1, 10, {0, 0, 0, 8, 2.75, 1.75, 1.3, 1.1, 1, 1, 1.1}},
    {0.7, 0.3, 1, 10, {0, 0, 0, 8, 3.5, 2.1, 1.8, 1.25, 1.2, 1.2, 1.3}},
    {0.8, 0.3, 1, 10, {0, 0, 0, 10, 4.2, 3.8, 2, 1.7, 1.4, 1.4, 1.4}},
    {1, 0.3, 1, 10, {0, 0, 0, 12, 8, 5, 3.6, 2.8, 2.25, 2, 2}},
};
// ζ can be negative here and in charts 9 to 11, so callers must not take the result for a
// magnitude.
constexpr RcChartRow chart7[]{
    {0.2, 0, 1, 10, {-2, 0.75, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.4, 0, 1, 10, {-3.5, -0.5, 0.75, 0.9, 1, 1, 1, 1, 1, 1, 1}},
    {0.5, 0.1, 1, 10, {0, -2, 0.5, 0.9, 1, 1, 1, 1, 1, 1, 1}},
    {0.6, 0.1, 1, 10, {0, -3, 0, 0.75, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2}},
    {0.7, 0.1, 1, 10, {0, -4, -0.5, 1, 1.8, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4}},
    {0.8, 0.2, 1, 10, {0, 0, -2, 1, 1.75, 1.8, 1.8, 1.75, 1.7, 1.6, 1.5}},
    {1, 0.2, 1, 10, {0, 0, -4, 2, 2.7, 2.9, 2.9, 2.7, 2.5, 2.2, 2}},
};
constexpr RcChartRow chart8[]{
    {0.6, 0, 1, 10, {6, 5, 3.5, 2, 1.5, 0.75, 0.3, 0.1, 0, 0, 0}},
    {0.8, 0, 1, 10, {10, 8, 6, 4, 3, 1.8, 1, 0.8, 0.2, 0, 0}},
    {1, 0.3, 1, 10, {0, 0, 0, 12, 7, 4, 2.2, 1.7, 1, 0.5, 0}},
};
constexpr RcChartRow chart9[]{
    {0.2, 0, 1, 10, {-2, 0.75, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.4, 0, 1, 10, {-4, 0, 0.8, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.6, 0, 1, 10, {-6, -2, 0.5, 1.3, 1.6, 1.5, 1.4, 1.3, 1.2, 1.1, 1}},
    {0.8, 0.1, 1, 10, {0, -6, 0.5, 2, 2.5, 2.5, 2, 1.75, 1.5, 1.25, 1}},
    {1, 0.1, 1, 10, {0, -8, 0, 3.75, 4.75, 4.4, 3.75, 3, 2.2, 1.75, 1.3}},
};
constexpr RcChartRow chart10[]{
    {0.2, 0, 1, 10, {-8, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.4, 0, 1, 10, {-6, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.5, 0, 1, 10, {-4, 0, 1, 1.5, 1.5, 1.25, 1, 0.8, 0.75, 0.7, 0.6}},
    {0.6, 0, 1, 10, {-6, -2, 1.4, 1.9, 1.8, 1.5, 1.25, 1, 0.75, 0.7, 0.6}},
    {0.7, 0, 1, 10, {-6, -2, 2.2, 2.7, 2.5, 2, 1.5, 1.25, 1, 0.7, 0.6}},
    {0.8, 0, 1, 10, {-6, -3, 3, 3.4, 3.4, 2.7, 2, 1.3, 0.8, 0.5, 0.4}},
    {1, 0, 1, 10, {-6, -4, 6, 7, 6.5, 5, 3, 1.6, 0.2, -1, -2}},
};
constexpr RcChartRow chart11[]{
    {0.2, 0, 1, 10, {-2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {0.4, 0, 1, 10, {-4, 0.75, 1.3, 1.3, 1.2, 1.1, 1, 1, 1, 1, 1}},
    {0.6, 0, 1, 10, {-6, 1, 3, 2.7, 1.75, 1, 0, -0.3, -0.8, -1.5, -3}},
    {0.8, 0, 0.8, 10, {-8, -2, 7, 5, 3, 1.75, 0.5, -1, -4, 1, 1}},
    {1, 0, 0.8, 10, {-12, -4, 12, 11, 6.5, 2, -3, -7, 1, 1, 1}},
};
// clang-format on

constexpr std::span<const RcChartRow> charts[]{chart1, chart2, chart3, chart4,  chart5, chart6,
                                               chart7, chart8, chart9, chart10, chart11};

/// The tee's charts by branch and input: straight passage (1, 2) or branch (3).
double teeZeta(const RcFittingBranch& b) {
    const bool straight = b.opening == 1 || b.opening == 2;
    const bool fromBranch = b.input == 3;
    if (b.regime == RcFittingRegime::A) {
        if (straight)
            return fromBranch ? interpRow(b.wr, 2) : interpTable(b.wr, b.dr, 3, 1);
        return interpRow(b.wr, 3);
    }
    if (straight)
        return fromBranch ? interpTable(b.mr, b.dr, 6, 6) : interpRowBySize(b.mr, b.dr);
    // The input is 1 or 2 here, because fittingZeta has already answered the case of opening 3 fed
    // from itself.
    return interpTable(b.mr, b.dr, 7, 7);
}

/// Openings 1 and 2 are one passage of a cross, 3 and 4 the other.
double crossZeta(const RcFittingBranch& b) {
    const auto passage = [](int opening) { return opening <= 2 ? 0 : 1; };
    const bool samePassage = passage(b.opening) == passage(b.input);
    if (b.regime == RcFittingRegime::A) {
        if (samePassage)
            return interpTable(b.wr, b.dr, 3, 1);
        // A turn into the other passage depends on velocity alone; the opening's passage, not the
        // input's, picks the chart.
        return passage(b.opening) == 0 ? interpRow(b.wr, 2) : interpRow(b.wr, 3);
    }
    if (samePassage)
        return interpTable(b.mr, b.dr, 3, 8);
    return interpCrossTable(b.mr, b.dr, b.e);
}

}  // namespace

std::span<const RcChartRow> fittingChart(int number) {
    ZQ_CHECK(number >= 1 && number <= 11);
    return charts[number - 1];
}

double interpRow(double x, const RcChartRow& row) {
    // Clamping before scaling keeps c within 0 … 10, since max·scale is at most 10 in every row.
    const double c = std::clamp(x, row.min, row.max) * row.scale;
    const auto i = static_cast<std::size_t>(std::floor(c));
    // On a grid point both indices agree, so c = 10 reads v[10] twice and nothing beyond the
    // array. Between points, chart 2 at x = 0.5 gives c = 2.5 and 8 + (3 - 8)·0.5 = 5.5.
    const auto j = static_cast<std::size_t>(std::ceil(c));
    return row.v[i] + (row.v[j] - row.v[i]) * (c - static_cast<double>(i));
}

double interpRow(double x, int chart) {
    return interpRow(x, fittingChart(chart).front());
}

double interpTable(double x, double key, int rowCount, int chart) {
    // rowCount must not exceed the chart's curves; the callers here pass the full count.
    const std::span<const RcChartRow> rows = fittingChart(chart).first(static_cast<std::size_t>(rowCount));
    if (rows.size() == 1 || key <= rows.front().key)
        return interpRow(x, rows.front());
    if (key >= rows.back().key)
        return interpRow(x, rows.back());
    for (std::size_t k = 1; k < rows.size(); ++k) {
        if (key == rows[k].key)
            return interpRow(x, rows[k]);
        if (key < rows[k].key) {
            const RcChartRow& low = rows[k - 1];
            const RcChartRow& high = rows[k];
            // Each curve clamps x to its own range before the blend. Chart 8 at x = 0.1 and key
            // 0.9 reads 8 from curve 0.8, but 12 from curve 1, which starts at 0.3; the result is
            // 10.
            const double f1 = interpRow(x, low);
            const double f2 = interpRow(x, high);
            return f1 + (f2 - f1) * (key - low.key) / (high.key - low.key);
        }
    }
    // Reached only by a NaN key, which fails every comparison above.
    return interpRow(x, rows.back());
}

float interpRowBySize(double x, double dr) {
    // The charts are switched, not blended: at x = 0.5 ζ steps from 1.25 just below dr = 1 to 2 at
    // dr = 1.
    return static_cast<float>(interpRow(x, dr < 1 ? 4 : 5));
}

double interpCrossTable(double x, double key, double e) {
    const double a = interpTable(x, key, 5, 9);
    const double b = interpTable(x, key, 7, 10);
    const double c = interpTable(x, key, 5, 11);
    if (e <= 0.5)
        return a;
    // Charts 9, 10 and 11 stand for e = 0.5, 1 and 2. The factor 2 stretches the half-wide first
    // interval to 0 … 1. With x = 0.5 and key 1 they read 4.4, 5 and 2, so e = 0.75 gives 4.7 and
    // e = 1.5 gives 3.5.
    if (e < 1)
        return a + (b - a) * 2 * (e - 0.5);
    if (e == 1)
        return b;
    if (e < 2)
        return b + (c - b) * (e - 1);
    return c;
}

float fittingZeta(const RcFittingBranch& branch) {
    // Tested before the kind, so the input opening of a joint gives 0 as well, not 0.5.
    if (branch.opening == branch.input)
        return 0;
    switch (branch.kind) {
    case RcElem_RGLA: return 0.5F;
    case RcElem_RT:
        // Without this range check teeZeta would read any number other than 1 and 2 as the branch.
        if (branch.opening < 1 || branch.opening > 3 || branch.input < 1 || branch.input > 3)
            return 0;
        return static_cast<float>(teeZeta(branch));
    case RcElem_RX:
        if (branch.opening < 1 || branch.opening > 4 || branch.input < 1 || branch.input > 4)
            return 0;
        return static_cast<float>(crossZeta(branch));
    default: return 0;
    }
}

}  // namespace pipecalc
