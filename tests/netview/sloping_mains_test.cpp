/// The connect mode on mains that do not lie quite level: a main that slopes by a few millimetres is met at the
/// height of its point across, whichever way it was drawn and whichever end lies higher, and no pipe of a few
/// millimetres goes into the net; a radiator well above or below it still gets its riser pair.
#include "bldmodel/document/data_container.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"

#include "main_beside_radiators.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class SlopingMains : public netview_tests::MainBesideRadiators {
protected:
    static bool isSupply(ZqElementsABC_t_* pipe) {
        return (static_cast<pipecalc::RcRR_t_*>(pipe)->nSide & pipecalc::RcRR_t_::Side_Flow) != 0;
    }
    /// Lifts the mains' openings at the end at `x` by `dz`: the supply's, and the return's when `returnToo`.
    void lift(std::int32_t x, std::int32_t dz, bool returnToo) {
        for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
            if (returnToo || isSupply(pipe))
                for (bldmodel::ZqOpenPoint_t_& o : pipe->openings())
                    if (o.aPos.y <= -6000 && o.aPos.x == x)
                        o.aPos.z += dz;
        view->refresh();
    }
    std::string told() {
        std::string out;
        for (const auto& m : messages)
            out += (m.m_colDbFieldList.size() > 1 ? m.m_colDbFieldList[1].toString().toStdString() : "?") + "; ";
        return out;
    }
    /// Every pipe of the net, and the shortest of them in drawing units.
    std::string pipes(std::int64_t& shortest) {
        std::ostringstream out;
        shortest = -1;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR)) {
            const ZqVectorLong_t_ a = p->open(0).aPos, b = p->open(1).aPos;
            const std::int64_t length = std::llabs(std::int64_t(b.x) - a.x) + std::llabs(std::int64_t(b.y) - a.y) +
                                        std::llabs(std::int64_t(b.z) - a.z);
            if (shortest < 0 || length < shortest)
                shortest = length;
            out << (isSupply(p) ? "V" : "R") << "(" << a.x << "," << a.y << "," << a.z << ")-(" << b.x << "," << b.y
                << "," << b.z << ") ";
        }
        return out.str();
    }
};

// A radiator at x 2 m joined by a click at x 3 m: whichever way the main was drawn, whichever end lies a few
// millimetres up or down, and whether the return slopes alike or lies level, the radiator is joined without a message
// and no pipe of millimetres goes into the net: the pair goes straight across to the mains' lines.
TEST_F(SlopingMains, AMainThatSlopesByMillimetresIsJoinedWhicheverWayItWasDrawn) {
    struct Case {
        std::int32_t x;   ///< the end lifted
        std::int32_t dz;  ///< by how much, in drawing units of 0.5 mm
    };
    const Case ends[] = {{0, 5}, {0, 15}, {0, -15}, {16000, 5}, {16000, 15}, {16000, -15}, {0, 35}, {16000, 35}};
    int net = 0;
    for (const bool fromWest : {true, false})
        for (const bool returnToo : {true, false})
            for (const Case& c : ends) {
                std::ostringstream what;
                what << (fromWest ? "drawn from the west" : "drawn from the east") << ", end x " << c.x << " by "
                     << c.dz << (returnToo ? ", return alike" : ", return level");
                SCOPED_TRACE(what.str());
                openView(QString("slope_%1").arg(net++));
                drawMain(fromWest);
                placeRadiator({4000, 0, 0}, {2000, 0, 0});
                view->startMode(bldmodel::ZqMode_Free);
                const auto radiators = all(pipecalc::RcElem_RHK);
                ASSERT_EQ(radiators.size(), 1u);
                lift(c.x, c.dz, returnToo);
                connect(radiators.front(), {6000, -6000, 0});
                std::int64_t shortest = 0;
                const std::string laid = pipes(shortest);
                EXPECT_TRUE(messages.empty()) << told();
                EXPECT_TRUE(strandsJoined(radiators.front())) << laid;
                EXPECT_GE(shortest, 100) << laid;
                EXPECT_TRUE(view->container().testNet());
            }
}

// A radiator 1 m above a main that slopes by millimetres still gets its riser pair down to it, whichever end of the
// main lies higher.
TEST_F(SlopingMains, ARadiatorWellAboveASlopingMainGetsItsRiserPair) {
    int net = 0;
    for (const std::int32_t end : {0, 16000})
        for (const bool fromWest : {true, false}) {
            SCOPED_TRACE("end x " + std::to_string(end) +
                         (fromWest ? " up, drawn from the west" : " up, from the east"));
            openView(QString("riser_%1").arg(net++));
            drawMain(fromWest);
            placeRadiator({4000, 0, 0}, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
            ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
            netview_tests::raiseJoined(radiator, 2000);
            lift(end, 15, true);
            connect(radiator, {6000, -6000, 0});
            std::int64_t shortest = 0;
            const std::string laid = pipes(shortest);
            EXPECT_TRUE(messages.empty()) << told();
            EXPECT_TRUE(strandsJoined(radiator)) << laid;
            EXPECT_GE(shortest, 100) << laid;
            bool riser = false;
            for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
                if (isSupply(p) && p->open(0).aPos.x == p->open(1).aPos.x && p->open(0).aPos.y == p->open(1).aPos.y &&
                    std::abs(p->open(0).aPos.z - p->open(1).aPos.z) >= 1900)
                    riser = true;
            EXPECT_TRUE(riser) << laid;
        }
}

}  // namespace
