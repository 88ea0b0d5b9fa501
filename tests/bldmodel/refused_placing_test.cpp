#include "bldmodel/modes/transform_modes.h"
#include "net_fixture.h"
#include "support/support.h"

#include <set>
#include <stdexcept>

namespace bldmodel {
namespace {

using testing::NetWindow;
using namespace testkinds;

/// A pipe that fails when something is joined to one of its free ends, after the joint is made: the net's side of
/// the tie already points at the newcomer.
class ClingingPipe : public TestPipe {
public:
    using TestPipe::TestPipe;
    ZqElementsABC_t_* clone() const override { return new ClingingPipe(*this); }
    void tie(ZqTargetContainer_t_& targets, Zq3dReverse_t_* undo, ZqNetEditing_t_& net, std::int32_t openingKind,
             const ZqVectorLong_t_& at, ZqElementsABC_t_* placed, ZqIdList_t_* ids) override {
        TestPipe::tie(targets, undo, net, openingKind, at, placed, ids);
        if (openingKind == ZqFoundOpen_t_::ZqOpening_Free)
            throw std::runtime_error("cannot be joined");
    }
};

class RefusedPlacing : public ::testing::Test {
protected:
    testing_support::Sandbox sandbox;
    std::unique_ptr<NetWindow> window = std::make_unique<NetWindow>(sandbox.folder.path());

    ZqCalcElementList_t_& list() { return window->container.elements(); }
    /// No element of the net links to anything outside it. Pointers are compared, never followed: what they
    /// pointed at may be gone.
    void expectNothingPointsOutside() {
        const std::set<const ZqElementsABC_t_*> inNet(list().begin(), list().end());
        for (const ZqElementsABC_t_* e : list()) {
            for (const ZqOpenPoint_t_& o : e->openings())
                EXPECT_TRUE(!o.pNeighbour || inNet.contains(o.pNeighbour)) << "element " << e->getId();
            EXPECT_TRUE(!e->getJoined() || inNet.contains(e->getJoined())) << "element " << e->getId();
        }
    }
};

// A refused element that a neighbour already points at is still freed, and the neighbour lets go of it. Kept, it
// would never be freed, and the run would stay joined to an element outside the net.
TEST_F(RefusedPlacing, APreviewRefusedAfterTheNeighbourWasTiedIsFreedAndTheNeighbourLetsGo) {
    ASSERT_TRUE(window->place(new ClingingPipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(2000, 0, 0))));
    const QByteArray before = window->netBytes();
    auto owned = std::make_unique<ZqModeABC_t_>(20, window->container);
    ZqModeABC_t_& mode = *owned;
    window->container.setMode(std::move(owned));
    mode.aMouse.vStart = ZqVectorLong_t_(2000, 0, 0);
    mode.aMouse.vCur = ZqVectorLong_t_(4000, 0, 0);
    EXPECT_THROW(mode.addStandardPipe(new TestPipe(), false), std::runtime_error);
    EXPECT_EQ(mode.pWork, nullptr);
    expectNothingPointsOutside();
    // Taking the preview back gives the run its joint as it was before the tie.
    mode.undraw();
    EXPECT_EQ(window->netBytes(), before);
    EXPECT_TRUE(list().test(nullptr, 0));
}

TEST_F(RefusedPlacing, AMovedPipeRefusedAfterTheNeighbourWasTiedIsFreedAndTheNeighbourLetsGo) {
    ASSERT_TRUE(window->place(new ClingingPipe(ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(2000, 0, 0))));
    ZqElementsABC_t_* moved = window->pipe({2000, 2000, 0}, {4000, 2000, 0});
    ASSERT_TRUE(moved);
    window->container.selected().add(moved->getId());
    window->container.setMode(std::make_unique<ZqModeSelectMove_t_>(window->container));
    auto* move = dynamic_cast<ZqModeSelectMove_t_*>(window->container.currentMode());
    ASSERT_TRUE(move);
    // The moved pipe's start lands on the run's free end.
    move->aMove = ZqVectorLong_t_(0, -2000, 0);
    EXPECT_THROW(move->transformSelectedList(), std::runtime_error);
    expectNothingPointsOutside();
}

// The trial of a copied ring ties a clone to a source's free end, and taking the trial back puts the source's stored
// copy in its place. The copy goes on with the source as it is in the net now; the one the trial changed is gone,
// which shows under the address checker.
TEST_F(RefusedPlacing, ACopiedRingWhoseTrialMeetsASourceGoesOnWithTheSourceAsItIsNow) {
    const auto [a, b] = window->joinedPipes();
    ASSERT_TRUE(a && b);
    window->container.selected().add(a->getId());
    window->container.selected().add(b->getId());
    window->container.setMode(std::make_unique<ZqModeSelectCopy_t_>(window->container));
    auto* copy = dynamic_cast<ZqModeSelectCopy_t_*>(window->container.currentMode());
    ASSERT_TRUE(copy);
    copy->bCopy = true;
    // The copy of the first pipe starts on its free end.
    copy->aMove = ZqVectorLong_t_(2000, 0, 0);
    copy->transformSelectedList();
    expectNothingPointsOutside();
    EXPECT_TRUE(list().test(nullptr, 0));
}

}  // namespace
}  // namespace bldmodel
