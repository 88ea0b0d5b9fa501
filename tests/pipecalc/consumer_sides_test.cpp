// Which consumers the check and the calculation call joined on one side only: those whose return side really
// leads nowhere, not those a failed walk of the return side never came to.
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

/// Two radiators off a supply and a return main. With `stray`, the return main has a tee near the root with a pipe
/// that ends in the open, on the tee's opening that the walk from the root takes first or last. With `bJoined`
/// false, B's return pipe ends in the open and A's returns alone, through a bend.
struct TwoRadiators {
    enum Stray { None, MetFirst, MetLast };
    PipeNet net;
    RcElementsABC_t_* a = nullptr;
    RcElementsABC_t_* b = nullptr;
    RcRR_t_* stray = nullptr;

    explicit TwoRadiators(Stray open, bool bJoined = true) {
        RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
        // Supply: root, tee at 2 m to radiator A, on to a bend at 4 m and radiator B.
        RcRR_t_* s1 = net.pipe({0, 0, 0}, {2, 0, 0});
        auto* teeS = net.point(RcElem_RT, {2, 0, 0});
        RcRR_t_* s2 = net.pipe({2, 0, 0}, {4, 0, 0});
        auto* bendS = net.point(RcElem_RGLA, {4, 0, 0});
        RcRR_t_* aS = net.pipe({2, 0, 0}, {2, 3, 0});
        RcRR_t_* bS = net.pipe({4, 0, 0}, {4, 3, 0});
        a = net.consumer({2, 3, 0}, {2, 3, 1}, 1000);
        b = net.consumer({4, 3, 0}, {4, 3, 1}, 1200);
        net.link(root, 1, s1, 1);
        net.link(s1, 2, teeS, 1);
        net.link(teeS, 2, s2, 1);
        net.link(teeS, 3, aS, 1);
        net.link(s2, 2, bendS, 1);
        net.link(bendS, 2, bS, 1);
        net.link(aS, 2, a, 1);
        net.link(bS, 2, b, 1);
        // Return: the radiators back to a tee at 2 m (a bend when A's comes alone), then to the root.
        RcRR_t_* aR = net.pipe({2, 3, 1}, {2, 0, 1});
        RcRR_t_* bR = net.pipe({4, 3, 1}, {4, 0, 1});
        net.link(a, 2, aR, 1);
        net.link(b, 2, bR, 1);
        auto* joinR = net.point(bJoined ? RcElem_RT : RcElem_RGLA, {2, 0, 1});
        net.link(joinR, bJoined ? 3 : 2, aR, 2);
        if (bJoined) {
            auto* bendR = net.point(RcElem_RGLA, {4, 0, 1});
            RcRR_t_* r2 = net.pipe({4, 0, 1}, {2, 0, 1});
            net.link(bR, 2, bendR, 1);
            net.link(bendR, 2, r2, 1);
            net.link(joinR, 2, r2, 2);
        }
        if (open == None) {
            RcRR_t_* r1 = net.pipe({2, 0, 1}, {0, 0, 1});
            net.link(joinR, 1, r1, 1);
            net.link(r1, 2, root, 2);
            return;
        }
        RcRR_t_* r1 = net.pipe({2, 0, 1}, {1, 0, 1});
        auto* teeX = net.point(RcElem_RT, {1, 0, 1});
        RcRR_t_* r0 = net.pipe({1, 0, 1}, {0, 0, 1});
        stray = net.pipe({1, 0, 1}, {1, -3, 1});
        net.link(joinR, 1, r1, 1);
        // The walk takes a tee's last opening first.
        net.link(teeX, open == MetFirst ? 2 : 3, r1, 2);
        net.link(teeX, open == MetFirst ? 3 : 2, stray, 1);
        net.link(teeX, 1, r0, 1);
        net.link(r0, 2, root, 2);
    }
};

std::set<std::int32_t> named(const corelib::ZqFrame_t_& frame, std::int32_t number) {
    std::set<std::int32_t> ids;
    for (const corelib::CZqErrMsg& m : frame.messages())
        if (m.m_lNum == number && !m.m_colDbFieldList.empty())
            ids.insert(m.m_colDbFieldList.front().toInt());
    return ids;
}

TEST(ConsumerSides, AnOpenEndOnTheReturnSideIsNamedAndTheJoinedConsumersBeyondItAreNot) {
    struct Case {
        const char* name;
        TwoRadiators::Stray open;
        bool bJoined;
    };
    for (const Case& c : {Case{"an open end met first", TwoRadiators::MetFirst, true},
                          Case{"an open end met last", TwoRadiators::MetLast, true},
                          Case{"B's return pipe ends in the open", TwoRadiators::None, false}}) {
        for (const bool calculate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (calculate ? ", calculated" : ", checked"));
            TwoRadiators n(c.open, c.bJoined);
            ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
            RcCalc run(n.net.list, n.net.frame, testCatalog());
            EXPECT_FALSE(calculate ? run.calc() : run.check());
            const std::string texts = frameTexts(n.net.frame);
            const std::set<std::int32_t> loose = named(n.net.frame, RCALC_RW_VB_NOT_CONNECTED);
            EXPECT_FALSE(loose.count(n.a->id())) << texts;
            EXPECT_EQ(loose.count(n.b->id()), c.bJoined ? 0u : 1u) << texts;
            if (n.stray) {
                EXPECT_THAT(named(n.net.frame, RCALC_IE_LOOP_ERROR), testing::ElementsAre(n.stray->id())) << texts;
            }
        }
    }
}

TEST(ConsumerSides, TheSameNetWithoutTheOpenEndCalculates) {
    TwoRadiators n(TwoRadiators::None);
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc run(n.net.list, n.net.frame, testCatalog());
    EXPECT_TRUE(run.calc()) << frameTexts(n.net.frame);
}

}  // namespace
