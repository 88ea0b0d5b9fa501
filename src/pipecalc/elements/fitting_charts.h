/// Resistance coefficients of the branches of joints, tees and crosses, read from built-in charts by the ratio of a
/// branch's velocity or mass flow to the fitting's and by the ratio of their sizes.
#pragma once

#include <array>
#include <span>

namespace pipecalc {

/// One curve of a chart: ζ at eleven equidistant points of x·scale, for one size ratio (the key). Every value is a
/// ratio or a coefficient, without unit.
struct RcChartRow {
    double key;                ///< the size ratio the curve is drawn for
    double min;                ///< smallest x read; below it the curve's value there
    double max;                ///< largest x read
    double scale;              ///< x·scale is the index of the point, 0 … 10
    std::array<double, 11> v;  ///< ζ at the points
};

/// The rows of chart 1 … 11, ascending by key.
std::span<const RcChartRow> fittingChart(int number);

/// The value of one curve at x, x clamped to the curve's range.
double interpRow(double x, const RcChartRow& row);
double interpRow(double x, int chart);
/// Between the curves of a chart by the key; beyond the first or last curve that curve.
double interpTable(double x, double key, int rowCount, int chart);
/// Chart 4 for a smaller branch, chart 5 otherwise.
float interpRowBySize(double x, double dr);
/// Charts 9, 10 and 11 blended by the ratio `e` of the partner branch's mass flow.
double interpCrossTable(double x, double key, double e);

/// The flow regime at a fitting: A when its input opening is marked by the calculation, B otherwise.
enum class RcFittingRegime { A, B };

/// What the coefficient of one branch of a fitting is read from. Openings count from 1.
struct RcFittingBranch {
    int kind = 0;     ///< element type number of the fitting
    int opening = 0;  ///< the branch, its opening number
    int input = 0;    ///< the fitting's input opening
    RcFittingRegime regime = RcFittingRegime::B;
    // Ratios, without unit.
    double wr = 0;  ///< branch velocity / fitting velocity
    double dr = 0;  ///< branch size / fitting size
    double mr = 0;  ///< branch mass flow / fitting mass flow
    double e = 0;   ///< cross, regime B: partner branch's mass flow / this branch's
};

/// ζ of the branch; 0 for the input opening and for combinations the charts do not cover.
float fittingZeta(const RcFittingBranch& branch);

}  // namespace pipecalc
