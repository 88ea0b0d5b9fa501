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

}  // namespace
