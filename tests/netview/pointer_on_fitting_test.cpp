/// The pointer on a valve that sits on a main off the raster, as one placed by hand does: the cursor goes onto the
/// valve's point, where a line can neither start nor end, and not to the raster place along the main beside it,
/// where the line would divide the main a centimetre or two from the valve.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class PointerOnFitting : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A fresh net in the projection given with a main along x from 0 to 4 m and the element of `tool` clicked onto
    /// it near `near`; where the element came to lie.
    ZqVectorLong_t_ mainWith(const QString& name, std::int32_t projection, std::int32_t tool, std::uint32_t kind,
                             const ZqVectorLong_t_& near) {
        openView(name);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        view->setProjectionKind(projection, 0, 0);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        netview_tests::placeOne(*view, tool, near, near + ZqVectorLong_t_(1000, 0, 0));
        view->startMode(bldmodel::ZqMode_Free);
        const auto placed = all(kind);
        return placed.size() == 1 ? placed.front()->open(0).aPos : ZqVectorLong_t_(-1, -1, -1);
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// The main's pieces: one while nothing divided it.
    std::size_t pipes() { return all(pipecalc::RcElem_RR).size(); }
    static inline int beeps = 0;
};

// The valve lies 1.5 cm off the raster. A line tool's start on it is refused (its only opening is taken by the main
// it sits on): the cursor is on the valve, red, and the click and double click beep. A stopper the same way off the
// raster divides the main, whose end already led the cursor onto it.
TEST_F(PointerOnFitting, AStartWithThePointerOnAValveOffTheRasterIsOnTheValve) {
    const struct {
        const char* name;
        std::int32_t tool;
        std::uint32_t kind;
        std::int32_t projection;
        std::int32_t move;
    } cases[] = {
        {"valve, plan, XYZ", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, bldmodel::ZqProjection_Top,
         bldmodel::ZqMove_XYZ},
        {"valve, isometric, XYZ", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, bldmodel::ZqProjection_Isometrie,
         bldmodel::ZqMove_XYZ},
        {"valve, plan, free in XY", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, bldmodel::ZqProjection_Top,
         bldmodel::ZqMove_freeXY},
        {"stopper, plan, XYZ", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL, bldmodel::ZqProjection_Top,
         bldmodel::ZqMove_XYZ},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZqVectorLong_t_ at = mainWith(QString("start%1").arg(n++), c.projection, c.tool, c.kind, {4030, 0, 0});
        ASSERT_NE(at.x % 200, 0) << "the element lies off the raster: " << text(at);
        const std::size_t before = pipes();
        view->setMoveModeOf(c.move);
        view->startMode(pipecalc::RcMode_PipeTo);
        moveTo(at + ZqVectorLong_t_(600, 600, 0));
        moveTo(at + ZqVectorLong_t_(0, 30, 0));
        moveTo(at);
        EXPECT_EQ(text(mode().getCur3d()), text(at));
        EXPECT_TRUE(mode().isRedMouse());
        const int beepsBefore = beeps;
        click(at);
        doubleClick(at);
        EXPECT_GE(beeps, beepsBefore + 2);
        EXPECT_FALSE(mode().isNotAtStart());
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(pipes(), before) << "nothing divides the main beside the element";
    }
}

// Along an axis from a start on the raster, a valve some millimetres beside the axis is met by it: the line ends on
// the valve, which is refused, not on the main beside the valve. With the valve 1.5 cm beside the axis, the axis
// passes it by and meets the main beside it, which the line divides there.
TEST_F(PointerOnFitting, ALineAlongAnAxisEndsOnAValveItsAxisMeets) {
    const struct {
        const char* name;
        std::int32_t projection;
        ZqVectorLong_t_ near;
        bool meets;
    } cases[] = {
        {"plan, some millimetres beside", bldmodel::ZqProjection_Top, {4013, 0, 0}, true},
        {"isometric, some millimetres beside", bldmodel::ZqProjection_Isometrie, {4013, 0, 0}, true},
        {"plan, 1.5 cm beside", bldmodel::ZqProjection_Top, {4030, 0, 0}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ZqVectorLong_t_ at =
            mainWith(QString("end%1").arg(n++), c.projection, pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, c.near);
        const std::int32_t beside = std::abs(at.x - 4000);
        ASSERT_TRUE(beside > 0 && (c.meets ? beside <= 20 : beside > 20)) << text(at);
        // The start is taken free in the plane on the raster, straight south of the raster place beside the valve.
        const ZqVectorLong_t_ start(4000, -3000, 0);
        startLine(pipecalc::RcMode_PipeTo, start);
        ASSERT_EQ(text(mode().getOld3d()), text(start));
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        moveTo(start + ZqVectorLong_t_(0, 1000, 0));
        moveTo(at);
        const std::size_t before = pipes();
        if (c.meets) {
            EXPECT_EQ(text(mode().getCur3d()), text(at));
            EXPECT_TRUE(mode().isRedMouse());
            continue;
        }
        EXPECT_EQ(text(mode().getCur3d()), text(ZqVectorLong_t_(4000, 0, 0)));
        EXPECT_FALSE(mode().isRedMouse());
        click(at);
        doubleClick(at);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(pipes(), before + 2) << "the new line, and the main divided beside the valve";
    }
}

}  // namespace
