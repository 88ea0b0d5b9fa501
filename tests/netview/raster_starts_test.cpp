/// Starts on a pipe with the raster on: a line, pair or consumer started on a pipe starts at the raster place along
/// that pipe nearest the pointer, the pipe's other coordinates kept; a joint on the raster is met exactly; a pipe
/// with no raster place between its ends keeps the point under the pointer.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "bldmodel/net/virtual_elements.h"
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

struct View {
    const char* name;
    std::int32_t projection;
    std::int32_t move;
};
const View views[] = {
    {"plan, free in XY", bldmodel::ZqProjection_Top, bldmodel::ZqMove_freeXY},
    {"plan, along the axes", bldmodel::ZqProjection_Top, bldmodel::ZqMove_XYZ},
    {"isometric, along the axes", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_XYZ},
    {"isometric, free in XY", bldmodel::ZqProjection_Isometrie, bldmodel::ZqMove_freeXY},
};

class RasterStarts : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    ZqElementsABC_t_* element(std::uint32_t id) { return view->container().elements().getElem(id); }
    void show(const View& v) {
        view->setProjectionKind(v.projection, 0, 0);
        view->setMoveModeOf(v.move);
        view->zoomAll();
    }
    /// A pipe put from `a` to `b` as a net read from a file may have it, where no click of the raster would.
    std::uint32_t pipeAt(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        // Each drawn apart from the others, so that none is drawn onto another.
        const ZqVectorLong_t_ apart(0, -4000 * std::int32_t(all(pipecalc::RcElem_RR).size() + 1), 0);
        const std::uint32_t id = drawPipe(apart, apart + ZqVectorLong_t_(8000, 0, 0));
        element(id)->open(0).aPos = a;
        element(id)->open(1).aPos = b;
        view->refresh();
        return id;
    }
    /// Where `mode` fixes its start after a click and the double click with the pointer at `near`.
    ZqVectorLong_t_ startAt(std::int32_t mode, const ZqVectorLong_t_& near) {
        startLine(mode, near);
        return view->container().currentMode()->getOld3d();
    }
    /// The place of the first element with more than two openings that the chain from `radiator`'s opening `n`
    /// reaches: the tee on the main its connection joins.
    static ZqVectorLong_t_ teeBehind(ZqElementsABC_t_* radiator, std::uint16_t n) {
        const std::optional<ZqVectorLong_t_> tee = netview_tests::teeBehind(radiator, n);
        if (!tee)
            ADD_FAILURE() << "no tee behind opening " << n;
        return tee.value_or(ZqVectorLong_t_());
    }
};

// Each mode that starts on a pipe starts at the raster place nearest the pointer, on either side of it, in the
// plan and in the isometric view, not at the pointer's foot a few millimetres off the raster.
TEST_F(RasterStarts, EveryModeStartedOnAMainStartsAtTheRasterPlaceNearestThePointer) {
    const struct {
        const char* name;
        std::int32_t mode;
    } modes[] = {
        {"supply pipe", pipecalc::RcMode_PipeTo}, {"return pipe", pipecalc::RcMode_PipeBack},
        {"pair", pipecalc::RcMode_Double},        {"universal pipe", bldmodel::ZqMode_Universal},
        {"radiator", pipecalc::RcMode_Radiator},  {"special radiator", pipecalc::RcMode_Special_Radiator},
    };
    const struct {
        ZqVectorLong_t_ pointer, start;
    } places[] = {{{2009, 0, 0}, {2000, 0, 0}}, {{2191, 0, 0}, {2200, 0, 0}}};
    int n = 0;
    for (const View& v : views)
        for (const auto& m : modes)
            for (const auto& p : places) {
                SCOPED_TRACE(std::string(m.name) + ", " + v.name + ", pointer at " + text(p.pointer));
                openView(QString("net%1").arg(n++));
                drawPipe({0, 0, 0}, {8000, 0, 0});
                show(v);
                EXPECT_EQ(text(startAt(m.mode, p.pointer)), text(p.start));
            }
}

// Along a slanting pipe the coordinate of its main direction goes to the raster and the others follow the pipe; a
// pipe with no raster place between its ends, and any pipe with the raster off, keeps the point under the pointer.
TEST_F(RasterStarts, AStartKeepsToThePipeItIsOn) {
    const struct {
        const char* name;
        ZqVectorLong_t_ a, b, pointer;
        bool raster;
        ZqVectorLong_t_ start;  ///< none: the point under the pointer
    } cases[] = {
        {"slanting along x", {0, 0, 0}, {8000, 2000, 0}, {2009, 502, 0}, true, {2000, 500, 0}},
        {"at 45 degrees", {0, 0, 0}, {4000, 4000, 0}, {2009, 2009, 0}, true, {2000, 2000, 0}},
        {"sloping riser", {2000, 2000, 0}, {2400, 2000, 8000}, {2201, 2000, 4009}, true, {2200, 2000, 4000}},
        {"short, off the raster", {2010, 9, 0}, {2190, 9, 0}, {2100, 9, 0}, true, {}},
        {"raster off", {0, 0, 0}, {8000, 0, 0}, {2009, 0, 0}, false, {}},
    };
    int n = 0;
    for (const View& v : views)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + v.name);
            openView(QString("net%1").arg(n++));
            pipeAt(c.a, c.b);
            show(v);
            if (!c.raster)
                view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
            const ZqVectorLong_t_ start = startAt(pipecalc::RcMode_PipeTo, c.pointer);
            if (c.start != ZqVectorLong_t_()) {
                EXPECT_EQ(text(start), text(c.start));
                continue;
            }
            // Off the raster, on the pipe, within a few pixels of the pointer.
            const ZqVectorLong_t_ d = c.b - c.a;
            EXPECT_EQ(start.y, c.a.y + (start.x - c.a.x) * d.y / d.x) << text(start);
            EXPECT_NE(start.x % 200, 0) << text(start);
            EXPECT_LT(std::abs(start.x - c.pointer.x), 100) << text(start);
        }
}

// Two pipes meeting in line with no fitting between them, as a riser drawn over two floors leaves them at z = 2.8
// m. Zoomed in, a pointer 4 cm beside the joint is too far from it on the screen to catch it, but the raster place
// there is the joint: a pipe started there starts at the joint; drawn on (along a main), it makes the joint a tee
// and the pipes on either side still end there.
TEST_F(RasterStarts, APipeStartedNextToAJointStartsThere) {
    const ZqVectorLong_t_ foot(2000, 2000, 0), joint(2000, 2000, 5600), top(2000, 2000, 11200);
    const struct {
        const char* name;
        ZqVectorLong_t_ from, joint, to, aside, way;
        std::size_t view;
    } cases[] = {
        {"riser, below the joint", foot, joint, top, {0, 0, -80}, {}, 3},
        {"riser, above the joint", foot, joint, top, {0, 0, 80}, {}, 3},
        {"riser, along the axes", foot, joint, top, {0, 0, 80}, {}, 2},
        {"main, along the axes", {0, 0, 0}, {4000, 0, 0}, {8000, 0, 0}, {-80, 0, 0}, {0, 4000, 0}, 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net%1").arg(n++));
        const std::uint32_t before = pipeAt(c.from, c.joint);
        const std::uint32_t after = pipeAt(c.joint, c.to);
        element(before)->open(1).setNeighbour(element(after));
        element(after)->open(0).setNeighbour(element(before));
        view->refresh();
        show(views[c.view]);
        view->zoomBy(8, pixelOf(c.joint));
        EXPECT_EQ(text(startAt(pipecalc::RcMode_PipeTo, c.joint + c.aside)), text(c.joint));
        if (c.way == ZqVectorLong_t_())
            continue;
        view->zoomAll();
        netview_tests::steerTo(*view, c.joint + c.way);
        netview_tests::clickHere(*view);
        netview_tests::doubleClickHere(*view);
        view->startMode(bldmodel::ZqMode_Free);
        const auto tees = all(pipecalc::RcElem_RT);
        ASSERT_EQ(tees.size(), 1u);
        EXPECT_EQ(text(tees.front()->open(0).aPos), text(c.joint));
        EXPECT_EQ(text(element(before)->open(1).aPos), text(c.joint));
        EXPECT_EQ(text(element(after)->open(0).aPos), text(c.joint));
    }
}

// A radiator started on a pair's supply main next to x = 3 m joins both mains where one started at 3 m itself does,
// on the raster, so that a pair drawn on from its tees stays on it.
TEST_F(RasterStarts, ARadiatorStartedOnAPairMainJoinsBothMainsOnTheRaster) {
    int n = 0;
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        std::string tees[2];
        for (const std::int32_t x : {6000, 6009}) {
            openView(QString("net%1").arg(n++));
            view->setProjectionKind(v.projection, 0, 0);
            view->setMoveModeOf(v.move);
            placeRootTowardsX({0, 0, 0});
            moveTo({4000, 0, 0});
            click({16000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            view->zoomAll();
            placeRadiator({x, 0, 0}, {1600, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            const auto radiators = all(pipecalc::RcElem_RHK);
            ASSERT_EQ(radiators.size(), 1u);
            tees[x != 6000] = text(teeBehind(radiators.front(), 0)) + " " + text(teeBehind(radiators.front(), 1));
        }
        EXPECT_EQ(tees[1], tees[0]);
    }
}

}  // namespace
