/// The raster in the plan ("Frei in XY"): a line drawn from a start off the raster, a point on a pipe, along an
/// axis or a diagonal of the raster keeps to it; a point that lies on neither goes to the raster.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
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

class FreeRaster : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

// A main whose east end lies 9 mm off the raster both ways, as one drawn along the axes from a point on another
// pipe does; a supply pipe starts at that end and goes to where the pointer is let go.
TEST_F(FreeRaster, ALineFromAStartOffTheRasterKeepsToTheAxisOrDiagonalItWasDrawnAlong) {
    struct Case {
        const char* name;
        ZqVectorLong_t_ pointer;  ///< where the pointer is let go
        ZqVectorLong_t_ end;      ///< where the pipe ends
        ZqVectorLong_t_ from;     ///< where it begins: the start, or the main's west end when it goes on the main
    };
    const ZqVectorLong_t_ start(2009, 9, 0), west(-4000, 9, 0);
    const Case cases[] = {
        {"north", {2040, 2990, 0}, {2009, 3009, 0}, start},
        {"south", {1950, -1610, 0}, {2009, -1591, 0}, start},
        {"east, the main drawn on", {4990, -30, 0}, {5009, 9, 0}, west},
        {"north-east at 45 degrees", {4010, 1990, 0}, {4009, 2009, 0}, start},
        {"south-west at 45 degrees", {1030, -990, 0}, {1009, -991, 0}, start},
        {"on neither: the raster", {3390, 1190, 0}, {3400, 1200, 0}, start},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net %1").arg(n++));
        const std::uint32_t main = drawPipe({-4000, 0, 0}, {2000, 0, 0});
        ASSERT_NE(main, 0u);
        ZqElementsABC_t_* pipe = view->container().elements().getElem(main);
        pipe->open(0).aPos = west;
        pipe->open(1).aPos = start;
        view->refresh();
        view->startMode(pipecalc::RcMode_PipeTo);
        level(start);
        click(start);
        doubleClick(start);
        ASSERT_EQ(view->container().currentMode()->getCur3d(), start) << "the start lies on the main's end";
        moveTo(c.pointer);
        click(c.pointer);
        doubleClick(c.pointer);
        view->startMode(bldmodel::ZqMode_Free);
        const auto pipes = all(pipecalc::RcElem_RR);
        const bool drawn = std::any_of(pipes.begin(), pipes.end(), [&](const ZqElementsABC_t_* e) {
            return e->open(0).aPos == c.from && e->open(1).aPos == c.end;
        });
        std::string ends;
        for (const ZqElementsABC_t_* e : pipes)
            ends += " " + text(e->open(0).aPos) + "-" + text(e->open(1).aPos);
        EXPECT_TRUE(drawn) << "expected " << text(c.from) << "-" << text(c.end) << ", pipes" << ends;
    }
}

}  // namespace
