/// The line tools beside a radiator's or boiler's body, seen from the front with the cursor free in the view's
/// plane: the cursor stays under the pointer on a body, no line starts inside one, a refused end lays nothing, a pair
/// that would draw a return main on through a body is refused, and a boiler's box is turned into no other body.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/example_net.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
};

class PairNearBody : public netview_tests::MouseNet<Dialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        prepare();
    }
    /// The window seen from the front, telling its status line to the test.
    void prepare() {
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_freeXZ);
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// Where the model cursor stands.
    ZqVectorLong_t_ cross() { return view->document().getMouse()->open(0).aPos; }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }
    /// A radiator whose valves stand at x = 0, 0,8 and 1,0 m high; its body reaches 2 m along x, from 0,6 to
    /// 1,6 m high. Its own pair mode, which follows it, is left for the line tool `tool`.
    void radiatorThen(std::int32_t tool) {
        placeRadiator({0, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        view->refresh();
        view->startMode(pipecalc::RcMode_PipeTo);
        if (tool != pipecalc::RcMode_PipeTo)
            view->startMode(tool);
    }
    /// The pointer rests at `at`; the cursor stands there, under it, and so does the marker.
    void restAt(const ZqVectorLong_t_& at) {
        moveTo(at);
        ASSERT_EQ(text(mode().getCur3d()), text(at)) << "the cursor under the pointer";
        ASSERT_EQ(text(cross()), text(at)) << "the marker on the cursor";
    }
    std::size_t pipes() { return all(pipecalc::RcElem_RR).size(); }
    /// The pipes from `a` to `b`, either way round.
    std::size_t pipesBetween(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            n += (e->open(0).aPos == a && e->open(1).aPos == b) || (e->open(0).aPos == b && e->open(1).aPos == a);
        return n;
    }

    std::string line;
    QObject listener;
    static inline int beeps = 0;
};

// The pair's supply drawn from above down onto the middle of a radiator's body ends inside it: refused where the
// pointer rests, with the pair's refusal for its supply. A double click there lays nothing and ends the pair, as a
// double click ends every line tool's chain; drawn again from the same start, an end beside the body is taken.
TEST_F(PairNearBody, AnEndInARadiatorsBodyIsRefusedUnderThePointerAndLaysNothing) {
    radiatorThen(pipecalc::RcMode_Double);
    const ZqVectorLong_t_ start(1000, 0, 3000), inBody(1000, 0, 1000);
    startLine(pipecalc::RcMode_Double, start);
    ASSERT_EQ(text(mode().getOld3d()), text(start));
    moveTo({1000, 0, 2000});
    ASSERT_NO_FATAL_FAILURE(restAt(inBody));
    EXPECT_TRUE(mode().isRedMouse());
    EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe));

    const std::size_t before = pipes();
    const int beeped = beeps;
    click(inBody);
    doubleClick(inBody);
    EXPECT_GT(beeps, beeped);
    EXPECT_EQ(pipes(), before) << "nothing laid";
    EXPECT_FALSE(mode().isNotAtStart()) << "the pair is ended";

    startLine(pipecalc::RcMode_Double, start);
    ASSERT_EQ(text(mode().getOld3d()), text(start));
    const ZqVectorLong_t_ beside(3000, 0, 1000);
    ASSERT_NO_FATAL_FAILURE(restAt(beside));
    EXPECT_FALSE(mode().isRedMouse());
    click(beside);
    EXPECT_EQ(pipesBetween(start, beside), 1U) << "the supply laid from the start the pair had";
}

// The example net in the plan: its westmost radiator hangs 0,25 to 0,85 m above the floor along x from 0,9 to 1,9 m,
// at y 0,5 m, connected at both lower ends. The pointer on the middle of its body is near the line between its
// connections, which offer only their own points, half a metre away: the cursor stays under the pointer, on the floor
// below the body, and the supply ends there.
TEST_F(PairNearBody, OnABodysMiddleInThePlanTheCursorStaysUnderThePointer) {
    pipecalc::createExampleNet(folder.filePath("example_rcd.zq3"));
    openView("example");
    prepare();
    view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    view->setMoveModeOf(bldmodel::ZqMove_freeXY);
    view->zoomAll();
    view->refresh();
    const ZqVectorLong_t_ start(2800, 2200, 0), middle(2800, 1000, 0);
    startLine(pipecalc::RcMode_Double, start);
    ASSERT_EQ(text(mode().getOld3d()), text(start));
    moveTo({2800, 1600, 0});
    ASSERT_NO_FATAL_FAILURE(restAt(middle));
    EXPECT_FALSE(mode().isRedMouse()) << "below the body";
    click(middle);
    EXPECT_EQ(pipesBetween(start, middle), 1U);
}

// A supply pipe and a pair begin nowhere inside a body: the cursor stays under the pointer there, refused with the
// text for a start, and neither the click nor the double click fixes a start; above the body one is fixed where
// the pointer is.
TEST_F(PairNearBody, NoLineStartsInsideABody) {
    const struct {
        const char* what;
        std::int32_t tool;
    } tools[] = {{"supply pipe", pipecalc::RcMode_PipeTo}, {"pair", pipecalc::RcMode_Double}};
    int n = 0;
    for (const auto& t : tools) {
        SCOPED_TRACE(t.what);
        openView(QString("net%1").arg(n++));
        prepare();
        radiatorThen(t.tool);
        const ZqVectorLong_t_ inBody(1000, 0, 1200), above(1000, 0, 2400);
        level(inBody);
        ASSERT_NO_FATAL_FAILURE(restAt(inBody));
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_DK_fixStart));
        click(inBody);
        doubleClick(inBody);
        EXPECT_FALSE(mode().isNotAtStart()) << "no start fixed in the body";

        ASSERT_NO_FATAL_FAILURE(restAt(above));
        EXPECT_FALSE(mode().isRedMouse());
        click(above);
        doubleClick(above);
        EXPECT_TRUE(mode().isNotAtStart());
        EXPECT_EQ(text(mode().getOld3d()), text(above));
    }
}

// A pair of mains runs along x towards a narrow body, its return above its supply, and ends short of it. A pair
// drawn on from there straight down has its return beside the supply on the outside of the bend: the return main
// would be drawn on to meet it, through the body. That pair is refused, with the pair's refusal for its return;
// one drawn up, where the return main is cut back, is laid.
TEST_F(PairNearBody, APairWhoseReturnMainWouldBeDrawnOnThroughABodyIsRefused) {
    view->container().lRasterSize = 100;
    netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {200, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto bodies = all(pipecalc::RcElem_RHKE);
    ASSERT_EQ(bodies.size(), 1U);
    const auto& body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*bodies.front());
    ASSERT_EQ(text(body.CubePos), text(ZqVectorLong_t_(200, -100, 600)));
    ASSERT_EQ(text(body.CubeSize), text(ZqVectorLong_t_(200, 200, 1000)));
    view->zoomAll();

    const ZqVectorLong_t_ from(4000, 0, 1000), end(500, 0, 1000);
    startLine(pipecalc::RcMode_Double, from);
    ASSERT_NO_FATAL_FAILURE(restAt(end));
    click(end);
    moveTo({2000, 0, 3000});
    click({2000, 0, 3000});
    ASSERT_EQ(pipesBetween({4000, 0, 1400}, {500, 0, 1400}), 1U) << "the return main above the supply";
    ASSERT_EQ(text(mode().getOld3d()), text(end));

    const ZqVectorLong_t_ down(500, 0, -1000);
    ASSERT_NO_FATAL_FAILURE(restAt(down));
    EXPECT_TRUE(mode().isRedMouse());
    EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleBackPipe));
    const std::size_t before = pipes();
    click(down);
    EXPECT_EQ(pipes(), before) << "nothing laid";
    EXPECT_EQ(pipesBetween({4000, 0, 1400}, {500, 0, 1400}), 1U) << "the return main as it was";

    const ZqVectorLong_t_ up(500, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(restAt(up));
    EXPECT_FALSE(mode().isRedMouse());
    click(up);
    EXPECT_EQ(pipesBetween(end, up), 1U);
    EXPECT_EQ(pipesBetween({4000, 0, 1400}, {900, 0, 1400}), 1U) << "the return main cut back to the new return";
}

// A boiler drawn along x above a special radiator's body, which reaches 4 m along x from 0,1 m and from 0,3 to 0,8 m
// high: turned so that its box hangs down, the box would reach into the body, and the turn is refused; turned to
// hang up, clear of the body, it is placed.
TEST_F(PairNearBody, ABoilersBoxIsTurnedIntoNoOtherBody) {
    netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    view->zoomAll();
    const ZqVectorLong_t_ a(2000, 0, 2000), b(6000, 0, 2000);
    startLine(pipecalc::RcMode_Kess, a);
    ASSERT_NO_FATAL_FAILURE(restAt(b));
    click(b);
    ASSERT_TRUE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation)) << "the boiler waits for its turn";

    const ZqVectorLong_t_ hangDown(6000, 0, 4000), hangUp(6000, 0, 0);
    moveTo(hangDown);
    EXPECT_TRUE(mode().isRedMouse());
    const int beeped = beeps;
    click(hangDown);
    EXPECT_GT(beeps, beeped);
    EXPECT_TRUE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation)) << "still waiting for its turn";
    EXPECT_TRUE(all(pipecalc::RcElem_RKES).empty()) << "no boiler placed";

    moveTo(hangUp);
    EXPECT_FALSE(mode().isRedMouse());
    click(hangUp);
    view->startMode(bldmodel::ZqMode_Free);
    const auto boilers = all(pipecalc::RcElem_RKES);
    ASSERT_EQ(boilers.size(), 1U);
    EXPECT_GT(dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*boilers.front()).cubeCentre().z, 2000)
        << "the box hangs up";
}

}  // namespace
