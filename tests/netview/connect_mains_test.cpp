/// The connect mode against a main pair in each of the four directions, with its return on either side of the
/// supply: a radiator placed beside the main, selected and joined by a click on the supply main, ends both of its
/// strands on the mains.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "corelib/messages/message_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/vdi/calc_errors.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

struct MainCase {
    const char* name;
    ZqVectorLong_t_ from, to;    ///< the supply main
    ZqVectorLong_t_ returnSide;  ///< where the pointer shows the return's side
    ZqVectorLong_t_ clickAt;     ///< on the supply main
};

class ConnectMains : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void drawMain(const MainCase& c) {
        view->startMode(pipecalc::RcMode_Double);
        level(c.from);
        click(c.from);
        doubleClick(c.from);
        moveTo(c.to);
        click(c.to);
        moveTo(c.returnSide);
        click(c.returnSide);
        view->startMode(bldmodel::ZqMode_Free);
    }

    /// Where the strand from the radiator's opening ends, or nothing when it does not end open.
    static bool endsOpen(ZqElementsABC_t_* hk, std::uint16_t n) {
        ZqElementsABC_t_* e = hk->open(n).pNeighbour;
        if (!e)
            return true;
        std::uint16_t open = e->getOpenNumberOf(hk->getId());
        return pipecalc::RcModeConnect_t_::followStrand(e, open);
    }
};

TEST_F(ConnectMains, ARadiatorIsJoinedToAMainInEachDirectionWithItsReturnOnEitherSide) {
    // The radiator lies at (-2.0; 0.2) m, dragged to (-1.2; 0.2) m. The west-east mains run 1.3 m north or south
    // of it, the north-south ones 3 m east of it.
    const ZqVectorLong_t_ radiator(-2 * metre, 400, 0);
    const ZqVectorLong_t_ along(8 * metre / 10, 0, 0);
    const std::int32_t y = 3000, x = 3 * metre;
    const MainCase cases[] = {
        {"to the east, return north",
         {-4 * metre, y, 0},
         {4 * metre, y, 0},
         {4 * metre + 600, y + 600, 0},
         {-4400, y, 0}},
        {"to the east, return south",
         {-4 * metre, y, 0},
         {4 * metre, y, 0},
         {4 * metre + 600, y - 600, 0},
         {-4400, y, 0}},
        {"to the west, return north",
         {4 * metre, y, 0},
         {-4 * metre, y, 0},
         {-4 * metre - 600, y + 600, 0},
         {-4400, y, 0}},
        {"to the west, return south",
         {4 * metre, y, 0},
         {-4 * metre, y, 0},
         {-4 * metre - 600, y - 600, 0},
         {-4400, y, 0}},
        {"south of it, to the east",
         {-4 * metre, -y, 0},
         {4 * metre, -y, 0},
         {4 * metre + 600, -y - 600, 0},
         {-4400, -y, 0}},
        {"to the north, return east",
         {x, -4 * metre, 0},
         {x, 4 * metre, 0},
         {x + 600, 4 * metre + 600, 0},
         {x, 800, 0}},
        {"to the north, return west",
         {x, -4 * metre, 0},
         {x, 4 * metre, 0},
         {x - 600, 4 * metre + 600, 0},
         {x, 800, 0}},
        {"to the south, return east",
         {x, 4 * metre, 0},
         {x, -4 * metre, 0},
         {x + 600, -4 * metre - 600, 0},
         {x, 800, 0}},
        {"to the south, return west",
         {x, 4 * metre, 0},
         {x, -4 * metre, 0},
         {x - 600, -4 * metre - 600, 0},
         {x, 800, 0}},
    };
    int net = 0;
    for (const MainCase& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net%1").arg(++net));
        link().pEvents = &events;
        std::vector<corelib::CZqErrMsg> messages;
        bool told = false;
        events.connected = [&](const corelib::CZqErrList& list) {
            told = true;
            messages = list.m_colErrMsg;
        };
        drawMain(c);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u);
        view->zoomAll();
        placeRadiator(radiator, along);
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        ZqElementsABC_t_* hk = radiators.front();
        ASSERT_TRUE(endsOpen(hk, 0) && endsOpen(hk, 1));

        view->container().selected().add(hk->getId());
        view->startMode(pipecalc::RcMode_Connect);
        level(c.clickAt);
        moveTo(c.clickAt);
        click(c.clickAt);
        EXPECT_TRUE(told);
        for (const corelib::CZqErrMsg& m : messages)
            ADD_FAILURE() << "message " << m.m_lNum << ": "
                          << (m.m_colDbFieldList.size() > 1 ? m.m_colDbFieldList[1].toString().toStdString() : "");
        EXPECT_FALSE(endsOpen(hk, 0)) << "the supply strand reaches the supply main";
        EXPECT_FALSE(endsOpen(hk, 1)) << "the return strand reaches the return main";
        EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    }
}

TEST_F(ConnectMains, TheUsersStepsFromARootJoinTheRadiatorWhicheverWayTheMainWasDrawn) {
    // A root with its main pair west-east or east-west, drawn out from the root or back to it; a radiator placed
    // in free space at (-2.0; 0.2) m and dragged to (-1.2; 0.2) m; Escape; chosen with a click in the select mode;
    // joined by a click on the supply main at (-2.2; 1.5) m, west of the radiator.
    struct RootCase {
        const char* name;
        ZqVectorLong_t_ root, along, side;  ///< where the root stands, the main's way, the return's side
        bool back;                          ///< the main is drawn from its far end back to the root
    };
    const std::int32_t y = 3 * metre / 2;
    const RootCase cases[] = {
        {"out to the east, return north", {-3 * metre, y, 0}, {6 * metre, 0, 0}, {0, metre / 5, 0}, false},
        {"out to the east, return south", {-3 * metre, y, 0}, {6 * metre, 0, 0}, {0, -metre / 5, 0}, false},
        {"out to the west, return north", {3 * metre, y, 0}, {-6 * metre, 0, 0}, {0, metre / 5, 0}, false},
        {"out to the west, return south", {3 * metre, y, 0}, {-6 * metre, 0, 0}, {0, -metre / 5, 0}, false},
        {"back from the east, return north", {-3 * metre, y, 0}, {6 * metre, 0, 0}, {0, metre / 5, 0}, true},
        {"back from the west, return south", {3 * metre, y, 0}, {-6 * metre, 0, 0}, {0, -metre / 5, 0}, true},
    };
    const ZqVectorLong_t_ at(-2 * metre, metre / 10 * 2, 0);
    const ZqVectorLong_t_ to(-12 * metre / 10, metre / 10 * 2, 0);
    const ZqVectorLong_t_ clickAt(-22 * metre / 10, y, 0);
    int net = 0;
    for (const RootCase& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("root%1").arg(++net));
        link().pEvents = &events;
        std::vector<corelib::CZqErrMsg> messages;
        events.connected = [&](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };

        view->startMode(pipecalc::RcMode_Root);
        level(c.root);
        click(c.root);
        doubleClick(c.root);
        click(c.root + c.side);
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation))
            click(c.root + c.along / 6 + c.side / 2);
        if (c.back) {
            view->startMode(bldmodel::ZqMode_Free);
            view->startMode(pipecalc::RcMode_Double);
            level(c.root + c.along);
            click(c.root + c.along);
            doubleClick(c.root + c.along);
            moveTo(c.root + c.along / 2);
            click(c.root);
            doubleClick(c.root);
        } else {
            moveTo(c.root + c.along / 2);
            click(c.root + c.along);
            doubleClick(c.root + c.along);
        }
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "the main pair";

        placeRadiator(at, to - at);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        ZqElementsABC_t_* hk = radiators.front();
        view->startMode(bldmodel::ZqMode_Select);
        level(at + (to - at) / 2);
        click(at + (to - at) / 2);
        ASSERT_TRUE(view->container().selected().isInList(hk->getId()));

        view->startMode(pipecalc::RcMode_Connect);
        level(clickAt);
        moveTo(clickAt);
        click(clickAt);
        for (const corelib::CZqErrMsg& m : messages)
            ADD_FAILURE() << "message " << m.m_lNum << ": "
                          << (m.m_colDbFieldList.size() > 1 ? m.m_colDbFieldList[1].toString().toStdString() : "");
        EXPECT_FALSE(endsOpen(hk, 0)) << "the supply strand reaches the supply main";
        EXPECT_FALSE(endsOpen(hk, 1)) << "the return strand reaches the return main";
    }
}

}  // namespace
