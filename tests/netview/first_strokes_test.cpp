/// A new net drawn from nothing as a new user draws it, in the plan and in the isometric view, with the cursor moving
/// along the axes ("Bewegen in XYZ") and the raster on: where the first click puts a start, what leaving the root's
/// tool keeps while the root waits for its turn, and how the pair goes on from the turned root.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class FirstStrokes : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A fresh window on a new net in the projection, the cursor moving along the axes.
    void freshNet(const QString& name, std::int32_t projection) {
        openView(name);
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        // The window installs its own warning sound.
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    QString hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status;
    }

    static inline int beeps = 0;
};

const struct {
    const char* what;
    std::int32_t projection;
} views[] = {{"plan", bldmodel::ZqProjection_Top}, {"isometric", bldmodel::ZqProjection_Isometrie}};

// The first click into a new net has no start to count the axes from: it puts the start where it is clicked, at the
// height of the plane, on the raster, in either view and in the root, pipe and pair tools alike.
TEST_F(FirstStrokes, TheFirstClickOfANewNetPutsTheStartUnderThePointer) {
    const std::int32_t tools[] = {pipecalc::RcMode_Root, pipecalc::RcMode_PipeTo, pipecalc::RcMode_Double};
    for (const auto& v : views)
        for (const std::int32_t tool : tools) {
            SCOPED_TRACE(std::string(v.what) + " " + std::to_string(tool));
            freshNet(QString("first_%1_%2").arg(v.what).arg(tool), v.projection);
            view->startMode(tool);
            const ZqVectorLong_t_ at(3000, 2000, 0);
            // The pointer comes in from the side, as from the tool bar, and rests a hair off the raster point.
            moveTo(at + ZqVectorLong_t_(-1000, 600, 0));
            moveTo(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getCur3d(), at) << "the cursor under the pointer";
            click(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getOld3d(), at);
            doubleClick(at + ZqVectorLong_t_(30, -20, 0));
            EXPECT_EQ(mode().getOld3d(), at) << "the start fixed where it was clicked";
            view->startMode(bldmodel::ZqMode_Free);
        }
}

// A root placed with a click waits for the click that turns it, and is drawn as turned to the pointer meanwhile.
// Leaving the tool then, by Escape or by another tool, keeps the root as it is shown, as one step that undo takes
// back; the net is whole, and the tool chosen is the one in force.
TEST_F(FirstStrokes, LeavingTheToolWhileTheRootWaitsForItsTurnKeepsTheRootAsShown) {
    const struct {
        const char* what;
        std::int32_t next;  ///< the tool chosen, or 0 for Escape
    } roads[] = {{"Escape", 0}, {"select tool", bldmodel::ZqMode_Select}, {"pipe tool", pipecalc::RcMode_PipeTo}};
    for (const auto& v : views)
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(v.what) + ", " + road.what);
            freshNet(QString("held_%1_%2").arg(v.what).arg(road.next), v.projection);
            view->startMode(pipecalc::RcMode_Root);
            const ZqVectorLong_t_ at(2000, 2000, 0), end(2000, 1600, 0);
            moveTo(at);
            click(at);
            doubleClick(at);
            moveTo(end);
            click(end);
            ASSERT_NE(mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation), 0U) << "the root waits for its turn";
            moveTo(end + ZqVectorLong_t_(-2000, 0, 0));
            ASSERT_FALSE(mode().isRedMouse());
            const std::size_t steps = view->container().undoStack().getCount();
            if (road.next == 0)
                QTest::keyClick(view.get(), Qt::Key_Escape);
            else
                view->startMode(road.next);
            EXPECT_EQ(mode().getName(), road.next == 0 ? std::int32_t(bldmodel::ZqMode_Free) : road.next);
            const auto roots = all(pipecalc::RcElem_ROOT);
            ASSERT_EQ(roots.size(), 1U) << "the root stays";
            EXPECT_EQ(roots[0]->open(0).aPos, at);
            EXPECT_EQ(roots[0]->open(1).aPos, end);
            EXPECT_TRUE(view->container().elements().test(nullptr, 0));
            EXPECT_EQ(view->container().undoStack().getCount(), steps + 1) << "a step of its own";
            view->startMode(bldmodel::ZqMode_Free);
            view->undo();
            EXPECT_TRUE(all(pipecalc::RcElem_ROOT).empty());
            view->redo();
            EXPECT_EQ(all(pipecalc::RcElem_ROOT).size(), 1U);
        }
}

// The click that turns a root hands over to the pair, which goes on from the root's supply point: with the pointer
// still where it turned the root the pair tool says how to go on, and refuses nothing. The pair then leaves
// the root along an axis, or at 45 degrees in the free plane, its supply joined to the root's supply point and its
// return to the root's return point.
TEST_F(FirstStrokes, ThePairGoesOnFromTheTurnedRootWithoutARefusal) {
    const struct {
        const char* what;
        std::int32_t projection;
        std::int32_t move;
        ZqVectorLong_t_ way;  ///< of the pair from the root's supply point
    } cases[] = {
        {"plan, along x", bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ, {-3000, 0, 0}},
        {"isometric, along x", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ, {-3000, 0, 0}},
        {"plan, at 45 degrees", bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY, {-2000, 2000, 0}},
        {"isometric, at 45 degrees", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_freeXY, {-2000, 2000, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshNet(QString("pair_%1_%2").arg(c.projection).arg(c.move), c.projection);
        view->setMoveModeOf(c.move);
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        view->startMode(pipecalc::RcMode_Root);
        const ZqVectorLong_t_ at(2000, 2000, 0), end(2000, 1600, 0), turn(0, 1600, 0);
        moveTo(at);
        click(at);
        doubleClick(at);
        moveTo(end);
        click(end);
        moveTo(turn);
        click(turn);
        ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
        EXPECT_EQ(mode().getOld3d(), at);
        EXPECT_FALSE(mode().isRedMouse());
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString().toStdString(),
                  hintText(bldmodel::ZqUserInfo_K_DoublePipe).toStdString());
        moveTo(at + c.way);
        click(at + c.way);
        view->startMode(bldmodel::ZqMode_Free);
        const auto roots = all(pipecalc::RcElem_ROOT);
        ASSERT_EQ(roots.size(), 1U);
        const auto pipes = all(pipecalc::RcElem_RR);
        ASSERT_EQ(pipes.size(), 2U) << "supply and return";
        for (bldmodel::ZqElementsABC_t_* pipe : pipes)
            EXPECT_EQ(pipe->open(0).pNeighbour, roots[0]) << "each pipe joined to the root";
        EXPECT_EQ(pipes[0]->open(0).aPos, at);
        EXPECT_EQ(pipes[0]->open(1).aPos, at + c.way);
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));
    }
}

}  // namespace
