/// Nets drawn the way a user draws them by hand, where a little off the main's height or off the raster must not
/// give a pipe that leans: what the tools lay runs along the axes.
#include "bldmodel/document/data_container.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"

#include "main_beside_radiators.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class HandDrawnNet : public netview_tests::MainBesideRadiators {
protected:
    /// Every element of the net with its openings' places and neighbours, one line each; the mode's own marks left
    /// out.
    std::string netShape() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (e->getKind() < pipecalc::RcElem_RVB)
                continue;
            out << e->getId() << " kind " << e->getKind() << ":";
            for (std::uint16_t n = 0; n < e->getOpenCount(); ++n) {
                const auto& o = e->open(n);
                out << " (" << o.aPos.x << "," << o.aPos.y << "," << o.aPos.z << ")->"
                    << (o.pNeighbour ? std::to_string(o.pNeighbour->getId()) : std::string("free"));
            }
            out << "\n";
        }
        return out.str();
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

// Strands whose last pipes come down past the main's height are drawn back to it, and strands high above it get a
// riser pair down: either way one undo gives back the net exactly as it was, the strands' pipes under their ids
// included, and one redo lays the connection again.
TEST_F(HandDrawnNet, OneUndoGivesBackTheStrandsAConnectDrewBackOrRaisedFrom) {
    int net = 0;
    for (const std::int32_t dz : {-200, 2000}) {
        SCOPED_TRACE("strands end " + std::to_string(dz) + " drawing units off the main's height");
        openView(QString("undone_%1").arg(net++));
        drawMain();
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
        netview_tests::raiseJoined(radiator, dz);
        view->refresh();
        const std::string before = netShape();
        connect(radiator, {6000, -6000, 0});
        EXPECT_TRUE(messages.empty());
        ASSERT_TRUE(strandsJoined(radiator));
        const std::string after = netShape();
        view->startMode(bldmodel::ZqMode_Free);
        view->undo();
        EXPECT_EQ(netShape(), before);
        view->redo();
        EXPECT_EQ(netShape(), after);
        EXPECT_TRUE(view->container().testNet());
    }
}

}  // namespace
