/// A drawing left for another tool and taken up again: the tool chosen again wakes its mode with the work it had
/// under way, where a new mode would ask for a start; Escape breaks the drawing off instead.
#include "bldmodel/document/data_container.h"
#include "netview/net_window.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "net_window_fixture.h"
#include "scripted_dialogs.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class ParkedModes : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    bldmodel::ZqModeABC_t_* mode() { return view->container().currentMode(); }
    bool hasPipe(const ZqVectorLong_t_& a, const ZqVectorLong_t_& b) {
        for (const ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            if ((e->open(0).aPos == a && e->open(1).aPos == b) || (e->open(0).aPos == b && e->open(1).aPos == a))
                return true;
        return false;
    }
    /// A supply main from the origin: its start fixed, one pipe to (2000, 0, 0) placed, the pointer on the way on.
    void chainUnderWay() {
        startLine(pipecalc::RcMode_PipeTo, {0, 0, 0});
        moveTo({2000, 0, 0});
        click({2000, 0, 0});
        moveTo({4000, 0, 0});
    }
    /// A pair's supply pipe placed from the origin 4 m along x: the mode asks on which side its return goes.
    void pairAtItsReturnSide() {
        view->startMode(pipecalc::RcMode_Double);
        level({0, 0, 0});
        click({0, 0, 0});
        doubleClick({0, 0, 0});
        moveTo({4000, 0, 0});
        click({4000, 0, 0});
        moveTo({4000, -1000, 0});
    }
};

// What the tools in between do: look closer, pan, or click in the free mode, which moves the start its line runs
// from. None of them ends the drawing.
TEST_F(ParkedModes, AChainOrAPairTakenUpAgainGoesOnWhereItWasLeft) {
    const std::function<void()> between[] = {
        [this] {
            view->startMode(bldmodel::ZqMode_ZoomWin);
            moveTo({-3000, 3000, 0});
            QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({-3000, 3000, 0}));
            moveTo({7000, -3000, 0});
            QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf({7000, -3000, 0}));
        },
        [this] {
            view->startMode(bldmodel::ZqMode_MoveWin);
            click({1000, 1000, 0});
            click({1400, 1200, 0});
        },
        [this] {
            view->startMode(bldmodel::ZqMode_Free);
            click({-2000, 3000, 0});
        },
    };
    const char* names[] = {"zoom window", "view moved", "free mode clicked elsewhere"};
    int n = 0;
    for (int k = 0; k < 3; ++k)
        for (const bool pair : {false, true}) {
            SCOPED_TRACE(std::string(names[k]) + (pair ? ", pair" : ", chain"));
            openView(QString("net %1").arg(n++));
            pair ? pairAtItsReturnSide() : chainUnderWay();
            bldmodel::ZqModeABC_t_* left = mode();
            const std::uint16_t state = left->nCounter;
            between[k]();
            view->startMode(pair ? pipecalc::RcMode_Double : pipecalc::RcMode_PipeTo);
            EXPECT_EQ(mode(), left) << "a new mode in place of the one left";
            EXPECT_EQ(mode()->nCounter, state);
            if (pair) {
                // The return goes on the side shown, at the pair spacing.
                moveTo({4000, -1000, 0});
                click({4000, -1000, 0});
                EXPECT_TRUE(hasPipe({0, -400, 0}, {4000, -400, 0})) << "the supply pipe got no return";
            } else {
                // Turned to the north, so that the next pipe is not united with the one before.
                moveTo({2000, 2000, 0});
                click({2000, 2000, 0});
                EXPECT_TRUE(hasPipe({2000, 0, 0}, {2000, 2000, 0})) << "the chain did not go on from its end";
            }
        }
}

// Escape leaves the drawing for good: the tool chosen again asks for a start, and what was placed stays, but for the
// supply pipe of a pair still without its return.
TEST_F(ParkedModes, EscapeBreaksTheDrawingOff) {
    for (const bool pair : {false, true}) {
        SCOPED_TRACE(pair ? "pair" : "chain");
        openView(pair ? "pair" : "chain");
        pair ? pairAtItsReturnSide() : chainUnderWay();
        QTest::keyClick(view.get(), Qt::Key_Escape);
        ASSERT_EQ(mode()->getName(), bldmodel::ZqMode_Free);
        view->startMode(pair ? pipecalc::RcMode_Double : pipecalc::RcMode_PipeTo);
        EXPECT_EQ(mode()->nCounter, 1) << "the mode does not ask for a start";
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pair ? 0u : 1u);
    }
}

// An undo while the drawing is left takes back the pipe it went on from. The tool chosen again then asks for a start,
// as it does after an undo while it is the current one, and does not go on from where the pipe taken back ended.
TEST_F(ParkedModes, AnUndoWhileTheDrawingIsLeftStartsItsToolAnew) {
    for (const bool left : {false, true})
        for (const bool pair : {false, true}) {
            SCOPED_TRACE(std::string(left ? "left for the free mode" : "current") + (pair ? ", pair" : ", chain"));
            openView(QString("undone %1 %2").arg(left).arg(pair));
            pair ? pairAtItsReturnSide() : chainUnderWay();
            if (left)
                view->startMode(bldmodel::ZqMode_Free);
            view->undo();
            ASSERT_TRUE(all(pipecalc::RcElem_RR).empty());
            if (left)
                view->startMode(pair ? pipecalc::RcMode_Double : pipecalc::RcMode_PipeTo);
            EXPECT_EQ(mode()->nCounter, 1) << "the tool goes on from a pipe the undo took back";
        }
}

class ParkedForHostData : public netview_tests::NetWindowTest {};

// The host hands a radiator's data to a new placing mode. A radiator mode parked with its start fixed, woken in its
// place, would place a radiator without them.
TEST_F(ParkedForHostData, ARadiatorGivenByTheHostTakesItsDataThoughItsToolWasLeftUnderWay) {
    view().startMode(pipecalc::RcMode_Radiator);
    netview_tests::level(view(), {0, 0, 0});
    netview_tests::click(view(), {0, 0, 0});
    netview_tests::doubleClick(view(), {0, 0, 0});
    ASSERT_GE(view().container().currentMode()->nCounter, 2);
    view().startMode(bldmodel::ZqMode_Free);

    netview::RcHkPlacing given;
    given.sGeb = "1";
    given.sStock = "EG";
    given.sWohn = "W1";
    given.sRaum = "12";
    given.sHk = "7";
    window->setHk(pipecalc::RcMode_Radiator, given);
    netview_tests::dragBodyClicks(view(), {6000, 0, 0}, {2000, 0, 0});
    view().startMode(bldmodel::ZqMode_Free);
    int placed = 0;
    for (ZqElementsABC_t_* e : view().container().elements())
        if (e->getKind() == pipecalc::RcElem_RHK) {
            ++placed;
            EXPECT_EQ(static_cast<pipecalc::RcRHK_t_*>(e)->roomNumber,
                      corelib::ZqRaumNrTeile_t_("1  .EG   .W1  .12  "));
        }
    EXPECT_EQ(placed, 1);
}

}  // namespace
