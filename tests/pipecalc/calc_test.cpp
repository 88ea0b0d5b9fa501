#include "corehub/database/container.h"
#include "datalink/source/datasource.h"
#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/calc/net_iterators.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/pump_sections.h"
#include "pipecalc/calc/reduction.h"
#include "pipecalc/calc/valves.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/elements/strategy_source.h"
#include "pipecalc/fake_net.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/catalogue_tables.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/database.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"
#include "support/valve_catalogue_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::ElementsAre;
using testing_support::HasText;

namespace {

/// Supply and return pipe of 5 m each, fixed to DN 15, and one consumer of 4185 W.
struct Strand {
    PipeNet net;
    RcROOT_t_* root;
    RcRR_t_* supply;
    RcRR_t_* ret;
    RcElementsABC_t_* consumer;

    explicit Strand(float watts = 4185) {
        root = net.root({0, 0}, {0, 1});
        supply = net.pipe({0, 0}, {5, 0}, 0.015F);
        consumer = net.consumer({5, 0}, {5, 1}, watts);
        ret = net.pipe({5, 1}, {0, 1}, 0.015F);
        net.ring(root, {supply, consumer, ret});
    }
};

TEST(Calculation, OneStrandGivesTheDesignMassAndTheDropOfBothPipes) {
    Strand s;
    ASSERT_TRUE(s.net.init()) << frameTexts(s.net.frame);
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    const bool ok = calc.calc();
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre());
    EXPECT_TRUE(ok);
    const RcNetParams_t_& p = s.root->net;
    EXPECT_NEAR(p.mIdeal, 0.05, 1e-7);
    EXPECT_NEAR(s.supply->R, 70.7114, 0.0005);
    EXPECT_NEAR(s.ret->R, 70.7114, 0.0005);
    EXPECT_NEAR(p.pDiff, 707.114, 0.005);
    EXPECT_NEAR(p.Vwas, 0.00201062, 1e-8);
    EXPECT_TRUE(p.getFlag(RcRun_Calculated));
    // Entered from the supply side, left to the return side.
    EXPECT_EQ(s.consumer->open(0).lDefined, RcOpen_FromParent);
    EXPECT_EQ(s.consumer->open(1).lDefined, RcOpen_ToChild);
}

TEST(Calculation, LinkedOpeningSizesAgreeBeforeThePreSizing) {
    // A size fixed on one side of a link passes to a free neighbour; two fixed sizes that differ are an error of
    // that opening, reported from both of its sides, and stop the run.
    struct Case {
        bool consumerFixed;
        float consumerSize;
        std::vector<std::int32_t> messages;
    };
    const std::vector<Case> cases = {
        {false, 0.0F, {}},
        {true, 0.020F, {RCALC_RW_CALC_INCORRECT, RCALC_RE_OPENING_DIM, RCALC_RE_OPENING_DIM, RCALC_IE_NETWORK_ERROR}},
    };
    for (const Case& c : cases) {
        Strand s;
        ASSERT_TRUE(s.net.init()) << frameTexts(s.net.frame);
        RcCalc calc(s.net.list, s.net.frame, testCatalog());
        struct Before : RcCalcEvents {
            std::function<void()> look;
            void willDoCalc(std::int32_t phase) override {
                if (phase == pipe_pre_dim)
                    look();
            }
        } before;
        before.look = [&] {
            ASSERT_GT(s.supply->getRcOpening(2).nVarRef, 0);
            ASSERT_GT(s.consumer->getRcOpening(1).nVarRef, 0);
            s.supply->getRcVar(2).fix(0.015F);
            if (c.consumerFixed)
                s.consumer->getRcVar(1).fix(c.consumerSize);
        };
        calc.connect(&before);
        const bool ok = calc.calc();
        EXPECT_EQ(frameNumbers(s.net.frame), c.messages) << frameTexts(s.net.frame);
        EXPECT_EQ(ok, c.messages.empty());
        if (c.messages.empty()) {
            EXPECT_NEAR(s.root->net.pDiff, 707.114, 0.005);
        }
    }
}

TEST(Calculation, ModeFlagsAreSettledAndARealRunCarriesTheDesignMass) {
    struct Case {
        std::uint32_t flags;
        bool real;
    };
    for (const Case& c : {Case{RcNet_Ideal | RcNet_Real, false}, Case{0, false}, Case{RcNet_Real, true}}) {
        Strand s;
        s.root->net.nFlags = c.flags | RcRun_Iterate;
        ASSERT_TRUE(s.net.init());
        RcCalc calc(s.net.list, s.net.frame, testCatalog());
        EXPECT_TRUE(calc.calc()) << frameTexts(s.net.frame);
        EXPECT_EQ(s.root->net.getFlag(RcNet_Real), c.real) << c.flags;
        EXPECT_EQ(s.root->net.getFlag(RcNet_Ideal), !c.real) << c.flags;
        EXPECT_NEAR(s.root->net.mReal, c.real ? 0.05 : 0.0, 1e-7) << c.flags;
        EXPECT_NEAR(s.root->net.pDiff, 707.114, 0.005) << c.flags;
    }
}

TEST(Calculation, ANewRootsRealRunIteratesUntilTheMassSettles) {
    // A new root starts ideal, with heat losses, reduction, presetting and the iteration. Switched to the real mode
    // its run repeats the passes until the radiator's mass agrees with the inlet temperature the losing pipe
    // leaves it; a single pass stops with the mass of the design temperatures.
    const RcROOT_t_ fresh;
    EXPECT_EQ(fresh.net.nFlags, 0x3DU);
    RcCalcCatalog rows = testCatalog();
    for (RcRohrReihe_t_& row : rows.pipes) {
        row.fDa = row.fDi + 0.004F;
        row.fLambda = 50;
    }
    struct Case {
        bool iterate;
        double mass;
        double back;
    };
    for (const Case& c : {Case{true, 0.0354015, 43.6544}, Case{false, 0.0352631, 43.6169}}) {
        PipeNet net;
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        root->net.nFlags =
            (fresh.net.nFlags & ~std::uint32_t{RcNet_Ideal | RcNet_Reduction | RcNet_Presetting}) | RcNet_Real;
        root->net.setFlag(RcNet_Iterate, c.iterate);
        RcRR_t_* supply = net.pipe({0, 0, 0}, {30, 0, 0});
        RcElementsABC_t_* radiator = net.consumer({30, 0, 0}, {30, 0, 1}, 3000);
        RcRR_t_* ret = net.pipe({30, 0, 1}, {0, 0, 1});
        for (RcRR_t_* pipe : {supply, ret}) {
            pipe->record.nFlags |= RcElementRohr_t_::CalcQverlust;
            pipe->record.TempEnv = 20;
        }
        RcElementHk_t_* hk = radiator->getRadiatorData();
        hk->CaMod = RcRadcorMode_power_room_temp;
        hk->Qnorm = 6000;
        hk->HkEx = 1.3F;
        hk->tRaum = 20;
        net.ring(root, {supply, radiator, ret});
        ASSERT_TRUE(net.init()) << frameTexts(net.frame);
        RcCalc calc(net.list, net.frame, rows);
        EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
        EXPECT_NEAR(root->net.mReal, c.mass, 1e-6) << c.iterate;
        EXPECT_NEAR(root->net.tRca, c.back, 0.001) << c.iterate;
    }
}

TEST(Calculation, TheRealRunKeepsTheSizesOfThePreSizing) {
    // The radiator barely gives its 1000 W at the design temperatures, so its real flow is large: it would need a
    // larger pipe than the design flow, yet the real run only works out the losses for the sizes it has.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    root->net.nFlags = RcNet_Real | RcNet_Iterate;
    RcRR_t_* supply = net.pipe({0, 0, 0}, {10, 0, 0});
    RcElementsABC_t_* radiator = net.consumer({10, 0, 0}, {10, 0, 1}, 1000);
    RcRR_t_* ret = net.pipe({10, 0, 1}, {0, 0, 1});
    RcElementHk_t_* hk = radiator->getRadiatorData();
    hk->CaMod = RcRadcorMode_power_room_temp;
    hk->Qnorm = 1350;
    hk->HkEx = 1.3F;
    hk->tRaum = 20;
    net.ring(root, {supply, radiator, ret});
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    struct Sizes : RcCalcEvents {
        RcRR_t_* pipe = nullptr;
        float presized = 0;
        void willDoCalc(std::int32_t phase) override {
            if (phase == real_calc)
                presized = pipe->DNout;
        }
    } sizes;
    sizes.pipe = supply;
    calc.connect(&sizes);
    EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
    EXPECT_FLOAT_EQ(sizes.presized, 0.010F);
    EXPECT_GT(root->net.mReal, 2 * root->net.mIdeal);
    EXPECT_FLOAT_EQ(supply->DNout, 0.010F);
    EXPECT_FLOAT_EQ(ret->DNout, 0.010F);
    // The losses are those of the real flow in the kept size, beyond what the strategy allows.
    EXPECT_GT(supply->R, 100.0F);
}

TEST(Calculation, EveryElementOfASupplyLineTakesItsSize) {
    // The pump ends the trunk's line and the radiators end the branch lines: each takes the size of its line.
    TwoBranchNet n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    ASSERT_GT(n.trunk->DNout, 0.0F);
    EXPECT_EQ(n.pump->DNout, n.trunk->DNout);
    EXPECT_EQ(n.a->DNout, n.aSupply->DNout);
    EXPECT_EQ(n.b->DNout, n.bSupply->DNout);
    EXPECT_EQ(n.pump->w, n.trunk->w);
}

TEST(Calculation, APipeSeriesWithoutTheStrategysSizesIsNamedByMakerAndMaterial) {
    Strand s;
    s.supply->record.DNin = 0;
    s.supply->record.RohrKey = {"XYZ", "CU"};
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    EXPECT_FALSE(calc.calc());
    ASSERT_THAT(frameNumbers(s.net.frame), ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_ROHR_NOT_FOUND));
    const core::Variant::Array arguments = s.net.frame.messages().at(1).m_colDbFieldList;
    ASSERT_EQ(arguments.size(), 4u);
    EXPECT_EQ(arguments[0].toInt(), s.supply->id());
    EXPECT_EQ(arguments[1].toString(core::Notation::File).trimmed(), "XYZ");
    EXPECT_EQ(arguments[2].toString(core::Notation::File).trimmed(), "CU");
}

TEST(Calculation, AConsumerWithoutDemandCalculatesWithoutAMessage) {
    Strand s(0);
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc());
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre());
    EXPECT_EQ(s.consumer->Ideal, 0.0F);
}

TEST(Calculation, ACatalogueStrategyIsCopiedIntoTheProjectOnItsFirstUse) {
    // The catalogue's rows are those the run read; its name table holds the strategy's name, or, damaged, not.
    for (const bool named : {true, false}) {
        testing_support::TestDatabase project(strategyTables(), "Projekt.zq3/Projekt_RC.zq3");
        testing_support::TestDatabase catalogue(strategyTables(), "Katalog.zq3/Katalog_RC.zq3");
        auto& catalogueNames = catalogue.connection->bind<RcBaseStrategie_t_>();
        if (named) {
            catalogueNames.aKey.Main = "R10";
            catalogueNames.update();
        }
        auto& projectNames = project.connection->bind<RcBaseStrategie_t_>();
        auto& projectRows = project.connection->bind<RcBaseStratReihe_t_>();
        RcStrategyTables tables(projectNames, projectRows, &catalogueNames,
                                &catalogue.connection->bind<RcBaseStratReihe_t_>());
        RcCalcCatalog rows = testCatalog();
        rows.strategyTables = &tables;
        Strand s;
        s.supply->record.DNin = 0;
        ASSERT_TRUE(s.net.init());
        RcCalc calc(s.net.list, s.net.frame, rows);
        if (!named) {
            EXPECT_THAT(testing_support::errorOf([&] { calc.calc(); }).description(),
                        HasText("ZQ_PARANOIA_CHECK: pStratNameC->readBlock(1)"));
            EXPECT_TRUE(project.stored("RC_StratName").isEmpty());
            continue;
        }
        EXPECT_TRUE(calc.calc()) << frameTexts(s.net.frame);
        EXPECT_EQ(project.stored("RC_StratName").size(), 1);
        EXPECT_EQ(project.stored("RC_StratReihe").size(), 5);
    }
}

TEST(Calculation, AnOpenEndOnTheReturnSideNeverBecomesTheSmallestBranch) {
    // The strand's return pipe is split by a tee whose third opening leads to a floor end.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* supply = net.pipe({0, 0, 0}, {5, 0, 0}, 0.015F);
    RcElementsABC_t_* consumer = net.consumer({5, 0, 0}, {5, 0, 1}, 4185);
    RcRR_t_* ret1 = net.pipe({5, 0, 1}, {2.5, 0, 1}, 0.015F);
    auto* tee = net.point(RcElem_RT, {2.5, 0, 1});
    RcRR_t_* ret2 = net.pipe({2.5, 0, 1}, {0, 0, 1}, 0.015F);
    RcRR_t_* stub = net.pipe({2.5, 0, 1}, {2.5, 3, 1}, 0.015F);
    auto* end = net.point(RcElem_RBO, {2.5, 3, 1});
    net.ring(root, {supply, consumer, ret1, tee, ret2});
    net.link(tee, 3, stub, 1);
    net.link(stub, 2, end, 1);
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
    EXPECT_NEAR(root->net.pDiff, 707.114, 0.005);
    EXPECT_LT(std::fabs(tee->Static), 1e4F);
    // The open end below the tee shows the tee's pressure, not the one an open end stands for.
    EXPECT_EQ(end->Static, tee->Static);
}

TEST(CalculationNet, ASizeMissingFromItsSeriesGivesNoRow) {
    Strand s;
    ASSERT_TRUE(s.net.init());
    auto* tee = s.net.point(RcElem_RT, {9, 9, 9});
    RcNet_t_ net(*s.root, s.net.list, s.net.frame, testCatalog());
    const ZqSub1Key_t_ steel{"STD", "ST"};
    EXPECT_TRUE(net.findPipeSeries(steel, 0.015F, s.supply->id()).has_value());
    EXPECT_FALSE(net.findPipeSeries(steel, 0.012F, tee->id()).has_value());
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre());
    EXPECT_FALSE(net.findPipeSeries(steel, 0.012F, s.supply->id()).has_value());
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre(RCALC_IE_ROHR_NOT_FOUND));
}

TEST(Calculation, AConsumerLeftOutsideTheNetKeepsNoNumberOfAnEarlierRun) {
    // Numbered once, then cut off: the strand list lists the consumers that carry a number.
    Strand s;
    RcElementsABC_t_* lone = s.net.consumer({9, 9}, {9, 10}, 1000);
    lone->setSerialNum(7);
    ASSERT_TRUE(s.net.init()) << frameTexts(s.net.frame);
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    calc.calc();
    EXPECT_EQ(lone->getStoredSerialNum(), 0u);
    EXPECT_GT(s.consumer->getStoredSerialNum(), 0u);
}

TEST(Calculation, APipeOutsideTheNetKeepsTheValuesOfItsLastRun) {
    // The values a pipe cut off from the net was given are not this run's to take; what the net reaches is zeroed.
    Strand s;
    RcRR_t_* apart = s.net.pipe({9, 9}, {12, 9}, 0.015F);
    for (RcElementsABC_t_* e : {static_cast<RcElementsABC_t_*>(apart), static_cast<RcElementsABC_t_*>(s.supply)}) {
        e->CorrElemNum = 99;
        e->Throttle = 12.5F;
        e->Static = 300;
        e->R = 4;
    }
    ASSERT_TRUE(s.net.init()) << frameTexts(s.net.frame);
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    calc.calc();
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre(RCALC_IE_ELEM_NOT_CONNECTED));
    EXPECT_EQ(apart->CorrElemNum, 99);
    EXPECT_EQ(apart->Throttle, 12.5F);
    EXPECT_EQ(apart->Static, 300.0F);
    EXPECT_EQ(apart->R, 4.0F);
    EXPECT_EQ(s.supply->CorrElemNum, static_cast<std::int32_t>(s.ret->id()));
    EXPECT_EQ(s.supply->Throttle, 0.0F);
}

TEST(CalculationNet, ReadingTheNetSharesSizeVariablesButNotForExtras) {
    Strand s;
    ASSERT_TRUE(s.net.init());
    auto* tee = s.net.point(RcElem_RT, {9, 9, 9});
    auto* extra = s.net.point(RcElem_RT, {7, 7, 7});
    extra->setWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Extra);
    for (RcElementsABC_t_* e : {static_cast<RcElementsABC_t_*>(tee), static_cast<RcElementsABC_t_*>(extra)})
        for (std::uint16_t i = 1; i <= 3; ++i)
            e->getRcOpening(i).nVarRef = 7;
    RcNet_t_ net(*s.root, s.net.list, s.net.frame, testCatalog());
    readNet(net);
    EXPECT_EQ(tee->getRcOpening(1).nVarRef, 2);
    EXPECT_EQ(tee->getRcOpening(3).nVarRef, 4);
    EXPECT_EQ(extra->getRcOpening(1).nVarRef, 7);
    EXPECT_EQ(extra->getRcOpening(3).nVarRef, 7);
}

TEST(Calculation, AnInsulationMissingFromTheCatalogueStopsTheRunWithItsPipe) {
    // The test catalogue holds no insulation: an insulated pipe that loses heat finds none, whatever its size.
    Strand s;
    s.root->net.nFlags |= RcNet_HeatLoss;
    s.supply->record.nFlags |= RcElementRohr_t_::CalcQverlust;
    s.supply->record.IsoType = RcDaemmungType_HeizAnlV;
    s.supply->record.IsoKey = {"ISO", "MW"};
    RcCalcCatalog rows = testCatalog();
    for (RcRohrReihe_t_& row : rows.pipes) {
        row.fDa = row.fDi + 0.004F;
        row.fLambda = 50;
    }
    ASSERT_TRUE(s.net.init()) << frameTexts(s.net.frame);
    RcCalc calc(s.net.list, s.net.frame, rows);
    EXPECT_FALSE(calc.calc());
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_DAEMM_NOT_FOUND));
    const corelib::CZqErrMsg missing = s.net.frame.messages().at(1);
    EXPECT_EQ(missing.m_eKind, corelib::ZqErrKindError);
    ASSERT_EQ(missing.m_colDbFieldList.size(), 4u);
    EXPECT_EQ(missing.m_colDbFieldList[0].toInt(), s.supply->id());
    EXPECT_EQ(missing.m_colDbFieldList[1].toString(core::Notation::File).trimmed(), "ISO");
    EXPECT_EQ(missing.m_colDbFieldList[2].toString(core::Notation::File).trimmed(), "MW");
    EXPECT_FLOAT_EQ(missing.m_colDbFieldList[3].toFloat(), 0.015F);
}

/// Records the phases announced and answers the break query from a given phase on.
struct Sink : RcCalcEvents {
    std::vector<std::int32_t> phases;
    int breakAtQuery = -1;
    int queries = 0;
    void willDoCalc(std::int32_t phase) override { phases.push_back(phase); }
    void queryUserBreak(bool& stop) override {
        if (queries++ == breakAtQuery)
            stop = true;
    }
};

bool everyReachableElementInNet(PipeNet& net) {
    for (long i = 0; i < net.list.getCount(); ++i)
        if (net.list[i]->getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet))
            return false;
    return true;
}

TEST(Calculation, TwoBranchesAreSizedByStrategyAndTheShorterPathThrottles) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_NEAR(n.trunk->Ideal, 0.0358423, 1e-7);
    EXPECT_NEAR(n.aSupply->Ideal, 0.0238949, 1e-7);
    EXPECT_NEAR(n.bSupply->Ideal, 0.0119474, 1e-7);
    EXPECT_NEAR(n.bReturn->Ideal, 0.0119474, 1e-7);
    for (RcRR_t_* pipe : {n.trunk, n.trunkBack, n.aSupply, n.aReturn, n.bSupply, n.bReturn})
        EXPECT_FLOAT_EQ(pipe->DNout, 0.010F) << pipe->id();
    EXPECT_NEAR(n.trunk->w, 0.29706, 5e-6);
    EXPECT_NEAR(n.trunk->R, 130.295, 0.005);
    EXPECT_NEAR(n.aSupply->w, 0.19804, 5e-6);
    EXPECT_NEAR(n.aSupply->R, 62.977, 0.005);
    EXPECT_NEAR(n.bSupply->w, 0.09902, 5e-6);
    EXPECT_EQ(n.bSupply->wStatus, RcwStatus_Low);
    EXPECT_NEAR(n.bSupply->R, 18.677, 0.005);
    EXPECT_NEAR(n.root->net.pDiff, 3109.72, 0.05);
    EXPECT_NEAR(n.bSupply->Throttle, 55.57, 0.1);
    EXPECT_NEAR(n.bReturn->Throttle, 55.57, 0.1);
    EXPECT_NEAR(n.aSupply->Throttle, 0, 0.1);
    EXPECT_NEAR(n.root->net.Vwas, 0.00638136, 1e-8);
}

TEST(Calculation, PumpsAreSizedForTheNeedOfTheNet) {
    TwoBranchNet free(true);
    ASSERT_TRUE(free.net.init()) << frameTexts(free.net.frame);
    RcCalc freeCalc(free.net.list, free.net.frame, testCatalog());
    EXPECT_TRUE(freeCalc.calc()) << frameTexts(free.net.frame);
    EXPECT_NEAR(free.pump->record.pCa, 3109.72, 0.05);

    TwoBranchNet fixed(true);
    fixed.pump->record.setFlag(RcElementPumpe_t_::isFix);
    fixed.pump->record.p = 2000;
    ASSERT_TRUE(fixed.net.init());
    RcCalc fixedCalc(fixed.net.list, fixed.net.frame, testCatalog());
    Sink sink;
    fixedCalc.connect(&sink);
    EXPECT_FALSE(fixedCalc.calc());
    ASSERT_THAT(frameNumbers(fixed.net.frame), ElementsAre(RCALC_RW_PUMP_TOO_SMALL));
    EXPECT_NEAR(fixed.net.frame.messages()[0].m_colDbFieldList.at(0).toDouble(), 3109.72, 0.05);
    EXPECT_THAT(sink.phases, ElementsAre(0, 1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(fixed.root->net.getFlag(RcRun_Calculated));
}

TEST(PumpSizing, AFixedPumpLeavesItsSurplusToEveryBranchAndMarksTheCriticalPath) {
    TwoBranchNet n(true);
    n.pump->record.setFlag(RcElementPumpe_t_::isFix);
    n.pump->record.p = 4000;
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    // The net needs 3109.72 Pa; the 890.28 Pa more reach both branches, and B keeps its own 55.57 Pa on top.
    const double surplus = 4000 - 3109.72;
    EXPECT_NEAR(n.pump->record.pCa, 4000, 1e-3);
    EXPECT_NEAR(n.trunkBack->Throttle, surplus, 0.1);
    EXPECT_NEAR(n.aSupply->Throttle, surplus, 0.1);
    EXPECT_NEAR(n.aReturn->Throttle, surplus, 0.1);
    EXPECT_NEAR(n.bSupply->Throttle, surplus + 55.57, 0.1);
    for (RcElementsABC_t_* e : std::initializer_list<RcElementsABC_t_*>{n.aSupply, n.a, n.aReturn, n.trunk})
        EXPECT_TRUE(e->getCalcFlag(RcSection_Critical)) << e->id();
    for (RcElementsABC_t_* e : std::initializer_list<RcElementsABC_t_*>{n.bSupply, n.b, n.bReturn})
        EXPECT_FALSE(e->getCalcFlag(RcSection_Critical)) << e->id();
}

TEST(FinalPass, TheNetsHeatLossIsTheSumOfItsPipes) {
    TwoBranchNet n;
    n.root->net.nFlags |= RcNet_HeatLoss;
    for (RcRR_t_* pipe : {n.trunk, n.trunkBack, n.aSupply, n.aReturn, n.bSupply, n.bReturn})
        pipe->record.nFlags |= RcElementRohr_t_::CalcQverlust;
    // Bare steel walls of 2 mm in a room at 20 °C, as an example.
    RcCalcCatalog rows = testCatalog();
    for (RcRohrReihe_t_& row : rows.pipes) {
        row.fDa = row.fDi + 0.004F;
        row.fLambda = 50;
    }
    for (RcRR_t_* pipe : {n.trunk, n.trunkBack, n.aSupply, n.aReturn, n.bSupply, n.bReturn})
        pipe->record.TempEnv = 20;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, rows);
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    double losses = 0;
    for (RcRR_t_* pipe : {n.trunk, n.trunkBack, n.aSupply, n.aReturn, n.bSupply, n.bReturn})
        losses += pipe->record.qLoss;
    EXPECT_GT(losses, 1.0);
    EXPECT_NEAR(n.root->net.Qver, losses, 1e-4 * losses);
}

TEST(FinalPass, AJunctionsResistanceShowsOnThePipeLeavingIt) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    // The supply pipe behind the tee stands at the pressure behind the tee's branch half.
    const auto towards = [](RcElementsABC_t_* from, RcElementsABC_t_* to) {
        return static_cast<std::uint16_t>(from->getLinkedOpeningRef(to));
    };
    EXPECT_FLOAT_EQ(n.bSupply->getRcOpening(1).OpenZeta, n.teeS->getRcOpening(towards(n.teeS, n.bSupply)).OpenZeta);
    EXPECT_FLOAT_EQ(n.bSupply->record.SumZeta,
                    n.bSupply->getRcOpening(1).OpenZeta + n.bSupply->getRcOpening(2).OpenZeta);
    const std::uint16_t in = n.teeS->getInputRef();
    EXPECT_NEAR(n.bSupply->Static - n.teeS->Static, -n.teeS->calcPressDiff(in, in), 0.01);
}

TEST(Calculation, BadNetsGiveTheirMessagesAndStayInTheNet) {
    struct Case {
        const char* name;
        std::function<void(Strand&)> spoil;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases{
        {"equal temperatures",
         [](Strand& s) { s.root->net.tRue = 70; },
         {RCALC_RW_CALC_INCORRECT, RCALC_RE_TEMP_OUT_OF_RANGE}},
        {"no fluid state at the mean temperature",
         [](Strand& s) {
             s.root->net.tVor = 130;
             s.root->net.tRue = 110;
         },
         {RCALC_RW_CALC_INCORRECT, RCALC_IE_WAERMTR_NOT_FOUND, RCALC_IE_NETWORK_ERROR}},
        {"pipe without series",
         [](Strand& s) { s.ret->record.RohrKey = {}; },
         {RCALC_RW_CALC_INCORRECT, RCALC_IE_ROHR_NOT_FOUND}},
        {"size not in the series",
         [](Strand& s) { s.ret->record.DNin = 0.012F; },
         {RCALC_RW_CALC_INCORRECT, RCALC_IE_ROHR_NOT_FOUND}},
    };
    for (const Case& c : cases) {
        Strand s;
        c.spoil(s);
        ASSERT_TRUE(s.net.init()) << c.name;
        RcCalc calc(s.net.list, s.net.frame, testCatalog());
        EXPECT_FALSE(calc.calc()) << c.name;
        EXPECT_EQ(frameNumbers(s.net.frame), c.expected) << c.name << "\n" << frameTexts(s.net.frame);
        EXPECT_TRUE(everyReachableElementInNet(s.net)) << c.name;
        EXPECT_FALSE(s.root->net.getFlag(RcRun_Calculated)) << c.name;
    }
}

TEST(Calculation, LoopsAndOpenEndsStopTheAnalysis) {
    // A ring on the supply side: the trunk splits at a tee and meets again at a second tee.
    PipeNet ring;
    RcROOT_t_* root = ring.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* p1 = ring.pipe({0, 0, 0}, {2, 0, 0});
    auto* t1 = ring.point(RcElem_RT, {2, 0, 0});
    RcRR_t_* p2 = ring.pipe({2, 0, 0}, {4, 0, 0});
    RcRR_t_* p3 = ring.pipe({2, 0, 0}, {2, 2, 0});
    RcRR_t_* p5 = ring.pipe({2, 2, 0}, {4, 2, 0});
    RcRR_t_* p6 = ring.pipe({4, 2, 0}, {4, 0, 0});
    auto* t2 = ring.point(RcElem_RT, {4, 0, 0});
    auto* joint = ring.point(RcElem_RGLA, {2, 2, 0});
    auto* joint2 = ring.point(RcElem_RGLA, {4, 2, 0});
    RcRR_t_* p4 = ring.pipe({4, 0, 0}, {6, 0, 0});
    auto* consumer = ring.consumer({6, 0, 0}, {6, 0, 1}, 1000);
    RcRR_t_* back = ring.pipe({6, 0, 1}, {0, 0, 1});
    ring.link(root, 1, p1, 1);
    ring.link(p1, 2, t1, 1);
    ring.link(t1, 2, p2, 1);
    ring.link(p2, 2, t2, 1);
    ring.link(t1, 3, p3, 1);
    linkInLine(ring, {p3, joint, p5, joint2, p6});
    ring.link(p6, 2, t2, 3);
    ring.link(t2, 2, p4, 1);
    ring.link(p4, 2, consumer, 1);
    ring.link(consumer, 2, back, 1);
    ring.link(back, 2, root, 2);
    ASSERT_TRUE(ring.init()) << frameTexts(ring.frame);
    RcCalc ringCalc(ring.list, ring.frame, testCatalog());
    EXPECT_FALSE(ringCalc.calc());
    EXPECT_THAT(frameNumbers(ring.frame),
                ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_LOOP_ERROR, RCALC_IE_NETWORK_ERROR));
    EXPECT_TRUE(everyReachableElementInNet(ring));

    // Branch B's supply pipe ends in the open.
    PipeNet open;
    RcROOT_t_* r = open.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* trunk = open.pipe({0, 0, 0}, {10, 0, 0});
    auto* tee = open.point(RcElem_RT, {10, 0, 0});
    RcRR_t_* a = open.pipe({10, 0, 0}, {14, 0, 0});
    RcRR_t_* dangling = open.pipe({10, 0, 0}, {10, 12, 0});
    auto* radiator = open.consumer({14, 0, 0}, {14, 0, 1}, 2000);
    RcRR_t_* ret = open.pipe({14, 0, 1}, {0, 0, 1});
    open.link(r, 1, trunk, 1);
    open.link(trunk, 2, tee, 1);
    open.link(tee, 2, a, 1);
    open.link(tee, 3, dangling, 1);
    open.link(a, 2, radiator, 1);
    open.link(radiator, 2, ret, 1);
    open.link(ret, 2, r, 2);
    ASSERT_TRUE(open.init()) << frameTexts(open.frame);
    RcCalc openCalc(open.list, open.frame, testCatalog());
    EXPECT_FALSE(openCalc.calc());
    EXPECT_THAT(frameNumbers(open.frame),
                ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_LOOP_ERROR, RCALC_IE_NETWORK_ERROR));
    EXPECT_TRUE(everyReachableElementInNet(open));
}

TEST(Calculation, WithoutARealRootNothingRuns) {
    Strand s;
    s.root->setMutant(RcROOT_t_::Mutant_virtual);
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    Sink sink;
    calc.connect(&sink);
    EXPECT_FALSE(calc.calc());
    EXPECT_THAT(sink.phases, ElementsAre());
    // The message carries one empty argument, as the calculation member gives it for an object without a net.
    // A check without a real root reports it the same way.
    corelib::ZqFrame_t_ checked;
    RcCalc check(s.net.list, checked, testCatalog());
    EXPECT_FALSE(check.check());
    for (const corelib::ZqFrame_t_* frame : {&s.net.frame, &checked}) {
        ASSERT_THAT(frameNumbers(*frame), ElementsAre(RCALC_RE_NO_START_ELEM));
        const core::Variant::Array arguments = frame->messages().front().m_colDbFieldList;
        ASSERT_EQ(arguments.size(), 1U);
        EXPECT_EQ(arguments.front().toString(), QString());
    }
}

TEST(Calculation, ABreakStopsBeforeTheNextPhase) {
    Strand s;
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    Sink sink;
    sink.breakAtQuery = 4;  // before phases 0 and 1, the mixer check and the pump-section check the run goes on
    calc.connect(&sink);
    EXPECT_FALSE(calc.calc());
    EXPECT_THAT(sink.phases, ElementsAre(0, 1));
    EXPECT_THAT(frameNumbers(s.net.frame), ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_RE_USER_TERMINATION));
    EXPECT_TRUE(everyReachableElementInNet(s.net));
}

TEST(Calculation, AThrowingPhaseStillLeavesTheNetWhole) {
    Strand s;
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    struct Thrower : RcCalcEvents {
        void willDoCalc(std::int32_t phase) override {
            if (phase == pipe_pre_dim)
                throw std::runtime_error("inside a phase");
        }
    } thrower;
    calc.connect(&thrower);
    EXPECT_THROW(calc.calc(), std::runtime_error);
    EXPECT_TRUE(everyReachableElementInNet(s.net));
}

TEST(Calculation, SidesAreMarkedByTheDirectionOfTheSpread) {
    struct Case {
        float tVor, tRue;
        std::uint16_t supply, ret;
    };
    for (const Case& c : {Case{70, 50, 0x15, 0x2A}, Case{6, 12, 0x1A, 0x25}}) {
        Strand s(c.tVor > c.tRue ? 4185 : 2000);
        s.root->net.tVor = c.tVor;
        s.root->net.tRue = c.tRue;
        ASSERT_TRUE(s.net.init());
        RcCalcCatalog rows = testCatalog();
        RcWaermZust_t_ cold = rows.fluidStates.front();
        cold.fTemp = 10;
        rows.fluidStates.push_back(cold);
        RcCalc calc(s.net.list, s.net.frame, rows);
        EXPECT_TRUE(calc.calc()) << frameTexts(s.net.frame);
        // The side and its colour by the spread; the arrows by the way the water takes through the drawn pipe.
        const std::uint16_t arrows = RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB;
        for (const auto& [pipe, mark, supply] :
             {std::tuple(s.supply, c.supply, true), std::tuple(s.ret, c.ret, false)}) {
            EXPECT_EQ(pipe->nSide & ~arrows, mark & ~arrows) << c.tVor;
            const bool fromFirst = supply == (pipe->getInputRef() == 1);
            EXPECT_EQ(pipe->nSide & arrows, fromFirst ? RcRR_t_::Side_ArrowA : RcRR_t_::Side_ArrowB) << c.tVor;
        }
    }
}

TEST(Calculation, ASecondRunGivesTheSameResultsAndTheSameFile) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    std::ostringstream first;
    n.net.list.saveStream(first, 104);
    const RcNetParams_t_ params = n.root->net;
    n.net.frame.startMessages();
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    std::ostringstream second;
    n.net.list.saveStream(second, 104);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_EQ(std::memcmp(&params.pDiff, &n.root->net.pDiff, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&params.Vwas, &n.root->net.Vwas, sizeof(float)), 0);
}

TEST(Calculation, ManyConsumersBalanceSupplyAndReturn) {
    PipeNet net;
    std::uint32_t seed = 12345;
    const auto watts = [&](int) {
        seed = seed * 1103515245U + 12345U;
        return 200.0F + static_cast<float>(seed % 100000U) / 37.0F;
    };
    buildComb(net, 500, watts);
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalcCatalog rows = testCatalog();
    RcRohrReihe_t_ wide = rows.pipes.back();
    for (float dn : {0.040F, 0.050F, 0.065F, 0.080F}) {
        wide.fDN = dn;
        wide.fDi = dn * 1.05F;
        rows.pipes.push_back(wide);
        RcStratReihe_t_ strategy = rows.catalogStrategies.back();
        strategy.fDN = dn;
        rows.catalogStrategies.push_back(strategy);
    }
    RcCalc calc(net.list, net.frame, rows);
    calc.calc();
    EXPECT_FALSE(net.frame.hasMessage(corelib::ZqModulRC, RCALC_RW_MASS_NOT_EQUAL)) << frameTexts(net.frame);
    EXPECT_FALSE(net.frame.hasCancelError()) << frameTexts(net.frame);
}

TEST(CalculationMessages, EveryNumberHasAWordingAndItsKind) {
    // 14 has its wording and kind for lists that hold it, though the calculation never gives it.
    const std::set<int> warnings{12, 14, 24, 27, 29, 37, 40, 42, 43, 44, 45, 48, 50, 51, 52};
    for (int n = 0; n < rcCalcErrorCount; ++n) {
        EXPECT_FALSE(calcMessageText(n).isEmpty()) << n;
        EXPECT_EQ(calcMessageKind(n) == corelib::ZqErrKindWarning, warnings.contains(n)) << n;
    }
    EXPECT_TRUE(calcMessageText(rcCalcErrorCount).isEmpty());
}

TEST(CalculationMessages, PlaceholdersAreFilledInOnePass) {
    const auto shown = [](const core::Variant& v) { return QStringLiteral("<%1>").arg(v.toString()); };
    const core::Variant::Array ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* text;
        core::Variant::Array arguments;
        const char* filled;
    };
    for (const Case& c : {
             // What an argument brings in is not filled again.
             Case{"Element %1: Hersteller %2, Werkstoff %3",
                  {7, QStringLiteral("A%3B"), QStringLiteral("%1")},
                  "Element <7>: Hersteller <A%3B>, Werkstoff <%1>"},
             Case{"%2 vor %1", {1, 2}, "<2> vor <1>"},
             // A placeholder without argument, and a percent sign that is none, stay.
             Case{"%1 und %3, 5 %", {1, 2}, "<1> und %3, 5 %"},
             Case{"%0%", {1}, "%0%"},
             // Two digits name the tenth argument where there is one, else the first and a digit.
             Case{"%10", ten, "<10>"},
             Case{"%10", {1}, "<1>0"},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fillMessage(QString::fromUtf8(c.text), c.arguments, shown), QString::fromUtf8(c.filled));
    }
}

TEST(CalculationMessages, ATemperatureOutOfRangeReadsAndLeadsRightFromEachSender) {
    // An element's setter and the radiator record name the element first; the pre-sizing, which finds supply
    // and return equal, the temperature first and the supply start element after it.
    FakeNet fake;
    RcCalcPart part(2);
    part.pNet = &fake;
    part.setTempMed(400, 14);
    RcElementHk_t_ hk;
    hk.pNet = &fake;
    hk.lElemNr = 15;
    hk.tRaum = 400;
    EXPECT_EQ(hk.getTempAir(), 400.0F);
    Strand s;
    s.root->net.tRue = s.root->net.tVor;
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    EXPECT_FALSE(calc.calc());
    std::vector<corelib::CZqErrMsg> given = fake.messages.messages();
    for (const corelib::CZqErrMsg& m : s.net.frame.messages())
        if (m.m_lNum == RCALC_RE_TEMP_OUT_OF_RANGE)
            given.push_back(m);
    ASSERT_EQ(given.size(), 3u);
    const QString ofElement = QStringLiteral("Element %1: Temperatur %2 °C außerhalb des zulässigen Bereichs");
    const QString ofStart = QStringLiteral("Temperatur %1 °C außerhalb des zulässigen Bereichs (%2)");
    EXPECT_EQ(calcMessageText(given[0].m_lNum, given[0].m_colDbFieldList), ofElement);
    EXPECT_EQ(calcMessageElement(given[0].m_lNum, given[0].m_colDbFieldList), 14);
    EXPECT_EQ(calcMessageText(given[1].m_lNum, given[1].m_colDbFieldList), ofElement);
    EXPECT_EQ(calcMessageElement(given[1].m_lNum, given[1].m_colDbFieldList), 15);
    EXPECT_EQ(calcMessageText(given[2].m_lNum, given[2].m_colDbFieldList), ofStart);
    const std::int32_t start = calcMessageElement(given[2].m_lNum, given[2].m_colDbFieldList);
    EXPECT_TRUE(start == s.root->id() || start == s.supply->id()) << start;
}

TEST(CalculationMessages, OthersLeadToTheElementTheirWordingStartsWith) {
    using core::Variant;
    EXPECT_EQ(calcMessageElement(RCALC_RE_MASS_OUT_OF_RANGE, {Variant(std::int32_t(5)), Variant(1.8e15F)}), 5);
    EXPECT_EQ(calcMessageElement(RCALC_RW_CALC_INCORRECT, {}), 0);
    EXPECT_EQ(calcMessageElement(RCALC_RW_MASS_NOT_EQUAL, {Variant(1.0), Variant(2.0)}), 0);
    EXPECT_EQ(calcMessageText(RCALC_RW_MASS_NOT_EQUAL, {Variant(1.0), Variant(2.0)}),
              calcMessageText(RCALC_RW_MASS_NOT_EQUAL));
}

TEST(Calculation, AStraightStrandOfThirtyThousandElementsCalculates) {
    // Supply and return each of 15,000 pipes of 2 cm, end to end, and one consumer between them.
    PipeNet net;
    constexpr int pipes = 15'000;
    constexpr double step = 0.02;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcElementsABC_t_* previous = root;
    std::uint16_t open = 1;
    for (int i = 0; i < pipes; ++i) {
        RcRR_t_* p = net.pipe({i * step, 0, 0}, {(i + 1) * step, 0, 0}, 0.015F);
        net.link(previous, open, p, 1);
        previous = p;
        open = 2;
    }
    RcElementsABC_t_* consumer = net.consumer({pipes * step, 0, 0}, {pipes * step, 0, 1}, 4185);
    net.link(previous, 2, consumer, 1);
    previous = consumer;
    for (int i = pipes; i > 0; --i) {
        RcRR_t_* p = net.pipe({i * step, 0, 1}, {(i - 1) * step, 0, 1}, 0.015F);
        net.link(previous, 2, p, 1);
        previous = p;
    }
    net.link(previous, 2, root, 2);
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
    // 2 × 300 m at the gradient of the single strand.
    EXPECT_NEAR(root->net.pDiff, 600 * 70.7114, 0.0005 * 600 * 70.7114);
}

TEST(Calculation, ARunAfterSaveAndReloadGivesTheSameResults) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    std::ostringstream saved;
    n.net.list.saveStream(saved, 104);

    PipeNet reloaded;
    const std::string bytes = saved.str();
    std::istringstream in(bytes);
    reloaded.list.loadStream(in, bytes.size(), 104);
    ASSERT_TRUE(reloaded.init()) << frameTexts(reloaded.frame);
    RcCalc again(reloaded.list, reloaded.frame, testCatalog());
    ASSERT_TRUE(again.calc()) << frameTexts(reloaded.frame);
    auto* root = dynamic_cast<RcROOT_t_*>(reloaded.list.getElem(n.root->getId()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::memcmp(&root->net.pDiff, &n.root->net.pDiff, sizeof(float)), 0);
    EXPECT_EQ(std::memcmp(&root->net.mIdeal, &n.root->net.mIdeal, sizeof(float)), 0);
    std::ostringstream resaved;
    reloaded.list.saveStream(resaved, 104);
    EXPECT_EQ(resaved.str(), bytes);
}

std::vector<RcElementsABC_t_*> walk(RcElementsABC_t_* start) {
    std::vector<RcElementsABC_t_*> met;
    RcNetIter_t_ line;
    for (line.init(start); line.ok(); line.next())
        met.push_back(line.curr());
    return met;
}

TEST(NetIterators, ALineCrossesItsConsumerAndStopsBelowTheBranchPoint) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_THAT(walk(n.bSupply), ElementsAre(n.bSupply, n.b, n.bReturn));
    EXPECT_THAT(walk(n.teeS), ElementsAre(n.teeS, n.teeR));

    RcNetIter_t_ line;
    line.init(n.bReturn);
    EXPECT_THAT(walk(n.bReturn), ElementsAre(n.bReturn, n.b, n.bSupply));
    // Only pipes and joints are in line: the walk for the lowest pipe ends at the consumer.
    EXPECT_EQ(line.lowestPipe(), n.bReturn);
    line.init(n.a);
    EXPECT_EQ(line.lowestPipe(), nullptr);
    line.init(n.a);
    line.nextInLine();
    EXPECT_FALSE(line.ok());
}

TEST(NetIterators, TheListWalkSkipsVirtualAndOutsideElements) {
    Strand s;
    s.supply->setWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual);
    s.ret->setDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet);
    RcElemListIter_t_ it(&s.net.list);
    std::vector<RcElementsABC_t_*> met;
    while (RcElementsABC_t_* e = it.next())
        met.push_back(e);
    EXPECT_THAT(met, ElementsAre(s.root, s.consumer));
    it.init();
    EXPECT_EQ(it.next(), s.root);
}

}  // namespace

TEST(LineValues, EveryStrandShowsTheDropOfItsLine) {
    Strand s;
    ASSERT_TRUE(s.net.init());
    RcCalc calc(s.net.list, s.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(s.net.frame);
    // 5 m at 70.7114 Pa/m on each side; the consumer below takes the value of the pipe that feeds it.
    EXPECT_NEAR(s.supply->DropLine, 353.557, 0.005);
    EXPECT_NEAR(s.ret->DropLine, 353.557, 0.005);
    EXPECT_FLOAT_EQ(s.consumer->DropLine, s.supply->DropLine);
    for (RcElementsABC_t_* e :
         {static_cast<RcElementsABC_t_*>(s.supply), s.consumer, static_cast<RcElementsABC_t_*>(s.ret)})
        EXPECT_EQ(e->ValveLine, 0.0F) << e->id();
}

TEST(LineValues, TheLinesOfEachPathAddUpToTheNetDrop) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    const double pDiff = n.root->net.pDiff;
    const double trunk = n.trunk->DropLine + n.trunkBack->DropLine;
    // Branch A is the critical path; branch B has the same need once it throttles its excess.
    EXPECT_NEAR(trunk + n.aSupply->DropLine + n.aReturn->DropLine, pDiff, 0.05);
    EXPECT_NEAR(trunk + n.bSupply->DropLine + n.bReturn->DropLine + n.bSupply->Throttle, pDiff, 0.1);
    EXPECT_FLOAT_EQ(n.b->DropLine, n.bSupply->DropLine);
    EXPECT_GT(n.bSupply->DropLine, 12 * 18.677 - 0.01);
}

TEST(LineValues, APumpShowsItsHeadAsANegativeLineDrop) {
    TwoBranchNet n(true);
    ASSERT_TRUE(n.net.init());
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_NEAR(n.pump->DropLine, -n.pump->record.pCa, 0.05);
    EXPECT_EQ(n.pump->ValveLine, 0.0F);
    // The pump ends the line above it; the pipe behind it starts a line of its own.
    EXPECT_NEAR(n.trunk->DropLine, 5 * 130.295, 0.05);
    EXPECT_GE(n.trunkOn->DropLine, n.trunk->DropLine - 0.01);
}

TEST(Reduction, AnOversizedBranchIsReducedUntilItsExcessIsUsed) {
    // Branch B fixed to DN 20 has far more excess than it needs: it steps down through DN 15 to DN 10 and keeps
    // the excess of the net sized by strategy. With the size flag fixed, or without reduction, it stays.
    struct Case {
        bool reduce;
        bool fixed;
        float size;
    };
    for (const Case c : {Case{true, false, 0.010F}, Case{true, true, 0.020F}, Case{false, false, 0.020F}}) {
        TwoBranchNet n;
        for (RcRR_t_* pipe : {n.bSupply, n.bReturn})
            pipe->getPipeData()->DNin = 0.020F;
        ASSERT_TRUE(n.net.init());
        if (c.reduce)
            n.root->net.setFlag(RcNet_Reduction);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        if (c.fixed) {
            // The flag is set once the net is read; hold it there through a sink.
            struct Fix : RcCalcEvents {
                TwoBranchNet* net;
                void willDoCalc(std::int32_t phase) override {
                    if (phase == pipe_reduc_dim)
                        for (RcRR_t_* pipe : {net->bSupply, net->bReturn})
                            pipe->setCalcFlag(RcCalcFlag_DimFixed);
                }
            } fix;
            fix.net = &n;
            calc.connect(&fix);
            ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
        } else {
            ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
        }
        EXPECT_FLOAT_EQ(n.bSupply->DNout, c.size) << c.reduce << c.fixed;
        EXPECT_FLOAT_EQ(n.bReturn->DNout, c.size) << c.reduce << c.fixed;
        EXPECT_GE(n.bSupply->Throttle, 0.0F);
        EXPECT_NEAR(n.root->net.pDiff, 3109.72, 0.05);
        if (c.size == 0.010F)
            EXPECT_NEAR(n.bSupply->Throttle, 55.57, 0.1);
        else
            EXPECT_GT(n.bSupply->Throttle, 300.0F);
    }
}

TEST(Reduction, AnUpperVelocityLimitOfNoughtStopsTheStepDown) {
    // The strategy's DN 10 row has an upper velocity limit of 0: the velocity status counts every flow there as
    // high, so the reduction of the DN 20 branch stops at DN 15 and no pipe ends too fast.
    RcCalcCatalog rows = testCatalog();
    for (RcStratReihe_t_& row : rows.catalogStrategies)
        if (std::fabs(row.fDN - 0.010F) < 1e-6F)
            row.fWMax = 0;
    TwoBranchNet n;
    for (RcRR_t_* pipe : {n.bSupply, n.bReturn})
        pipe->getPipeData()->DNin = 0.020F;
    ASSERT_TRUE(n.net.init());
    n.root->net.setFlag(RcNet_Reduction);
    RcCalc calc(n.net.list, n.net.frame, rows);
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    for (RcRR_t_* pipe : {n.bSupply, n.bReturn}) {
        EXPECT_FLOAT_EQ(pipe->DNout, 0.015F);
        EXPECT_NE(pipe->wStatus, RcwStatus_High);
    }
}

namespace {

TEST(ReturnMixing, TheReturnStartGetsTheMassWeightedTemperatureOfItsBranches) {
    struct Case {
        bool largestChild;
        double expected;
    };
    // Branch A carries twice the mass of branch B; without heat loss nothing is lost on the way.
    const Case cases[] = {{false, (0.0238949 * 40 + 0.0119474 * 60) / 0.0358423}, {true, 40}};
    for (const Case& c : cases) {
        TwoBranchNet n;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
        n.a->getRadiatorData()->tRca = 40;
        n.b->getRadiatorData()->tRca = 60;
        if (c.largestChild)
            n.teeR->setCalcFlag(MASS_MAXIMUM);
        EXPECT_NEAR(returnMixingPass(*calc.net()), c.expected, 1e-4) << c.largestChild;
        EXPECT_NEAR(n.teeR->TempMed, c.expected, 1e-4);
    }
}

}  // namespace

namespace {

TEST(Numbering, ConsumersAreNumberedFromTheLeastExcessWithTheirPathsBothWays) {
    // Reduction is off: the numbers are given all the same.
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    // Branch A has no excess and comes first. Walking out from each consumer, the return entries up to the next
    // branch point go before it; a gap keeps the supply pipe level with its return pipe.
    const std::vector<std::pair<const bldmodel::ZqElementsABC_t_*, std::uint32_t>> expected{
        {n.root, 1}, {n.aReturn, 2}, {n.teeR, 3},    {n.a, 4},  {n.aSupply, 5},  {n.trunkBack, 6},
        {n.teeS, 7}, {n.trunk, 8},   {n.bReturn, 9}, {n.b, 10}, {n.bSupply, 11},
    };
    for (const auto& [e, number] : expected)
        EXPECT_EQ(e->getStoredSerialNum(), number) << e->getId();
    // A second run gives the same numbers.
    ASSERT_TRUE(calc.calc());
    for (const auto& [e, number] : expected)
        EXPECT_EQ(e->getStoredSerialNum(), number) << e->getId();
}

}  // namespace

namespace {

/// The thermostatic valve of the sample (DN 15, curves of 1 K and 2 K).
RcElementVentil_t_* thermostaticValve(PipeNet& net, RcRR_t_* pipe) {
    return net.valveOn(pipe, 2, 1, 0.015F, RcVdiVentType_Therm);
}

class Presetting : public testing::Test, protected ValveCatalogueFile {};

TEST_F(Presetting, TheThermostaticValveOfTheShorterBranchTakesItsExcess) {
    TwoBranchNet n;
    RcElementVentil_t_* tvA = thermostaticValve(n.net, n.aSupply);
    RcElementVentil_t_* tvB = thermostaticValve(n.net, n.bSupply);
    n.root->net.nFlags |= RcNet_Presetting;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.setValveCatalogue(&*valves);
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_EQ(valveSizing(), nullptr);

    // By hand, rho 983.2: fully open (2 K curve, kv 0.75 m3/h) A drops 100 (0.0238949 * 3600 / 0.75)^2 / rho =
    // 1337.98 Pa and B 334.49 Pa. B's excess over A is then 55.57 + 1337.98 - 334.49 = 1059.06 Pa; it needs kv
    // 10 m / sqrt((334.49 + 1059.06) rho) = 0.3674 m3/h, and the next larger setting is 3.5 (kv 0.375, between
    // 3 and 4), which drops 1337.97 Pa and leaves B its excess of 55.57 Pa.
    EXPECT_EQ(tvA->EinCa.trimmed(), "6");
    EXPECT_NEAR(tvA->pDrop, 1337.98, 0.05);
    EXPECT_EQ(tvB->EinCa.trimmed(), "3.5");
    EXPECT_NEAR(tvB->kv * 3600, 0.375, 1e-5);
    EXPECT_NEAR(tvB->pDrop, 1337.97, 0.05);
    EXPECT_NEAR(tvB->pOpen, 334.49, 0.05);
    EXPECT_NEAR(n.bSupply->Throttle, 55.57, 0.1);
    EXPECT_NEAR(n.root->net.pDiff, 3109.72 + 1337.98, 0.1);
}

TEST_F(Presetting, AControllerOnTheStrandSetsWhatItsThermostaticValvesArePresetAgainst) {
    // The controller is chosen and sets the pressure of its strand whether or not the run presets the valves.
    for (const bool presetting : {true, false}) {
        TwoBranchNet n;
        RcElementVentil_t_* tv = thermostaticValve(n.net, n.bSupply);
        // The sample's controller "D" of DN 20, set to 7250 Pa: setting 1.75 between its rows of 50 and 80 mbar.
        RcElementVentil_t_* controller = n.net.valveOn(n.bReturn, 3, 2, 0.020F, RcVdiVentType_Diffdruck);
        controller->p = 7250;
        n.root->net.setFlag(RcNet_Presetting, presetting);
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.setValveCatalogue(&*valves);
        calc.calc();
        EXPECT_EQ(controller->EinCa.trimmed(), "1.75") << presetting;
        EXPECT_NEAR(controller->pCa, 7250, 1e-3) << presetting;
        EXPECT_NEAR(tv->availablePressure, 7250, 1e-3) << presetting;
        EXPECT_EQ(tv->authorityReference, RcElementVentil_t_::DifferentialValve) << presetting;
    }
}

TEST_F(Presetting, WithoutPresettingTheValvesStayFullyOpen) {
    TwoBranchNet n;
    RcElementVentil_t_* tv = thermostaticValve(n.net, n.bSupply);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.setValveCatalogue(&*valves);
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    // The valve was selected, with the setting for the largest drop it may take, but it counts fully open.
    EXPECT_FALSE(tv->EinCa.trimmed().isEmpty());
    EXPECT_TRUE(tv->getFlag(RcElementVentil_t_::IsOpen));
    EXPECT_FLOAT_EQ(tv->pDrop, tv->pOpen);
    EXPECT_NEAR(tv->pOpen, 334.49, 0.05);
    // Branch B now carries its open valve and becomes the critical path; A keeps the difference.
    EXPECT_NEAR(n.bSupply->Throttle, 0, 0.1);
    EXPECT_NEAR(n.aSupply->Throttle, 334.49 - 55.57, 0.1);
    EXPECT_NEAR(n.root->net.pDiff, 3109.72 - 55.57 + 334.49, 0.1);
}

TEST_F(Presetting, AThermostaticValveAboveSetOnesGetsNoAuthorityOfItsOwn) {
    TwoBranchNet n;
    RcElementVentil_t_* trunk = thermostaticValve(n.net, n.trunk);
    RcElementVentil_t_* tvA = thermostaticValve(n.net, n.aSupply);
    RcElementVentil_t_* tvB = thermostaticValve(n.net, n.bSupply);
    for (RcElementVentil_t_* tv : {trunk, tvA, tvB})
        tv->AuMin = 0.5F;
    n.root->net.nFlags |= RcNet_Presetting;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.setValveCatalogue(&*valves);
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_FLOAT_EQ(trunk->AuMin, 0);
    EXPECT_EQ(trunk->EinCa.trimmed(), "6");
    EXPECT_FLOAT_EQ(tvA->AuMin, 0.5F);
    EXPECT_EQ(tvA->authorityReference, RcElementVentil_t_::PumpSection);
    EXPECT_GT(tvA->availablePressure, 0);
}

TEST(Reduction, BrokenInputsOfTheReductionNameTheirCondition) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc());
    // An excess far below zero is a fault of the distribution above, not one to round away.
    n.aSupply->Throttle = -5;
    EXPECT_THAT(testing_support::errorOf([&] {
                    distributeByMode(*calc.net(), n.aSupply, RcDistribute_Reduction, 0);
                }).description(),
                HasText("ZQ_CHECK: p_Throttle > -2"));
    n.aSupply->record.Strategie.Main = "XYZ";
    EXPECT_THAT(testing_support::errorOf([&] { nextSmallerSize(*calc.net(), *n.aSupply); }).description(),
                HasText("ZQ_CHECK: pStratObj[ZqDbKind_Project]->Ok()"));
}

TEST(Reduction, NextSizesStepOverSizesThePipeSeriesLacks) {
    // The series lacks DN 15, which the strategy has.
    RcCalcCatalog catalog = testCatalog();
    std::erase_if(catalog.pipes, [](const RcRohrReihe_t_& row) { return row.fDN == 0.015F; });
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, catalog);
    calc.calc();
    RcNet_t_& net = *calc.net();
    struct Case {
        float size, smaller, larger;
    };
    const Case cases[] = {
        {0.020F, 0.010F, 0.025F},
        {0.015F, 0.010F, 0.020F},  // a size between those of the series
        {0.010F, 0.010F, 0.020F},  // the smallest stays
        {0.032F, 0.025F, 0.032F},  // the largest stays
    };
    for (const Case& c : cases) {
        n.aSupply->DNout = c.size;
        EXPECT_EQ(nextSmallerSize(net, *n.aSupply), c.smaller) << c.size;
        EXPECT_EQ(nextLargerSize(net, *n.aSupply), c.larger) << c.size;
    }
    n.aSupply->DNout = 0.020F;
    n.aSupply->setCalcFlag(RcCalcFlag_DimFixed);
    EXPECT_EQ(nextSmallerSize(net, *n.aSupply), 0.020F);
    EXPECT_EQ(nextLargerSize(net, *n.aSupply), 0.020F);
}

TEST(CalcNet, ReadStrategyAnswersTheProjectsRowOfExactlyThatSize) {
    RcCalcCatalog catalog = testCatalog();
    RcStratReihe_t_ own = catalog.catalogStrategies.front();
    own.aKey.Main = "P1";
    own.fDN = 0.020F;
    own.fWMax = 0.8F;
    catalog.projectStrategies.push_back(own);
    RcStratReihe_t_ unused = catalog.catalogStrategies.front();
    unused.aKey.Main = "C1";
    catalog.catalogStrategies.push_back(unused);
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, catalog);
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    RcNet_t_& net = *calc.net();
    const auto key = [](const char* code) {
        corelib::ZqMainKey_t_ k;
        k.Main = code;
        return k;
    };

    const std::optional<RcStratReihe_t_> row = net.readStrategy(key("P1"), 0.020F);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->fWMax, 0.8F);
    EXPECT_FALSE(net.readStrategy(key("P1"), 0.025F));
    EXPECT_FALSE(net.readStrategy(key("P1"), 0.020F + 1e-6F));  // exactly that size
    EXPECT_FALSE(net.readStrategy(key("XYZ"), 0.020F));

    // A strategy of the catalogue is the project's once a run has used it, and not by asking for a row.
    EXPECT_TRUE(net.readStrategy(key("R10"), 0.015F));
    EXPECT_FALSE(net.readStrategy(key("C1"), unused.fDN));
    EXPECT_FALSE(net.strategyRows(key("C1")).empty());
    EXPECT_TRUE(net.readStrategy(key("C1"), unused.fDN));
}

/// The two-branch net after a run with the test catalogue.
class CalculatedTwoBranchNet : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    }
    TwoBranchNet n;
    RcCalc calc{n.net.list, n.net.frame, testCatalog()};
};

TEST_F(CalculatedTwoBranchNet, LockedElementCheckReportsWhatKeepsTheLoopMark) {
    RcNet_t_& net = *calc.net();
    const auto locked = [&](std::initializer_list<RcElementsABC_t_*> marked) {
        n.net.frame.startMessages();
        for (RcElementsABC_t_* e : net.calcElements())
            e->clearCalcFlag(RcTree_LoopMark);
        for (RcElementsABC_t_* e : marked)
            e->setCalcFlag(RcTree_LoopMark);
        checkLockedElems(net);
        std::set<std::int32_t> ids;
        for (const corelib::CZqErrMsg& m : n.net.frame.messages()) {
            EXPECT_EQ(m.m_lNum, RCALC_RW_LOCKED_ELEM);
            EXPECT_EQ(m.m_eKind, corelib::ZqErrKindError);
            ids.insert(m.m_colDbFieldList.at(0).toInt());
        }
        return ids;
    };
    // Nothing of the calculation sets the mark: a net is never reported for it.
    EXPECT_TRUE(locked({}).empty());
    // A marked way from the return start that forks nowhere stays marked.
    EXPECT_EQ(locked({n.trunkBack, n.teeR, n.aReturn}),
              (std::set<std::int32_t>{n.trunkBack->id(), n.teeR->id(), n.aReturn->id()}));
    // At a fork of marked elements the way from the root up to it is no loop.
    EXPECT_EQ(locked({n.trunkBack, n.teeR, n.aReturn, n.bReturn}),
              (std::set<std::int32_t>{n.teeR->id(), n.aReturn->id(), n.bReturn->id()}));
    // An element the walks never reach keeps its mark.
    EXPECT_EQ(locked({n.bSupply}), (std::set<std::int32_t>{n.bSupply->id()}));
}

TEST_F(CalculatedTwoBranchNet, EveryPressurePassEndsWithTheNetsThrottleDistribution) {
    // The passes of the reduction and of the valves spread the net's excess after each pressure pass: the pressure
    // pass does it itself.
    RcNet_t_& net = *calc.net();
    std::vector<float> spread;
    for (RcElementsABC_t_* e : net.calcElements())
        spread.push_back(e->Throttle);
    ASSERT_TRUE(std::any_of(spread.begin(), spread.end(), [](float t) { return t > 1; }));
    for (RcElementsABC_t_* e : net.calcElements())
        e->Throttle = 0;
    pressurePass(net);
    std::vector<float> again;
    for (RcElementsABC_t_* e : net.calcElements())
        again.push_back(e->Throttle);
    EXPECT_EQ(again, spread);
}

/// Leaves of each excess what the test says for the valve's kind (a kind not named takes it all), and notes the
/// kinds it was asked to preset, in order.
class ScriptedSizing : public RcValveSizing {
public:
    std::map<std::int16_t, float> leaves;
    std::vector<std::int16_t> asked;

    float getPressDrop(RcElementVentil_t_& valve, const RcValveElement&) override { return valve.pOpen; }
    float calcVdiSetting(RcElementVentil_t_& valve, const RcValveElement&, float excess) override {
        asked.push_back(valve.typ);
        const auto left = leaves.find(valve.typ);
        return left == leaves.end() ? 0.0F : std::min(excess, left->second);
    }
    float selectVdiThermValve(RcElementVentil_t_&, const RcValveElement&, float, float smallest) override {
        return smallest;
    }
};

TEST_F(Presetting, ValvePassesAskTheValvesOfALineInTheirModesOrder) {
    TwoBranchNet n;
    thermostaticValve(n.net, n.bSupply);
    n.net.valveOn(n.bSupply, 2, 2, 0.015F, RcVdiVentType_Verschr);
    RcElementVentil_t_* strand = n.net.valveOn(n.bSupply, 3, 1, 0.020F, RcVdiVentType_Strangreg);
    strand->MaxP = 1;  // it may take the excess of its strand
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.setValveCatalogue(&*valves);
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);

    ScriptedSizing sizing;
    struct Installed {
        explicit Installed(RcValveSizing* s) { installValveSizing(s); }
        ~Installed() { installValveSizing(nullptr); }
    } installed(&sizing);
    using Kinds = std::vector<std::int16_t>;
    struct Case {
        const char* what;
        RcDistributeMode_t_ mode;
        float thermostatic, lockshield;  ///< what each leaves
        Kinds asked;
        float rest;
    };
    const Case cases[] = {
        {"the thermostatic valve leaves no more than 0.1 Pa", ThermVentil, 0.1F, 0, {RcVdiVentType_Therm}, 0.1F},
        {"the lockshield valve takes the rest", ThermVentil, 0.5F, 0, {RcVdiVentType_Therm, RcVdiVentType_Verschr}, 0},
        {"and the strand valve what they leave",
         ThermVentil,
         0.5F,
         0.3F,
         {RcVdiVentType_Therm, RcVdiVentType_Verschr, RcVdiVentType_Strangreg},
         0},
        // Top down the consumer's own thermostatic valve is not the strand's.
        {"a strand valve alone top down", StrangVentil, 0, 0, {RcVdiVentType_Strangreg}, 0},
    };
    for (const Case& c : cases) {
        sizing.leaves = {{RcVdiVentType_Therm, c.thermostatic}, {RcVdiVentType_Verschr, c.lockshield}};
        sizing.asked.clear();
        EXPECT_FLOAT_EQ(static_cast<float>(valveAbsorption(*calc.net(), *n.bSupply, 200, c.mode)), c.rest) << c.what;
        EXPECT_EQ(sizing.asked, c.asked) << c.what;
    }
    // A strand valve that may not take its strand's excess is passed over.
    strand->MaxP = 0;
    sizing.asked.clear();
    EXPECT_FLOAT_EQ(static_cast<float>(valveAbsorption(*calc.net(), *n.bSupply, 200, StrangVentil)), 200);
    EXPECT_TRUE(sizing.asked.empty());
}

TEST(ValveModes, AnyOtherModeIsAProgrammingError) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc());
    const char* valveModes = "ZQ_CHECK: (nCurMode == ThermVentil) || (nCurMode == StrangVentil)";
    EXPECT_THAT(testing_support::errorOf([&] {
                    valveAbsorption(*calc.net(), *n.bSupply, 10, RcDistribute_Reduction);
                }).description(),
                HasText(valveModes));
    // A valve pass in the reduction's mode would make pipes smaller: it is refused before it starts.
    const float before = n.bSupply->DNout;
    EXPECT_THAT(testing_support::errorOf([&] { valvePass(*calc.net(), RcDistribute_Reduction); }).description(),
                HasText(valveModes));
    EXPECT_EQ(n.bSupply->DNout, before);
    EXPECT_THAT(testing_support::errorOf([&] {
                    distributeByMode(*calc.net(), n.bSupply, static_cast<RcDistributeMode_t_>(4), 0);
                }).description(),
                HasText("ZQ_CHECK: nCurMode == StrangVentil"));
    // The two valve passes themselves run.
    valvePass(*calc.net(), StrangVentil);
    valvePass(*calc.net(), ThermVentil);
    EXPECT_EQ(StrangVentil, 1);
    EXPECT_EQ(ThermVentil, 3);
}

}  // namespace

namespace {

/// Two branches off a trunk, each to a radiator with a thermostatic valve on its supply pipe and a lockshield
/// valve on its return pipe. Drawn `split`, every branch pipe turns half way through a bend into a second pipe of
/// the higher number, which carries the valve: the analysis merges it into the half at the tee. Both drawings have
/// the same pipe lengths.
struct ValvedBranches {
    PipeNet net;
    RcROOT_t_* root = nullptr;
    struct Branch {
        RcRR_t_* supplyHead = nullptr;  ///< the pipe that stands for the supply line
        RcRR_t_* supplyValvePipe = nullptr;
        RcRR_t_* returnHead = nullptr;
        RcRR_t_* returnValvePipe = nullptr;
        RcElementVentil_t_* thermostatic = nullptr;
        RcElementVentil_t_* lockshield = nullptr;
        RcElementsABC_t_* radiator = nullptr;
    };
    Branch a;
    Branch b;

    explicit ValvedBranches(bool split) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* trunk = net.pipe({0, 0, 0}, {10, 0, 0});
        RcRR_t_* trunkBack = net.pipe({10, 0, 1}, {0, 0, 1});
        auto* teeS = net.point(RcElem_RT, {10, 0, 0});
        auto* teeR = net.point(RcElem_RT, {10, 0, 1});
        net.link(root, 1, trunk, 1);
        net.link(trunk, 2, teeS, 1);
        net.link(teeR, 1, trunkBack, 1);
        net.link(trunkBack, 2, root, 2);
        // A: 4 m east, or 2 m east and 2 m south; B: 12 m north, or 6 m north and 6 m east.
        if (split) {
            a = branch(teeS, 2, teeR, 2, {{10, 0}, {12, 0}, {12, -2}}, 2000);
            b = branch(teeS, 3, teeR, 3, {{10, 0}, {10, 6}, {16, 6}}, 1000);
            TwoBranchNet::placeRadiator(a.radiator, {11.5, -2.1, -0.05}, {1, 0, 0}, {0, 1, 0});
            TwoBranchNet::placeRadiator(b.radiator, {16, 5.95, -0.05}, {1, 0, 0}, {0, 1, 0});
        } else {
            a = branch(teeS, 2, teeR, 2, {{10, 0}, {14, 0}}, 2000);
            b = branch(teeS, 3, teeR, 3, {{10, 0}, {10, 12}}, 1000);
            TwoBranchNet::placeRadiator(a.radiator, {14, -0.05, -0.05}, {1, 0, 0}, {0, 1, 0});
            TwoBranchNet::placeRadiator(b.radiator, {9.5, 12, -0.05}, {1, 0, 0}, {0, 1, 0});
        }
        root->net.nFlags |= RcNet_Presetting;
    }

    /// Supply from the tee's opening `out` along `path` to a radiator, the return back the same way, one storey
    /// up, into opening `in` of the return tee.
    Branch branch(RcElementsABC_t_* teeS, std::uint16_t out, RcElementsABC_t_* teeR, std::uint16_t in,
                  const std::vector<At>& path, float watts) {
        const auto up = [](At p) { return At{p.x, p.y, 1}; };
        const bool split = path.size() == 3;
        const At& end = path.back();
        Branch r;
        r.supplyHead = net.pipe(path[0], path[1]);
        r.returnHead = net.pipe(up(path[1]), up(path[0]));
        r.supplyValvePipe = split ? net.pipe(path[1], end) : r.supplyHead;
        r.returnValvePipe = split ? net.pipe(up(end), up(path[1])) : r.returnHead;
        r.radiator = net.consumer(end, up(end), watts);
        net.link(teeS, out, r.supplyHead, 1);
        net.link(r.returnHead, 2, teeR, in);
        if (split) {
            auto* bendS = net.point(RcElem_RGLA, path[1]);
            auto* bendR = net.point(RcElem_RGLA, up(path[1]));
            net.link(r.supplyHead, 2, bendS, 1);
            net.link(bendS, 2, r.supplyValvePipe, 1);
            net.link(r.returnValvePipe, 2, bendR, 1);
            net.link(bendR, 2, r.returnHead, 1);
        }
        net.link(r.supplyValvePipe, 2, r.radiator, 1);
        net.link(r.radiator, 2, r.returnValvePipe, 1);
        r.thermostatic = net.valveOn(r.supplyValvePipe, 2, 1, 0.015F, RcVdiVentType_Therm);
        r.lockshield = net.valveOn(r.returnValvePipe, 2, 2, 0.015F, RcVdiVentType_Verschr);
        return r;
    }
};

TEST_F(Presetting, ValvesOnAPipeMergedIntoItsLineAreSizedWithTheLine) {
    ValvedBranches whole(false);
    ValvedBranches split(true);
    std::vector<std::unique_ptr<RcCalc>> runs;
    for (ValvedBranches* n : {&whole, &split}) {
        ASSERT_TRUE(n->net.init()) << frameTexts(n->net.frame);
        runs.push_back(std::make_unique<RcCalc>(n->net.list, n->net.frame, testCatalog()));
        runs.back()->setValveCatalogue(&*valves);
        EXPECT_TRUE(runs.back()->calc()) << frameTexts(n->net.frame);
    }
    EXPECT_NEAR(split.root->net.pDiff, whole.root->net.pDiff, 1e-3);
    for (auto pick : {&ValvedBranches::a, &ValvedBranches::b}) {
        const ValvedBranches::Branch& w = whole.*pick;
        const ValvedBranches::Branch& s = split.*pick;
        EXPECT_FLOAT_EQ(s.supplyHead->Ideal, w.supplyHead->Ideal);
        EXPECT_FLOAT_EQ(s.returnHead->Ideal, w.returnHead->Ideal);
        EXPECT_FLOAT_EQ(s.supplyHead->DNout, w.supplyHead->DNout);
        EXPECT_NEAR(s.supplyHead->Throttle, w.supplyHead->Throttle, 1e-3);
        EXPECT_NEAR(s.supplyHead->DropLine, w.supplyHead->DropLine, 1e-3);
        EXPECT_NEAR(s.supplyHead->ValveLine, w.supplyHead->ValveLine, 1e-3);
        for (auto valve : {&ValvedBranches::Branch::thermostatic, &ValvedBranches::Branch::lockshield}) {
            EXPECT_NEAR((s.*valve)->pDrop, (w.*valve)->pDrop, 1e-3);
            EXPECT_NEAR((s.*valve)->pOpen, (w.*valve)->pOpen, 1e-3);
            EXPECT_EQ((s.*valve)->EinCa, (w.*valve)->EinCa);
            EXPECT_GT((s.*valve)->pDrop, 0);
        }
    }
}

TEST_F(Presetting, EveryPipeOfAMergedLineShowsTheLinesResults) {
    ValvedBranches n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.setValveCatalogue(&*valves);
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    std::ostringstream first;
    n.net.list.saveStream(first, 104);
    for (const ValvedBranches::Branch* b : {&n.a, &n.b}) {
        for (const auto& [head, merged] :
             {std::pair{b->supplyHead, b->supplyValvePipe}, std::pair{b->returnHead, b->returnValvePipe}}) {
            ASSERT_GT(head->Ideal, 0);
            EXPECT_EQ(merged->Ideal, head->Ideal);
            EXPECT_EQ(merged->Real, head->Real);
            EXPECT_EQ(merged->DNout, head->DNout);
            EXPECT_EQ(merged->w, head->w);
            EXPECT_EQ(merged->wStatus, head->wStatus);
            EXPECT_EQ(merged->R, head->R);
            EXPECT_EQ(merged->TempMed, head->TempMed);
            // The pressure and the strand's drops are those of the line, not the zeros of a pipe merged away.
            ASSERT_NE(head->Static, 0);
            ASSERT_GT(head->DropLine, 0);
            EXPECT_EQ(merged->Static, head->Static);
            EXPECT_EQ(merged->DropLine, head->DropLine);
            EXPECT_EQ(merged->ValveLine, head->ValveLine);
            // The throttle adds up over the net: it stays with the pipe that stands for the line.
            EXPECT_EQ(merged->Throttle, 0);
            EXPECT_EQ(merged->nSide, head->nSide);
        }
        // A valve's row in the strand list shows the flow of the pipe it sits on.
        datalink::CZQCMDatasource rows(std::vector<datalink::ColumnSettings>(15), datalink::dstVariantArray);
        std::int32_t row = 0;
        for (bldmodel::ZqElementsABC_t_* e : n.net.list)
            if (e->getKind() == RcElem_RVE && e->open(0).lNeighbourID == b->supplyValvePipe->getId())
                static_cast<RcElementsABC_t_*>(e)->addStrangElementRow(rows, row);
        ASSERT_EQ(row, 1);
        EXPECT_EQ(rows.VA(7, 0).toFloat(), b->supplyHead->Ideal);
    }
    // A second run gives the same bytes.
    n.net.frame.startMessages();
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    std::ostringstream second;
    n.net.list.saveStream(second, 104);
    EXPECT_EQ(first.str(), second.str());
}

}  // namespace

namespace {

/// A trunk to a pair of tees with one radiator strand behind them. Their third openings lead to a short pipe each,
/// the one above the other: closed, the two pipes meet at one stopper and make a branch pipe between supply and
/// return; open, each ends at a stopper of its own.
struct TeesWithStubs {
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcElementsABC_t_* teeS = nullptr;
    RcElementsABC_t_* teeR = nullptr;
    RcRP_t_* pump = nullptr;

    /// With `pumped` the strand has a pump of its own, whose section runs from the strand's first supply pipe to
    /// its return pipe.
    TeesWithStubs(bool closed, bool pumped) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* trunk = net.pipe({0, 0, 0}, {10, 0, 0});
        teeS = net.point(RcElem_RT, {10, 0, 0});
        RcRR_t_* aSupply = net.pipe({10, 0, 0}, {pumped ? 12.0 : 14.0, 0, 0});
        RcElementsABC_t_* a = net.consumer({14, 0, 0}, {14, 0, 1}, 2000);
        RcRR_t_* aReturn = net.pipe({14, 0, 1}, {10, 0, 1});
        teeR = net.point(RcElem_RT, {10, 0, 1});
        RcRR_t_* trunkBack = net.pipe({10, 0, 1}, {0, 0, 1});
        if (pumped) {
            pump = net.point<RcRP_t_>(RcElem_RP, {12, 0, 0});
            pump->record.Start = static_cast<std::int32_t>(aSupply->id());
            pump->record.End = static_cast<std::int32_t>(aReturn->id());
            RcRR_t_* aSupplyOn = net.pipe({12, 0, 0}, {14, 0, 0});
            net.ring(root, {trunk, teeS, aSupply, pump, aSupplyOn, a, aReturn});
        } else {
            net.ring(root, {trunk, teeS, aSupply, a, aReturn});
        }
        net.link(aReturn, 2, teeR, 2);
        net.link(teeR, 1, trunkBack, 1);
        net.link(trunkBack, 2, root, 2);
        const double gap = closed ? 0 : 0.2;
        RcRR_t_* stubS = net.pipe({10, 0, 0}, {10, 0, 0.4});
        RcRR_t_* stubR = net.pipe({10, 0, 0.4 + gap}, {10, 0, 1});
        net.link(teeS, 3, stubS, 1);
        net.link(stubR, 2, teeR, 3);
        if (closed) {
            auto* stopper = net.point(RcElem_RBL, {10, 0, 0.4});
            net.link(stubS, 2, stopper, 1);
            net.link(stopper, 2, stubR, 1);
        } else {
            net.link(stubS, 2, net.point(RcElem_RBL, {10, 0, 0.4}), 1);
            net.link(stubR, 1, net.point(RcElem_RBL, {10, 0, 0.4 + gap}), 1);
        }
    }
};

}  // namespace

TEST(Calculation, ABranchPipeClosedByAStopperSeparatesTheCircuitBelowIt) {
    struct Case {
        bool closed;
        bool pumped;
    };
    for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.closed ? "closed" : "open") + (c.pumped ? ", pumped" : ""));
        TeesWithStubs n(c.closed, c.pumped);
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.calc();
        EXPECT_THAT(frameNumbers(n.net.frame), testing::Each(RCALC_RE_NO_PUMP_NECESSARY)) << frameTexts(n.net.frame);
        EXPECT_EQ(isMixerOrBranchPipe(*n.teeS), c.closed);
        EXPECT_EQ(isMixerOrBranchPipe(*n.teeR), c.closed);
        // With the branch pipe the return tee stands at the supply tee's pressure.
        EXPECT_EQ(n.teeR->Static == n.teeS->Static, c.closed) << n.teeR->Static << " " << n.teeS->Static;
        if (c.pumped) {
            // With the branch pipe the generator's own circuit feeds something; without it the strand's pump is
            // the first below a circuit that feeds nothing and takes that circuit's drop as well.
            EXPECT_EQ(n.root->net.getFlag(RcRun_GeneratorFeeds) != 0, c.closed);
            EXPECT_EQ(n.pump->record.getFlag(RcElementPumpe_t_::FirstBelowGenerator) != 0, !c.closed);
        }
    }
}
