// What a mode holds before it ends its step, a root waiting for its turn, as the user meets it: undo takes it back and
// redo brings it back, a save writes what is drawn, and the window knows there is something to lose. Also what the
// status line and the connect tell in the cases a user drawing by hand meets first.
#include "bldmodel/document/link_container.h"
#include "corelib/messages/message_list.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QFileInfo>

#include <sstream>

namespace {

using bldmodel::ZqDataContainer_t_;
using netview_tests::MouseVector;

class HeldStep : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root drawn as the user draws it in the plan: its start fixed by a double click, then the click at its other
    /// end. Placed in free space it waits for the click that turns it.
    void drawRootUnturned() {
        view->startMode(pipecalc::RcMode_Root);
        level({0, 0, 0});
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        moveTo({0, -400, 0});
        click({0, -400, 0});
        ASSERT_NE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0u);
        moveTo({-2000, -200, 0});
    }
    /// The net as it is stored, without what the mode shows.
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    /// The roots in the net, the one the mode shows as it waits included.
    std::size_t roots() {
        std::size_t n = 0;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            n += e->getKind() == std::uint32_t(pipecalc::RcElem_ROOT);
        return n;
    }
};

TEST_F(HeldStep, UndoTakesBackARootWaitingForItsTurnAndRedoBringsItBack) {
    drawRootUnturned();
    ASSERT_EQ(roots(), 1u) << "the root is drawn while it waits";
    view->undo();
    EXPECT_EQ(roots(), 0u);
    ASSERT_TRUE(view->container().canRedo()) << "the root taken back can be brought back";
    view->redo();
    EXPECT_EQ(roots(), 1u);
    EXPECT_TRUE(view->container().canUndo());
    // The mode starts anew after the step: a second root is drawn and turned as the first was.
    view->undo();
    EXPECT_EQ(roots(), 0u);
    drawRootUnturned();
    click({-2000, -200, 0});
    EXPECT_EQ(roots(), 1u);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
}

// After steps of its own the element waiting for its turn is still the latest change: undo takes back that alone,
// the pipe it sits on stays, and redo brings it back. A root turns about its axis, a pump along its pipe.
TEST_F(HeldStep, UndoAfterEarlierStepsTakesBackOnlyTheElementWaitingForItsTurn) {
    drawPipe({0, 4000, 0}, {8000, 4000, 0});
    const QByteArray onePipe = netBytes();
    drawRootUnturned();
    ASSERT_EQ(roots(), 1u);
    view->undo();
    EXPECT_EQ(roots(), 0u);
    EXPECT_EQ(netBytes(), onePipe) << "the pipe drawn before stays";
    view->redo();
    EXPECT_EQ(roots(), 1u) << "redo brings the root back";

    view->undo();
    ASSERT_EQ(netBytes(), onePipe);
    view->startMode(pipecalc::RcMode_Pump);
    level({4000, 4000, 0});
    moveTo({4000, 4000, 0});
    click({4000, 4000, 0});
    ASSERT_NE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0u);
    moveTo({6000, 4000, 0});
    view->undo();
    EXPECT_TRUE(all(pipecalc::RcElem_RP).empty());
    EXPECT_EQ(netBytes(), onePipe) << "the pipe the pump sat on stays whole";
    view->redo();
    ASSERT_EQ(all(pipecalc::RcElem_RP).size(), 1u) << "redo brings the pump back";
    EXPECT_GT(all(pipecalc::RcElem_RP).front()->getBase(0).x, 0) << "turned as it was shown";
}

}  // namespace

namespace {

// A new net has no point a help line could run from: the free mode tells where the cursor is, and a length only once
// a click has given it its start.
TEST_F(HeldStep, TheFreeModeOfANewNetTellsALengthOnlyAfterItsFirstClick) {
    QString shown;
    QObject::connect(view.get(), &netview::NetView::coordinates, [&](const QString& text) { shown = text; });
    view->startMode(bldmodel::ZqMode_Free);
    level({7200, 0, 0});
    moveTo({7200, 0, 0});
    moveTo({7200, 200, 0});
    EXPECT_FALSE(shown.contains(QStringLiteral("Länge"))) << shown.toStdString();
    EXPECT_TRUE(view->container().currentMode()->aReverse.isEmpty()) << "no help line from the origin";
    click({7200, 200, 0});
    moveTo({7200, 600, 0});
    EXPECT_TRUE(shown.contains(QStringLiteral("Länge 0,20 m"))) << shown.toStdString();
    EXPECT_FALSE(view->container().currentMode()->aReverse.isEmpty()) << "the help line from the click";
}

// The connect joins plain radiators and consumers; a special radiator gets its pair from its valve. Selected alone it
// is named with that reason, as it is beside others, not told of as if nothing open were selected; its valve chosen
// alone, or with it, names it as well, once.
TEST_F(HeldStep, AConnectOfASpecialRadiatorAloneNamesItWithTheReason) {
    for (const std::uint32_t chosen :
         {std::uint32_t(pipecalc::RcElem_RHKE), std::uint32_t(pipecalc::RcElem_RVEE), 0u}) {
        SCOPED_TRACE(chosen == pipecalc::RcElem_RHKE ? "body" : chosen == pipecalc::RcElem_RVEE ? "valve" : "both");
        openView(QString("special %1").arg(chosen));
        link().pEvents = &events;
        nothingToConnect = 0;
        placeSpecialRadiator();
        view->startMode(bldmodel::ZqMode_Free);
        std::vector<corelib::CZqErrMsg> messages;
        events.connected = [&](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
        const auto special = all(pipecalc::RcElem_RHKE);
        const auto valve = all(pipecalc::RcElem_RVEE);
        ASSERT_EQ(special.size(), 1u);
        ASSERT_EQ(valve.size(), 1u);
        if (chosen != pipecalc::RcElem_RVEE)
            view->container().selected().add(special[0]->getId());
        if (chosen != pipecalc::RcElem_RHKE)
            view->container().selected().add(valve[0]->getId());
        view->startMode(pipecalc::RcMode_Connect);
        moveTo({5000, -6000, 0});
        EXPECT_EQ(nothingToConnect, 0);
        ASSERT_EQ(messages.size(), 1u);
        ASSERT_EQ(messages[0].m_colDbFieldList.size(), 2u);
        EXPECT_EQ(messages[0].m_colDbFieldList[0].toInt(), std::int32_t(special[0]->getId()));
        EXPECT_EQ(messages[0].m_colDbFieldList[1].toString().toStdString(),
                  "ein Sonderheizkörper wird nicht automatisch angeschlossen");
        EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Select);
    }
}

// A special radiator whose valve sits on a main between two tees is joined: the connect passes over it as over a
// joined radiator, and selected alone it is told of as nothing open to connect. Its body's openings are free all the
// same, since the valve carries it in the net.
TEST_F(HeldStep, AConnectPassesOverASpecialRadiatorWhoseValveIsJoined) {
    drawPipe({-4000, 0, 0}, {8000, 0, 0});
    drawPipe({-3000, 0, 0}, {-3000, 2000, 0});
    drawPipe({6000, 0, 0}, {6000, 2000, 0});
    placeSpecialRadiator();
    view->startMode(bldmodel::ZqMode_Free);
    const auto valves = all(pipecalc::RcElem_RVEE);
    ASSERT_EQ(valves.size(), 1u);
    ASSERT_TRUE(valves[0]->open(0).pNeighbour && valves[0]->open(1).pNeighbour) << "the valve sits on the main";
    bool told = false;
    events.connected = [&](const corelib::CZqErrList&) { told = true; };
    const auto special = all(pipecalc::RcElem_RHKE);
    ASSERT_EQ(special.size(), 1u);
    view->container().selected().add(special[0]->getId());
    view->startMode(pipecalc::RcMode_Connect);
    moveTo({5000, -6000, 0});
    EXPECT_FALSE(told);
    EXPECT_EQ(nothingToConnect, 1);
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Select);
}

}  // namespace
