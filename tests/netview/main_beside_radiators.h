#pragma once
/// A pair main drawn by the pointer 3 m south of where the tests place their radiators, and the connect mode
/// started on one radiator, with what it told.
#include "corelib/messages/message_list.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <vector>

namespace netview_tests {

class MainBesideRadiators : public MouseNet<ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        events.connected = [this](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
    }

    /// A supply main along x from 0 to 8 m at y -3 m, drawn from the west end or from the east one, with its
    /// return 0.2 m further south.
    void drawMain(bool fromWest = true) {
        const Vector west(0, -6000, 0), east(16000, -6000, 0);
        const Vector from = fromWest ? west : east, to = fromWest ? east : west;
        view->startMode(pipecalc::RcMode_Double);
        level(from);
        click(from);
        doubleClick(from);
        moveTo(to);
        click(to);
        const Vector side = to + Vector(0, -800, 0);
        moveTo(side);
        click(side);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// The connect on `radiator` alone, clicked at `at`; what it tells goes to `messages`.
    void connect(bldmodel::ZqElementsABC_t_* radiator, const Vector& at) {
        messages.clear();
        connectAlone(radiator, at);
    }

    std::vector<corelib::CZqErrMsg> messages;
};

}  // namespace netview_tests
