#include "valve_window.h"

#include <gmock/gmock.h>

using namespace valvemod;
using testing::ElementsAre;

namespace {

TEST_F(ValveWindow, ANewFileShowsAnEmptySheetAndAnEmptyBasket) {
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 1);
    EXPECT_EQ(sheet().input("EinHsKurz").toString().trimmed(), "");
}

}  // namespace

namespace {

TEST_F(ValveWindow, AMakerAloneBringsItsFirstKindAndType) {
    enter("zqtbEinHerstKurz", "Bei");
    EXPECT_EQ(sheet().input("EinIndexHI").toInt(), 1);
    EXPECT_EQ(sheet().input("EinIndexHII").toInt(), 1);
    EXPECT_EQ(testing_support::control<QLineEdit>(sheet(), "zqtbEinArt").text(), "1");
    EXPECT_EQ(testing_support::control<QLineEdit>(sheet(), "zqtbEinTyp").text(), "1");
}

}  // namespace

namespace {

QString shown(const UCMain& sheet, const QString& control) {
    return testing_support::control<QLineEdit>(sheet, control).text();
}

QStringList messageNumbers(const UCMain& sheet) {
    QStringList numbers;
    for (const corelib::CZqErrMsg& message : sheet.messages().m_colErrMsg)
        numbers << QString::number(message.m_lNum) + ": " + message.m_sMsg;
    return numbers;
}

TEST_F(ValveWindow, AThermostaticValveIsSizedForAThrottlePressure) {
    chooseValve(2, 1);
    EXPECT_THAT(sheet().nominalSizes(), testing::IsSupersetOf({"10", "15"}));
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    enter("zqtbEinLeistung", "1500");
    enter("zqtbEinTVorlauf", "55");
    enter("zqtbEinTRuecklauf", "45");
    EXPECT_EQ(shown(sheet(), "zqtbEinMassenstrom"), "129,20");
    enter("zqtbEinDrosselDruck", "100");
    EXPECT_EQ(shown(sheet(), "zqtbErgDrosselDruck"), "83,42");
    EXPECT_EQ(shown(sheet(), "zqtbErgKVWert"), "0,450");
    EXPECT_EQ(shown(sheet(), "zqtbErgRestdruck"), "16,58");
    EXPECT_EQ(shown(sheet(), "zqtbErgRegelabweichung"), "2,00");
    EXPECT_EQ(shown(sheet(), "zqtbErgVoreinstellung"), "4");
    EXPECT_THAT(messageNumbers(sheet()),
                ElementsAre("1000: Vorgegebener Druck kann vom Ventil nicht vollständig gedrosselt werden."));
}

}  // namespace
