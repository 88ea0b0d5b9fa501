/// A pipe drawn beside a special radiator: its valve stands at the origin, its body 0,1 m along and 0,3 m above it.
/// Each line tool (supply and return pipe, pair, root, boiler) starts at the valve or in free space and goes on
/// outside the body; an end that would lay its line, or the return of a pair, inside the body or through it is
/// refused as an end the net refuses, with the tool's own refusal.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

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

class PipeThroughBody : public netview_tests::MouseNet<Dialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// A fresh net `name`, seen from the front with the cursor along the axes, with the special radiator's valve at
    /// the origin and its body from (0,1; -0,05; 0,3) to (2,1; 0,05; 0,8) m.
    void netWithBody(const QString& name) {
        openView(name);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {0, 0, 0}, {4000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        view->zoomAll();
    }
    /// Draws a line of the tool from `a` to `b` and ends it there.
    void drawLine(std::int32_t tool, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        startPipeAt(tool, a);
        moveTo(b);
        ASSERT_EQ(text(mode().getCur3d()), text(b));
        click(b);
        doubleClick(b);
    }
    /// Moves the cursor to `at` and expects the preview there refused with the hint `refusal`, and a click there to
    /// beep and lay nothing.
    void expectRefusedAt(const ZqVectorLong_t_& at, std::int32_t refusal) {
        moveTo(at);
        ASSERT_EQ(text(mode().getCur3d()), text(at));
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(refusal));
        mode().undraw();
        const long elements = view->container().elements().getCount();
        const int before = beeps;
        click(at);
        EXPECT_GT(beeps, before) << "the click beeps";
        mode().undraw();
        EXPECT_EQ(view->container().elements().getCount(), elements) << "the click lays nothing";
    }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }
    /// Starts a pipe of the mode on the point and fixes the start there.
    void startPipeAt(std::int32_t pipeMode, const ZqVectorLong_t_& at) {
        view->startMode(pipeMode);
        level(at);
        moveTo(at);
        click(at);
        doubleClick(at);
    }
    /// The pipes that run from `from`, as their two ends.
    std::string pipesFrom(const ZqVectorLong_t_& from) {
        std::string out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos == from || e->open(1).aPos == from)
                out += text(e->open(0).aPos) + "-" + text(e->open(1).aPos) + " ";
        return out;
    }

    std::string line;
    QObject listener;
    static inline int beeps = 0;
};

// The special radiator's body stands 0,1 m beside its valve and 0,3 m above it. A return pipe from the valve along
// the body runs below it and is laid; from its end a riser that would end inside the body, or run up through it,
// is refused, and one that ends below the body is laid.
TEST_F(PipeThroughBody, APipeEndThatWouldLayItThroughABodyIsRefused) {
    view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
    view->setMoveModeOf(bldmodel::ZqMove_XYZ);
    const ZqVectorLong_t_ valveAt(0, 0, 0);
    netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, valveAt, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto bodies = all(pipecalc::RcElem_RHKE);
    ASSERT_EQ(bodies.size(), 1U);
    const auto& body = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*bodies.front());
    ASSERT_EQ(text(body.CubePos), text(ZqVectorLong_t_(200, -100, 600)));
    ASSERT_EQ(text(body.CubeSize), text(ZqVectorLong_t_(4000, 200, 1000)));
    view->zoomAll();

    startPipeAt(pipecalc::RcMode_PipeBack, valveAt);
    EXPECT_FALSE(mode().isRedMouse()) << "a free opening of the valve: a pipe starts there";
    const ZqVectorLong_t_ below(800, 0, 0);
    moveTo(below);
    ASSERT_EQ(mode().getCur3d(), below);
    EXPECT_FALSE(mode().isRedMouse()) << "along the body, below it";
    click(below);
    EXPECT_EQ(pipesFrom(valveAt), text(valveAt) + "-" + text(below) + " ");

    const std::size_t pipes = all(pipecalc::RcElem_RR).size();
    for (const ZqVectorLong_t_ end : {ZqVectorLong_t_(800, 0, 1000), ZqVectorLong_t_(800, 0, 1800)}) {
        SCOPED_TRACE(text(end));
        moveTo(end);
        ASSERT_EQ(mode().getCur3d(), end);
        EXPECT_TRUE(mode().isRedMouse());
        click(end);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes) << "the click lays nothing";
    }
    const ZqVectorLong_t_ short_(800, 0, 400);
    moveTo(short_);
    ASSERT_EQ(mode().getCur3d(), short_);
    EXPECT_FALSE(mode().isRedMouse()) << "ended below the body";
    click(short_);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(pipesFrom(short_), text(below) + "-" + text(short_) + " ");
}

// A root, a boiler and the supply of a pair drawn at the body's height along it, from the top of a riser beside it:
// an end that lays the line through the body is refused, with the refusal for an end of the root's and the boiler's
// and with the pair's for its supply; one short of the body is taken.
TEST_F(PipeThroughBody, TheRootTheBoilerAndThePairRefuseAnEndThroughTheBody) {
    const struct {
        const char* what;
        std::int32_t tool;
        std::int32_t refusal;
    } tools[] = {
        {"root", pipecalc::RcMode_Root, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart},
        {"boiler", pipecalc::RcMode_Kess, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart},
        {"pair", pipecalc::RcMode_Double, bldmodel::ZqUserInfo_hereNoDoubleToPipe},
    };
    const ZqVectorLong_t_ start(-2000, 0, 1000);
    int n = 0;
    for (const auto& t : tools) {
        SCOPED_TRACE(t.what);
        netWithBody(QString("net%1").arg(n++));
        drawLine(pipecalc::RcMode_PipeTo, {-2000, 0, 0}, start);
        startPipeAt(t.tool, start);
        ASSERT_EQ(text(mode().getOld3d()), text(start));
        expectRefusedAt({5000, 0, 1000}, t.refusal);
        moveTo({-1000, 0, 1000});
        ASSERT_EQ(text(mode().getCur3d()), text(ZqVectorLong_t_(-1000, 0, 1000)));
        EXPECT_FALSE(mode().isRedMouse()) << "ended short of the body";
    }
}

// A pair rises beside the body's end, seen from the front. Its return, laid on the side the pointer chooses, is
// refused towards the body, where it would rise through it, and laid on the other side. A pair drawn on from a pair
// whose return ends under the body has its return laid there by itself: a riser through the body is refused, with
// the pair's refusal for its return, and one that ends below the body is laid.
TEST_F(PipeThroughBody, APairWhoseReturnWouldRunThroughTheBodyIsRefused) {
    const std::int32_t refusal = bldmodel::ZqUserInfo_hereNoDoubleBackPipe;
    {
        SCOPED_TRACE("the side chosen");
        netWithBody("side");
        const ZqVectorLong_t_ foot(4400, 0, 0), top(4400, 0, 4000);
        startPipeAt(pipecalc::RcMode_Double, foot);
        moveTo(top);
        ASSERT_EQ(text(mode().getCur3d()), text(top));
        EXPECT_FALSE(mode().isRedMouse()) << "the supply rises beside the body";
        click(top);
        expectRefusedAt({3000, 0, 4000}, refusal);
        moveTo({6000, 0, 4000});
        EXPECT_FALSE(mode().isRedMouse());
        click({6000, 0, 4000});
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(pipesFrom({4800, 0, 0}), text({4800, 0, 0}) + "-" + text({4800, 0, 4000}) + " ");
    }
    {
        SCOPED_TRACE("laid by itself");
        netWithBody("itself");
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->zoomAll();
        const ZqVectorLong_t_ from(4400, -4000, 0), corner(4400, 0, 0);
        startPipeAt(pipecalc::RcMode_Double, from);
        moveTo(corner);
        click(corner);
        moveTo({3000, -2000, 0});
        click({3000, -2000, 0});
        ASSERT_EQ(pipesFrom({4000, -4000, 0}), text({4000, -4000, 0}) + "-" + text({4000, 0, 0}) + " ")
            << "the return ends under the body";
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        expectRefusedAt({4400, 0, 4000}, refusal);
        const ZqVectorLong_t_ low(4400, 0, 400);
        moveTo(low);
        ASSERT_EQ(text(mode().getCur3d()), text(low));
        EXPECT_FALSE(mode().isRedMouse()) << "ended below the body";
        click(low);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(pipesFrom({4000, 0, 400}), text({4000, 0, 0}) + "-" + text({4000, 0, 400}) + " ");
    }
}

// A boiler drawn along x, seen from the front: its box hangs under its connections. A pipe from below it up through
// the box is refused with the refusal for an end, as one through a radiator is; one that ends under it is laid.
TEST_F(PipeThroughBody, APipeThroughABoilersBodyIsRefused) {
    openView("boiler");
    ZqModeABC_t_::pBeep = [] { ++beeps; };
    QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                     [this](const QString& t) { line = t.toStdString(); });
    view->setMoveModeOf(bldmodel::ZqMove_XYZ);
    view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    startPipeAt(pipecalc::RcMode_Kess, {2000, 0, 0});
    moveTo({6000, 0, 0});
    click({6000, 0, 0});
    if (mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation))
        click({6000, 0, 2000});
    view->startMode(bldmodel::ZqMode_Free);
    const auto boilers = all(pipecalc::RcElem_RKES);
    ASSERT_EQ(boilers.size(), 1U);
    const auto& boiler = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_&>(*boilers.front());
    ASSERT_EQ(text(boiler.cubeCentre()), text(ZqVectorLong_t_(4000, 0, -700)));
    view->zoomAll();

    // A chain of pipes down beside the box and along under it, to below its middle.
    const ZqVectorLong_t_ below(4000, 0, -1800);
    startPipeAt(pipecalc::RcMode_PipeTo, {8000, 0, 0});
    for (const ZqVectorLong_t_ at : {ZqVectorLong_t_(8000, 0, -1800), below}) {
        moveTo(at);
        ASSERT_EQ(text(mode().getCur3d()), text(at));
        click(at);
    }
    expectRefusedAt({4000, 0, 1000}, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart);
    const ZqVectorLong_t_ under(4000, 0, -1400);
    moveTo(under);
    ASSERT_EQ(text(mode().getCur3d()), text(under));
    EXPECT_FALSE(mode().isRedMouse()) << "ended under the box";
    click(under);
    EXPECT_EQ(pipesFrom(under), text(below) + "-" + text(under) + " ");
}

}  // namespace
