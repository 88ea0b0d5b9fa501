/// A pair drawn onto a pair of mains whose return main has a pump, stopper or valve just where the pair's return
/// would end on it: the element has both openings there taken, so the return would join nothing. The pair is
/// refused there as where its supply would end on such an element, with the red marker and the warning sound, and
/// nothing is laid; a raster step beside it the return divides the return main as anywhere else.
#include "bldmodel/document/data_container.h"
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

class PairReturnOnFitting : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A fresh net with a pair of mains along x from 0 to 4 m, the supply at y 0 and the return 0.2 m south of it,
    /// and the element of `tool` in the return main at `at`, in the plan.
    void mainsWith(const QString& name, std::int32_t tool, const ZqVectorLong_t_& at) {
        openView(name);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& t) { line = t.toStdString(); });
        view->zoomAll();
        startLine(pipecalc::RcMode_Double, {0, 0, 0});
        moveTo({8000, 0, 0});
        click({8000, 0, 0});
        moveTo({8000, -1000, 0});
        click({8000, -1000, 0});
        view->startMode(bldmodel::ZqMode_Free);
        ASSERT_EQ(all(pipecalc::RcElem_RR).size(), 2U);
        view->zoomAll();
        placeExactly(tool, at);
        view->startMode(bldmodel::ZqMode_Free);
        std::size_t there = 0;
        for (ZqElementsABC_t_* e : view->container().elements())
            there += e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) &&
                     !e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) && e->open(0).aPos == at;
        ASSERT_EQ(there, 1U) << "the element sits in the return main";
    }
    /// The pair tool with its start fixed at `start`, taken free in the plane on the raster; it goes on in the move
    /// mode given, with the raster on or off.
    void startPair(const ZqVectorLong_t_& start, std::int32_t move, bool raster) {
        startLine(pipecalc::RcMode_Double, start);
        view->setMoveModeOf(move);
        if (!raster)
            view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
    }
    /// The element of the tool placed at `at` on the pipe there: a point element goes to the pointer's foot on the
    /// pipe, so the pixel whose foot is `at` is looked for around `at`'s own. A pump is turned along the main.
    void placeExactly(std::int32_t tool, const ZqVectorLong_t_& at) {
        view->startMode(tool);
        level(at);
        const QPoint centre = pixelOf(at);
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy) {
                netview_tests::moveToPixel(*view, centre + QPoint(dx, dy));
                if (mode().getCur3d() != at)
                    continue;
                netview_tests::clickHere(*view);
                if (mode().getFlag(ZqModeABC_t_::ZqModeFlag_Orientation))
                    click(at + ZqVectorLong_t_(1000, 0, 0));
                return;
            }
        FAIL() << "no pixel puts the element at " << text(at);
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    std::string hintText(std::int32_t hint) {
        QString tip, status;
        link().getUserInfo(hint, tip, status);
        return status.toStdString();
    }
    /// Each pipe that joins nothing at one of its ends, as "from - to".
    std::string looseEnds() {
        std::string out;
        for (ZqElementsABC_t_* p : all(pipecalc::RcElem_RR))
            for (const bldmodel::ZqOpenPoint_t_& o : p->openings())
                if (!o.hasNeighbour() && o.aPos.x > 0 && o.aPos.x < 8000 && o.aPos.y <= 0)
                    out += text(p->open(0).aPos) + " - " + text(p->open(1).aPos) + "; ";
        return out;
    }

    std::string line;
    QObject listener;
    static inline int beeps = 0;
};

// The pair comes down from the north onto the supply main at x 2.2 m; its return runs 0.2 m east of it and ends
// on the return main at x 2.4 m, where the element sits.
TEST_F(PairReturnOnFitting, AReturnEndingOnAPumpStopperOrValveInTheReturnMainIsRefused) {
    const struct {
        const char* name;
        std::int32_t tool;
        std::int32_t move;
        bool raster;
    } cases[] = {
        {"pump, free in XY", pipecalc::RcMode_Pump, bldmodel::ZqMove_freeXY, true},
        {"pump, XYZ, raster off", pipecalc::RcMode_Pump, bldmodel::ZqMove_XYZ, false},
        {"stopper, XYZ", pipecalc::RcMode_Stopper, bldmodel::ZqMove_XYZ, true},
        {"valve, free in XY", pipecalc::RcMode_Valve, bldmodel::ZqMove_freeXY, true},
    };
    const ZqVectorLong_t_ start{4400, 3000, 0}, end{4400, 0, 0}, returnEnd{4800, -400, 0};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainsWith(QString("net%1").arg(n++), c.tool, returnEnd);
        const std::size_t depth = view->container().undoStack().getCount();
        const std::size_t pipes = all(pipecalc::RcElem_RR).size();
        startPair(start, c.move, c.raster);
        ASSERT_EQ(text(mode().getOld3d()), text(start));
        moveTo(end + ZqVectorLong_t_(0, 1, 0));
        netview_tests::steerTo(*view, end);
        ASSERT_EQ(text(mode().getCur3d()), text(end));
        EXPECT_TRUE(mode().isRedMouse());
        EXPECT_EQ(line, hintText(bldmodel::ZqUserInfo_hereNoDoubleToPipe));
        const int beepsBefore = beeps;
        netview_tests::clickHere(*view);
        EXPECT_GT(beeps, beepsBefore) << "the click beeps";
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes) << "nothing is laid";
        EXPECT_EQ(view->container().undoStack().getCount(), depth);
        EXPECT_EQ(looseEnds(), "");
    }
}

// A raster step beside the element, the pair is laid: its return ends on the return main, which a tee divides
// there, and joins it.
TEST_F(PairReturnOnFitting, AReturnEndingBesideThePumpIsLaid) {
    mainsWith("beside", pipecalc::RcMode_Pump, {4800, -400, 0});
    const ZqVectorLong_t_ start{4200, 3000, 0}, end{4200, 0, 0};
    startPair(start, bldmodel::ZqMove_XYZ, true);
    netview_tests::steerTo(*view, end);
    ASSERT_EQ(text(mode().getCur3d()), text(end));
    EXPECT_FALSE(mode().isRedMouse()) << line;
    netview_tests::clickHere(*view);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(all(pipecalc::RcElem_RT).size(), 2U) << "a tee on each main";
    EXPECT_EQ(looseEnds(), "");
}

}  // namespace
