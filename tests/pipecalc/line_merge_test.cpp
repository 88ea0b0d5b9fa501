#include "pipecalc/calc/analysis.h"
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

/// Calls back when a phase is announced, to look at the net in the middle of a run.
struct AtPhase : RcCalcEvents {
    std::int32_t phase;
    std::function<void()> look;
    void willDoCalc(std::int32_t p) override {
        if (p == phase)
            look();
    }
};

bool outside(const RcElementsABC_t_* e) {
    return e->getDbFlag(bldmodel::ZqElementsABC_t_::ZqDbFlag_NotInNet) != 0;
}

TEST(LineMerge, PipesAndBendsOfOneLineBecomeItsLowestNumberedPipe) {
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    // Made first, the middle pipe has the lowest number of the three.
    RcRR_t_* middle = net.pipe({3, 0, 0}, {3, 4, 0});
    RcRR_t_* upper = net.pipe({0, 0, 0}, {3, 0, 0});
    RcRR_t_* lower = net.pipe({3, 4, 0}, {6, 4, 0});
    auto* bend1 = net.point(RcElem_RGLA, {3, 0, 0});
    auto* bend2 = net.point(RcElem_RGLA, {3, 4, 0});
    RcElementsABC_t_* consumer = net.consumer({6, 4, 0}, {6, 4, 1}, 4185);
    // The return runs back the same way, a line of its own.
    RcRR_t_* back1 = net.pipe({6, 4, 1}, {3, 4, 1});
    auto* bend3 = net.point(RcElem_RGLA, {3, 4, 1});
    RcRR_t_* back2 = net.pipe({3, 4, 1}, {3, 0, 1});
    auto* bend4 = net.point(RcElem_RGLA, {3, 0, 1});
    RcRR_t_* back3 = net.pipe({3, 0, 1}, {0, 0, 1});
    net.link(root, 1, upper, 1);
    linkInLine(net, {upper, bend1, middle, bend2, lower, consumer, back1, bend3, back2, bend4, back3});
    net.link(back3, 2, root, 2);
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    AtPhase during;
    during.phase = pipe_pre_dim;
    during.look = [&] {
        EXPECT_EQ(calc.net()->pStartTo, middle);
        EXPECT_EQ(treeParent(*consumer), middle);
        for (RcElementsABC_t_* merged : std::vector<RcElementsABC_t_*>{upper, lower, bend1, bend2})
            EXPECT_TRUE(outside(merged)) << merged->id();
        EXPECT_FALSE(outside(middle));
        EXPECT_EQ(calc.net()->pStartBack, back1);
        EXPECT_EQ(treeParent(*back1), root);
        EXPECT_EQ(treeChildren(*back1).front(), consumer);
    };
    calc.connect(&during);
    EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
    EXPECT_NEAR(middle->record.LengthIn, 10.0, 1e-5);
    EXPECT_EQ(middle->record.RGLASum, 2);
    EXPECT_NEAR(middle->Ideal, 0.05, 1e-7);
    // After the run every drawn element is part of the net again.
    for (RcElementsABC_t_* e : std::vector<RcElementsABC_t_*>{upper, lower, bend1, bend2})
        EXPECT_FALSE(outside(e)) << e->id();
}

/// A pipe of a line that asks for its own series, strategy or insulation is calculated with them and keeps them: the
/// line ends before it. One the catalogue lacks is named by the run.
TEST(LineMerge, APipeThatChoosesOtherCatalogueKeysKeepsThemAndIsNamedWhenTheCatalogueLacksThem) {
    RcCalcCatalog catalog = testCatalog();
    // A copper series of other inner diameters beside the steel one.
    for (const auto& [dn, di] : {std::pair{0.010F, 0.013F}, {0.015F, 0.017F}, {0.020F, 0.022F}, {0.025F, 0.028F}}) {
        RcRohrReihe_t_ row;
        row.aKey = {"STD", "CU"};
        row.fDN = dn;
        row.fDi = di;
        row.fK = 1.5e-6F;
        row.fGewicht = 0.5F;
        catalog.pipes.push_back(row);
    }
    struct Case {
        const char* what;
        bool onLowest;  ///< the choice is made on the pipe that stands for the line, else on a later one
        const char* maker;
        const char* material;
        const char* strategy;
        std::int32_t message;  ///< the message naming the pipe, 0 for none
    };
    const Case cases[] = {
        {"another series", false, "STD", "CU", "R10", 0},
        {"another series on the lowest pipe", true, "STD", "CU", "R10", 0},
        {"a material the catalogue lacks", false, "STD", "850", "R10", RCALC_IE_ROHR_NOT_FOUND},
        {"a maker the catalogue lacks", false, "ABC", "ST", "R10", RCALC_IE_ROHR_NOT_FOUND},
        {"a strategy the catalogue lacks", false, "STD", "ST", "ZZZ", RCALC_IE_STRAT_NOT_FOUND},
        {"a material the catalogue lacks, on the lowest pipe", true, "STD", "850", "R10", RCALC_IE_ROHR_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PipeNet net;
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* middle = net.pipe({3, 0, 0}, {3, 4, 0});
        RcRR_t_* upper = net.pipe({0, 0, 0}, {3, 0, 0});
        RcRR_t_* lower = net.pipe({3, 4, 0}, {6, 4, 0});
        auto* bend1 = net.point(RcElem_RGLA, {3, 0, 0});
        auto* bend2 = net.point(RcElem_RGLA, {3, 4, 0});
        RcElementsABC_t_* consumer = net.consumer({6, 4, 0}, {6, 4, 1}, 4185);
        RcRR_t_* back = net.pipe({6, 4, 1}, {0, 0, 1});
        net.link(root, 1, upper, 1);
        linkInLine(net, {upper, bend1, middle, bend2, lower, consumer, back});
        net.link(back, 2, root, 2);
        RcRR_t_* chooser = c.onLowest ? middle : lower;
        chooser->record.RohrKey = {c.maker, c.material};
        chooser->record.Strategie.Main = c.strategy;
        ASSERT_TRUE(net.init()) << frameTexts(net.frame);
        RcCalc calc(net.list, net.frame, catalog);
        const bool done = calc.calc();
        EXPECT_EQ(chooser->record.RohrKey.Main.trimmed(), c.maker);
        EXPECT_EQ(chooser->record.RohrKey.Sub1.trimmed(), c.material);
        EXPECT_EQ(chooser->record.Strategie.Main.trimmed(), c.strategy);
        for (RcRR_t_* other : {upper, middle, lower})
            if (other != chooser) {
                EXPECT_EQ(other->record.RohrKey.Sub1.trimmed(), "ST") << other->id();
                EXPECT_EQ(other->record.Strategie.Main.trimmed(), "R10") << other->id();
            }
        if (c.message == 0) {
            EXPECT_TRUE(done) << frameTexts(net.frame);
            // Calculated in its own series: the wider copper bore runs slower than the steel at the same flow.
            RcRR_t_* steel = c.onLowest ? upper : middle;
            EXPECT_EQ(chooser->DNout, steel->DNout);
            EXPECT_GT(chooser->w, 0.0F);
            EXPECT_LT(chooser->w, steel->w);
        } else {
            EXPECT_FALSE(done);
            bool named = false;
            for (const corelib::CZqErrMsg& m : net.frame.messages())
                named = named || (m.m_lNum == c.message && !m.m_colDbFieldList.empty() &&
                                  m.m_colDbFieldList.front().toInt() == std::int32_t(chooser->id()));
            EXPECT_TRUE(named) << frameTexts(net.frame);
        }
    }
}

TEST(LineMerge, AVirtualRootLeavesTheTreeBetweenTwoLines) {
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* upper = net.pipe({0, 0, 0}, {5, 0, 0});
    RcROOT_t_* inner = net.root({5, 0, 0}, {5, 0, 1});  // a second real root becomes a virtual one
    RcRR_t_* lower = net.pipe({5, 0, 0}, {10, 0, 0}, 0.015F);
    RcElementsABC_t_* consumer = net.consumer({10, 0, 0}, {10, 0, 1}, 4185);
    RcRR_t_* lowerBack = net.pipe({10, 0, 1}, {5, 0, 1}, 0.015F);
    RcRR_t_* upperBack = net.pipe({5, 0, 1}, {0, 0, 1});
    upper->record.DNin = 0.015F;
    upperBack->record.DNin = 0.015F;
    net.link(root, 1, upper, 1);
    net.link(upper, 2, inner, 1);
    net.link(inner, 3, lower, 1);
    net.link(lower, 2, consumer, 1);
    net.link(consumer, 2, lowerBack, 1);
    net.link(lowerBack, 2, inner, 4);
    net.link(inner, 2, upperBack, 1);
    net.link(upperBack, 2, root, 2);
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    AtPhase during;
    during.phase = pipe_pre_dim;
    during.look = [&] {
        EXPECT_EQ(inner->getMutant(), RcROOT_t_::Mutant_virtual);
        EXPECT_TRUE(outside(inner));
        const RcChildren below = treeChildren(*upper);
        ASSERT_EQ(below.size(), 1U);
        EXPECT_EQ(below.front(), lower);
        EXPECT_EQ(treeParent(*lower), upper);
        EXPECT_EQ(treeParent(*lowerBack), upperBack);
    };
    calc.connect(&during);
    EXPECT_TRUE(calc.calc()) << frameTexts(net.frame);
    // Four pipes of 5 m in DN 15 at 0.05 kg/s, each 70.7114 Pa/m.
    EXPECT_NEAR(root->net.pDiff, 4 * 5 * 70.7114, 0.1);
    EXPECT_NEAR(upper->Ideal, 0.05, 1e-7);
}

}  // namespace

#include "support/sample_nets.h"

namespace {

std::vector<std::uint32_t> ids(const bldmodel::ZqIdList_t_* list) {
    return list ? list->items() : std::vector<std::uint32_t>{};
}

TEST(PathLists, EveryElementKnowsThePathEndsBelowItOnEachSide) {
    TwoBranchNet n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);
    const RcNet_t_& net = *calc.net();
    const std::vector<std::uint32_t> both{n.a->getId(), n.b->getId()};
    EXPECT_EQ(ids(net.aPathsTo.find(n.trunk)), both);
    EXPECT_EQ(ids(net.aPathsTo.find(n.teeS)), both);
    EXPECT_EQ(ids(net.aPathsTo.find(n.aSupply)), std::vector<std::uint32_t>{n.a->getId()});
    EXPECT_EQ(ids(net.aPathsTo.find(n.bSupply)), std::vector<std::uint32_t>{n.b->getId()});
    EXPECT_EQ(net.aPathsTo.find(n.a), nullptr);
    EXPECT_EQ(ids(net.aPathsBack.find(n.trunkBack)), both);
    EXPECT_EQ(ids(net.aPathsBack.find(n.bReturn)), std::vector<std::uint32_t>{n.b->getId()});
    EXPECT_EQ(net.aPathsBack.find(n.trunk), nullptr);
    // A locked element is never the same; the run leaves its elements locked as its last walk left them.
    n.teeS->lock();
    EXPECT_FALSE(net.aPathsTo.isSame(n.teeS, *net.aPathsBack.find(n.teeR)));
    n.teeS->unlock();
    n.aSupply->unlock();
    EXPECT_TRUE(net.aPathsTo.isSame(n.teeS, *net.aPathsBack.find(n.teeR)));
    EXPECT_FALSE(net.aPathsTo.isSame(n.aSupply, *net.aPathsBack.find(n.bReturn)));
    EXPECT_THROW(net.aPathsTo.clone(net.aPathsTo[0]), corelib::ZqExceptionError_t_);
}

TEST(PathLists, AMixerEndsAPathOnItsOwnSideAndWhereItsBypassJoinsTheOther) {
    MixerCircuit n(true);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    calc.calc();
    const RcNet_t_& net = *calc.net();
    const std::uint32_t radiator = n.radiator->getId();
    EXPECT_EQ(ids(net.aPathsTo.find(n.feed)), (std::vector<std::uint32_t>{n.mixer->getId(), radiator}));
    EXPECT_EQ(ids(net.aPathsTo.find(n.circuit)), std::vector<std::uint32_t>{radiator});
    // Both mixers end a path on the return side's feed pipe: the return mixer as its own side's, the supply mixer
    // through its bypass.
    EXPECT_EQ(ids(net.aPathsBack.find(n.mixerBack)), std::vector<std::uint32_t>{radiator});
    EXPECT_EQ(ids(net.aPathsBack.find(n.feedBack)),
              (std::vector<std::uint32_t>{n.mixer->getId(), n.mixerBack->getId(), radiator}));
}

}  // namespace
