/// Every element kind of the pipe net placed with its own mode and the mouse, as the editor places it: on the free
/// end of a pipe, on the middle of a pipe, in free space and on a radiator; then joined to a new pipe, deleted and
/// taken back. Each step must leave a net that passes the net test.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/elements/pipe.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"
#include "shown_kinds.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <sstream>

namespace {

using namespace netview;
using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
    bool allowRootChange() override { return true; }
};

struct Kind {
    std::int32_t mode;
    std::int32_t kind;
    const char* name;
    /// Where the click goes that turns the element about its opening, from the place.
    ZqVectorLong_t_ turn{0, 2000, 0};
};

/// The kinds that sit in a pipe run with two openings and pass the flow from one to the other (or, for the stopper,
/// end it on both sides).
const Kind inRun[] = {
    {pipecalc::RcMode_Transition, pipecalc::RcElem_RUP, "transition"},
    {pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL, "stopper"},
    // A pump is turned along the pipe: the turn tells the direction of flow.
    {pipecalc::RcMode_Pump, pipecalc::RcElem_RP, "pump", {2000, 0, 0}},
};
/// The kinds that sit on a pipe as its extra elements.
const Kind onPipe[] = {
    {pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, "valve"},
    {pipecalc::RcMode_Component, pipecalc::RcElem_RKO, "component"},
};

class Placement : public netview_tests::MouseNet<Dialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        countBeeps();
    }
    /// A new view sets the beep and the double-click time of its own.
    static void countBeeps() {
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    /// A new window on an empty net of its own, set up as the first.
    void openNet(const QString& name) {
        openView(name);
        countBeeps();
    }
    /// One click of the kind's mode at the point, and the click that turns the element when it waits for one;
    /// the mode is left afterwards.
    void place(std::int32_t mode, const ZqVectorLong_t_& at, const ZqVectorLong_t_& turn = {0, 2000, 0}) {
        netview_tests::placeOne(*view, mode, at, turn);
        view->startMode(bldmodel::ZqMode_Free);
    }
    void place(const Kind& k, const ZqVectorLong_t_& at) { place(k.mode, at, k.turn); }
    std::size_t count(std::int32_t kind) { return all(kind).size(); }
    /// The elements of the net, without the 3D mouse.
    std::size_t total() {
        std::size_t n = 0;
        for (ZqElementsABC_t_* e : view->container().elements())
            n += e->getKind() != bldmodel::ZqVirtual_3dMouse;
        return n;
    }
    void remove(ZqElementsABC_t_* e) {
        // Selected as in the selection mode, which shows it: only a selection in sight is deleted.
        view->document().drawSelection(false);
        view->container().selected().clear();
        view->container().selected().add(e->getId());
        view->startMode(bldmodel::ZqMode_Select);
        view->deleteSelection();
    }
    QByteArray netBytes() {
        view->container().currentMode()->undraw();
        std::ostringstream out(std::ios::binary);
        view->container().elements().saveStream(out, 100);
        return QByteArray::fromStdString(out.str());
    }
    bool netPasses() { return view->container().testNet(); }
    /// Undo and redo of everything give back the bytes of each end.
    void undoAllAndBack(const QByteArray& empty) {
        const QByteArray drawn = netBytes();
        while (view->container().canUndo())
            view->undo();
        EXPECT_EQ(netBytes(), empty);
        while (view->container().canRedo())
            view->redo();
        EXPECT_EQ(netBytes(), drawn);
        EXPECT_TRUE(netPasses());
    }

    static inline int beeps = 0;
};

TEST_F(Placement, AnElementInARunLinksToAFreePipeEndAndTheNextPipeGoesOnFromIt) {
    for (const Kind& k : inRun) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        const QByteArray empty = netBytes();
        drawPipe({0, 0, 0}, {4000, 0, 0});
        place(k, {4000, 0, 0});
        ASSERT_EQ(count(k.kind), 1u);
        ZqElementsABC_t_* e = all(k.kind).front();
        ZqElementsABC_t_* pipe = all(pipecalc::RcElem_RR).front();
        ASSERT_EQ(e->getOpenCount(), 2);
        EXPECT_EQ(e->open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
        const int linked = e->open(0).hasNeighbour() + e->open(1).hasNeighbour();
        EXPECT_EQ(linked, 1);
        EXPECT_TRUE(pipe->open(1).pNeighbour == e);
        EXPECT_TRUE(netPasses());

        // A pipe drawn on from the element takes its free opening.
        drawPipe({4000, 0, 0}, {8000, 0, 0});
        ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
        e = all(k.kind).front();
        EXPECT_TRUE(e->open(0).hasNeighbour() && e->open(1).hasNeighbour());
        EXPECT_EQ(count(pipecalc::RcElem_RGLA), 0u) << "no joint between the element and the pipe";
        EXPECT_TRUE(netPasses());
        undoAllAndBack(empty);
    }
}

TEST_F(Placement, AlongTheAxesABranchStartedBesideAPipeStartsOnItWhenThePointerTwitchesAfterTheClick) {
    // The cursor runs along the pipe while the pointer passes a little beside it, above or below.
    for (const int besidePx : {10, -10}) {
        SCOPED_TRACE(besidePx);
        openNet(QString("beside %1").arg(besidePx));
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->startMode(pipecalc::RcMode_PipeTo);
        level({8000, 0, 0});
        click({8000, 0, 0});
        const QPoint beside = pixelOf({4000, 0, 0}) + QPoint(0, besidePx);
        const auto movePointer = [this](const QPoint& at) {
            QCursor::setPos(view->mapToGlobal(at));
            QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(view.get(), &move);
        };
        movePointer(beside);
        ASSERT_EQ(view->container().currentMode()->getCur3d(), ZqVectorLong_t_(4000, 0, 0));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, beside);
        movePointer(beside);
        EXPECT_EQ(view->container().currentMode()->getCur3d(), ZqVectorLong_t_(4000, 0, 0))
            << "the start stays on the pipe";
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, beside);
        movePointer(beside - QPoint(0, 60));
        movePointer(beside - QPoint(0, 120));
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, beside - QPoint(0, 120));
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, beside - QPoint(0, 120));
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(count(pipecalc::RcElem_RT), 1u) << "the branch divides the pipe with a tee";
        ASSERT_EQ(count(pipecalc::RcElem_RR), 3u);
        const ZqElementsABC_t_* branch = nullptr;
        for (const ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            if (p->open(0).aPos.y != 0 || p->open(1).aPos.y != 0)
                branch = p;
        ASSERT_TRUE(branch);
        EXPECT_EQ(branch->open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
        EXPECT_EQ(branch->open(1).aPos.x, 4000) << "the branch goes straight north";
        EXPECT_GT(branch->open(1).aPos.y, 0);
        EXPECT_TRUE(netPasses());
    }
}

TEST_F(Placement, TheStatusLineShowsWhereTheCursorIsAndHowLongThePipeDrawnFromTheStartWouldBe) {
    QString shown;
    QObject::connect(view.get(), &NetView::coordinates, [&](const QString& text) { shown = text; });
    const auto metres = [](double m) { return QLocale().toString(m, 'f', 2); };
    view->startMode(pipecalc::RcMode_PipeTo);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    moveTo({6000, 8000, 0});
    EXPECT_EQ(shown, QString("x %1  y %2  z %3 m  Länge %4 m").arg(metres(3), metres(4), metres(0), metres(5)));
    // After a click the next pipe starts where this one ends.
    click({6000, 8000, 0});
    moveTo({6000, 10000, 0});
    EXPECT_EQ(shown, QString("x %1  y %2  z %3 m  Länge %4 m").arg(metres(3), metres(5), metres(0), metres(1)));
    // Showing the data of elements draws nothing: there is no length to tell.
    view->startMode(bldmodel::ZqMode_Show);
    moveTo({2000, 0, 0});
    EXPECT_FALSE(shown.contains("Länge")) << shown.toStdString();
    view->startMode(bldmodel::ZqMode_Free);
}

TEST_F(Placement, TheStatusLineShowsNoDrawInfoWhileTheSwitchIsOffAndTellsAPointOutsideTheShownStorey) {
    QString shown;
    QObject::connect(view.get(), &NetView::coordinates, [&](const QString& text) { shown = text; });
    const auto metres = [](double m) { return QLocale().toString(m, 'f', 2); };
    view->startMode(pipecalc::RcMode_PipeTo);
    level({0, 0, 0});
    click({0, 0, 0});
    doubleClick({0, 0, 0});
    view->container().resetFlag(bldmodel::ZqDataContainer_t_::DrawInfoOn);
    moveTo({6000, 8000, 0});
    EXPECT_EQ(shown, "");
    view->container().setFlag(bldmodel::ZqDataContainer_t_::DrawInfoOn);
    // Only the storey from 1 m to 3.5 m is shown: the level of the net lies below it.
    view->document().resetFlag(bldmodel::Zq3dData_t_::AllVisible);
    view->document().setVisibleRange(2000, 7000);
    moveTo({6000, 10000, 0});
    EXPECT_EQ(shown, QString("x %1  y %2  z %3 m  Länge %4 m  außerhalb des sichtbaren Bereichs")
                         .arg(metres(3), metres(5), metres(0), metres(std::hypot(3.0, 5.0))));
    view->document().setFlag(bldmodel::Zq3dData_t_::AllVisible);
    view->startMode(bldmodel::ZqMode_Free);
}

TEST_F(Placement, AfterARadiatorTheCursorStaysUnderThePointerForDrawingAndPicking) {
    // The radiator mode puts the cursor back on the body's start after its length click, and on the end of its
    // connection once it is fixed: the pointer goes with it, so nothing drawn or picked later lands off the pointer.
    const std::uint32_t main = drawPipe({0, 0, 0}, {14000, 0, 0});
    placeRadiator({2000, 8000, 0}, {0, 2400, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    const auto* hk = dynamic_cast<const pipecalc::ZqCubeLikeABC_t_*>(all(pipecalc::RcElem_RHK).front());
    ASSERT_TRUE(hk);
    EXPECT_EQ(hk->CubeSize.x, 2400) << "the body is as long as it was dragged";
    view->startMode(bldmodel::ZqMode_Free);
    moveTo({10000, 4000, 0});
    EXPECT_EQ(view->container().currentMode()->getCur3d(), ZqVectorLong_t_(10000, 4000, 0));

    // Along the axes a click picks what lies under the pointer, and that alone.
    view->setMoveModeOf(bldmodel::ZqMove_XYZ);
    view->startMode(bldmodel::ZqMode_Select);
    view->container().selected().clear();
    click({7000, 0, 0});
    EXPECT_EQ(view->container().selected().items(), std::vector<std::uint32_t>{main});

    // A long pipe lies where its ends were clicked, straight.
    view->setMoveModeOf(bldmodel::ZqMove_freeXY);
    ZqElementsABC_t_* pipe = view->container().elements().getElem(drawPipe({0, 16000, 0}, {14000, 16000, 0}));
    ASSERT_TRUE(pipe);
    EXPECT_EQ(pipe->open(0).aPos, ZqVectorLong_t_(0, 16000, 0));
    EXPECT_EQ(pipe->open(1).aPos, ZqVectorLong_t_(14000, 16000, 0));
}

TEST_F(Placement, TheQuickInfoOfAnElementGoesWithTheNetItBelongsTo) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    // The quick info follows the flags' switches: a new window tells nothing of a pipe until its kind is on.
    view->startMode(bldmodel::ZqMode_Show);
    moveTo({4000, 0, 0});
    EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text().contains("Nummer")) << QToolTip::text().toStdString();
    moveTo({4000, 6000, 0});
    netview_tests::showEveryKind(*view);
    view->startMode(bldmodel::ZqMode_Show);
    moveTo({4000, 0, 0});
    ASSERT_TRUE(QToolTip::text().contains("Nummer 1")) << QToolTip::text().toStdString();
    // Resting while drawing in another net shows the mode's hint, not what the element of the first net said.
    view->open(folder.filePath("other"), &dialogs);
    view->startMode(pipecalc::RcMode_PipeTo);
    moveTo({4000, 6000, 0});
    QHelpEvent rest(QEvent::ToolTip, pixelOf({4000, 6000, 0}), view->mapToGlobal(pixelOf({4000, 6000, 0})));
    QApplication::sendEvent(view.get(), &rest);
    EXPECT_FALSE(QToolTip::text().contains("Nummer")) << QToolTip::text().toStdString();
    EXPECT_EQ(QToolTip::text(), view->toolTip());
}

TEST_F(Placement, TheWheelZoomsAboutThePointer) {
    const ZqVectorLong_t_ aimed(6000, 4000, 0);
    const bldmodel::ZqPoint_t_ standard = view->document().projectionStandard(aimed);
    const bldmodel::ZqPoint_t_ elsewhere = view->document().projectionStandard({-6000, -4000, 0});
    for (const int delta : {120, -240}) {
        SCOPED_TRACE(delta);
        const QPointF pixel = view->toPixel(standard);
        const QPointF otherBefore = view->toPixel(elsewhere);
        QWheelEvent wheel(pixel, view->mapToGlobal(pixel), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        EXPECT_NE(view->toPixel(elsewhere), otherBefore) << "the view zoomed";
        const QPointF after = view->toPixel(standard);
        EXPECT_NEAR(after.x(), pixel.x(), 0.5);
        EXPECT_NEAR(after.y(), pixel.y(), 0.5);
    }
}

TEST_F(Placement, AnElementInARunDividesThePipeItIsDroppedOnAndDeletingItJoinsTheHalvesAgain) {
    for (const Kind& k : inRun) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        const QByteArray onePipe = netBytes();
        place(k, {4000, 0, 0});
        ASSERT_EQ(count(k.kind), 1u);
        ASSERT_EQ(count(pipecalc::RcElem_RR), 2u) << "the pipe is divided at the element";
        ZqElementsABC_t_* e = all(k.kind).front();
        EXPECT_EQ(e->open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
        EXPECT_TRUE(e->open(0).hasNeighbour() && e->open(1).hasNeighbour());
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR)) {
            const bool atElement = p->open(0).aPos == e->open(0).aPos || p->open(1).aPos == e->open(0).aPos;
            EXPECT_TRUE(atElement) << "pipe " << p->getId() << " ends at the element";
        }
        EXPECT_TRUE(netPasses());
        const QByteArray divided = netBytes();

        remove(e);
        EXPECT_EQ(count(k.kind), 0u);
        ASSERT_EQ(count(pipecalc::RcElem_RR), 1u) << "the halves are one pipe again";
        ZqElementsABC_t_* pipe = all(pipecalc::RcElem_RR).front();
        const std::pair ends{pipe->open(0).aPos, pipe->open(1).aPos};
        EXPECT_TRUE((ends == std::pair{ZqVectorLong_t_(0, 0, 0), ZqVectorLong_t_(8000, 0, 0)}) ||
                    (ends == std::pair{ZqVectorLong_t_(8000, 0, 0), ZqVectorLong_t_(0, 0, 0)}));
        EXPECT_TRUE(netPasses());

        view->undo();
        EXPECT_EQ(netBytes(), divided);
        view->undo();
        EXPECT_EQ(netBytes(), onePipe);
    }
}

TEST_F(Placement, APumpOnARasterPointIsTurnedByAClickAlongItsPipeOrStraightAcrossIt) {
    // On the raster a click beside the pump lands on the raster line through it, straight across the pipe: that
    // tells no way along the pipe, and the pump keeps the one it was shown with, the pipe's. A click along the pipe
    // turns it that way.
    struct Case {
        std::int32_t moveMode;
        ZqVectorLong_t_ turn;
        int way;  ///< the sign of the pump's axis along x; 0: the way it was shown with
    };
    const Case cases[] = {
        {bldmodel::ZqMove_freeXY, {4000, 2000, 0}, 0}, {bldmodel::ZqMove_freeXY, {4030, -2000, 0}, 0},
        {bldmodel::ZqMove_XYZ, {4000, 2000, 0}, 0},    {bldmodel::ZqMove_freeXY, {6000, 600, 0}, 1},
        {bldmodel::ZqMove_freeXY, {2000, 600, 0}, -1}, {bldmodel::ZqMove_XYZ, {2000, 0, 0}, -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "move mode " << c.moveMode << ", turned at " << c.turn.x << ", "
                                        << c.turn.y);
        openNet(QString("pump %1").arg(++n));
        view->setMoveModeOf(c.moveMode);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        const QByteArray onePipe = netBytes();
        view->startMode(pipecalc::RcMode_Pump);
        level({4000, 0, 0});
        moveTo({4000, 0, 0});
        click({4000, 0, 0});
        bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
        ASSERT_TRUE(mode->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) << "the pump waits for its turn";
        moveTo(c.turn);
        click(c.turn);
        EXPECT_EQ(beeps, 0);
        EXPECT_FALSE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation));
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RP), 1u);
        ZqElementsABC_t_* pump = all(pipecalc::RcElem_RP).front();
        EXPECT_EQ(pump->open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
        EXPECT_TRUE(pump->open(0).hasNeighbour() && pump->open(1).hasNeighbour());
        const corelib::ZqVectorFloat_t_ axis = pump->getBase(0);
        EXPECT_FLOAT_EQ(std::fabs(axis.x), 1.0f);
        if (c.way != 0)
            EXPECT_EQ(axis.x > 0 ? 1 : -1, c.way);
        else
            EXPECT_GT(axis.x, 0) << "the pipe's own way, from its start to its end";
        EXPECT_TRUE(netPasses());
        view->undo();
        EXPECT_EQ(netBytes(), onePipe) << "one undo takes the pump back";
    }
}

TEST_F(Placement, NoElementIsPlacedInFreeSpace) {
    std::vector<Kind> kinds(std::begin(inRun), std::end(inRun));
    kinds.insert(kinds.end(), std::begin(onPipe), std::end(onPipe));
    kinds.push_back({pipecalc::RcMode_Floor, pipecalc::RcElem_RBO, "floor end"});
    kinds.push_back({pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV, "mixer"});
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        drawPipe({0, 0, 0}, {4000, 0, 0});
        const QByteArray before = netBytes();
        place(k, {6000, 6000, 0});
        EXPECT_EQ(count(k.kind), 0u);
        EXPECT_EQ(netBytes(), before);
        EXPECT_GE(beeps, 1) << "the click is refused";
    }
}

TEST_F(Placement, NoElementIsPlacedOnTheBodyOfARadiator) {
    std::vector<Kind> kinds(std::begin(inRun), std::end(inRun));
    kinds.insert(kinds.end(), std::begin(onPipe), std::end(onPipe));
    kinds.push_back({pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV, "mixer"});
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        placeRadiator({0, 0, 0}, {2000, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
        const ZqElementsABC_t_* body = all(pipecalc::RcElem_RHK).front();
        // The middle of the body's lower edge, away from its connections.
        const ZqVectorLong_t_ onBody = body->open(0).aPos + ZqVectorLong_t_(1000, 0, -800);
        const std::size_t before = count(k.kind);
        const QByteArray net = netBytes();
        place(k, onBody);
        EXPECT_EQ(count(k.kind), before);
        EXPECT_EQ(netBytes(), net);
        EXPECT_TRUE(netPasses());
    }
}

TEST_F(Placement, AValveOrComponentSitsOnThePipeAndGoesWithIt) {
    for (const Kind& k : onPipe) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        const QByteArray empty = netBytes();
        drawPipe({0, 0, 0}, {8000, 0, 0});
        const QByteArray onePipe = netBytes();
        // Not at the end of a pipe: there it has no pipe to sit on.
        place(k, {8000, 0, 0});
        EXPECT_EQ(count(k.kind), 0u);
        EXPECT_EQ(netBytes(), onePipe);

        place(k, {3000, 0, 0});
        ASSERT_EQ(count(k.kind), 1u);
        ASSERT_EQ(count(pipecalc::RcElem_RR), 1u) << "the pipe is not divided";
        ZqElementsABC_t_* e = all(k.kind).front();
        ZqElementsABC_t_* pipe = all(pipecalc::RcElem_RR).front();
        EXPECT_NEAR(e->open(0).aPos.x, 3000, 40) << "where the pointer is, on the pipe";
        EXPECT_EQ(e->open(0).aPos.y, 0);
        EXPECT_EQ(e->open(0).pNeighbour, pipe);
        EXPECT_TRUE(pipe->getDbFlag(2)) << "the pipe carries an extra element";
        EXPECT_TRUE(netPasses());
        undoAllAndBack(empty);
        const QByteArray carried = netBytes();

        // An element dropped between the extra element and the pipe's end divides the pipe; the extra element
        // stays on the half it lies on.
        place(pipecalc::RcMode_Transition, {6000, 0, 0});
        ASSERT_EQ(count(pipecalc::RcElem_RR), 2u);
        e = all(k.kind).front();
        ASSERT_NE(e->open(0).pNeighbour, nullptr);
        const ZqElementsABC_t_* half = e->open(0).pNeighbour;
        EXPECT_EQ(half->getKind(), std::uint32_t(pipecalc::RcElem_RR));
        EXPECT_TRUE(half->isNear(e->open(0).aPos));
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            EXPECT_EQ(bool(p->getDbFlag(2)), p == half) << "pipe " << p->getId();
        EXPECT_TRUE(netPasses());
        view->undo();
        EXPECT_EQ(netBytes(), carried);

        // Deleted alone, it takes the pipe's mark with it.
        remove(all(k.kind).front());
        EXPECT_EQ(count(k.kind), 0u);
        EXPECT_FALSE(all(pipecalc::RcElem_RR).front()->getDbFlag(2));
        EXPECT_TRUE(netPasses());
        view->undo();
        EXPECT_EQ(netBytes(), carried);

        remove(all(pipecalc::RcElem_RR).front());
        EXPECT_EQ(total(), 0u) << "the extra element leaves with its pipe";
        view->undo();
        EXPECT_EQ(netBytes(), carried);
        EXPECT_TRUE(netPasses());
    }
}

// A special radiator started where a valve or component sits on a pipe finds nothing to join there: the pipe is
// not divided under the extra element, and the radiator stays out. A step beside it the radiator's valve divides the
// pipe as usual.
TEST_F(Placement, ASpecialRadiatorStartedOnAValveOrComponentOfAPipeIsRefusedAndBesideItDividesThePipe) {
    for (const Kind& k : onPipe) {
        SCOPED_TRACE(k.name);
        openNet(k.name);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        place(k, {4000, 0, 0});
        ASSERT_EQ(count(k.kind), 1u);
        const ZqVectorLong_t_ at = all(k.kind).front()->open(0).aPos;
        ASSERT_EQ(at, ZqVectorLong_t_(4000, 0, 0)) << "the fixture places the extra element on the raster";
        const QByteArray carried = netBytes();
        const std::size_t steps = view->container().undoStack().getCount();

        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, at, {0, -2000, 0});
        // Broken off: the tool chosen again starts a new radiator rather than the refused one waiting at the pointer.
        QTest::keyClick(view.get(), Qt::Key_Escape);
        EXPECT_EQ(count(pipecalc::RcElem_RHKE), 0u);
        EXPECT_EQ(count(pipecalc::RcElem_RVEE), 0u);
        EXPECT_EQ(count(pipecalc::RcElem_RR), 1u) << "the pipe is not divided at the extra element";
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
        EXPECT_EQ(netBytes(), carried);

        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, {6000, 0, 0}, {0, -2000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(count(pipecalc::RcElem_RHKE), 1u);
        EXPECT_EQ(count(pipecalc::RcElem_RR), 2u) << "beside the extra element the radiator's valve divides the pipe";
        EXPECT_EQ(all(k.kind).front()->open(0).aPos, at);
        EXPECT_TRUE(netPasses());
    }
}

TEST_F(Placement, AValveStaysOnItsPipeWhenAPipeDrawnOnInLineJoinsIt) {
    const QByteArray empty = netBytes();
    drawPipe({0, 0, 0}, {4000, 0, 0});
    place(pipecalc::RcMode_Valve, {2000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RVE), 1u);
    drawPipe({4000, 0, 0}, {8000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RR), 1u) << "pipes drawn end to end in line are one";
    ZqElementsABC_t_* pipe = all(pipecalc::RcElem_RR).front();
    ZqElementsABC_t_* valve = all(pipecalc::RcElem_RVE).front();
    EXPECT_EQ(valve->open(0).pNeighbour, pipe);
    EXPECT_TRUE(pipe->getDbFlag(2));
    EXPECT_TRUE(netPasses());
    undoAllAndBack(empty);
}

TEST_F(Placement, AFloorEndClosesAPipeEndButDividesNoPipe) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    const QByteArray onePipe = netBytes();
    place(pipecalc::RcMode_Floor, {4000, 0, 0});
    EXPECT_EQ(count(pipecalc::RcElem_RR), 1u) << "a floor end snaps to pipe ends only";
    for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RBO))
        EXPECT_TRUE(e->open(0).aPos == ZqVectorLong_t_(0, 0, 0) || e->open(0).aPos == ZqVectorLong_t_(8000, 0, 0));
    view->startMode(bldmodel::ZqMode_Free);
    while (view->container().canUndo() && netBytes() != onePipe)
        view->undo();

    place(pipecalc::RcMode_Floor, {8000, 0, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RBO), 1u);
    ZqElementsABC_t_* end = all(pipecalc::RcElem_RBO).front();
    EXPECT_EQ(end->open(0).pNeighbour, all(pipecalc::RcElem_RR).front());
    EXPECT_TRUE(netPasses());
    remove(end);
    EXPECT_EQ(count(pipecalc::RcElem_RBO), 0u);
    EXPECT_FALSE(all(pipecalc::RcElem_RR).front()->open(1).hasNeighbour());
    EXPECT_TRUE(netPasses());
    view->undo();
    EXPECT_EQ(count(pipecalc::RcElem_RBO), 1u);
    EXPECT_TRUE(netPasses());
}

TEST_F(Placement, AMixerOnAPipeEndGoesOnWithAPipeAndOnATeeTakesItsPlace) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    view->startMode(pipecalc::RcMode_Mixer);
    level({4000, 0, 0});
    click({4000, 0, 0});
    // The mixer waits for its turn about the pipe, then the net goes on with a return pipe from it.
    ASSERT_TRUE(view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation));
    {
        moveTo({4000, 2000, 0});
        click({4000, 2000, 0});
    }
    ASSERT_EQ(count(pipecalc::RcElem_RMIV), 1u);
    EXPECT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_PipeBack);
    view->startMode(bldmodel::ZqMode_Free);
    ZqElementsABC_t_* mixer = all(pipecalc::RcElem_RMIV).front();
    EXPECT_EQ(mixer->open(0).aPos, ZqVectorLong_t_(4000, 0, 0));
    EXPECT_EQ(int(mixer->open(0).hasNeighbour()) + mixer->open(1).hasNeighbour() + mixer->open(2).hasNeighbour(), 1);
    EXPECT_TRUE(netPasses());
}

TEST_F(Placement, ABoilerGetsItsBoxFromItsLengthAndGoesOnAsAPairOnlyInFreeSpace) {
    struct Case {
        const char* where;
        ZqVectorLong_t_ start, end;
        ZqVectorLong_t_ size;
        std::int32_t next;
    };
    // The box is 0.6 m deep and high, and a third of its depth shorter than drawn, but never below 0.6 m.
    const Case cases[] = {
        {"0.1 m in free space", {0, 0, 0}, {200, 0, 0}, {1200, 1200, 1200}, pipecalc::RcMode_Double},
        {"1.0 m in free space", {0, 0, 0}, {2000, 0, 0}, {2800, 1200, 1200}, pipecalc::RcMode_Double},
        {"from a pipe end", {4000, 0, 0}, {4000, 2000, 0}, {2800, 1200, 1200}, bldmodel::ZqMode_Free},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        openNet(c.where);
        if (c.next == bldmodel::ZqMode_Free)
            drawPipe({0, 0, 0}, {4000, 0, 0});
        view->startMode(pipecalc::RcMode_Kess);
        level(c.start);
        click(c.start);
        doubleClick(c.start);
        moveTo(c.end);
        click(c.end);
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            // The turning click lies across the boiler, on the side where its connections face the pipe it
            // starts at: one along its own axis gives it no way to turn, one to the other side no link.
            const ZqVectorLong_t_ across =
                c.end.x != c.start.x ? ZqVectorLong_t_(0, 2000, 0) : ZqVectorLong_t_(-2000, 0, 0);
            moveTo(c.end + across);
            click(c.end + across);
        }
        EXPECT_EQ(view->container().currentMode()->getName(), c.next);
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(count(pipecalc::RcElem_RKES), 1u);
        const auto* boiler = static_cast<const pipecalc::RcRKES_t_*>(all(pipecalc::RcElem_RKES).front());
        EXPECT_EQ(boiler->CubeSize, c.size);
        EXPECT_EQ(boiler->open(0).aPos, c.start);
        EXPECT_EQ(boiler->open(0).hasNeighbour(), c.next == bldmodel::ZqMode_Free);
        EXPECT_TRUE(netPasses());
    }
}

TEST_F(Placement, AskingForTheRootStartsAModeAgainThatWaitsForItsTurn) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    const QByteArray onePipe = netBytes();
    view->startMode(pipecalc::RcMode_Mixer);
    level({4000, 0, 0});
    click({4000, 0, 0});
    ASSERT_TRUE(view->container().currentMode()->isNotAtStart());
    ZqElementsABC_t_* root = nullptr;
    view->link().getCurrentRoot(root, false, 0);
    EXPECT_FALSE(view->container().currentMode()->isNotAtStart());
    EXPECT_EQ(count(pipecalc::RcElem_RMIV), 0u) << "neither the waiting mixer nor a preview is in the net";
    EXPECT_EQ(netBytes(), onePipe);
}

TEST_F(Placement, AMixerDroppedOnATeeTakesItsPlaceAndIdWithAllThreeNeighbours) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    drawPipe({4000, 0, 0}, {4000, 4000, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RT), 1u);
    const std::uint32_t tee = all(pipecalc::RcElem_RT).front()->getId();
    const QByteArray withTee = netBytes();
    place(pipecalc::RcMode_Mixer, {4000, 0, 0});
    EXPECT_EQ(count(pipecalc::RcElem_RT), 0u);
    ASSERT_EQ(count(pipecalc::RcElem_RMIV), 1u);
    ZqElementsABC_t_* mixer = all(pipecalc::RcElem_RMIV).front();
    EXPECT_EQ(mixer->getId(), tee);
    for (std::uint16_t n = 0; n < 3; ++n)
        EXPECT_TRUE(mixer->open(n).hasNeighbour()) << "opening " << n;
    EXPECT_TRUE(netPasses());
    view->undo();
    EXPECT_EQ(netBytes(), withTee);
}

/// What a placing edit must leave behind: a net that passes its test, and either the net as it was or one step
/// whose undo gives back the bytes before it and whose redo those after it.
class PlacingSteps : public Placement {
protected:
    void expectNoneOrOneStep(const std::function<void()>& edit) {
        const QByteArray before = netBytes();
        const std::size_t depth = view->container().undoStack().getCount();
        edit();
        view->startMode(bldmodel::ZqMode_Free);
        const QByteArray after = netBytes();
        EXPECT_TRUE(netPasses());
        const std::size_t steps = view->container().undoStack().getCount();
        ASSERT_LE(steps, depth + 1) << "one edit, at most one step";
        if (steps == depth) {
            EXPECT_EQ(after, before) << "the net changed without an undo step";
            return;
        }
        view->undo();
        EXPECT_TRUE(netPasses());
        EXPECT_EQ(netBytes(), before) << "undo does not give the net before the edit";
        view->redo();
        EXPECT_TRUE(netPasses());
        EXPECT_EQ(netBytes(), after) << "redo does not give the net after the edit";
    }
};

TEST_F(PlacingSteps, ARadiatorPlacedWhereOneStandsLeavesTheFirstWhole) {
    placeRadiator({0, 0, 0}, {2000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    ASSERT_EQ(count(pipecalc::RcElem_RHK), 1u);
    expectNoneOrOneStep([&] { placeRadiator({0, 0, 0}, {2000, 0, 0}); });
    // Also over the first radiator's body and from the end of its connection.
    expectNoneOrOneStep([&] { placeRadiator({1000, 0, 0}, {2000, 0, 0}); });
    const ZqElementsABC_t_* radiator = all(pipecalc::RcElem_RHK).front();
    expectNoneOrOneStep([&] { placeRadiator(radiator->open(0).aPos, {0, 2000, 0}); });
}

TEST_F(PlacingSteps, ARadiatorAtAPipesFreeEndLeavesAValveOnAnotherPipeWhereItIs) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    const std::uint32_t other = drawPipe({0, -4500, 0}, {8000, -4500, 0});
    place(pipecalc::RcMode_Valve, {4000, -4500, 0});
    ASSERT_EQ(count(pipecalc::RcElem_RVE), 1u);
    const std::uint32_t valve = all(pipecalc::RcElem_RVE).front()->getId();
    const auto record = [&] {
        std::ostringstream out(std::ios::binary);
        if (ZqElementsABC_t_* e = view->container().elements().getElem(valve))
            e->io(nullptr, &out, 100);
        return QByteArray::fromStdString(out.str());
    };
    const QByteArray valveBefore = record();
    // The radiator comes with valves of its own; the one on the other pipe is not its business.
    expectNoneOrOneStep([&] { placeRadiator({4000, 0, 0}, {2000, 0, 0}); });
    ASSERT_NE(view->container().elements().getElem(valve), nullptr);
    EXPECT_EQ(view->container().elements().getElem(valve)->open(0).lNeighbourID, other)
        << "the valve stays on its pipe";
    EXPECT_EQ(record(), valveBefore);
}

}  // namespace
