/// Where the one-pipe ring behind the valve of a special radiator ends: in the return, where the net calculates
/// it, or open, where the analysis names the element at which it stops.
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "support/sample_nets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::Contains;
using testing::Not;

namespace {

/// The root's supply 2 m to a tee, whose branch feeds a radiator of 1000 W and returns from it to the root; the
/// main runs on 3 m from the tee to the valve of a special radiator of 1500 W, whose ring is left to the case.
struct MainWithValve {
    PipeNet net;
    RcRVEE_t_* valve = nullptr;

    MainWithValve() {
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* feed = net.pipe({0, 0, 0}, {2, 0, 0});
        auto* tee = net.point(RcElem_RT, {2, 0, 0});
        RcRR_t_* branch = net.pipe({2, 0, 0}, {2, 4, 0});
        RcElementsABC_t_* radiator = net.consumer({2, 4, 0}, {2, 4, 1}, 1000);
        RcRR_t_* branchBack = net.pipe({2, 4, 1}, {0, 0, 1});
        RcRR_t_* main = net.pipe({2, 0, 0}, {5, 0, 0});
        valve = specialRadiator(net, {5, 0, 0}, 1500);
        net.link(root, 1, feed, 1);
        linkInLine(net, {feed, tee, branch, radiator, branchBack});
        net.link(branchBack, 2, root, 2);
        net.link(tee, 3, main, 1);
        net.link(main, 2, valve, 1);
    }
};

TEST(RingEnds, ARingThatEndsOpenIsNamedWhereItStopsByTheCheckAndTheRun) {
    struct Case {
        const char* name;
        /// Draws the ring behind the valve; the element the analysis must name.
        std::function<RcElementsABC_t_*(MainWithValve&)> ring;
        std::int32_t number;
    };
    const std::vector<Case> cases{
        {"a ring pipe with a free end",
         [](MainWithValve& n) {
             RcRR_t_* ring = n.net.pipe({5, 0, 0}, {8, 0, 0});
             n.net.link(n.valve, 2, ring, 1);
             return ring;
         },
         RCALC_IE_ELEM_NOT_CONNECTED},
        {"a ring pipe closed by a stopper",
         [](MainWithValve& n) {
             RcRR_t_* ring = n.net.pipe({5, 0, 0}, {8, 0, 0});
             auto* stopper = n.net.point(RcElem_RBL, {8, 0, 0});
             n.net.link(n.valve, 2, ring, 1);
             n.net.link(ring, 2, stopper, 1);
             return stopper;
         },
         RCALC_IE_ELEM_NOT_CONNECTED},
        {"nothing behind the valve", [](MainWithValve& n) { return n.valve; }, RCALC_RW_VB_NOT_CONNECTED},
        {"a radiator in the ring with nothing behind it",
         [](MainWithValve& n) {
             RcRR_t_* ring = n.net.pipe({5, 0, 0}, {8, 0, 0});
             RcElementsABC_t_* radiator = n.net.consumer({8, 0, 0}, {8, 0, 1}, 800);
             n.net.link(n.valve, 2, ring, 1);
             n.net.link(ring, 2, radiator, 1);
             return radiator;
         },
         RCALC_RW_VB_NOT_CONNECTED},
    };
    for (const Case& c : cases) {
        for (const bool run : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (run ? ", Berechnen" : ", Prüfen"));
            MainWithValve n;
            const RcElementsABC_t_* named = c.ring(n);
            ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
            RcCalc calc(n.net.list, n.net.frame, testCatalog());
            EXPECT_FALSE(run ? calc.calc() : calc.check());
            std::vector<std::int32_t> at;
            for (const corelib::CZqErrMsg& m : n.net.frame.messages())
                if (m.m_lNum == c.number) {
                    at.push_back(m.m_colDbFieldList.front().toInt());
                    // The line itself says why and names the valve: the help is shared with other causes.
                    if (c.number == RCALC_IE_ELEM_NOT_CONNECTED) {
                        EXPECT_EQ(fillMessage(calcMessageText(m.m_lNum, m.m_colDbFieldList), m.m_colDbFieldList,
                                              [](const core::Variant& v) { return v.toString(); }),
                                  QString("Element %1 ist nicht angeschlossen – Der Einrohrring hinter dem Ventil %2 "
                                          "eines Sonderheizkörpers endet hier offen, an einem Blindstopfen oder an "
                                          "einem Bodenende.")
                                      .arg(named->getId())
                                      .arg(n.valve->getId()));
                    }
                }
            EXPECT_THAT(at, testing::ElementsAre(std::int32_t(named->getId()))) << frameTexts(n.net.frame);
            // Named in the analysis: no unequal masses later, and no loop.
            EXPECT_THAT(frameNumbers(n.net.frame), Not(Contains(RCALC_RW_MASS_NOT_EQUAL)));
            EXPECT_THAT(frameNumbers(n.net.frame), Not(Contains(RCALC_IE_LOOP_ERROR)));
        }
    }
}

TEST(RingEnds, ASoundRingIsNotBlamedForAnOpenEndElsewhereOnTheReturn) {
    // The supply trunk to a tee, one branch to a radiator, the other to a special radiator's valve whose ring turns
    // down and comes back into the return tee of the two branches. Nearer the root a second tee on the return trunk
    // carries a stub pipe with a free end: the return walk stops at the stub before it reaches the ring's tee, and
    // only the free end is a fault.
    for (const bool run : {false, true}) {
        SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
        PipeNet net;
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* trunk = net.pipe({0, 0, 0}, {10, 0, 0});
        auto* teeS = net.point(RcElem_RT, {10, 0, 0});
        RcRR_t_* aSupply = net.pipe({10, 0, 0}, {14, 0, 0});
        RcElementsABC_t_* a = net.consumer({14, 0, 0}, {14, 0, 1}, 2000);
        RcRR_t_* aReturn = net.pipe({14, 0, 1}, {10, 0, 1});
        auto* teeR = net.point(RcElem_RT, {10, 0, 1});
        RcRR_t_* trunkBack = net.pipe({10, 0, 1}, {5, 0, 1});
        auto* stubTee = net.point(RcElem_RT, {5, 0, 1});
        RcRR_t_* last = net.pipe({5, 0, 1}, {0, 0, 1});
        RcRR_t_* stub = net.pipe({5, 0, 1}, {5, -2, 1});
        RcRR_t_* bSupply = net.pipe({10, 0, 0}, {10, 6, 0});
        RcRVEE_t_* valve = specialRadiator(net, {10, 6, 0}, 1500);
        RcRR_t_* on = net.pipe({10, 6, 0}, {10, 8, 0});
        auto* bendA = net.point(RcElem_RGLA, {10, 8, 0});
        RcRR_t_* down = net.pipe({10, 8, 0}, {10, 8, 1});
        auto* bendB = net.point(RcElem_RGLA, {10, 8, 1});
        RcRR_t_* bReturn = net.pipe({10, 8, 1}, {10, 0, 1});
        net.link(root, 1, trunk, 1);
        linkInLine(net, {trunk, teeS, aSupply, a, aReturn});
        net.link(aReturn, 2, teeR, 2);
        net.link(teeR, 1, trunkBack, 1);
        linkInLine(net, {trunkBack, stubTee, last});
        net.link(last, 2, root, 2);
        net.link(stubTee, 3, stub, 1);
        net.link(teeS, 3, bSupply, 1);
        linkInLine(net, {bSupply, valve, on, bendA, down, bendB, bReturn});
        net.link(bReturn, 2, teeR, 3);
        ASSERT_TRUE(net.init()) << frameTexts(net.frame);
        RcCalc calc(net.list, net.frame, testCatalog());
        EXPECT_FALSE(run ? calc.calc() : calc.check());
        std::vector<std::int32_t> loops;
        for (const corelib::CZqErrMsg& m : net.frame.messages())
            if (m.m_lNum == RCALC_IE_LOOP_ERROR)
                loops.push_back(m.m_colDbFieldList.front().toInt());
        EXPECT_THAT(loops, testing::ElementsAre(std::int32_t(stub->getId()))) << frameTexts(net.frame);
        EXPECT_THAT(frameNumbers(net.frame), Not(Contains(RCALC_IE_ILLEGAL_NET_CONN))) << frameTexts(net.frame);
        EXPECT_THAT(frameNumbers(net.frame), Not(Contains(RCALC_IE_ELEM_NOT_CONNECTED))) << frameTexts(net.frame);
    }
}

TEST(RingEnds, AloneInItsRingTheValveCarriesItsDemandAndThePipesLoseWhatTheirLengthsGive) {
    // The valve's share of the ring that passes its radiator: none given is all of it.
    for (const float share : {0.0F, 50.0F}) {
        SCOPED_TRACE(share);
        // Supply 5 m to the valve, the ring 1 m on and 1 m down by two bends, the return 6 m back to the root.
        PipeNet net;
        RcRHKE_t_* body = nullptr;
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        RcRR_t_* feed = net.pipe({0, 0, 0}, {5, 0, 0});
        RcRVEE_t_* valve = specialRadiator(net, {5, 0, 0}, 1500, &body);
        RcRR_t_* ring = net.pipe({5, 0, 0}, {6, 0, 0});
        auto* bend = net.point(RcElem_RGLA, {6, 0, 0});
        RcRR_t_* down = net.pipe({6, 0, 0}, {6, 0, 1});
        auto* bendBack = net.point(RcElem_RGLA, {6, 0, 1});
        RcRR_t_* back = net.pipe({6, 0, 1}, {0, 0, 1});
        net.link(root, 1, feed, 1);
        linkInLine(net, {feed, valve, ring, bend, down, bendBack, back});
        net.link(back, 2, root, 2);
        valve->record.HkDu = share;
        ASSERT_TRUE(net.init()) << frameTexts(net.frame);
        RcCalc calc(net.list, net.frame, testCatalog());
        ASSERT_TRUE(calc.calc()) << frameTexts(net.frame);
        // By hand, with the test catalogue: m = 1500 W / (20 K · 4185 J/(kg·K)); in DN 10 (di 12.5 mm) at 983.2 kg/m³
        // w = 0.14853 m/s; Re = 3909, Colebrook with k = 0.045 mm gives λ = 0.043650 and R = λ/di · ρw²/2.
        const double m = 0.0179211;
        const double r = 37.8713;
        for (const RcElementsABC_t_* e : std::vector<const RcElementsABC_t_*>{feed, valve, ring, down, back}) {
            SCOPED_TRACE(e->getId());
            EXPECT_NEAR(e->Ideal, m, 1e-6);
            EXPECT_NEAR(e->DNout, 0.010F, 1e-6F);
            EXPECT_NEAR(e->w, 0.14853, 1e-5);
            EXPECT_NEAR(e->R, r, 1e-3);
        }
        // Half the ring through the radiator gives it half the mass and twice the spread.
        const double through = share > 0 ? share / 100 : 1.0;
        EXPECT_NEAR(body->record.tVca, 70, 1e-4);
        EXPECT_NEAR(body->record.tRca, 70 - 20 / through, 1e-3);
        EXPECT_NEAR(body->record.mCa, m * through, 1e-6);
        EXPECT_NEAR(body->record.Qeff, 1500, 1e-2);
        // The supply loses 5 m of gradient up to the valve, the ring and the return 8 m after it; the valve drops
        // nothing of its own here.
        EXPECT_NEAR(feed->Static - valve->Static, 5 * r, 0.01);
        EXPECT_NEAR(valve->Static - back->Static, 8 * r, 0.01);
        EXPECT_NEAR(root->net.pDiff, 13 * r, 0.02);
        EXPECT_NEAR(root->net.Qbed, 1500, 1e-3);
    }
}

TEST(RingEnds, InAMixerCircuitTheRingRunsBetweenTheMixersTemperatures) {
    // Supply 5 m to a mixer, its circuit 1 m to a pump and 2 m on to the valve, the ring 1 m on and down, the
    // circuit's return back to the return mixer, a bypass between the two mixers' third openings.
    PipeNet net;
    RcRHKE_t_* body = nullptr;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* feed = net.pipe({0, 0, 0}, {5, 0, 0});
    auto* mixer = net.point<RcRMIV_t_>(RcElem_RMIV, {5, 0, 0});
    auto* mixerBack = net.point<RcRMIT_t_>(RcElem_RMIT, {5, 0, 1});
    RcRR_t_* bypass = net.pipe({5, 0, 0}, {5, 0, 1});
    RcRR_t_* circuit = net.pipe({5, 0, 0}, {6, 0, 0});
    auto* pump = net.point<RcRP_t_>(RcElem_RP, {6, 0, 0});
    RcRR_t_* after = net.pipe({6, 0, 0}, {8, 0, 0});
    RcRVEE_t_* valve = specialRadiator(net, {8, 0, 0}, 1500, &body);
    RcRR_t_* ring = net.pipe({8, 0, 0}, {9, 0, 0});
    auto* bendA = net.point(RcElem_RGLA, {9, 0, 0});
    RcRR_t_* down = net.pipe({9, 0, 0}, {9, 0, 1});
    auto* bend = net.point(RcElem_RGLA, {9, 0, 1});
    RcRR_t_* circuitBack = net.pipe({9, 0, 1}, {5, 0, 1});
    RcRR_t_* feedBack = net.pipe({5, 0, 1}, {0, 0, 1});
    net.link(root, 1, feed, 1);
    linkInLine(net,
               {feed, mixer, circuit, pump, after, valve, ring, bendA, down, bend, circuitBack, mixerBack, feedBack});
    net.link(feedBack, 2, root, 2);
    net.link(mixer, 3, bypass, 1);
    net.link(bypass, 2, mixerBack, 3);
    // The circuit runs at 60/45 °C.
    mixer->TempToIn = 60;
    mixer->TempBackIn = 45;
    ASSERT_TRUE(net.init()) << frameTexts(net.frame);
    RcCalc calc(net.list, net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(net.frame);
    // By hand: the ring takes 1500 W over the mixer's 60/45 °C; the net feeds the circuit with 70 °C and takes back
    // its 45 °C, so it carries 1500 W over 25 K, and the bypass the rest of the circuit's water, back to the mixer.
    const double inRing = 1500.0 / (15 * 4185.0);
    const double fed = 1500.0 / (25 * 4185.0);
    for (const RcElementsABC_t_* e : std::vector<const RcElementsABC_t_*>{circuit, after, valve, down})
        EXPECT_NEAR(e->Ideal, inRing, 1e-6) << e->getId();
    for (const RcElementsABC_t_* e : std::vector<const RcElementsABC_t_*>{feed, feedBack})
        EXPECT_NEAR(e->Ideal, fed, 1e-6) << e->getId();
    EXPECT_NEAR(bypass->Ideal, fed - inRing, 1e-6);
    EXPECT_NEAR(body->record.tVca, 60, 1e-4);
    EXPECT_NEAR(body->record.tRca, 45, 1e-3);
    EXPECT_NEAR(body->record.mCa, inRing, 1e-6);
}

}  // namespace
