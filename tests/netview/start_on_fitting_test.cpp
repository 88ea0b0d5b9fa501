/// A line started on a pump or a valve that sits in a main: the element's openings are both taken, so no pipe can
/// join it there. The start is refused with the red marker and the start's refusal on the status line; a pipe that
/// joins nothing is never laid, and a click there never does nothing in silence.
#include "bldmodel/document/data_container.h"
#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class StartOnFitting : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        ZqModeABC_t_::pBeep = [] { ++beeps; };
    }
    /// A new net with a main from (0, 0) to (8 m, 0) and the element of `tool` in its middle.
    void mainWith(const QString& name, std::int32_t tool) {
        openView(name);
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        netview_tests::placeOne(*view, tool, middle, {4000, 1000, 0});
        view->startMode(bldmodel::ZqMode_Free);
    }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    std::set<std::uint32_t> pipeIds() {
        std::set<std::uint32_t> ids;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            ids.insert(e->getId());
        return ids;
    }
    /// Every pipe that is not among `before` is joined at one of its ends at least.
    void expectNoLoosePipeBesides(const std::set<std::uint32_t>& before) {
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR)) {
            if (before.count(e->getId()))
                continue;
            bool loose = true;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                loose = loose && !o.hasNeighbour();
            EXPECT_FALSE(loose) << "pipe " << e->getId() << " from " << text(e->open(0).aPos) << " to "
                                << text(e->open(1).aPos) << " joins nothing";
        }
    }

    const ZqVectorLong_t_ middle{4000, 0, 0};
    std::string line;
    QObject listener;
    static inline int beeps = 0;
};

// On the element's point, or (with the raster on) beside it within half a raster step, where the cursor goes to the
// element's point: the marker turns red with the start's refusal, and the click and the double click that would fix
// the start there beep. The tool stays at its start, and nothing is drawn from there.
TEST_F(StartOnFitting, AStartOnAPumpOrValveInAMainIsRefused) {
    const struct {
        const char* name;
        std::int32_t element;
        std::int32_t tool;
        bool raster;
        ZqVectorLong_t_ pointer;
    } cases[] = {
        {"pump, line, raster on", pipecalc::RcMode_Pump, pipecalc::RcMode_PipeTo, true, {4000, 0, 0}},
        {"pump, line, raster off", pipecalc::RcMode_Pump, pipecalc::RcMode_PipeTo, false, {4000, 0, 0}},
        {"pump, line, 1.5 cm beside", pipecalc::RcMode_Pump, pipecalc::RcMode_PipeTo, true, {4030, 0, 0}},
        {"valve, line, raster on", pipecalc::RcMode_Valve, pipecalc::RcMode_PipeTo, true, {4000, 0, 0}},
        {"valve, return line, 1.5 cm beside", pipecalc::RcMode_Valve, pipecalc::RcMode_PipeBack, true, {3970, 0, 0}},
        {"pump, pair", pipecalc::RcMode_Pump, pipecalc::RcMode_Double, true, {4000, 0, 0}},
        {"valve, pair, raster off", pipecalc::RcMode_Valve, pipecalc::RcMode_Double, false, {4000, 0, 0}},
        {"pump, universal pipe", pipecalc::RcMode_Pump, bldmodel::ZqMode_Universal, true, {4000, 0, 0}},
    };
    const std::string refusal = hintText(bldmodel::ZqUserInfo_DK_fixStart);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainWith(QString("net%1").arg(n++), c.element);
        if (!c.raster)
            view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        const std::set<std::uint32_t> before = pipeIds();
        view->startMode(c.tool);
        level(c.pointer);
        moveTo(c.pointer + ZqVectorLong_t_(0, 1, 0));
        moveTo(c.pointer);
        EXPECT_EQ(text(mode().getCur3d()), text(middle));
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, refusal);
        const int beepsBefore = beeps;
        click(c.pointer);
        doubleClick(c.pointer);
        EXPECT_GE(beeps, beepsBefore + 2) << "the click and the double click beep";
        EXPECT_FALSE(mode().isNotAtStart()) << "the start is not fixed";
        moveTo({4000, 4000, 0});
        click({4000, 4000, 0});
        doubleClick({4000, 4000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        expectNoLoosePipeBesides(before);
    }
}

// Where a pipe can join, the start is taken as before: beside the element on the main (the main is divided there),
// and on a pump that ends a main with an opening still free.
TEST_F(StartOnFitting, AStartWhereAPipeCanJoinIsTaken) {
    const struct {
        const char* name;
        ZqVectorLong_t_ pump;
        ZqVectorLong_t_ start;
        ZqVectorLong_t_ end;
    } cases[] = {
        {"on the main beside the pump", {4000, 0, 0}, {3800, 0, 0}, {3800, 1000, 0}},
        {"on a pump at the main's end", {8000, 0, 0}, {8000, 0, 0}, {8600, 0, 0}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openView(QString("net%1").arg(n++));
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        netview_tests::placeOne(*view, pipecalc::RcMode_Pump, c.pump, c.pump + ZqVectorLong_t_(0, 1000, 0));
        view->startMode(bldmodel::ZqMode_Free);
        const std::set<std::uint32_t> before = pipeIds();
        startLine(pipecalc::RcMode_PipeTo, c.start);
        EXPECT_TRUE(mode().isNotAtStart());
        const ZqVectorLong_t_& end = c.end;
        moveTo(end);
        click(end);
        doubleClick(end);
        view->startMode(bldmodel::ZqMode_Free);
        std::size_t drawn = 0;
        for (ZqElementsABC_t_* e : all(pipecalc::RcElem_RR))
            for (std::uint16_t i : {0, 1})
                if (e->open(i).aPos == end && e->open(1 - i).aPos == c.start) {
                    ++drawn;
                    EXPECT_TRUE(e->open(1 - i).hasNeighbour()) << "the pipe drawn is joined at its start";
                }
        EXPECT_EQ(drawn, 1U) << "one pipe from the start to the click";
        expectNoLoosePipeBesides(before);
    }
}

}  // namespace

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

/// A line from free space to the element on the main, in each line tool, with the raster on and off and in both move
/// modes that draw lines: the end is refused as any other end is, with the red marker and the tool's refusal for an
/// end, and the clicks beep; no pipe is laid that joins nothing at its end.
class EndOnFitting : public StartOnFitting {};

TEST_F(EndOnFitting, AnEndOnAPumpValveOrStopperInAMainIsRefused) {
    const struct {
        const char* name;
        std::int32_t element;
    } elements[] = {
        {"pump", pipecalc::RcMode_Pump},
        {"valve", pipecalc::RcMode_Valve},
        {"stopper", pipecalc::RcMode_Stopper},
    };
    const struct {
        const char* name;
        std::int32_t tool;
        std::int32_t refusal;
    } tools[] = {
        {"line", pipecalc::RcMode_PipeTo, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart},
        {"return line", pipecalc::RcMode_PipeBack, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart},
        {"pair", pipecalc::RcMode_Double, bldmodel::ZqUserInfo_hereNoDoubleToPipe},
        {"universal pipe", bldmodel::ZqMode_Universal, bldmodel::ZqUserInfo_hereNoPipeObject_DK_restart},
    };
    const ZqVectorLong_t_ start{4000, -5000, 0};
    int n = 0;
    for (const auto& e : elements)
        for (const auto& t : tools)
            for (const bool raster : {true, false})
                for (const std::int32_t move : {bldmodel::ZqMove_XYZ, bldmodel::ZqMove_freeXY}) {
                    SCOPED_TRACE(std::string(e.name) + ", " + t.name + (raster ? ", raster on" : ", raster off") +
                                 (move == bldmodel::ZqMove_XYZ ? ", XYZ" : ", free in XY"));
                    mainWith(QString("end%1").arg(n++), e.element);
                    if (!raster)
                        view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
                    const std::set<std::uint32_t> before = pipeIds();
                    // The start is taken free in the plane, straight across from the element; the line from it
                    // goes in the move mode of the case.
                    startLine(t.tool, start);
                    ASSERT_TRUE(mode().isNotAtStart()) << line << " at " << text(mode().getCur3d());
                    ASSERT_EQ(mode().getOld3d().x, middle.x) << text(mode().getOld3d());
                    view->setMoveModeOf(move);
                    moveTo(middle + ZqVectorLong_t_(0, 1, 0));
                    moveTo(middle);
                    EXPECT_EQ(text(mode().getCur3d()), text(middle));
                    EXPECT_TRUE(mode().isRedMouse());
                    EXPECT_EQ(line, hintText(t.refusal));
                    const int beepsBefore = beeps;
                    click(middle);
                    doubleClick(middle);
                    EXPECT_GT(beeps, beepsBefore) << "the clicks on the refused end beep";
                    view->startMode(bldmodel::ZqMode_Free);
                    expectNoLoosePipeBesides(before);
                    std::vector<ZqElementsABC_t_*> lines = all(pipecalc::RcElem_RR);
                    for (ZqElementsABC_t_* u : all(bldmodel::ZqVirtual_universalPipe))
                        lines.push_back(u);
                    for (ZqElementsABC_t_* p : lines) {
                        if (before.count(p->getId()))
                            continue;
                        for (const bldmodel::ZqOpenPoint_t_& o : p->openings())
                            EXPECT_NE(text(o.aPos), text(middle)) << "pipe " << p->getId() << " ends there";
                    }
                }
}

// Beside the element the end lies on the main, which is divided there: the new pipe joins it.
TEST_F(EndOnFitting, AnEndBesideThePumpDividesTheMain) {
    for (const std::int32_t tool : {pipecalc::RcMode_PipeTo, pipecalc::RcMode_PipeBack}) {
        SCOPED_TRACE(tool);
        mainWith(QString("beside%1").arg(tool), pipecalc::RcMode_Pump);
        const ZqVectorLong_t_ start{2000, 2000, 0}, end{2000, 0, 0};
        const std::size_t pipesBefore = all(pipecalc::RcElem_RR).size();
        startLine(tool, start);
        moveTo(end);
        EXPECT_FALSE(mode().isRedMouse());
        click(end);
        doubleClick(end);
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipesBefore + 2) << "the new pipe, and the main divided";
        std::size_t joined = 0;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            for (const bldmodel::ZqOpenPoint_t_& o : p->openings())
                if (o.aPos == end && o.hasNeighbour())
                    ++joined;
        EXPECT_EQ(joined, 3U) << "the new pipe and both halves of the main meet at the end";
    }
}

}  // namespace
