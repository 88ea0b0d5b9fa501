/// A stopper or pump clicked onto one that sits in a main already: the one there has both openings taken, so the new
/// one would join nothing and stand loose on top of it. The place is refused, in the preview and at the click, and
/// the net keeps the one element there.
#include "bldmodel/document/data_container.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqModeABC_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::text;

class PointOnPoint : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// A new window on the net `name` that counts the warning sounds.
    void openCounting(const QString& name) {
        openView(name);
        ZqModeABC_t_::pBeep = [] { ++beeps; };
        QObject::connect(view.get(), &netview::NetView::statusText, &listener,
                         [this](const QString& text) { line = text; });
    }
    ZqModeABC_t_& mode() { return *view->container().currentMode(); }
    /// Each point element that joins nothing while another element lies at its point.
    std::string looseOnOthers() {
        std::string out;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            if (!e->getWorkFlag(ZqElementsABC_t_::ZqWork_PointLike) ||
                e->getWorkFlag(ZqElementsABC_t_::ZqWork_Virtual) || e->getOpenCount() == 0)
                continue;
            bool joined = false;
            for (const bldmodel::ZqOpenPoint_t_& o : e->openings())
                joined = joined || o.hasNeighbour();
            if (!joined)
                out += std::to_string(e->getId()) + " joins nothing at " + text(e->open(0).aPos) + "; ";
        }
        return out;
    }
    static inline int beeps = 0;
    QString line;  ///< the status line's last text
    QObject listener;
};

// The element is clicked onto a main's middle, a joint of two pipes in line, or a point off the raster; then the
// tool is taken again and the same point clicked once more, also after the first placing was undone and redone.
TEST_F(PointOnPoint, ASecondStopperOrPumpOnTheFirstIsRefused) {
    constexpr std::int32_t stopper = pipecalc::RcMode_Stopper, pump = pipecalc::RcMode_Pump;
    constexpr std::uint32_t stopperKind = pipecalc::RcElem_RBL, pumpKind = pipecalc::RcElem_RP;
    constexpr std::int32_t plan = bldmodel::ZqProjection_Top, iso = bldmodel::ZqProjection_Isometrie;
    const struct {
        const char* name;
        std::int32_t tool;
        std::uint32_t kind;
        ZqVectorLong_t_ at;
        bool joint;
        bool raster;
        std::int32_t projection;
        bool undone;
    } cases[] = {
        {"stopper on a main", stopper, stopperKind, {2000, 0, 0}, false, true, plan, false},
        {"stopper at a joint, raster off", stopper, stopperKind, {4000, 0, 0}, true, false, plan, false},
        {"stopper off the raster, isometric", stopper, stopperKind, {2030, 0, 0}, false, false, iso, false},
        {"stopper after undo and redo", stopper, stopperKind, {2000, 0, 0}, false, true, plan, true},
        {"pump on a main", pump, pumpKind, {2000, 0, 0}, false, true, plan, false},
        {"pump at a joint, isometric", pump, pumpKind, {4000, 0, 0}, true, true, iso, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openCounting(QString("net%1").arg(n++));
        view->setProjectionKind(c.projection, 0, 0);
        if (!c.raster)
            view->container().resetFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        drawPipe({0, 0, 0}, {4000, 0, 0});
        if (c.joint)
            drawPipe({4000, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        const ZqVectorLong_t_ turn = c.at + ZqVectorLong_t_(1000, 0, 0);
        netview_tests::placeOne(*view, c.tool, c.at, turn);
        const auto placed = all(c.kind);
        ASSERT_EQ(placed.size(), 1U);
        const ZqVectorLong_t_ at = placed.front()->open(0).aPos;
        if (c.undone) {
            view->startMode(bldmodel::ZqMode_Free);
            view->undo();
            view->redo();
        }
        const std::size_t depth = view->container().undoStack().getCount();
        const int beepsBefore = beeps;

        view->startMode(c.tool);
        level(at);
        moveTo(at);
        EXPECT_TRUE(mode().isRedMouse()) << "the preview on the one there is refused";
        EXPECT_EQ(looseOnOthers(), "") << "in the preview";
        click(at);
        EXPECT_GT(beeps, beepsBefore) << "the click beeps";
        // The line says why, of the place that an element holds, and invites no click there.
        EXPECT_EQ(line, "Hier kann das Element nicht sitzen. Die Maus auf eine freie Stelle einer Leitung bewegen.");
        EXPECT_EQ(view->toolTip(), "Hier kein Platz für das Element");
        view->startMode(bldmodel::ZqMode_Free);

        EXPECT_EQ(all(c.kind).size(), 1U);
        EXPECT_EQ(looseOnOthers(), "");
        EXPECT_EQ(view->container().undoStack().getCount(), depth) << "the refused click is no step";
    }
}

// Beside the one there, on the main, a second one divides the main as anywhere else.
TEST_F(PointOnPoint, ASecondStopperBesideTheFirstGoesIn) {
    drawPipe({0, 0, 0}, {4000, 0, 0});
    view->zoomAll();
    netview_tests::placeOne(*view, pipecalc::RcMode_Stopper, {2000, 0, 0}, {3000, 0, 0});
    netview_tests::placeOne(*view, pipecalc::RcMode_Stopper, {2400, 0, 0}, {3000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(all(pipecalc::RcElem_RBL).size(), 2U);
    EXPECT_EQ(all(pipecalc::RcElem_RR).size(), 3U);
    EXPECT_EQ(looseOnOthers(), "");
}

}  // namespace
