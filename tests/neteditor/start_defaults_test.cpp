/// A new net begins with start values taken from the catalogue, so that what is drawn can be calculated; what the
/// user has chosen, and the start values of a net that has its settings already, stay as they are.
#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "neteditor/start_defaults.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/sample_valves.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "platform/store/database.h"
#include "support/support.h"

#include <QFile>

namespace neteditor {
namespace {

using namespace pipecalc;

class StartDefaults : public testing::Test {
protected:
    void SetUp() override {
        corelib::createDefaultEnvironment();
        createCatalogue(pipeCataloguePath());
    }
    static std::tuple<QString, int, int> product(const RcValveStartValues_t_& v) {
        return {v.ValveMain.trimmed(), v.ValveKind, v.ValveType};
    }
};

TEST_F(StartDefaults, BlankValuesTakeTheFirstFittingEntriesOfTheCatalogue) {
    RcNetStartData data;
    ASSERT_TRUE(fillBlankStartValues(data, pipeCataloguePath()));
    EXPECT_EQ(data.startValues.aPipe.Main.trimmed(), "STD");
    EXPECT_EQ(data.startValues.aPipe.Sub1.trimmed(), "CU") << "copper comes first in key order";
    EXPECT_EQ(data.startValues.aStrategy.Main.trimmed(), "R10");
    EXPECT_EQ(data.startValues.aIso.Main.trimmed(), "BSP");
    EXPECT_EQ(data.startValues.aIso.Sub1.trimmed(), "MW");
    EXPECT_EQ(data.startValues.IsoKind, RcDaemmungType_Unisoliert);
    // Each group gets the first sample product of the type its valves are placed with.
    const struct {
        RcValveStart_t_ group;
        int kind, type;
    } expected[] = {{RcValveStart_Therm, 2, 1},
                    {RcValveStart_Verschr, 2, 2},
                    {RcValveStart_SpecialRadiator, 1, 1},
                    {RcValveStart_Mixer, 3, 8},
                    {RcValveStart_Other, 3, 1}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.group);
        const RcValveStartValues_t_& v = data.valveStartValues[std::size_t(e.group)];
        EXPECT_EQ(product(v), std::tuple(QString(sampleMaker), e.kind, e.type));
        EXPECT_TRUE(v.ValveTGA.isEmpty()) << "the article follows the pipe size";
        EXPECT_EQ(v.ValveDN, 0.0F);
    }
    RcNetStartData again = data;
    EXPECT_FALSE(fillBlankStartValues(again, pipeCataloguePath()));
    EXPECT_EQ(again.startValues, data.startValues);
    EXPECT_EQ(again.valveStartValues, data.valveStartValues);
}

TEST_F(StartDefaults, WhatIsSetStaysAndAGivenMakerIsKept) {
    RcNetStartData data;
    data.startValues.aPipe.Main = "STD";  // the maker alone: its first series
    data.startValues.aStrategy.Main = "W05";
    data.startValues.aIso = {"ABC", "XY"};  // not in the catalogue, but chosen
    data.valveStartValues[RcValveStart_Therm] = {"Bei", 2, 2, {}, 0.02F};
    data.valveStartValues[RcValveStart_Mixer].ValveMain = "Zzz";  // a maker without valves
    data.valveStartValues[RcValveStart_Other].ValveMain = "Bei";  // the maker alone
    ASSERT_TRUE(fillBlankStartValues(data, pipeCataloguePath()));
    EXPECT_EQ(data.startValues.aPipe.Sub1.trimmed(), "CU");
    EXPECT_EQ(data.startValues.aStrategy.Main.trimmed(), "W05");
    EXPECT_EQ(data.startValues.aIso.Main.trimmed(), "ABC");
    EXPECT_EQ(data.startValues.aIso.Sub1.trimmed(), "XY");
    EXPECT_EQ(product(data.valveStartValues[RcValveStart_Therm]), std::tuple(QString("Bei"), 2, 2));
    EXPECT_EQ(data.valveStartValues[RcValveStart_Therm].ValveDN, 0.02F);
    EXPECT_EQ(product(data.valveStartValues[RcValveStart_Mixer]), std::tuple(QString("Zzz"), 0, 0));
    EXPECT_EQ(product(data.valveStartValues[RcValveStart_Other]), std::tuple(QString("Bei"), 3, 1));
}

TEST_F(StartDefaults, AProductWithoutArticleNumbersIsPassedOver) {
    // Without its article numbers the thermostatic sample valve cannot be found by a calculation.
    {
        corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(pipeCataloguePath());
        ValveCatalogue valves(*connection);
        store::Query(connection->database(),
                     "DELETE FROM \"RCC_TGANr\" WHERE \"HsKurz\" = ? AND \"IndexHI\" = 2 AND \"IndexHII\" = 1",
                     {QString(sampleMaker)})
            .step();
        ASSERT_TRUE(valves.tgaBlock({sampleMaker, 2, 1}).empty());
    }
    RcNetStartData data;
    ASSERT_TRUE(fillBlankStartValues(data, pipeCataloguePath()));
    EXPECT_EQ(product(data.valveStartValues[RcValveStart_Therm]), std::tuple(QString(), 0, 0));
    EXPECT_EQ(product(data.valveStartValues[RcValveStart_Verschr]), std::tuple(QString(sampleMaker), 2, 2));
}

TEST_F(StartDefaults, TheEditorFillsANewNetAndLeavesAnExistingOneAlone) {
    const QString fresh = testing_support::tempPath("Neu_Netz");
    {
        MainWindow window;
        ASSERT_TRUE(window.openNet(fresh));
        const RcNetStartData& data = window.view().link().startData;
        EXPECT_EQ(data.startValues.aPipe.Main.trimmed(), "STD");
        EXPECT_EQ(data.valveStartValues[RcValveStart_Therm].ValveMain.trimmed(), sampleMaker);
    }
    // Stored with the window: opened again, the net has them from its settings.
    {
        MainWindow window;
        ASSERT_TRUE(window.openNet(fresh));
        EXPECT_FALSE(window.view().link().bNewWindow);
        EXPECT_EQ(window.view().link().startData.startValues.aStrategy.Main.trimmed(), "R10");
    }
    // A net whose settings hold blank start values keeps them.
    const QString kept = testing_support::tempPath("Alt_Netz");
    {
        MainWindow window;
        ASSERT_TRUE(window.openNet(kept));
        RcNetStartData blank = window.view().link().startData;
        blank.startValues = {};
        blank.valveStartValues = {};
        window.view().setStartData(blank);
        ASSERT_TRUE(window.view().save());
    }
    MainWindow window;
    ASSERT_TRUE(window.openNet(kept));
    EXPECT_TRUE(window.view().link().startData.startValues.aPipe.isEmpty());
    EXPECT_TRUE(window.view().link().startData.valveStartValues[RcValveStart_Therm].ValveMain.isEmpty());
}

}  // namespace
}  // namespace neteditor
