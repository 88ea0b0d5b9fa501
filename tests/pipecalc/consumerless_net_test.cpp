// A net whose every link holds but that feeds no consumer: the check and the calculation say that it has none, and
// not that a pipe ends open or runs in a loop.
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;
using testing::Contains;
using testing::Not;

namespace {

TEST(ConsumerlessNet, ARootWithItsPairClosedAtTheEndsIsToldToHaveNoConsumer) {
    // Supply and return ends are set separately, so a pair closed by two different kinds of end
    // piece is covered as well as the matching pairs.
    const struct {
        const char* name;
        RcElem_t_ supplyEnd;
        RcElem_t_ returnEnd;
    } cases[] = {
        {"two stoppers", RcElem_RBL, RcElem_RBL},
        {"two floor ends", RcElem_RBO, RcElem_RBO},
        {"a stopper and a floor end", RcElem_RBL, RcElem_RBO},
    };
    for (const auto& c : cases) {
        for (const bool calculate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (calculate ? ", calculated" : ", checked"));
            // Built anew for each pass, so the messages read below come from this one run and not
            // from the check before it.
            PipeNet net;
            RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
            RcRR_t_* supply = net.pipe({0, 0, 0}, {3, 0, 0});
            RcRR_t_* back = net.pipe({3, 0, 1}, {0, 0, 1});
            net.link(root, 1, supply, 1);
            // The return pipe is drawn towards the root, from x = 3 to 0: its opening 2 meets the
            // root and its opening 1 takes the end piece, the reverse of the supply pipe.
            net.link(back, 2, root, 2);
            net.link(supply, 2, net.point(c.supplyEnd, {3, 0, 0}), 1);
            net.link(back, 1, net.point(c.returnEnd, {3, 0, 1}), 1);
            ASSERT_TRUE(net.init()) << frameTexts(net.frame);
            RcCalc run(net.list, net.frame, testCatalog());
            // One pass runs either the calculation or the check, and both must answer false: a net
            // without consumers counts as failed, not as an empty success.
            EXPECT_FALSE(calculate ? run.calc() : run.check());
            // Contains tolerates further messages beside this one, which is why the loop below
            // rules out the misleading numbers one by one.
            EXPECT_THAT(frameNumbers(net.frame), Contains(RCALC_IE_NO_LEAF)) << frameTexts(net.frame);
            for (const std::int32_t wrong : {RCALC_IE_LOOP_ERROR, RCALC_IE_ELEM_NOT_CONNECTED,
                                             RCALC_RW_VB_NOT_CONNECTED, RCALC_IE_ILLEGAL_NET_CONN})
                EXPECT_THAT(frameNumbers(net.frame), Not(Contains(wrong))) << frameTexts(net.frame);
        }
    }
}

}  // namespace
