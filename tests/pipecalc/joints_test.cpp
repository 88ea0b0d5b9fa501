/*
 * Checks what becomes of the links between a fitting and its pipes when the fitting is deleted or
 * replaced, when it loses a neighbour, or when it was loaded without directions. The fixture puts
 * a linked tee and three pipes into a net window; its tests call resetNeighbours, resetNeighbour
 * or tie on a joint and read the outcome from the container and from the pipes' openings. Such an
 * edit can remove or replace the very element it is called on, so survivors are looked up by id
 * instead of through the old pointer. The loading test needs no window: it links elements on the
 * stack and calls init.
 */
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/targets.h"
#include "bldmodel/net_fixture.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqFoundOpen_t_;

namespace {

/// A tee at the origin with a run along X and a branch along +Y, each end holding a pipe 1 m long; the pipes
/// carry the same data, so the two run pipes could be one.
struct TeeWindow : ::testing::Test {
    QString folder = testing_support::tempPath("netz");
    std::unique_ptr<bldmodel::testing::NetWindow> window;
    // Plain pointers to elements that SetUp adds to the window's container. After an edit one of
    // them may no longer be in the net, so save its id beforehand and ask byId.
    RcRT_t_* tee = nullptr;
    RcRR_t_* left = nullptr;
    RcRR_t_* right = nullptr;
    RcRR_t_* branch = nullptr;

    // The end points are set before setBasesAndOpens, which takes no arguments and so works from
    // what the pipe already holds. The cross test relies on this: it reads aOpenX from arms that
    // were given nothing but positions.
    RcRR_t_* addPipe(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        auto* pipe = new RcRR_t_();
        pipe->setId(window->document.getNewId());
        pipe->open(0).aPos = a;
        pipe->open(1).aPos = b;
        pipe->setBasesAndOpens();
        window->container.elements().add(pipe);
        return pipe;
    }
    // Each of the two openings stores its own side of the link, so both are set here; with one
    // left out, the elements would disagree about being joined. Opening numbers count from 0.
    void join(ZqElementsABC_t_& a, std::uint16_t na, ZqElementsABC_t_& b, std::uint16_t nb) {
        a.open(na).setNeighbour(&b);
        b.open(nb).setNeighbour(&a);
    }
    void SetUp() override {
        QDir().mkpath(folder);
        window = std::make_unique<bldmodel::testing::NetWindow>(folder);
        // Coordinates are whole numbers, 2000 to the metre. The left pipe is drawn towards the
        // origin and meets the tee with its end 1; the other two start there and meet it with end
        // 0.
        left = addPipe({-2000, 0, 0}, {0, 0, 0});
        right = addPipe({0, 0, 0}, {2000, 0, 0});
        branch = addPipe({0, 0, 0}, {0, 2000, 0});
        tee = new RcRT_t_();
        tee->setId(window->document.getNewId());
        // Each opening points the other way from the pipe end it meets.
        const ZqVectorFloat_t_ directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, -1, 0}};
        // Opening 0 meets the left pipe, which lies towards -X, so its direction is +X; opening 2
        // meets the branch towards +Y and gets -Y.
        for (std::uint16_t i = 0; i < 3; ++i) {
            tee->open(i).aPos = ZqVectorLong_t_(0, 0, 0);
            tee->open(i).aOpenX = directions[i];
            tee->open(i).aOpenY = {0, 0, 1};
        }
        window->container.elements().add(tee);
        join(*tee, 0, *left, 1);
        join(*tee, 1, *right, 0);
        join(*tee, 2, *branch, 0);
    }
    ZqElementsABC_t_* byId(std::uint32_t id) { return window->container.elements().getElem(id); }
    // Looks at one side of the links only; whether the neighbours point back is checked on the
    // pipes.
    static int linked(const ZqElementsABC_t_& e) {
        int n = 0;
        for (std::uint16_t i = 0; i < e.getOpenCount(); ++i)
            n += e.open(i).hasNeighbour() ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(TeeWindow, DeletingATeeOfThreeNeighboursLeavesAFittingWithItsId) {
    const std::uint32_t id = tee->getId();
    bldmodel::ZqIdList_t_ ids;
    // With three neighbours the call answers false and a tee stays under the id; with two, as in
    // the next test, it answers true and the pipes are linked directly.
    EXPECT_FALSE(tee->resetNeighbours(nullptr, window->document.netEditing(), &ids, nullptr));
    ZqElementsABC_t_* fitting = byId(id);
    ASSERT_NE(fitting, nullptr);
    EXPECT_EQ(fitting->getKind(), RcElem_RT);
    EXPECT_EQ(left->open(1).pNeighbour, fitting);
    EXPECT_EQ(right->open(0).pNeighbour, fitting);
    EXPECT_EQ(branch->open(0).pNeighbour, fitting);
    EXPECT_EQ(linked(*fitting), 3);
}

TEST_F(TeeWindow, DeletingATeeWithTwoNeighboursJoinsThem) {
    // The link is cleared on both elements, which leaves the tee with its two run pipes.
    branch->open(0).resetNeighbour();
    tee->open(2).resetNeighbour();
    bldmodel::ZqIdList_t_ ids;
    EXPECT_TRUE(tee->resetNeighbours(nullptr, window->document.netEditing(), &ids, nullptr));
    EXPECT_EQ(left->open(1).pNeighbour, right);
    EXPECT_EQ(right->open(0).pNeighbour, left);
}

TEST_F(TeeWindow, ACrossIsRefusedWhenDeletedAndKeepsItsLinks) {
    // Only elements of up to three openings at one point know how to leave their neighbours linked; deleting a
    // cross stops the edit before anything is changed.
    const ZqVectorLong_t_ at(10000, 0, 0);
    auto* cross = new RcRX_t_();
    cross->setId(window->document.getNewId());
    window->container.elements().add(cross);
    // The arms are drawn from the outside in, so end 1 of each lies at the centre: arm 0 runs from
    // x 8000 to 10000. The fixture's run ends at 2000, well clear of them.
    const ZqVectorLong_t_ ends[] = {{8000, 0, 0}, {12000, 0, 0}, {10000, 2000, 0}, {10000, -2000, 0}};
    std::vector<RcRR_t_*> arms;
    for (std::uint16_t i = 0; i < 4; ++i) {
        RcRR_t_* arm = addPipe(ends[i], at);
        cross->open(i).aPos = at;
        cross->open(i).aOpenX = -arm->open(1).aOpenX;
        join(*cross, i, *arm, 1);
        arms.push_back(arm);
    }
    bldmodel::ZqIdList_t_ ids;
    EXPECT_THAT(testing_support::errorOf([&] {
                    cross->resetNeighbours(nullptr, window->document.netEditing(), &ids, nullptr);
                }).description(),
                testing_support::HasText("ZQ_UNREACH: don't know how to delete this object"));
    // The same object has to be there, not a replacement carrying its id.
    EXPECT_EQ(byId(cross->getId()), cross);
    EXPECT_EQ(linked(*cross), 4);
    for (RcRR_t_* arm : arms)
        EXPECT_EQ(arm->open(1).pNeighbour, cross);
}

TEST_F(TeeWindow, LosingItsBranchTheTeeGivesWayAndTheRunBecomesOnePipe) {
    const std::uint32_t id = tee->getId();
    const std::uint32_t rightId = right->getId();
    bldmodel::ZqElementList_t_ removed;
    // The branch lets go of its own side first; the call on the tee then settles the tee's side
    // and the tee's fate.
    branch->open(0).resetNeighbour();
    tee->resetNeighbour(branch, nullptr, window->document.netEditing(), nullptr, &removed);
    EXPECT_EQ(byId(id), nullptr);
    EXPECT_EQ(byId(rightId), nullptr);  // united into the left pipe
    // The left pipe ran from -2000 to 0 and the right one from 0 to 2000, so the united pipe keeps
    // its start and its end 1 moves to 2000.
    EXPECT_EQ(left->open(1).aPos, ZqVectorLong_t_(2000, 0, 0));
    EXPECT_NE(removed.getElem(id), nullptr);  // a copy of the tee for the caller
    removed.clearAndDestroy();
}

TEST_F(TeeWindow, LosingARunPipeTheTeeBecomesABendWithItsId) {
    const std::uint32_t id = tee->getId();
    // The left pipe along X and the branch along Y remain. They meet at a right angle and cannot
    // become one pipe, so a fitting has to stay between them.
    right->open(0).resetNeighbour();
    tee->resetNeighbour(right, nullptr, window->document.netEditing(), nullptr, nullptr);
    ZqElementsABC_t_* bend = byId(id);
    ASSERT_NE(bend, nullptr);
    EXPECT_EQ(bend->getKind(), RcElem_RGLA);
    EXPECT_EQ(left->open(1).pNeighbour, bend);
    EXPECT_EQ(branch->open(0).pNeighbour, bend);

    RcRR_t_ stranger;
    stranger.setId(999);
    EXPECT_EQ(testing_support::errorOf([&] {
                  static_cast<ZqElementsABC_t_*>(bend)->resetNeighbour(&stranger, nullptr,
                                                                       window->document.netEditing(), nullptr, nullptr);
              }).description(),
              "ZqElementsABC_Error: no neighbour found");
}

TEST(Joint, AfterLoadingTakesBothMissingDirectionsOfAnOpeningFromItsNeighbour) {
    // A bend whose file left out the directions of its openings; the pipes it links hold theirs.
    RcRGLA_t_ bend;
    bend.setId(1);
    RcRR_t_ in;
    in.setId(2);
    RcRR_t_ out;
    out.setId(3);
    // The bend is expected to get these values with the sign turned, on both axes: (-1, 0, 0) here
    // gives (1, 0, 0) at its opening 0, and (0, 0, 1) gives (0, 0, -1).
    in.open(1).aOpenX = {-1, 0, 0};
    in.open(1).aOpenY = {0, 0, 1};
    out.open(0).aOpenX = {0, 1, 0};
    out.open(0).aOpenY = {0, 0, -1};
    bend.open(0).setNeighbour(&in);
    in.open(1).setNeighbour(&bend);
    bend.open(1).setNeighbour(&out);
    out.open(0).setNeighbour(&bend);
    EXPECT_FALSE(bend.init(1, nullptr, 6));
    EXPECT_EQ(bend.open(0).aOpenX, ZqVectorFloat_t_(1, 0, 0));
    EXPECT_EQ(bend.open(0).aOpenY, ZqVectorFloat_t_(0, 0, -1));
    EXPECT_EQ(bend.open(1).aOpenX, ZqVectorFloat_t_(0, -1, 0));
    EXPECT_EQ(bend.open(1).aOpenY, ZqVectorFloat_t_(0, 0, 1));
}

TEST_F(TeeWindow, AnElementThatReplacesTheTeeTakesOverItsNeighbours) {
    auto* mixer = new RcRMIV_t_();
    // The mixer shares the tee's id, so it stays out of the container until the tee has left. That
    // is also why looking up the mixer's id below tells whether the tee is gone.
    mixer->setId(tee->getId());
    for (std::uint16_t i = 0; i < 3; ++i) {
        mixer->open(i).aPos = ZqVectorLong_t_(0, 0, 0);
        mixer->open(i).aOpenX = tee->open(i).aOpenX;
    }
    bldmodel::ZqTargetContainer_t_ targets;
    RcRT_t_* old = tee;
    old->tie(targets, nullptr, window->document.netEditing(), ZqFoundOpen_t_::ZqOpening_Replace, ZqVectorLong_t_(),
             mixer, nullptr);
    EXPECT_EQ(byId(mixer->getId()), nullptr);  // the tee is gone; the document adds the mixer
    EXPECT_EQ(left->open(1).pNeighbour, mixer);
    EXPECT_EQ(branch->open(0).pNeighbour, mixer);
    EXPECT_EQ(linked(*mixer), 3);
    window->container.elements().add(mixer);
    EXPECT_THAT(testing_support::errorOf([&] {
                    mixer->tie(targets, nullptr, window->document.netEditing(), ZqFoundOpen_t_::ZqOpening_Division,
                               ZqVectorLong_t_(), left, nullptr);
                }).description(),
                testing_support::HasText("unknown ZqOpeningKind_t_"));
}
