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
};

}  // namespace neteditor_tests
