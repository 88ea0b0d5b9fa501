/*
 * Pins down how Variant converts, compares and prints values, and how numbers and Windows-1252
 * text are written and read back. Many expected texts depend on state shared by the whole process,
 * namely the language set by setLanguage() and the locale variables in the environment. Tests that
 * need another language or region therefore set it themselves before they format anything.
 */
#include "platform/core/variant.h"

#include "platform/core/encoding.h"
#include "support/support.h"

namespace core {
namespace {

using testing_support::errorOf;

// A half goes to the even neighbour: 2.5 becomes 2, but 3.5 becomes 4. Text may have spaces around
// it and a decimal comma, and an empty value counts as 0.
TEST(Variant, RoundsHalvesToEvenAndCountsTrueAsMinusOne) {
    const std::pair<Variant, int> cases[] = {{0.5, 0},     {1.5, 2},   {2.5f, 2}, {-2.5, -2},
                                             {" 3,5 ", 4}, {true, -1}, {{}, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.toInt(), expected);
}

TEST(Variant, SaysWhyAConversionFails) {
    // The half rounds to the even 32768, one more than 16 bits hold.
    EXPECT_EQ(errorOf([] { Variant(32767.5).toInt16(); }).number(), errc::overflow);
    EXPECT_EQ(errorOf([] { Variant(std::nan("")).toInt(); }).number(), errc::overflow);
    EXPECT_EQ(errorOf([] { Variant(1e39).toFloat(); }).number(), errc::overflow);
    EXPECT_EQ(errorOf([] { Variant::null().toString(); }).number(), errc::invalidUseOfNull);
    // Text that is no plain number is a type mismatch, and so is "1e999", although it fails for
    // its size.
    for (const char* text : {"", "1x", "nan", "-inf", "+-1", "1,2,3", "1e999"})
        EXPECT_EQ(errorOf([&] { Variant(text).toDouble(); }).number(), errc::typeMismatch) << text;
}

TEST(Variant, TextFollowsTheLanguageButFilesDoNot) {
    // A single shows seven digits, a double fifteen. The File notation keeps the point while the
    // language is German.
    EXPECT_EQ(Variant(1 / 3.f).toString(), "0,3333333");
    EXPECT_EQ(Variant(1 / 3.).toString(Notation::File), "0.333333333333333");
    EXPECT_EQ(Variant(true).toString(), "Wahr");
    // Dates count days from 30.12.1899, with the time as the fraction: .5 is noon.
    EXPECT_EQ(Variant(Date{38345.5}).toString(), "24.12.2004 12:00:00");
    setLanguage(Language::English);
    EXPECT_EQ(Variant(1.5e20).toString(), "1.5E+20");
    EXPECT_TRUE(Variant("wahr").toBool());
    // A day without a time, a time without a day and a moment before day zero each have to survive
    // the way through text.
    for (const Date date : {Date{38345}, Date{0.75}, Date{-1.25}})
        for (const Notation notation : {Notation::Local, Notation::File})
            EXPECT_EQ(Variant(Variant(date).toString(notation)).toDate(), date);
}

TEST(Variant, ComparesAcrossTypes) {
    // As plain doubles these differ, since 0.3f widens to about 0.30000001.
    EXPECT_EQ(compare(0.3f, 0.3), 0);
    EXPECT_EQ(compare({}, ""), 0);
    EXPECT_LT(compare(Variant::null(), -5), 0);
    // By value 10 would be the greater one, so the text is not turned into a number here.
    EXPECT_LT(compare(10, "2"), 0);
}

TEST(NumberText, RoundsTheDecimalDigitsAwayFromZero) {
    EXPECT_EQ(fixedText(1.005f, 2), "1,01");
    EXPECT_EQ(fixedText(1234567.f, 0), "1234567");
    // What rounds to zero loses its minus sign.
    EXPECT_EQ(fixedText(-0.004, 2), "0,00");
    EXPECT_EQ(fixedText(-0.005, 2), "-0,01");
    EXPECT_EQ(fixedText(1e-9, 1), "0,0");
    // Rounding carries through every digit, and the last argument turns grouping on.
    EXPECT_EQ(fixedText(999999.96, 1, true), "1.000.000,0");
    // The pattern is written with point and comma in their English roles, the result with the
    // region's. Unused '#' places vanish and the unit is kept.
    EXPECT_EQ(patternText(1234.5, "#,##0.0## kW"), "1.234,5 kW");
    EXPECT_EQ(patternText(7, "00"), "07");
    EXPECT_EQ(parseNumber(u"1.234,5"), 1234.5);
    // Stops at the first character that no longer belongs to the number, and takes a lone point as
    // the decimal sign.
    EXPECT_EQ(leadingNumber(u" -2.5 m"), -2.5);
}

TEST(NumberText, ASingleRoundsOnceFromTheShortestDigitsThatReadItBack) {
    // Seven digits would round twice (1546.925, then 1546,93) or drop digits the single holds (123456.8); its
    // binary value would lose the half (0.145f lies just below 0.145).
    const std::pair<float, const char*> cases[] = {
        {1546.9249f, "1546,92"}, {123456.78f, "123456,78"}, {0.145f, "0,15"}, {1.005f, "1,01"}, {-2.675f, "-2,68"}};
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(fixedText(value, 2), shown) << value;
        // ownDigits() gives the double with the single's shortest digits, so both ways print the
        // same.
        EXPECT_EQ(fixedText(ownDigits(value), 2), shown) << value;
    }
    EXPECT_EQ(fixedText(12345678.f, 0), "12345678");
    EXPECT_EQ(ownDigits(0.35f), 0.35);
    // The calculations keep taking a single as its seven digits.
    EXPECT_EQ(widened(1546.9249f), 1546.925);
}

// Only the decimal sign comes from the region, and the other sign does the grouping, for French
// too. "C.UTF-8" and "POSIX" name no region, so the language decides.
TEST(NumberText, TheDecimalSeparatorIsTheRegionsAskedEachTime) {
    const struct {
        const char* region;
        Language language;
        const char* shown;
    } cases[] = {
        {"de_DE.UTF-8", Language::German, "1.234,5"},  {"de_CH.UTF-8", Language::German, "1,234.5"},
        {"fr_FR.UTF-8", Language::English, "1.234,5"}, {"en_GB", Language::German, "1,234.5"},
        {"C.UTF-8", Language::German, "1.234,5"},      {"POSIX", Language::English, "1,234.5"},
    };
    for (const auto& [region, language, shown] : cases) {
        qputenv("LC_ALL", region);
        setLanguage(language);
        EXPECT_EQ(fixedText(1234.5, 1, true), shown) << region;
        EXPECT_EQ(parseNumber(fixedText(1234.5, 1)), 1234.5) << region;
    }
    // An empty LC_ALL counts as not set, which lets LC_NUMERIC decide.
    qputenv("LC_ALL", "");
    qputenv("LC_NUMERIC", "de_CH");
    EXPECT_EQ(numberText(0.5), "0.5");
    qunsetenv("LC_NUMERIC");
}

TEST(NumberText, EveryDashThatStandsForAMinusIsReadAsOne) {
    // The minus sign, figure dash, en dash, hyphen, non-breaking hyphen, small and full-width hyphen-minus.
    for (const char16_t minus : {u'-', u'\u2212', u'\u2012', u'\u2013', u'\u2010', u'\u2011', u'\uFE63', u'\uFF0D'}) {
        const QString m(QChar{minus});
        SCOPED_TRACE(int(minus));
        EXPECT_EQ(parseNumber(m + "80"), -80.0);
        EXPECT_EQ(parseNumber(" " + m + "1.234,5 "), -1234.5);
        EXPECT_EQ(leadingNumber(m + "2.5 m"), -2.5);
        EXPECT_EQ(Variant(m + "50").convertedTo(Variant::Type::Double), Variant(-50.0));
        // Replaces the dash wherever it stands, not just in front of a number.
        EXPECT_EQ(withPlainMinus(m + "3" + m), "-3-");
        // Still a number only once and at the start.
        EXPECT_EQ(parseNumber(m + m + "8"), std::nullopt);
        EXPECT_EQ(parseNumber("8" + m), std::nullopt);
    }
    // A dash that is no minus is refused, not dropped.
    for (const char16_t other : {u'\u2014', u'\u2015', u'~'})
        EXPECT_EQ(parseNumber(QString(QChar{other}) + "80"), std::nullopt) << int(other);
}

TEST(Encoding, Windows1252KeepsEveryByteAndTheEuroSign) {
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    // Windows-1252 leaves a few bytes such as 0x81 unassigned; they too have to come back
    // unchanged.
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
    // λ has no place in the code page and becomes a question mark.
    EXPECT_EQ(toWindows1252(u"€üλ"), QByteArray("\x80\xFC?"));
}

}  // namespace
}  // namespace core
