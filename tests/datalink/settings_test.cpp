/*
 * Checks how the settings of a control's columns travel through its texts. CZQCMProperties writes
 * its columns into the Tag of a ControlTexts and reads them back, and its version digits decide
 * which settings are expected. Most tests compare the result with ColumnSettings built directly,
 * so text and typed form must mean the same. Damaged text is reported through ui() with a false
 * result, whereas wrong direct calls throw core::Error. CEnumsCollection, the numbered list of
 * descriptions, is tested on its own at the end.
 */
#include "datalink/format/value_format.h"
#include "datalink/settings/control_properties.h"
#include "datalink/settings/enums_collection.h"
#include "support/support.h"

namespace datalink {
namespace {

using testing_support::HasText;
using testing_support::ui;

// Begins with the version, and each setting follows a "/0": "/012,5" is the maximum 12,5, "/0F"
// the type and "/0fDp" the field.
const QString pressureTag = "201/01/0/0/012,5/00/02/00/00/0F/0p/03/0/01/00/00/01/00/0/0/0fDp/00/00/00/00/00/080/0";

// Returns a new object on each call, so a test can change or write one and compare it with a fresh
// one. The middle column is filled by position, so its values have to follow the order in which
// ColumnSettings declares its members.
CZQCMProperties richGrid() {
    const ColumnSettings rich = {"fU",
                                 2,
                                 TypDouble,
                                 "W/m²K",
                                 3,
                                 -0.25,
                                 1e10,
                                 7,
                                 true,
                                 true,
                                 1,
                                 1,
                                 true,
                                 true,
                                 true,
                                 "012",
                                 "-",
                                 "U-Wert",
                                 55,
                                 "eins",
                                 "zwei",
                                 "drei",
                                 {{{1, 2}, {3, 4}, {5, 6}}},
                                 "BT",
                                 "Wand"};
    CZQCMProperties grid("zqGrid", {{.field = "sName", .type = TypA, .unbound = 1}, rich, {.field = "fDicke"}});
    // These two texts belong to the control as a whole and not to a column.
    grid.setVBTooltiptext("Schichten");
    grid.setHeaderJoinCols("0/1Wand");
    return grid;
}

// Changing a default, the order of the settings or their notation changes this text, so this test
// fails first.
TEST(SettingsString, DefaultsHaveTheirFixedText) {
    ControlTexts control;
    CZQCMProperties("zqFeld", {{}}).WriteCtlProperties(control);
    EXPECT_EQ(control.Tag, "201/01/0/0/00/00/00/00/01/0F/0l1/00/0/00/00/00/00/00/0/0/0/00/00/00/00/00/080/0"
                           "/2201/01/0/0/0/0/00/00/00/00/00/00/0/0/0");
}

TEST(SettingsString, MeansTheSameAsTheTypedForm) {
    CZQCMProperties properties;
    ControlTexts control{"zqDp", pressureTag, "Druckverlust"};
    ASSERT_TRUE(properties.ReadCtlProperties(control));
    const ColumnSettings typed{
        .field = "fDp", .source = 1, .unit = {Unit::Press, upr_mbar}, .decimals = 2, .max = 12.5};
    EXPECT_EQ(properties.column(0), typed);
    EXPECT_EQ(properties.VBTooltiptext(), "Druckverlust");
    EXPECT_EQ(properties.GetTagString(), pressureTag);
    // 1234.5 Pa are 12.345 mbar, rounded to 12,35. The maximum of 12.5 counts in the shown unit,
    // so 1300 Pa, which are 13 mbar, show an asterisk.
    EXPECT_EQ(formatValue(typed, 1234.5).toString(), "12,35");
    EXPECT_EQ(formatValue(typed, 1300).toString(), "*");
}

TEST(SettingsString, SurvivesAWriteAndARead) {
    // Runs once with a control that has no tool tip text and once with an empty one, which the
    // write has to fill.
    for (const auto& toolTip : {std::optional<QString>(), std::optional<QString>("")}) {
        ControlTexts control{.Name = "zqGrid", .ToolTipText = toolTip, .columns = 3};
        richGrid().WriteCtlProperties(control);
        // GetDirect and GetDirectFieldColName take one column straight from the control, without a
        // properties object having read it first.
        EXPECT_EQ(CZQCMProperties::GetDirectFieldColName(control, 2), "fDicke");
        EXPECT_EQ(CZQCMProperties::GetDirect(control, 1).nDatasourceNumber, 2);
        EXPECT_EQ(CZQCMProperties::GetDirect(control, 0).UboundDS, 1);

        CZQCMProperties read;
        ASSERT_TRUE(read.ReadCtlProperties(control, true));
        EXPECT_EQ(read.columns(), richGrid().columns());
        EXPECT_EQ(read.HeaderJoinCols(), "0/1Wand");
        EXPECT_EQ(control.ToolTipText.value_or("Schichten"), "Schichten");
    }
    EXPECT_EQ(ui().shown(), "");
}

// Each case damages one place, and the message must name the setting found there: an X is no type,
// the maximum may not be empty, and 40000 is refused as ColumnWidth.
TEST(SettingsString, DamageIsReportedWithTheSettingItHit) {
    const std::pair<QString, const char*> cases[] = {
        {QString(pressureTag).replace("/0F/0", "/0X/0"), "'Typ des Feldes'): CZqCMUnits->StrToEnumTyp"},
        {QString(pressureTag).replace("12,5", ""), "Zulässiges Maximum"},
        {QString(pressureTag).replace("/080", "/040000"), "ColumnWidth"},
        {"201/030000/0a/0b/0", "Keyboard disable"},
        {"201", "ReadCtlPropertiess(Controlname: zqDp)"},
        {"100/02/0", "Alte Anzahl: 3. Neue Anzahl: 1"},
    };
    for (const auto& [tag, message] : cases) {
        ui().errors.clear();
        ControlTexts control{"zqDp", tag, ""};
        CZQCMProperties().ReadCtlProperties(control);
        EXPECT_THAT(ui().shown(), HasText(message));
    }
    // Every shorter beginning of the text has to be refused, up to just before the length that
    // lacks only the closing "80/0". Settings that are cut off must not quietly become defaults.
    for (qsizetype length = 1; length < pressureTag.size() - 4; ++length)
        EXPECT_FALSE(CZQCMProperties("zqDp", {{}}).SetTagString(pressureTag.left(length))) << length;

    // ToolTipText is left unset, and the read without a second argument refuses such a control.
    // The round trip above passes true.
    ControlTexts withoutSeam{"zqDp", pressureTag};
    EXPECT_FALSE(CZQCMProperties().ReadCtlProperties(withoutSeam));
}

// Version 100 ends after the basic settings, so the later ones keep their defaults; version 114
// also reads the second part.
TEST(SettingsString, TheNamedListIsReadUpToItsVersion) {
    const QString basics = "/00/0Tipp/0/0/0/0/09,5/00/01/00/00/0F/0A/01/0/01/00/00/03/00";
    const QString later = "/010/020/00/00/00/00/0DB/0Raum/0fA/00/06/00/00/00/00/00/0Fläche/060/0Wahr/00/00";
    CZQCMProperties properties;
    ControlTexts control{"zqAlt", "100" + basics};
    ASSERT_TRUE(properties.ReadCtlProperties(control));
    ColumnSettings expected{.source = 3, .unit = {Unit::Area, ua_ha}, .decimals = 1, .max = 9.5, .toolTip = "Tipp"};
    EXPECT_EQ(properties.column(0), expected);

    control.Tag = "114" + basics + later;
    ASSERT_TRUE(properties.ReadCtlProperties(control));
    EXPECT_EQ(properties.GetCtlVersionNumber(), 114);
    EXPECT_EQ(properties.Field(0), "fA");
    EXPECT_EQ(properties.RTFWindowHeight(0, 0), 20);
    EXPECT_EQ(properties.Caption(0), "Fläche");
    EXPECT_EQ(properties.ColumnWidth(0), 60);

    // Booleans are spelled out in this list, and a word that is not one makes the whole read fail.
    control.Tag.replace("Wahr", "Nanu");
    EXPECT_FALSE(properties.ReadCtlProperties(control));
    EXPECT_THAT(ui().shown(), HasText("Der Property-Wert: Nanu ist kein Boolean-Wert"));
}

// Type code and type value are held separately and can differ after a refusal: the code changes,
// the value does not. A text read reports the refusal and returns false, whereas setTyp throws,
// yet "f" is kept all the same. setEnumTyp brings both into line again.
TEST(ControlProperties, AnUnknownTypeCodeIsKeptAsTextAndWrittenBack) {
    CZQCMProperties properties("zqDp", {{.type = TypA}});
    EXPECT_FALSE(properties.SetTagString(QString(pressureTag).replace("/0F/0", "/0X/0")));
    EXPECT_THAT(ui().shown(), HasText("'Typ des Feldes'): CZqCMUnits->StrToEnumTyp: Unbekannter Type X"));
    // What came before the type is stored, the type's value stays, and the code goes back as it came.
    EXPECT_EQ(properties.column(0).max.value, 12.5f);
    EXPECT_EQ(properties.Typ(0), "X");
    EXPECT_EQ(properties.EnumTyp(0), TypA);
    EXPECT_THAT(properties.GetTagString(), HasText("/0X/0"));

    properties.setTyp(0, "Enum");
    EXPECT_EQ(properties.EnumTyp(0), TypEnum);
    EXPECT_THROW(properties.setTyp(0, "f"), core::Error);
    EXPECT_EQ(properties.Typ(0), "f");
    EXPECT_EQ(properties.EnumTyp(0), TypEnum);
    properties.setEnumTyp(0, TypDouble);
    EXPECT_EQ(properties.Typ(0), "d");
}

// The argument of SetDimension is the highest index, so 1 leaves columns 0 and 1. Their settings
// are empty, not default: the type value is TypI with no code until Init makes it TypF with "F".
TEST(ControlProperties, DimensioningEmptiesEverySettingAndInitGivesTheDefaults) {
    CZQCMProperties properties = richGrid();
    properties.SetDimension(1);
    for (int n : {0, 1}) {
        EXPECT_EQ(properties.Typ(n), "") << n;
        EXPECT_EQ(properties.EnumTyp(n), TypI) << n;
        EXPECT_EQ(properties.Field(n), "") << n;
        EXPECT_EQ(properties.TypDerEinheit(n), "") << n;
        EXPECT_EQ(properties.ColumnWidth(n), 0) << n;
    }
    properties.Init();
    EXPECT_EQ(properties.Typ(1), "F");
    EXPECT_EQ(properties.EnumTyp(1), TypF);
    EXPECT_EQ(properties.TypDerEinheit(1), "l1");
    // Given by its writer, or read from a settings text.
    const QString written = properties.GetTagString();
    properties.SetDimension(0);
    properties.setTypDerEinheit(0, "Q");
    EXPECT_EQ(properties.TypDerEinheit(0), "Q");
    // Empties the columns again, so the unit code can only come from the text that is read next.
    properties.SetDimension(1);
    ASSERT_TRUE(properties.SetTagString(written));
    EXPECT_EQ(properties.TypDerEinheit(1), "l1");
}

// A new column goes in front, then sName, now column 1, is deleted. Index 99 lies past the end and
// appends a column. Assign with -1 copies both columns of the other object onto 2 and 3, which
// leaves four.
TEST(ControlProperties, ColumnsAreInsertedDeletedAndCopied) {
    CZQCMProperties grid = richGrid();
    grid.InsertCol(0);
    grid.DeleteCol(1);
    grid.InsertCol(99);
    grid.Assign(2, CZQCMProperties("zwei", {{.field = "a"}, {.field = "b"}}), -1);
    const std::vector<ColumnSettings> expected = {{}, richGrid().column(1), {.field = "a"}, {.field = "b"}};
    EXPECT_EQ(grid.columns(), expected);
    // The control's own texts go with column 0, which the first insertion made new.
    EXPECT_EQ(grid.HeaderJoinCols(), "");
    EXPECT_THROW(grid.Field(4), core::Error);
    CZQCMProperties kept = richGrid();
    kept.InsertCol(1);
    EXPECT_EQ(kept.HeaderJoinCols(), "0/1Wand");
}

// A description splits at its equals signs: the part before the first is the short form, the part
// up to the second the long one, and blanks are kept. Without such a sign both are the whole text.
TEST(EnumsCollection, SplitsDescriptionsAndFallsBackToTheFirstEntry) {
    CEnumsCollection list = {{4, "TV = Thermostatventil=alt"}, {2, "Kugelhahn"}};
    EXPECT_THROW(list.AddEnum(2, "doppelt"), core::Error);
    // The entries stay in the order they were added, and the refused duplicate has left no trace.
    EXPECT_EQ(list.GetStrDLItems(), "4;TV = Thermostatventil=alt\n2;Kugelhahn\n");
    EXPECT_EQ(list.GetKurzbez(99), "TV ");
    EXPECT_EQ(list.GetLongDesc(4), " Thermostatventil");
    EXPECT_EQ(list.GetLongDesc(2), "Kugelhahn");
    EXPECT_EQ(list.GetEnum("Kugelhahn"), 2);
    // Case counts here, so nothing matches and the first entry's number 4 is returned.
    EXPECT_EQ(list.GetEnum("kugelhahn"), 4);
    list.Clear();
    // An empty list has no first entry to fall back on, so the answers are 0 and an empty text.
    EXPECT_EQ(list.GetEnum("Kugelhahn"), 0);
    EXPECT_EQ(list.GetDescription(2), "");
}

}  // namespace
}  // namespace datalink
