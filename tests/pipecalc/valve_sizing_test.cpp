/*
 * Checks the valve sizing against figures worked out separately, using the valves of a freshly
 * created catalogue. The fixture reads the catalogue rows into a map once per test, and the tests
 * look valves up there and pass them with an operating point to the sizing functions. Flow and
 * density are shared constants, so expected drops can be recomputed with dropAt. Results carry kv
 * per second and are scaled to hours before comparison. Besides the regular results, the tests
 * cover findings for input out of range, presetting within a net and the errors for broken
 * preconditions.
 */
#include "corehub/database/container.h"
#include "corelib/errors/exception.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using testing_support::tempPath;

namespace {

// 1500 W between 55 and 45 °C, c_p 4.179609 kJ/(kg·K).
constexpr double massFlow = 0.03588852;
constexpr double density = 988.1490;
constexpr double perHour = 3600;

/// Pa at a kv in m³/h.
double dropAt(double kv) {
    // The flow is scaled to kg/h to match a kv in m³/h. For kv 0.525 that is 129.2 kg/h, so 100 ·
    // (129.2 / 0.525)² / 988.149 gives about 6129 Pa.
    return 100 * std::pow(massFlow * perHour / kv, 2) / density;
}

class SampleValves : public testing::Test {
protected:
    /// Every nominal size of the catalogue of a new installation.
    SampleValves() {
        const QString path = tempPath("Katalog_RC.zq3");
        createCatalogue(path);
        corehub::CZqDbContainer container;
        const corehub::ConnectionPtr connection = container.getZqProjectConnection(path);
        const ValveCatalogue catalogue(*connection);
        // The container, connection and catalogue end with the constructor, so the type data has
        // to be read into the map here for the tests to use.
        for (const VdiValveBasics& row : catalogue.valveBasics.read())
            valves_[{row.key.IndexHI, row.key.IndexHII, row.IndexPr}] = catalogue.readTypeData(row);
    }
    // The reference points into the fixture's map and holds as long as the fixture. A combination
    // the catalogue lacks throws std::out_of_range from at().
    const VdiValveData& valve(int indexHI, int indexHII, int indexPr = 1) const {
        return valves_.at({indexHI, indexHII, indexPr});
    }
    // With the defaults neither a pressure nor a setting is asked for. The thermostatic valve then
    // comes out fully open, at setting 6.
    static VdiSizingInput input(double pressure = 0, QString setting = {}) {
        return {.massFlow = massFlow, .density = density, .pressure = pressure, .setting = std::move(setting)};
    }

private:
    std::map<std::tuple<int, int, int>, VdiValveData> valves_;
};

}  // namespace

TEST_F(SampleValves, SizeAsAnIndependentCalculationDoes) {
    struct Case {
        const char* name;
        std::tuple<int, int, int> valve;
        VdiSizingInput input;
        QString setting;
        double kv;  ///< m³/h, 0 to skip
        double drop;
        // Cases that leave this out still check it: their share must be 0.
        double share = 0;
    };
    // Settings are compared as exact text, so the padding of the one-pipe values counts, and a
    // setting given as 4,5 comes back as 4.5. Given 10000 Pa, the thermostatic valve stays below
    // it with 8342 Pa at kv 0.45. The flow regulator goes the other way: its drop is 15000 Pa and
    // the kv follows, 10 · 129.2 / sqrt(15000 · 988.149) = 0.3356.
    const std::vector<Case> cases{
        {"TV for 10 kPa", {2, 1, 2}, input(10000), "4", 0.45, 8341.97},
        {"TV fully open", {2, 1, 2}, input(), "6", 0.75, 3003.11},
        {"TV preset by a generated number", {2, 1, 2}, input(0, "4,5"), "4.5", 0.525, dropAt(0.525)},
        {"one-pipe", {1, 1, 1}, input(), "4.00      ", 1.0, 1689.25, 65},
        {"one-pipe preset", {1, 1, 1}, input(0, "1"), "1.00      ", 1.0, 1689.25, 20},
        {"differential pressure between rows", {3, 2, 1}, input(7250), "1.75", 2.5, 270.28},
        {"differential pressure on a row", {3, 2, 1}, input(8000), "2", 2.5, 270.28},
        {"flow regulator", {3, 4, 1}, input(), "2", 0.335584, 15000},
        {"fixed", {3, 8, 1}, input(), "", 1.6, 659.863},
        {"lockshield for 5 kPa", {2, 2, 1}, input(5000), "2", 0.6, dropAt(0.6)},
        {"with flow limit", {3, 5, 1}, input(7250), "1.75/2", 2.5, 270.28},
    };
    for (const Case& c : cases) {
        const auto [indexHI, indexHII, indexPr] = c.valve;
        const VdiSizingResult result = calcVdiPressDrop(valve(indexHI, indexHII, indexPr), c.input);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(result.setting, c.setting);
        EXPECT_NEAR(result.kv * perHour, c.kv, 1e-6 * c.kv);
        EXPECT_NEAR(result.drop, c.drop, 1e-4 * c.drop);
        EXPECT_NEAR(result.share, c.share, 1e-4);
        EXPECT_TRUE(result.findings.empty());
    }
    const VdiSizingResult tv = calcVdiPressDrop(valve(2, 1, 2), input(10000));
    EXPECT_EQ(tv.xp, 2);
    // A limit of 1.5 lies between curves 1 and 2 and leads to the lower one.
    EXPECT_EQ(calcVdiPressDrop(valve(2, 1, 2), {.massFlow = massFlow, .density = density, .xpMax = 1.5}).xp, 1);
    // Below the smallest curve the valve works on that curve, and says so.
    EXPECT_EQ(calcVdiPressDrop(valve(2, 1, 2), {.massFlow = massFlow, .density = density, .xpMax = 0.3}).xp, 1);
    const VdiSizingResult differential = calcVdiPressDrop(valve(3, 2), input(7250));
    EXPECT_EQ(differential.xp, 0);
    EXPECT_EQ(differential.setPressure, 7250);
}

TEST_F(SampleValves, OutOfRangeInputsGiveTheirMessages) {
    const auto findings = [](const VdiSizingResult& result) { return result.findings; };
    using V = std::vector<VdiFinding>;
    const VdiSizingResult high = calcVdiPressDrop(valve(3, 2), input(16000));
    // The values are the highest pressure the valve can be set to and the one asked for. The
    // sizing goes on with the former.
    EXPECT_EQ(findings(high), (V{{RCALC_RW_VENT_SOLLDRUCK_HIGH, corelib::ZqErrKindWarning, {14000, 16000}}}));
    EXPECT_EQ(high.setting, "4");
    EXPECT_EQ(high.setPressure, 14000);
    const VdiSizingResult low = calcVdiPressDrop(valve(3, 3), input(3000));
    EXPECT_EQ(findings(low), (V{{RCALC_RW_VENT_SOLLDRUCK, corelib::ZqErrKindWarning, {5000, 3000}}}));
    EXPECT_EQ(low.setting, "1");
    // A pressure of 0 counts as none given, so it raises no warning although it lies below 5000.
    EXPECT_TRUE(calcVdiPressDrop(valve(3, 3), input(0)).findings.empty());

    // Ten times the flow: more than the regulator can set, more than the kv reaches at the set pressure.
    VdiSizingInput large = input(5000);
    large.massFlow = 10 * massFlow;
    const VdiSizingResult regulator = calcVdiPressDrop(valve(3, 4), large);
    // Asserted rather than expected, because the next lines index into the findings.
    ASSERT_EQ(regulator.findings.size(), 1U);
    EXPECT_EQ(regulator.findings[0].number, RCALC_RW_V_DURCHREGLER);
    EXPECT_NEAR(regulator.findings[0].values[1], 0.6 / perHour, 1e-9);
    EXPECT_EQ(regulator.setting, "5");
    EXPECT_EQ(regulator.drop, 25000);
    const VdiSizingResult limited = calcVdiPressDrop(valve(3, 6), large);
    ASSERT_EQ(limited.findings.size(), 2U);
    EXPECT_EQ(limited.findings[0].number, RCALC_RW_V_DURCHREGLER);
    EXPECT_EQ(limited.findings[1].number, RCALC_RW_VENT_DIFFDR_FALSE);
    // The kv needed is dropAt solved for kv: the first 10 is the root of 100, the second the
    // tenfold flow. At 5000 Pa this comes to about 5.81 m³/h.
    EXPECT_NEAR(limited.findings[1].values[0], 10 * 10 * massFlow / std::sqrt(5000 * density) * perHour, 1e-6);

    EXPECT_EQ(findings(calcVdiPressDrop(valve(2, 1, 2), input(0, "7"))),
              (V{{RCALC_RE_VENTIL_EINSTELL, corelib::ZqErrKindError, {}}}));
    EXPECT_TRUE(calcVdiPressDrop(valve(1, 1), input(0, "x")).hasError());
    // The balancing valve at its smallest setting for five times the flow takes more than it may.
    VdiSizingInput closed = input(0, "1");
    closed.massFlow = 5 * massFlow;
    const VdiSizingResult strand = calcVdiPressDrop(valve(3, 1), closed);
    EXPECT_EQ(findings(strand), (V{{RCALC_RW_VENT_P_TOO_LARGE, corelib::ZqErrKindWarning, {150000}}}));
    // Leaving out the density throws instead of adding a finding.
    EXPECT_THROW(calcVdiPressDrop(valve(3, 8), {.massFlow = massFlow}), corelib::ZqExceptionError_t_);
}

TEST_F(SampleValves, PresetForTheNet) {
    const VdiValveData& tv = valve(2, 1, 2);
    const double open = getPressDrop(tv, input());
    EXPECT_NEAR(open, 3003.11, 0.01);
    // The 5000 Pa come on top of the drop of the open valve, and rest is what the chosen setting
    // leaves over: 8003 - 6129 = 1874 Pa.
    const VdiSettingResult preset = calcVdiSetting(tv, input(), 5000);
    // 8003 Pa wanted: kv 0.45 would take more, the generated setting 4.5 takes what it can.
    EXPECT_EQ(preset.sizing.setting, "4.5");
    EXPECT_NEAR(preset.rest, open + 5000 - dropAt(0.525), 1e-3);
    // No step fits into the extra 100 Pa, so the valve stays open and all of it is left over.
    const VdiSettingResult small = calcVdiSetting(tv, input(), 100);
    EXPECT_EQ(small.sizing.setting, "6");
    EXPECT_NEAR(small.rest, 100, 1e-6);
    EXPECT_EQ(calcVdiSetting(valve(3, 8), input(), 700).rest, 700);

    // Here the drop may exceed the pressure asked for, whereas calcVdiSetting stays below it.
    const VdiSizingResult chosen = selectVdiThermValve(tv, input(), 5000);
    EXPECT_EQ(chosen.setting, "4.5");  // the most open setting that takes at least 5 kPa
    EXPECT_NEAR(chosen.drop, dropAt(0.525), 1e-3);
    // With a setting given, the drop is the pressure asked for, not one computed from a kv.
    EXPECT_EQ(selectVdiThermValve(tv, input(0, "2"), 5000).drop, 5000);
    EXPECT_EQ(selectVdiThermValve(tv, input(), 0).drop, 0);
    EXPECT_THROW(selectVdiThermValve(valve(2, 2), input(), 5000), corelib::ZqExceptionError_t_);
    EXPECT_EQ(selectVdiValve(valve(3, 2), input(7250)).setting, "1.75");
    EXPECT_THROW(selectVdiValve(valve(2, 2), input(7250)), core::Error);
}

TEST_F(SampleValves, BrokenPreconditionsAreNamedAsTheValveRecordsChecksAre) {
    // The calls are wrapped in lambdas so that they throw inside errorOf. The expected texts quote
    // the checked conditions, variable names included.
    const std::vector<std::pair<std::function<void()>, QString>> cases{
        {[] { pressDropFromKv(0.45, massFlow, 0); }, "ZQ_CHECK: fDichte > 0.0F"},
        {[] { kvFromPressDrop(0, massFlow, density); }, "ZQ_CHECK: fPress > 0.0F"},
        {[] { kvFromPressDrop(10000, massFlow, -1); }, "ZQ_CHECK: fDichte > 0.0F"},
        {[&] { selectVdiThermValve(valve(2, 2), input(), 5000); }, "ZQ_CHECK: nTyp == RcVdiVentType_Therm"}};
    // Only the first line of the description is compared; whatever follows it may differ.
    for (const auto& [work, said] : cases)
        EXPECT_EQ(testing_support::errorOf(work).description().section('\n', 0, 0), said);
}
