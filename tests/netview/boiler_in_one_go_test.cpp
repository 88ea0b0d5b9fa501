/// A boiler placed in one go, without a turn shown: a second click or a double click where the first one placed it,
/// or Escape, places it in the frame its placing gave it. Where its box would reach into another body so, it is
/// refused there as the turn would be, and a turn clear of the body places it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/shapes.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
};

class BoilerInOneGo : public netview_tests::MouseNet<Dialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// Boxes of the net's boilers that reach into another body.
    int boilersInBodies() {
        int n = 0;
        for (bldmodel::ZqElementsABC_t_* e : all(pipecalc::RcElem_RKES)) {
            pipecalc::RcBodies_t_ bodies;
            n += bodies.overlap(view->container().elements(), dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*e),
                                false);
        }
        return n;
    }
};

// A special radiator's body stands 0,6 m behind the plane the boiler is drawn in, seen from the front, 0,3 to 0,8 m
// high along x from 0,1 to 4,1 m. The boiler is drawn 0,5 m high along x from 1 m to 3 m; placed unturned, its box
// hangs back from its connections, into the body.
TEST_F(BoilerInOneGo, AnUnturnedBoxIsNotPlacedIntoAnotherBody) {
    const struct {
        const char* what;
        int way;
    } cases[] = {{"a second click", 0}, {"a double click", 1}, {"Escape", 2}, {"a turn clear of the body", 3}};
    const ZqVectorLong_t_ a(2000, 0, 1000), b(6000, 0, 1000), down(6000, 0, -2000);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net%1").arg(n++));
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, -1200, 0}, {8000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        click({2000, 0, 0});
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_freeXZ);
        view->zoomAll();
        startLine(pipecalc::RcMode_Kess, a);
        moveTo(b);
        ASSERT_EQ(mode().getCur3d(), b);
        click(b);
        ASSERT_TRUE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation)) << "the boiler waits for its turn";
        switch (c.way) {
        case 0: click(b); break;
        case 1: doubleClick(b); break;
        case 2: QTest::keyClick(view.get(), Qt::Key_Escape); break;
        case 3:
            moveTo(down);
            click(down);
            break;
        }
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(boilersInBodies(), 0);
        EXPECT_EQ(all(pipecalc::RcElem_RKES).size(), c.way == 3 ? 1U : 0U);
    }
}

}  // namespace
