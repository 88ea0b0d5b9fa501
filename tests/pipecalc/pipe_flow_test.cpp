/*
 * Checks pipe calculation against fixed numbers in three layers: velocity and friction gradient of
 * one pipe, the choice of a size from strategy rows, and the loss coefficients of fittings read
 * from charts. The gradient tests feed the velocity from calcW into calcR, and the sizing tests
 * give the same density and viscosity to sizeByStrategy. Strategy rows come from strategyRow and
 * pipe dimensions from steel, whose empty answer stands for a size the series lacks. The chart
 * tests stand apart: they first pin the interpolation, then the coefficients that fittingZeta
 * builds on such values.
 */
#include "pipecalc/elements/fitting_charts.h"
#include "pipecalc/elements/pipe_flow.h"
#include "support/support.h"

#include <cmath>
#include <limits>

using namespace pipecalc;

namespace {

// Density, used with the viscosity below in the Reynolds number w·dᵢ·ρ/η; changing either one
// shifts the expected gradients.
constexpr double rho = 983.2;
constexpr double eta = 4.67e-4;

// The tolerance scales with the expected value, so one bound serves a Reynolds number of 8520 as
// well as a friction factor of 0.036. An expected value of 0 would leave no tolerance at all.
void expectRelative(double actual, double expected, double relative = 1e-5) {
    EXPECT_NEAR(actual, expected, std::fabs(expected) * relative);
}

/// Steel medium series, DN 10, 15 and 20.
std::optional<RcRohrReihe_t_> steel(float dn) {
    // Sizes are compared exactly as floats, so a strategy row finds its pipe when both use the
    // same float literal, such as 0.010F.
    RcRohrReihe_t_ row;
    row.fDN = dn;
    row.fK = 4.5e-5F;
    if (dn == 0.010F)
        row.fDi = 0.0125F;
    else if (dn == 0.015F)
        row.fDi = 0.016F;
    else if (dn == 0.020F)
        row.fDi = 0.0216F;
    else
        return std::nullopt;
    return row;
}

// A gradient or velocity of 0 means that no such design value is given: with w at 0 the gradient
// decides, and a row with both at 0 ends in NoStrategyData.
RcStratReihe_t_ strategyRow(float dn, float r, float w, float wMin, float wMax) {
    RcStratReihe_t_ row;
    row.aKey.Main = "T";
    row.fDN = dn;
    row.fR = r;
    row.fW = w;
    row.fWMin = wMin;
    row.fWMax = wMax;
    return row;
}

}  // namespace

TEST(PipeFlow, ColebrookWhiteFrictionGradient) {
    const float w = calcW(0.016, 0.05, rho);
    expectRelative(w, 0.252929);
    expectRelative(w * 0.016 * rho / eta, 8520.07);
    const float r = calcR(0.016, w, 0.05, 4.5e-5, rho, eta);
    expectRelative(r, 70.7114);
    // λ is solved back from R = λ/dᵢ · ρ·w²/2: 70.7114 · 0.032 / (983.2 · 0.252929²) = 0.035975.
    expectRelative(r * 2 * 0.016 / (rho * w * w), 0.0359750);

    // Re 1704 lies below 2320, so λ is 64/1704.01 = 0.03756 and the roughness passed to calcR does
    // not enter the result.
    const float laminarW = calcW(0.016, 0.01, rho);
    expectRelative(laminarW * 0.016 * rho / eta, 1704.01);
    expectRelative(calcR(0.016, laminarW, 0.01, 4.5e-5, rho, eta), 2.95294);

    // With roughness 0 only the Reynolds term of the Colebrook-White equation is left; Re is about
    // 13600, well inside the turbulent range.
    const float smoothW = calcW(0.02, 0.1, rho);
    expectRelative(calcR(0.02, smoothW, 0.1, 0, rho, eta), 73.4004);
}

TEST(PipeFlow, LaminarBelowTheLimitTurbulentFromIt) {
    // Re 2000 with ρ = η = 1, dᵢ = 1: λ = 64/2000, R = λ·w²/2.
    EXPECT_FLOAT_EQ(calcR(1, 2000, 1, 0, 1, 1), static_cast<float>(0.032 * 2000 * 2000 / 2));
    // With ρ, η and dᵢ at 1 the velocity is the Reynolds number. The laminar law would give 32 ·
    // 2320 = 74240 here, so a different result shows that 2320 itself already counts as turbulent.
    const float atLimit = calcR(1, 2320, 1, 1e-4, 1, 1);
    EXPECT_NE(atLimit, static_cast<float>(64.0 / 2320 * 2320 * 2320 / 2));
}

TEST(PipeFlow, InputThatIsNoNumberGivesNoGradientAndEnds) {
    // A NaN compares unequal to everything, so the exact comparisons with 0 below also prove that
    // none comes back.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(calcR(0, calcW(0, 0.05, rho), 0.05, 4.5e-5, rho, eta), 0.0F);
    EXPECT_EQ(calcR(0.016, nan, 0.05, 4.5e-5, rho, eta), 0.0F);
    EXPECT_EQ(calcR(0.016, 1, 0.05, 4.5e-5, rho, 0), 0.0F);
}

TEST(PipeFlow, VelocityStatusIncludesBothLimits) {
    // The limits are floats, and the tests at the limits pass the same floats. A double 0.1 is
    // slightly smaller than 0.1F and could fall below the limit if compared in double precision.
    const RcStratReihe_t_ row = strategyRow(0.015F, 0, 0.5F, 0.1F, 1.0F);
    EXPECT_EQ(velocityStatus(0.1F, row), RcwStatus_Ok);
    EXPECT_EQ(velocityStatus(1.0F, row), RcwStatus_Ok);
    EXPECT_EQ(velocityStatus(1.0001, row), RcwStatus_High);
    EXPECT_EQ(velocityStatus(0.0999, row), RcwStatus_Low);
}

TEST(PipeSizing, ByGradientTakesTheSizeCloserToItsLimit) {
    // Design velocity 0 leaves the gradient limit of 100 Pa/m to decide.
    const std::vector<RcStratReihe_t_> rows{strategyRow(0.010F, 100, 0, 0.1F, 1.0F),
                                            strategyRow(0.015F, 100, 0, 0.1F, 1.0F),
                                            strategyRow(0.020F, 100, 0, 0.1F, 1.0F)};
    struct Case {
        double mass;
        std::array<double, 3> gradients;
        float dn;
    };
    // At 0.07 kg/s DN 15 exceeds the limit by 30.13 and DN 20 stays 70.12 below it, so DN 15 is
    // closer. At 0.08 kg/s DN 15 exceeds it by 66.14 and DN 20 stays 62.03 below, which turns the
    // choice to DN 20.
    for (const Case& c : {Case{0.07, {444.44, 130.13, 29.88}, 0.015F}, Case{0.08, {569.95, 166.14, 37.97}, 0.020F}}) {
        for (std::size_t i = 0; i < 3; ++i) {
            const RcRohrReihe_t_ row = *steel(rows[i].fDN);
            const float w = calcW(row.fDi, c.mass, rho);
            // The expected gradients are rounded to two decimals, hence an absolute tolerance just
            // above half a unit of the last one.
            EXPECT_NEAR(calcR(row.fDi, w, c.mass, row.fK, rho, eta), c.gradients[i], 0.006) << c.mass << " " << i;
        }
        EXPECT_EQ(sizeByStrategy(rows, steel, {.mass = c.mass, .rho = rho, .eta = eta}).dn, c.dn) << c.mass;
    }
}

TEST(PipeSizing, ByVelocityTheSmallerSizeMustStayWithinItsTop) {
    // At this mass DN 10 runs at 1.0 m/s, DN 15 at 0.61 m/s.
    const double mass = 1.0 * rho * 0.0125 * 0.0125 * 0.7853982;
    const auto sized = [&](float top10, float design15) {
        const std::vector<RcStratReihe_t_> rows{strategyRow(0.010F, 0, 0.9F, 0.1F, top10),
                                                strategyRow(0.015F, 0, design15, 0.1F, 1.0F)};
        return sizeByStrategy(rows, steel, {.mass = mass, .rho = rho, .eta = eta}).dn;
    };
    // DN 10 overshoots by 0.1, DN 15 undershoots by 0.39 at a design velocity of 1.0.
    EXPECT_EQ(sized(1.5F, 1.0F), 0.010F);
    // DN 10 is still the closer size, but its 1.0 m/s passes its top of 0.95, so the next size is
    // taken.
    EXPECT_EQ(sized(0.95F, 1.0F), 0.015F);
    // An undershoot no larger than the overshoot keeps the larger size.
    EXPECT_EQ(sized(1.5F, 0.7F), 0.015F);
}

TEST(PipeSizing, BoundsMassAndMissingData) {
    const std::vector<RcStratReihe_t_> rows{strategyRow(0.008F, 100, 0, 0, 1),  // not in the series
                                            strategyRow(0.010F, 100, 0, 0, 1), strategyRow(0.015F, 100, 0, 0, 1),
                                            strategyRow(0.020F, 100, 0, 0, 1)};
    const RcSizingQuery query{.mass = 0.07, .rho = rho, .eta = eta};
    // Without mass flow the answer is the smallest size the series holds; DN 8 comes first in the
    // rows but has no pipe.
    EXPECT_EQ(sizeByStrategy(rows, steel, {.mass = 0, .rho = rho, .eta = eta}).dn, 0.010F);

    RcSizingQuery bounded = query;
    bounded.dmax = 0.012F;  // DN 15 would be chosen; DN 10 is the last within the bound
    EXPECT_EQ(sizeByStrategy(rows, steel, bounded).dn, 0.010F);
    // A bound below every size does not lead to a fault: the smallest usable size is still
    // answered.
    bounded.dmax = 0.005F;
    EXPECT_EQ(sizeByStrategy(rows, steel, bounded).dn, 0.010F);
    bounded.dmax = 1e10F;
    bounded.dmin = 0.012F;  // the smallest lies below: it is answered at once
    EXPECT_EQ(sizeByStrategy(rows, steel, bounded).dn, 0.010F);

    // The first row has neither design value, and that is reported although the second row has a
    // gradient.
    const std::vector<RcStratReihe_t_> empty{strategyRow(0.010F, 0, 0, 0, 1), strategyRow(0.015F, 100, 0, 0, 1)};
    EXPECT_EQ(sizeByStrategy(empty, steel, query).fault, RcSizingFault::NoStrategyData);
    const std::vector<RcStratReihe_t_> foreign{strategyRow(0.050F, 100, 0, 0, 1)};
    EXPECT_EQ(sizeByStrategy(foreign, steel, query).fault, RcSizingFault::NoSeriesRow);
    // With design velocity and gradient, velocity decides.
    const std::vector<RcStratReihe_t_> both{strategyRow(0.010F, 100000, 0.1F, 0, 10),
                                            strategyRow(0.015F, 100000, 0.1F, 0, 10)};
    // DN 10 at 444 Pa/m is far within the gradient limit and would do by gradient. Its 0.58 m/s is
    // above the design 0.1, so the search goes on to DN 15, the last row, which is answered
    // although 0.35 m/s is still too fast.
    EXPECT_EQ(sizeByStrategy(both, steel, query).dn, 0.015F);
}

TEST(PipeSizing, NextStrategyRowSkipsSizesTheSeriesLacksBothWays) {
    // DN 8 and 12 are not in the steel series.
    const std::vector<RcStratReihe_t_> rows{strategyRow(0.008F, 100, 0, 0, 1), strategyRow(0.010F, 100, 0, 0, 1),
                                            strategyRow(0.012F, 100, 0, 0, 1), strategyRow(0.015F, 100, 0, 0, 1)};
    struct Case {
        std::size_t from;
        bool forward;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {0, true, 1},              // up from a size the series lacks
        {1, true, 1},              // the row it starts at counts
        {2, true, 3},              //
        {2, false, 1},             // down past a lacking size
        {3, false, 3},             //
        {0, false, std::nullopt},  // nothing below
        {4, true, std::nullopt},   // past the last row
    };
    for (const Case& c : cases) {
        // The index found counts in the strategy rows, not in the pipe series, and the start may
        // equal the number of rows, as the case from 4 shows.
        const std::optional<RcStrategyRowAt> found = nextStrategyRow(rows, c.from, steel, c.forward);
        // Stops before a missing expected index could be dereferenced below.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.from << (c.forward ? " up" : " down");
        if (found) {
            EXPECT_EQ(found->index, *c.expected) << c.from << (c.forward ? " up" : " down");
            EXPECT_EQ(found->pipe.fDi, steel(rows[*c.expected].fDN)->fDi);  // with the series row of that size
        }
    }
    const std::vector<RcStratReihe_t_> foreign{strategyRow(0.050F, 100, 0, 0, 1), strategyRow(0.065F, 100, 0, 0, 1)};
    EXPECT_FALSE(nextStrategyRow(foreign, 0, steel, true));
    EXPECT_FALSE(nextStrategyRow(foreign, 1, steel, false));
}

TEST(FittingCharts, ValuesBetweenPointsAndCurves) {
    EXPECT_DOUBLE_EQ(interpTable(0.35, 0.625, 7, 7), 1.08125);
    EXPECT_DOUBLE_EQ(interpRow(0.9, 3), 2.2);
    EXPECT_DOUBLE_EQ(interpRow(3.0, 2), 0.4);  // clamped to the curve's range
    // At 0.5 the value is that of the first curve of chart 1 and at 1.5 that of its third, with no
    // share of a neighbour.
    EXPECT_DOUBLE_EQ(interpTable(1.0, 0.5, 3, 1), interpRow(1.0, fittingChart(1)[0]));
    EXPECT_DOUBLE_EQ(interpTable(1.0, 1.5, 3, 1), interpRow(1.0, fittingChart(1)[2]));
    // The third argument blends between charts: 1.0 reads chart 10 alone, 0.75 the mean of charts
    // 9 and 10, and 3 chart 11 alone.
    EXPECT_DOUBLE_EQ(interpCrossTable(0.5, 0.6, 1.0), interpTable(0.5, 0.6, 7, 10));
    EXPECT_DOUBLE_EQ(interpCrossTable(0.5, 0.6, 0.75),
                     (interpTable(0.5, 0.6, 5, 9) + interpTable(0.5, 0.6, 7, 10)) / 2);
    EXPECT_DOUBLE_EQ(interpCrossTable(0.5, 0.6, 3), interpTable(0.5, 0.6, 5, 11));
    EXPECT_DOUBLE_EQ(interpRow(0.1, 7), fittingChart(7)[0].v[1]);  // negative neighbours stay negative
    EXPECT_LT(interpTable(0.05, 0.3, 7, 7), 0);
}

TEST(FittingCharts, BranchCoefficientsByKindAndRegime) {
    using R = RcFittingRegime;
    struct Case {
        RcFittingBranch branch;
        double zeta;
    };
    // Cases in regime A give the velocity ratio wr, those in regime B the mass ratio mr. Several
    // expected values are the chart readings pinned above: 2.2 is interpRow(0.9, 3), 0.4 the
    // clamped interpRow(3.0, 2), and 1.08125 interpTable(0.35, 0.625, 7, 7).
    const Case cases[]{
        {{.kind = 1007, .opening = 1, .input = 2, .regime = R::A, .wr = 1.0, .dr = 0.7}, 0.125},
        {{.kind = 1007, .opening = 3, .input = 1, .regime = R::A, .wr = 0.9}, 2.2},
        {{.kind = 1007, .opening = 3, .input = 2, .regime = R::B, .dr = 0.625, .mr = 0.35}, 1.08125},
        {{.kind = 1007, .opening = 1, .input = 2, .regime = R::B, .dr = 0.5, .mr = 0.3}, 2.8},
        {{.kind = 1007, .opening = 1, .input = 2, .regime = R::B, .dr = 1.0, .mr = 0.3}, 7},
        {{.kind = 1007, .opening = 2, .input = 2, .regime = R::A, .wr = 1}, 0},
        {{.kind = 1006, .opening = 2, .input = 1}, 0.5},
        {{.kind = 1006, .opening = 1, .input = 1}, 0},
        {{.kind = 1009, .opening = 2, .input = 1, .wr = 1}, 0},
        {{.kind = 1008, .opening = 4, .input = 3, .regime = R::A, .wr = 1.0, .dr = 0.7}, 0.125},
        {{.kind = 1008, .opening = 3, .input = 2, .regime = R::A, .wr = 0.9}, 2.2},
        {{.kind = 1008, .opening = 2, .input = 4, .regime = R::A, .wr = 3.0}, 0.4},
        {{.kind = 1008, .opening = 1, .input = 3, .regime = R::B, .dr = 0.6, .mr = 0.5, .e = 1},
         interpTable(0.5, 0.6, 7, 10)},
        {{.kind = 1008, .opening = 2, .input = 1, .regime = R::B, .dr = 0.8, .mr = 0.4}, interpTable(0.4, 0.8, 3, 8)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(fittingZeta(c.branch), c.zeta, 1e-6)
            << c.branch.kind << " " << c.branch.opening << "<-" << c.branch.input;
}
