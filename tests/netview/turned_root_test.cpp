/// A root started at the free end of a pipe that lies in line with a second one, linked to it but not one with it (the
/// two differed in their data when they were drawn): the preview that waits for the root's turn takes in the second
/// pipe, and the turning click takes the preview back with the pipe it took in.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

struct YesDialogs : netview_tests::ScriptedDialogs {
    YesDialogs() { answer = true; }
};

class TurnedRoot : public netview_tests::MouseNet<YesDialogs> {
protected:
    /// What the net test finds wrong, empty when nothing.
    std::string netFault() {
        try {
            return view->container().elements().test(nullptr, 0) ? "" : "the net test fails";
        } catch (const std::exception& error) {
            return error.what();
        }
    }
};

TEST_F(TurnedRoot, ThePipeThePreviewTookInComesBackWithTheTurn) {
    const std::uint32_t first = drawPipe({0, 0, 0}, {4000, 0, 0});
    // The second pipe is drawn on while the first has another simultaneity, as the data form gives it, so that the
    // two stay two; then the first gets the value of the second back.
    const auto pipe = [this](std::uint32_t id) {
        return dynamic_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(id));
    };
    ASSERT_NE(pipe(first), nullptr);
    const float simultaneity = pipe(first)->Gleichzeitigkeit;
    pipe(first)->Gleichzeitigkeit = simultaneity / 2;
    drawPipe({4000, 0, 0}, {8000, 0, 0});
    ASSERT_NE(pipe(first), nullptr);
    pipe(first)->Gleichzeitigkeit = simultaneity;
    ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2U);
    ASSERT_EQ(netFault(), "");

    // The root starts at the free end of the first pipe, its return across; placed, it waits for its turn.
    view->startMode(pipecalc::RcMode_Root);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({0, -400, 0});
    click({0, -400, 0});
    ASSERT_NE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0U);
    EXPECT_EQ(netFault(), "");
    moveTo({-2000, -200, 0});
    click({-2000, -200, 0});
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(netFault(), "");
    EXPECT_EQ(all(pipecalc::RcElem_ROOT).size(), 1U);

    // Taken back step by step, the net is whole at every step and ends as it was drawn.
    while (view->container().canUndo()) {
        view->undo();
        ASSERT_EQ(netFault(), "");
    }
    EXPECT_TRUE(all(pipecalc::RcElem_RR).empty());
}

}  // namespace
