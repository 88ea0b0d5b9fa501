// A net drawn with the mouse in the editor's view, with the start values the editor gives a new net.
#pragma once

#include "neteditor/start_defaults.h"
#include "netview/mouse_net.h"
#include "netview/scripted_dialogs.h"

namespace neteditor_tests {

/// The editor lets the root change without a question.
struct RootChangeDialogs : netview_tests::ScriptedDialogs {
    bool allowRootChange() override { return true; }
};

class EditorMouseNet : public netview_tests::MouseNet<RootChangeDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        // The start values the editor gives a new net, from the catalogue of a new installation.
        pipecalc::RcNetStartData start = link().startData;
        ASSERT_TRUE(neteditor::fillBlankStartValues(start, cataloguePath()));
        view->setStartData(start);
    }
    /// The pipe catalogue the calculation reads.
    virtual QString cataloguePath() const = 0;

    /// A root across the pair from (0, `y`) to (0, `y` - 400), turned towards east, by the mouse; the pair tool it
    /// hands over to is left running.
    void placeRoot(std::int32_t y) {
        view->startMode(pipecalc::RcMode_Root);
        level({0, y, 0});
        click({0, y, 0});
        doubleClick({0, y, 0});
        moveTo({0, y - 400, 0});
        click({0, y - 400, 0});
        // In free space the root waits for the click that turns it about its axis, towards the side the net goes.
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo({2000, y - 200, 0});
            click({2000, y - 200, 0});
        }
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    }

    /// A root across the pair at (0, `y`) and its main pair drawn east to x = `end`, by the mouse.
    void drawRootAndPair(std::int32_t y, std::int32_t end) {
        placeRoot(y);
        if (HasFatalFailure())
            return;
        // The pair runs on from the root where the pointer goes: the cursor lies under it.
        moveTo({end / 2, y, 0});
        click({end, y, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_ROOT).size(), 1u);
        view->zoomAll();
    }
};

}  // namespace neteditor_tests
