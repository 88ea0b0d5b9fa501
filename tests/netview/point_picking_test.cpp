/// A pointer takes a valve, pump or stopper by its point: on the element's point the element is picked, on the far
/// end of its symbol, where the symbol's strokes cross the pipe it sits on, the pipe is.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "netview/net_view.h"
#include "pipecalc/elements/kinds.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using corelib::ZqVectorLong_t_;

class PointPicking : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    /// The kinds of what a click of the select mode at the pixel chooses.
    std::string chosenAt(const QPoint& at) {
        view->container().selected().clear();
        view->startMode(bldmodel::ZqMode_Select);
        QCursor::setPos(view->mapToGlobal(at));
        QMouseEvent move(QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
        std::string out;
        for (std::uint32_t id : view->container().selected())
            if (const ZqElementsABC_t_* e = view->container().elements().getElem(id))
                out += std::to_string(e->getKind()) + " ";
        view->startMode(bldmodel::ZqMode_Free);
        return out;
    }
};

TEST_F(PointPicking, AClickTakesAPointElementByItsPointAndThePipeAtTheEndOfItsSymbol) {
    const netview_tests::PlacingTool tools[] = {
        {"valve", pipecalc::RcMode_Valve, pipecalc::RcElem_RVE},
        {"pump", pipecalc::RcMode_Pump, pipecalc::RcElem_RP},
        {"stopper", pipecalc::RcMode_Stopper, pipecalc::RcElem_RBL},
    };
    const std::string pipe = std::to_string(pipecalc::RcElem_RR) + " ";
    int n = 0;
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.what);
        openView(QString("net%1").arg(n++));
        // Close up, where the symbols are larger than the catching distance.
        drawPipe({3000, 0, 0}, {5000, 0, 0});
        view->zoomAll();
        netview_tests::placeOne(*view, tool.mode, {4000, 0, 0}, {600, 0, 0});
        view->startMode(bldmodel::ZqMode_Free);
        const auto placed = all(tool.kind);
        ASSERT_EQ(placed.size(), 1U);
        ZqElementsABC_t_& element = *placed.front();
        bldmodel::Zq3dData_t_& doc = view->document();
        const bldmodel::ZqPoint_t_ point = doc.projectionStandard(element.open(0).aPos);
        // The symbol's end along the pipe, a little inside its box: on the symbol and on the pipe, and farther from
        // the element's point than a pointer catches.
        const bldmodel::ZqRect_t_ box = element.winData(doc).aBox;
        const bldmodel::ZqPoint_t_ symbolEnd(box.x2 - doc.getCatchLong() / 2, point.y);
        ASSERT_GT(std::int64_t(symbolEnd.x - point.x) * (symbolEnd.x - point.x), doc.getCatchSquare());

        const auto pickedAt = [&](const bldmodel::ZqPoint_t_& at) {
            const ZqElementsABC_t_* e = doc.findElem(at, true, false);
            return e ? std::to_string(e->getKind()) + " " : std::string("none");
        };
        EXPECT_EQ(pickedAt(point), std::to_string(tool.kind) + " ");
        EXPECT_EQ(pickedAt(symbolEnd), pipe);
        // The select mode's click: on the point the element alone; at the symbol's end the pipe (with a valve
        // that sits on it, which goes with its pipe).
        EXPECT_EQ(chosenAt(view->toPixel(point).toPoint()), std::to_string(tool.kind) + " ");
        EXPECT_EQ(chosenAt(view->toPixel(symbolEnd).toPoint()).rfind(pipe, 0), 0U);
    }
}

}  // namespace
