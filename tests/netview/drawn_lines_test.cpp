/// Pipes drawn with the mouse on the raster: a line along an axis from a start off the raster, and a pipe started
/// where two pipes meet.
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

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

}  // namespace
