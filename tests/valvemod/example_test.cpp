/// The example project's quick sizing: three sized valves in the basket, as the sheet shows them.
#include "valve_window.h"
#include "valvemod/rules/water.h"
#include "valvemod/sheet/example_basket.h"

#include <gmock/gmock.h>

namespace valvemod {
namespace {

struct ExampleBasket : testing::Test, ValveFiles {
    const applib::ModuleFile example{"RV", testing_support::tempPath("Haus.zq3"), "Beispiel"};
};

TEST_F(ExampleBasket, HoldsThreeSizedThermostaticValvesThatTheSheetShowsAgain) {
    createExampleFile(example.path());
    OpenedValves opened(example);
    UCMain& sheet = *opened.main->sheet();
    auto& rows = sheet.basket().sheets();
    ASSERT_EQ(rows.GetNumberRows(), 4) << "three valves and the line for a new one";
    const float outputs[] = {1450, 900, 650};
    for (int row = 0; row < 3; ++row) {
        rows.SetCurrentRow(row);
        testing_support::settle();
        EXPECT_EQ(sheet.input("EinHsKurz").toString(), "Bei");
        EXPECT_EQ(sheet.input("EinIndexHI").toInt(), 2);
        EXPECT_NEAR(sheet.input("EinLeistung").toFloat(), outputs[row], 1e-3);
        // The mass flow of the output between 55 and 45 °C.
        const double cp = specificHeat(50.0);
        EXPECT_NEAR(sheet.input("Einm").toFloat(), outputs[row] / (10 * cp * 1000), 1e-6);
        EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1);
        EXPECT_GT(sheet.input("ErgKVWert").toFloat(), 0);
        EXPECT_FALSE(sheet.input("ErgVoreinstellung").toString().trimmed().isEmpty());
    }
}

TEST_F(ExampleBasket, AChangedOutputKeepsThePressureToThrottleAndReachesTheBasketRow) {
    createExampleFile(example.path());
    OpenedValves opened(example);
    UCMain& sheet = *opened.main->sheet();
    auto& rows = sheet.basket().sheets();
    rows.SetCurrentRow(1);
    testing_support::settle();
    const float dropBefore = sheet.input("ErgDrosselDruck").toFloat();
    testing_support::enter(testing_support::control<QWidget>(sheet, "zqtbEinLeistung"), "1000");
    EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1) << "the given pressure is not recomputed";
    EXPECT_NEAR(sheet.input("Einm").toFloat(), 1000 / (10 * specificHeat(50.0) * 1000), 1e-6);
    EXPECT_GT(sheet.input("ErgDrosselDruck").toFloat(), dropBefore) << "more flow through the same presetting";
    rows.SetCurrentRow(0);
    testing_support::settle();
    rows.SetCurrentRow(1);
    testing_support::settle();
    EXPECT_NEAR(sheet.input("EinLeistung").toFloat(), 1000, 1e-3);
    EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1);
}

}  // namespace
}  // namespace valvemod
