/// Where a line tool starts again after a run ended by a double click, with the cursor moving along the axes and
/// the raster on: the pointer rests a little beside the end the cursor went to, as a hurried hand leaves it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;

class NextStart : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
};

// The next start's cursor stands on the end of the last pipe, where the cursor went, and not at the pointer's foot
// on the pipe a few centimetres short of it. A hurried double click there goes on from the end: the next run splits
// no stub off the pipe.
TEST_F(NextStart, ARunEndedByADoubleClickStartsAgainAtItsEnd) {
    const struct {
        const char* what;
        std::int32_t tool;
    } tools[] = {{"pair after a root", pipecalc::RcMode_Double}, {"supply pipe", pipecalc::RcMode_PipeTo}};
    for (const auto& t : tools) {
        SCOPED_TRACE(t.what);
        openView(QString("net_%1").arg(t.tool));
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        const ZqVectorLong_t_ start(-7400, 5000, 0);
        if (t.tool == pipecalc::RcMode_Double)
            placeRootTowardsX(start);
        else
            startLine(t.tool, start);
        ASSERT_EQ(mode().getName(), t.tool);
        const ZqVectorLong_t_ end = start + ZqVectorLong_t_(4200, 0, 0);
        // Close enough that a raster step is many pixels, and the pointer's leeway about the cursor more than the
        // catch around the pipe's end.
        view->zoomBy(8, pixelOf(end));
        // 3 cm short of the end and 2 cm beside it: the cursor goes to the end along x, on the raster.
        const ZqVectorLong_t_ pointer = end + ZqVectorLong_t_(-60, 40, 0);
        moveTo(pointer);
        ASSERT_EQ(mode().getCur3d(), end);
        click(pointer);
        doubleClick(pointer);
        ASSERT_FALSE(mode().isNotAtStart()) << "the run ended";
        EXPECT_EQ(mode().getCur3d(), end) << "the next start on the pipe's end";

        click(pointer);
        doubleClick(pointer);
        EXPECT_EQ(mode().getOld3d(), end) << "the start fixed at the end";
        const ZqVectorLong_t_ north = end + ZqVectorLong_t_(0, 1000, 0);
        moveTo(north);
        click(north);
        view->startMode(bldmodel::ZqMode_Free);
        for (bldmodel::ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR)) {
            const ZqVectorLong_t_ d = pipe->open(1).aPos - pipe->open(0).aPos;
            EXPECT_GE(std::abs(d.x) + std::abs(d.y), 200) << "pipe " << pipe->getId() << " a stub";
        }
        EXPECT_TRUE(view->container().elements().test(nullptr, 0));
    }
}

}  // namespace
