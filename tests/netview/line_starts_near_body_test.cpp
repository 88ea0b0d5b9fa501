/// A line tool near a radiator's body refuses a start from where no pipe can leave, as it refuses an end inside
/// a body.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>

namespace {

using corelib::ZqVectorLong_t_;

int beeps = 0;

class LineStartsNearABody : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// A radiator 2 m long from (2 m, 0, 0) along x, its body from 0,3 m to 0,8 m high, seen as `projection` and drawn
    /// in "Bewegen in XYZ", and fresh tools from then on: the pair the radiator handed over to is left behind.
    void radiatorSeenAs(std::int32_t projection) {
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->startMode(bldmodel::ZqMode_Select);
        view->startMode(bldmodel::ZqMode_Free);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        // Each new window installs its own warning sound.
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
    }
    void TearDown() override { bldmodel::ZqModeABC_t_::pBeep = nullptr; }
};

// Every pipe, root or boiler from a start inside a radiator's body runs through that body, and the tools refuse each
// of them ("Die Vorlaufleitung kann hier nicht liegen."), wherever the pointer goes: a start there leads nowhere. It
// is refused as a start where nothing can be joined is: red marker, "Hier kann kein Startpunkt liegen.", and the
// double click there fixes nothing.
TEST_F(LineStartsNearABody, AStartInsideARadiatorsBodyIsRefused) {
    const struct {
        const char* what;
        std::int32_t projection;
        std::int32_t mode;
    } cases[] = {
        {"pair, side view", bldmodel::ZqProjection_Side, pipecalc::RcMode_Double},
        {"pair, isometric", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_Double},
        {"supply pipe, side view", bldmodel::ZqProjection_Side, pipecalc::RcMode_PipeTo},
        {"return pipe, isometric", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_PipeBack},
        {"root, isometric", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_Root},
        {"boiler, side view", bldmodel::ZqProjection_Side, pipecalc::RcMode_Kess},
    };
    int net = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("inside_%1").arg(net++));
        radiatorSeenAs(c.projection);
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        const auto said = [&] {
            return status.isEmpty() ? std::string() : status.last().at(0).toString().toStdString();
        };
        // The start goes below the body's middle, then up into it.
        view->startMode(c.mode);
        const ZqVectorLong_t_ below{5000, 0, 0}, inside{5000, 0, 1000};
        level(below);
        moveTo(below);
        netview_tests::steerTo(*view, below);
        ASSERT_EQ(mode().getCur3d(), below);
        netview_tests::clickHere(*view);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        netview_tests::steerTo(*view, inside);
        ASSERT_EQ(mode().nCounter, 1);
        ASSERT_EQ(mode().getCur3d(), inside) << "the cursor stands inside the body";
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(said(), "Hier kann kein Startpunkt liegen.");
        beeps = 0;
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
        EXPECT_EQ(mode().nCounter, 1) << "the start is not fixed";
        EXPECT_GT(beeps, 0);
    }
}

}  // namespace
