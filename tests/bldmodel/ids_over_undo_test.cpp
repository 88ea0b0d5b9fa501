// Element ids over undo and redo: an undo gives the ids of what it took away out again, but a step still to be undone
// and the work a mode holds keep theirs, and a redo that would meet an element that got its id since is void.
#include "bldmodel/document/mode.h"
#include "corelib/project/environment.h"
#include "net_fixture.h"

#include <functional>
#include <set>

namespace bldmodel {
namespace {

using testing::NetWindow;
using namespace testkinds;

class IdsOverUndo : public ::testing::Test {
public:
    testing_support::Sandbox sandbox;
    const bool environment = (corelib::createDefaultEnvironment(), true);
    std::unique_ptr<NetWindow> window = std::make_unique<NetWindow>(sandbox.folder.path());

    ZqCalcElementList_t_& list() { return window->container.elements(); }
    /// A mode of its own, current, that places pipes as a drawing mode does: for good, but into its own step
    /// until that step ends.
    ZqModeABC_t_& drawingMode() {
        auto owned = std::make_unique<ZqModeABC_t_>(20, window->container);
        ZqModeABC_t_& mode = *owned;
        window->container.setMode(std::move(owned));
        return mode;
    }
    ZqElementsABC_t_* placeHeld(ZqModeABC_t_& mode, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        ZqElementsABC_t_* pipe = new TestPipe(a, b);
        return mode.add(pipe, true, true) ? pipe : nullptr;
    }
    /// The ids of the net's pipes, each once; a second element under one id is a fault of its own.
    std::multiset<std::uint32_t> pipeIds() {
        std::multiset<std::uint32_t> ids;
        for (const ZqElementsABC_t_* e : window->ofKind(Pipe))
            ids.insert(e->getId());
        return ids;
    }
};

TEST_F(IdsOverUndo, WorkHeldByAModeAndAStepThatComesBackNeverShareAnId) {
    struct Case {
        const char* name;
        /// From a net of one pipe and a second one placed after it, takes the second pipe back or away, places a
        /// held pipe and then asks for the second one again.
        std::function<void(IdsOverUndo&, std::uint32_t second, ZqElementsABC_t_*& held)> road;
        bool secondBack;  ///< whether the second pipe comes back
    };
    const std::vector<Case> cases{
        {"undo, a pipe of a step not ended, redo: the redo is void",
         [](IdsOverUndo& t, std::uint32_t, ZqElementsABC_t_*& held) {
             ASSERT_TRUE(t.window->container.undo());
             ZqModeABC_t_& mode = t.drawingMode();
             held = t.placeHeld(mode, {0, 4000, 0}, {3000, 4000, 0});
             ASSERT_TRUE(held);
             ASSERT_TRUE(t.window->container.canRedo());
             EXPECT_FALSE(t.window->container.redo());
             EXPECT_FALSE(t.window->container.canRedo());
         },
         false},
        {"delete, a pipe parked by a mode switched away, undo, switch back",
         [](IdsOverUndo& t, std::uint32_t second, ZqElementsABC_t_*& held) {
             t.window->erase(second);
             ZqModeABC_t_& mode = t.drawingMode();
             // A preview taken back, as every move of the pointer takes one back.
             mode.aMouse.vStart = ZqVectorLong_t_(0, 8000, 0);
             mode.aMouse.vCur = ZqVectorLong_t_(2000, 8000, 0);
             ASSERT_TRUE(mode.addStandardPipe(new TestPipe(), false));
             mode.undraw();
             held = t.placeHeld(mode, {0, 4000, 0}, {3000, 4000, 0});
             ASSERT_TRUE(held);
             const std::uint32_t heldId = held->getId();
             mode.sleep();
             ASSERT_TRUE(t.window->container.undo());
             mode.wakeUp();
             held = t.list().getElem(heldId);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.reset();
        window = std::make_unique<NetWindow>(sandbox.folder.path());
        ASSERT_TRUE(window->pipe({0, 0, 0}, {3000, 0, 0}));
        ZqElementsABC_t_* second = window->pipe({0, 2000, 0}, {3000, 2000, 0});
        ASSERT_TRUE(second);
        const std::uint32_t secondId = second->getId();
        ZqElementsABC_t_* held = nullptr;
        c.road(*this, secondId, held);
        ASSERT_TRUE(held);
        EXPECT_EQ(held->open(0).aPos, ZqVectorLong_t_(0, 4000, 0)) << "the held pipe stays where it was placed";
        const ZqElementsABC_t_* underSecondId = list().getElem(secondId);
        if (c.secondBack) {
            ASSERT_TRUE(underSecondId);
            EXPECT_EQ(underSecondId->open(0).aPos, ZqVectorLong_t_(0, 2000, 0));
        } else {
            EXPECT_TRUE(!underSecondId || underSecondId == held);
        }
        const std::multiset<std::uint32_t> ids = pipeIds();
        EXPECT_EQ(ids.size(), c.secondBack ? 3u : 2u);
        EXPECT_EQ(std::set<std::uint32_t>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_TRUE(list().test(nullptr, 0));
    }
}

TEST_F(IdsOverUndo, AnUndoGivesItsIdsOutAgainButAStepStillToBeUndoneKeepsThem) {
    ASSERT_TRUE(window->pipe({0, 0, 0}, {3000, 0, 0}));
    const std::uint32_t secondId = window->pipe({0, 2000, 0}, {3000, 2000, 0})->getId();
    ZqNetEditing_t_& editing = window->document.netEditing();
    ZqModeABC_t_& mode = drawingMode();
    const auto preview = [&] {
        mode.aMouse.vStart = ZqVectorLong_t_(0, 8000, 0);
        mode.aMouse.vCur = ZqVectorLong_t_(2000, 8000, 0);
        ASSERT_TRUE(mode.addStandardPipe(new TestPipe(), false));
        mode.undraw();
    };
    // Deleted, the second pipe may come back by an undo: its id stays its own.
    window->erase(secondId);
    preview();
    EXPECT_EQ(editing.nextNewId(), secondId + 1);
    // Taken back by undo as far as its placing, the id is the next one drawn gets.
    ASSERT_TRUE(window->container.undo());
    ASSERT_TRUE(window->container.undo());
    ASSERT_FALSE(list().getElem(secondId));
    preview();
    EXPECT_EQ(editing.nextNewId(), secondId);
}

}  // namespace
}  // namespace bldmodel
