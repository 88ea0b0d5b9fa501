/// A line drawn along the axes meets a pipe only where its axis does: with the pointer over a main beside the axis,
/// the end goes to the main where the axis crosses it, and over a pipe the axis passes by the cursor stays on the axis.
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

using netview_tests::text;

class AxisMeeting : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

// A supply main along x at y 4 m, from x -7.7 m to 6.7 m; a pipe started at (-2.9; -0.9) and drawn along +y to it
// with the pointer 0.52 m beside the axis on the main, in the plan and the isometric view, raster on and off. The
// main at z 2.8 m lies above the axis: seen from above the pointer is on it, yet the line passes under it.
TEST_F(AxisMeeting, ALineAlongAnAxisEndsWhereItsAxisMeetsThePipeUnderThePointer) {
    const struct {
        const char* name;
        std::int32_t projection;
        bool raster;
        std::int32_t mainHeight;
        bool meets;
    } cases[] = {
        {"plan", bldmodel::ZqProjection_Top, true, 0, true},
        {"isometric", bldmodel::ZqProjection_Isometrie, true, 0, true},
        {"plan, raster off", bldmodel::ZqProjection_Top, false, 0, true},
        {"isometric, raster off", bldmodel::ZqProjection_Isometrie, false, 0, true},
        {"plan, main above", bldmodel::ZqProjection_Top, true, 5600, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net%1").arg(n++));
        const std::uint32_t main = drawPipe({-15400, 8000, c.mainHeight}, {13400, 8000, c.mainHeight});
        view->setProjectionKind(c.projection, 0, 0);
        view->zoomAll();
        // The start is taken free in the plane; the line from it goes along the axes.
        const ZqVectorLong_t_ start(-5800, -1800, 0);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        startLine(pipecalc::RcMode_PipeTo, start);
        ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(start));
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        if (!c.raster)
            view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        // Up the axis first, as a hand does, then onto the main beside it.
        moveTo(start + ZqVectorLong_t_(0, 6000, 0));
        const ZqVectorLong_t_ pointer(-4760, 8000, c.mainHeight);
        moveTo(pointer);
        const ZqVectorLong_t_ cursor = view->container().currentMode()->getCur3d();
        EXPECT_EQ(cursor.x, start.x) << text(cursor);
        EXPECT_EQ(cursor.z, start.z) << text(cursor);
        if (!c.meets)
            continue;
        EXPECT_EQ(text(cursor), text(ZqVectorLong_t_(-5800, 8000, 0)));
        click(pointer);
        doubleClick(pointer);
        view->startMode(bldmodel::ZqMode_Free);
        // The new pipe runs straight up the axis and the main has a tee where it ends.
        const ZqElementsABC_t_* drawn = nullptr;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if (e->open(0).aPos == start || e->open(1).aPos == start)
                drawn = e;
        ASSERT_TRUE(drawn);
        const ZqVectorLong_t_ end = drawn->open(0).aPos == start ? drawn->open(1).aPos : drawn->open(0).aPos;
        EXPECT_EQ(text(end), text(ZqVectorLong_t_(-5800, 8000, 0)));
        EXPECT_EQ(all(pipecalc::RcElem_RT).size(), 1U) << "the main is joined by a tee";
        EXPECT_TRUE(view->container().elements().getElem(main)) << "the main's first piece keeps its id";
    }
}

}  // namespace
