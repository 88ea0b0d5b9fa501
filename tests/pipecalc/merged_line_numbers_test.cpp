/// The running numbers and masses that the pipes of a merged line carry after a run: the line is one element of the
/// calculation, so only the pipe that stands for it is numbered, and a design-flow run leaves the real masses of
/// pipes at zero.
#include "bldmodel/net/num_user_list.h"
#include "pipecalc/calc/driver.h"
#include "support/pipe_net.h"
#include "support/sample_nets.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

using namespace pipecalc;
using namespace pipecalc_tests;

/// Root, a supply line of two pipes through a bend to one radiator, and the return back the same way.
struct BentBranch {
    PipeNet net;
    RcROOT_t_* root = net.root({0, 0, 0}, {0, 0, 1});
    RcRR_t_* supply = net.pipe({0, 0, 0}, {4, 0, 0});
    RcElementsABC_t_* bend = net.point(RcElem_RGLA, {4, 0, 0});
    RcRR_t_* supplyOn = net.pipe({4, 0, 0}, {4, 3, 0});
    RcElementsABC_t_* radiator = net.consumer({4, 3, 0}, {4, 3, 1}, 1500);
    RcRR_t_* backOn = net.pipe({4, 3, 1}, {4, 0, 1});
    RcElementsABC_t_* bendBack = net.point(RcElem_RGLA, {4, 0, 1});
    RcRR_t_* back = net.pipe({4, 0, 1}, {0, 0, 1});

    BentBranch() {
        net.link(root, 1, supply, 1);
        linkInLine(net, {supply, bend, supplyOn, radiator, backOn, bendBack, back});
        net.link(back, 2, root, 2);
        TwoBranchNet::placeRadiator(radiator, {4, 3, -0.05}, {0, 1, 0}, {-1, 0, 0});
    }
};

TEST(MergedLineNumbers, OnlyThePipeStandingForALineIsNumberedAndNoNumberIsGivenTwice) {
    BentBranch n;
    ASSERT_TRUE(n.net.init()) << frameTexts(n.net.frame);
    RcCalc calc(n.net.list, n.net.frame, testCatalog());
    // A number an earlier run left on a pipe that is now merged away is not kept.
    n.supplyOn->setSerialNum(9);
    ASSERT_TRUE(calc.calc()) << frameTexts(n.net.frame);

    // Each line stands as its lowest-numbered pipe: on the return side that is the pipe drawn first, at the radiator.
    for (const RcElementsABC_t_* e :
         {static_cast<RcElementsABC_t_*>(n.root), n.radiator, static_cast<RcElementsABC_t_*>(n.supply),
          static_cast<RcElementsABC_t_*>(n.backOn)})
        EXPECT_GT(e->getStoredSerialNum(), 0U) << e->getId();
    for (const RcElementsABC_t_* e :
         {static_cast<RcElementsABC_t_*>(n.supplyOn), n.bend, static_cast<RcElementsABC_t_*>(n.back), n.bendBack})
        EXPECT_EQ(e->getStoredSerialNum(), 0U) << e->getId();
    // The numbered elements can be walked by number: a merged pipe sharing its line's number would be refused.
    bldmodel::ZqNumUserList_t_ numbered;
    EXPECT_NO_THROW(numbered = n.net.list);

    // The merged pipe shows the line's flow; in a design-flow run only the radiator carries a real mass.
    ASSERT_TRUE(n.root->isIdealCalc());
    ASSERT_GT(n.supply->Ideal, 0);
    EXPECT_EQ(n.supplyOn->Ideal, n.supply->Ideal);
    EXPECT_EQ(n.supply->Real, 0);
    EXPECT_EQ(n.supplyOn->Real, 0);
    EXPECT_EQ(n.radiator->Real, n.radiator->Ideal);
}

}  // namespace
