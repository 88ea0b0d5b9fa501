/// No tool that lays a pipe itself joins it to the other side of the net: a pair fitted to the partner it goes on
/// from, and a copy or move that puts a pipe's end onto a main, leave the supply off the return and the return off
/// the supply.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/element_list.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/modes/pipe_sides.h"

#include "mouse_net.h"
#include "turning_dialogs.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class OtherSide : public netview_tests::MouseNet<netview_tests::TurningDialogs> {
protected:
    bldmodel::ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    void settle() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 3); }

    /// A root at the origin with its return point 0.2 m south, and its main pair drawn 2 m along x.
    void placeMainPair() {
        placeRootTowardsX({0, 0, 0});
        ASSERT_EQ(mode().getName(), pipecalc::RcMode_Double);
        moveTo(supplyEnd);
        click(supplyEnd);
        doubleClick(supplyEnd);
        settle();
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2u) << pipes();
    }
    /// Pipes of the side given along `points`, drawn with their own tool.
    void drawSidePipe(bool supply, const std::vector<ZqVectorLong_t_>& points) {
        startLine(supply ? pipecalc::RcMode_PipeTo : pipecalc::RcMode_PipeBack, points.front());
        for (std::size_t i = 1; i < points.size(); ++i) {
            moveTo(points[i]);
            click(points[i]);
        }
        doubleClick(points.back());
        settle();
        view->startMode(bldmodel::ZqMode_Free);
    }

    /// Every pipe that joins a pipe of the other side, straight or through a fitting.
    std::string wrongSides() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            const bool supply = pipecalc::isPipeOfSide(e, true);
            if (pipecalc::joinsOtherSide(e, supply))
                out << "pipe " << e->getId() << " of the " << (supply ? "supply" : "return")
                    << " joins the other side\n";
        }
        return out.str();
    }
    /// The pipes with their sides, ends and neighbours, for a failure message.
    std::string pipes() {
        std::ostringstream out;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            out << "pipe " << e->getId() << (pipecalc::isPipeOfSide(e, true) ? " supply" : " return");
            for (std::uint16_t i = 0; i < 2; ++i)
                out << " " << netview_tests::text(e->open(i).aPos) << "->"
                    << (e->open(i).pNeighbour ? e->open(i).pNeighbour->getId() : 0);
            out << "\n";
        }
        return out.str();
    }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }

    static inline int beeps = 0;
    const ZqVectorLong_t_ supplyEnd{4000, 0, 0};
};

// A pair drawn on from the end of the main pair has its return laid beside the partner it goes on from, the return
// main. Where that return would end on a supply pipe, at its end, its middle or a bend, the place is refused with the
// pair's red hint for the return, a click beeps and lays nothing, and no pipe of the net joins the other side. The
// supply pipe goes where it is drawn, as a pipe drawn by hand does.
TEST_F(OtherSide, APairFittedToItsPartnerLaysItsReturnOntoNoSupplyPipe) {
    const ZqVectorLong_t_ end{8000, 0, 0};
    const struct Case {
        const char* what;
        std::vector<ZqVectorLong_t_> supply;  ///< the supply pipe lying in the way
        std::size_t pipes;                    ///< of the net before the pair
    } cases[] = {
        {"on a supply pipe's end", {{8000, -400, 0}, {8000, -4000, 0}}, 3},
        {"on a supply pipe that the supply ends on too", {{8000, -3000, 0}, {8000, 3000, 0}}, 3},
        {"on a bend of supply pipes", {{8000, -4000, 0}, {8000, -400, 0}, {10000, -400, 0}}, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("pair%1").arg(n++));
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        std::string line;
        QObject listener;
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [&line](const QString& t) { line = t.toStdString(); });
        placeMainPair();
        drawSidePipe(true, c.supply);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), c.pipes) << pipes();
        ASSERT_EQ(wrongSides(), "");

        startLine(pipecalc::RcMode_Double, supplyEnd);
        settle();
        moveTo(end);
        ASSERT_EQ(mode().getCur3d(), end);
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleBackPipe));
        mode().undraw();
        const long elements = view->container().elements().getCount();
        const int before = beeps;
        click(end);
        settle();
        EXPECT_GT(beeps, before) << "the click beeps";
        EXPECT_TRUE(mode().isRedMouse()) << "the place stays refused";
        mode().undraw();
        EXPECT_EQ(view->container().elements().getCount(), elements) << "the click lays nothing\n" << pipes();
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(wrongSides(), "") << pipes();
    }
}

// A supply pipe copied or moved so that its end comes to lie on the return main is left out, as a body put where
// another stands is, and the line tells so; no pipe joins the other side afterwards.
TEST_F(OtherSide, ACopyOrMoveLeavesOutAPipeThatWouldEndOnTheOtherSide) {
    const struct {
        const char* what;
        std::int32_t tool;
    } cases[] = {
        {"copy", bldmodel::ZqMode_SelectCopy},
        {"move", bldmodel::ZqMode_SelectMove},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.turn.fAngle = 0;
        dialogs.turn.bCopy = false;
        dialogs.turn.bMirror = false;
        openView(QString("transform%1").arg(n++));
        placeMainPair();
        const ZqVectorLong_t_ grip{2000, 5000, 0}, drop{2000, -400, 0};
        drawSidePipe(true, {{2000, 3000, 0}, grip});
        ASSERT_EQ(wrongSides(), "");
        selectRectangle({1500, 5500, 0}, {2500, 2500, 0});
        ASSERT_EQ(view->container().selected().getCount(), 1);
        QSignalSpy outcome(view.get(), &netview::NetView::editOutcome);
        view->startMode(c.tool);
        level(grip);
        moveTo(grip);
        click(grip);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        moveTo(drop);
        ASSERT_EQ(mode().getCur3d(), drop) << "the grabbed end goes onto the return main";
        click(drop);
        doubleClick(drop);
        settle();
        EXPECT_EQ(mode().getName(), bldmodel::ZqMode_Free);
        EXPECT_EQ(wrongSides(), "") << pipes();
        EXPECT_FALSE(outcome.isEmpty() || outcome.last().at(0).toString().isEmpty())
            << "the line tells what was left out";
    }
}

}  // namespace
