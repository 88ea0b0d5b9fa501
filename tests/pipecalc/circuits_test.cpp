#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/calc/passes.h"
#include "pipecalc/calc/pump_sections.h"
#include "support/sample_nets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

bool hasCancel(const corelib::ZqFrame_t_& frame) {
    return frame.hasCancelError();
}

TEST(PumpSections, APumpWithoutGivenEndsDrivesTheSectionBelowTheRoot) {
    TwoBranchNet n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_EQ(n.pump->record.StCa, n.trunk->id());
    EXPECT_EQ(n.pump->record.EnCa, n.trunkBack->id());
    EXPECT_TRUE(n.trunk->getCalcFlag(RcSection_Start));
    EXPECT_TRUE(n.trunkBack->getCalcFlag(RcSection_End));
    EXPECT_NEAR(n.pump->record.pCa, 3109.72, 0.05);
}

TEST(PumpSections, ABadSectionIsReportedAndStopsTheRun) {
    struct Case {
        const char* name;
        std::function<void(TwoBranchNet&)> give;
        bool valid;
    };
    const std::vector<Case> cases{
        {"both ends given and right",
         [](TwoBranchNet& n) {
             n.pump->record.Start = n.trunk->id();
             n.pump->record.End = n.trunkBack->id();
         },
         true},
        {"only the start given is searched", [](TwoBranchNet& n) { n.pump->record.Start = n.b->id(); }, true},
        {"start and end swapped",
         [](TwoBranchNet& n) {
             n.pump->record.Start = n.trunkBack->id();
             n.pump->record.End = n.trunk->id();
         },
         false},
        {"an end element as start",
         [](TwoBranchNet& n) {
             n.pump->record.Start = n.a->id();
             n.pump->record.End = n.trunkBack->id();
         },
         false},
        {"an element that is not there",
         [](TwoBranchNet& n) {
             n.pump->record.Start = 999;
             n.pump->record.End = n.trunkBack->id();
         },
         false},
    };
    for (const Case& c : cases) {
        TwoBranchNet n(true);
        n.pump->Desc = "P1";
        c.give(n);
        ASSERT_TRUE(n.net.init()) << c.name;
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.calc();
        if (c.valid) {
            EXPECT_FALSE(hasCancel(n.net.frame)) << c.name << "\n" << frameTexts(n.net.frame);
            EXPECT_EQ(n.pump->record.StCa, n.trunk->id()) << c.name;
        } else {
            EXPECT_THAT(frameNumbers(n.net.frame),
                        ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_INCORRECT_PUMP, RCALC_IE_NETWORK_ERROR))
                << c.name;
            EXPECT_EQ(n.net.frame.messages()[1].m_colDbFieldList.at(0).toString(), QString("P1")) << c.name;
        }
    }
}

TEST(PumpSections, AMixerNeedsAPumpBelowIt) {
    MixerCircuit driven(true);
    ASSERT_TRUE(driven.net.init()) << frameTexts(driven.net.frame);
    RcCalc drivenCalc(driven.net.list, driven.net.frame, testCatalog());
    drivenCalc.calc();
    EXPECT_THAT(frameNumbers(driven.net.frame), Not(Contains(RCALC_RE_NO_PUMP))) << frameTexts(driven.net.frame);
    EXPECT_EQ(driven.pump->record.StCa, driven.mixer->id());
    EXPECT_EQ(driven.pump->record.EnCa, driven.mixerBack->id());

    MixerCircuit undriven(false);
    ASSERT_TRUE(undriven.net.init()) << frameTexts(undriven.net.frame);
    RcCalc undrivenCalc(undriven.net.list, undriven.net.frame, testCatalog());
    EXPECT_FALSE(undrivenCalc.calc());
    EXPECT_THAT(frameNumbers(undriven.net.frame), Contains(RCALC_RE_NO_PUMP)) << frameTexts(undriven.net.frame);
}

TEST(Calculation, AMixerCircuitCalculatesWithoutCancellingMessages) {
    MixerCircuit n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    EXPECT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
    EXPECT_NEAR(n.radiator->Ideal, 3000.0 / (4185.0 * 20.0), 1e-7);
    EXPECT_NEAR(n.bypass->Ideal, 0, 1e-9);
}

TEST(PumpSizing, AMixerCircuitsPumpDeliversTheCircuitsNeedAloneWhateverFeedsIt) {
    // The feed to the mixer at two fixed sizes: its drop changes what the net needs, not what the circuit needs.
    std::vector<float> heads;
    std::vector<float> diffs;
    for (const float feedSize : {0.010F, 0.025F}) {
        MixerCircuit n(true);
        n.feed->record.DNin = feedSize;
        n.feedBack->record.DNin = feedSize;
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.calc();
        ASSERT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
        heads.push_back(n.pump->record.pCa);
        diffs.push_back(n.root->net.pDiff);
        EXPECT_GT(n.pump->record.pCa, 0.5F);
    }
    EXPECT_NEAR(heads[0], heads[1], 1e-3F * heads[0]);
    EXPECT_GT(std::fabs(diffs[0] - diffs[1]), 10.0F);
}

TEST(Calculation, AMixerCircuitAtItsOwnTemperaturesTakesReturnWaterThroughItsBypass) {
    MixerCircuit n(true);
    n.mixer->TempToIn = 55;
    n.mixer->TempBackIn = 40;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    EXPECT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
    // The circuit runs 55/40; the net feeds it 70 and takes back 40, so half its water comes through the bypass.
    const double circuit = 3000.0 / (4185.0 * 15.0);
    EXPECT_NEAR(n.radiator->getRadiatorData()->tVca, 55, 1e-4);
    EXPECT_NEAR(n.radiator->getRadiatorData()->tRca, 40, 1e-4);
    EXPECT_NEAR(n.circuit->Ideal, circuit, 1e-7);
    EXPECT_NEAR(n.feed->Ideal, circuit / 2, 1e-7);
    EXPECT_NEAR(n.bypass->Ideal, -circuit / 2, 1e-7);
    EXPECT_NEAR(n.mixerBack->TempToOut, 55, 1e-6);
}

}  // namespace

namespace {

TEST(PumpSizing, AFreePumpBelowAGeneratorCircuitWithoutConsumersAlsoTakesThatCircuitsDrop) {
    // A feed of pipes and transitions too long for the pump to find the root's own section within seven steps.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    constexpr int feedParts = 4;
    std::vector<RcRR_t_*> supply;
    std::vector<RcRR_t_*> back;
    std::vector<RcElementsABC_t_*> parts;
    std::vector<RcElementsABC_t_*> partsBack;
    RcElementsABC_t_* last = root;
    RcElementsABC_t_* lastBack = root;
    std::uint16_t out = 1;
    std::uint16_t outBack = 2;
    for (int i = 0; i < feedParts; ++i) {
        const double x = i;
        supply.push_back(net.pipe({x, 0, 0}, {x + 1, 0, 0}));
        back.push_back(net.pipe({x + 1, 0, 1}, {x, 0, 1}));
        parts.push_back(net.point(RcElem_RUP, {x + 1, 0, 0}));
        partsBack.push_back(net.point(RcElem_RUP, {x + 1, 0, 1}));
        net.link(last, out, supply.back(), 1);
        net.link(supply.back(), 2, parts.back(), 1);
        net.link(lastBack, outBack, back.back(), 2);
        net.link(back.back(), 1, partsBack.back(), 2);
        last = parts.back();
        lastBack = partsBack.back();
        out = 2;
        outBack = 1;
    }
    const double x = feedParts;
    RcRR_t_* head = net.pipe({x, 0, 0}, {x + 1, 0, 0});
    auto* pump = net.point<RcRP_t_>(RcElem_RP, {x + 1, 0, 0});
    RcRR_t_* tail = net.pipe({x + 1, 0, 0}, {x + 3, 0, 0});
    RcElementsABC_t_* radiator = net.consumer({x + 3, 0, 0}, {x + 3, 0, 1}, 2000);
    RcRR_t_* tailBack = net.pipe({x + 3, 0, 1}, {x, 0, 1});
    linkInLine(net, {last, head, pump, tail, radiator, tailBack, lastBack});
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    calc.calc();
    ASSERT_FALSE(hasCancel(net.frame)) << frameTexts(net.frame);
    // The pipe above the pump is the first element paired both ways with its return pipe.
    EXPECT_EQ(pump->record.StCa, head->id());
    EXPECT_EQ(pump->record.EnCa, tailBack->id());
    EXPECT_TRUE(pump->record.getFlag(RcElementPumpe_t_::FirstBelowGenerator));
    EXPECT_FALSE(root->net.getFlag(RcRun_GeneratorFeeds));
    // The pump drives the whole net: the generator is left no difference of its own.
    EXPECT_GT(pump->record.pCa, 100.0F);
    EXPECT_NEAR(root->net.pDiff, 0, 0.05);
}

TEST(Numbering, ASpecialRadiatorsBodyFollowsItsValve) {
    OnePipeRing n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    ASSERT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
    ASSERT_GT(n.first->getStoredSerialNum(), 0U);
    EXPECT_EQ(n.firstRadiator->getStoredSerialNum(), n.first->getStoredSerialNum() + 1);
    EXPECT_EQ(n.secondRadiator->getStoredSerialNum(), n.second->getStoredSerialNum() + 1);
}

TEST(Calculation, ASpecialRadiatorIsNamedByItsValveAlone) {
    // The body of a special radiator has no links: its valve joins it. A ring of two is calculated without a
    // message; a third special radiator drawn apart with its pipes is named once, by the valve the user has to
    // connect.
    OnePipeRing n;
    RcRHKE_t_* apart = nullptr;
    RcRVEE_t_* valve = n.specialRadiator({20, 0, 0}, 500, apart);
    RcRR_t_* in = n.net.pipe({18, 0, 0}, {20, 0, 0});
    RcRR_t_* out = n.net.pipe({20, 0, 0}, {22, 0, 0});
    n.net.link(in, 2, valve, 1);
    n.net.link(valve, 2, out, 1);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    ASSERT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
    std::vector<std::int32_t> named;
    for (const corelib::CZqErrMsg& m : n.net.frame.messages())
        named.push_back(m.m_colDbFieldList.front().toInt());
    EXPECT_THAT(frameNumbers(n.net.frame), ElementsAre(RCALC_IE_ELEM_NOT_CONNECTED));
    EXPECT_THAT(named, ElementsAre(static_cast<std::int32_t>(valve->getId())));
}

TEST(Calculation, AOnePipeRingCarriesTheMassOfItsWholeDemand) {
    OnePipeRing n;
    n.firstRadiator->record.Vwas = 0.002F;
    n.firstRadiator->record.gHk = 10;
    n.secondRadiator->record.Vwas = 0.001F;
    n.secondRadiator->record.gHk = 5;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    EXPECT_FALSE(hasCancel(n.net.frame)) << frameTexts(n.net.frame);
    const double m = 2500.0 / (20.0 * 4185.0);
    EXPECT_NEAR(n.first->Ideal, m, 1e-7);
    EXPECT_NEAR(n.ring->Ideal, m, 1e-7);
    EXPECT_NEAR(n.second->Ideal, m, 1e-7);
    // The first radiator takes the ring's supply temperature and cools the ring by its demand.
    const double t = 70.0 - 1500.0 / (m * 4185.0);
    EXPECT_NEAR(n.firstRadiator->record.tVca, 70.0, 1e-4);
    EXPECT_NEAR(n.firstRadiator->record.tRca, t, 1e-3);
    EXPECT_NEAR(n.secondRadiator->record.tVca, t, 1e-3);
    EXPECT_NEAR(n.secondRadiator->record.tRca, 50.0, 1e-3);
    // The net's totals count the special radiators' demand, water and weight once each.
    EXPECT_NEAR(n.root->net.Qbed, 2500, 1e-3);
    EXPECT_NEAR(n.root->net.Vhk, 0.003, 1e-8);
    EXPECT_NEAR(n.root->net.gHk, 15, 1e-5);
}

TEST(RealCalculation, TheSupplyTemperaturesStopAtASwitchedOffElement) {
    TwoBranchNet n;
    n.root->net.setFlag(RcNet_HeatLoss);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    // Branch B carries no flow, as a mixer's bypass does: the walk neither gives it nor its radiator a temperature.
    n.bSupply->setCalcFlag(RcCalcFlag_NoDrop);
    n.bSupply->TempMed = 0;
    n.b->getRadiatorData()->tVca = 0;
    n.a->getRadiatorData()->tVca = 0;
    supplyTemperaturePass(*calc.net());
    EXPECT_EQ(n.bSupply->TempMed, 0.0F);
    EXPECT_EQ(n.b->getRadiatorData()->tVca, 0.0F);
    EXPECT_NEAR(n.a->getRadiatorData()->tVca, 70, 1e-4);
}

TEST(RealCalculation, TheReturnTemperatureIsTheMassWeightedMeanOfTheConsumerOutlets) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    EXPECT_NEAR(returnMixingPass(*calc.net()), 50.0, 1e-4);
    // Branch A carries twice the mass of branch B.
    n.a->getRadiatorData()->tRca = 40;
    n.b->getRadiatorData()->tRca = 61;
    EXPECT_NEAR(returnMixingPass(*calc.net()), (2 * 40.0 + 61.0) / 3, 1e-4);
    EXPECT_NEAR(n.trunkBack->TempMed, (2 * 40.0 + 61.0) / 3, 1e-4);

    // In Real mode the iteration leaves the mixed return temperature with the net.
    TwoBranchNet real;
    real.root->net.setFlag(RcNet_Ideal, false);
    real.root->net.setFlag(RcNet_Real);
    ASSERT_TRUE(real.net.init());
    RcCalc realCalc(real.net.list, real.net.frame, testCatalog());
    realCalc.calc();
    EXPECT_FALSE(real.net.frame.hasCancelError()) << frameTexts(real.net.frame);
    EXPECT_NEAR(real.root->net.tRca, 50.0, 1e-3);
    EXPECT_GT(real.root->net.mReal, 0);
}

}  // namespace

namespace {

TEST(Numbering, TheValvesOfALineAreNumberedPipeByPipeAlongIt) {
    // A U-shaped supply line: along x, up y, back along x. The valve on the third pipe lies nearer to the line's
    // start than the one on the second, yet the second pipe comes first.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* first = net.pipe({0, 0, 0}, {4, 0, 0});
    auto* bend1 = net.point(RcElem_RGLA, {4, 0, 0});
    RcRR_t_* second = net.pipe({4, 0, 0}, {4, 4, 0});
    auto* bend2 = net.point(RcElem_RGLA, {4, 4, 0});
    RcRR_t_* third = net.pipe({4, 4, 0}, {0.5, 4, 0});
    RcElementsABC_t_* radiator = net.consumer({0.5, 4, 0}, {0.5, 4, 1}, 1000);
    RcRR_t_* back = net.pipe({0.5, 4, 1}, {0.5, 0, 1});
    auto* bend3 = net.point(RcElem_RGLA, {0.5, 0, 1});
    RcRR_t_* home = net.pipe({0.5, 0, 1}, {0, 0, 1});
    net.ring(root, {first, bend1, second, bend2, third, radiator, back, bend3, home});
    const auto valveAt = [&](RcRR_t_* pipe, At at) {
        net.valveOn(pipe, 2, 1, 0.015F, RcVdiVentType_Strangreg);
        auto* valve = static_cast<RcElementsABC_t_*>(net.list[net.list.getCount() - 1]);
        valve->open(0).aPos = at.units();
        return valve;
    };
    RcElementsABC_t_* onSecond = valveAt(second, {4, 3.5, 0});
    RcElementsABC_t_* onThird = valveAt(third, {1, 4, 0});
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    calc.calc();
    ASSERT_FALSE(hasCancel(net.frame)) << frameTexts(net.frame);
    ASSERT_GT(onSecond->getStoredSerialNum(), 0U);
    EXPECT_LT(onSecond->getStoredSerialNum(), onThird->getStoredSerialNum());
}

TEST(Numbering, TwoValvesOnAPipeThatIsALineOfItsOwnGoNearestToItsInputFirst) {
    // The supply is one pipe from the root to the radiator, nothing merged into it; it carries two valves, the far
    // one set first. The calculation runs through and numbers the near one first.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* supply = net.pipe({0, 0, 0}, {5, 0, 0});
    RcElementsABC_t_* radiator = net.consumer({5, 0, 0}, {5, 0, 1}, 1000);
    RcRR_t_* back = net.pipe({5, 0, 1}, {0, 0, 1});
    net.ring(root, {supply, radiator, back});
    const auto valveAt = [&](At at) {
        net.valveOn(supply, 2, 1, 0.015F, RcVdiVentType_Strangreg);
        auto* valve = static_cast<RcElementsABC_t_*>(net.list[net.list.getCount() - 1]);
        valve->open(0).aPos = at.units();
        return valve;
    };
    RcElementsABC_t_* far = valveAt({4, 0, 0});
    RcElementsABC_t_* near = valveAt({1, 0, 0});
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    calc.calc();
    ASSERT_FALSE(hasCancel(net.frame)) << frameTexts(net.frame);
    ASSERT_EQ(supply->aJoinedElems.size(), 2u);
    ASSERT_GT(near->getStoredSerialNum(), 0U);
    EXPECT_EQ(near->getStoredSerialNum(), supply->getStoredSerialNum() + 1);
    EXPECT_EQ(far->getStoredSerialNum(), near->getStoredSerialNum() + 1);
}

}  // namespace

TEST(Calculation, APipeLinkedToASpecialRadiatorsBodyLeavesItsValveOutOfTheNet) {
    // Older nets may hold this: the pipes reach the body's connections, not its valve.
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* supply = net.pipe({0, 0, 0}, {5, 0, 0});
    auto* valve = net.point<RcRVEE_t_>(RcElem_RVEE, {5, 0, 0});
    // The whole-net test of loading wants every element framed, the valve that nothing joins too.
    valve->setBaseAxis(0, {1, 0, 0});
    valve->setBaseAxis(1, {0, 1, 0});
    valve->setBaseAxis(2, {0, 0, 1});
    auto* radiator = net.make<RcRHKE_t_>(RcElem_RHKE);
    radiator->open(0).aPos = At{5, 0, 0}.units();
    radiator->open(1).aPos = At{5, 0, 1}.units();
    radiator->setBaseAxis(0, {1, 0, 0});
    radiator->setBaseAxis(1, {0, 1, 0});
    radiator->setBaseAxis(2, {0, 0, 1});
    radiator->record.CaMod = RcRadcorMode_power;
    radiator->record.Qbed = 1500;
    pairSpecialRadiator(*radiator, *valve);
    RcRR_t_* ret = net.pipe({5, 0, 1}, {0, 0, 1});
    net.ring(root, {supply, radiator, ret});
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    // The body is calculated as a plain radiator in the pipes' path; its valve carries nothing and is named as an
    // element without connection, so the run does not end clean.
    EXPECT_FALSE(calc.calc());
    EXPECT_NEAR(supply->Ideal, 1500.0 / (20.0 * 4185.0), 1e-7);
    EXPECT_EQ(valve->Ideal, 0.0F);
    EXPECT_EQ(frameTexts(net.frame),
              std::to_string(RCALC_IE_ELEM_NOT_CONNECTED) + "  [" + std::to_string(valve->getId()) + "]\n");
}

namespace {

/// One special radiator of 1500 W whose valve carries the ring of its own: alone between the root's supply and
/// return pipe, or at the end of a main's branch with the ring pipe leading back into the return main's tee.
/// Inline, the valve sits on the supply trunk in front of the tee of two radiator branches.
struct LoneSpecialRadiator {
    enum Layout { Bare, MainsEnd, Inline };
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcRVEE_t_* valve = nullptr;
    RcRHKE_t_* radiator = nullptr;
    RcElementsABC_t_* teeS = nullptr;

    explicit LoneSpecialRadiator(Layout layout) {
        root = net.root({0, 0, 0}, {0, 0, 1});
        if (layout == Bare) {
            RcRR_t_* supply = net.pipe({0, 0, 0}, {5, 0, 0});
            valve = specialRadiator(net, {5, 0, 0}, 1500, &radiator);
            RcRR_t_* out = net.pipe({5, 0, 0}, {12, 0, 0});
            auto* bendA = net.point(RcElem_RGLA, {12, 0, 0});
            RcRR_t_* down = net.pipe({12, 0, 0}, {12, 0, 1});
            auto* bendB = net.point(RcElem_RGLA, {12, 0, 1});
            RcRR_t_* ret = net.pipe({12, 0, 1}, {0, 0, 1});
            net.ring(root, {supply, valve, out, bendA, down, bendB, ret});
            return;
        }
        RcRR_t_* trunk = net.pipe({0, 0, 0}, {layout == Inline ? 4.0 : 10.0, 0, 0});
        RcElementsABC_t_* last = trunk;
        if (layout == Inline) {
            valve = specialRadiator(net, {4, 0, 0}, 1500, &radiator);
            RcRR_t_* on = net.pipe({4, 0, 0}, {10, 0, 0});
            net.link(trunk, 2, valve, 1);
            net.link(valve, 2, on, 1);
            last = on;
        }
        net.link(root, 1, trunk, 1);
        teeS = net.point(RcElem_RT, {10, 0, 0});
        auto* teeR = net.point(RcElem_RT, {10, 0, 1});
        RcRR_t_* aSupply = net.pipe({10, 0, 0}, {14, 0, 0});
        RcElementsABC_t_* a = net.consumer({14, 0, 0}, {14, 0, 1}, 2000);
        RcRR_t_* aReturn = net.pipe({14, 0, 1}, {10, 0, 1});
        RcRR_t_* trunkBack = net.pipe({10, 0, 1}, {0, 0, 1});
        linkInLine(net, {last, teeS, aSupply, a, aReturn});
        net.link(aReturn, 2, teeR, 2);
        net.link(teeR, 1, trunkBack, 1);
        net.link(trunkBack, 2, root, 2);
        RcRR_t_* bSupply = net.pipe({10, 0, 0}, {10, 6, 0});
        net.link(teeS, 3, bSupply, 1);
        if (layout == MainsEnd) {
            // The ring runs on past the valve, turns down and comes back as the branch's return pipe.
            valve = specialRadiator(net, {10, 6, 0}, 1500, &radiator);
            RcRR_t_* on = net.pipe({10, 6, 0}, {10, 8, 0});
            auto* bendA = net.point(RcElem_RGLA, {10, 8, 0});
            RcRR_t_* down = net.pipe({10, 8, 0}, {10, 8, 1});
            auto* bendB = net.point(RcElem_RGLA, {10, 8, 1});
            RcRR_t_* bReturn = net.pipe({10, 8, 1}, {10, 0, 1});
            linkInLine(net, {bSupply, valve, on, bendA, down, bendB, bReturn});
            net.link(bReturn, 2, teeR, 3);
        } else {
            RcRR_t_* bReturn = net.pipe({10, 6, 1}, {10, 0, 1});
            net.link(bReturn, 2, teeR, 3);
            RcElementsABC_t_* b = net.consumer({10, 6, 0}, {10, 6, 1}, 1000);
            net.link(bSupply, 2, b, 1);
            net.link(b, 2, bReturn, 1);
        }
    }
};

}  // namespace

TEST(Calculation, ASpecialRadiatorAloneInItsRingIsARingOfOne) {
    // The valve starts the ring and, the return side reaching it straight, ends it too: the ring carries the
    // radiator's demand over the net's spread.
    for (const auto layout : {LoneSpecialRadiator::Bare, LoneSpecialRadiator::MainsEnd}) {
        SCOPED_TRACE(layout);
        LoneSpecialRadiator n(layout);
        ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
        RcCalc calc(n.net.list, n.net.frame, testCatalog());
        calc.calc();
        EXPECT_THAT(frameNumbers(n.net.frame), testing::IsEmpty()) << frameTexts(n.net.frame);
        EXPECT_NEAR(n.valve->Ideal, 1500.0 / (20.0 * 4185.0), 1e-7);
        EXPECT_NEAR(n.radiator->record.tVca, 70.0, 1e-3);
        EXPECT_NEAR(n.radiator->record.tRca, 50.0, 1e-3);
        EXPECT_GT(n.valve->getStoredSerialNum(), 0U);
        EXPECT_EQ(n.radiator->getStoredSerialNum(), n.valve->getStoredSerialNum() + 1);
    }
}

TEST(Calculation, ASpecialRadiatorsRingThatBranchesIsRefusedWhereItBranches) {
    // A one-pipe ring leads from the valve to the return side without a branch; on the supply trunk in front of a
    // tee it has none to lead on to. The help says so.
    LoneSpecialRadiator n(LoneSpecialRadiator::Inline);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    EXPECT_FALSE(calc.calc());
    EXPECT_THAT(frameNumbers(n.net.frame),
                ElementsAre(RCALC_RW_CALC_INCORRECT, RCALC_IE_ILLEGAL_NET_CONN, RCALC_IE_NETWORK_ERROR));
    const corelib::CZqErrMsg m = n.net.frame.messages()[1];
    EXPECT_EQ(m.m_colDbFieldList.at(0).toInt(), static_cast<std::int32_t>(n.teeS->id()));
    EXPECT_THAT(calcMessageDescription(RCALC_IE_ILLEGAL_NET_CONN).toStdString(),
                testing::HasSubstr("Sonderheizkörper"));
    // The line names the valve and says why; the help is shared with other causes.
    EXPECT_EQ(fillMessage(calcMessageText(m.m_lNum, m.m_colDbFieldList), m.m_colDbFieldList,
                          [](const core::Variant& v) { return v.toString(); }),
              QString("Element %1: unzulässige Verbindung im Netz – Der Einrohrring hinter dem Ventil %2 eines "
                      "Sonderheizkörpers verzweigt sich hier; er muss ohne Abzweig in den Rücklauf führen.")
                  .arg(n.teeS->id())
                  .arg(n.valve->id()));
}
