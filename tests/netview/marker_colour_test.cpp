/// The colour of the model cursor over what a new pipe would end on: blue on the run of another element, cyan on
/// one of its ends. An element the preview itself divided is judged as it was before the division.
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "netview/palette.h"
#include "netview/primitive_store.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

class MarkerColour : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// Whether the model cursor has the colour.
    bool cursorIn(std::int32_t colour) {
        const auto* cursor = dynamic_cast<const bldmodel::Zq3dMouse_t_*>(view->document().getMouse());
        return cursor && cursor->lColor == colour;
    }
};

TEST_F(MarkerColour, ANewPipeEndingOnTheRunOfAnotherShowsBlueAndOnItsEndCyan) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    view->zoomAll();
    const struct {
        const char* name;
        Vector end;
        std::int32_t colour;
    } cases[] = {{"on the middle of the pipe", {4000, 0, 0}, netview::Palette_Blue},
                 {"on the pipe's end", {8000, 0, 0}, netview::Palette_Cyan}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->startMode(pipecalc::RcMode_PipeTo);
        const Vector start(c.end.x, 4000, 0);
        level(start);
        click(start);
        doubleClick(start);
        moveTo({c.end.x, 2000, 0});
        moveTo(c.end);
        EXPECT_TRUE(cursorIn(c.colour));
        EXPECT_FALSE(cursorIn(c.colour == netview::Palette_Blue ? netview::Palette_Cyan : netview::Palette_Blue));
        view->startMode(bldmodel::ZqMode_Free);
    }
}

}  // namespace
