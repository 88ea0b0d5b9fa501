/*
 * Chooses the range and ticks of a value axis and maps values to a fraction of its length. The
 * constructor fits a linear or logarithmic range, then drops ticks outside it, and only then
 * settles the decimals and minor ticks, which depend on the ticks that remain.
 */
#include "platform/chart/scale.h"

#include "platform/core/locale.h"

#include <algorithm>
#include <cmath>

namespace chart {
namespace {

constexpr double tolerance = 1e-9;
constexpr int mostTicks = 100;
constexpr int mostDecimals = 8;

/// The smallest of 1, 2 and 5 times a power of ten that is at least `least`.
double roundStep(double least) {
    // For 30 the power is 10, and 50 is the first candidate large enough; for 70 none is, and 100
    // is returned.
    const double power = std::pow(10, std::floor(std::log10(least)));
    for (const double factor : {1, 2, 5})
        if (factor * power >= least * (1 - tolerance))
            return factor * power;
    return 10 * power;
}

int decimalsOf(double value) {
    int decimals = 0;
    // 0.25 becomes 2.5 and then 25, so it needs 2 decimals. The limit ends the loop for values
    // such as a third.
    for (; decimals < mostDecimals && std::abs(value - std::round(value)) > 1e-6 * std::abs(value); value *= 10)
        ++decimals;
    return decimals;
}

}  // namespace

void Range::include(double value) {
    if (!std::isfinite(value))
        return;
    low = std::min(low, value);
    high = std::max(high, value);
}

Scale::Scale(const Axis& axis, Range data, int labelCount) {
    for (const double value : axis.labelsAt)
        data.include(value);
    // A logarithmic axis needs a lower end above 0; otherwise it falls back to a linear one.
    logarithmic_ = axis.logarithmic && !data.isEmpty() && axis.minimum.value_or(data.low) > 0;
    if (logarithmic_)
        fitLogarithmic(axis, data);
    else
        fitLinear(axis, data.isEmpty() ? Range{0, 1} : data, std::max(labelCount, 2));

    if (!axis.labelsAt.empty())
        ticks_ = axis.labelsAt;
    // The fitting may overshoot the ends, and given labels may lie outside a fixed range.
    std::erase_if(ticks_, [&](double tick) { return std::abs(fraction(tick) - 0.5) > 0.5 + tolerance; });
    for (const double tick : ticks_)
        decimals_ = std::max(decimals_, decimalsOf(tick));

    const double minor = axis.minorStep;
    // The negated comparison also rejects a step that is not a number; over 1000 minor ticks are
    // not drawn at all.
    if (logarithmic_ || !(minor > 0) || (maximum_ - minimum_) / minor > 10 * mostTicks)
        return;
    const auto isLabelled = [&](double value) {
        return std::ranges::any_of(ticks_, [&](double tick) { return std::abs(tick - value) <= minor * tolerance; });
    };
    const double first = std::ceil(minimum_ / minor - tolerance);
    for (int i = 0; (first + i) * minor <= maximum_ + minor * tolerance; ++i)
        if (const double value = (first + i) * minor; !isLabelled(value))
            minorTicks_.push_back(value);
}

void Scale::fitLinear(const Axis& axis, Range data, int labelCount) {
    const double low = axis.minimum.value_or(data.low);
    double high = axis.maximum.value_or(data.high);
    const bool flat = !(high - low > tolerance * std::abs(low));
    // A single value still needs an extent: 5 gives 5 to 10, and 0 gives 0 to 1.
    if (flat)
        high = low + std::max(1.0, std::abs(low));

    const bool stepGiven = axis.step > 0 && (high - low) / axis.step <= mostTicks;
    const double step = stepGiven ? axis.step : roundStep((high - low) / labelCount);
    // Ends that are not given move out to whole steps: 3 to 47 with 5 labels has a step of 10 and
    // runs from 0 to 50.
    minimum_ = axis.minimum ? low : std::floor(low / step + tolerance) * step;
    maximum_ = axis.maximum && !flat ? high : std::ceil(high / step - tolerance) * step;

    const double first = std::ceil(minimum_ / step - tolerance);
    // Multiplying by a whole number keeps rounding errors from adding up along the axis.
    for (int i = 0; i <= mostTicks && (first + i) * step <= maximum_ + step * tolerance; ++i)
        ticks_.push_back((first + i) * step);
}

void Scale::fitLogarithmic(const Axis& axis, Range data) {
    // Data from 3 to 400 get the whole decades 1 to 1000. The ticks made below reach 5000, and the
    // constructor drops those above 1000.
    minimum_ = axis.minimum.value_or(std::pow(10, std::floor(std::log10(data.low) + tolerance)));
    maximum_ = axis.maximum.value_or(std::pow(10, std::ceil(std::log10(data.high) - tolerance)));
    if (!(maximum_ > minimum_))
        maximum_ = minimum_ * 10;
    for (double power = std::pow(10, std::floor(std::log10(minimum_))); power <= maximum_; power *= 10)
        for (const double factor : {1, 2, 5})
            ticks_.push_back(factor * power);
}

QString Scale::label(double tick) const {
    // Logarithmic labels span magnitudes, so 0.01 and 100 get their own decimals; linear ones
    // share the same number.
    return core::fixedText(tick, logarithmic_ ? decimalsOf(tick) : decimals_, true);
}

double Scale::fraction(double value) const {
    // Values without a logarithm go below the lower end.
    if (logarithmic_)
        return value > 0 ? std::log(value / minimum_) / std::log(maximum_ / minimum_) : -1;
    return (value - minimum_) / (maximum_ - minimum_);
}

}  // namespace chart
