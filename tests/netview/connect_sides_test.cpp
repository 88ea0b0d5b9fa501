/// The connect mode joins a consumer's supply to the supply main and its return to the return main, or names the
/// consumer as not joined: it never lays a pipe that joins the two sides. A click on the return main beside the
/// supply takes the supply main under the pointer.
#include "bldmodel/document/data_container.h"
#include "corelib/messages/message_list.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/vdi/calc_errors.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;
using pipecalc::RcRR_t_;

class ConnectSides : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// Where the connect's cursor stood, and the status line told, as the pointer came to the click.
    ZqVectorLong_t_ cursorBeforeClick;
    /// The side of a pipe: 1 supply, 2 return, 0 none or not a pipe.
    static int side(const ZqElementsABC_t_* e) {
        const auto* rr = dynamic_cast<const RcRR_t_*>(e);
        return rr ? rr->nSide & (RcRR_t_::Side_Flow | RcRR_t_::Side_Return) : 0;
    }
    /// Every pair of pipes of the two sides that meet, straight or through a fitting (a tee, a bend), as "a-b".
    std::vector<std::string> sidesJoined() {
        std::vector<std::string> joined;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            if (side(e) != RcRR_t_::Side_Flow)
                continue;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                const ZqElementsABC_t_* n = o.pNeighbour;
                if (!n)
                    continue;
                std::vector<const ZqElementsABC_t_*> near = {n};
                if (n->getWorkFlag(ZqElementsABC_t_::ZqWork_Link))
                    for (const bldmodel::ZqOpenPoint_t_& p : n->openings())
                        near.push_back(p.pNeighbour);
                for (const ZqElementsABC_t_* m : near)
                    if (m && side(m) == RcRR_t_::Side_Return)
                        joined.push_back(std::to_string(e->getId()) + "-" + std::to_string(m->getId()));
            }
        }
        return joined;
    }
    /// Whether both strands of the radiator reach a main.
    static bool joinedToMains(ZqElementsABC_t_& radiator) {
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = radiator.open(n).pNeighbour;
            std::uint16_t open = e ? e->getOpenNumberOf(radiator.getId()) : 0;
            if (!e || pipecalc::RcModeConnect_t_::followStrand(e, open))
                return false;
        }
        return true;
    }
    /// A main drawn free in the plane, apart from the pipes before it.
    std::uint32_t drawLine(std::int32_t mode, const Vector& a, const Vector& b) {
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        view->startMode(mode);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        return all(pipecalc::RcElem_RR).back()->getId();
    }
    /// The radiator at `at`, 0.8 m long along x, selected and connected by a click at `clickAt`; the messages told.
    std::vector<corelib::CZqErrMsg> connect(const Vector& at, const Vector& clickAt) {
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        placeRadiator(at, {1600, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        const auto radiators = all(pipecalc::RcElem_RHK);
        EXPECT_EQ(radiators.size(), 1U);
        std::vector<corelib::CZqErrMsg> messages;
        events.connected = [&](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
        if (radiators.empty())
            return messages;
        view->container().selected().add(radiators.front()->getId());
        view->startMode(pipecalc::RcMode_Connect);
        level(clickAt);
        moveTo(clickAt);
        cursorBeforeClick = view->container().currentMode()->getCur3d();
        click(clickAt);
        return messages;
    }
};

// Mains 1.5 m apart, the radiator on the return's side of both: its pair crosses the return main on the way to the
// supply main. The return may not run on to the supply main; where it cannot end on the return main the radiator is
// named as not joined.
TEST_F(ConnectSides, APairFromBeyondTheReturnMainNeverJoinsTheReturnToTheSupply) {
    drawLine(pipecalc::RcMode_PipeTo, {-15400, 8000, 0}, {13400, 8000, 0});
    drawLine(pipecalc::RcMode_PipeBack, {-15400, 5000, 0}, {13400, 5000, 0});
    view->zoomAll();
    ASSERT_EQ(sidesJoined(), std::vector<std::string>());
    const std::vector<corelib::CZqErrMsg> messages = connect({-5800, -1800, 0}, {-4400, 8000, 0});
    EXPECT_EQ(sidesJoined(), std::vector<std::string>());
    ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    if (messages.empty()) {
        EXPECT_TRUE(joinedToMains(*radiator));
        return;
    }
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_RE_NOT_AUTO_CONNECTED);
    EXPECT_EQ(messages[0].m_colDbFieldList[0].toInt(), std::int32_t(radiator->getId()));
}

// The pointer on the return main 0.2 m beside the supply main, as a hurried hand puts it: the click joins the
// radiator to the supply main, its supply to the supply and its return to the return.
TEST_F(ConnectSides, AClickOnTheReturnMainBesideTheSupplyJoinsTheRadiatorToTheSupply) {
    // The return drawn first, as the search then meets it first.
    drawLine(pipecalc::RcMode_PipeBack, {-15400, 1600, 0}, {13400, 1600, 0});
    drawLine(pipecalc::RcMode_PipeTo, {-15400, 2000, 0}, {13400, 2000, 0});
    view->zoomAll();
    ASSERT_EQ(sidesJoined(), std::vector<std::string>());
    // Seen from afar, where the two mains lie a few pixels apart and the pointer catches both.
    view->zoomBy(0.3F);
    const std::vector<corelib::CZqErrMsg> messages = connect({-5800, 4800, 0}, {-4400, 1600, 0});
    for (const corelib::CZqErrMsg& m : messages)
        ADD_FAILURE() << "message " << m.m_lNum;
    EXPECT_EQ(sidesJoined(), std::vector<std::string>());
    EXPECT_TRUE(joinedToMains(*all(pipecalc::RcElem_RHK).front()));
    // The cursor, and the status line with it, stood on the supply main the click took, not on the line along the
    // axes from the radiator's start.
    EXPECT_EQ(cursorBeforeClick.y, 2000) << text(cursorBeforeClick);
    EXPECT_EQ(cursorBeforeClick.z, 0) << text(cursorBeforeClick);
}

}  // namespace
