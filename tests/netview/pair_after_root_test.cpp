/// The pair that goes on from a root just turned, with the cursor moving along the axes ("Bewegen in XYZ") and the
/// raster on: its first way follows the pointer from where the pointer turned the root, in the plan and in the
/// isometric view.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class PairAfterRoot : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }

    /// A root at `at` on a fresh net, its return `side` off, turned by a click at `turn`; the pair tool is then in
    /// force.
    void turnedRoot(const QString& name, std::int32_t projection, const ZqVectorLong_t_& at,
                    const ZqVectorLong_t_& side, const ZqVectorLong_t_& turn) {
        openView(name);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        // Zoomed in as one draws, so that the root's return just beside it lies outside the pointer's catch.
        view->zoomBy(10.0f, QPointF(pixelOf(at)));
        view->startMode(pipecalc::RcMode_Root);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(at + side);
        click(at + side);
        moveTo(turn);
        click(turn);
    }
};

// The turning click lies well off the root (here below it, past the return's side); the pair starts at the root.
// Each move of the pointer from the turning click carries the pair's end by as much, the same way: up is up from
// the first move on, however far the pointer is from the root, and the pair is placed where it was shown.
TEST_F(PairAfterRoot, TheFirstWayFollowsThePointerFromTheTurningClick) {
    const struct {
        const char* what;
        std::int32_t projection;
    } views[] = {{"plan", bldmodel::ZqProjection_Top}, {"isometric", bldmodel::ZqProjection_Isometrie}};
    const ZqVectorLong_t_ at(2000, 2000, 0), side(200, 0, 0), turn = at + ZqVectorLong_t_(200, -600, 0);
    const struct {
        const char* what;
        ZqVectorLong_t_ by;  ///< the pointer's way from the turning click
    } ways[] = {{"up", {0, 200, 0}}, {"further up", {0, 400, 0}}, {"down", {0, -400, 0}}};
    for (const auto& v : views)
        for (const auto& w : ways) {
            SCOPED_TRACE(std::string(v.what) + ", " + w.what);
            turnedRoot(QString("turned_%1_%2").arg(v.projection).arg(w.by.y), v.projection, at, side, turn);
            ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
            ASSERT_EQ(mode().getOld3d(), at) << "the pair starts at the root";
            // Up goes in two steps, as the hand does: the first already shows the way up.
            if (w.by.y > 200) {
                moveTo(turn + ZqVectorLong_t_(0, 200, 0));
                EXPECT_EQ(mode().getCur3d(), at + ZqVectorLong_t_(0, 200, 0)) << "the first step";
            }
            moveTo(turn + w.by);
            EXPECT_EQ(mode().getCur3d(), at + w.by);
            EXPECT_FALSE(mode().isRedMouse());
            click(turn + w.by);
            view->startMode(bldmodel::ZqMode_Free);
            const auto pipes = all(pipecalc::RcElem_RR);
            ASSERT_EQ(pipes.size(), 2U) << "supply and return";
            EXPECT_EQ(pipes[0]->open(0).aPos, at);
            EXPECT_EQ(pipes[0]->open(1).aPos, at + w.by) << "placed where it was shown";
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
        }
}

}  // namespace
