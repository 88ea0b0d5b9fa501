// The presetting a sizing chooses for a valve made by hand, at and beyond the ends of its steps, worked by hand
// from dp = 100 (m / kv)² / rho.

#include "pipecalc/vdi/valve_sizing.h"

#include <gtest/gtest.h>

namespace {

using namespace pipecalc;

constexpr double perHour = 3600;
constexpr double massFlow = 57.36 / perHour;  // kg/s
constexpr double density = 1000;

/// A thermostatic valve with four presettings of one band, kv 0.1, 0.2, 0.4 and 0.8 m³/h.
VdiValveData thermostatic() {
    VdiValveData valve{.basics = {.ArmaTyp = RcVdiVentType_Therm}};
    int setting = 1;
    for (const double kv : {0.1, 0.2, 0.4, 0.8})
        valve.a.push_back({.RegDiff = 2, .FEinstA = float(setting++), .kv = float(kv / perHour)});
    return valve;
}

TEST(ValveSteps, TheMostClosedPresettingThatStillTakesNoMoreThanTheDrop) {
    struct Case {
        double mass, pressure;  ///< kg/s, Pa
        QString setting;
        double drop;  ///< Pa
    };
    // 57.36 kg/h at 1000 kg/m³ drop 32901.70, 8225.42, 2056.36 and 514.09 Pa through the four presettings.
    for (const Case& c : {
             Case{massFlow, 8225.424, "2", 8225.424},  // exactly on the second step
             Case{massFlow, 5000, "3", 2056.356},      // needs kv 0.2565: the next more open one
             Case{massFlow, 100, "4", 514.089},        // needs kv 1.81, above the last step: fully open
             Case{massFlow, 1e6, "1", 32901.696},      // needs kv 0.018, below the first step: most closed
             Case{massFlow, 0, "4", 514.089},          // no drop to take: fully open
             Case{massFlow, -500, "4", 514.089},       // a drop below zero is none
             Case{0, 5000, "1", 0},                    // no flow needs no kv and takes no pressure
         }) {
        SCOPED_TRACE(testing::Message() << c.mass * perHour << " kg/h, " << c.pressure << " Pa");
        const VdiSizingResult result =
            calcVdiPressDrop(thermostatic(), {.massFlow = c.mass, .density = density, .pressure = c.pressure});
        EXPECT_EQ(result.setting, c.setting);
        EXPECT_NEAR(result.drop, c.drop, 0.01);
        EXPECT_TRUE(result.findings.empty());
    }
}

TEST(ValveSteps, TheSetPressureOfADifferentialPressureValveBetweenAndBeyondItsSteps) {
    VdiValveData valve{.basics = {.ArmaTyp = RcVdiVentType_Diffdruck}};
    valve.b = {{.PSoll = 5000, .FEinstB = 1}, {.PSoll = 10000, .FEinstB = 2}, {.PSoll = 20000, .FEinstB = 4}};
    valve.c = {{.kv = float(1.0 / perHour)}};
    struct Case {
        double pressure, setPressure;  ///< Pa
        QString setting;
        std::vector<RcCalcMessage_t_> warnings;
    };
    for (const Case& c : {
             Case{7500, 7500, "1.5", {}},  // halfway between 5000 and 10000
             Case{15000, 15000, "3", {}},  // halfway between 10000 and 20000
             Case{10000, 10000, "2", {}},  // on a step
             Case{25000, 20000, "4", {RCALC_RW_VENT_SOLLDRUCK_HIGH}},
             Case{3000, 5000, "1", {RCALC_RW_VENT_SOLLDRUCK}},
             Case{0, 5000, "1", {}},  // none given: the lowest
             Case{-100, 5000, "1", {}},
         }) {
        SCOPED_TRACE(c.pressure);
        const VdiSizingResult result =
            calcVdiPressDrop(valve, {.massFlow = massFlow, .density = density, .pressure = c.pressure});
        EXPECT_DOUBLE_EQ(result.setPressure, c.setPressure);
        EXPECT_EQ(result.setting, c.setting);
        // 57.36 kg/h through kv 1: 100 · 57.36² / 1000 = 329.017 Pa.
        EXPECT_NEAR(result.drop, 329.017, 0.01);
        std::vector<RcCalcMessage_t_> warnings;
        for (const VdiFinding& finding : result.findings)
            warnings.push_back(finding.number);
        EXPECT_EQ(warnings, c.warnings);
    }
}

}  // namespace
