/*
 * Checks how rows of pressure, setting and step become the list of set pressures on offer:
 * interpolated between neighbours, without repeats and never longer than maxSetPressures.
 */
#include "valvemod/sheet/set_pressures.h"

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;
using testing::FloatEq;

namespace {

// The settings run from 1 to 2 by 0.5, so 1.5 lies halfway and gives 7.5 between 5 and 10.
TEST(SetPressures, StepsBetweenTwoRowsByTheSettingStep) {
    EXPECT_THAT(setPressureList({{5, 1, 0.5F}, {10, 2, 0}}), ElementsAre(FloatEq(5), FloatEq(7.5F), FloatEq(10)));
}

TEST(SetPressures, FallingRowsAreInterpolatedDownwardsAndEqualValuesListedOnce) {
    EXPECT_THAT(setPressureList({{10, 1, 0.5F}, {5, 2, 0}, {5, 3, 0}}),
                ElementsAre(FloatEq(10), FloatEq(7.5F), FloatEq(5)));
}

TEST(SetPressures, ARowWithoutPressureAddsNothingAndTheLastRowOnlyItself) {
    EXPECT_THAT(setPressureList({{0, 1, 0.5F}, {20, 2, 1}}), ElementsAre(FloatEq(20)));
}

TEST(SetPressures, EqualSettingsOnTwoRowsGiveNoStepBetweenThem) {
    EXPECT_THAT(setPressureList({{5, 1, 0.5F}, {10, 1, 0}}), ElementsAre(FloatEq(5), FloatEq(10)));
}

TEST(SetPressures, AnIncrementLostInRoundingEndsTheRowAndTheListStaysBounded) {
    // The step moves a value of 1e5 by less than its seventh digit.
    const std::vector<float> list = setPressureList({{100000, 0, 1e-6F}, {100001, 1000, 0}});
    EXPECT_LE(std::ssize(list), maxSetPressures);
    EXPECT_FLOAT_EQ(list.back(), 100001);
    // Steps of 1 up to setting 100000 would give about a hundred thousand values; the list stops
    // exactly at its limit.
    const std::vector<float> fine = setPressureList({{1, 0, 1}, {100000, 100000, 0}});
    EXPECT_EQ(std::ssize(fine), maxSetPressures);
}

}  // namespace
