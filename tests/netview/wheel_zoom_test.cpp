/// The wheel zooms about the pointer: what lies under it stays there, step after step, in and out.
#include "bldmodel/document/document.h"
#include "netview/net_view.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

class WheelZoom : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {};

TEST_F(WheelZoom, WhatLiesUnderThePointerStaysThere) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    view->zoomAll();
    const Vector under(6000, 1000, 0);
    const auto shownAt = [&] { return view->toPixel(view->document().projectionStandard(under)); };
    const QPointF before = shownAt();
    const QPoint at = before.toPoint();
    for (const int delta : {120, 120, 240, -120, -360, 120}) {
        QWheelEvent wheel(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        const QPointF now = shownAt();
        EXPECT_LE(std::abs(now.x() - at.x()) + std::abs(now.y() - at.y()), 2.0) << "after " << delta;
    }
}

TEST_F(WheelZoom, ThePointStaysUnderAPointerFarFromTheCentreThroughManyStepsAndBothLimits) {
    drawPipe({0, 0, 0}, {8000, 0, 0});
    view->zoomAll();
    // Near the corners, at a fractional place as a fine pointing device gives it, and far beyond the zoom's limits
    // in both directions: every step keeps what lay under the pointer there.
    const QPointF pointers[] = {{850.4, 650.7}, {12.6, 20.2}, {880.0, 15.5}};
    for (const QPointF& at : pointers) {
        SCOPED_TRACE(at.x());
        const bldmodel::ZqPoint_t_ under = view->toStandard(at);
        int step = 0;
        for (const int delta :
             {120, 120, 120, 120, 120, 120, 120, 120,  120,  120,  120,  120,  120,  120,  120,  120,  120, 120, 120,
              120, 120, 120, 120, 120, 60,  30,  -120, -120, -240, -480, -960, -960, -960, -960, -960, 720, 360, 15}) {
            QWheelEvent wheel(at, QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view.get(), &wheel);
            // The point is whole: zoomed out it lies within a pixel or two of the pointer, zoomed in the point
            // under the pointer is itself or its neighbour.
            const QPointF now = view->toPixel(under);
            const bldmodel::ZqPoint_t_ here = view->toStandard(at);
            const bool nearOnScreen = std::abs(now.x() - at.x()) + std::abs(now.y() - at.y()) <= 2.0;
            const bool sameInModel = std::abs(here.x - under.x) <= 1 && std::abs(here.y - under.y) <= 1;
            EXPECT_TRUE(nearOnScreen || sameInModel) << "step " << ++step << ": " << now.x() << "," << now.y();
        }
    }
}

}  // namespace
