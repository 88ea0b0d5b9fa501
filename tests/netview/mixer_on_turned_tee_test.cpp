/// A tee drawn by hand and then turned or mirrored as part of a selection keeps a frame that matches its openings,
/// so a mixer dropped on it still takes its place and id, its three openings joined where the tee's were.
#include "mouse_net.h"
#include "turning_dialogs.h"

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;

// Adds nothing to its base but the choice of `TurningDialogs`, whose `answer` and `turn` the test
// fills in before the turning mode runs.
class MixerOnTurnedTee : public netview_tests::MouseNet<netview_tests::TurningDialogs> {};

TEST_F(MixerOnTurnedTee, AMixerTakesThePlaceOfATeeTurnedOrMirroredAfterDrawing) {
    const struct {
        const char* what;
        float angle;
        bool mirror;
        // `grip` is clicked first and `to` second; where both are the same point, the selection is
        // turned without being dragged elsewhere.
        ZqVectorLong_t_ grip, to;
    } cases[] = {
        {"turned by 90 degrees where it was grabbed", 90, false, {4000, 0, 0}, {4000, 0, 0}},
        {"turned by 45 degrees where it was grabbed", 45, false, {4000, 0, 0}, {4000, 0, 0}},
        {"mirrored at the main", 0, true, {4000, 0, 0}, {8000, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.answer = true;
        openView(QString("turned%1").arg(n++));
        drawPipe({0, 0, 0}, {8000, 0, 0});
        // Starts halfway along the first pipe, so the run is divided there and a tee joins the
        // three parts.
        drawPipe({4000, 0, 0}, {4000, 4000, 0});
        selectRectangle({-1000, -1000, 0}, {9000, 5000, 0});
        ASSERT_GT(view->container().selected().getCount(), 2u);
        ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 1u);
        // The two axes are copied by value before the turn, so the later comparison does not
        // depend on the element still existing.
        const ZqVectorFloat_t_ drawnX = all(pipecalc::RcElem_RT).front()->getBase(0);
        const ZqVectorFloat_t_ drawnY = all(pipecalc::RcElem_RT).front()->getBase(1);
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bMirror = c.mirror;
        dialogs.turn.bCopy = false;
        view->startMode(bldmodel::ZqMode_SelectRotMir);
        level(c.grip);
        click(c.grip);
        moveTo(c.to);
        click(c.to);
        doubleClick(c.to);
        view->startMode(bldmodel::ZqMode_Free);
        view->container().selected().clear();

        // The tee is looked up again and its place read from opening 0, because the drawn position
        // (4000, 0, 0) need not hold after the turn.
        const std::vector<ZqElementsABC_t_*> tees = all(pipecalc::RcElem_RT);
        ASSERT_EQ(tees.size(), 1u);
        const std::uint32_t tee = tees.front()->getId();
        const ZqVectorLong_t_ at = tees.front()->open(0).aPos;
        // Without this check a turn that did nothing would let the rest pass on the tee as drawn.
        // One changed axis is enough, since a mirroring can leave the other as it was.
        EXPECT_FALSE(tees.front()->getBase(0) == drawnX && tees.front()->getBase(1) == drawnY)
            << "the tee was not turned";
        view->startMode(pipecalc::RcMode_Mixer);
        level(at);
        moveTo(at);
        click(at);
        // The second click, 2000 units along y, is made only while the mode still waits for a
        // direction.
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(at + ZqVectorLong_t_{0, 2000, 0});
            click(at + ZqVectorLong_t_{0, 2000, 0});
        }
        view->startMode(bldmodel::ZqMode_Free);

        EXPECT_TRUE(view->container().testNet());
        const std::vector<ZqElementsABC_t_*> mixers = all(pipecalc::RcElem_RMIV);
        ASSERT_EQ(mixers.size(), 1u);
        // The kept id, together with no tee remaining, tells a replacement from a mixer placed
        // beside the tee.
        EXPECT_EQ(mixers.front()->getId(), tee);
        EXPECT_TRUE(all(pipecalc::RcElem_RT).empty());
        for (std::uint16_t k = 0; k < 3; ++k)
            EXPECT_TRUE(mixers.front()->open(k).hasNeighbour()) << "opening " << k;
    }
}

}  // namespace
