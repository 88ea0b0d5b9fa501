/// The editing modes driven with the mouse: consumers with their connection pipes and valves, refused drags, the
/// connect mode with strands that run back into their own radiator, and pipes drawn end to end.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/transform_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "corelib/messages/message_list.h"
#include "datalink/source/datasource.h"
#include "netview/mask_form.h"
#include "netview/net_view.h"
#include "netview/palette.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/connect_mode.h"
#include "pipecalc/modes/consumer_modes.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"
#include "pipecalc/vdi/calc_errors.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <QCursor>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

namespace {

using namespace netview;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorFloat_t_;
using corelib::ZqVectorLong_t_;
using pipecalc::RcModeConsumer_t_;

TEST(ConsumerSize, AValueThatIsNotPositiveTakesTheDefaultBody) {
    EXPECT_EQ(RcModeConsumer_t_::givenSize(0, 0, -5), ZqVectorFloat_t_(2.0F, 0.1F, 0.5F));
    EXPECT_EQ(RcModeConsumer_t_::givenSize(1200, 60, 900), ZqVectorFloat_t_(1.2F, 0.06F, 0.9F));
}

/// A strand through a pipe, a valve and a pipe that comes back into the radiator it left.
TEST(ConnectStrand, AStrandThatComesBackIntoItsRadiatorEndsAndIsNotOpen) {
    pipecalc::RcRHK_t_ hk;
    pipecalc::RcRR_t_ a, b;
    pipecalc::RcRGLA_t_ joint;
    hk.setId(1);
    a.setId(2);
    joint.setId(3);
    b.setId(4);
    const auto link = [](ZqElementsABC_t_& x, std::uint16_t xo, ZqElementsABC_t_& y, std::uint16_t yo) {
        x.open(xo).setNeighbour(&y);
        y.open(yo).setNeighbour(&x);
    };
    link(hk, 0, a, 0);
    link(a, 1, joint, 0);
    link(joint, 1, b, 0);
    link(b, 1, hk, 1);
    ZqElementsABC_t_* end = &a;
    std::uint16_t open = 0;
    bool looped = false;
    EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(end, open, &looped));
    EXPECT_TRUE(looped);

    // Opened behind the joint, the same strand ends free at the joint.
    joint.open(1).resetNeighbour();
    b.open(0).resetNeighbour();
    end = &a;
    open = 0;
    looped = false;
    EXPECT_TRUE(pipecalc::RcModeConnect_t_::followStrand(end, open, &looped));
    EXPECT_EQ(end, &joint);
    EXPECT_EQ(open, 1);
    EXPECT_FALSE(looped);
}

/// Answers the turn dialog as told and counts its questions; the other questions are recorded by the base.
struct TurnDialogs : netview_tests::ScriptedDialogs {
    bool askRotateMirror(bldmodel::ZqRotateMirror_t_& values) override {
        ++turns;
        offeredMirror = values.bMirrorPossible;
        values = turn;
        return confirm;
    }
    bool allowRootChange() override { return true; }

    bldmodel::ZqRotateMirror_t_ turn;
    bool confirm = true;
    bool offeredMirror = false;
    int turns = 0;
};

class DrawnModes : public netview_tests::MouseNet<TurnDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        if (HasFatalFailure())
            return;
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
        events.connected = [this](const corelib::CZqErrList& list) { messages = list.m_colErrMsg; };
    }

    /// A pair drawn from the origin 4 m along x, with the pointer on the side of its return: the mode now asks
    /// where the return goes.
    void pairToItsReturnSide() {
        view->startMode(pipecalc::RcMode_Double);
        level({0, 0, 0});
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        moveTo({4000, 0, 0});
        click({4000, 0, 0});
        moveTo({4000, -1000, 0});
    }

    /// Mouse events at a pixel of the view, with the pointer put there as a real pointer would be.
    void sendAt(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent e(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    void moveAt(QPoint at) { sendAt(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void pressAt(QPoint at) {
        sendAt(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        sendAt(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void doubleClickAt(QPoint at) {
        pressAt(at);
        sendAt(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        sendAt(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    /// A root started at the pixel and fixed there, then its side click 30 px below; the root waits for its turn.
    /// Answers the side click's pixel.
    QPoint sideClickedRoot(QPoint root) {
        view->startNetMode(pipecalc::RcMode_Root, false);
        moveAt(root + QPoint(1, 0));
        moveAt(root);
        pressAt(root);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClickAt(root);
        for (int dy : {10, 20, 30})
            moveAt(root + QPoint(0, dy));
        const QPoint side = root + QPoint(0, 30);
        pressAt(side);
        return side;
    }
    std::size_t count(std::int32_t kind) { return all(kind).size(); }
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    QString hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status;
    }

    /// A supply main and its return 3 m south of the radiators, started at `x` and drawn towards `towards`.
    void drawMainSouth(std::int32_t x, std::int32_t towards) {
        view->startMode(pipecalc::RcMode_Double);
        click({x, -6000, 0});
        doubleClick({x, -6000, 0});
        moveTo({towards, -6000, 0});
        click({16000, -6000, 0});
        moveTo({16000 + 600, -6000 - 800, 0});
        click({16000 + 600, -6000 - 800, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }

    /// Grabs the selection at `grip`, drags it to `to` and fixes it there.
    void transform(std::int32_t mode, const ZqVectorLong_t_& grip, const ZqVectorLong_t_& to) {
        view->startMode(mode);
        level(grip);
        click(grip);
        moveTo(to);
        click(to);
        doubleClick(to);
    }
    std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> pipeEnds() {
        std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>> out;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            out.emplace_back(p->open(0).aPos, p->open(1).aPos);
        return out;
    }

    static inline int beeps = 0;
    std::vector<corelib::CZqErrMsg> messages;
};

TEST_F(DrawnModes, TheFormOfARadiatorsValveNamesItsRadiatorBeforeAnyCalculation) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    const std::uint32_t radiator = all(pipecalc::RcElem_RHK).front()->getId();
    std::vector<std::int32_t> supplyAndReturn;
    for (ZqElementsABC_t_* v : all(pipecalc::RcElem_RVE)) {
        auto common = netview::makeMaskSource(8);
        auto specific = netview::makeMaskSource(38);
        bldmodel::ZqMaskPair_t_ pair{common.get(), specific.get()};
        // The valve finds the pipe it sits on by the drawing: no calculation has linked the net yet.
        ASSERT_NO_THROW(v->copyMaskData(&view->container(), &pair, true, 0, nullptr));
        EXPECT_EQ(specific->VA(1, 0), core::Variant(std::int32_t(radiator)));
        supplyAndReturn.push_back(specific->VA(2, 0).toInt());
        supplyAndReturn.push_back(specific->VA(3, 0).toInt());
    }
    ASSERT_EQ(supplyAndReturn.size(), 4u);
    EXPECT_EQ(supplyAndReturn[0], supplyAndReturn[2]) << "both valves name the same pair";
    EXPECT_NE(supplyAndReturn[0], supplyAndReturn[1]);
}

TEST_F(DrawnModes, AGroupCopyIntoARadiatorTakesBackWhatItsValvesWereHandedInTheSameStep) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    const std::uint32_t radiator = all(pipecalc::RcElem_RHK).front()->getId();
    const auto buildings = [&] {
        QStringList out;
        for (std::int32_t kind : {pipecalc::RcElem_RHK, pipecalc::RcElem_RVE})
            for (ZqElementsABC_t_* e : all(kind))
                out << static_cast<pipecalc::RcElementsABC_t_*>(e)->roomNumber.Buil.text().trimmed();
        return out;
    };
    ASSERT_EQ(buildings(), QStringList({"", "", ""}));
    auto common = netview::makeMaskSource(8);
    auto specific = netview::makeMaskSource(38);
    common->setVA(0, 0, core::Variant(QStringLiteral("B9")));
    bldmodel::ZqMaskPair_t_ pair{common.get(), specific.get()};
    dialogs.answer = true;
    link().groupData(radiator, &pair, 0xFFFF, {0}, {"Gebäude"}, false);
    EXPECT_EQ(buildings(), QStringList({"B9", "B9", "B9"})) << "the radiator hands its room to its valves";
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(buildings(), QStringList({"", "", ""})) << "one step takes all three back";
}

TEST_F(DrawnModes, ARadiatorDraggedSidewaysGetsItsConnectionPipesAndTwoValves) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    auto* hk = static_cast<pipecalc::RcRHK_t_*>(all(pipecalc::RcElem_RHK).front());
    EXPECT_EQ(hk->CubeSize, ZqVectorLong_t_(2000, 200, 1000)) << "1 m as dragged, depth and height of the layout";
    EXPECT_EQ(hk->getBase(0), ZqVectorFloat_t_(1, 0, 0));
    // The default layout has both connections on the left: supply 0.5 m, return 0.4 m above the start.
    EXPECT_EQ(hk->open(0).aPos, ZqVectorLong_t_(0, 0, 1000));
    EXPECT_EQ(hk->open(1).aPos, ZqVectorLong_t_(0, 0, 800));
    EXPECT_TRUE(hk->open(0).hasNeighbour());
    EXPECT_TRUE(hk->open(1).hasNeighbour());

    const auto valves = all(pipecalc::RcElem_RVE);
    ASSERT_EQ(valves.size(), 2u);
    std::vector<std::int32_t> kinds;
    for (ZqElementsABC_t_* v : valves)
        kinds.push_back(static_cast<pipecalc::RcRVE_t_*>(v)->getValveData(0)->typ);
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<std::int32_t>{pipecalc::RcVdiVentType_Therm, pipecalc::RcVdiVentType_Verschr}));
    // Both valves hang in the same plane, a tenth of a metre out from the body.
    for (ZqElementsABC_t_* v : valves)
        EXPECT_EQ(v->open(0).aPos.x, -100);
    // Connection pipes and the pair down to the start's height.
    EXPECT_EQ(count(pipecalc::RcElem_RR), 4u);
    bool reachesStartHeight = false;
    for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
        reachesStartHeight = reachesStartHeight || p->open(1).aPos.z == 0;
    EXPECT_TRUE(reachesStartHeight);
    // Placed in free space, the strand goes on in the pair mode.
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);

    // The whole radiator is one step.
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RHK), 0u);
    EXPECT_EQ(count(pipecalc::RcElem_RR), 0u);
}

// Right after the double click the pointer rests on the fixed start and has shown no place yet: the line tells how
// to go on. Once the pointer has been elsewhere, the start would give a pipe of no length: refused, and a click there
// beeps, at rest as well as after the pointer came back.
TEST_F(DrawnModes, APipeOfNoLengthOnTheFixedStartIsRefusedOnceThePointerComesBackAndAClickThereBeeps) {
    view->startMode(pipecalc::RcMode_PipeTo);
    QSignalSpy status(view.get(), &NetView::statusText);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
    ASSERT_EQ(mode->nCounter, 2) << "the start is fixed";
    EXPECT_FALSE(mode->isRedMouse());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), hintText(bldmodel::ZqUserInfo_K_pipeObject_DK_restart));
    int before = beeps;
    click({0, 0, 0});
    EXPECT_EQ(beeps, before + 1);
    EXPECT_TRUE(all(pipecalc::RcElem_RR).empty());
    moveTo({3000, 0, 0});
    EXPECT_FALSE(mode->isRedMouse());
    EXPECT_EQ(status.last().at(0).toString(), hintText(bldmodel::ZqUserInfo_K_pipeObject_DK_restart));
    moveTo({0, 0, 0});
    EXPECT_TRUE(mode->isRedMouse());
    EXPECT_EQ(status.last().at(0).toString(), hintText(bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart));
    before = beeps;
    click({0, 0, 0});
    EXPECT_EQ(beeps, before + 1);
    EXPECT_TRUE(all(pipecalc::RcElem_RR).empty());
    view->startMode(bldmodel::ZqMode_Free);
}

TEST_F(DrawnModes, RefusedDragsShowTheirHintAndLeaveTheNetAsItWas) {
    const QByteArray before = netBytes();
    auto& conditions = link().startData.consumerConditions[pipecalc::ConsumerType_Hk];

    struct Probe : pipecalc::RcModeRadiator_t_ {
        using RcModeRadiator_t_::RcModeRadiator_t_;
        bool drag(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to) {
            vBoxStart = from;
            vBoxEnd = to;
            return placeConsumer(false);
        }
    };
    struct Case {
        const char* what;
        ZqVectorLong_t_ along;
        bool sameConnection;
        std::int32_t hint;
    };
    const Case cases[] = {
        {"no drag", {0, 0, 0}, false, bldmodel::ZqUserInfo_rotationFalse},
        {"a vertical drag", {0, 0, 2000}, false, bldmodel::ZqUserInfo_rotationFalse},
        {"an upward slant", {2000, 0, 400}, false, bldmodel::ZqUserInfo_rotationFalse},
        {"both connections on one point", {2000, 0, 0}, true, pipecalc::RcUserInfo_Hk_same_con},
    };
    auto& used = conditions.aList[std::size_t(conditions.lUseConsumer)];
    const pipecalc::RcConsumerCondition_t_ kept = used;
    for (const Case& c : cases) {
        used = kept;
        if (c.sameConnection) {
            used.oRel = used.iRel;
            used.oPos = used.iPos;
        }
        QSignalSpy status(view.get(), &NetView::statusText);
        auto* probe = new Probe(view->container());
        view->container().currentMode()->setNewMode(probe, true);
        status.clear();
        const bool shaped = probe->drag({0, 0, 0}, c.along);
        EXPECT_FALSE(shaped) << c.what;
        EXPECT_FALSE(probe->getLastResult()) << c.what;
        EXPECT_TRUE(probe->isRedMouse()) << c.what;
        ASSERT_FALSE(status.isEmpty()) << c.what;
        EXPECT_EQ(status.last().at(0).toString(), hintText(c.hint)) << c.what;
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(netBytes(), before) << c.what;
    }
}

// Seen from above, a radiator's top and bottom edges fall onto each other. Highlighted, every edge shows in the
// highlight colour, and letting go of the highlight leaves nothing behind.
TEST_F(DrawnModes, ARadiatorSeenFromAboveIsHighlightedWhole) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* hk = all(pipecalc::RcElem_RHK).front();
    const std::size_t before = view->store().temporaryCount();
    view->container().selected().add(hk->getId());
    bldmodel::Zq3dData_t_& doc = view->document();
    doc.drawSelection(true);
    // Every line of the body's outline has its highlighted twin.
    const auto ends = [](const Primitive& p) {
        const std::pair a(p.points.front().x, p.points.front().y), b(p.points.back().x, p.points.back().y);
        return a < b ? std::pair(a, b) : std::pair(b, a);
    };
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> lit;
    for (const Primitive* p : view->store().sorted(true))
        if (p->color == Palette_Highlight && p->points.size() > 1)
            lit.insert(ends(*p));
    const bldmodel::ZqRect_t_ body = hk->winData(doc).aBox;
    std::size_t outline = 0;
    for (const Primitive* p : view->store().sorted(false)) {
        if (p->points.size() < 2 || p->points.front() == p->points.back())
            continue;
        if (!body.isIn(p->points.front()) || !body.isIn(p->points.back()))
            continue;
        // The valves at the body's connections lie over it as seen from above; their lines are theirs.
        const auto onValve = [&](const ZqPoint_t_& at) {
            for (ZqElementsABC_t_* v : all(pipecalc::RcElem_RVE))
                if (v->winData(doc).aBox.isIn(at))
                    return true;
            return false;
        };
        if (onValve(p->points.front()) && onValve(p->points.back()))
            continue;
        ++outline;
        EXPECT_TRUE(lit.count(ends(*p))) << p->points.front().x << "," << p->points.front().y << " - "
                                         << p->points.back().x << "," << p->points.back().y;
    }
    EXPECT_GE(outline, 4u);
    doc.drawSelection(false);
    EXPECT_EQ(view->store().temporaryCount(), before);
}

TEST_F(DrawnModes, TheShowModeFindsARadiatorAnywhereInItsBodyAndAClickOnNothingBeepsAndKeepsTheForm) {
    placeRadiator({0, 0, 0}, {4000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    // Seen from the front the body is a wide rectangle whose inside is far from every line drawn.
    view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    const std::uint32_t radiator = all(pipecalc::RcElem_RHK).front()->getId();
    const bldmodel::ZqRect_t_ body = view->container().elements().getElem(radiator)->winData(view->document()).aBox;
    std::vector<std::uint32_t> shown;
    int closed = 0;
    QObject::connect(view.get(), &NetView::maskRequested, [&](std::uint32_t id) { shown.push_back(id); });
    QObject::connect(view.get(), &NetView::maskClosed, [&] { ++closed; });
    const auto clickAt = [&](double fx, double fy) {
        const bldmodel::ZqPoint_t_ at(body.x1 + std::int32_t(fx * body.width()),
                                      body.y1 + std::int32_t(fy * body.height()));
        const QPoint pixel = view->toPixel(at).toPoint();
        QCursor::setPos(view->mapToGlobal(pixel));
        QMouseEvent move(QEvent::MouseMove, pixel, view->mapToGlobal(pixel), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixel);
    };
    view->startMode(bldmodel::ZqMode_Show);
    for (const auto& [fx, fy] : {std::pair(0.3, 0.5), std::pair(0.5, 0.3), std::pair(0.7, 0.6)}) {
        SCOPED_TRACE(testing::Message() << fx << ", " << fy);
        shown.clear();
        clickAt(fx, fy);
        EXPECT_EQ(shown, std::vector<std::uint32_t>{radiator});
    }
    // Well beside the body, where nothing is drawn, the marker is red: the click only beeps, and the form of the
    // radiator stays.
    shown.clear();
    clickAt(0.5, -3.0);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(beeps, 1);
    view->startMode(bldmodel::ZqMode_Free);
}

TEST_F(DrawnModes, ConnectJoinsEveryOpenRadiatorToTheClickedMainAndReportsALoopedStrand) {
    // The supply main 3 m south of the radiators, and its return beside it.
    drawMainSouth(-2000, 10000);
    ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
    view->zoomAll();

    for (std::int32_t x : {0, 5000, 10000, 15000}) {
        placeRadiator({x, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 4u);
    const std::size_t pipesBefore = count(pipecalc::RcElem_RR);
    // The last radiator's strand runs from its supply connection back into its return connection.
    ZqElementsABC_t_* looped = radiators.back();
    ZqElementsABC_t_* supply = looped->open(0).pNeighbour;
    ZqElementsABC_t_* back = looped->open(1).pNeighbour;
    ASSERT_TRUE(supply && back);
    const auto farEnd = [&](ZqElementsABC_t_* pipe) {
        ZqElementsABC_t_* e = pipe;
        std::uint16_t open = e->getOpenNumberOf(looped->getId());
        EXPECT_TRUE(pipecalc::RcModeConnect_t_::followStrand(e, open));
        return std::make_pair(e, open);
    };
    const auto [supplyEnd, supplyOpen] = farEnd(supply);
    const auto [backEnd, backOpen] = farEnd(back);
    supplyEnd->open(supplyOpen).setNeighbour(backEnd);
    backEnd->open(backOpen).setNeighbour(supplyEnd);
    const std::uint32_t loopedId = looped->getId();

    for (ZqElementsABC_t_* hk : radiators)
        view->container().selected().add(hk->getId());
    view->startMode(pipecalc::RcMode_Connect);
    level({5000, -6000, 0});
    moveTo({5000, -6000, 0});
    click({5000, -6000, 0});
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    // The looped one is named and the program goes on; every other one is joined on both sides.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_eModul, corelib::ZqModulRC);
    EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_RE_NOT_AUTO_CONNECTED);
    ASSERT_FALSE(messages[0].m_colDbFieldList.empty());
    EXPECT_EQ(messages[0].m_colDbFieldList[0].toInt(), std::int32_t(loopedId));
    for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK)) {
        if (hk->getId() == loopedId)
            continue;
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = hk->open(n).pNeighbour;
            ASSERT_NE(e, nullptr);
            std::uint16_t open = e->getOpenNumberOf(hk->getId());
            EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, open)) << "radiator " << hk->getId();
        }
    }

    // Nothing open is left to join: the mode says so and gives way to the select mode.
    messages.clear();
    view->container().selected().clear();
    for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
        if (hk->getId() != loopedId)
            view->container().selected().add(hk->getId());
    view->startMode(pipecalc::RcMode_Connect);
    moveTo({5000, -6000, 0});
    EXPECT_EQ(nothingToConnect, 1);
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Select);

    // The whole connection was one step.
    view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RR), pipesBefore);
}

/// What the view shows of the net: each primitive with its final and temporary instances. The model cursor follows
/// the pointer and is left out; it alone is drawn in the mouse colours.
using Picture = std::vector<std::pair<Primitive, PrimitiveStore::Count>>;

Picture pictureOf(NetView& view) {
    Picture out = view.store().instances();
    std::erase_if(out, [](const auto& entry) {
        const std::int32_t c = entry.first.color;
        return !entry.first.rgb && (c == Palette_Red || c == Palette_Green || c == Palette_Cyan || c == Palette_Blue);
    });
    return out;
}

/// The primitives whose instances differ between two pictures, for the failure message.
std::string pictureDifference(const Picture& now, const Picture& fresh) {
    std::map<Primitive, std::pair<PrimitiveStore::Count, PrimitiveStore::Count>> both;
    for (const auto& [p, c] : now)
        both[p].first = c;
    for (const auto& [p, c] : fresh)
        both[p].second = c;
    std::ostringstream out;
    for (const auto& [p, c] : both) {
        if (c.first.final == c.second.final && c.first.temporary == c.second.temporary)
            continue;
        out << "kind " << int(p.kind) << " colour " << p.color << " thick " << p.thick << " style " << p.style << ":";
        for (const auto& pt : p.points)
            out << " (" << pt.x << "," << pt.y << ")";
        out << " final " << c.first.final << "/" << c.second.final << " temporary " << c.first.temporary << "/"
            << c.second.temporary << "\n";
    }
    return out.str();
}

// Whatever the connect joins or refuses, its trial pairs are taken back whole: the view afterwards shows what a
// picture drawn anew shows.
TEST_F(DrawnModes, AfterAConnectTheViewShowsWhatAFreshPictureShows) {
    struct Case {
        const char* what;
        std::vector<ZqVectorLong_t_> radiators;
        std::size_t refused;
    };
    const Case cases[] = {
        {"every radiator joined", {{0, 0, 0}, {5000, 0, 0}}, 0},
        // The second radiator's horizontal pair would run through the first one's connection.
        {"two radiators in a row towards the main", {{0, -3000, 0}, {0, 0, 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        int connects = 0;
        link().pEvents = &events;
        events.connected = [&](const corelib::CZqErrList& list) {
            messages = list.m_colErrMsg;
            ++connects;
        };
        messages.clear();
        drawMainSouth(-2000, 10000);
        view->zoomAll();
        for (const ZqVectorLong_t_& at : c.radiators) {
            placeRadiator(at, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
        // The radiators are taken with a rectangle from right to left, as the user takes them.
        selectRectangle({9000, 2000, 0}, {-1000, -4000, 0});
        std::size_t chosen = 0;
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
            chosen += view->container().selected().isInList(hk->getId()) ? 1 : 0;
        ASSERT_EQ(chosen, c.radiators.size());
        view->startMode(pipecalc::RcMode_Connect);
        level({5000, -6000, 0});
        moveTo({5000, -6000, 0});
        click({5000, -6000, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(connects, 1) << "the window hears of every connect";
        EXPECT_EQ(messages.size(), c.refused);

        // The free mode that follows shows its own helper line from the last click and its marker; without them,
        // nothing of the connect is left temporary.
        view->container().currentMode()->undraw();
        view->container().currentMode()->showMouse(false);
        EXPECT_EQ(view->store().temporaryCount(), 0u);
        const Picture now = pictureOf(*view);
        // The picture drawn anew has the free mode's helper line again; it is left out of both. It stands at the
        // start the free mode took over, which is the open strand end of the radiator placed last where the
        // connect refused that one.
        view->refresh();
        view->container().currentMode()->undraw();
        view->container().currentMode()->showMouse(false);
        const Picture fresh = pictureOf(*view);
        EXPECT_EQ(pictureDifference(now, fresh), "");
    }
}

TEST_F(DrawnModes, ARadiatorAboveTheMainIsJoinedByARiserAndAStretchAsOneConnection) {
    drawMainSouth(0, 8000);
    view->zoomAll();
    placeRadiator({4000, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    // The radiator hangs 1 m above the main, with its valves and connection pipes.
    std::vector<ZqElementsABC_t_*> open{radiator};
    std::set<ZqElementsABC_t_*> raised;
    while (!open.empty()) {
        ZqElementsABC_t_* e = open.back();
        open.pop_back();
        if (!e || !raised.insert(e).second)
            continue;
        for (bldmodel::ZqOpenPoint_t_& o : e->openings()) {
            o.aPos.z += 2000;
            open.push_back(o.pNeighbour);
        }
    }
    const std::size_t pipesBefore = count(pipecalc::RcElem_RR);
    view->container().selected().add(radiator->getId());
    view->startMode(pipecalc::RcMode_Connect);
    level({6000, -6000, 0});
    moveTo({6000, -6000, 0});
    click({6000, -6000, 0});
    EXPECT_TRUE(messages.empty()) << messages.size();
    for (std::uint16_t n = 0; n < 2; ++n) {
        ZqElementsABC_t_* e = radiator->open(n).pNeighbour;
        ASSERT_NE(e, nullptr);
        std::uint16_t at = e->getOpenNumberOf(radiator->getId());
        EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, at)) << "strand " << n << " reaches the main";
    }
    EXPECT_GT(count(pipecalc::RcElem_RR), pipesBefore + 3) << "a riser and a stretch on each side";
}

TEST_F(DrawnModes, ConnectNamesARadiatorBeyondTheEndOfTheMainAndJoinsTheOthers) {
    // A main 8 m long, 3 m south of the radiators; the second radiator lies past its east end.
    drawMainSouth(0, 8000);
    ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
    view->zoomAll();
    for (std::int32_t x : {4000, 20000}) {
        placeRadiator({x, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 2u);
    for (ZqElementsABC_t_* hk : radiators)
        view->container().selected().add(hk->getId());
    const std::uint32_t beyond = radiators.back()->getId();
    // A special radiator in the selection is named too: the connect does not join it.
    placeSpecialRadiator();
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u);
    const std::uint32_t special = all(pipecalc::RcElem_RHKE).front()->getId();
    view->container().selected().add(special);
    // What hangs on the radiator past the end, by id and place: a refused connect leaves it as it was.
    const auto strandOf = [&](std::uint32_t id) {
        std::map<std::uint32_t, std::vector<ZqVectorLong_t_>> found;
        std::vector<ZqElementsABC_t_*> open{view->container().elements().getElem(id)};
        while (!open.empty()) {
            ZqElementsABC_t_* e = open.back();
            open.pop_back();
            if (!e || found.contains(e->getId()))
                continue;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings()) {
                found[e->getId()].push_back(o.aPos);
                open.push_back(o.pNeighbour);
            }
        }
        return found;
    };
    const auto before = strandOf(beyond);

    view->startMode(pipecalc::RcMode_Connect);
    level({6000, -6000, 0});
    moveTo({6000, -6000, 0});
    click({6000, -6000, 0});
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    ASSERT_EQ(messages.size(), 2u) << "the radiator past the end of the main and the special radiator are not joined";
    for (const corelib::CZqErrMsg& m : messages) {
        EXPECT_EQ(m.m_lNum, pipecalc::RCALC_RE_NOT_AUTO_CONNECTED);
        ASSERT_EQ(m.m_colDbFieldList.size(), 2u);
    }
    EXPECT_EQ(messages[0].m_colDbFieldList[0].toInt(), std::int32_t(beyond));
    EXPECT_TRUE(messages[0].m_colDbFieldList[1].toString().contains("hinter dem Ende"))
        << messages[0].m_colDbFieldList[1].toString().toStdString();
    EXPECT_EQ(messages[1].m_colDbFieldList[0].toInt(), std::int32_t(special));
    EXPECT_TRUE(messages[1].m_colDbFieldList[1].toString().contains("Sonderheizkörper"))
        << messages[1].m_colDbFieldList[1].toString().toStdString();
    EXPECT_EQ(strandOf(beyond), before) << "nothing was laid for the radiator that was not joined";
    for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK)) {
        bool open = false;
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = hk->open(n).pNeighbour;
            ASSERT_NE(e, nullptr);
            std::uint16_t at = e->getOpenNumberOf(hk->getId());
            open = pipecalc::RcModeConnect_t_::followStrand(e, at) || open;
        }
        EXPECT_EQ(open, hk->getId() == beyond) << "radiator " << hk->getId();
    }
}

// One undo takes back the last action alone: a connect that joined only some of the radiators, right after a special
// radiator was placed, whether the radiators were chosen from the list or by a rectangle in the select mode.
class ConnectAfterASpecialRadiator : public DrawnModes {
protected:
    void connectAndUndo(bool byRectangle) {
        drawMainSouth(0, 8000);
        view->zoomAll();
        for (std::int32_t x : {4000, 20000}) {
            placeRadiator({x, 0, 0}, {2000, 0, 0});
            view->startMode(bldmodel::ZqMode_Free);
        }
        placeSpecialRadiator();
        ASSERT_EQ(count(pipecalc::RcElem_RHKE), 1u);
        const std::size_t pipesBefore = count(pipecalc::RcElem_RR);
        const std::size_t stepsBefore = view->container().undoStack().getCount();
        if (byRectangle) {
            view->startMode(bldmodel::ZqMode_Select);
            const ZqVectorLong_t_ from(23000, 2000, 0), to(3000, -1000, 0);
            level(from);
            moveTo(from);
            QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(from));
            for (int step = 1; step <= 4; ++step)
                moveTo(from + (to - from) * step / 4);
            QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(to));
        } else {
            for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
                view->container().selected().add(hk->getId());
        }
        for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
            ASSERT_TRUE(view->container().selected().isInList(hk->getId()));
        view->startMode(pipecalc::RcMode_Connect);
        level({6000, -6000, 0});
        moveTo({6000, -6000, 0});
        click({6000, -6000, 0});
        ASSERT_EQ(messages.size(), 1u) << "the radiator past the end of the main is not joined";
        ASSERT_GT(count(pipecalc::RcElem_RR), pipesBefore) << "the other one is";
        EXPECT_EQ(view->container().undoStack().getCount(), stepsBefore + 1) << "the connect is one step";
        view->undo();
        EXPECT_EQ(count(pipecalc::RcElem_RR), pipesBefore) << "the connect's pipes went";
        EXPECT_EQ(count(pipecalc::RcElem_RHKE), 1u) << "the special radiator placed before stays";
        view->undo();
        EXPECT_EQ(count(pipecalc::RcElem_RHKE), 0u) << "the next undo takes back the special radiator";
    }
};

TEST_F(ConnectAfterASpecialRadiator, ChosenFromTheList) {
    connectAndUndo(false);
}

TEST_F(ConnectAfterASpecialRadiator, ChosenByARectangle) {
    connectAndUndo(true);
}

// After a root, or a radiator in free space, the editor goes on with the pair from where they end. Until the pointer
// leaves that point there is nothing to draw, and nothing was refused: the status line tells how to go on.
TEST_F(DrawnModes, ThePairThatFollowsARootOrAFreeRadiatorStartsWithItsHintAndNotARefusal) {
    struct Case {
        const char* what;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"a root",
         [&] {
             view->startMode(pipecalc::RcMode_Root);
             click({0, 0, 0});
             doubleClick({0, 0, 0});
             moveTo({0, -400, 0});
             click({0, -400, 0});
             // A root placed in free space waits for the click that turns it about its axis.
             if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
                 moveTo({-2000, -200, 0});
                 click({-2000, -200, 0});
             }
         }},
        {"a radiator in free space",
         [&] {
             placeRadiator({0, 0, 0}, {2000, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        QSignalSpy status(view.get(), &NetView::statusText);
        c.place();
        bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
        ASSERT_EQ(mode->getName(), pipecalc::RcMode_Double);
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString().toStdString(),
                  hintText(bldmodel::ZqUserInfo_K_DoublePipe).toStdString());
        EXPECT_FALSE(mode->isRedMouse());
    }
}

// The side click of a root in free space is taken: the root waits for the click that turns it. The status line
// asks for that click while the pointer rests where it was taken and wherever the cursor shows a turn, and says that
// none is possible where the cursor comes back to the point the turn is measured from, since a click there turns
// nothing.
TEST_F(DrawnModes, AfterTheRootsSideClickTheStatusLineAsksForItsTurnWhereOneIsShown) {
    QSignalSpy status(view.get(), &NetView::statusText);
    view->startMode(pipecalc::RcMode_Root);
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({0, -400, 0});
    click({0, -400, 0});
    ASSERT_NE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation), 0u);
    ASSERT_FALSE(status.isEmpty());
    const std::string turn = hintText(bldmodel::ZqUserInfo_K_rotationFix).toStdString();
    const std::string none = hintText(bldmodel::ZqUserInfo_rotationFalse).toStdString();
    EXPECT_EQ(status.last().at(0).toString().toStdString(), turn);
    moveTo({-2000, -200, 0});
    EXPECT_EQ(status.last().at(0).toString().toStdString(), turn);
    // Back on the point the turn is measured from, a click turns nothing: it beeps, and the root still waits.
    beeps = 0;
    moveTo({0, -400, 0});
    EXPECT_EQ(status.last().at(0).toString().toStdString(), none);
    click({0, -400, 0});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(status.last().at(0).toString().toStdString(), none);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Root);
}

// The status line's length tells of what the mode draws from its start. The pair after a free radiator draws nothing
// while the cursor stands on the radiator's riser, straight above the start in the plan: no length either.
TEST_F(DrawnModes, TheStatusLineGivesALengthOnlyForAWayThatIsDrawn) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
    ASSERT_EQ(mode->getName(), pipecalc::RcMode_Double);
    QSignalSpy line(view.get(), &NetView::coordinates);
    const auto lastLine = [&] { return line.isEmpty() ? QString() : line.last().at(0).toString(); };
    // The pointer stays where the mode put it, on the riser over the pair's start.
    moveTo(mode->getCur3d());
    ASSERT_FALSE(line.isEmpty());
    EXPECT_EQ(mode->pWork, nullptr) << "the fixture no longer leaves the pair with nothing to draw";
    EXPECT_FALSE(lastLine().contains("Länge")) << lastLine().toStdString();
    moveTo({0, -3000, 0});
    ASSERT_NE(mode->pWork, nullptr);
    EXPECT_TRUE(lastLine().contains("Länge")) << lastLine().toStdString();
}

// What the picture shows as selected is what the next command works on: a radiator the connect did not join stays
// selected and drawn so, also once the picture is drawn anew; one that was joined changed the net, and its
// selection goes with its highlight.
TEST_F(DrawnModes, ARadiatorAcrossFromAnotherPieceOfTheMainIsJoinedWhereverTheMainIsClicked) {
    // The tee of a first connection divides the main. A radiator across from the piece beyond that tee was refused
    // as lying beyond the end of the main when the piece before it was clicked, though the main runs past it.
    drawMainSouth(0, 8000);
    view->zoomAll();
    const auto connect = [&](std::int32_t x, std::int32_t clickedAt) {
        placeRadiator({x, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        view->container().selected().clear();
        view->container().selected().add(radiators.back()->getId());
        messages.clear();
        view->startMode(pipecalc::RcMode_Connect);
        level({clickedAt, -6000, 0});
        moveTo({clickedAt, -6000, 0});
        click({clickedAt, -6000, 0});
        return radiators.back();
    };
    connect(4000, 6000);
    ASSERT_TRUE(messages.empty());
    ZqElementsABC_t_* across = connect(10000, 2000);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].m_colDbFieldList[1].toString().toStdString());
    for (std::uint16_t n = 0; n < 2; ++n) {
        ZqElementsABC_t_* e = across->open(n).pNeighbour;
        ASSERT_NE(e, nullptr);
        std::uint16_t at = e->getOpenNumberOf(across->getId());
        EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, at)) << "strand " << n << " reaches the main";
    }
}

TEST_F(DrawnModes, AfterAConnectTheSelectionIsDrawnExactlyWhenItCanStillBeUsed) {
    struct Case {
        const char* what;
        std::int32_t x;
        std::size_t refused;
    };
    const Case cases[] = {{"refused past the end of the main", 20000, 1}, {"joined", 4000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        link().pEvents = &events;
        messages.clear();
        drawMainSouth(0, 8000);
        view->zoomAll();
        placeRadiator({c.x, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const std::uint32_t hk = all(pipecalc::RcElem_RHK).front()->getId();
        view->container().selected().add(hk);
        view->startMode(bldmodel::ZqMode_Select);
        view->startMode(pipecalc::RcMode_Connect);
        level({6000, -6000, 0});
        moveTo({6000, -6000, 0});
        click({6000, -6000, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
        ASSERT_EQ(messages.size(), c.refused);

        const bool kept = c.refused > 0;
        bldmodel::Zq3dData_t_& doc = view->document();
        const auto lit = [&] {
            std::size_t n = 0;
            for (const Primitive* p : view->store().sorted(true))
                n += p->color == Palette_Highlight ? 1 : 0;
            return n;
        };
        for (const char* when : {"after the connect", "drawn anew"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(view->container().hasSelected(), kept);
            EXPECT_EQ(doc.getFlag(bldmodel::Zq3dData_t_::SelectionDrawn) != 0, kept);
            EXPECT_EQ(lit() > 0, kept);
            view->refresh();
        }
        if (kept) {
            // The next mode that does not show the selection lets go of its highlight as always.
            view->startMode(pipecalc::RcMode_PipeTo);
            EXPECT_EQ(doc.getFlag(bldmodel::Zq3dData_t_::SelectionDrawn), 0);
            EXPECT_EQ(lit(), 0u);
        }
    }
}

// A mode that does not show the selection keeps it out of the picture and out of Delete's reach; the connect starts
// on any selection there is and draws it. Back in a mode that shows it, it is drawn and taken again.
TEST_F(DrawnModes, DeleteTakesTheSelectionOnlyWhereItIsDrawnAndTheConnectWhereverItIs) {
    drawMainSouth(0, 8000);
    view->zoomAll();
    view->startMode(bldmodel::ZqMode_Select);
    moveTo({4000, -6000, 0});
    click({4000, -6000, 0});
    ASSERT_EQ(view->container().selected().getCount(), 1);
    const std::uint32_t chosen = view->container().selected()[0];
    const auto lit = [&] {
        std::size_t n = 0;
        for (const Primitive* p : view->store().sorted(true))
            n += p->color == Palette_Highlight ? 1 : 0;
        return n;
    };
    struct Case {
        const char* what;
        std::int32_t mode;
        bool shown;
    };
    const Case cases[] = {
        {"Frei", bldmodel::ZqMode_Free, false},
        {"Zeigen", bldmodel::ZqMode_Show, false},
        {"Rohr", pipecalc::RcMode_PipeTo, false},
        {"Auswahl hinzu", bldmodel::ZqMode_SelectAdd, true},
        {"Escape to Frei", -1, false},
        {"Auswahl", bldmodel::ZqMode_Select, true},
    };
    dialogs.answer = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode < 0)
            QTest::keyClick(view.get(), Qt::Key_Escape);
        else
            view->startMode(c.mode);
        view->refresh();
        EXPECT_EQ(view->selectionShown(), c.shown);
        EXPECT_EQ(lit() > 0, c.shown);
        dialogs.asked.clear();
        QTest::keyClick(view.get(), Qt::Key_Delete);
        EXPECT_EQ(dialogs.asked, c.shown ? QStringList{"queryDelSelection 1"} : QStringList{});
        dialogs.asked.clear();
        // The connect takes any selection there is, drawn or not, and draws it again. A main alone holds nothing
        // to connect: the connect says so at once and gives way to the select mode, which shows the selection too.
        const int told = nothingToConnect;
        view->startNetMode(pipecalc::RcMode_Connect, false);
        EXPECT_EQ(nothingToConnect, told + 1);
        EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Select);
        EXPECT_TRUE(dialogs.asked.isEmpty());
        view->refresh();
        EXPECT_GT(lit(), 0U);
        view->startMode(c.mode < 0 ? bldmodel::ZqMode_Free : c.mode);
        ASSERT_NE(view->container().elements().getElem(chosen), nullptr);
        ASSERT_EQ(view->container().selected().getCount(), 1) << "the selection is kept for later";
    }
    dialogs.answer = true;
    QTest::keyClick(view.get(), Qt::Key_Delete);
    EXPECT_EQ(view->container().elements().getElem(chosen), nullptr) << "what is shown is deleted";
}

// A selection made before the net changed is not taken without a word: the connect asks whether to drop it, and
// starts on it only when it is kept. With nothing selected it says so and the mode that ran goes on.
TEST_F(DrawnModes, TheConnectAsksBeforeItTakesASelectionMadeBeforeTheNetChanged) {
    drawMainSouth(0, 8000);
    view->zoomAll();
    view->startMode(bldmodel::ZqMode_Free);
    // The notice that nothing is selected answers as the window's does.
    dialogs.answer = true;
    dialogs.asked.clear();
    view->startNetMode(pipecalc::RcMode_Connect, false);
    EXPECT_EQ(dialogs.asked, QStringList{"querySelection empty"});
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    view->startMode(bldmodel::ZqMode_Select);
    moveTo({4000, -6000, 0});
    click({4000, -6000, 0});
    ASSERT_EQ(view->container().selected().getCount(), 1);
    drawPipe({0, 4000, 0}, {4000, 4000, 0});
    for (const bool drop : {true, false}) {
        SCOPED_TRACE(drop ? "dropped" : "kept");
        dialogs.answer = drop;
        dialogs.asked.clear();
        const int told = nothingToConnect;
        view->startNetMode(pipecalc::RcMode_Connect, false);
        EXPECT_EQ(dialogs.asked, QStringList{"querySelection kept"});
        // Kept, the main alone holds nothing to connect: the connect says so at once and gives way to the select
        // mode.
        const std::int32_t expected =
            drop ? std::int32_t(bldmodel::ZqMode_Free) : std::int32_t(bldmodel::ZqMode_Select);
        EXPECT_EQ(view->container().currentMode()->getName(), expected);
        EXPECT_EQ(nothingToConnect, told + (drop ? 0 : 1));
    }
}

TEST_F(DrawnModes, RadiatorsJoinedOneByOneEachReachTheDividedReturnMainAcrossFromThem) {
    // Each connect lays tees on both mains, so the next radiator finds the return main in pieces.
    drawMainSouth(0, 16000);
    view->zoomAll();
    for (std::int32_t x : {2000, 7000, 12000}) {
        placeRadiator({x, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 3u);
    // The middle one first, then the one west and the one east of its tees.
    for (std::size_t i : {1u, 0u, 2u}) {
        ZqElementsABC_t_* hk = radiators[i];
        const std::int32_t under = 2000 + 5000 * std::int32_t(i) + 1000;
        messages.clear();
        view->container().selected().clear();
        view->container().selected().add(hk->getId());
        view->startMode(pipecalc::RcMode_Connect);
        level({under, -6000, 0});
        moveTo({under, -6000, 0});
        click({under, -6000, 0});
        EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
        EXPECT_TRUE(messages.empty()) << "radiator " << i << ": "
                                      << (messages.empty() || messages[0].m_colDbFieldList.size() < 2
                                              ? std::string()
                                              : messages[0].m_colDbFieldList[1].toString().toStdString());
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = hk->open(n).pNeighbour;
            ASSERT_NE(e, nullptr);
            std::uint16_t at = e->getOpenNumberOf(hk->getId());
            EXPECT_FALSE(pipecalc::RcModeConnect_t_::followStrand(e, at)) << "radiator " << i << " strand " << n;
        }
    }
}

/// Pipes of one side as "(x,y,z)-(x,y,z)" lines, for the failure messages.
std::string pipesOfSide(const std::vector<ZqElementsABC_t_*>& pipes, bool supply) {
    std::ostringstream out;
    for (ZqElementsABC_t_* p : pipes)
        if (((static_cast<pipecalc::RcRR_t_*>(p)->nSide & pipecalc::RcRR_t_::Side_Flow) != 0) == supply) {
            const ZqVectorLong_t_ a = p->open(0).aPos, b = p->open(1).aPos;
            out << "(" << a.x << "," << a.y << "," << a.z << ")-(" << b.x << "," << b.y << "," << b.z << ") ";
        }
    return out.str();
}

class PairedConnections : public DrawnModes {
protected:
    /// A pair from `from` to `to` with its return on the side of `side`, drawn with the pair mode.
    void drawPairedMain(const ZqVectorLong_t_& from, const ZqVectorLong_t_& to, const ZqVectorLong_t_& side) {
        view->startMode(pipecalc::RcMode_Double);
        level(from);
        click(from);
        doubleClick(from);
        moveTo(to);
        click(to);
        moveTo(side);
        click(side);
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// The radiators' layout: the body 0.5 m to the left of the point placed, 0.2 m valve pipes, so that the
    /// supply and return connections end 0.2 m apart, the pair spacing, across the way to a main beside the body.
    void radiatorsBesideThePoint() {
        auto& conditions = link().startData.consumerConditions[pipecalc::ConsumerType_Hk];
        auto& used = conditions.aList[std::size_t(conditions.lUseConsumer)];
        used.Rel = ZqVectorFloat_t_(0, 0.5F, 0);
        used.ValvePipeLength = 0.2F;
    }
    /// Whether a supply (`supply`) or return pipe runs from `a` to `b`, either way round.
    bool laid(bool supply, const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR)) {
            const bool flow = (static_cast<pipecalc::RcRR_t_*>(p)->nSide & pipecalc::RcRR_t_::Side_Flow) != 0;
            const ZqVectorLong_t_ p0 = p->open(0).aPos, p1 = p->open(1).aPos;
            if (flow == supply && ((p0 == a && p1 == b) || (p0 == b && p1 == a)))
                return true;
        }
        return false;
    }
    std::string returns() { return pipesOfSide(all(pipecalc::RcElem_RR), false); }
    /// Where the strand from the consumer's opening `n` ends open; the consumer's own opening when nothing is there.
    static ZqVectorLong_t_ strandEnd(ZqElementsABC_t_* consumer, std::uint16_t n) {
        ZqElementsABC_t_* e = consumer->open(n).pNeighbour;
        if (!e)
            return consumer->open(n).aPos;
        std::uint16_t at = e->getOpenNumberOf(consumer->getId());
        return pipecalc::RcModeConnect_t_::followStrand(e, at) ? e->open(at).aPos : ZqVectorLong_t_(-1, -1, -1);
    }
    /// Whether both strands of the consumer reach the net, none ending open.
    bool joined(ZqElementsABC_t_* consumer) {
        for (std::uint16_t n = 0; n < 2; ++n) {
            ZqElementsABC_t_* e = consumer->open(n).pNeighbour;
            if (!e)
                return false;
            std::uint16_t at = e->getOpenNumberOf(consumer->getId());
            if (pipecalc::RcModeConnect_t_::followStrand(e, at))
                return false;
        }
        return true;
    }
};

// A radiator placed on a supply main joins it with a pair. Its return goes across to the main's return and meets it
// there, wherever that runs: cut back where it would run past it, drawn out where it would stop short of it.
TEST_F(PairedConnections, AConsumersReturnMeetsTheReturnOfTheMainItIsPlacedOn) {
    struct Case {
        const char* what;
        std::int32_t returnY;  ///< where the main's return runs, beside the main at y 0
    };
    const Case cases[] = {{"the return main between the main and the body: drawn back", 400},
                          {"the return main beyond the main: drawn out", -400}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        radiatorsBesideThePoint();
        drawPairedMain({-4000, 0, 0}, {4000, 0, 0}, {4000, c.returnY * 2, 0});
        ASSERT_TRUE(laid(false, {-4000, c.returnY, 0}, {4000, c.returnY, 0})) << returns();
        placeRadiator({0, 0, 0}, {2000, 0, 0});
        const auto radiators = all(pipecalc::RcElem_RHK);
        ASSERT_EQ(radiators.size(), 1u);
        // The strand went down beside the body and across to the main: the mode starts again.
        EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Radiator);
        EXPECT_TRUE(laid(true, {-800, 1000, 0}, {-800, 0, 0}));
        EXPECT_TRUE(laid(false, {-400, 1000, 0}, {-400, c.returnY, 0})) << returns();
        EXPECT_TRUE(joined(radiators.front()));
        // The whole radiator is one step, the divided return main too.
        view->startMode(bldmodel::ZqMode_Free);
        view->undo();
        EXPECT_EQ(returns(), QString("(-4000,%1,0)-(4000,%1,0) ").arg(c.returnY).toStdString());
    }
}

// A radiator's supply strand that comes down where a valve sits on the supply main finds nothing to join there: the
// main is not divided under the valve and the radiator is refused whole. A step along the main, clear of the valve,
// the strand divides it as usual and the valve stays on its half.
TEST_F(PairedConnections, ARadiatorsStrandMeetingAValveOnTheMainDoesNotDivideItThere) {
    struct Case {
        const char* what;
        std::int32_t valveX;  ///< where the valve sits on the supply main; the supply strand meets it at -800
        bool placed;
    };
    const Case cases[] = {{"the valve where the supply strand meets the main", -800, false},
                          {"the valve a step beside it", -1200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("valve_%1").arg(&c - cases));
        radiatorsBesideThePoint();
        drawPairedMain({-4000, 0, 0}, {4000, 0, 0}, {4000, 800, 0});
        const ZqVectorLong_t_ valveAt(c.valveX, 0, 0);
        view->startMode(pipecalc::RcMode_Valve);
        level(valveAt);
        moveTo(valveAt);
        click(valveAt);
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            moveTo(valveAt + ZqVectorLong_t_(0, 2000, 0));
            click(valveAt + ZqVectorLong_t_(0, 2000, 0));
        }
        view->startMode(bldmodel::ZqMode_Free);
        const auto valves = all(pipecalc::RcElem_RVE);
        ASSERT_EQ(valves.size(), 1u);
        ZqElementsABC_t_* valve = valves.front();
        // The pointer reaches the main only to a pixel, some 30 units here: the valve is set onto the point meant.
        ASSERT_LT(std::abs(valve->open(0).aPos.x - valveAt.x), 40);
        valve->open(0).aPos = valveAt;
        const std::uint32_t valveId = valve->getId();
        const std::size_t steps = view->container().undoStack().getCount();

        placeRadiator({0, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto radiators = all(pipecalc::RcElem_RHK);
        valve = view->container().elements().getElem(valveId);
        ASSERT_TRUE(valve);
        EXPECT_EQ(valve->open(0).aPos, valveAt) << "the valve stays where it sits";
        if (!c.placed) {
            EXPECT_TRUE(radiators.empty());
            EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << "the main is not divided under the valve";
            EXPECT_EQ(all(pipecalc::RcElem_RT).size(), 0u);
            EXPECT_EQ(view->container().undoStack().getCount(), steps);
        } else {
            ASSERT_EQ(radiators.size(), 1u);
            EXPECT_TRUE(joined(radiators.front()));
            EXPECT_TRUE(laid(true, {-4000, 0, 0}, {-800, 0, 0})) << pipesOfSide(all(pipecalc::RcElem_RR), true);
            EXPECT_TRUE(laid(true, {-800, 0, 0}, {4000, 0, 0}));
            const ZqElementsABC_t_* half = view->container().elements().getElem(valve->open(0).lNeighbourID);
            ASSERT_TRUE(half);
            EXPECT_EQ(half->open(0).aPos, ZqVectorLong_t_(-4000, 0, 0)) << "the valve stays on its half";
        }
        EXPECT_TRUE(view->container().testNet());
    }
}

// At the end of a main the way turns: the second leg's return turns beside the first leg's, which is drawn back to
// the corner, and both legs keep the pair spacing up to the main's return, drawn out to meet it.
TEST_F(PairedConnections, AConsumersPairTurnsTheCornerToTheEndOfAMainAtThePairSpacing) {
    radiatorsBesideThePoint();
    // The main comes from the south and ends where the radiator is placed; its return runs 0.2 m east of it.
    drawPairedMain({0, -4000, 0}, {0, 0, 0}, {800, 0, 0});
    ASSERT_TRUE(laid(false, {400, -4000, 0}, {400, 0, 0})) << returns();
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    EXPECT_TRUE(laid(true, {-800, 1000, 0}, {-800, 0, 0}));
    EXPECT_TRUE(laid(true, {-800, 0, 0}, {0, 0, 0}));
    // Not moved along by the connections' offset onto the second leg's supply, but turned beside it.
    EXPECT_TRUE(laid(false, {-400, 1000, 0}, {-400, 400, 0})) << returns();
    EXPECT_TRUE(laid(false, {-400, 400, 0}, {400, 400, 0})) << returns();
    EXPECT_TRUE(laid(false, {400, -4000, 0}, {400, 400, 0})) << returns();
    // Each strand runs on into its side of the main, which still ends open in the south.
    EXPECT_EQ(strandEnd(radiators.front(), 0), ZqVectorLong_t_(0, -4000, 0));
    EXPECT_EQ(strandEnd(radiators.front(), 1), ZqVectorLong_t_(400, -4000, 0));
}

// A radiator above the main's height gets a riser pair and then its way across to the main; the return of the riser
// pair runs beside its supply from the return strand's end, and the return across meets the main's return.
TEST_F(PairedConnections, ConnectLaysARiserPairAndAPairAcrossThatMeetTheMainsReturn) {
    drawMainSouth(0, 8000);
    view->zoomAll();
    placeRadiator({4000, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    netview_tests::raiseJoined(radiator, 2000);
    view->container().selected().add(radiator->getId());
    view->startMode(pipecalc::RcMode_Connect);
    level({6000, -6000, 0});
    moveTo({6000, -6000, 0});
    click({6000, -6000, 0});
    EXPECT_TRUE(messages.empty()) << messages.size();
    // The strands ended 0.1 m apart 1 m up, supply at x 3600, return at 3800, each at the foot of its riser.
    // Each riser goes on in one line from the one the radiator brought, and is one pipe with it. The return, which
    // at the mains' height would run through the supply main, leaves its riser 0.2 m above the mains, passes over
    // the supply main there and comes down onto the return main.
    EXPECT_TRUE(laid(true, {3600, 0, 3000}, {3600, 0, 0})) << pipesOfSide(all(pipecalc::RcElem_RR), true);
    EXPECT_TRUE(laid(false, {3800, 0, 2800}, {3800, 0, 400})) << returns();
    EXPECT_TRUE(laid(true, {3600, 0, 0}, {3600, -6000, 0}));
    EXPECT_TRUE(laid(false, {3800, 0, 400}, {3800, -6400, 400})) << returns();
    EXPECT_TRUE(laid(false, {3800, -6400, 400}, {3800, -6400, 0})) << returns();
    EXPECT_TRUE(joined(radiator));
}

// A main that slopes by a few millimetres is met at the height of its point across from the radiator's strands:
// the strands, which come down to their ends, are drawn up to there and the supply pipe across runs level to the
// main, not climbing to it. One undo gives the strands back as they were.
TEST_F(PairedConnections, AMainThatSlopesByMillimetresIsMetLevelAtTheHeightOfItsPointAcrossFromTheStrands) {
    drawMainSouth(0, 8000);
    view->zoomAll();
    placeRadiator({4000, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    const ZqVectorLong_t_ supplyEnd = strandEnd(radiator, 0);
    ASSERT_EQ(supplyEnd, ZqVectorLong_t_(3600, 0, 0));
    // The main's start lies 7.5 mm higher than its far end, 16 m east; across from the strands it lies 6 mm up.
    for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
        if (pipe->open(0).aPos.y <= -6000 && pipe->open(1).aPos.y <= -6000 && pipe->open(0).aPos.x < 1000)
            pipe->open(0).aPos.z += 15;
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_ROOT))
        for (bldmodel::ZqOpenPoint_t_& o : e->openings())
            o.aPos.z += 15;
    view->refresh();
    view->container().selected().add(radiator->getId());
    view->startMode(pipecalc::RcMode_Connect);
    level({6000, -6000, 0});
    moveTo({6000, -6000, 0});
    click({6000, -6000, 0});
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? std::string()
                                                       : messages[0].m_colDbFieldList.back().toString().toStdString());
    EXPECT_TRUE(joined(radiator));
    EXPECT_TRUE(laid(true, {3600, 0, 12}, {3600, -6000, 12})) << pipesOfSide(all(pipecalc::RcElem_RR), true);
    EXPECT_TRUE(view->container().testNet());

    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(strandEnd(radiator, 0), supplyEnd);
    EXPECT_FALSE(laid(true, {3600, 0, 12}, {3600, -6000, 12}));
    view->redo();
    EXPECT_TRUE(laid(true, {3600, 0, 12}, {3600, -6000, 12}));
    EXPECT_TRUE(joined(radiator));
}

// A pair that cannot be laid names its radiator; what was laid for good before it, the riser pair, stays.
TEST_F(PairedConnections, ARadiatorWhosePairAcrossCannotBeLaidIsNamedAndKeepsItsRiserPair) {
    drawMainSouth(-2000, 8000);
    view->zoomAll();
    // A first radiator in front joined to the main; the second one's way across would run along its supply.
    placeRadiator({0, -3000, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* front = all(pipecalc::RcElem_RHK).front();
    view->container().selected().add(front->getId());
    view->startMode(pipecalc::RcMode_Connect);
    level({2000, -6000, 0});
    moveTo({2000, -6000, 0});
    click({2000, -6000, 0});
    ASSERT_TRUE(messages.empty());
    ASSERT_TRUE(laid(true, {-400, -3000, 0}, {-400, -6000, 0}));

    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* back = nullptr;
    for (ZqElementsABC_t_* hk : all(pipecalc::RcElem_RHK))
        if (hk != front)
            back = hk;
    ASSERT_NE(back, nullptr);
    netview_tests::raiseJoined(back, 2000);
    const std::uint32_t backId = back->getId();
    view->container().selected().clear();
    view->container().selected().add(backId);
    view->startMode(pipecalc::RcMode_Connect);
    level({2000, -6000, 0});
    moveTo({2000, -6000, 0});
    click({2000, -6000, 0});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].m_lNum, pipecalc::RCALC_RE_NOT_AUTO_CONNECTED);
    EXPECT_EQ(messages[0].m_colDbFieldList[0].toInt(), std::int32_t(backId));
    EXPECT_TRUE(laid(true, {-400, 0, 2000}, {-400, 0, 0}));
    EXPECT_TRUE(laid(false, {-200, 0, 2000}, {-200, 0, 0})) << returns();
    EXPECT_FALSE(joined(view->container().elements().getElem(backId)));

    // The riser pair that stayed is the connect's step: one undo takes back that pair and nothing before it.
    const std::size_t radiators = all(pipecalc::RcElem_RHK).size();
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_FALSE(laid(true, {-400, 0, 2000}, {-400, 0, 0}));
    EXPECT_FALSE(laid(false, {-200, 0, 2000}, {-200, 0, 0}));
    EXPECT_EQ(all(pipecalc::RcElem_RHK).size(), radiators) << "the radiator placed before the connect stays";
    view->redo();
    EXPECT_TRUE(laid(true, {-400, 0, 2000}, {-400, 0, 0}));
}

// With both connections on the left, a way to the main along the body's own axis would lay the return on the supply's
// line, where it joins neither its connection nor the main: the radiator is refused there, not placed with a strand
// that ends open.
TEST_F(PairedConnections, ARadiatorWhosePairWouldRunAlongItsSupplyIsRefused) {
    drawPairedMain({0, -4000, 0}, {0, 4000, 0}, {800, 4000, 0});
    const auto before = pipeEnds();
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    EXPECT_GT(beeps, 0);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Radiator);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_TRUE(all(pipecalc::RcElem_RHK).empty());
    EXPECT_EQ(pipeEnds(), before) << returns();
}
}  // namespace

namespace {

TEST_F(DrawnModes, CollectedInscriptionsLineUpAlongTheDrawnDirectionWithoutOverlapping) {
    const std::uint32_t ids[] = {drawPipe({0, 0, 0}, {2000, 0, 0}), drawPipe({4000, 0, 0}, {6000, 0, 0}),
                                 drawPipe({8000, 0, 0}, {10000, 0, 0})};
    bldmodel::Zq3dData_t_& doc = view->document();
    const std::int16_t index = doc.getInfoRectIndex();
    const auto element = [&](int i) { return view->container().elements().getElem(ids[i]); };
    const auto box = [&](int i) { return *element(i)->getInscriptionRect(0, index); };
    // Boxes of 400 × 200 scattered about; the third one lies farthest along the line, the first one nearest.
    const bldmodel::ZqRect_t_ scattered[] = {{0, 3000, 400, 3200}, {5000, -2000, 5400, -1800}, {9000, 900, 9400, 1100}};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(ids[i], 0u);
        *element(i)->getInscriptionRect(0, index) = scattered[i];
    }

    bldmodel::ZqSortInscriptionList_t_ list;
    const bldmodel::ZqRect_t_ everything(-100000, -100000, 100000, 100000);
    for (int i = 0; i < 3; ++i)
        list.toggle(doc, element(i), everything, true);
    ASSERT_EQ(list.items().size(), 3u);
    list.toggle(doc, element(1), everything, true);
    EXPECT_EQ(list.items().size(), 2u) << "a box collected again is let go";
    list.toggle(doc, element(1), scattered[1], true);
    ASSERT_EQ(list.items().size(), 3u) << "a rectangle that holds the box takes it";
    list.toggle(doc, element(0), {0, 3050, 100, 3100}, true);
    EXPECT_EQ(list.items().size(), 3u) << "a rectangle wholly inside the box does not enclose it";

    // A line to the right, 5000 below the screen's origin: the left-upper corners go onto it in the order of
    // the elements' starts along it, each clear of the one before by the margin.
    const bldmodel::ZqPoint_t_ a = doc.projectionStandard({0, 0, 0}) + bldmodel::ZqPoint_t_(0, 5000);
    const bldmodel::ZqPoint_t_ b = a + bldmodel::ZqPoint_t_(20000, 0);
    list.arrange(doc, 0, a, b);
    std::vector<bldmodel::ZqRect_t_> placed;
    for (int i = 0; i < 3; ++i)
        placed.push_back(box(i));
    EXPECT_EQ(placed[0].x1, a.x) << "the first box starts at the line's start";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(placed[i].y1, a.y) << i;
        EXPECT_EQ(placed[i].width(), 400) << "the boxes keep their size";
        EXPECT_EQ(placed[i].height(), 200);
    }
    for (int i = 1; i < 3; ++i)
        EXPECT_GT(placed[i].x1, placed[i - 1].x2 + 100) << i;

    // The centre is put on the line instead; the shift moves them all alike.
    list.arrange(doc, 1, a, b);
    EXPECT_EQ(box(0).center(), a);
    list.shift(doc, {0, -300});
    EXPECT_EQ(box(0).center(), a + bldmodel::ZqPoint_t_(0, -300));
    EXPECT_EQ(box(2).y1 - box(0).y1, 0);
}

TEST_F(DrawnModes, InscriptionsSortedWithTheMouseLeaveNoDashesNorTheirLineBehind) {
    for (const std::int32_t x : {0, 4000, 8000})
        ASSERT_NE(drawPipe({x, 0, 0}, {x + 2000, 0, 0}), 0u);
    netview_tests::showEveryKind(*view);
    if (!view->container().installationInfo().bVisible)
        link().invertFlags();
    view->zoomAll();
    const auto dashed = [&] {
        std::size_t n = 0;
        for (const netview::Primitive* p : view->store().sorted(true))
            n += p->style == 2;
        return n;
    };
    const auto movePointer = [&](const QPoint& at) {
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    };
    view->startMode(bldmodel::ZqMode_InscriptionSortLU);
    // A rectangle over the whole view collects every flag; each is marked by dashes.
    const QPoint corner(2, 2), far(view->width() - 2, view->height() - 2);
    movePointer(corner);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, corner);
    movePointer(far);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, far);
    ASSERT_GE(dashed(), 3u);
    // The double click starts the line, a click ends it, the next click lays the flags down.
    const QPoint start(60, view->height() - 60);
    movePointer(start);
    QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, start);
    movePointer(start + QPoint(200, -40));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(200, -40));
    movePointer(start + QPoint(220, -30));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(220, -30));
    EXPECT_TRUE(view->container().canUndo()) << "the sort is a step";
    EXPECT_EQ(dashed(), 0u) << "nothing dashed is left of the sort";
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(dashed(), 0u);
}

TEST_F(DrawnModes, PipesDrawnEndToEndInOneLineBecomeOnePipeAndATurnGetsAJoint) {
    view->startMode(pipecalc::RcMode_PipeTo);
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    click({4000, 0, 0});
    click({8000, 0, 0});
    click({8000, 4000, 0});
    doubleClick({8000, 4000, 0});
    const auto pipes = all(pipecalc::RcElem_RR);
    ASSERT_EQ(pipes.size(), 2u);
    EXPECT_EQ(pipes[0]->open(0).aPos, ZqVectorLong_t_(0, 0, 0));
    EXPECT_EQ(pipes[0]->open(1).aPos, ZqVectorLong_t_(8000, 0, 0));
    ASSERT_EQ(count(pipecalc::RcElem_RGLA), 1u);
    ZqElementsABC_t_* joint = all(pipecalc::RcElem_RGLA).front();
    EXPECT_EQ(joint->open(0).aPos, ZqVectorLong_t_(8000, 0, 0));
    EXPECT_TRUE(joint->open(0).hasNeighbour() && joint->open(1).hasNeighbour());
    // One undo step per drawn piece, the united one included.
    view->startMode(bldmodel::ZqMode_Free);
    while (view->container().canUndo())
        view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RR), 0u);
    EXPECT_EQ(count(pipecalc::RcElem_RGLA), 0u);
}

}  // namespace

namespace {

using Ends = std::vector<std::pair<ZqVectorLong_t_, ZqVectorLong_t_>>;

TEST_F(DrawnModes, TheSelectionIsMovedOrCopiedByTheDraggedDistanceAsOneStep) {
    const std::uint32_t id = drawPipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_NE(id, 0u);
    view->container().selected().add(id);
    transform(bldmodel::ZqMode_SelectMove, {2000, 0, 0}, {2000, 3000, 0});
    EXPECT_EQ(pipeEnds(), (Ends{{{0, 3000, 0}, {4000, 3000, 0}}}));
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(pipeEnds(), (Ends{{{0, 0, 0}, {4000, 0, 0}}}));

    view->container().selected().clear();
    view->container().selected().add(all(pipecalc::RcElem_RR).front()->getId());
    // Selected anew after the undo, the selection is not void.
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::SelectionVoid);
    transform(bldmodel::ZqMode_SelectCopy, {2000, 0, 0}, {2000, -3000, 0});
    EXPECT_EQ(pipeEnds(), (Ends{{{0, 0, 0}, {4000, 0, 0}}, {{0, -3000, 0}, {4000, -3000, 0}}}));
    view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RR), 1u);

    // Fixed where it was grabbed, nothing would move: a beep, and the mode waits.
    beeps = 0;
    transform(bldmodel::ZqMode_SelectMove, {2000, 0, 0}, {2000, 0, 0});
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_SelectMove);
    EXPECT_EQ(pipeEnds(), (Ends{{{0, 0, 0}, {4000, 0, 0}}}));
}

// Copying, moving or turning changes the net and so voids the selection: its highlight goes with it, and the
// selection drawn next is the one the picture shows after it is drawn anew.
TEST_F(DrawnModes, AfterACopyMoveOrTurnNoHighlightIsLeftOfTheVoidSelection) {
    struct Case {
        const char* what;
        std::int32_t mode;
    };
    const Case cases[] = {{"copy", bldmodel::ZqMode_SelectCopy},
                          {"move", bldmodel::ZqMode_SelectMove},
                          {"turn", bldmodel::ZqMode_SelectRotMir}};
    dialogs.turn.fAngle = 90;
    const auto lit = [&] {
        std::size_t n = 0;
        for (const Primitive* p : view->store().sorted(true))
            n += p->color == Palette_Highlight ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        drawPipe({0, 0, 0}, {4000, 0, 0});
        drawPipe({0, 8000, 0}, {4000, 8000, 0});
        view->zoomAll();
        view->startMode(bldmodel::ZqMode_Select);
        moveTo({2000, 0, 0});
        click({2000, 0, 0});
        moveTo({2000, -3000, 0});
        ASSERT_EQ(view->container().selected().getCount(), 1);
        ASSERT_GT(lit(), 0u);
        transform(c.mode, {2000, 0, 0}, {2000, 4000, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(view->document().getFlag(bldmodel::Zq3dData_t_::SelectionDrawn), 0);
        EXPECT_EQ(lit(), 0u) << "nothing is drawn selected in the free mode";

        // A new selection is drawn alone, as a fresh picture draws it, and the next move grabs it.
        view->startMode(bldmodel::ZqMode_Select);
        moveTo({2000, 8000, 0});
        click({2000, 8000, 0});
        moveTo({2000, -3000, 0});
        ASSERT_EQ(view->container().selected().getCount(), 1);
        const std::size_t shown = lit();
        view->refresh();
        EXPECT_EQ(shown, lit());
        transform(bldmodel::ZqMode_SelectMove, {2000, 8000, 0}, {2000, 10000, 0});
        EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(lit(), 0u);
    }
}

// In the modes that show the selection the hint comes with the number of selected elements, each time it is shown;
// the view hands the hint and the number on apart, and in the other modes no number.
TEST_F(DrawnModes, TheModesThatShowTheSelectionTellHowManyElementsAreSelected) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    drawPipe({0, 8000, 0}, {4000, 8000, 0});
    view->zoomAll();
    QSignalSpy status(view.get(), &NetView::statusText);
    QSignalSpy counts(view.get(), &NetView::selectionCount);
    const auto lastCount = [&] { return counts.isEmpty() ? -2 : counts.last().at(0).toInt(); };
    view->startMode(bldmodel::ZqMode_Select);
    moveTo({2000, -3000, 0});
    EXPECT_EQ(lastCount(), 0);
    const auto hintAlone = [&] {
        const QString text = status.isEmpty() ? QString() : status.last().at(0).toString();
        return !text.isEmpty() && !text.back().isDigit();
    };
    EXPECT_TRUE(hintAlone());
    for (const ZqVectorLong_t_& at : {ZqVectorLong_t_(2000, 0, 0), ZqVectorLong_t_(2000, 8000, 0)}) {
        moveTo(at);
        click(at);
        moveTo({2000, -3000, 0});
    }
    ASSERT_EQ(view->container().selected().getCount(), 2);
    EXPECT_EQ(lastCount(), 2);
    EXPECT_TRUE(hintAlone()) << "the number stays apart";
    view->startMode(bldmodel::ZqMode_SelectMove);
    moveTo({2000, 100, 0});
    EXPECT_EQ(lastCount(), 2);
    view->startMode(bldmodel::ZqMode_Free);
    moveTo({1000, 4000, 0});
    EXPECT_EQ(lastCount(), -1) << "a mode that does not show the selection tells no number";
}

// While the button is held the select mode asks to let go; once let go it tells what a click does where the pointer
// is: on an element a click chooses it, beside every element the user can drag the next rectangle.
TEST_F(DrawnModes, AfterARectangleTheSelectModeTellsWhatAClickDoesWhereThePointerIs) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    drawPipe({0, 6000, 0}, {4000, 6000, 0});
    view->zoomAll();
    QSignalSpy status(view.get(), &NetView::statusText);
    const auto lastHint = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    // The select mode's hints: a click chooses, the rectangle is dragged, the button is let go.
    constexpr std::int32_t clickHint = 28, dragHint = 29, letGoHint = 30;
    const struct {
        const char* where;
        ZqVectorLong_t_ from, to;
        std::int32_t after;
    } cases[] = {
        {"let go beside every element", {-1000, 1000, 0}, {5000, -1000, 0}, dragHint},
        {"let go on a pipe", {5000, 7000, 0}, {3000, 6000, 0}, clickHint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        view->startMode(bldmodel::ZqMode_Select);
        level(c.from);
        moveTo(c.from);
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(c.from));
        for (int step = 1; step <= 4; ++step)
            moveTo(c.from + (c.to - c.from) * step / 4);
        EXPECT_EQ(lastHint(), hintText(letGoHint));
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(c.to));
        EXPECT_EQ(lastHint(), hintText(c.after));
        EXPECT_GT(view->container().selected().getCount(), 0) << "the rectangle chose what it held";
        view->container().selected().clear();
    }
}

// The copy, move and turn grab a radiator anywhere inside its body, as the show mode finds it, not only on its outline.
TEST_F(DrawnModes, TheSelectionIsGrabbedInsideARadiatorsBody) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* hk = all(pipecalc::RcElem_RHK).front();
    view->container().selected().add(hk->getId());
    view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
    const bldmodel::ZqRect_t_ box = hk->winData(view->document()).aBox;
    const QPoint inside = view->toPixel(bldmodel::ZqPoint_t_((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2)).toPoint();
    QSignalSpy status(view.get(), &NetView::statusText);
    view->startMode(bldmodel::ZqMode_SelectMove);
    for (const QPoint& at : {inside + QPoint(1, 0), inside}) {
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
    EXPECT_FALSE(mode->isRedMouse());
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString().toStdString(), hintText(bldmodel::ZqUserInfo_K_MoveStart).toStdString());
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_EQ(mode->getStatus(), 2) << "the click grabbed the body";
}

TEST_F(DrawnModes, TurningAsksTheDialogAndTurnsAboutTheGrabbedPointAndMovesByTheDrag) {
    const std::uint32_t id = drawPipe({0, 0, 0}, {4000, 0, 0});
    view->container().selected().add(id);
    dialogs.turn.fAngle = 90;
    dialogs.confirm = false;
    transform(bldmodel::ZqMode_SelectRotMir, {2000, 0, 0}, {2000, 2000, 0});
    EXPECT_EQ(dialogs.turns, 1);
    EXPECT_TRUE(dialogs.offeredMirror) << "the drag gives the mirror line";
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_SelectRotMir) << "cancelled, it waits";
    EXPECT_EQ(pipeEnds(), (Ends{{{0, 0, 0}, {4000, 0, 0}}}));

    dialogs.confirm = true;
    doubleClick({2000, 2000, 0});
    EXPECT_EQ(dialogs.turns, 2);
    const Ends ends = pipeEnds();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first.x, 2000);
    EXPECT_EQ(ends[0].second.x, 2000);
    EXPECT_EQ(std::abs(ends[0].first.y - ends[0].second.y), 4000);
    EXPECT_EQ(ends[0].first.y + ends[0].second.y, 2 * 2000) << "the grabbed middle lies where it was let go";

    // Turned where it was grabbed there is no line to mirror at: the dialog is told so, and a mirror that
    // comes back anyway is not made.
    view->container().selected().clear();
    view->container().selected().add(all(pipecalc::RcElem_RR).front()->getId());
    dialogs.turn = {};
    dialogs.turn.bMirror = true;
    transform(bldmodel::ZqMode_SelectRotMir, {2000, 1000, 0}, {2000, 1000, 0});
    EXPECT_EQ(dialogs.turns, 3);
    EXPECT_FALSE(dialogs.offeredMirror);
    EXPECT_EQ(pipeEnds(), ends);
}

TEST_F(DrawnModes, AUniversalPipeGoesFromItsFixedStartToTheLastClickAndAGlobalFlagLeadsToTheShowMode) {
    view->startMode(bldmodel::ZqMode_Universal);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({3000, 1000, 0});
    click({3000, 1000, 0});
    doubleClick({3000, 1000, 0});
    std::vector<ZqElementsABC_t_*> universal;
    for (ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == bldmodel::ZqVirtual_universalPipe)
            universal.push_back(e);
    ASSERT_EQ(universal.size(), 1u);
    EXPECT_EQ(universal[0]->open(0).aPos, ZqVectorLong_t_(0, 0, 0));
    EXPECT_EQ(universal[0]->open(1).aPos, ZqVectorLong_t_(3000, 1000, 0));

    view->startMode(bldmodel::ZqMode_GlobalFlag);
    level({6000, 0, 0});
    click({6000, 0, 0});
    doubleClick({6000, 0, 0});
    EXPECT_EQ(view->container().currentMode()->getName(), bldmodel::ZqMode_Show);
    ZqElementsABC_t_* flag = nullptr;
    for (ZqElementsABC_t_* e : view->container().elements())
        if (e->getKind() == bldmodel::ZqVirtual_globalFlag)
            flag = e;
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->open(0).aPos, ZqVectorLong_t_(6000, 0, 0));
}

}  // namespace

namespace {

TEST_F(DrawnModes, ARadiatorInFreeSpaceGoesOnAsAPairFromTheEndsOfItsConnections) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    const std::size_t before = count(pipecalc::RcElem_RR);
    moveTo({-400, -4000, 0});
    click({-400, -4000, 0});
    const auto ends = pipeEnds();
    ASSERT_EQ(ends.size(), before + 2);
    EXPECT_EQ(ends[before].first, ZqVectorLong_t_(-400, 0, 0));
    EXPECT_EQ(ends[before].second, ZqVectorLong_t_(-400, -4000, 0));
    EXPECT_EQ(ends[before + 1].first, ZqVectorLong_t_(-200, 0, 0));
    EXPECT_EQ(ends[before + 1].second, ZqVectorLong_t_(-200, -4000, 0));
}

}  // namespace

namespace {

TEST_F(DrawnModes, ASpecialRadiatorIsPlacedWithItsValveAsPartnersAndEndsThere) {
    placeSpecialRadiator();
    const auto radiators = all(pipecalc::RcElem_RHKE);
    const auto valves = all(pipecalc::RcElem_RVEE);
    ASSERT_EQ(radiators.size(), 1u);
    ASSERT_EQ(valves.size(), 1u);
    auto* radiator = static_cast<pipecalc::RcRHKE_t_*>(radiators[0]);
    EXPECT_EQ(radiator->valve(), valves[0]);
    EXPECT_EQ(valves[0]->open(0).aPos, ZqVectorLong_t_(0, 0, 0));
    // It never hands over to the pair mode.
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Special_Radiator);
}

}  // namespace

namespace {

// A mode that edits the net ends the coloured display when it becomes current; the view modes, the branch mode
// and the inscription modes leave it on.
TEST_F(DrawnModes, ModesThatEditTheNetSwitchTheColouringOff) {
    const std::uint32_t id = drawPipe({0, 0, 0}, {4000, 0, 0});
    ASSERT_NE(id, 0u);
    static_cast<pipecalc::RcRR_t_*>(view->container().elements().getElem(id))->w = 0.5F;
    link().setColorDesc(pipecalc::RcColorName_Geschw);
    const auto rainbowShown = [this] {
        for (const netview::Primitive* p : view->store().sorted(false))
            if (p->color >= bldmodel::ZqRainBowPaletteBase && !p->rgb)
                return true;
        return false;
    };
    const struct {
        std::int32_t mode;
        bool keeps;
    } table[] = {
        {bldmodel::ZqMode_Show, true},    {bldmodel::ZqMode_ZoomWin, true},
        {bldmodel::ZqMode_Branch, true},  {bldmodel::ZqMode_InscriptionMove, true},
        {bldmodel::ZqMode_Select, false}, {bldmodel::ZqMode_SelectMove, false},
        {pipecalc::RcMode_PipeTo, false}, {pipecalc::RcMode_Radiator, false},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.mode);
        view->startMode(bldmodel::ZqMode_Free);
        if (!view->container().colorElements().bVisible)
            link().invertColors();
        ASSERT_TRUE(view->container().colorElements().bVisible);
        ASSERT_TRUE(rainbowShown());
        view->startMode(row.mode);
        EXPECT_EQ(view->container().colorElements().bVisible, row.keeps);
        EXPECT_EQ(rainbowShown(), row.keeps);
    }
    // The net itself is untouched by the switches.
    EXPECT_EQ(count(pipecalc::RcElem_RR), 1u);
}

}  // namespace

namespace {

// In the front view a root is drawn downwards and turned by a click to the right: the pair drawn on from it goes
// to the right. A click there places the pair at once, though no preview ran since the turning click started the
// pair (the pointer has not moved); a click straight down onto the root's own return is refused, and must leave the
// net and the step as they were.
TEST_F(DrawnModes, APairDrawnOnFromATurnedRootFollowsTheTurnAndOneRefusedAtTheClickLeavesNothing) {
    struct Case {
        const char* what;
        QPoint click;  ///< from the root
        std::size_t pipes;
    };
    const Case cases[] = {{"along the turn", {400, 30}, 2}, {"onto the root's return", {0, 30}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net_%1").arg(&c - cases));
        // The view of the window at 1024 x 768, where a new net's zoom makes 30 px 0.8 m.
        view->resize(658, 400);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->setProjectionKind(bldmodel::ZqProjection_Side, 0, 0);
        QSignalSpy errors(view.get(), &NetView::errorRaised);
        const QPoint root(200, 200);
        sideClickedRoot(root);
        for (int dx = 50; dx <= 400; dx += 50)
            moveAt(root + QPoint(dx, 30));
        pressAt(root + QPoint(400, 30));
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        // The view puts the pointer on the pair's start; a real pointer reports that as a move.
        moveAt(root);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        doubleClickAt(root + c.click);
        EXPECT_EQ(errors.count(), 0);
        const auto pipes = all(pipecalc::RcElem_RR);
        ASSERT_EQ(pipes.size(), c.pipes);
        if (c.pipes == 0) {
            EXPECT_TRUE(netBytes() == before) << "the root stays alone and as it was";
            EXPECT_EQ(view->container().undoStack().getCount(), depth);
            continue;
        }
        EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
        for (const ZqElementsABC_t_* pipe : pipes) {
            EXPECT_EQ(pipe->open(0).aPos.z, pipe->open(1).aPos.z) << "the pair runs level";
            EXPECT_GT(pipe->open(1).aPos.x - pipe->open(0).aPos.x, 0) << "to the right";
            EXPECT_TRUE(pipe->open(0).hasNeighbour()) << "each pipe starts at the root";
        }
    }
}

}  // namespace

TEST_F(DrawnModes, ATurningClickWhereTheTurnStartsLeavesTheRootWaitingAndLosesNothing) {
    openView("turn_on_its_start");
    view->resize(658, 400);
    QSignalSpy errors(view.get(), &NetView::errorRaised);
    const QPoint root(200, 200);
    const QPoint side = sideClickedRoot(root);
    moveAt(side + QPoint(30, 0));
    moveAt(side);
    QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
    // The turning click on the turn's own start: the net refuses the turned copy there, and the copy must not be
    // lost (the leak checker sees it) nor the root stop waiting.
    pressAt(side);
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Root) << "the root waits for its turn";
    // A turning click beside it is taken, and the pair follows.
    for (int dx = 50; dx <= 200; dx += 50)
        moveAt(side + QPoint(dx, 0));
    pressAt(side + QPoint(200, 0));
    EXPECT_EQ(errors.count(), 0);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
    EXPECT_EQ(count(pipecalc::RcElem_ROOT), 1u);
}

namespace {

// A point-like element left alone once the pipes on both sides of it are deleted: a root drawn from it would join
// two point-like openings, which the net never allows. The place is refused like any other, at every move and at the
// click: a red marker and the status line's refusal, no error, and nothing of the root stays in the net or is held
// by the mode outside it.
/// A net holding only a point-like element at (2 m, 0, 0), left there by deleting both halves of the pipe it sat on.
class LoneElement : public DrawnModes {
protected:
    void leaveAlone(const char* what, std::int32_t mode, std::uint32_t kind) {
        openView(QString("lone_%1").arg(what));
        drawPipe({0, 0, 0}, {4000, 0, 0});
        view->startMode(mode);
        level({2000, 0, 0});
        click({2000, 0, 0});
        dialogs.answer = true;
        for (const ZqVectorLong_t_& at : {ZqVectorLong_t_(1000, 0, 0), ZqVectorLong_t_(3000, 0, 0)}) {
            view->startMode(bldmodel::ZqMode_Select);
            level(at);
            click(at);
            QTest::keyClick(view.get(), Qt::Key_Delete);
        }
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RR), 0u);
        ASSERT_EQ(count(kind), 1u);
    }
};

TEST_F(LoneElement, AStopperPlacedOnALoneStopperIsRefusedQuietly) {
    leaveAlone("stopper_on_stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL);
    const QByteArray before = netBytes();
    const std::size_t depth = view->container().undoStack().getCount();
    QSignalSpy errors(view.get(), &NetView::errorRaised);
    view->startMode(pipecalc::RcMode_Stopper);
    level({2000, 0, 0});
    moveTo({2000, 0, 0});
    EXPECT_TRUE(view->container().currentMode()->isRedMouse());
    click({2000, 0, 0});
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(errors.count(), 0) << (errors.isEmpty() ? "" : errors.front().at(1).toString().toStdString());
    EXPECT_EQ(count(pipecalc::RcElem_RBL), 1u);
    EXPECT_TRUE(netBytes() == before);
    EXPECT_EQ(view->container().undoStack().getCount(), depth);
}

TEST_F(LoneElement, ARootDrawnFromALonePointLikeElementIsRefusedQuietly) {
    const netview_tests::PlacingTool cases[] = {
        {"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL},
        {"transition", pipecalc::RcMode_Transition, pipecalc::RcElem_RUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        leaveAlone(c.what, c.mode, c.kind);
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        QSignalSpy errors(view.get(), &NetView::errorRaised);
        QSignalSpy status(view.get(), &NetView::statusText);
        view->startNetMode(pipecalc::RcMode_Root, false);
        level({2000, 0, 0});
        click({2000, 0, 0});
        doubleClick({2000, 0, 0});
        // A root placed without a direction waits for its turn, so its red marker comes with the hint of that turn.
        const std::string refused = hintText(bldmodel::ZqUserInfo_K_pipeObjectWithAdditionalOrientation).toStdString();
        for (const ZqVectorLong_t_& at : {ZqVectorLong_t_(2000, -1000, 0), ZqVectorLong_t_(2000, -2000, 0)}) {
            status.clear();
            moveTo(at);
            EXPECT_TRUE(view->container().currentMode()->isRedMouse());
            ASSERT_FALSE(status.isEmpty());
            EXPECT_EQ(status.last().at(0).toString().toStdString(), refused);
        }
        status.clear();
        QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({2000, -2000, 0}));
        const auto told = [&](const QString& text) {
            return std::any_of(status.begin(), status.end(), [&](const QList<QVariant>& a) { return a.at(0) == text; });
        };
        EXPECT_TRUE(told(hintText(bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart))) << "the click is refused";
        EXPECT_EQ(count(pipecalc::RcElem_ROOT), 0u);
        // Before the release previews again: the mode holds no element that neither the net nor anyone else owns.
        const ZqElementsABC_t_* work = view->container().currentMode()->pWork;
        EXPECT_TRUE(!work || view->container().elements().getElem(work->getId()) == work);
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({2000, -2000, 0}));
        EXPECT_EQ(count(pipecalc::RcElem_ROOT), 0u);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_EQ(errors.count(), 0) << (errors.isEmpty() ? "" : errors.front().at(1).toString().toStdString());
        EXPECT_EQ(count(pipecalc::RcElem_ROOT), 0u);
        EXPECT_TRUE(netBytes() == before);
        EXPECT_EQ(view->container().undoStack().getCount(), depth);
    }
}

}  // namespace

namespace {

// A pair drawn in free space places its supply pipe as a step of its own and then asks for the side of the return.
// Undo there takes the supply pipe back and the editor draws the pair anew; Escape leaves no half pair either: the
// supply pipe goes with its step, and no redo brings it back. Placing the return is the next step.
TEST_F(DrawnModes, APairsSupplyPipeIsAStepOfItsOwnWhileItAsksForTheSideOfItsReturn) {
    const struct {
        const char* what;
        bool undo;  ///< else Escape
    } cases[] = {{"Escape", false}, {"undo", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("pair_%1").arg(c.what));
        drawPipe({0, 6000, 0}, {4000, 6000, 0});
        drawPipe({0, 8000, 0}, {4000, 8000, 0});
        view->undo();
        ASSERT_TRUE(view->container().canRedo());
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();

        QSignalSpy status(view.get(), &NetView::statusText);
        pairToItsReturnSide();
        ASSERT_FALSE(status.isEmpty());
        ASSERT_EQ(status.last().at(0).toString(), hintText(bldmodel::ZqUserInfo_K_DoubleBackPipe));
        EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
        EXPECT_FALSE(view->container().canRedo()) << "the supply pipe is a new step";
        if (c.undo) {
            view->undo();
            EXPECT_TRUE(netBytes() == before);
            EXPECT_EQ(view->container().undoStack().getCount(), depth);
            // Nothing is left to lay a return beside: the editor no longer asks for its side.
            moveTo({4000, -2000, 0});
            EXPECT_NE(status.last().at(0).toString(), hintText(bldmodel::ZqUserInfo_K_DoubleBackPipe));
            EXPECT_TRUE(netBytes() == before);
            view->redo();
            EXPECT_EQ(count(pipecalc::RcElem_RR), 2u);
            view->startMode(bldmodel::ZqMode_Free);
            view->undo();
        } else {
            QTest::keyClick(view.get(), Qt::Key_Escape);
            EXPECT_EQ(view->container().undoStack().getCount(), depth);
            EXPECT_FALSE(view->container().canRedo()) << "no redo brings the half pair back";
        }
        EXPECT_TRUE(netBytes() == before);

        // Drawn to its end the pair is two steps: the supply pipe and its return.
        pairToItsReturnSide();
        click({4000, -1000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(count(pipecalc::RcElem_RR), 3u);
        EXPECT_EQ(view->container().undoStack().getCount(), depth + 2);
        view->undo();
        EXPECT_EQ(count(pipecalc::RcElem_RR), 2u);
        view->undo();
        EXPECT_TRUE(netBytes() == before);
    }
}

// A save while the pair asks for the side of its return writes the supply pipe it placed, as the user sees it: an
// Escape after it takes the pipe back, and the net differs from its file again. Placing the return after the save
// still makes the pair.
TEST_F(DrawnModes, ASaveWhileAPairAsksForItsReturnWritesTheSupplyPipeItPlaced) {
    drawPipe({0, 6000, 0}, {4000, 6000, 0});
    const QString path = view->container().calcData()->netFilePath();
    const auto fileBytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(view->save());
    const QByteArray saved = fileBytes();
    ASSERT_FALSE(saved.isEmpty());
    const std::size_t depth = view->container().undoStack().getCount();

    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape after the save" : "return placed after the save");
        pairToItsReturnSide();
        ASSERT_TRUE(view->save());
        EXPECT_FALSE(fileBytes() == saved) << "the file holds the supply pipe";
        if (escape) {
            QTest::keyClick(view.get(), Qt::Key_Escape);
            EXPECT_EQ(count(pipecalc::RcElem_RR), 1u);
            EXPECT_EQ(view->container().undoStack().getCount(), depth);
            EXPECT_TRUE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
        } else {
            click({4000, -1000, 0});
            view->startMode(bldmodel::ZqMode_Free);
            EXPECT_EQ(count(pipecalc::RcElem_RR), 3u);
            EXPECT_EQ(view->container().undoStack().getCount(), depth + 2);
            EXPECT_TRUE(view->container().getFlag(bldmodel::ZqDataContainer_t_::Changed));
        }
    }
}

}  // namespace
