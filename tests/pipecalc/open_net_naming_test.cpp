// A net whose return side the supply side never reaches: the calculation and the check name where it ends open,
// and no pipe that hangs from the root as "not connected".
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"

#include <gtest/gtest.h>

using namespace pipecalc;
using namespace pipecalc_tests;

namespace {

TEST(OpenNetNaming, APipeJoinedToTheRootIsNamedAsAnOpenEndNotAsNotConnected) {
    const struct {
        const char* name;
        bool supplyClosed;  ///< the supply pipe ends in a floor end, so that only the return is open
    } cases[] = {{"both pipes open", false}, {"the supply closed", true}};
    for (const auto& c : cases) {
        for (const bool calculate : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (calculate ? ", calculated" : ", checked"));
            PipeNet net;
            RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
            RcRR_t_* supply = net.pipe({0, 0, 0}, {3, 0, 0});
            RcRR_t_* back = net.pipe({3, 0, 1}, {0, 0, 1});
            net.link(root, 1, supply, 1);
            net.link(back, 2, root, 2);
            if (c.supplyClosed)
                net.link(supply, 2, net.point(RcElem_RBO, {3, 0, 0}), 1);
            ASSERT_TRUE(net.init()) << frameTexts(net.frame);
            RcCalc run(net.list, net.frame, testCatalog());
            EXPECT_FALSE(calculate ? run.calc() : run.check());
            std::vector<std::int32_t> openEnds;
            for (const corelib::CZqErrMsg& m : net.frame.messages()) {
                EXPECT_NE(m.m_lNum, RCALC_IE_ELEM_NOT_CONNECTED) << frameTexts(net.frame);
                if (m.m_lNum == RCALC_IE_LOOP_ERROR)
                    openEnds.push_back(m.m_colDbFieldList.at(0).toInt());
            }
            // The open end of the supply is met first; with the supply closed the return is the open one.
            EXPECT_EQ(openEnds, std::vector<std::int32_t>{std::int32_t((c.supplyClosed ? back : supply)->id())})
                << frameTexts(net.frame);
            EXPECT_TRUE(net.frame.hasCancelError()) << frameTexts(net.frame);
        }
    }
}

}  // namespace
