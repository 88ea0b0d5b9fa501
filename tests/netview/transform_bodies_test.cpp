/// A radiator's body copied, moved or turned: it goes only where no pipe runs through it, and a refused one is left
/// out, or stays where it was, as the status line tells.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>

namespace {

using corelib::ZqVectorLong_t_;

class TransformBodies : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// The corners of every radiator's body, and the pipes through any of them.
    std::string bodies() {
        std::string out;
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RHK)) {
            const auto* cube = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(e);
            out += netview_tests::text(cube->CubePos) + " ";
            for (bldmodel::ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
                if (cube->runsThrough(p->open(0).aPos, p->open(1).aPos))
                    out += "crossed ";
        }
        return out;
    }
};

// The radiator 1 m long from (2 m, 0, 0), with its valves and pipes, and a pipe across its line from 1,5 m to 4,5 m
// north of it, at the height of its body's middle and clear of its connections: the radiator grabbed at its start and
// dragged 3 m north would have the pipe run through its body, also turned half round about that start (the pipe then
// runs across the other side of it). Dragged 6 m north it goes.
TEST_F(TransformBodies, ABodyGoesOnlyWhereNoPipeRunsThroughIt) {
    const struct {
        const char* what;
        std::int32_t tool;
        float angle;
        std::int32_t north;  ///< how far the body is dragged
        const char* after;
        const char* told;
        bool alone = false;          ///< the body chosen by a click, without its pipes
        std::int32_t across = 5000;  ///< where the pipe runs across the radiator's line
    } cases[] = {
        {"the body alone copied onto the pipe", bldmodel::ZqMode_SelectCopy, 0, 6000, "(4000, -100, 600) ",
         "1 Element der Auswahl konnte hier nicht kopiert werden.", true},
        {"copied onto the pipe", bldmodel::ZqMode_SelectCopy, 0, 6000, "(4000, -100, 600) ",
         "9 Elemente der Auswahl konnten hier nicht kopiert werden."},
        {"moved onto the pipe", bldmodel::ZqMode_SelectMove, 0, 6000, "(4000, -100, 600) ",
         "7 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren."},
        {"turned onto the pipe", bldmodel::ZqMode_SelectRotMir, 180, 6000, "(4000, -100, 600) ",
         "7 Elemente der Auswahl konnten hier nicht abgelegt werden und blieben, wo sie waren.", false, 3000},
        {"copied clear of the pipe", bldmodel::ZqMode_SelectCopy, 0, 12000, "(4000, -100, 600) (4000, 11900, 600) ",
         ""},
        {"moved clear of the pipe", bldmodel::ZqMode_SelectMove, 0, 12000, "(4000, 11900, 600) ", ""},
    };
    int net = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.turn.fAngle = c.angle;
        dialogs.turn.bCopy = false;
        dialogs.turn.bMirror = false;
        openView(QString("bodies_%1").arg(net++));
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const std::uint32_t pipe = drawPipe({c.across, 3000, 0}, {c.across, 9000, 0});
        ASSERT_NE(pipe, 0u);
        for (bldmodel::ZqOpenPoint_t_& o : view->container().elements().getElem(pipe)->openings())
            o.aPos.z = 1100;
        view->refresh();
        const std::string before = bodies();
        ASSERT_EQ(before.find("crossed"), std::string::npos) << before;
        if (c.alone) {
            view->startMode(bldmodel::ZqMode_Select);
            level({5000, 0, 0});
            click({5000, 0, 0});
            ASSERT_EQ(view->container().selected().getCount(), 1);
        } else {
            selectRectangle({3500, 1000, 0}, {8500, -1000, 0});
        }
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
        view->startMode(c.tool);
        const ZqVectorLong_t_ grip{4000, 0, 0}, drop{4000, c.north, 0};
        level(grip);
        moveTo(grip);
        click(grip);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(drop);
        ASSERT_EQ(mode().getCur3d().y - mode().getCur3d().y % 1000, c.north);
        click(drop);
        doubleClick(drop);
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(bodies(), c.after);
        ASSERT_FALSE(outcome.isEmpty());
        EXPECT_EQ(outcome.last().at(0).toString().toStdString(), c.told);
    }
}

}  // namespace
