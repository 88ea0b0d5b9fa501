/// The branch mode: a click near one end of a pipe picks the pipe and everything beyond that end up to the
/// elements that end a branch, passing through a root from one of its sides to the other.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "support/environment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

// Sets the link on both elements, since each opening holds only its own neighbour. Positions stay
// untouched, so a net built this way is connected by its links alone.
void join(ZqElementsABC_t_& a, std::uint16_t na, ZqElementsABC_t_& b, std::uint16_t nb) {
    a.open(na).setNeighbour(&b);
    b.open(nb).setNeighbour(&a);
}

// As a set, the result ignores the order in which the walk found the elements, and an element
// listed twice would not show.
std::set<std::uint32_t> idsOf(bldmodel::ZqElementList_t_& list) {
    std::set<std::uint32_t> ids;
    for (ZqElementsABC_t_* e : list)
        ids.insert(e->getId());
    return ids;
}

TEST(BranchMode, ARootPassesTheBranchFromOneSideToTheOtherAndPipesCarryItToItsEnd) {
    // a - root(0 | 2) - b - c - stopper d, and the return pipe e at root opening 1.
    pipecalc::RcROOT_t_ root;
    pipecalc::RcRR_t_ a, b, c, e;
    pipecalc::RcRBL_t_ d;
    root.setId(1);
    a.setId(2);
    b.setId(3);
    c.setId(4);
    d.setId(5);
    e.setId(6);
    join(a, 1, root, 0);
    join(root, 2, b, 0);
    join(b, 1, c, 0);
    join(c, 1, d, 0);
    join(root, 1, e, 0);

    // The element the walk comes from, and the ids the list must hold afterwards, including the
    // two put in beforehand.
    struct Case {
        ZqElementsABC_t_* from;
        std::set<std::uint32_t> expected;
    };
    // From a, the walk enters the root at opening 0 and leaves at 2, adding b, c and d. From b, it
    // enters at 2 and leaves at 0, adding only a, whose opening 0 is unjoined. The return pipe e,
    // id 6, is expected in neither.
    for (const Case& k : {Case{&a, {1, 2, 3, 4, 5}}, Case{&b, {1, 2, 3}}}) {
        bldmodel::ZqElementList_t_ found;
        // The list is all that differs between the two calls, so the element added ahead of the
        // root is what tells it the side come from.
        found.add(k.from);
        found.add(&root);
        EXPECT_FALSE(root.getBranchElem(&found, nullptr));
        EXPECT_EQ(idsOf(found), k.expected) << "coming in at element " << k.from->getId();
        found.clear();
    }
    // Without a list a pipe can start a branch, a root cannot.
    EXPECT_TRUE(a.getBranchElem(nullptr, nullptr));
    EXPECT_FALSE(root.getBranchElem(nullptr, nullptr));
}

TEST(BranchMode, AClickNearAPipesFarEndPicksTheSupplyBeyondItUpToTheConsumers) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
    netview::NetView view;
    view.resize(900, 700);
    view.show();
    view.open(folder.filePath("net"), nullptr);
    view.setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    pipecalc::RcROOT_t_* root = nullptr;
    for (ZqElementsABC_t_* e : view.container().elements())
        if (!root)
            root = dynamic_cast<pipecalc::RcROOT_t_*>(e);
    ASSERT_TRUE(root);
    auto* first = dynamic_cast<pipecalc::RcRR_t_*>(root->open(0).pNeighbour);
    ASSERT_TRUE(first) << "the example's supply starts with a pipe";
    // A pipe's two openings are 0 and 1, so 1 - atRoot is the end away from the root, whichever
    // way the pipe was drawn.
    const std::uint16_t atRoot = first->getOpenNumberOf(root->getId());
    const ZqVectorLong_t_ near = first->open(atRoot).aPos;
    const ZqVectorLong_t_ far = first->open(1 - atRoot).aPos;
    ASSERT_TRUE(first->open(1 - atRoot).pNeighbour);

    view.startMode(bldmodel::ZqMode_Branch);
    // Three quarters of the way lies nearer the far end: with the ends at 0 and 4000 along an
    // axis, the click falls at 3000.
    const ZqVectorLong_t_ at = near + (far - near) * 3 / 4;
    netview_tests::moveTo(view, at);
    netview_tests::click(view, at);

    const bldmodel::ZqIdList_t_& selected = view.container().selected();
    EXPECT_TRUE(selected.isInList(first->getId()));
    EXPECT_TRUE(selected.isInList(first->open(1 - atRoot).lNeighbourID));
    EXPECT_FALSE(selected.isInList(root->getId())) << "the branch went back through the clicked pipe";
    long consumers = 0, returns = 0, count = 0;
    for (ZqElementsABC_t_* e : view.container().elements()) {
        if (!selected.isInList(e->getId()))
            continue;
        ++count;
        // The side is tested as a bit, so other bits in nSide do not matter.
        if (auto* pipe = dynamic_cast<pipecalc::RcRR_t_*>(e); pipe && (pipe->nSide & pipecalc::RcRR_t_::Side_Return))
            ++returns;
        if (dynamic_cast<pipecalc::RcCubeConsumer*>(e))
            ++consumers;
    }
    EXPECT_GT(consumers, 0) << "the branch did not reach the consumers";
    EXPECT_EQ(returns, 0) << "the branch went on past a consumer into the return";
    // Rules out a pick that stopped just after the clicked pipe and its neighbour.
    EXPECT_GT(count, 3);
}

}  // namespace
