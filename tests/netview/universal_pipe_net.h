/// A net view fixture for the universal pipe: one drawn by the mouse, with a text, and the flags switched on.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

namespace netview_tests {

class UniversalPipeNet : public MouseNet<ScriptedDialogs> {
protected:
    /// The net's universal pipe, if it has one.
    bldmodel::ZqUniversalPipe_t_* pipe() {
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (auto* u = dynamic_cast<bldmodel::ZqUniversalPipe_t_*>(e))
                return u;
        return nullptr;
    }
    /// A pipe from (0,0,0) to (6000,2000,0) with a text, flags on.
    void drawPipeWithText() {
        startLine(bldmodel::ZqMode_Universal, {0, 0, 0});
        moveTo({6000, 2000, 0});
        click({6000, 2000, 0});
        doubleClick({6000, 2000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_TRUE(pipe());
        pipe()->sInfo = QStringLiteral("Anschluss Keller");
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
    }
};

}  // namespace netview_tests
