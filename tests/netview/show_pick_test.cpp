/// The show mode's pick where elements lie over one another: a fitting on a pipe is drawn over the pipe, and a
/// click on it must reach the fitting, while a click on the bare pipe beside it still reaches the pipe.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

struct Dialogs : netview_tests::ScriptedDialogs {
    Dialogs() { answer = true; }
    bool allowRootChange() override { return true; }
};

class ShowPick : public netview_tests::MouseNet<Dialogs> {
protected:
    /// One click of the mode at the point, and the turn click when the element waits for one; then the mode is
    /// left, with whatever the element would draw on from there.
    void place(std::int32_t mode, const ZqVectorLong_t_& at, const ZqVectorLong_t_& turn) {
        view->startMode(mode);
        level(at);
        moveTo(at);
        click(at);
        if (view->container().currentMode()->getFlag(bldmodel::ZqModeABC_t_::ZqModeFlag_Orientation)) {
            QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
            moveTo(at + turn);
            click(at + turn);
        }
        view->startMode(bldmodel::ZqMode_Free);
    }
    /// The element whose form a click of the show mode opens at the pixel, 0 for none.
    std::uint32_t shownAtPixel(const QPoint& at) {
        view->startMode(bldmodel::ZqMode_Show);
        std::uint32_t shown = 0;
        const QMetaObject::Connection c =
            QObject::connect(view.get(), &netview::NetView::maskRequested, [&](std::uint32_t id) { shown = id; });
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
        QObject::disconnect(c);
        view->startMode(bldmodel::ZqMode_Free);
        return shown;
    }
    /// The element whose form a click of the show mode opens at the point, 0 for none.
    std::uint32_t shownAt(const ZqVectorLong_t_& at) {
        view->startMode(bldmodel::ZqMode_Show);
        std::uint32_t shown = 0;
        const QMetaObject::Connection c =
            QObject::connect(view.get(), &netview::NetView::maskRequested, [&](std::uint32_t id) { shown = id; });
        moveTo(at);
        click(at);
        QObject::disconnect(c);
        view->startMode(bldmodel::ZqMode_Free);
        return shown;
    }
};

TEST_F(ShowPick, AFittingOnAPipeIsShownInsideItsSymbolAndAtItsPlaceWhenNoLowerPipeEndsThere) {
    const struct {
        std::int32_t mode;
        std::int32_t kind;
        const char* name;
        ZqVectorLong_t_ turn;
    } fittings[] = {
        {pipecalc::RcMode_Mixer, pipecalc::RcElem_RMIV, "mixer", {0, 2000, 0}},
        {pipecalc::RcMode_Pump, pipecalc::RcElem_RP, "pump", {2000, 0, 0}},
        {pipecalc::RcMode_Valve, pipecalc::RcElem_RVE, "valve", {0, 2000, 0}},
        {pipecalc::RcMode_Component, pipecalc::RcElem_RKO, "component", {0, 2000, 0}},
        {pipecalc::RcMode_Transition, pipecalc::RcElem_RUP, "transition", {0, 2000, 0}},
    };
    for (const auto& f : fittings) {
        SCOPED_TRACE(f.name);
        openView(f.name);
        drawPipe({0, 0, 0}, {8000, 0, 0});
        view->zoomAll();
        place(f.mode, {4000, 0, 0}, f.turn);
        const auto placed = all(f.kind);
        ASSERT_EQ(placed.size(), 1u);
        // At its place the pipes end: of those with an opening there and the fitting, the lowest id is shown.
        std::uint32_t lowest = placed.front()->getId();
        for (ZqElementsABC_t_* pipe : all(pipecalc::RcElem_RR))
            for (const bldmodel::ZqOpenPoint_t_& o : pipe->openings())
                if (o.aPos == ZqVectorLong_t_(4000, 0, 0))
                    lowest = std::min(lowest, pipe->getId());
        EXPECT_EQ(shownAt({4000, 0, 0}), lowest);
        // Inside its symbol, away from the pipes' ends, the fitting itself.
        const bldmodel::ZqRect_t_ box = placed.front()->winData(view->document()).aBox;
        const bldmodel::ZqPoint_t_ inside(box.x1 + (box.x2 - box.x1) / 8, box.y1 + (box.y2 - box.y1) / 8);
        EXPECT_EQ(shownAtPixel(view->toPixel(inside).toPoint()), placed.front()->getId());
        // Well away from the fitting, on the bare pipe, the pipe is shown.
        const std::uint32_t beside = shownAt({1000, 0, 0});
        ASSERT_NE(beside, 0u);
        EXPECT_EQ(view->container().elements().getElem(beside)->getKind(), std::uint32_t(pipecalc::RcElem_RR));
    }
}

}  // namespace
