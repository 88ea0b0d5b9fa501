/// Where the supply and the return side meet, drawn with the mouse: a pipe drawn from one main onto the other's is
/// joined as any pipe is, and "Prüfen" and the run name it; a root whose pair leaves from its back has no start.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/net/element_list.h"
#include "corelib/messages/frame.h"
#include "corelib/messages/message_list.h"
#include "netview/net_view.h"
#include "pipecalc/calc/calc_messages.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/calc/driver.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class Sides : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at the origin's south turned towards the east (or with `turn` west, away from its pair), its pair drawn
    /// east to x = 16 m, a radiator north of it joined by the connect mode, and, with `closed`, a stopper on each
    /// main's end.
    void drawNet(bool closed, std::int32_t turn = 2000) {
        view->startMode(pipecalc::RcMode_Root);
        level({0, supplyY, 0});
        click({0, supplyY, 0});
        doubleClick({0, supplyY, 0});
        moveTo({0, returnY, 0});
        click({0, returnY, 0});
        ASSERT_TRUE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation));
        // The turn: the side the root faces, where its pair is to leave.
        moveTo({turn, supplyY - 200, 0});
        click({turn, supplyY - 200, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        moveTo({8000, supplyY, 0});
        click({mainEnd, supplyY, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        placeRadiator({4000, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
            static_cast<pipecalc::RcElementsABC_t_*>(hk)->getRadiatorData()->Qbed = 1000;
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
            view->container().selected().add(hk->getId());
        view->zoomAll();
        view->startMode(pipecalc::RcMode_Connect);
        level({6000, supplyY, 0});
        moveTo({6000, supplyY, 0});
        click({6000, supplyY, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->container().selected().clear();
        if (closed)
            for (const ZqVectorLong_t_& p : {ZqVectorLong_t_{mainEnd, supplyY, 0}, {mainEnd, returnY, 0}})
                stopAt(p);
        view->zoomAll();
    }
    void stopAt(const ZqVectorLong_t_& p) {
        view->startMode(pipecalc::RcMode_Stopper);
        level(p);
        moveTo(p);
        click(p);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// A line of `mode` through `points`: the start reached by clicks along x and then along y, as "Bewegen in XYZ"
    /// takes the cursor from where it was, and fixed by a double click; a click at each further point, and a double
    /// click at the last that ends the chain. The pointer is steered by where the cursor stands, as a user steers it.
    void drawLine(std::int32_t mode, const std::vector<ZqVectorLong_t_>& points) {
        view->startMode(mode);
        const ZqVectorLong_t_ start = points.front();
        const ZqVectorLong_t_ from = view->container().currentMode()->getCur3d();
        level(from);
        for (const ZqVectorLong_t_& p : {ZqVectorLong_t_{start.x, from.y, start.z}, start}) {
            netview_tests::steerTo(*view, p);
            netview_tests::clickHere(*view);
            pause();
        }
        netview_tests::doubleClickHere(*view);
        for (std::size_t i = 1; i < points.size(); ++i) {
            pause();
            netview_tests::steerTo(*view, points[i]);
            netview_tests::clickHere(*view);
        }
        netview_tests::doubleClickHere(*view);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// Long enough that the next click is not taken for the second of a double click.
    static void pause() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2); }
    std::set<std::uint32_t> pipeIds() {
        std::set<std::uint32_t> ids;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            ids.insert(p->getId());
        return ids;
    }
    static std::set<std::uint32_t> named(const std::vector<corelib::CZqErrMsg>& messages, std::int32_t number) {
        std::set<std::uint32_t> ids;
        for (const corelib::CZqErrMsg& m : messages)
            if (m.m_lNum == number)
                ids.insert(std::uint32_t(pipecalc::calcMessageElement(m.m_lNum, m.m_colDbFieldList)));
        return ids;
    }

    static constexpr std::int32_t supplyY = -6000;
    static constexpr std::int32_t returnY = -6400;
    static constexpr std::int32_t mainEnd = 16000;
};

// A pipe drawn from a main onto the other side's, at its middle, a tee, a bend or its end, is joined there as the
// net's one kind of pipe joins any pipe: nothing refuses it. "Prüfen" and the run then find the loop it closes and
// name the pipe where the loop passes from the supply pipes to the return pipes. A pipe that keeps to its side's
// main joins and closes no loop.
TEST_F(Sides, APipeDrawnOntoTheOtherSidesMainIsJoinedAndNamedByCheckAndRunInBothMoveModes) {
    const ZqVectorLong_t_ supplyMiddle{12000, supplyY, 0};
    const ZqVectorLong_t_ returnMiddle{12000, returnY, 0};
    const ZqVectorLong_t_ supplyEnd{mainEnd, supplyY, 0};
    const ZqVectorLong_t_ returnEnd{mainEnd, returnY, 0};
    // The radiator's supply strand comes down at x = 3.6 m onto a tee of the supply main.
    const ZqVectorLong_t_ supplyTee{3600, supplyY, 0};
    struct Line {
        std::int32_t mode;
        std::vector<ZqVectorLong_t_> points;
    };
    enum Ends { Stopped, Open, ReturnTurned };  ///< the mains' ends: stoppers, free, the return turned by a bend
    struct Case {
        const char* what;
        Ends ends;
        Line line;
        bool crosses;  ///< the new pipes join the other side
    };
    const std::vector<Case> cases{
        {"supply pipe, supply main to return main",
         Stopped,
         {pipecalc::RcMode_PipeTo, {supplyMiddle, returnMiddle}},
         true},
        {"supply pipe, return main to supply main",
         Stopped,
         {pipecalc::RcMode_PipeTo, {returnMiddle, supplyMiddle}},
         true},
        {"return pipe, supply main to return main",
         Stopped,
         {pipecalc::RcMode_PipeBack, {supplyMiddle, returnMiddle}},
         true},
        {"return pipe, return main to supply main",
         Stopped,
         {pipecalc::RcMode_PipeBack, {returnMiddle, supplyMiddle}},
         true},
        {"double mode's supply pipe onto the return main",
         Stopped,
         {pipecalc::RcMode_Double, {supplyMiddle, returnMiddle}},
         true},
        {"return pipe from the return main onto the supply main's tee",
         Stopped,
         {pipecalc::RcMode_PipeBack,
          {{3000, returnY, 0}, {3000, returnY + 200, 0}, {3600, returnY + 200, 0}, supplyTee}},
         true},
        {"supply pipe from the supply main's end onto the return main's end",
         Open,
         {pipecalc::RcMode_PipeTo, {supplyEnd, {mainEnd + 1000, supplyY, 0}, {mainEnd + 1000, returnY, 0}, returnEnd}},
         true},
        {"supply pipe from the supply main's end onto the return main's bend",
         ReturnTurned,
         {pipecalc::RcMode_PipeTo, {supplyEnd, {mainEnd + 1000, supplyY, 0}, {mainEnd + 1000, returnY, 0}, returnEnd}},
         true},
        {"supply branch off the supply main",
         Stopped,
         {pipecalc::RcMode_PipeTo, {supplyMiddle, {12000, -3000, 0}}},
         false},
        {"return branch off the return main",
         Stopped,
         {pipecalc::RcMode_PipeBack, {returnMiddle, {12000, -9000, 0}}},
         false},
    };
    for (const std::int32_t move : {bldmodel::ZqMove_freeXY, bldmodel::ZqMove_XYZ})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (move == bldmodel::ZqMove_XYZ ? ", Bewegen in XYZ" : ", Frei in XY"));
            openView(QStringLiteral("net%1").arg(&c - cases.data()) + (move == bldmodel::ZqMove_XYZ ? "z" : "f"));
            drawNet(c.ends == Stopped);
            if (HasFatalFailure())
                return;
            view->setMoveModeOf(move);
            if (c.ends == ReturnTurned) {
                drawLine(pipecalc::RcMode_PipeBack, {returnEnd, {mainEnd, -8000, 0}});
                stopAt({mainEnd, -8000, 0});
            }
            const std::set<std::uint32_t> before = pipeIds();
            drawLine(c.line.mode, c.line.points);
            std::set<std::uint32_t> drawn;
            for (std::uint32_t id : pipeIds())
                if (!before.count(id))
                    drawn.insert(id);
            ASSERT_FALSE(drawn.empty());
            // The new pipes hang together with what they were drawn onto; a branch ends free, where it was drawn to.
            std::vector<ZqVectorLong_t_> free;
            for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
                if (drawn.count(p->getId()))
                    for (std::uint16_t n = 0; n < 2; ++n)
                        if (!p->open(n).hasNeighbour())
                            free.push_back(p->open(n).aPos);
            if (c.crosses) {
                EXPECT_TRUE(free.empty());
            } else {
                ASSERT_EQ(free.size(), 1u);
                EXPECT_EQ(free.front().y, c.line.points.back().y);
                stopAt(free.front());
            }
            for (const bool run : {false, true}) {
                SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
                const auto messages = messagesOf(run);
                if (c.crosses) {
                    EXPECT_EQ(named(messages, pipecalc::RCALC_IE_LOOP_ERROR).size(), 1u);
                    // Of the double mode's pipes only the supply pipe is drawn onto the return; the rest, where there
                    // are any, lie on the supply side.
                    const std::set<std::uint32_t> crossing = named(messages, pipecalc::RCALC_RW_LOCKED_ELEM);
                    ASSERT_EQ(crossing.size(), 1u);
                    EXPECT_TRUE(drawn.count(*crossing.begin())) << "names pipe " << *crossing.begin();
                } else {
                    for (const corelib::CZqErrMsg& m : messages)
                        EXPECT_NE(m.m_lNum, pipecalc::RCALC_IE_LOOP_ERROR);
                    EXPECT_TRUE(named(messages, pipecalc::RCALC_RW_LOCKED_ELEM).empty());
                }
            }
        }
    EXPECT_TRUE(pipecalc::calcMessageText(pipecalc::RCALC_RW_LOCKED_ELEM).contains(QStringLiteral("Vorlauf")));
    EXPECT_TRUE(pipecalc::calcMessageDescription(pipecalc::RCALC_IE_LOOP_ERROR)
                    .contains(QString::fromUtf8("Vorlauf und Rücklauf")));
}

// A root turned west when it was placed and its pair then drawn east: the pair joins the root's back, from which
// nothing is fed, and neither side has a start. The message has nothing to name; its help says what to look for.
TEST_F(Sides, ARootTurnedAwayFromItsPairGivesNoStartAndItsHelpTellsOfTheRootsSide) {
    for (const std::int32_t turn : {2000, -2000}) {
        SCOPED_TRACE(turn > 0 ? "turned towards the pair" : "turned away from it");
        openView(turn > 0 ? "towards" : "away");
        drawNet(true, turn);
        if (HasFatalFailure())
            return;
        const auto roots = all(pipecalc::RcElem_ROOT);
        ASSERT_EQ(roots.size(), 1u);
        // The supply point's front opening is 0, its back 2; the return point's 1 and 3.
        EXPECT_EQ(roots.front()->open(0).hasNeighbour(), turn > 0);
        EXPECT_EQ(roots.front()->open(2).hasNeighbour(), turn < 0);
        for (const bool run : {false, true}) {
            SCOPED_TRACE(run ? "Berechnen" : "Prüfen");
            const auto messages = messagesOf(run);
            const bool noStart = std::any_of(messages.begin(), messages.end(), [](const corelib::CZqErrMsg& m) {
                return m.m_lNum == pipecalc::RCALC_RE_NO_START_ELEM;
            });
            EXPECT_EQ(noStart, turn < 0);
        }
    }
    const QString help = pipecalc::calcMessageDescription(pipecalc::RCALC_RE_NO_START_ELEM);
    EXPECT_TRUE(help.contains(QStringLiteral("Pfeil")));
    EXPECT_TRUE(help.contains(QStringLiteral("Rückseite")));
}

}  // namespace
