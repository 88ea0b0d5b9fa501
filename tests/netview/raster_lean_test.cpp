/// Lines drawn with the raster on in a free plane: a line the pointer holds along an axis from its start runs along
/// that axis, also from a start off the raster and when the pointer is a little more than half a raster step beside
/// the axis, as it is zoomed out. What the pointer catches still wins over the raster.
#include "bldmodel/document/data_container.h"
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

class RasterLean : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A supply pipe from the origin along x, its far end put `off` beyond the raster, as a net read from a file or a
    /// radiator's connection beside its valve may have it; the end.
    ZqVectorLong_t_ mainEndingOffTheRaster(std::int32_t off) {
        const std::uint32_t id = drawPipe({0, 0, 0}, {8000, 0, 0});
        const ZqVectorLong_t_ end(8000 + off, 0, 0);
        view->container().elements().getElem(id)->open(1).aPos = end;
        view->refresh();
        return end;
    }
    /// Zoomed out so far that a pixel is some 4 cm of the net (24 pixels a metre): two pixels beside an axis are more
    /// than half a raster step of 0.1 m.
    void zoomOutAround(const ZqVectorLong_t_& at) {
        view->zoomAll();
        view->zoomBy(0.12f, pixelOf(at));
    }
    QPoint pixelOf(const ZqVectorLong_t_& p) { return netview_tests::pixelOf(*view, p); }
    /// The pointer `by` pixels beside the point `p`, as seen.
    void pointBeside(const ZqVectorLong_t_& p, const QPoint& by) { netview_tests::moveToPixel(*view, pixelOf(p) + by); }
    const ZqVectorLong_t_& cursor() { return view->container().currentMode()->getCur3d(); }
};

const struct {
    const char* name;
    std::int32_t projection;
} projections[] = {{"plan", bldmodel::ZqProjection_Top}, {"isometric", bldmodel::ZqProjection_Isometrie}};

// Every line tool started on an end off the raster by 4.5 cm and drawn with the pointer two pixels beside the axis
// down from it (some 8 cm in the net) runs straight down: the start's x stays and the length goes in raster steps.
// Across, two pixels beside the axis along x, the line runs along x and keeps the start's y.
TEST_F(RasterLean, ALineHeldAlongAnAxisFromAStartOffTheRasterRunsStraight) {
    const struct {
        const char* name;
        std::int32_t mode;
    } tools[] = {
        {"supply pipe", pipecalc::RcMode_PipeTo},
        {"return pipe", pipecalc::RcMode_PipeBack},
        {"pair", pipecalc::RcMode_Double},
        {"universal pipe", bldmodel::ZqMode_Universal},
    };
    const struct {
        const char* name;
        ZqVectorLong_t_ way;
        QPoint aside;
        bool keepsX;
    } ways[] = {
        {"down", {0, -2200, 0}, {2, 0}, true},
        {"along x", {3000, 0, 0}, {0, 2}, false},
    };
    int n = 0;
    for (const auto& p : projections)
        for (const auto& t : tools)
            for (const auto& w : ways) {
                SCOPED_TRACE(std::string(t.name) + ", " + p.name + ", " + w.name);
                openView(QString("net%1").arg(n++));
                view->setProjectionKind(p.projection, 0, 0);
                const ZqVectorLong_t_ start = mainEndingOffTheRaster(90);
                zoomOutAround(start);
                startLine(t.mode, start);
                ASSERT_EQ(text(view->container().currentMode()->getOld3d()), text(start));
                pointBeside(start + w.way, w.aside);
                const ZqVectorLong_t_ at = cursor();
                if (w.keepsX) {
                    EXPECT_EQ(at.x, start.x) << text(at);
                    EXPECT_EQ((at.y - start.y) % 200, 0) << text(at);
                } else {
                    EXPECT_EQ(at.y, start.y) << text(at);
                    EXPECT_EQ((at.x - start.x) % 200, 0) << text(at);
                }
                EXPECT_EQ(at.z, start.z) << text(at);
            }
}

// The pair that follows a new radiator, drawn down from its connections with the pointer beside the axis as seen
// zoomed out: both legs run straight down, in the plan and the isometric view. So does the radiator's body dragged
// along x with the pointer beside it.
TEST_F(RasterLean, ARadiatorAndThePairAfterItRunStraight) {
    int n = 0;
    for (const auto& p : projections) {
        SCOPED_TRACE(p.name);
        openView(QString("net%1").arg(n++));
        view->setProjectionKind(p.projection, 0, 0);
        drawPipe({0, 8000, 0}, {8000, 8000, 0});
        const ZqVectorLong_t_ at(4000, 4000, 0);
        zoomOutAround(at);
        view->startMode(pipecalc::RcMode_Radiator);
        level(at);
        click(at);
        doubleClick(at);
        pointBeside(at + ZqVectorLong_t_(2400, 0, 0), {0, 2});
        EXPECT_EQ(cursor().y, at.y) << text(cursor());
        netview_tests::clickHere(*view);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClick(at);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        EXPECT_EQ(radiators.front()->open(0).aPos.y, radiators.front()->open(1).aPos.y);
        const ZqVectorLong_t_ start = view->container().currentMode()->getOld3d();
        pointBeside(start + ZqVectorLong_t_(0, -2200, 0), {2, 0});
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
        view->startMode(bldmodel::ZqMode_Free);
        std::size_t legs = 0;
        for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
            if (pipe->open(0).aPos.y != pipe->open(1).aPos.y) {
                ++legs;
                EXPECT_EQ(pipe->open(0).aPos.x, pipe->open(1).aPos.x)
                    << text(pipe->open(0).aPos) << " " << text(pipe->open(1).aPos);
            }
        EXPECT_EQ(legs, 2u);
    }
}

// What the pointer catches beside the axis wins: a line ended on the end of a pipe there ends at that end. With the
// raster off, the line follows the pointer beside the axis.
TEST_F(RasterLean, CatchingAndTheRasterOffLeaveTheLineWhereThePointerIs) {
    int n = 0;
    for (const auto& p : projections) {
        SCOPED_TRACE(p.name);
        openView(QString("net%1").arg(n++));
        view->setProjectionKind(p.projection, 0, 0);
        const ZqVectorLong_t_ start = mainEndingOffTheRaster(90);
        const ZqVectorLong_t_ target = start + ZqVectorLong_t_(120, -2200, 0);
        const std::uint32_t other = drawPipe(target + ZqVectorLong_t_(-4000, 0, 0), target + ZqVectorLong_t_(0, 0, 0));
        view->container().elements().getElem(other)->open(1).aPos = target;
        view->refresh();
        zoomOutAround(start);
        startLine(pipecalc::RcMode_PipeTo, start);
        netview_tests::moveToPixel(*view, pixelOf(target));
        EXPECT_EQ(text(cursor()), text(target));

        openView(QString("off%1").arg(n++));
        view->setProjectionKind(p.projection, 0, 0);
        const ZqVectorLong_t_ from = mainEndingOffTheRaster(90);
        view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        zoomOutAround(from);
        startLine(pipecalc::RcMode_PipeTo, from);
        pointBeside(from + ZqVectorLong_t_(0, -2200, 0), {2, 0});
        EXPECT_GT(cursor().x, from.x) << text(cursor());
    }
}

}  // namespace
