/*
 * Computes the velocity and friction gradient of pipe flow and picks a nominal size from a
 * strategy table. sizeByStrategy walks the rows upward through nextStrategyRow, which skips sizes
 * the pipe series lacks, and values each size with calcW and, for a strategy by gradient, with
 * calcR on top. Nothing is kept between calls.
 */
#include "pipecalc/elements/pipe_flow.h"

#include <cmath>

namespace pipecalc {
namespace {

constexpr double quarterPi = 0.7853982;
constexpr double colebrookStop = 1e-6;
constexpr int colebrookSteps = 100;
constexpr double eps = 1e-6;

}  // namespace

float calcW(double di, double m, double rho) {
    return static_cast<float>((m / rho) / (di * di * quarterPi));
}

float calcR(double di, double w, double m, double k, double rho, double eta) {
    const double re = w * di * rho / eta;
    if (!std::isfinite(re) || !std::isfinite(k) || !std::isfinite(m))
        return 0;
    if (re == 0)
        return 0;
    double lambda = 0;
    if (re < laminarLimit) {
        lambda = 64 / re;
    } else {
        const double a = k / (di * 3.71);
        // x stands for √λ, not λ. A rough pipe starts from the limit without the Reynolds term: k
        // = 0.0001 and di = 0.02 give a ≈ 0.00135, x ≈ 0.174 and so λ ≈ 0.030. Below eps, a may be
        // 0 and that start fails, so the volume flow gives one.
        double x = std::fabs(k) >= eps ? 0.5 / std::log10(1 / a) : std::pow(m / rho, -0.134);
        double next = x;
        bool converged = false;
        for (int step = 0; step < colebrookSteps; ++step) {
            const double s = 2.51 / (re * x) + a;
            if (s <= 0)
                return 0;
            next = -0.5 / std::log10(s);
            if (std::fabs(next - x) <= colebrookStop) {
                converged = true;
                break;
            }
            x = next;
        }
        // Running out of steps is accepted as long as the last value is finite.
        if (!converged && !std::isfinite(next))
            return 0;
        lambda = next * next;
    }
    const double r = rho * lambda * w * w / (2 * di);
    return std::isfinite(r) ? static_cast<float>(r) : 0.0F;
}

RcwStatus_t_ velocityStatus(double w, const RcStratReihe_t_& row) {
    if (w < row.fWMin)
        return RcwStatus_Low;
    if (w > row.fWMax)
        return RcwStatus_High;
    return RcwStatus_Ok;
}

std::optional<RcStrategyRowAt> nextStrategyRow(std::span<const RcStratReihe_t_> rows, std::size_t from,
                                               const RcPipeSeriesLookup& series, bool forward) {
    // Going down, the index wraps past the first row to a value no row has.
    for (std::size_t i = from; i < rows.size(); forward ? ++i : --i)
        if (std::optional<RcRohrReihe_t_> pipe = series(rows[i].fDN))
            return RcStrategyRowAt{i, *pipe};
    return std::nullopt;
}

RcSizingResult sizeByStrategy(std::span<const RcStratReihe_t_> rows, const RcPipeSeriesLookup& series,
                              const RcSizingQuery& query) {
    if (rows.empty())
        return {0, RcSizingFault::NoStrategyData};
    // The first row alone decides whether the whole strategy goes by velocity or by gradient.
    const bool byVelocity = rows.front().fW > eps;
    if (!byVelocity && !(rows.front().fR > eps))
        return {0, RcSizingFault::NoStrategyData};

    std::size_t index = 0;
    std::optional<RcRohrReihe_t_> pipe;
    // The next row from `index` on whose size the pipe series has.
    const auto available = [&] {
        // The search starts at index itself, so a used row has to be stepped past first.
        const std::optional<RcStrategyRowAt> next = nextStrategyRow(rows, index, series, true);
        if (!next)
            return false;
        index = next->index;
        pipe = next->pipe;
        return true;
    };
    if (!available())
        return {0, RcSizingFault::NoSeriesRow};

    const double m = std::fabs(query.mass);
    const auto limitOf = [&](const RcStratReihe_t_& row) { return byVelocity ? row.fW : row.fR; };
    const auto valueFor = [&](const RcRohrReihe_t_& p) {
        const float w = calcW(p.fDi, m, query.rho);
        return byVelocity ? static_cast<double>(w) : calcR(p.fDi, w, m, p.fK, query.rho, query.eta);
    };

    float cur = rows[index].fDN;
    float prev = 0;
    double limit = limitOf(rows[index]);
    double top = rows[index].fWMax;
    if (m < eps)
        return {cur};
    double value = valueFor(*pipe);

    while (index < rows.size()) {
        if (cur < query.dmin)
            return {rows[index].fDN};
        if (cur > query.dmax)
            return {prev > 0 ? prev : cur};
        prev = cur;
        const double prevValue = value;
        const double prevLimit = limit;
        const double prevTop = top;
        cur = rows[index].fDN;
        value = valueFor(*pipe);
        limit = limitOf(rows[index]);
        top = rows[index].fWMax;
        if (value < limit) {
            // On the first turn both values belong to the same row, so the smaller size cannot
            // win. Later, with both limits at 1.0, a value of 1.1 before and 0.7 now miss by 0.1
            // and 0.3, and the smaller size is taken, by velocity only if 1.1 lies below its
            // fWMax.
            const bool smallerIsCloser = std::fabs(value - limit) > std::fabs(prevValue - prevLimit);
            if (smallerIsCloser && (!byVelocity || prevValue < prevTop))
                return {prev};
            return {cur};
        }
        ++index;
        if (!available())
            break;
    }
    return {cur};
}

}  // namespace pipecalc
