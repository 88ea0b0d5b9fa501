/// An axis with its range settled: where values fall, and which of them are labelled.
#pragma once

#include "platform/chart/chart.h"

#include <limits>

namespace chart {

/// The extent of the data on one axis.
struct Range {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();

    /// Ignores what is not a finite number.
    void include(double value);
    bool isEmpty() const { return low > high; }
};

class Scale {
public:
    /// Aims at no more than `labelCount` labels.
    Scale(const Axis& axis, Range data, int labelCount);

    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }
    const std::vector<double>& ticks() const { return ticks_; }
    /// The short ticks between the labelled ones, on a linear axis with a minor step.
    const std::vector<double>& minorTicks() const { return minorTicks_; }
    QString label(double tick) const;
    /// 0 at the minimum and 1 at the maximum.
    double fraction(double value) const;

private:
    void fitLinear(const Axis& axis, Range data, int labelCount);
    void fitLogarithmic(const Axis& axis, Range data);

    bool logarithmic_;
    double minimum_ = 0;
    double maximum_ = 1;
    std::vector<double> ticks_;
    std::vector<double> minorTicks_;
    int decimals_ = 0;
};

}  // namespace chart
