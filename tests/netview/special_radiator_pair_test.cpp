/// A special radiator standing free beside a root's pair, joined with the mouse. Its valve holds both openings at one
/// point, facing opposite ways, and its body takes no pipe: a pair cannot join both its pipes there, and the pair
/// tool refuses to start or end there, as every line tool refuses the body; single pipes join the valve's two
/// openings and close the one-pipe ring.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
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

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class SpecialRadiatorPair : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A root at the origin with its pair running east to x = 4 m, the return 0.2 m south of the supply, and a
    /// special radiator standing free, its valve at `valve` and its body dragged along `along` from there.
    void drawNet(const ZqVectorLong_t_& valve, const ZqVectorLong_t_& along) {
        // The window installs its own warning sound.
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        placeRootTowardsX({0, 0, 0});
        ASSERT_EQ(view->container().currentMode()->getName(), pipecalc::RcMode_Double);
        moveTo({4000, 0, 0});
        click({mainEnd, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        netview_tests::dragBody(*view, pipecalc::RcMode_Special_Radiator, valve, along);
        view->startMode(bldmodel::ZqMode_Free);
        view->zoomAll();
        ASSERT_EQ(all(pipecalc::RcElem_RVEE).size(), 1u);
        ASSERT_EQ(all(pipecalc::RcElem_RVEE).front()->open(0).aPos, valve);
    }
    ZqElementsABC_t_* valve() { return all(pipecalc::RcElem_RVEE).front(); }
    ZqElementsABC_t_* body() { return all(pipecalc::RcElem_RHKE).front(); }
    /// Where every element lies, by its openings, and what each opening is joined to.
    std::map<std::uint32_t, std::vector<std::pair<ZqVectorLong_t_, std::uint32_t>>> net() {
        std::map<std::uint32_t, std::vector<std::pair<ZqVectorLong_t_, std::uint32_t>>> out;
        for (ZqElementsABC_t_* e : view->container().elements())
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual))
                for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                    out[e->getId()].emplace_back(o.aPos, o.lNeighbourID);
        return out;
    }
    /// "Prüfen": the numbers of its messages with the elements they name.
    std::string checked() {
        pipecalc::RcCalcCatalog catalog;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_ROOT)) {
            pipecalc::RcWaermZust_t_ water;
            water.aKey = static_cast<pipecalc::RcROOT_t_*>(e)->net.keyMedium;
            water.fTemp = 200;
            water.fRho = 1000;
            water.fEta = 0.001f;
            water.fCp = 4.19f;
            catalog.fluidStates.push_back(water);
        }
        corelib::ZqFrame_t_ frame;
        pipecalc::checkForCalc(view->container().elements(), view->container().calcData()->nVersion, frame, catalog);
        corelib::CZqErrList list;
        frame.copyList(list, true);
        std::string out;
        for (const corelib::CZqErrMsg& m : list.m_colErrMsg)
            out += pipecalc::calcMessageText(m.m_lNum, m.m_colDbFieldList).toStdString() + "; ";
        return out;
    }
    /// The line tool `mode` from `from` through `points`, a click at each and a double click at the last.
    void drawLine(std::int32_t mode, const ZqVectorLong_t_& from, const std::vector<ZqVectorLong_t_>& points) {
        startLine(mode, from);
        for (const ZqVectorLong_t_& p : points) {
            pause();
            moveTo(p);
            click(p);
        }
        doubleClick(points.back());
        view->startMode(bldmodel::ZqMode_Free);
    }
    static void pause() { QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2); }

    static inline int beeps = 0;
    static constexpr std::int32_t mainEnd = 8000;
};

// The pair tool on the valve, whether both its openings are free or a supply pipe already comes in, and every line
// tool on the body's connections, which take no pipe: the marker turns red at the start, and the double click beeps
// and fixes nothing. Ended on the valve the pair's supply is refused as at any place where the pair cannot lie.
// Nothing is laid either way.
TEST_F(SpecialRadiatorPair, APairOrALineIsRefusedWhereItCouldNotJoinAllItsPipes) {
    const ZqVectorLong_t_ at{2800, 2000, 0};
    enum Where { Valve, ValveFedAlready, BodysConnection, EndOnValve };
    const struct {
        const char* what;
        std::int32_t mode;
        Where where;
    } cases[] = {
        {"a pair started on the free valve", pipecalc::RcMode_Double, Valve},
        {"a pair started on the valve with its supply pipe in", pipecalc::RcMode_Double, ValveFedAlready},
        {"a pair ended on the valve", pipecalc::RcMode_Double, EndOnValve},
        {"a pair started on the body's connection", pipecalc::RcMode_Double, BodysConnection},
        {"a supply pipe started on the body's connection", pipecalc::RcMode_PipeTo, BodysConnection},
        {"a return pipe started on the body's connection", pipecalc::RcMode_PipeBack, BodysConnection},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("refused%1").arg(n++));
        // Along y the valve faces the supply main straight south of it.
        drawNet(at, {0, 1600, 0});
        if (c.where == ValveFedAlready)
            drawLine(pipecalc::RcMode_PipeTo, {at.x, 0, 0}, {at});
        const auto before = net();
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        const auto said = [&] {
            return status.isEmpty() ? std::string() : status.last().at(0).toString().toStdString();
        };
        const int beepsBefore = beeps;
        if (c.where == EndOnValve) {
            startLine(c.mode, {at.x, 3600, 0});
            pause();
            moveTo(at);
            EXPECT_TRUE(view->container().currentMode()->isRedMouse());
            EXPECT_EQ(said(), "Die Vorlaufleitung kann hier nicht liegen.");
            click(at);
            EXPECT_EQ(view->container().currentMode()->nCounter, 2);
        } else {
            // In plan the body's two connections lie one above the other; the pointer takes the upper one.
            const ZqVectorLong_t_ start = c.where == BodysConnection ? body()->open(0).aPos : at;
            view->startMode(c.mode);
            level(start);
            moveTo(start);
            EXPECT_EQ(view->container().currentMode()->getCur3d(), start);
            EXPECT_TRUE(view->container().currentMode()->isRedMouse());
            EXPECT_EQ(said(), "Hier kann kein Startpunkt liegen.");
            click(start);
            doubleClick(start);
            EXPECT_EQ(view->container().currentMode()->nCounter, 1) << "the start is not fixed";
        }
        EXPECT_GT(beeps, beepsBefore);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(net(), before) << "nothing is laid";
    }
}

// A pair ended on the free end of a short supply pipe that leaves the valve: the body beside it is no partner to lay
// the return at, though its connections lie near that end. The supply is laid and joined, and the pair asks for the
// return's side as it does wherever no partner is found.
TEST_F(SpecialRadiatorPair, ThePairsReturnFindsNoPartnerInTheBody) {
    const ZqVectorLong_t_ at{2800, 2000, 0};
    drawNet(at, {0, 1600, 0});
    const ZqVectorLong_t_ end{at.x, at.y - 400, 0};
    drawLine(pipecalc::RcMode_PipeTo, at, {end});
    startLine(pipecalc::RcMode_Double, {at.x - 3000, end.y, 0});
    pause();
    moveTo(end);
    EXPECT_FALSE(view->container().currentMode()->isRedMouse());
    click(end);
    EXPECT_EQ(view->container().currentMode()->nCounter, 3) << "the return's side is asked for";
    view->startMode(bldmodel::ZqMode_Free);
    const auto pipes = all(pipecalc::RcElem_RR);
    const auto supply = std::find_if(pipes.begin(), pipes.end(), [&](const ZqElementsABC_t_* p) {
        return p->open(0).aPos == ZqVectorLong_t_{at.x - 3000, end.y, 0};
    });
    ASSERT_NE(supply, pipes.end());
    EXPECT_TRUE((*supply)->open(1).hasNeighbour()) << "joined to the pipe from the valve";
    for (const bldmodel::ZqOpenPoint_t_& o : body()->openings())
        EXPECT_FALSE(o.hasNeighbour());
}

// The ring drawn with single pipes instead: the supply from the supply main's end into the valve, the return out of
// its other opening, under the body and back into the return main's end. "Prüfen" finds the net whole.
TEST_F(SpecialRadiatorPair, SinglePipesJoinBothOpeningsOfTheValveAndCloseItsRing) {
    const ZqVectorLong_t_ at{mainEnd + 1000, 0, 0};
    drawNet(at, {1600, 0, 0});
    EXPECT_NE(checked(), "") << "the valve is not joined yet";
    drawLine(pipecalc::RcMode_PipeTo, {mainEnd, 0, 0}, {at});
    drawLine(pipecalc::RcMode_PipeBack, at, {{at.x + 3000, 0, 0}, {at.x + 3000, -400, 0}, {mainEnd, -400, 0}});
    for (const bldmodel::ZqOpenPoint_t_& o : valve()->openings()) {
        const ZqElementsABC_t_* pipe = view->container().elements().getElem(o.lNeighbourID);
        ASSERT_NE(pipe, nullptr);
        EXPECT_EQ(pipe->getKind(), std::uint32_t(pipecalc::RcElem_RR));
    }
    for (const bldmodel::ZqOpenPoint_t_& o : body()->openings())
        EXPECT_FALSE(o.hasNeighbour()) << "the body joins through its valve only";
    EXPECT_EQ(checked(), "");
}

}  // namespace
