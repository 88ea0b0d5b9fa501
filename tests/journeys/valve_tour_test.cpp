#include "journey_fixture.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/sheet.h"

namespace journeys {
namespace {

using testing_support::control;

class ValveTour : public Journey {
protected:
    valvemod::UCMain& sheet() const { return *active<valvemod::CRVUCMain>().sheet(); }
    QLineEdit& field(const QString& name) const { return control<QLineEdit>(sheet(), name); }
    void type(const QString& name, const QString& text) const { typeInto(field(name), text); }
};

TEST_F(ValveTour, AValveIsSizedKeptInTheBasketAndFoundAgainAfterReopening) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_RV.zq3", "Ventile");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 1);

    type("zqtbEinHerstKurz", "Bei");
    type("zqtbEinArt", "2");
    type("zqtbEinTyp", "1");
    sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
    type("zqtbEinLeistung", "1500");
    type("zqtbEinTVorlauf", "55");
    type("zqtbEinTRuecklauf", "45");
    EXPECT_EQ(field("zqtbEinMassenstrom").text(), "129,20");
    type("zqtbEinDrosselDruck", "100");
    EXPECT_EQ(field("zqtbErgDrosselDruck").text(), "83,42");
    EXPECT_EQ(field("zqtbErgRestdruck").text(), "16,58");
    testing_support::click(sheet(), "Hinzufügen");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 2);
    testing_support::expectTidy(*window, "journey_valves");

    closeModules();
    openModule("Haus.zq3/Ventile_RV.zq3");
    EXPECT_EQ(sheet().basket().sheets().GetNumberRows(), 2);
    EXPECT_EQ(field("zqtbErgKVWert").text(), "");
    sheet().basket().sheets().SetCurrentRow(0);
    testing_support::settle();
    EXPECT_EQ(field("zqtbEinLeistung").text(), "1500");
    EXPECT_EQ(field("zqtbErgKVWert").text(), "0,450");
}

}  // namespace
}  // namespace journeys
