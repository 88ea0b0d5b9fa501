/// Pipes drawn with the mouse on the raster: a line along an axis from a start off the raster, and a pipe started
/// where two pipes meet.
#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class DrawnLines : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    ZqElementsABC_t_* element(std::uint32_t id) { return view->container().elements().getElem(id); }
    std::uint32_t neighbour(std::uint32_t id, std::uint16_t open) {
        ZqElementsABC_t_* e = element(id);
        return e && e->open(open).pNeighbour ? e->open(open).pNeighbour->getId() : 0;
    }
    static constexpr std::int32_t offRaster = 9;  ///< internal units, less than a raster step
};

// "Bewegen in XYZ" draws along the axes: a riser started on a pipe that lies off the raster (4.5 mm beside it, as
// an imported net's may) goes straight up from it, its length in whole raster steps, and the point it started at
// keeps its place on the pipe.
TEST_F(DrawnLines, ARiserStartedOnAPipeOffTheRasterRisesStraightUp) {
    const std::uint32_t main = drawPipe({0, 0, 0}, {8000, 0, 0});
    ASSERT_TRUE(element(main));
    for (bldmodel::ZqOpenPoint_t_& o : element(main)->openings())
        o.aPos.y += offRaster;
    view->refresh();
    view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
    view->setMoveModeOf(bldmodel::ZqMove_XYZ);
    view->zoomAll();
    view->startMode(pipecalc::RcMode_PipeTo);
    const ZqVectorLong_t_ near(2009, 0, 0);
    level(near);
    click(near);
    doubleClick(near);
    const ZqVectorLong_t_ start = view->container().currentMode()->getCur3d();
    ASSERT_EQ(start.y, offRaster) << "the start lies on the pipe off the raster";
    ASSERT_EQ(start.z, 0);
    // The pointer goes up a little short of 2.8 m; the raster takes the way to 2.8 m.
    const ZqVectorLong_t_ top = start + ZqVectorLong_t_(0, 0, 5590);
    moveTo(top);
    EXPECT_EQ(view->container().currentMode()->getCur3d(), start + ZqVectorLong_t_(0, 0, 5600));
    click(top);
    doubleClick(top);
    view->startMode(bldmodel::ZqMode_Free);
    std::vector<ZqElementsABC_t_*> risers;
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
        if (e->open(0).aPos.z != e->open(1).aPos.z)
            risers.push_back(e);
    ASSERT_EQ(risers.size(), 1u);
    EXPECT_EQ(risers[0]->open(0).aPos, start);
    EXPECT_EQ(risers[0]->open(1).aPos, start + ZqVectorLong_t_(0, 0, 5600));
    ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 1u);
    EXPECT_EQ(all(pipecalc::RcElem_RT).front()->open(0).aPos, start) << "the tee stands where the riser starts";
}

// Two pipes in line that meet with no fitting between them (a tee between pipes of different sizes taken away
// leaves them so): a pipe started where they meet makes the meeting a tee, as at a bend, and the undo takes the
// tee back out.
TEST_F(DrawnLines, APipeStartedWhereTwoPipesMeetStraightMakesTheMeetingATee) {
    const std::uint32_t a = drawPipe({0, 0, 0}, {4000, 0, 0});
    const std::uint32_t b = drawPipe({8000, 0, 0}, {12000, 0, 0});
    ASSERT_TRUE(element(a) && element(b));
    element(b)->open(0).aPos = ZqVectorLong_t_(4000, 0, 0);
    element(b)->open(0).setNeighbour(element(a));
    element(a)->open(1).setNeighbour(element(b));
    view->refresh();
    const std::size_t steps = view->container().undoStack().getCount();

    const std::uint32_t branch = drawPipe({4000, 0, 0}, {4000, 4000, 0});
    ASSERT_NE(branch, b);
    ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 1u);
    const std::uint32_t tee = all(pipecalc::RcElem_RT).front()->getId();
    EXPECT_EQ(neighbour(a, 1), tee);
    EXPECT_EQ(neighbour(b, 0), tee);
    EXPECT_EQ(neighbour(branch, 0), tee);
    std::set<std::uint32_t> joined;
    for (std::uint16_t n = 0; n < 3; ++n)
        joined.insert(neighbour(tee, n));
    EXPECT_EQ(joined, (std::set<std::uint32_t>{a, b, branch}));
    EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);

    view->undo();
    EXPECT_TRUE(all(pipecalc::RcElem_RT).empty());
    EXPECT_EQ(neighbour(a, 1), b);
    EXPECT_EQ(neighbour(b, 0), a);
    view->redo();
    ASSERT_EQ(all(pipecalc::RcElem_RT).size(), 1u);
    EXPECT_EQ(neighbour(a, 1), tee);
    EXPECT_EQ(neighbour(b, 0), tee);
}

// A run drawn in free space beside a net: a supply pipe started by a double click, a click that ends a stretch and
// draws straight on, a double click that ends it; the run is one pipe. A second supply pipe started on the point
// where the stretches met and drawn off the run makes that point a tee that joins the run's two pieces and the
// branch. The check names what hangs on nothing that leads to the net's root, the run before and its pieces and
// the branch after, and nothing else; the branch mode from one piece takes all of them. One undo takes the branch
// and the tee back, one redo gives them again. So in the plan, in both move modes, with the raster on.
TEST_F(DrawnLines, ABranchStartedWhereADrawnRunGoesOnStraightMakesATee) {
    // In free space beside the calculated net, at the height of its pipes.
    const ZqVectorLong_t_ onMain(12600, 11200, 600), from(-6000, 6000, 600), joint(-4000, 6000, 600),
        to(-2000, 6000, 600), down(0, -400, 0);
    const struct {
        const char* name;
        std::int32_t move;
    } modes[] = {{"free in xy", bldmodel::ZqMove_freeXY}, {"along the axes", bldmodel::ZqMove_XYZ}};
    const auto named = [this] {
        // As "Prüfen" checks: the links first, then what the calculation would refuse, the net's water known.
        corelib::CZqErrList messages;
        if (view->checkNet(messages)) {
            const std::vector<corelib::CZqErrMsg> found = messagesOf(false);
            messages.m_colErrMsg.insert(messages.m_colErrMsg.end(), found.begin(), found.end());
        }
        std::set<std::string> out;
        for (const auto& m : messages.m_colErrMsg)
            out.insert(
                (m.m_sMsg.isEmpty()
                     ? pipecalc::fillMessage(pipecalc::calcMessageText(m.m_lNum, m.m_colDbFieldList),
                                             m.m_colDbFieldList, [](const core::Variant& v) { return v.toString(); })
                     : m.m_sMsg)
                    .toStdString());
        return out;
    };
    const auto at = [this](const ZqVectorLong_t_& p) {
        netview_tests::steerTo(*view, p);
        EXPECT_EQ(text(view->container().currentMode()->getCur3d()), text(p));
    };
    const auto notJoined = [](std::uint32_t id) {
        return "Element " + std::to_string(id) + " ist nicht angeschlossen";
    };
    const auto teeTo = [](const auto& ends) {
        std::set<std::string> sorted;
        for (const auto& end : ends)
            sorted.insert(text(end));
        std::string out = "tee:";
        for (const std::string& end : sorted)
            out += " " + end;
        return out;
    };
    // What joins at the point: "tee:" and the far ends of the pipes on its openings, sorted, when a tee there is joined
    // both ways with pipes that end at it and every opening there is taken.
    const auto joinedAt = [this, &teeTo](const ZqVectorLong_t_& p) -> std::string {
        std::vector<ZqElementsABC_t_*> tees;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RT))
            if (e->open(0).aPos == p)
                tees.push_back(e);
        if (tees.size() != 1)
            return tees.empty() ? std::string("no tee") : std::to_string(tees.size()) + " tees";
        std::vector<ZqVectorLong_t_> ends;
        for (std::uint16_t k = 0; k < tees.front()->getOpenCount(); ++k) {
            ZqElementsABC_t_* pipe = tees.front()->open(k).pNeighbour;
            if (!pipe || pipe->getKind() != std::uint32_t(pipecalc::RcElem_RR))
                return "opening " + std::to_string(k) + " joins no pipe";
            const std::uint16_t near = pipe->open(0).pNeighbour == tees.front() ? 0 : 1;
            if (pipe->open(near).pNeighbour != tees.front() || pipe->open(near).aPos != p)
                return "the pipe " + std::to_string(pipe->getId()) + " is not joined back at the tee";
            ends.push_back(pipe->open(1 - near).aPos);
        }
        for (ZqElementsABC_t_* e : view->container().elements())
            for (std::uint16_t k = 0; k < e->getOpenCount(); ++k)
                if (e->open(k).aPos == p && !e->open(k).hasNeighbour())
                    return std::to_string(e->getId()) + "/" + std::to_string(k) + " is free";
        return teeTo(ends);
    };
    // How many elements the branch mode takes with a click at the point.
    const auto branchFrom = [this](const ZqVectorLong_t_& p) {
        view->container().selected().clear();
        view->startMode(bldmodel::ZqMode_Branch);
        moveTo(p);
        click(p);
        view->startMode(bldmodel::ZqMode_Free);
        return std::size_t(view->container().selected().getCount());
    };
    const auto wait = [] { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2); };
    // "Vorlauf" chosen anew, the pointer steered until the cursor stands on the point, and the double click there.
    // Along the axes the cursor follows the last start's axes: a click on the way moves the start round the corner.
    const auto startHere = [&](const ZqVectorLong_t_& p) {
        view->startMode(pipecalc::RcMode_PipeTo);
        level(p);
        moveTo(p);
        netview_tests::steerTo(*view, p);
        if (view->container().currentMode()->getCur3d() != p) {
            at(ZqVectorLong_t_(p.x, view->container().currentMode()->getOld3d().y, p.z));
            netview_tests::clickHere(*view);
            wait();
        }
        at(p);
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
    };
    int n = 0;
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        openCalculatedNet(QString("net%1").arg(n++), bldmodel::ZqProjection_Top, 0);
        view->setMoveModeOf(m.move);
        view->zoomAll();
        const std::size_t pipes = all(pipecalc::RcElem_RR).size(), teesBefore = all(pipecalc::RcElem_RT).size();
        // A start fixed on the main and given up leaves the tool at the main's height, where the run is drawn.
        startLine(pipecalc::RcMode_PipeTo, onMain);
        ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(onMain));
        startHere(from);
        ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(from));
        wait();
        at(joint);
        netview_tests::clickHere(*view);
        wait();
        at(to);
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
        view->startMode(bldmodel::ZqMode_Free);
        const auto run = all(pipecalc::RcElem_RR);
        ASSERT_EQ(run.size(), pipes + 1);
        const std::uint32_t runId = run.back()->getId();
        EXPECT_EQ(text(run.back()->open(0).aPos) + text(run.back()->open(1).aPos), text(from) + text(to));
        const std::set<std::string> before = named();
        EXPECT_EQ(before.count(notJoined(runId)), 1u);
        const std::size_t steps = view->container().undoStack().getCount();

        wait();
        startHere(joint);
        ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(joint));
        wait();
        at(joint + down);
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
        view->startMode(bldmodel::ZqMode_Free);

        const std::string joinedThere = joinedAt(joint);
        EXPECT_EQ(joinedThere, teeTo(std::vector<ZqVectorLong_t_>{from, joint + down, to}));
        // Away from the net's root the run was named as a pipe joined to nothing that leads there; its two pieces
        // and the branch are named so now, and nothing else.
        std::set<std::string> expected;
        for (const std::string& message : before)
            if (message != notJoined(runId))
                expected.insert(message);
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos == joint || e->open(1).aPos == joint)
                expected.insert(notJoined(e->getId()));
        EXPECT_EQ(expected.size(), before.size() + 2);
        EXPECT_EQ(named(), expected);
        // The branch mode from the run's first piece, clicked near the joint, takes the tee and all three pipes.
        EXPECT_EQ(branchFrom(joint + ZqVectorLong_t_(-300, 0, 0)), 4u);

        EXPECT_EQ(view->container().undoStack().getCount(), steps + 1);
        view->undo();
        EXPECT_EQ(joinedAt(joint), "no tee");
        EXPECT_EQ(all(pipecalc::RcElem_RT).size(), teesBefore);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), run.size());
        EXPECT_EQ(named(), before);
        view->redo();
        EXPECT_EQ(joinedAt(joint), joinedThere);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), run.size() + 2);
        EXPECT_EQ(named(), expected);
        EXPECT_EQ(branchFrom(joint + ZqVectorLong_t_(-300, 0, 0)), 4u);
    }
}

}  // namespace
