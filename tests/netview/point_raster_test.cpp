/// Point elements clicked onto a pipe with the raster on: each goes to the raster place along the pipe nearest the
/// pointer, as a line started there does, and a floor end to the pipe's end.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using corelib::ZqVectorLong_t_;
using netview_tests::text;

class PointRaster : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

// A main along x from x -3,90 m, drawn on the raster; the pointer rests on it at x -2,87 m, between two raster
// points, in the isometric view and in the plan.
TEST_F(PointRaster, APointElementOnAPipeGoesToTheRasterPlaceNearestThePointer) {
    const struct {
        netview_tests::PlacingTool tool;
        ZqVectorLong_t_ expected;
    } cases[] = {
        {{"pump", pipecalc::RcMode_Pump, pipecalc::RcElem_RP}, {-5800, 0, 0}},
        {{"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL}, {-5800, 0, 0}},
        {{"transition", pipecalc::RcMode_Transition, pipecalc::RcElem_RUP}, {-5800, 0, 0}},
        {{"valve", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE}, {-5800, 0, 0}},
        {{"component", pipecalc::RcMode_Component, pipecalc::RcElem_RKO}, {-5800, 0, 0}},
        // Only at an end of the pipe; the raster has no say there.
        {{"floor end", pipecalc::RcMode_Floor, pipecalc::RcElem_RBO}, {-7800, 0, 0}},
    };
    int n = 0;
    for (const std::int32_t projection : {bldmodel::ZqProjection_Isometrie, bldmodel::ZqProjection_Top}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.tool.what) + (projection == bldmodel::ZqProjection_Top ? " in the plan" : ""));
            openView(QString("net%1").arg(n++));
            view->setProjectionKind(projection, 0, 0);
            view->setMoveModeOf(bldmodel::ZqMove_XYZ);
            drawPipe({-7800, 0, 0}, {0, 0, 0});
            view->zoomAll();
            const ZqVectorLong_t_ pointer(-5740, 0, 0);
            netview_tests::placeOne(*view, c.tool.mode, pointer, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            const auto placed = all(c.tool.kind);
            ASSERT_EQ(placed.size(), 1U);
            EXPECT_EQ(text(placed.front()->open(0).aPos), text(c.expected));
        }
    }
}

// With the raster off the element lies where the pointer meets the pipe.
TEST_F(PointRaster, WithTheRasterOffAValveLiesUnderThePointer) {
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    drawPipe({-7800, 0, 0}, {0, 0, 0});
    view->zoomAll();
    netview_tests::placeOne(*view, pipecalc::RcMode_Valve, {-5740, 0, 0}, {0, 2000, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto placed = all(pipecalc::RcElem_RVE);
    ASSERT_EQ(placed.size(), 1U);
    const ZqVectorLong_t_ at = placed.front()->open(0).aPos;
    EXPECT_NEAR(at.x, -5740, 20) << text(at);
    EXPECT_NE(at.x % 200, 0) << text(at);
}

}  // namespace
