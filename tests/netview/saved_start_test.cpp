/// A window reopened goes on from the start point it was saved with, so that the length is measured from there and
/// not from the origin.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

class SavedStart : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

TEST_F(SavedStart, TheWindowGoesOnFromTheStartPointItWasSavedWith) {
    // A pipe drawn from the origin: the free mode after it measures from the pipe's end.
    drawPipe({0, 0, 0}, {3000, 1000, 0});
    const bldmodel::ZqModeABC_t_* free = view->container().currentMode();
    ASSERT_EQ(free->getName(), bldmodel::ZqMode_Free);
    const Vector start = free->getOld3d();
    const bldmodel::ZqPoint_t_ start2d = free->aMouse.aStartPos;
    ASSERT_NE(start, Vector());
    ASSERT_TRUE(view->save());

    // Opened again as the editor opens it, without a turn of the view that would start the mode afresh.
    view.reset();
    view = std::make_unique<netview::NetView>();
    view->resize(900, 700);
    view->show();
    view->open(folder.filePath("net"), &dialogs);
    const bldmodel::ZqDataContainer_t_& dc = view->container();
    ASSERT_TRUE(dc.currentMode());
    EXPECT_EQ(dc.currentMode()->getName(), bldmodel::ZqMode_Free);
    for (const bldmodel::ZqModeABC_t_* mode : {dc.currentMode(), dc.previousMode()})
        if (mode) {
            EXPECT_EQ(mode->getOld3d(), start) << mode->getName();
            EXPECT_EQ(mode->aMouse.aStartPos, start2d) << mode->getName();
        }
    // The pointer's first move measures from there.
    moveTo({3000, 3000, 0});
    EXPECT_EQ(dc.currentMode()->getOld3d(), start);
}

}  // namespace
