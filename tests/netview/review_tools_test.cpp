/// The tools near a radiator's body: a copy, move or turn puts no pipe through a body, as a pipe drawn by hand is never
/// put there.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class TransformsNearABody : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// The pipes that run through the body of the element `body`, as "(a)-(b)".
    std::string pipesThrough(std::uint32_t body) {
        const auto* cube = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(view->container().elements().getElem(body));
        if (!cube)
            return "no body";
        std::string out;
        for (bldmodel::ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            if (cube->runsThrough(p->open(0).aPos, p->open(1).aPos))
                out += netview_tests::text(p->open(0).aPos) + "-" + netview_tests::text(p->open(1).aPos) + " ";
        return out;
    }
};

// A pipe drawn by hand through a radiator's body is refused; one copied, moved or turned there is placed under the
// same rules: it is left out (and the line says so), and no pipe runs through the body afterwards.
TEST_F(TransformsNearABody, ACopyMoveOrTurnDoesNotPutAPipeThroughARadiatorsBody) {
    const struct {
        const char* what;
        std::int32_t tool;
        float angle;
    } cases[] = {
        {"copy", bldmodel::ZqMode_SelectCopy, 0},
        {"move", bldmodel::ZqMode_SelectMove, 0},
        {"turned half round and moved", bldmodel::ZqMode_SelectRotMir, 180},
    };
    int net = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::int32_t tool = c.tool;
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bCopy = false;
        dialogs.turn.bMirror = false;
        openView(QString("through_%1").arg(net++));
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        const std::uint32_t body = radiators.front()->getId();
        // A pipe 3 m north of the body at the height of its middle.
        const std::uint32_t pipe = drawPipe({3000, 6000, 0}, {7000, 6000, 0});
        ASSERT_NE(pipe, 0u);
        for (bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(pipe)->openings())
            o.aPos.z = 1100;
        view->refresh();
        ASSERT_EQ(pipesThrough(body), "");
        selectRectangle({2500, 7000, 0}, {7500, 5000, 0});
        ASSERT_EQ(view->container().selected().getCount(), 1);
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
        view->startMode(tool);
        const ZqVectorLong_t_ grip{5000, 6000, 1100}, drop{5000, 0, 1100};
        level(grip);
        moveTo(grip);
        click(grip);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(drop);
        ASSERT_EQ(mode().getCur3d().y, 0) << "the grabbed point goes across to the body's line";
        ASSERT_EQ(mode().getCur3d().z, drop.z);
        click(drop);
        doubleClick(drop);
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(pipesThrough(body), "");
        EXPECT_FALSE(outcome.isEmpty() || outcome.last().at(0).toString().isEmpty())
            << "the line tells what was left out";
    }
}

}  // namespace
