// A comb of five radiators on branches of unequal length, calculated in several variants; the values were worked
// out apart from this code, from the formulas the calculation follows, and are compared as the program prints them.
#include "corehub/database/container.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/pipe_flow.h"
#include "pipecalc/first_start.h"
#include "pipecalc/vdi/valve_catalogue.h"
#include "support/pipe_net.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <array>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

/// Trunk pipes of 3, 2.5, 4, 2 and 3.5 m with a tee after each but the last, which turns into its branch through a
/// bend; branches of 2, 5, 1.5, 7 and 3 m to radiators of 3000, 2500, 4000, 2000 and 3500 W unless `watts` are
/// given. With `withPump` a 2 m pipe each way lies between the root and the trunk, with a pump between the supply
/// pipe and the trunk.
struct UnevenComb {
    static constexpr int count = 5;
    PipeNet net;
    RcROOT_t_* root = nullptr;
    RcRP_t_* pump = nullptr;
    RcRR_t_* feed = nullptr;
    RcRR_t_* feedBack = nullptr;
    std::vector<RcRR_t_*> trunk, trunkBack, branch, branchBack;
    std::vector<RcElementsABC_t_*> radiators;

    explicit UnevenComb(bool withPump = false, std::array<float, count> watts = {3000, 2500, 4000, 2000, 3500}) {
        const double trunkM[count] = {3, 2.5, 4, 2, 3.5};
        const double branchM[count] = {2, 5, 1.5, 7, 3};
        root = net.root({0, 0, 0}, {0, 0, 1});
        RcElementsABC_t_* upS = root;
        RcElementsABC_t_* upR = root;
        std::uint16_t openS = 1;
        std::uint16_t openR = 2;
        double x0 = 0;
        if (withPump) {
            feed = net.pipe({0, 0, 0}, {2, 0, 0});
            pump = net.point<RcRP_t_>(RcElem_RP, {2, 0, 0});
            feedBack = net.pipe({2, 0, 1}, {0, 0, 1});
            net.link(root, 1, feed, 1);
            net.link(feed, 2, pump, 1);
            net.link(feedBack, 2, root, 2);
            upS = pump;
            upR = feedBack;
            openS = 2;
            openR = 1;
            x0 = 2;
        }
        for (int i = 0; i < count; ++i) {
            const double x = x0 + trunkM[i];
            RcRR_t_* s = net.pipe({x0, 0, 0}, {x, 0, 0});
            RcRR_t_* r = net.pipe({x, 0, 1}, {x0, 0, 1});
            net.link(upS, openS, s, 1);
            net.link(r, 2, upR, openR);
            const bool last = i + 1 == count;
            auto* jointS = net.point(last ? RcElem_RGLA : RcElem_RT, {x, 0, 0});
            auto* jointR = net.point(last ? RcElem_RGLA : RcElem_RT, {x, 0, 1});
            net.link(s, 2, jointS, 1);
            net.link(jointR, 1, r, 1);
            const std::uint16_t side = last ? 2 : 3;
            RcRR_t_* bs = net.pipe({x, 0, 0}, {x, branchM[i], 0});
            RcElementsABC_t_* radiator = net.consumer({x, branchM[i], 0}, {x, branchM[i], 1}, watts[i]);
            RcRR_t_* br = net.pipe({x, branchM[i], 1}, {x, 0, 1});
            net.link(jointS, side, bs, 1);
            net.link(bs, 2, radiator, 1);
            net.link(radiator, 2, br, 1);
            net.link(br, 2, jointR, side);
            trunk.push_back(s);
            trunkBack.push_back(r);
            branch.push_back(bs);
            branchBack.push_back(br);
            radiators.push_back(radiator);
            upS = jointS;
            upR = jointR;
            openS = openR = 2;
            x0 = x;
        }
    }

    void eachPipe(const std::function<void(RcRR_t_&)>& f) {
        for (auto* pipes : {&trunk, &trunkBack, &branch, &branchBack})
            for (RcRR_t_* p : *pipes)
                f(*p);
    }

    /// Runs the calculation and answers whether it ended without any message.
    bool calculate(const RcCalcCatalog& rows = testCatalog(), ValveCatalogue* valves = nullptr) {
        if (!net.init())
            return false;
        RcCalc calc(net.list, net.frame, rows);
        if (valves)
            calc.setValveCatalogue(valves);
        return calc.calc();
    }

    /// The line that carries radiator i's excess: its return branch, or for the last one the trunk pipe its
    /// branch is joined to.
    RcRR_t_* line(int i) const { return i + 1 < count ? branchBack[i] : trunkBack[i]; }
};

// The comb at 70/50 °C: each branch's throttle is what the longest path leaves it. The last branch is one
// calculation line with the trunk pipe before its bend, held by that trunk pipe.
constexpr double throttles[] = {1944.13, 979.184, 1149.98, 0, 214.656};
constexpr double pathDrop = 2782.33;

TEST(CombResults, StrategySizesAndTheThrottleOfEachBranch) {
    UnevenComb c;
    ASSERT_TRUE(c.calculate()) << frameTexts(c.net.frame);
    struct Row {
        RcRR_t_* pipe;
        double mass, dn, w, r;
    };
    const Row rows[] = {
        {c.trunk[0], 0.1792115, 0.025, 0.313687, 52.8369},      {c.trunkBack[0], 0.1792115, 0.025, 0.313687, 52.8369},
        {c.trunk[1], 0.1433692, 0.020, 0.397939, 109.584},      {c.trunk[2], 0.1135006, 0.020, 0.315035, 71.4816},
        {c.trunk[3], 0.06571087, 0.015, 0.332403, 115.964},     {c.trunk[4], 0.04181601, 0.015, 0.211529, 51.3097},
        {c.branch[0], 0.03584229, 0.010, 0.29706, 130.295},     {c.branchBack[0], 0.03584229, 0.010, 0.29706, 130.295},
        {c.branch[1], 0.02986858, 0.010, 0.24755, 93.8207},     {c.branch[2], 0.04778973, 0.015, 0.241748, 65.1875},
        {c.branchBack[3], 0.02389486, 0.010, 0.19804, 62.9772},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pipe->id());
        EXPECT_NEAR(row.pipe->Ideal, row.mass, row.mass * 1e-5);
        EXPECT_FLOAT_EQ(row.pipe->DNout, static_cast<float>(row.dn));
        EXPECT_NEAR(row.pipe->w, row.w, row.w * 5e-5);
        EXPECT_NEAR(row.pipe->R, row.r, row.r * 5e-5);
        EXPECT_EQ(row.pipe->wStatus, RcwStatus_Ok);
    }
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_NEAR(c.line(i)->Throttle, throttles[i], 0.05) << i;
    }
    for (int i = 0; i + 1 < UnevenComb::count; ++i)
        EXPECT_NEAR(c.trunkBack[i]->Throttle, 0, 0.05) << i;
    EXPECT_NEAR(c.root->net.pDiff, pathDrop, pathDrop * 5e-4);
    EXPECT_NEAR(c.root->net.Vwas, 0.01570743, 1e-8);
    EXPECT_NEAR(c.root->net.mIdeal, 0.1792115, 2e-6);
}

TEST(CombResults, TheResistancesOfTeesAndBendsAddToTheirPaths) {
    UnevenComb c;
    RcCalcCatalog rows = testCatalog();
    for (RcRohrReihe_t_& row : rows.pipes)
        row.fZeta = 1.5F;
    c.eachPipe([](RcRR_t_& p) { p.record.nFlags |= RcElementRohr_t_::CalcZeta; });
    ASSERT_TRUE(c.calculate(rows)) << frameTexts(c.net.frame);
    // The tees' coefficients come from their charts for each branch's velocity, mass and size ratio; the bend of
    // the last branch counts as one joint of its line both ways.
    const double expected[] = {2020.95, 1018.92, 1174.01, 0, 224.55};
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_NEAR(c.line(i)->Throttle, expected[i], 0.05) << i;
    }
    EXPECT_NEAR(c.root->net.pDiff, 2981.01, 2981.01 * 5e-4);
    EXPECT_NEAR(c.trunk[4]->record.SumZeta - c.trunk[4]->getRcOpening(1).OpenZeta, 1.5, 1e-6);
}

TEST(CombResults, HeatLossCoolsTheSupplyAndWarmsTheReturnTowardsTheRadiators) {
    UnevenComb c;
    c.root->net.nFlags |= RcNet_HeatLoss;
    // Bare steel, walls of 2.5 mm, in rooms at 18 °C: example values.
    RcCalcCatalog rows = testCatalog();
    for (RcRohrReihe_t_& row : rows.pipes) {
        row.fDa = row.fDi + 0.005F;
        row.fLambda = 50;
    }
    c.eachPipe([](RcRR_t_& p) {
        p.record.nFlags |= RcElementRohr_t_::CalcQverlust;
        p.record.TempEnv = 18;
    });
    ASSERT_TRUE(c.calculate(rows)) << frameTexts(c.net.frame);
    const double supplyIn[] = {69.83202, 69.6879, 69.39786, 69.20104};
    const double returnIn[] = {50.10337, 50.19264, 50.37328, 50.49725};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(c.branch[i]->TempMed, supplyIn[i], 1e-3) << i;
        EXPECT_NEAR(c.branchBack[i]->TempMed, returnIn[i], 1e-3) << i;
    }
    EXPECT_NEAR(c.root->net.Qver, 1515.70, 1515.70 * 1e-5);
    // The masses stay those of the design spread, and so do the drops.
    EXPECT_NEAR(c.trunk[0]->Ideal, 0.1792115, 2e-6);
    EXPECT_NEAR(c.root->net.pDiff, pathDrop, pathDrop * 5e-4);
}

TEST(CombResults, ACoolingNetCarriesTheMassOfItsSmallerSpread) {
    UnevenComb c;
    c.root->net.tVor = 6;
    c.root->net.tRue = 12;
    ASSERT_TRUE(c.calculate()) << frameTexts(c.net.frame);
    EXPECT_NEAR(c.trunk[0]->Ideal, 0.5973716, 0.5973716 * 1e-5);
    EXPECT_NEAR(c.branch[2]->Ideal, 0.1592991, 0.1592991 * 1e-5);
    const float sizes[] = {0.032F, 0.032F, 0.032F, 0.025F, 0.020F};
    for (int i = 0; i < UnevenComb::count; ++i)
        EXPECT_FLOAT_EQ(c.trunkBack[i]->DNout, sizes[i]) << i;
    EXPECT_NEAR(c.branch[2]->R, 133.035, 133.035 * 5e-5);
    const double expected[] = {2173.82, 1517.39, 1258.84, 825.424, 0};
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_NEAR(c.line(i)->Throttle, expected[i], 0.05) << i;
    }
    EXPECT_NEAR(c.root->net.pDiff, 3227.69, 3227.69 * 5e-4);
    EXPECT_NEAR(c.root->net.Vwas, 0.03767979, 1e-8);
}

TEST(CombResults, APumpAtTheStartTakesTheWholePathOrLeavesItsSurplusToEveryBranch) {
    // Behind the pump the paths are the comb's plus the 2 m feed pipes each way: the longest is 2993.68 Pa.
    const double longest = 2993.68;
    UnevenComb free(true);
    ASSERT_TRUE(free.calculate()) << frameTexts(free.net.frame);
    EXPECT_NEAR(free.pump->record.pCa, longest, longest * 5e-4);
    EXPECT_NEAR(free.root->net.pDiff, 0, 0.05);
    EXPECT_NEAR(free.root->net.Vwas, 0.01803171, 1e-8);
    EXPECT_NEAR(free.branchBack[0]->Throttle, throttles[0], 0.05);

    UnevenComb fixed(true);
    fixed.pump->record.setFlag(RcElementPumpe_t_::isFix);
    fixed.pump->record.p = 9000;
    ASSERT_TRUE(fixed.calculate()) << frameTexts(fixed.net.frame);
    const double expected[] = {7950.45, 6985.51, 7156.3, 6006.32, 6220.98};
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_NEAR(fixed.line(i)->Throttle, expected[i], 0.05) << i;
    }
    // The generator is left with the pump's surplus as a negative difference.
    EXPECT_NEAR(fixed.root->net.pDiff, longest - 9000, 0.05);
}

TEST(CombResults, EveryRadiatorsValvesCountOnItsPathAndPresettingKeepsThePathsWhole) {
    // The sample's thermostatic valve (fully open kv 0.75 m³/h on its 2 K curve) on each supply branch and its
    // lockshield (fully open kv 1.5 m³/h) on each return branch; lighter radiators so that DN 10 and 15 suffice.
    const std::array<float, UnevenComb::count> watts = {1500, 1000, 2000, 800, 1200};
    const QString path = testing_support::tempPath("Katalog_RC.zq3");
    createCatalogue(path);
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection = container.getZqProjectConnection(path);
    ValveCatalogue valves(*connection);
    // The pipes alone; the valves add 100 (m / kv)² / ρ each.
    const double pipes[] = {1095.48, 1618.4, 2142.06, 2311.1, 2538.22};
    for (const bool preset : {false, true}) {
        SCOPED_TRACE(preset);
        UnevenComb c(false, watts);
        std::vector<std::pair<RcElementVentil_t_*, RcElementVentil_t_*>> pairs;
        for (int i = 0; i < UnevenComb::count; ++i)
            pairs.emplace_back(c.net.valveOn(c.branch[i], 2, 1, 0.015F, RcVdiVentType_Therm),
                               c.net.valveOn(c.branchBack[i], 2, 2, 0.015F, RcVdiVentType_Verschr));
        if (preset)
            c.root->net.nFlags |= RcNet_Presetting;
        ASSERT_TRUE(c.calculate(testCatalog(), &valves)) << frameTexts(c.net.frame);
        if (!preset) {
            const double open[] = {752.614, 334.495, 1337.98, 214.077, 481.673};
            const double expected[] = {1778.29, 1778.02, 0, 1235.83, 674.221};
            for (int i = 0; i < UnevenComb::count; ++i) {
                EXPECT_NEAR(pairs[i].first->pDrop, open[i], open[i] * 5e-5) << i;
                EXPECT_NEAR(pairs[i].second->pDrop, open[i] / 4, open[i] * 5e-5) << i;
                EXPECT_NEAR(c.line(i)->Throttle, expected[i], 0.05) << i;
            }
            EXPECT_NEAR(c.root->net.pDiff, 3814.53, 3814.53 * 5e-4);
            // Each branch's line shows its pipe and its valve: 2 m at 37.8713 Pa/m with either valve.
            EXPECT_NEAR(c.branch[0]->DropLine, 75.7427 + open[0], 0.05);
            EXPECT_NEAR(c.branch[0]->ValveLine, open[0], 0.05);
            EXPECT_NEAR(c.branchBack[0]->DropLine, 75.7427 + open[0] / 4, 0.05);
            EXPECT_NEAR(c.branchBack[0]->ValveLine, open[0] / 4, 0.05);
        }
        if (preset) {
            // The radiator on the longest path keeps its valves fully open, so the net needs no more than before;
            // the others are closed as far as their settings allow.
            EXPECT_EQ(pairs[2].first->EinCa.trimmed(), "6");
            EXPECT_NEAR(pairs[2].second->pDrop, 334.495, 334.495 * 5e-5);
            EXPECT_NEAR(c.root->net.pDiff, 3814.53, 3814.53 * 5e-4);
            for (int i = 0; i < UnevenComb::count; ++i)
                EXPECT_LT(c.line(i)->Throttle, 110) << i;
        }
        // Whatever the settings, each path with its valves and what is left to throttle needs the net's difference.
        for (int i = 0; i < UnevenComb::count; ++i)
            EXPECT_NEAR(pipes[i] + pairs[i].first->pDrop + pairs[i].second->pDrop + c.line(i)->Throttle,
                        c.root->net.pDiff, c.root->net.pDiff * 5e-4)
                << i;
        EXPECT_NEAR(c.root->net.Vwas, 0.009710663, 1e-8);
    }
}

TEST(CombResults, ReductionNarrowsABranchOnlyWhereItsExcessTakesTheWholeStep) {
    struct Case {
        float tVor, tRue;
        float sizes[UnevenComb::count];
        double throttles[UnevenComb::count];
        double pDiff, vwas;
    };
    // At 70/50 only the 4000 W branch steps down, DN 15 to 10 on both its pipes; DN 10 has nothing smaller, and
    // the last line's step to DN 10 would add more than its 214.66 Pa and is taken back. At 6/12 the first branch
    // goes from DN 20 to 15, its next step is taken back, and every other step would overshoot.
    const Case cases[] = {
        {70, 50, {0.010F, 0.010F, 0.010F, 0.010F, 0.015F}, {1944.13, 979.184, 685.918, 0, 214.656}, 2782.33, 0.0154724},
        {6, 12, {0.015F, 0.020F, 0.020F, 0.020F, 0.020F}, {1092.8, 1517.39, 1258.84, 825.424, 0}, 3227.69, 0.03701829},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tVor);
        UnevenComb c;
        c.root->net.nFlags |= RcNet_Reduction;
        c.root->net.tVor = k.tVor;
        c.root->net.tRue = k.tRue;
        ASSERT_TRUE(c.calculate()) << frameTexts(c.net.frame);
        for (int i = 0; i < UnevenComb::count; ++i) {
            RcRR_t_* supply = i + 1 < UnevenComb::count ? c.branch[i] : c.trunk[i];
            EXPECT_FLOAT_EQ(c.line(i)->DNout, k.sizes[i]) << i;
            EXPECT_FLOAT_EQ(supply->DNout, k.sizes[i]) << i;
            EXPECT_NEAR(c.line(i)->Throttle, k.throttles[i], 0.05) << i;
        }
        EXPECT_NEAR(c.root->net.pDiff, k.pDiff, k.pDiff * 5e-4);
        EXPECT_NEAR(c.root->net.Vwas, k.vwas, 1e-8);
    }
}

TEST(CombResults, TheGeneratorAddsItsZetaWithTheFullDynamicPressureAndItsFixedDrop) {
    // 2.5 · ρ · w² of the first supply pipe (w 0.313687 m/s) plus 400 Pa: 641.866 Pa, on the net or on its pump.
    const double generator = 641.866;
    UnevenComb plain;
    plain.root->net.Zkes = 2.5F;
    plain.root->net.pAkes = 400;
    ASSERT_TRUE(plain.calculate()) << frameTexts(plain.net.frame);
    EXPECT_NEAR(plain.root->net.pKes, generator, generator * 5e-5);
    EXPECT_NEAR(plain.root->net.pDiff, pathDrop + generator, (pathDrop + generator) * 5e-4);
    EXPECT_NEAR(plain.line(0)->Throttle, throttles[0], 0.05);

    UnevenComb pumped(true);
    pumped.root->net.Zkes = 2.5F;
    pumped.root->net.pAkes = 400;
    ASSERT_TRUE(pumped.calculate()) << frameTexts(pumped.net.frame);
    EXPECT_NEAR(pumped.pump->record.pCa, 2993.68 + generator, 3635.54 * 5e-4);
    EXPECT_NEAR(pumped.root->net.pDiff, 0, 0.05);
}

TEST(CombResults, ByVelocityASizeThatOvershootsLessIsKeptWhileBelowItsUpperLimit) {
    // A strategy by velocity: 0.5 m/s on every size, good between 0.2 and 0.6 m/s.
    RcCalcCatalog rows = testCatalog();
    for (RcStratReihe_t_ row : testCatalog().catalogStrategies) {
        row.aKey.Main = "V05";
        row.fR = 0;
        row.fW = 0.5F;
        row.fWMin = 0.2F;
        row.fWMax = 0.6F;
        rows.catalogStrategies.push_back(row);
    }
    UnevenComb c;
    c.eachPipe([](RcRR_t_& p) { p.record.Strategie.Main = "V05"; });
    ASSERT_TRUE(c.calculate(rows)) << frameTexts(c.net.frame);
    // Trunk 2 at DN 15 runs at 0.574 m/s, nearer 0.5 than DN 20's 0.315 and still below 0.6; trunk 1 at DN 15 would
    // run at 0.796 m/s, so it takes DN 20 at 0.398.
    const float sizes[] = {0.020F, 0.020F, 0.015F, 0.010F, 0.010F};
    const double speeds[] = {0.497424, 0.397939, 0.574151, 0.54461, 0.34657};
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_FLOAT_EQ(c.trunk[i]->DNout, sizes[i]) << i;
        EXPECT_NEAR(c.trunk[i]->w, speeds[i], speeds[i] * 5e-5) << i;
    }
    EXPECT_EQ(c.branch[3]->wStatus, RcwStatus_Low);
    const double expected[] = {6383.86, 5418.91, 3161.61, 1358.6, 0};
    for (int i = 0; i < UnevenComb::count; ++i)
        EXPECT_NEAR(c.line(i)->Throttle, expected[i], 0.05) << i;
    EXPECT_NEAR(c.root->net.pDiff, 7897.38, 7897.38 * 5e-4);
    EXPECT_NEAR(c.root->net.Vwas, 0.01152977, 1e-8);
}

TEST(CombResults, EachRadiatorAddsItsLossCoefficientAtItsBranchVelocityAndItsFixedDrop) {
    UnevenComb c;
    for (int i = 0; i < UnevenComb::count; ++i) {
        RcElementHk_t_* hk = c.radiators[i]->getRadiatorData();
        hk->zeta = 3;
        hk->pAdd = 100.0F * static_cast<float>(i + 1);
    }
    ASSERT_TRUE(c.calculate()) << frameTexts(c.net.frame);
    // 3 · ρ/2 · w² with the velocity of the radiator's branch, plus 100, 200 … Pa.
    const double drops[] = {230.143, 290.377, 386.19, 457.841, 565.989};
    const double expected[] = {2171.83, 1146.65, 1221.63, 0, 106.507};
    for (int i = 0; i < UnevenComb::count; ++i) {
        EXPECT_NEAR(c.radiators[i]->getRadiatorData()->p, drops[i], drops[i] * 5e-5) << i;
        EXPECT_NEAR(c.line(i)->Throttle, expected[i], 0.05) << i;
    }
    EXPECT_NEAR(c.root->net.pDiff, 3240.17, 3240.17 * 5e-4);
}

}  // namespace
