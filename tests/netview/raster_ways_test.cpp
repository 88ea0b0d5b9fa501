/// The raster along the axes ("Bewegen in XYZ"): from a start off the raster, a point on a pipe, every mode that
/// draws, places or moves keeps to the axis it runs along, in the plan and in the isometric view; the way goes in
/// whole raster steps.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

using netview_tests::text;

/// Says yes to every question.
struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class RasterWays : public netview_tests::MouseNet<YesDialogs> {
protected:
    /// A main along x from the origin, the view in `projection` along the axes.
    std::uint32_t mainAlongX(std::int32_t projection) {
        const std::uint32_t id = drawPipe({0, 0, 0}, {8000, 0, 0});
        view->setProjectionKind(projection, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->zoomAll();
        return id;
    }
    /// The current point of a click and double click in `mode` on the main near x = 2009: a point on the pipe
    /// off the raster.
    ZqVectorLong_t_ startOnMain(std::int32_t mode) {
        view->startMode(mode);
        const ZqVectorLong_t_ near(2009, 0, 0);
        level(near);
        click(near);
        doubleClick(near);
        return view->container().currentMode()->getCur3d();
    }
    /// Moves the pipe 4.5 mm north, off the raster, as a main of an imported net may lie.
    void offTheRaster(std::uint32_t id) {
        ZqElementsABC_t_* pipe = view->container().elements().getElem(id);
        ASSERT_TRUE(pipe);
        for (bldmodel::ZqOpenPoint_t_& o : pipe->openings())
            o.aPos.y += offRaster;
        view->refresh();
    }
    static constexpr std::int32_t offRaster = 9;  ///< internal units, less than a raster step
    std::vector<std::uint32_t> ids(std::int32_t kind) {
        std::vector<std::uint32_t> out;
        for (ZqElementsABC_t_* e : all(kind))
            out.push_back(e->getId());
        return out;
    }
    /// The elements of the kind that are not among `before`.
    std::vector<ZqElementsABC_t_*> added(std::int32_t kind, const std::vector<std::uint32_t>& before) {
        std::vector<ZqElementsABC_t_*> out;
        for (ZqElementsABC_t_* e : all(kind))
            if (std::find(before.begin(), before.end(), e->getId()) == before.end())
                out.push_back(e);
        return out;
    }
    static std::string ends(const std::vector<ZqElementsABC_t_*>& elements) {
        std::string out;
        for (const ZqElementsABC_t_* e : elements)
            out += " " + text(e->open(0).aPos) + "-" + text(e->open(e->getOpenCount() - 1).aPos);
        return out;
    }
};

// From a main that lies off the raster the pointer goes a little short of 1.5 m; the raster takes the way there,
// and the line keeps the start's other coordinates. A pair's supply is drawn as a pipe is.
TEST_F(RasterWays, EveryLineModeDrawsAlongTheAxisFromAStartOffTheRaster) {
    struct Case {
        const char* name;
        std::int32_t projection;
        std::int32_t mode;
        std::int32_t kind;
        ZqVectorLong_t_ way;
    };
    const ZqVectorLong_t_ north(0, 2990, 0), up(0, 0, 2990);
    const Case cases[] = {
        {"supply north in the plan", bldmodel::ZqProjection_Top, pipecalc::RcMode_PipeTo, pipecalc::RcElem_RR, north},
        {"return north in the plan", bldmodel::ZqProjection_Top, pipecalc::RcMode_PipeBack, pipecalc::RcElem_RR, north},
        {"supply up", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_PipeTo, pipecalc::RcElem_RR, up},
        {"supply north", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_PipeTo, pipecalc::RcElem_RR, north},
        {"pair north in the plan", bldmodel::ZqProjection_Top, pipecalc::RcMode_Double, pipecalc::RcElem_RR, north},
        {"pair up", bldmodel::ZqProjection_Isometrie, pipecalc::RcMode_Double, pipecalc::RcElem_RR, up},
        {"universal north in the plan", bldmodel::ZqProjection_Top, bldmodel::ZqMode_Universal,
         bldmodel::ZqVirtual_universalPipe, north},
        {"universal up", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMode_Universal,
         bldmodel::ZqVirtual_universalPipe, up},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net %1").arg(n++));
        offTheRaster(mainAlongX(c.projection));
        const std::vector<std::uint32_t> before = ids(c.kind);
        const ZqVectorLong_t_ start = startOnMain(c.mode);
        ASSERT_EQ(start.y, offRaster) << "the start lies on the main off the raster: " << text(start);
        moveTo(start + c.way);
        click(start + c.way);
        if (c.mode == pipecalc::RcMode_Double) {
            // The click that shows the return's side.
            moveTo(start + c.way + ZqVectorLong_t_(600, 600, 0));
            click(start + c.way + ZqVectorLong_t_(600, 600, 0));
        } else {
            doubleClick(start + c.way);
        }
        view->startMode(bldmodel::ZqMode_Free);
        const auto drawn = added(c.kind, before);
        const ZqVectorLong_t_ end = start + c.way * 3000 / 2990;
        const bool straight = std::any_of(drawn.begin(), drawn.end(), [&](const ZqElementsABC_t_* e) {
            const ZqVectorLong_t_ a = e->open(0).aPos, b = e->open(e->getOpenCount() - 1).aPos;
            return (a == start && b == end) || (b == start && a == end);
        });
        EXPECT_TRUE(straight) << "expected " << text(start) << "-" << text(end) << ", drawn" << ends(drawn);
    }
}

// A pump clicked onto the main off the raster sits on it, and turned along it keeps to it; a selection gripped at
// such a point and moved or copied along an axis goes by whole raster steps and keeps its shape.
TEST_F(RasterWays, APumpAndAMovedOrCopiedSelectionKeepToTheMainOffTheRaster) {
    int n = 0;
    for (const std::int32_t projection : {bldmodel::ZqProjection_Top, bldmodel::ZqProjection_Isometrie}) {
        SCOPED_TRACE(projection == bldmodel::ZqProjection_Top ? "plan" : "isometric");
        openView(QString("pump %1").arg(n++));
        mainAlongX(projection);
        const ZqVectorLong_t_ at = startOnMain(pipecalc::RcMode_Pump);
        ASSERT_NE(at.x % 200, 0) << text(at);
        moveTo(at + ZqVectorLong_t_(1990, 0, 0));
        click(at + ZqVectorLong_t_(1990, 0, 0));
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RP).size(), 1u);
        const ZqElementsABC_t_* pump = all(pipecalc::RcElem_RP).front();
        EXPECT_EQ(pump->open(0).aPos, at);
        EXPECT_EQ(pump->open(1).aPos, at);
        for (const ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
            EXPECT_TRUE(pipe->open(0).aPos.y == 0 && pipe->open(0).aPos.z == 0 && pipe->open(1).aPos.y == 0 &&
                        pipe->open(1).aPos.z == 0)
                << "the halves stay on the main:" << ends({const_cast<ZqElementsABC_t_*>(pipe)});

        for (const std::int32_t transform : {bldmodel::ZqMode_SelectMove, bldmodel::ZqMode_SelectCopy}) {
            SCOPED_TRACE(transform == bldmodel::ZqMode_SelectMove ? "move" : "copy");
            openView(QString("transform %1").arg(n++));
            const std::uint32_t main = mainAlongX(projection);
            // The main's east end lies off the raster.
            const ZqVectorLong_t_ east(8009, 0, 0);
            view->container().elements().getElem(main)->open(1).aPos = east;
            view->refresh();
            view->container().selected().clear();
            view->container().selected().add(main);
            view->startMode(transform);
            level(east);
            click(east);
            ASSERT_EQ(view->container().currentMode()->getCur3d(), east) << "gripped at the main's end";
            const ZqVectorLong_t_ to = east + ZqVectorLong_t_(0, 1990, 0);
            moveTo(to);
            click(to);
            doubleClick(to);
            view->startMode(bldmodel::ZqMode_Free);
            const auto pipes = all(pipecalc::RcElem_RR);
            const bool there = std::any_of(pipes.begin(), pipes.end(), [&](const ZqElementsABC_t_* e) {
                return e->open(0).aPos == ZqVectorLong_t_(0, 2000, 0) &&
                       e->open(1).aPos == east + ZqVectorLong_t_(0, 2000, 0);
            });
            EXPECT_TRUE(there) << "pipes:" << ends(pipes);
            EXPECT_EQ(pipes.size(), transform == bldmodel::ZqMode_SelectMove ? 1u : 2u);
        }
    }
}

}  // namespace
