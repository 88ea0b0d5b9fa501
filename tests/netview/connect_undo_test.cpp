/// Undo after a special radiator and a connect: each is one step of its own, ended by its last click, whatever it
/// joined, passed over or failed on, so that one undo takes back the connect's pipes and leaves the special radiator
/// placed by the pointer just before it.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "corelib/messages/message_list.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/net_modes.h"
#include "platform/core/error.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using corelib::ZqVectorLong_t_;

/// 2000 internal units make a metre.
constexpr std::int32_t metre = 2000;

class ConnectUndo : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        listen();
    }
    void listen() {
        link().pEvents = &events;
        events.connected = [this](const corelib::CZqErrList& list) {
            messages = list.m_colErrMsg;
            ++connects;
        };
    }

    /// A supply main 3 m south of the radiators' line, from `x` to 8 m, and its return beside it.
    void drawMainSouth(std::int32_t x) {
        view->startMode(pipecalc::RcMode_Double);
        click({x, -3 * metre, 0});
        doubleClick({x, -3 * metre, 0});
        moveTo({8 * metre, -3 * metre, 0});
        click({8 * metre, -3 * metre, 0});
        moveTo({8 * metre + 600, -3 * metre - 800, 0});
        click({8 * metre + 600, -3 * metre - 800, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// A special radiator placed by all its clicks: start, length and the double click that fixes it.
    void placeSpecialRadiator(const ZqVectorLong_t_& at, const ZqVectorLong_t_& along) {
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, at, along);
    }
    /// The connect's click on the supply main.
    void clickMain(const ZqVectorLong_t_& at) {
        level(at);
        moveTo(at);
        click(at);
    }
    std::size_t count(std::int32_t kind) { return all(kind).size(); }
    std::size_t steps() { return view->container().undoStack().getCount(); }
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }

    std::vector<corelib::CZqErrMsg> messages;
    int connects = 0;
};

TEST_F(ConnectUndo, APartialConnectIsOneStepAndItsUndoLeavesTheSpecialRadiatorPlacedBefore) {
    const auto radiators = [this](std::initializer_list<ZqVectorLong_t_> at) {
        for (const ZqVectorLong_t_& p : at) {
            placeRadiator(p, {metre, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
    };
    struct Case {
        const char* what;
        std::function<void()> before;    ///< the net and what is done before the special radiator
        ZqVectorLong_t_ special, along;  ///< the special radiator's start and drag
        std::function<void()> choose;    ///< what is done after it, up to the connect
    };
    const Case cases[] = {
        {"a radiator past the main's end, taken with the special radiator by a rectangle",
         [&] {
             radiators({{2 * metre, 0, 0}, {12 * metre, 0, 0}});
         },
         {5 * metre, 0, 0},
         {metre, 0, 0},
         [&] {
             selectRectangle({14 * metre, metre, 0}, {metre, -metre, 0});
             view->startNetMode(pipecalc::RcMode_Connect, false);
         }},
        {"the selection made before the special radiator, kept when the connect asks",
         [&] {
             radiators({{2 * metre, 0, 0}, {12 * metre, 0, 0}});
             selectRectangle({14 * metre, metre, 0}, {metre, -metre, 0});
         },
         {5 * metre, metre, 0},
         {metre, 0, 0},
         [&] {
             dialogs.answer = false;
             view->startNetMode(pipecalc::RcMode_Connect, false);
         }},
        {"the special radiator's valve on the supply main",
         [&] {
             radiators({{2 * metre, 0, 0}, {12 * metre, 0, 0}});
         },
         {5 * metre, -3 * metre, 0},
         {0, metre, 0},
         [&] {
             selectRectangle({14 * metre, metre, 0}, {metre, -metre, 0});
             view->startNetMode(pipecalc::RcMode_Connect, false);
         }},
        {"a radiator behind another one, whose pair would cross the first one's",
         [&] {
             radiators({{2 * metre, -3 * metre / 2, 0}, {2 * metre, 0, 0}});
         },
         {5 * metre, 0, 0},
         {metre, 0, 0},
         [&] {
             selectRectangle({7 * metre, metre, 0}, {metre, -2 * metre, 0});
             view->startNetMode(pipecalc::RcMode_Connect, false);
         }},
        {"the timed save due at the connect and answered yes",
         [&] {
             radiators({{2 * metre, 0, 0}, {12 * metre, 0, 0}});
         },
         {5 * metre, 0, 0},
         {metre, 0, 0},
         [&] {
             selectRectangle({14 * metre, metre, 0}, {metre, -metre, 0});
             view->container().setFlag(bldmodel::ZqDataContainer_t_::TimedSaveDue);
             dialogs.answer = true;
             view->startNetMode(pipecalc::RcMode_Connect, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        listen();
        messages.clear();
        connects = 0;
        drawMainSouth(0);
        view->zoomAll();
        c.before();

        const std::size_t beforeSpecial = steps();
        placeSpecialRadiator(c.special, c.along);
        ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u);
        // Its last click ends its step: nothing of it waits for the next action.
        EXPECT_EQ(steps(), beforeSpecial + 1);
        EXPECT_TRUE(view->container().currentMode()->pSaveReverse->isEmpty());
        const QByteArray withSpecial = netBytes();
        const std::size_t pipesBefore = count(pipecalc::RcElem_RR);

        c.choose();
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Connect);
        const std::size_t beforeConnect = steps();
        clickMain({4 * metre, -3 * metre, 0});
        ASSERT_EQ(connects, 1);
        ASSERT_FALSE(messages.empty()) << "a consumer is not joined";
        ASSERT_GT(count(pipecalc::RcElem_RR), pipesBefore) << "another one is";
        EXPECT_EQ(steps(), beforeConnect + 1) << "the connect is one step";
        const QByteArray connected = netBytes();

        view->undo();
        EXPECT_EQ(netBytes(), withSpecial) << "the undo takes back the connect's pipes, and nothing before them";
        view->redo();
        EXPECT_EQ(netBytes(), connected) << "the redo brings them back as they were";
        view->undo();
        view->undo();
        EXPECT_EQ(count(pipecalc::RcElem_RHKE), 0u) << "the next undo takes back the special radiator";
        dialogs.answer = false;
    }
}

/// The connect mode with an error raised by the view's taking back of the trial pair, at the `failAt`-th time after
/// the click: an error that the mode did not foresee, half-way through.
class FailingConnect : public pipecalc::RcModeConnect_t_ {
public:
    FailingConnect(bldmodel::ZqDataContainer_t_& container, int failAt)
        : RcModeConnect_t_(container), nFailAt(failAt) {}
    void setWork(bool bDown) override {
        bClicked = bClicked || bDown;
        RcModeConnect_t_::setWork(bDown);
    }
    void undraw() override {
        if (bClicked && nFailAt > 0 && --nFailAt == 0)
            throw core::Error(core::errc::application, QStringLiteral("Fehler beim Anschließen"));
        RcModeConnect_t_::undraw();
    }

private:
    bool bClicked = false;
    int nFailAt;
};

TEST_F(ConnectUndo, AConnectThatFailsHalfWayKeepsWhatItLaidAsOneStepOfItsOwn) {
    drawMainSouth(0);
    view->zoomAll();
    for (std::int32_t x : {2 * metre, 6 * metre}) {
        placeRadiator({x, 0, 0}, {metre, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    placeSpecialRadiator({4 * metre, metre, 0}, {metre, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u);
    const QByteArray withSpecial = netBytes();
    const std::size_t pipesBefore = count(pipecalc::RcElem_RR);
    const std::size_t stepsBefore = steps();
    selectRectangle({8 * metre, metre / 2, 0}, {metre, -metre, 0});
    QSignalSpy errors(view.get(), &netview::NetView::errorRaised);

    // The first radiator is joined, its return bridging the supply main after the trial of the straight pair; the
    // trial pair of the second, the fourth trial taken back after the click, is taken back with an error.
    view->container().currentMode()->setNewMode(new FailingConnect(view->container(), 4), true);
    clickMain({4 * metre, -3 * metre, 0});
    ASSERT_EQ(errors.count(), 1) << "the error is shown";
    EXPECT_EQ(connects, 0) << "and no word of a connect that went through follows it";
    const std::size_t laid = count(pipecalc::RcElem_RR);
    ASSERT_GT(laid, pipesBefore) << "the first radiator was joined";
    EXPECT_EQ(steps(), stepsBefore + 1) << "what the connect laid is its step";
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    const QByteArray connected = netBytes();

    // The pointer goes on, the user leaves with Escape: nothing more is laid, nothing taken away.
    moveTo({5 * metre, -2 * metre, 0});
    moveTo({4 * metre, -3 * metre, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(netBytes(), connected);

    view->undo();
    EXPECT_EQ(netBytes(), withSpecial) << "one undo takes back the connect's pipes and leaves the special radiator";
    view->redo();
    EXPECT_EQ(netBytes(), connected);
}

/// The special radiator's mode with an error raised as the body is made for the placing that the fixing double click
/// commits, once its valve is placed for good.
class FailingSpecialRadiator : public pipecalc::RcModeSpecial_Radiator_t_ {
public:
    using RcModeSpecial_Radiator_t_::RcModeSpecial_Radiator_t_;
    pipecalc::RcCubeConsumer* createConsumer() override {
        if (bFixing && ++nMade == 2 && !bFailed) {
            bFailed = true;
            throw core::Error(core::errc::application, QStringLiteral("Fehler beim Platzieren"));
        }
        return RcModeSpecial_Radiator_t_::createConsumer();
    }
    void doubleClick() override {
        bFixing = nCounter == 3;
        nMade = 0;
        RcModeSpecial_Radiator_t_::doubleClick();
        bFixing = false;
    }

private:
    bool bFixing = false;
    bool bFailed = false;
    int nMade = 0;
};

TEST_F(ConnectUndo, ASpecialRadiatorWhosePlacingFailsLeavesNothingOfItAndIsPlacedByTheNextDoubleClick) {
    drawMainSouth(0);
    view->zoomAll();
    const QByteArray before = netBytes();
    const std::size_t stepsBefore = steps();
    QSignalSpy errors(view.get(), &netview::NetView::errorRaised);
    view->container().currentMode()->setNewMode(new FailingSpecialRadiator(view->container()), true);
    const ZqVectorLong_t_ at(4 * metre, 0, 0), along(metre, 0, 0);
    netview_tests::dragBodyClicks(*view, at, along);
    ASSERT_EQ(errors.count(), 1) << "the error is shown";
    EXPECT_EQ(count(pipecalc::RcElem_RVEE), 0u) << "no valve stays without its body";
    EXPECT_EQ(netBytes(), before);
    EXPECT_EQ(steps(), stepsBefore);

    // The body is still at the pointer: the next double click places it, valve and all, as one step.
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    moveTo(at + along);
    doubleClick(at + along);
    EXPECT_EQ(count(pipecalc::RcElem_RVEE), 1u);
    EXPECT_EQ(count(pipecalc::RcElem_RHKE), 1u);
    EXPECT_EQ(steps(), stepsBefore + 1);
    view->undo();
    EXPECT_EQ(netBytes(), before);
}

}  // namespace
