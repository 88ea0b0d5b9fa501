/// Nets drawn the way a user draws them by hand, where a little off the main's height or off the raster must not
/// give a pipe that leans: what the tools lay runs along the axes.
#include "bldmodel/document/data_container.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class HandDrawnNet : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        events.connected = [this](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
    }

    /// A level supply main 3 m south of the radiators along x from 0 to 8 m, its return 0.2 m further south.
    void drawMain() {
        const ZqVectorLong_t_ west(0, -6000, 0), east(16000, -6000, 0);
        view->startMode(pipecalc::RcMode_Double);
        level(west);
        click(west);
        doubleClick(west);
        moveTo(east);
        click(east);
        moveTo(east + ZqVectorLong_t_(0, -800, 0));
        click(east + ZqVectorLong_t_(0, -800, 0));
        view->startMode(bldmodel::ZqMode_Free);
    }
    void connect(ZqElementsABC_t_* radiator, const ZqVectorLong_t_& at) {
        messages.clear();
        connectAlone(radiator, at);
    }
    /// The pipes that run along no axis, as "(a)-(b)".
    std::string leaning() {
        std::ostringstream out;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR)) {
            const ZqVectorLong_t_ a = p->open(0).aPos, b = p->open(1).aPos;
            const int across = (a.x != b.x) + (a.y != b.y) + (a.z != b.z);
            if (across > 1)
                out << "(" << a.x << "," << a.y << "," << a.z << ")-(" << b.x << "," << b.y << "," << b.z << ") ";
        }
        return out.str();
    }

    std::vector<corelib::CZqErrMsg> messages;
};

// A radiator whose strands end a few millimetres or a centimetre or two above a level main gets a short riser pair
// to the main's height and a level pair across to it: the pair across never climbs to the main on its way.
TEST_F(HandDrawnNet, AStrandEndALittleOffTheMainsHeightIsJoinedByLevelPipes) {
    int net = 0;
    for (const std::int32_t dz : {10, 30, 39, -30}) {
        SCOPED_TRACE("strand ends " + std::to_string(dz) + " drawing units off the main's height");
        openView(QString("offheight_%1").arg(net++));
        drawMain();
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        netview_tests::raiseJoined(radiators.front(), dz);
        view->refresh();
        connect(radiators.front(), {6000, -6000, 0});
        EXPECT_TRUE(messages.empty());
        EXPECT_TRUE(strandsJoined(radiators.front()));
        EXPECT_EQ(leaning(), "");
        EXPECT_TRUE(view->container().testNet());
    }
}

}  // namespace
