/*
 * Checks the rules that decide which inputs and results a valve shows, locks or empties. The
 * calculation object needs a fixed order: nSelArmaturentyp first, then SetVisibles, which picks
 * the pressure input for the type, then SetLockeds, which locks inputs and empties texts by what
 * is given. Throttle and set pressure are alternatives, and the DrosselSoll accessors work on
 * whichever of the two is shown. The pressure comparisons and the restoring of a stored row need
 * no such object.
 */
#include "pipecalc/quick/sizing_rules.h"
#include "valvemod/rules/valve_calc.h"

#include <gtest/gtest.h>

using namespace valvemod;

namespace {

TEST(ValveRules, ResidualPressureIsWhatTheValveLeavesOfTheGivenDrop) {
    struct Case {
        float given, result, rest;
    };
    // A rest of 0.4 Pa (3000 - 2999.6) counts as none, a drop above the given pressure yields 0
    // rather than -100, and without a given pressure there is no rest.
    for (const Case& c : {Case{3000, 2400, 600}, Case{3000, 2999.6F, 0}, Case{3000, 3100, 0}, Case{0, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.given << " / " << c.result);
        EXPECT_FLOAT_EQ(pipecalc::quick::residualPressure(c.given, c.result), c.rest);
    }
}

TEST(ValveRules, AValveWarnsOnlyWhenItsDropExceedsTheGivenPressureByMoreThanHalfAPascal) {
    EXPECT_TRUE(pipecalc::quick::dropAboveGivenPressure(100, 100.6F));
    EXPECT_FALSE(pipecalc::quick::dropAboveGivenPressure(100, 100.4F));
    // A given pressure of 0 counts as none given, so even a drop of 500 Pa raises no warning.
    EXPECT_FALSE(pipecalc::quick::dropAboveGivenPressure(0, 500));
}

// One row: type, kind and the texts typed, then the flags and texts expected after SetVisibles and
// SetLockeds. The throttle columns stand for the pressure input shown, be it throttle or set
// pressure.
struct Locks {
    int type;
    int kind;
    QString kv, throttle, presetting;
    bool throttleShown, lockedKv, lockedThrottle, lockedPresetting;
    QString kvAfter, throttleAfter, presettingAfter;
};

class ValveLocks : public testing::TestWithParam<Locks> {};

TEST_P(ValveLocks, FollowTheTypeAndTheInputGiven) {
    const Locks& c = GetParam();
    CRVCalc_t_ calc;
    calc.nSelArmaturentyp = c.type;
    calc.SetVisibles(c.kind);
    QString kv = c.kv;
    QString throttle = c.throttle;
    // Both pressures start with the same text, so a row needs one column for them; the check below
    // reads the one that is shown.
    QString set = c.throttle;
    QString presetting = c.presetting;
    // The texts are changed in place: 0.45 and 100 both come back empty when the presetting 4 is
    // given.
    calc.SetLockeds(c.kind, kv, throttle, set, presetting);
    EXPECT_EQ(calc.m_bVisEinDrosselDruck, c.throttleShown);
    EXPECT_EQ(calc.m_bEinLockedKVWert, c.lockedKv);
    EXPECT_EQ(calc.GetEinDrosselSollDruckLocked(), c.lockedThrottle);
    EXPECT_EQ(calc.m_bEinLockedVoreinstell, c.lockedPresetting);
    EXPECT_EQ(kv, c.kvAfter);
    EXPECT_EQ(calc.m_bVisEinDrosselDruck ? throttle : set, c.throttleAfter);
    EXPECT_EQ(presetting, c.presettingAfter);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Types, ValveLocks, testing::Values(
    // A thermostatic valve with a throttle pressure: kv and presetting follow from it.
    Locks{1, 2, "", "100", "", true, true, false, true, "", "100", ""},
    // With a kv value the pressure follows.
    Locks{1, 2, "0.45", "", "", true, false, true, true, "0.45", "", ""},
    // A presetting locks and empties both others.
    Locks{1, 2, "0.45", "100", "4", true, true, true, false, "", "", "4"},
    // Nothing given: all free.
    Locks{2, 2, "", "", "", true, false, false, false, "", "", ""},
    // A one-pipe fitting takes neither pressure nor kv.
    Locks{3, 1, "1", "100", "", true, true, true, false, "", "", ""},
    // A differential-pressure controller takes the set pressure, no kv and no presetting.
    Locks{5, 3, "1", "50", "2", false, true, false, true, "", "50", ""},
    // A controller with a flow limiter: the same.
    Locks{9, 3, "", "", "", false, true, false, true, "", "", ""},
    // A flow regulator has no pressure, no kv and no presetting to give.
    Locks{7, 1, "", "", "", true, true, true, true, "", "", ""}));
// clang-format on

TEST(ValveRules, TheShownPressureInputIsTheThrottlePressureElseTheSetPressure) {
    // Kind 2 serves both types, so the type alone makes the difference.
    for (const int type : {RvTypThermostat, RvTypDiffdruck}) {
        SCOPED_TRACE(type);
        CRVCalc_t_ calc;
        calc.nSelArmaturentyp = type;
        calc.SetVisibles(2);
        const bool throttleShown = type == RvTypThermostat;
        ASSERT_EQ(calc.m_bVisEinDrosselDruck, throttleShown);
        // Two different texts, so that a read or write that hits the hidden pressure shows up.
        QString throttle = "100";
        QString set = "50";
        EXPECT_EQ(calc.GetEinDrosselSollDruckText(throttle, set), throttleShown ? "100" : "50");
        calc.SetEinDrosselSollDruckText(throttle, set, "75");
        EXPECT_EQ(throttle, throttleShown ? "75" : "100");
        EXPECT_EQ(set, throttleShown ? "50" : "75");
        // The object is new for each type, so the hidden field's flag must still be unset after
        // this call.
        calc.SetEinDrosselSollDruckLocked(true);
        EXPECT_EQ(calc.m_bEinLockedDrosselDruck, throttleShown);
        EXPECT_EQ(calc.m_bEinLockedSollDruck, !throttleShown);
        EXPECT_TRUE(calc.GetEinDrosselSollDruckLocked());
    }
    // A presetting empties the pressure shown and leaves the hidden one as it is.
    CRVCalc_t_ calc;
    calc.nSelArmaturentyp = RvTypThermostat;
    calc.SetVisibles(2);
    QString kv;
    QString throttle = "100";
    QString set = "50";
    QString presetting = "4";
    calc.SetLockeds(2, kv, throttle, set, presetting);
    EXPECT_EQ(throttle, "");
    EXPECT_EQ(set, "50");
}

TEST(ValveRules, VisibilityOfInputsAndResultsByType) {
    CRVCalc_t_ calc;
    calc.nSelArmaturentyp = RvTypThermostat;
    calc.SetVisibles(2);
    EXPECT_TRUE(calc.m_bVisEinXP);
    EXPECT_TRUE(calc.m_bVisErgRestDruck);
    // The same object goes on to the next type, so SetVisibles must also take back flags set for
    // the last one, such as m_bVisEinXP.
    calc.nSelArmaturentyp = RvTypEinrohr;
    calc.SetVisibles(einrohrKind);
    EXPECT_FALSE(calc.m_bVisEinXP);
    EXPECT_TRUE(calc.m_bVisErgHkAnteil);
    EXPECT_FALSE(calc.m_bVisErgRestDruck);
    calc.nSelArmaturentyp = RvTypDiffdruck;
    calc.SetVisibles(3);
    EXPECT_TRUE(calc.m_bVisEinSollDruck);
    EXPECT_TRUE(calc.m_bVisErgSollDruck);
    EXPECT_FALSE(calc.m_bVisEinDrosselDruck);
}

TEST(ValveRules, AStoredRowGivesBackOnlyTheValueTheUserTyped) {
    // The numbers stored in the basket's column "InputpDropKV".
    EXPECT_EQ((std::vector<int>{pipecalc::RvDropInput_none, pipecalc::RvDropInput_drop, pipecalc::RvDropInput_kv}),
              (std::vector<int>{0, 1, 2}));
    float pressure = 5000;
    float kv = 0.001F;
    // The value that was not typed is set to 0 in the caller's variable, here the pressure; kv
    // stays.
    CRVCalc_t_::SetInitDrosselSollDruckKVwert(pipecalc::RvDropInput_kv, pressure, kv);
    EXPECT_EQ(pressure, 0);
    EXPECT_EQ(kv, 0.001F);
    // The call before zeroed the pressure, so it is set again; kv still holds 0.001 and must now
    // become 0.
    pressure = 5000;
    CRVCalc_t_::SetInitDrosselSollDruckKVwert(pipecalc::RvDropInput_drop, pressure, kv);
    EXPECT_EQ(pressure, 5000);
    EXPECT_EQ(kv, 0);
    // With no input noted the pressure stays at 5000; kv is already 0 from the call before.
    CRVCalc_t_::SetInitDrosselSollDruckKVwert(pipecalc::RvDropInput_none, pressure, kv);
    EXPECT_EQ(pressure, 5000);
}

}  // namespace
