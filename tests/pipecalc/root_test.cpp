/*
 * Places a root between two points, deletes it and brings it through its loading steps, checking
 * after each which way its openings face and which neighbours they hold. Openings 0 and 2 share
 * the supply point, 1 and 3 the return point. Placement runs in a fixed order: the targets are
 * filled first, `setBase` then derives the frame from them or records an error in them, and `tie`
 * links the neighbours last. The loading test needs no window and works on bare elements.
 */
#include "bldmodel/net/element_list.h"
#include "bldmodel/net_fixture.h"
#include "bldmodel/snap/targets.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "support/support.h"

using namespace pipecalc;
using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqFoundOpen_t_;

namespace {

/// A pipe of the window from `a` to `b` with its frame set.
RcRR_t_* addPipe(bldmodel::testing::NetWindow& window, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
    // Both ends are set before `setBasesAndOpens`, which takes no arguments and so has only the
    // pipe's own state to work from.
    auto* pipe = new RcRR_t_();
    pipe->setId(window.document.getNewId());
    pipe->open(0).aPos = a;
    pipe->open(1).aPos = b;
    pipe->setBasesAndOpens();
    window.container.elements().add(pipe);
    return pipe;
}

/// Targets at the supply and return point, with the openings the elements there offer; the root's points are
/// put there as the editor puts them under the mouse.
void aim(bldmodel::testing::NetWindow& window, RcROOT_t_& root, bldmodel::ZqTargetContainer_t_& targets,
         const std::vector<ZqElementsABC_t_*>& atSupply, const std::vector<ZqElementsABC_t_*>& atReturn,
         const ZqVectorLong_t_& supply, const ZqVectorLong_t_& ret) {
    // Only openings 0 and 1 get a position here; 2 and 3 are left for `setBase` to fill.
    root.open(0).aPos = supply;
    root.open(1).aPos = ret;
    // Supply goes in before return: the loop below and the tests rely on target 0 being the supply
    // point and target 1 the return point.
    targets.addTargets(atSupply, supply);
    targets.addTargets(atReturn, ret);
    targets.calcHighestPriority();
    // A point without elements yields no hit to take a position from, so it is written in by hand.
    // With a pipe at the supply only, that concerns target 1.
    for (std::uint16_t i = 0; i < targets.count(); ++i)
        if (!targets.getTarget(i).hasTargets())
            targets.getTarget(i).aResult.aPos = i == 0 ? supply : ret;
    targets.removeWrongPosition(window.document);
}

struct RootWindow : ::testing::Test {
    QString folder = testing_support::tempPath("netz");
    std::unique_ptr<bldmodel::testing::NetWindow> window;
    void SetUp() override {
        QDir().mkpath(folder);
        window = std::make_unique<bldmodel::testing::NetWindow>(folder);
    }
};

}  // namespace

TEST_F(RootWindow, PlacedOnAFreePipeEndItTurnsItsCrossAxisAlongThePipe) {
    // A pipe leaves the supply point along +Y: the root's supply openings 0/2 face -Y/+Y, so 0 links to it.
    RcRR_t_* pipe = addPipe(*window, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(0, 2000, 0));
    RcROOT_t_ root;
    bldmodel::ZqTargetContainer_t_ targets;
    aim(*window, root, targets, {pipe}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(400, 0, 0));
    ASSERT_TRUE(root.setBase(window->document, &targets, nullptr));
    EXPECT_FALSE(targets.hasError());
    // `aim` never set openings 2 and 3, so these positions show that `setBase` brought each pair
    // together.
    EXPECT_EQ(root.open(2).aPos, ZqVectorLong_t_(0, 0, 0));
    EXPECT_EQ(root.open(3).aPos, ZqVectorLong_t_(400, 0, 0));
    // For unit vectors the product is the cosine of the angle between them; 0.999 allows about 2.6
    // degrees.
    EXPECT_GT(root.getBase(1).y, 0.999F);
    EXPECT_GT(root.open(0).aOpenX * ZqVectorFloat_t_(0, -1, 0), 0.999F);
    EXPECT_GT(root.open(3).aOpenX * ZqVectorFloat_t_(0, 1, 0), 0.999F);
    EXPECT_TRUE(root.getWorkFlag(ZqElementsABC_t_::ZqWork_OrientationOpen));

    root.setId(window->document.getNewId());
    root.tie(targets, nullptr, window->document, ZqFoundOpen_t_::ZqOpening_Free, ZqVectorLong_t_(), pipe, nullptr);
    // Each opening holds its own pointer, so a link counts only when both sides name each other.
    EXPECT_EQ(root.open(0).pNeighbour, pipe);
    EXPECT_EQ(pipe->open(0).pNeighbour, &root);
}

TEST_F(RootWindow, RefusedPlacements) {
    RcRR_t_* pipe = addPipe(*window, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(0, 2000, 0));

    // A cross axis along the supply-return line cannot be a frame.
    {
        RcROOT_t_ root;
        bldmodel::ZqTargetContainer_t_ targets;
        aim(*window, root, targets, {}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(400, 0, 0));
        // Supply to return runs along +X as well, so nothing of this axis is left at right angles
        // to that line.
        const ZqVectorFloat_t_ along(1, 0, 0);
        EXPECT_FALSE(root.setBase(window->document, &targets, &along));
        EXPECT_EQ(targets.getErrOpening(), 0);
        EXPECT_EQ(targets.getTarget(0).aResult.eOpeningKind, ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
        // A refused `setBase` still leaves a Y axis on the root: false does not mean that the root
        // is unchanged.
        EXPECT_FALSE(root.isYbaseNotSet());
    }
    // Both points at one place.
    {
        RcROOT_t_ root;
        bldmodel::ZqTargetContainer_t_ targets;
        aim(*window, root, targets, {}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(0, 0, 0));
        EXPECT_FALSE(root.setBase(window->document, &targets, nullptr));
        EXPECT_TRUE(targets.hasError());
    }
    // A cross axis that lets neither supply opening face the pipe end.
    {
        RcROOT_t_ root;
        bldmodel::ZqTargetContainer_t_ targets;
        aim(*window, root, targets, {pipe}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(400, 0, 0));
        // Z is at right angles to the supply-return line and would make a frame, but openings 0
        // and 2 would then face along Z, 90 degrees off the pipe's Y.
        const ZqVectorFloat_t_ up(0, 0, 1);
        EXPECT_FALSE(root.setBase(window->document, &targets, &up));
        EXPECT_EQ(targets.getErrOpening(), 0);
        EXPECT_EQ(targets.getTarget(0).aResult.eOpeningKind, ZqFoundOpen_t_::ZqOpening_ErrorNoTarget);
    }
    // A slanted cross axis: the pair at the supply point turns to the pipe end.
    {
        RcROOT_t_ root;
        bldmodel::ZqTargetContainer_t_ targets;
        aim(*window, root, targets, {pipe}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(400, 0, 0));
        // This axis is 45 degrees off the pipe and not of unit length; unlike the 90 degrees
        // above, that is accepted.
        const ZqVectorFloat_t_ slanted(0, 1, 1);
        EXPECT_TRUE(root.setBase(window->document, &targets, &slanted));
        EXPECT_GT(root.open(0).aOpenX * ZqVectorFloat_t_(0, -1, 0), 0.999F);
        EXPECT_GT(root.open(2).aOpenX * ZqVectorFloat_t_(0, 1, 0), 0.999F);
        // Opening 1 stays on the slant, about (0, -0.707, -0.707), which gives 0.707 here.
        EXPECT_LT(root.open(1).aOpenX * ZqVectorFloat_t_(0, -1, 0), 0.9F);  // the return pair keeps its way
    }
    // An opening whose target already has a linked point opening there.
    {
        auto* transition = new RcRUP_t_();
        transition->setId(window->document.getNewId());
        window->container.elements().add(transition);
        transition->open(0).setNeighbour(pipe);
        RcROOT_t_ root;
        bldmodel::ZqTargetContainer_t_ targets;
        aim(*window, root, targets, {}, {}, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(400, 0, 0));
        // Entered by hand as free, because `aim` was given no elements; `setBase` has to find out
        // for itself that the transition is already linked.
        targets.getTarget(0).aResult.aTargetOpenings.add(ZqFoundOpen_t_(
            transition, 5, ZqFoundOpen_t_::ZqOpening_Free, 0, ZqVectorFloat_t_(0, -1, 0), ZqVectorFloat_t_(1, 0, 0)));
        // Y fits the supply-return line, so the axis cannot be the reason for the refusal.
        const ZqVectorFloat_t_ y(0, 1, 0);
        EXPECT_FALSE(root.setBase(window->document, &targets, &y));
        EXPECT_EQ(targets.getTarget(0).aResult.eOpeningKind, ZqFoundOpen_t_::ZqOpening_ErrorTaken);
    }
}

TEST_F(RootWindow, DeletingJoinsTheNeighboursOfEachPoint) {
    RcRR_t_* above = addPipe(*window, ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(0, 2000, 0));
    RcRR_t_* below = addPipe(*window, ZqVectorLong_t_(0, -2000, 0), ZqVectorLong_t_(0, 0, 0));
    RcRR_t_* back = addPipe(*window, ZqVectorLong_t_(400, 0, 0), ZqVectorLong_t_(400, 2000, 0));
    auto* root = new RcROOT_t_();
    root->setId(window->document.getNewId());
    root->open(0).aPos = root->open(2).aPos = ZqVectorLong_t_(0, 0, 0);
    root->open(1).aPos = root->open(3).aPos = ZqVectorLong_t_(400, 0, 0);
    window->container.elements().add(root);
    // Links are set from both sides by hand, as no `tie` runs here. Opening 3 stays free, so the
    // return point has a single neighbour.
    root->open(0).setNeighbour(above);
    above->open(0).setNeighbour(root);
    root->open(2).setNeighbour(below);
    below->open(1).setNeighbour(root);
    root->open(1).setNeighbour(back);
    back->open(0).setNeighbour(root);

    bldmodel::ZqIdList_t_ ids;
    EXPECT_TRUE(root->resetNeighbours(nullptr, window->document, &ids, nullptr));
    // Two neighbours at the supply point are joined to each other; `back` has no partner at its
    // point and ends up open.
    EXPECT_EQ(above->open(0).pNeighbour, below);
    EXPECT_EQ(below->open(1).pNeighbour, above);
    EXPECT_FALSE(back->open(0).hasNeighbour());
    for (std::uint16_t i = 0; i < 4; ++i)
        EXPECT_FALSE(root->open(i).hasNeighbour()) << i;
    // The list names neighbours whose links changed, whether they were joined anew or merely
    // released.
    EXPECT_TRUE(ids.isInList(above->getId()));
    EXPECT_TRUE(ids.isInList(back->getId()));
}

TEST(Root, AfterLoadingChecksItsPointsAndTakesAMissingCrossAxisFromANeighbour) {
    RcROOT_t_ root;
    root.setId(7);
    root.open(0).aPos = root.open(2).aPos = ZqVectorLong_t_(0, 0, 0);
    root.open(1).aPos = ZqVectorLong_t_(400, 0, 0);
    // Openings 1 and 3 should coincide at the return point but lie 10 apart in Y.
    root.open(3).aPos = ZqVectorLong_t_(400, 10, 0);
    corelib::ZqFrame_t_ frame;
    // Step 0 returns true even though it reports an error; the fault shows only in the frame's
    // count.
    EXPECT_TRUE(root.init(0, &frame, 6));
    EXPECT_TRUE(root.isXbaseNotSet());  // a root whose points disagree is left as it is
    EXPECT_EQ(frame.getErrKindCount(corelib::ZqErrKindError), 1);

    root.open(3).aPos = root.open(1).aPos;
    EXPECT_TRUE(root.init(0, nullptr, 6));
    EXPECT_EQ(root.getBase(0).x, 1.0F);  // no frame at all: the default X axis

    // The neighbour at the return point faces +Y.
    RcRR_t_ pipe;
    pipe.setId(8);
    pipe.open(0).aPos = ZqVectorLong_t_(400, 0, 0);
    pipe.open(1).aPos = ZqVectorLong_t_(400, 0, 2000);
    // The pipe's ends differ only in Z, so a Y axis on the root can come only from this opening
    // direction.
    pipe.open(0).aOpenX = {0, 1, 0};
    root.open(1).setNeighbour(&pipe);
    pipe.open(0).setNeighbour(&root);
    // False is no failure here: the missing axis has been found all the same.
    EXPECT_FALSE(root.init(1, nullptr, 6));
    EXPECT_GT(root.getBase(1).y, 0.999F);
    EXPECT_GT(root.getBase(2).z, 0.999F);
    // Opening 1 faces against the pipe's opening, hence -Y, and opening 2, from the opposite side
    // of the cross, faces +Y.
    EXPECT_GT(root.open(1).aOpenX.y * -1, 0.999F);
    EXPECT_GT(root.open(2).aOpenX.y, 0.999F);

    // With an X axis but no neighbour there is nothing to take the cross axis from, so it stays
    // unset.
    RcROOT_t_ loose;
    loose.setBaseAxis(0, {1, 0, 0});
    EXPECT_FALSE(loose.init(1, nullptr, 6));
    EXPECT_TRUE(loose.isYbaseNotSet());
    EXPECT_FALSE(loose.init(2, nullptr, 6));
}
