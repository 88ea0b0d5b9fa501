// What a side of the analysed net notes by position in its one walk must agree with what the elements themselves
// answer: the passes read these instead of the elements.
#include "pipecalc/calc/driver.h"
#include "pipecalc/calc/line_merge.h"
#include "support/pipe_net.h"
#include "support/support.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;

TEST(SideTree, WhatItNotesByPositionIsWhatTheElementsAnswer) {
    for (const bool valves : {false, true}) {
        SCOPED_TRACE(valves ? "with valves" : "without valves");
        PipeNet net;
        buildComb(
            net, 7, [](int i) { return 400.0F + 150.0F * static_cast<float>(i); }, 2, 3, valves);
        ASSERT_TRUE(net.init());
        RcCalc calc(net.list, net.frame, testCatalog());
        ASSERT_TRUE(calc.calc()) << frameTexts(net.frame);
        RcNet_t_& run = *calc.net();
        for (RcElementsABC_t_* start : {run.pStartTo, run.pStartBack}) {
            const RcNet_t_::SideTree& side = run.sideTree(start);
            ASSERT_GT(side.size(), 7U);
            ASSERT_EQ(side.pathEnd.size(), side.size());
            int branches = 0;
            int ends = 0;
            for (std::uint32_t i = 0; i < side.size(); ++i) {
                const RcElementsABC_t_& e = *side.order[i];
                SCOPED_TRACE(testing::Message() << "position " << i << ", element " << e.id());
                EXPECT_EQ(side.ids[i], e.getId());
                EXPECT_EQ(side.kinds[i], e.getKind());
                EXPECT_EQ(side.consumers[i] != 0, e.hasHkData());
                EXPECT_EQ(side.pathEnd[i] != 0, isPathEnd(run, e));
                EXPECT_EQ(side.position(&e), i);
                ends += side.pathEnd[i] ? 1 : 0;
                if (i == 0) {
                    EXPECT_EQ(side.via[i], 0);
                    continue;
                }
                const std::int32_t ref = side.order[side.parent[i]]->getLinkedOpeningRef(&e);
                EXPECT_EQ(side.via[i], ref > 0 ? ref : 0);
                branches += side.via[i] == 3 ? 1 : 0;
            }
            // Every tee hands its branch on at its third opening; each radiator ends a path on both sides.
            EXPECT_EQ(branches, 6);
            EXPECT_EQ(ends, 7);
        }
    }
}

TEST(SideMarks, EveryPipeOfALongDrawnLineTakesItsSideMark) {
    // Forty pipes each way between the root and one radiator: each side is one strand, longer than a strand is
    // mostly, and the run merges it into one pipe. Every drawn pipe shows the mark of its side all the same.
    constexpr int pieces = 40;
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    std::vector<RcRR_t_*> supply;
    std::vector<RcRR_t_*> back;
    RcElementsABC_t_* up = root;
    std::uint16_t open = 1;
    for (int i = 0; i < pieces; ++i) {
        RcRR_t_* p = net.pipe({0.5 * i, 0, 0}, {0.5 * (i + 1), 0, 0});
        net.link(up, open, p, 1);
        supply.push_back(p);
        up = p;
        open = 2;
    }
    const double end = 0.5 * pieces;
    RcElementsABC_t_* radiator = net.consumer({end, 0, 0}, {end, 0, 1}, 1500.0F);
    net.link(up, 2, radiator, 1);
    RcElementsABC_t_* from = radiator;
    std::uint16_t out = 2;
    for (int i = pieces; i-- > 0;) {
        RcRR_t_* p = net.pipe({0.5 * (i + 1), 0, 1}, {0.5 * i, 0, 1});
        net.link(from, out, p, 1);
        back.push_back(p);
        from = p;
        out = 2;
    }
    net.link(from, 2, root, 2);
    ASSERT_TRUE(net.init());
    RcCalc calc(net.list, net.frame, testCatalog());
    ASSERT_TRUE(calc.calc()) << frameTexts(net.frame);
    const std::uint16_t arrows = RcRR_t_::Side_ArrowA | RcRR_t_::Side_ArrowB;
    for (const auto& [pipes, mark] : {std::pair{&supply, 0x15}, std::pair{&back, 0x2A}})
        for (const RcRR_t_* p : *pipes)
            EXPECT_EQ(p->nSide & ~arrows, mark & ~arrows) << p->id();
}
