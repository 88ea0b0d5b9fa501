/*
 * Checks the way from a stored value to the text a user sees and back again. formatValue and
 * parseValue work in opposite directions from the same ColumnSettings, whose type, unit, decimals,
 * limits and width decide the result, while normalizeInput turns typed text straight into display
 * text. CZqCMUnits does the conversions between stored and shown units, and ConvertMsg applies
 * settings embedded in a message to the values passed with it. Input that cannot be handled is
 * expected as a thrown core::Error.
 */
#include "datalink/format/message_format.h"
#include "datalink/format/value_format.h"
#include "support/support.h"

#include <QDateTime>

namespace datalink {
namespace {

using core::Variant;
using testing_support::errorOf;
using testing_support::HasText;

// Holds both a day and a time, so the TypD and TypT cases show which part each type picks out.
const core::Date christmasEve = core::Date::from({{2004, 12, 24}, {18, 30}});

// Walks the enum by number from 0, so the kinds have to be numbered without gaps and Relation has
// to stay the last; a kind placed after it would not be tested.
TEST(Units, EveryUnitConvertsBothWays) {
    for (int kind = 0; kind <= static_cast<int>(Unit::Relation); ++kind) {
        const auto unit = static_cast<Unit>(kind);
        // The text code of a kind must lead back to the same kind, so two kinds cannot share a
        // code.
        EXPECT_EQ(CZqCMUnits::StrToEnumTypDerEinheit(CZqCMUnits::EnumTypDerEinheitToStr(unit)), unit);
        for (int id = 0; id < CZqCMUnits::unitCount(unit); ++id)
            EXPECT_FLOAT_EQ(CZqCMUnits::SetValue(CZqCMUnits::GetValue(7, unit, id).toFloat(), unit, id), 7);
    }
    // GetValue goes from the stored unit to the one asked for: 2 m give 0.002 km, and 10 m/s times
    // 3.6 give 36 km/h.
    EXPECT_EQ(CZqCMUnits::GetValue(2, Unit::Length1, ul1_km), Variant(0.002F));
    EXPECT_EQ(CZqCMUnits::GetValue(10, Unit::Speed, us_km_h), Variant(36.0));
    // Unit::Free has no conversion and does not check the id, so even 99 returns the value
    // unchanged.
    EXPECT_EQ(CZqCMUnits::GetValue(5, Unit::Free, 99), Variant(5.0F));
    // The code is case-sensitive: "m" and "M" are different kinds of unit.
    EXPECT_EQ(CZqCMUnits::GetUnitText("m", 2), "m³/h");
    EXPECT_EQ(CZqCMUnits::GetUnitText("M", 1), "g");
}

TEST(Units, RefuseWhatTheyDoNotKnow) {
    EXPECT_THAT(errorOf([] { CZqCMUnits::GetValue(1, Unit::Power, -1); }).description(), HasText("Unbekannte nID -1"));
    EXPECT_EQ(errorOf([] { CZqCMUnits::SetValue(1, Unit::Mass, 2); }).number(), core::errc::objectBase);
    // 3e38 still fits a float, but times 1000 for millimetres it passes the float limit of about
    // 3.4e38.
    EXPECT_EQ(errorOf([] { CZqCMUnits::GetValue(3e38F, Unit::Length1, ul1_mm); }).number(), core::errc::overflow);
    EXPECT_THROW(CZqCMUnits::GetUnitText("?", 0), core::Error);
    EXPECT_THROW(CZqCMUnits::StrToEnumTyp("i"), core::Error);
}

// FormatWithDecimals cuts and does not round: 2.999 with 0 decimals gives "2". The position counts
// from 1 in the general text before any padding, so 3,14159 gives 2, while 2.0, whose general text
// is "2", gives 0 although "2,00" is returned.
TEST(Format, CutsDecimalsOfTheGeneralTextAtTheSeparatorGiven) {
    const struct {
        Variant value;
        int decimals;
        QString separator;
        QString text;
        int position;
    } cases[] = {
        {3.14159, 2, ",", "3,14", 2},
        {2.999, 0, ",", "2", 2},
        {2.0, 2, ",", "2,00", 0},
        {1.5, 3, ",", "1,500", 2},
        {1.5, -1, ",", "1", 2},
        {7, -2, ",", "7", 0},
        // Not the locale's separator: never found, so the general text keeps its own decimals.
        {3.14159, 2, ".", "3,14159.00", 0},
    };
    for (const auto& c : cases) {
        // No case expects -1, so a call that leaves the position unset fails.
        int position = -1;
        EXPECT_EQ(FormatWithDecimals(c.value, c.decimals, c.separator, position), c.text) << c.text.toStdString();
        EXPECT_EQ(position, c.position) << c.text.toStdString();
    }
}

TEST(Format, ShowsStoredValues) {
    const struct {
        ColumnSettings column;
        Variant stored;
        const char* shown;
    } cases[] = {
        {{.unit = {Unit::Length2, ul2_m}, .decimals = 2}, 1500, "1,50"},
        {{.unit = {Unit::Press, upr_mmWs}, .decimals = 1}, 12345, "1258,8"},
        {{.unit = {Unit::MassStream, ums_kg_h}}, 0.0125, "45"},
        {{.decimals = 2}, 1.005, "1,01"},
        {{.decimals = 2}, -2.345, "-2,35"},
        {{.decimals = 2}, 20000, "20000,00"},
        {{}, 1234567, "1234567"},
        // A negative value that rounds to zero keeps its minus.
        {{.decimals = 2}, -0.004, "-0,00"},
        {{}, -0.4, "-0"},
        {{.decimals = 2}, -0.0, "0,00"},
        {{.decimals = 2, .blankZero = true}, -0.004, ""},
        // A single is rounded once from the digits it holds: seven of them would turn these into 123456,80, 1546,93
        // and 1234568,0.
        {{.decimals = 2, .maxChars = 9}, 123456.78F, "123456,78"},
        {{.decimals = 2, .maxChars = 9}, 1546.9249F, "1546,92"},
        {{.decimals = 2, .maxChars = 9}, 1234567.89F, "1234567,9"},
        {{.decimals = 2, .maxChars = 6}, 1234.567, "1234,5"},
        {{.decimals = 2, .maxChars = 5}, 1234.567, "1234"},
        {{.decimals = 2, .maxChars = 4}, 1234.567, "1234"},
        {{.decimals = 2, .maxChars = 3}, 1234.567, "***"},
        {{.decimals = 1, .max = 0.1}, 0.1, "0,1"},
        {{.min = 0}, -0.2, "*"},
        {{.unit = {Unit::Length1, ul1_mm}}, 3e38, "0"},
        {{.type = TypI}, 2.5, "2"},
        {{.type = TypI, .maxChars = 3}, 1234, "***"},
        {{.type = TypDouble, .unit = {Unit::Speed, us_km_h}, .decimals = 1}, 10.1, "36,4"},
        {{.type = TypDouble, .decimals = 2}, -0.004, "-0,00"},
        {{.type = TypA, .maxChars = 3}, "Tür   ", "Tür"},
        {{.type = TypA, .maxChars = 3}, "Türen", "***"},
        {{.type = TypD}, christmasEve, "24.12.2004"},
        {{.type = TypT}, christmasEve, "18:30"},
        {{.type = TypD}, core::Date{}, ""},
    };
    // A conversion that overflows, such as 3e38 in millimetres, is shown as 0 and does not throw.
    // Trailing blanks of a text are dropped before its width is tested, so "Tür   " fits into
    // three characters.
    for (const auto& [column, stored, shown] : cases)
        EXPECT_EQ(formatValue(column, stored), Variant(shown));
    EXPECT_THROW(formatValue({.type = TypA}, Variant::null()), core::Error);

    // The cases above expect a decimal comma, so the language may change only after them.
    core::setLanguage(core::Language::English);
    EXPECT_EQ(formatValue({.decimals = 2}, 1.5), Variant("1.50"));
}

// Point and comma are both read as the decimal separator.
TEST(Format, StoresWhatIsTyped) {
    EXPECT_EQ(parseValue({.unit = {Unit::Length2, ul2_m}}, "1.5"), Variant(1500.0F));
    // parseValue does not apply the maximum: 150 is stored although max is 100. normalizeInput is
    // the one that brings 150 down to 100.
    EXPECT_EQ(parseValue({.type = TypI, .max = 100}, "150,5"), Variant(150.0F));
    // Empty input counts as zero only with blankZero; without it the next line expects an error.
    EXPECT_EQ(parseValue({.blankZero = true}, ""), Variant(0.0F));
    EXPECT_THROW(parseValue({}, ""), core::Error);
    EXPECT_EQ(parseValue({.type = TypA, .maxChars = 4, .fillLeft = true}, "EG"), Variant("  EG"));
    EXPECT_EQ(parseValue({.type = TypD}, ""), Variant(core::Date{}));
    // For a flag the old field value and the mask are passed along: 3 with bit 4 set gives 7, and
    // 7 with bit 4 cleared gives 3, so the other bits survive.
    EXPECT_EQ(parseValue({.type = TypBF}, true, 3, 4), Variant(7));
    EXPECT_EQ(parseValue({.type = TypBF}, false, 7, 4), Variant(3));
    // A double keeps the digits that a float would lose, in any unit.
    EXPECT_EQ(parseValue({.type = TypDouble}, "1234567,89"), Variant(1234567.89));
    EXPECT_DOUBLE_EQ(parseValue({.type = TypDouble, .unit = {Unit::Length2, ul2_m}}, "1234,56789").toDouble(),
                     1234567.89);
    EXPECT_EQ(formatValue({.type = TypDouble, .decimals = 2}, 1234567.89), Variant("1234567,89"));
}

// Unlike formatValue, typed decimals are cut: 2.349 becomes 2,34. The cut has to respect the
// decimal digits, because 0.29 times 100 is slightly below 29 in binary and a plain cut would give
// 0,28. The limits of 0.7 need the same care. A text of asterisks, as shown for a value that is
// too wide, passes through unchanged.
TEST(Format, HoldsInputWithinLimitsAndCutsDecimals) {
    const struct {
        ColumnSettings column;
        const char* typed;
        const char* normalized;
    } cases[] = {
        {{.decimals = 2}, "2.349", "2,34"},
        {{.decimals = 2}, "0,29", "0,29"},
        // A single keeps the digits typed that it holds: seven of them would make 123456,80 of these.
        {{.decimals = 2}, "123456,78", "123456,78"},
        {{.decimals = 2}, "-0,001", "-0,00"},
        {{.decimals = 6}, "0,00001", "0,000010"},
        {{.decimals = 1, .min = 0.7}, "Unsinn", "0,7"},
        {{.type = TypDouble, .decimals = 1, .max = 10}, "12,5", "10,0"},
        {{.type = TypDouble, .decimals = 1, .max = 0.7}, "3", "0,7"},
        {{.type = TypDouble, .decimals = 2}, "1234567,89", "1234567,89"},
        {{.type = TypDouble, .decimals = 2}, "2.349", "2,34"},
        {{.type = TypI, .max = 100}, "150", "100"},
        {{.type = TypI, .blankZero = true}, "0", ""},
        {{.type = TypI, .maxChars = 3}, "***", "***"},
        {{.type = TypD}, "1.2.03", "01.02.2003"},
    };
    for (const auto& [column, typed, normalized] : cases)
        EXPECT_EQ(normalizeInput(column, typed), Variant(normalized));
}

// The default is 0 moved to the nearest limit when the limits exclude 0.
TEST(Format, DefaultsRespectLimits) {
    EXPECT_EQ(defaultValue({.type = TypI, .min = 5}).toInt(), 5);
    EXPECT_EQ(defaultValue({.max = -2}).toInt(), -2);
}

TEST(Format, MessagesShowValuesWithTheirUnit) {
    // The number after @@ counts the values from 1, so 2 picks 25000.0, which the pressure
    // settings show as 250 mbar. The part that carries the settings vanishes from the result.
    EXPECT_EQ(ConvertMsg("Zulässig sind @@2,Druck@@."
                         "@@2,201/01/0/0/00/00/00/00/00/0F/0p/03/0/00/00/00/00/00/0/0/0/00/00/00/00/00/080/0@@",
                         {"Ventil", 25000.0}),
              "Zulässig sind 250 mbar.");
}

}  // namespace
}  // namespace datalink
