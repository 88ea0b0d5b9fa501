// Water properties, mass flow, kv and drop and the residual pressure, each worked by hand from the formulas and
// checked against what the sheet's rules and the valve calculation give.

#include "pipecalc/quick/sizing_rules.h"
#include "pipecalc/vdi/valve_sizing.h"
#include "valvemod/rules/valve_calc.h"
#include "valvemod/rules/water.h"

#include <gtest/gtest.h>

namespace {

using namespace valvemod;

// rho(t) = 1002.045 - 0.1029905 t - 0.003698162 t² + 3.991053e-6 t³ at the mean t, 60 °C when one is missing.
TEST(WorkedNumbers, DensityOverTheRangeOfHeatingWater) {
    struct Case {
        float flow, back;
        double density;  ///< kg/m³, worked by hand
    };
    for (const Case& c : {
             Case{10, 10, 1000.6493},   // t 10: 1002.045 - 1.029905 - 0.369816 + 0.003991
             Case{40, 40, 992.2637},    // t 40: 1002.045 - 4.11962 - 5.917059 + 0.255427
             Case{35, 28, 995.2560},    // t 31.5
             Case{70, 55, 982.1365},    // t 62.5
             Case{80, 60, 978.0836},    // t 70
             Case{90, 70, 972.1810},    // t 80
             Case{100, 100, 958.7554},  // t 100: 1002.045 - 10.29905 - 36.98162 + 3.991053
             Case{20, 0, 983.4142},     // no return: t 60
             Case{0, 0, 983.4142},      // neither: t 60
         }) {
        SCOPED_TRACE(testing::Message() << c.flow << " / " << c.back);
        // Single precision: seven digits, so a tenth of a gram per cubic metre.
        EXPECT_NEAR(Dichte(c.flow, c.back), c.density, 1e-4);
    }
}

// m = Q / (|dt| cp(tm) 1000), cp(t) = 4.173666 + 4.691707e-5 t - 6.695665e-7 t² + 4.217099e-8 t³ kJ/(kg K).
TEST(WorkedNumbers, MassFlowFromOutputAndSpreadInEitherDirection) {
    struct Case {
        float flow, back, output;
        double kgPerHour;  ///< worked by hand
    };
    for (const Case& c : {
             Case{70, 55, 1000, 57.3576},    // cp(62.5) 4.184278: 1000 / (15 · 4184.278) = 0.0159327 kg/s
             Case{55, 70, 1000, 57.3576},    // the spread counts without its sign
             Case{55, 45, 1500, 129.1987},   // cp(50) 4.180839
             Case{90, 70, 2000, 85.8221},    // cp(80) 4.194915
             Case{35, 28, 500, 61.5793},     // cp(31.5) 4.176076
             Case{75, 65, 10000, 859.5714},  // cp(70) 4.188340
         }) {
        SCOPED_TRACE(testing::Message() << c.flow << " / " << c.back << ", " << c.output << " W");
        float mass = 0;
        QString problem;
        ASSERT_TRUE(CRVCalc_t_::CalcMassenstrom(c.flow, c.back, c.output, mass, problem));
        EXPECT_NEAR(mass * 3600.0, c.kgPerHour, c.kgPerHour * 1e-6);
        EXPECT_TRUE(problem.isEmpty());
    }
}

// dp = 100 (m / kv)² / rho and kv = 10 m / sqrt(dp rho), in one time base for mass flow and kv.
TEST(WorkedNumbers, DropFromKvAndKvFromDrop) {
    struct Case {
        double kvPerHour, kgPerHour, density, drop;  ///< m³/h, kg/h, kg/m³, Pa
    };
    for (const Case& c : {
             Case{2.0, 200, 1000, 1000},              // 100 · 100² / 1000
             Case{0.5, 100, 983.414, 4067.4629},      // 100 · 200² / 983.414
             Case{1.2, 300, 977.759, 6392.1682},      // 100 · 250² / 977.759
             Case{1.4260896, 100, 983.414, 500},      // kv of 500 Pa: 1000 / sqrt(491707)
             Case{0.1830303, 57.36, 982.137, 10000},  // kv of 10 kPa: 573.6 / sqrt(9821370)
         }) {
        SCOPED_TRACE(testing::Message() << c.kvPerHour << " m³/h, " << c.kgPerHour << " kg/h");
        for (const double hour : {1.0, 3600.0}) {
            const double kv = c.kvPerHour / hour;
            const double mass = c.kgPerHour / hour;
            EXPECT_NEAR(pipecalc::pressDropFromKv(kv, mass, c.density), c.drop, c.drop * 1e-6);
            EXPECT_NEAR(pipecalc::kvFromPressDrop(c.drop, mass, c.density) * hour, c.kvPerHour, c.kvPerHour * 1e-6);
        }
    }
    // No flow takes no pressure.
    EXPECT_EQ(pipecalc::pressDropFromKv(3.0 / 3600, 0, 1000), 0);
}

// What the given pressure leaves, when more than half a pascal is left.
TEST(WorkedNumbers, ResidualPressure) {
    struct Case {
        float given, result, rest;
    };
    for (const Case& c : {Case{3000, 2400, 600}, Case{3000, 2999.6F, 0}, Case{3000, 2999.4F, 0.6F}, Case{3000, 3100, 0},
                          Case{0, 2400, 0}, Case{3000, 0, 3000}}) {
        SCOPED_TRACE(testing::Message() << c.given << " / " << c.result);
        EXPECT_NEAR(pipecalc::quick::residualPressure(c.given, c.result), c.rest, 1e-3);
    }
}

}  // namespace
