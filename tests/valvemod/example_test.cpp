/// The example project's quick sizing: three sized valves in the basket, as the sheet shows them.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "valve_window.h"
#include "valvemod/rules/water.h"
#include "valvemod/sheet/example_basket.h"

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QTest>

namespace valvemod {
namespace {

// Checks the sheet against the example project's file from both ends: a test makes the file,
// drives the window opened on it, and compares what the basket table then holds. The two readers
// go straight to the database, so the tests call them only while no window is open on the file.
// Rows are compared without their numbers, which lets a row that has moved still equal its
// original; the numbers are read separately.
struct ExampleBasket : testing::Test, ValveFiles {
    const applib::ModuleFile example{"RV", testing_support::tempPath("Haus.zq3"), "Beispiel"};

    /// Every stored field of each basket row but its number, in row order.
    std::vector<std::vector<core::Variant>> storedRows() const {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(example.path());
        const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
        // The columns come from the table definition, so a field added there is compared without a
        // change here.
        const corehub::TableDef table = pipecalc::quick::basketTableDef();
        std::vector<std::vector<core::Variant>> rows;
        // An empty block makes the first read return false, and the result is then an empty list.
        for (bool more = basket->readBlockOf({1}); more; more = basket->Next()) {
            std::vector<core::Variant>& row = rows.emplace_back();
            for (const corelib::Field& field : table.data)
                row.push_back(basket->Value(field.name));
        }
        return rows;
    }

    /// The row numbers of the basket, in row order.
    std::vector<int> rowNumbers() const {
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(example.path());
        const corelib::RecordsetPtr basket = connection->getTable(pipecalc::quick::basketTable, false);
        std::vector<int> numbers;
        for (bool more = basket->readBlockOf({1}); more; more = basket->Next())
            numbers.push_back(basket->Value("ZeilenNr").toInt());
        return numbers;
    }
};

TEST_F(ExampleBasket, OpeningItChangesNoRowAndAnAddOnABasketRowMovesOnlyTheRowsBehindIt) {
    createExampleFile(example.path());
    const auto made = storedRows();
    ASSERT_EQ(made.size(), 3U);
    // The optional lets the test close the window midway and open it again on the same file.
    std::optional<OpenedValves> opened(example);
    UCMain& sheet = *opened->main->sheet();
    ASSERT_EQ(sheet.basket().sheets().GetCurrentRow(), 0) << "a file without start configuration opens on row 0";
    // Closing destroys the sheet as well, so the reference taken above must not be used after
    // this; the second half fetches the sheet anew.
    opened.reset();
    EXPECT_EQ(storedRows(), made) << "showing a row writes it back as it was";

    // The new valve stands behind the current row; the rows behind it keep their data under the next number.
    opened.emplace(example);
    opened->main->sheet()->cbHinzufuegen_Click();
    testing_support::settle();
    opened.reset();
    // The add on row 0 doubles the first valve: 0, 1, 2 becomes 0, 0, 1, 2.
    EXPECT_EQ(storedRows(), (std::vector{made[0], made[0], made[1], made[2]}));
}

TEST_F(ExampleBasket, WalkingThroughTheRowsRewritesNoneAndEachAddChangesOnlyTheNumbersBehindItsRow) {
    createExampleFile(example.path());
    const auto made = storedRows();
    ASSERT_EQ(made.size(), 3U);
    {
        OpenedValves opened(example);
        UCMain& sheet = *opened.main->sheet();
        auto& rows = sheet.basket().sheets();
        // Every row shown once, then the line for a new valve, which keeps the inputs of the row shown last.
        for (const int row : {1, 2, 0, 2, 3}) {
            // Index 3 is the line for a new valve. It comes straight after row 2, so the add that
            // follows stores a copy of the third valve.
            rows.SetCurrentRow(row);
            testing_support::settle();
        }
        sheet.cbHinzufuegen_Click();
        testing_support::settle();
        // Four valves, 0, 1, 2, 2, and the line for a new one.
        ASSERT_EQ(rows.GetNumberRows(), 5);
        EXPECT_EQ(rows.GetCurrentRow(), 4) << "the line for a new valve stays current";
        rows.SetCurrentRow(1);
        testing_support::settle();
        sheet.cbHinzufuegen_Click();
        testing_support::settle();
        EXPECT_EQ(rows.GetCurrentRow(), 1) << "an add on a basket row leaves the cursor where it was";
    }
    // The second add, on row 1, puts a copy right behind it: 0, 1, 2, 2 becomes 0, 1, 1, 2, 2.
    EXPECT_EQ(storedRows(), (std::vector{made[0], made[1], made[1], made[2], made[2]}));
    // The row comparison leaves the numbers out, so a gap or a duplicate left by the insert in the
    // middle would show only here.
    EXPECT_EQ(rowNumbers(), (std::vector{1, 2, 3, 4, 5}));
}

TEST_F(ExampleBasket, HoldsThreeSizedThermostaticValvesThatTheSheetShowsAgain) {
    createExampleFile(example.path());
    OpenedValves opened(example);
    UCMain& sheet = *opened.main->sheet();
    auto& rows = sheet.basket().sheets();
    ASSERT_EQ(rows.GetNumberRows(), 4) << "three valves and the line for a new one";
    // In basket order: the loop index picks both the row and its expected output.
    const float outputs[] = {1450, 900, 650};
    for (int row = 0; row < 3; ++row) {
        rows.SetCurrentRow(row);
        testing_support::settle();
        EXPECT_EQ(sheet.input("EinHsKurz").toString(), "Bei");
        EXPECT_EQ(sheet.input("EinIndexHI").toInt(), 2);
        EXPECT_NEAR(sheet.input("EinLeistung").toFloat(), outputs[row], 1e-3);
        // The mass flow of the output between 55 and 45 °C.
        const double cp = specificHeat(50.0);
        // Output divided by the 10 K difference and the heat capacity at the mean of 50 °C, with
        // 1000 turning kJ into J. With about 4.18 kJ/(kg K), 1450 W gives roughly 0.0347 kg/s.
        EXPECT_NEAR(sheet.input("Einm").toFloat(), outputs[row] / (10 * cp * 1000), 1e-6);
        EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1);
        EXPECT_GT(sheet.input("ErgKVWert").toFloat(), 0);
        // Trimmed first, so that a presetting made of blanks counts as missing.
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
    // Read before the entry, as the sizing replaces the result in the same field.
    const float dropBefore = sheet.input("ErgDrosselDruck").toFloat();
    testing_support::enter(testing_support::control<QWidget>(sheet, "zqtbEinLeistung"), "1000");
    EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1) << "the given pressure is not recomputed";
    // The mass flow does follow the output: from 900 to 1000 W it rises by a ninth.
    EXPECT_NEAR(sheet.input("Einm").toFloat(), 1000 / (10 * specificHeat(50.0) * 1000), 1e-6);
    EXPECT_GT(sheet.input("ErgDrosselDruck").toFloat(), dropBefore) << "more flow through the same presetting";
    // Leaving the row and coming back makes the sheet load it again, so the checks below see the
    // basket's values and not what was left in the fields.
    rows.SetCurrentRow(0);
    testing_support::settle();
    rows.SetCurrentRow(1);
    testing_support::settle();
    EXPECT_NEAR(sheet.input("EinLeistung").toFloat(), 1000, 1e-3);
    EXPECT_NEAR(sheet.input("EinDrosselDruck").toFloat(), 10000, 0.1);
}

TEST_F(ExampleBasket, ARowClickedAgainInAnyOfItsNamesStaysMarkedAndLoeschenAsksAndDeletesIt) {
    createExampleFile(example.path());
    // The expected rows, shortened along with the file after each deletion.
    auto left = storedRows();
    struct Case {
        int col;  ///< type name, design, actuator
        int row;
    };
    // The cases share one file, so their order matters: row 1 goes first, leaving valves 0 and 2,
    // then row 0 twice, until the basket is empty.
    for (const Case& test : {Case{7, 1}, Case{6, 0}, Case{8, 0}}) {
        std::optional<OpenedValves> opened(std::in_place, example);
        UCMain& sheet = *opened->main->sheet();
        uikit::Grid& basket = sheet.basket();
        // Repeated clicks on one cell must neither toggle the mark off nor start editing.
        for (int click = 1; click <= 3; ++click) {
            QTest::mouseClick(basket.engine().viewport(), Qt::LeftButton, {},
                              basket.engine().cellRect({test.col, test.row}).center());
            testing_support::settle();
            EXPECT_TRUE(basket.IsSelectedRow(test.row)) << "column " << test.col << ", click " << click;
            EXPECT_EQ(basket.GetCountSelectedRows(), 1);
            EXPECT_EQ(basket.sheets().GetCurrentColumn(), -1) << "the cell stands on the row's heading";
            EXPECT_FALSE(basket.EditInProgress());
        }
        testing_support::ui().messages.clear();
        // The answer has to be queued before the click, because the question is asked while the
        // click is handled.
        testing_support::ui().answers.push_back(core::Answer::Yes);
        testing_support::click(sheet, "Löschen");
        testing_support::settle();
        EXPECT_EQ(testing_support::ui().messages.size(), 1U) << "column " << test.col;
        left.erase(left.begin() + test.row);
        // The line for a new valve remains even when the last valve is gone, so the final case
        // expects one row.
        EXPECT_EQ(basket.sheets().GetNumberRows(), int(left.size()) + 1);
        opened.reset();
        EXPECT_EQ(storedRows(), left);
    }
}

TEST_F(ExampleBasket, AReturnTemperatureEqualToTheFlowIsToldAndNeitherShownNorStored) {
    createExampleFile(example.path());
    const auto made = storedRows();
    std::optional<OpenedValves> opened(std::in_place, example);
    UCMain& sheet = *opened->main->sheet();
    auto& field = testing_support::control<QLineEdit>(sheet, "zqtbEinTRuecklauf");
    // Reads the texts the fields display, so calling it before and after the refused entry shows
    // whether any result was redrawn.
    const auto results = [&] {
        QStringList texts;
        for (const char* result : {"zqtbErgDrosselDruck", "zqtbErgKVWert", "zqtbErgVoreinstellung"})
            texts << testing_support::control<QLineEdit>(sheet, result).text();
        return texts;
    };
    ASSERT_EQ(field.text(), "45,0");
    const QStringList before = results();
    testing_support::ui().messages.clear();
    // The flow temperature is 55 too. The mass flow divides by the difference of the two, which
    // would be zero here.
    testing_support::enter(field, "55");
    testing_support::settle();
    EXPECT_EQ(testing_support::ui().shown(), "Vorlauftemperatur und Rücklauftemperatur dürfen nicht gleich sein.");
    // The refused entry is replaced by the previous value.
    EXPECT_EQ(field.text(), "45,0");
    EXPECT_EQ(results(), before);
    opened.reset();
    EXPECT_EQ(storedRows(), made);

    // The next temperature is taken as any other.
    opened.emplace(example);
    testing_support::ui().messages.clear();
    // The field is looked up again, since the earlier reference belonged to the window closed
    // above.
    testing_support::enter(testing_support::control<QLineEdit>(*opened->main->sheet(), "zqtbEinTRuecklauf"), "40");
    testing_support::settle();
    EXPECT_EQ(testing_support::ui().shown(), "");
    opened.reset();
    const corehub::TableDef table = pipecalc::quick::basketTableDef();
    // Stored rows list their values in the order of the table definition, so the field's position
    // there is also its index in a row.
    const auto at = std::ranges::find(table.data, QString("tRuecklauf"), &corelib::Field::name) - table.data.begin();
    // Row 0 is the one a freshly opened window shows, so the entry landed there.
    EXPECT_EQ(storedRows()[0][std::size_t(at)].toFloat(), 40.0F);
}

}  // namespace
}  // namespace valvemod
