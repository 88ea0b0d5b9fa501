/// A click in "Frei in XY" with the raster on lands where the preview showed it, also from a start off the raster:
/// the click's point goes to the raster once, as each move's point does.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

using netview_tests::text;

class PreviewedClick : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A main from west to east whose east end lies 4.5 cm off the raster both ways, as one ending on another pipe
    /// may; its id.
    std::uint32_t mainOffTheRaster() {
        const std::uint32_t main = drawPipe({-4000, 0, 0}, {2000, 0, 0});
        if (ZqElementsABC_t_* pipe = view->container().elements().getElem(main)) {
            pipe->open(0).aPos = ZqVectorLong_t_(-4000, 90, 0);
            pipe->open(1).aPos = east;
        }
        view->refresh();
        return main;
    }
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }

    const ZqVectorLong_t_ east{2090, 90, 0};
};

// The point under the pointer goes to the raster, as its way from the start lies on no axis or diagonal. Put on the
// raster a second time, that point's way lies on the diagonal, and the click went there, 6 cm beside the preview.
TEST_F(PreviewedClick, APipeFromAStartOffTheRasterEndsWhereThePreviewShowedIt) {
    ASSERT_NE(mainOffTheRaster(), 0u);
    view->startMode(pipecalc::RcMode_PipeTo);
    level(east);
    click(east);
    doubleClick(east);
    ASSERT_EQ(mode().getCur3d(), east);
    const ZqVectorLong_t_ pointer(1120, -785, 0);
    moveTo(pointer);
    const ZqVectorLong_t_ shown = mode().getCur3d();
    click(pointer);
    EXPECT_EQ(mode().getOld3d(), shown) << "shown " << text(shown) << ", placed " << text(mode().getOld3d());
    bool drawn = false;
    for (const ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
        drawn = drawn || (e->open(0).aPos == east && e->open(1).aPos == shown);
    EXPECT_TRUE(drawn) << "no pipe from the start to " << text(shown);
}

// The copy goes by the way from the grabbed point to the band's end, as the band showed it.
TEST_F(PreviewedClick, ACopyLandsWhereItsBandEnded) {
    const std::uint32_t main = mainOffTheRaster();
    ASSERT_NE(main, 0u);
    selectRectangle({-5000, -1000, 0}, {3000, 1000, 0});
    ASSERT_TRUE(view->container().hasSelected());
    view->startMode(bldmodel::ZqMode_SelectCopy);
    level({1090, 90, 0});
    moveTo({1090, 90, 0});
    click({1090, 90, 0});
    ASSERT_EQ(mode().nCounter, 2);
    const ZqVectorLong_t_ grip = mode().getOld3d();
    // A pointer place whose band end, put on the raster again, would go elsewhere.
    std::optional<ZqVectorLong_t_> shown;
    ZqVectorLong_t_ pointer;
    for (std::int32_t dx = -1500; dx <= 1500 && !shown; dx += 10)
        for (std::int32_t dy = 2000; dy <= 3500 && !shown; dy += 10) {
            pointer = ZqVectorLong_t_(grip.x + dx, grip.y + dy, 0);
            moveTo(pointer);
            const ZqVectorLong_t_ end = mode().getCur3d();
            if (view->document().snapToRaster(grip, end) != end)
                shown = end;
        }
    ASSERT_TRUE(shown) << "no such place near the grip";
    click(pointer);
    doubleClick(pointer);
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_EQ(pipes.size(), 2u);
    const ZqElementsABC_t_* copy = pipes[0]->getId() == main ? pipes[1] : pipes[0];
    EXPECT_EQ(copy->open(1).aPos - east, *shown - grip)
        << "band end " << text(*shown) << ", grip " << text(grip) << ", copy's east end " << text(copy->open(1).aPos);
}

}  // namespace
