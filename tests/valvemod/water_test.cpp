/*
 * Checks the water density and the mass flow worked out from output and temperatures. A
 * temperature of 0 counts as missing in both, but the density then falls back to 60 °C while the
 * mass flow is refused.
 */
#include "valvemod/rules/valve_calc.h"
#include "valvemod/rules/water.h"

#include <gtest/gtest.h>

using namespace valvemod;

namespace {

TEST(Water, DensityAtTheMeanTemperatureAndAtSixtyDegreesWhenOneIsMissing) {
    struct Case {
        float flow, back, density;
    };
    for (const Case& c : {Case{0, 70, 983.414F}, Case{70, 0, 983.414F}, Case{70, 55, 982.137F}}) {
        SCOPED_TRACE(testing::Message() << c.flow << " / " << c.back);
        EXPECT_NEAR(Dichte(c.flow, c.back), c.density, c.density * 1e-4 / 100);
    }
}

TEST(Water, MassFlowFromOutputAndSpread) {
    float mass = 0;
    QString problem;
    // 1000 W / (15 K · 4184 J/(kg K)) = 0.01593 kg/s.
    ASSERT_TRUE(CRVCalc_t_::CalcMassenstrom(70, 55, 1000, mass, problem));
    EXPECT_NEAR(mass, 0.0159327F, 0.0159327F * 1e-4);
    ASSERT_TRUE(CRVCalc_t_::CalcMassenstrom(55, 45, 1500, mass, problem));
    EXPECT_NEAR(mass * 3600, 129.2F, 0.005F);
    EXPECT_TRUE(problem.isEmpty());
}

TEST(Water, NoMassFlowWithoutTemperaturesOrOutputAndAMessageForEqualTemperatures) {
    struct Case {
        float flow, back, output;
        bool message;
    };
    // Missing input fails without a message, a spread below 0.1 K with one.
    for (const Case& c :
         {Case{0, 55, 1000, false}, Case{70, 0, 1000, false}, Case{70, 55, 0, false}, Case{70, 70.05F, 1000, true},
          // No spread at all, and a tenth that single precision makes 0.0999985.
          Case{55, 55, 1000, true}, Case{70, 70.1F, 1000, true}}) {
        // A refused calculation must leave the caller's mass as it was; -1 makes any write
        // visible.
        float mass = -1;
        QString problem;
        EXPECT_FALSE(CRVCalc_t_::CalcMassenstrom(c.flow, c.back, c.output, mass, problem));
        EXPECT_EQ(mass, -1);
        EXPECT_EQ(problem.isEmpty(), !c.message);
    }
}

}  // namespace
