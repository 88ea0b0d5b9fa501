/// Zooming and panning while a line is drawn along the axes: the cursor belongs to the place of the drawing under
/// the pointer, so neither a zoom nor a pan moves it or changes the way drawn from the start.
#include "bldmodel/document/document.h"
#include "netview/net_view.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace {

using bldmodel::ZqPoint_t_;
using corelib::ZqVectorLong_t_;
using netview_tests::clickAt;
using netview_tests::moveAt;

class PannedWay : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    ZqVectorLong_t_ cursor() { return view->container().currentMode()->getCur3d(); }

    void wheel(const ZqPoint_t_& at, int delta) {
        const QPointF pixel = view->toPixel(at);
        QWheelEvent e(pixel, view->mapToGlobal(pixel), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &e);
    }
    /// Drags the picture with the middle button from the pointer's place by `by` pixels, in a few moves.
    void pan(const ZqPoint_t_& at, QPoint by) {
        const QPoint from = view->toPixel(at).toPoint();
        QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, from);
        for (int step = 1; step <= 3; ++step) {
            const QPoint to = from + by * step / 3;
            QCursor::setPos(view->mapToGlobal(to));
            QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::MiddleButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view.get(), &move);
        }
        QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, from + by);
    }
    void movePixel(QPoint p) {
        QCursor::setPos(view->mapToGlobal(p));
        QMouseEvent move(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    void clickPixel(QPoint p) {
        movePixel(p);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, p);
    }
    /// The pointer goes out of the view, to the tool bars.
    void leave() {
        QCursor::setPos(view->mapToGlobal(QPoint(-40, -40)));
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(view.get(), &e);
    }
};

TEST_F(PannedWay, NeitherAZoomNorAPanMovesTheCursorOfALineAlongTheAxes) {
    // Where the pointer lies on the drawing off the axes through the start; the start is where the cursor was
    // clicked, well away from the pointer, which is what keeps the pointer's way counted from the click.
    const struct {
        const char* name;
        std::int32_t moveMode;
    } modes[] = {{"Bewegen in XYZ", bldmodel::ZqMove_XYZ}, {"Bewegen in XY", bldmodel::ZqMove_XY}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        openView(QString("net_%1").arg(m.moveMode));
        view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        view->setMoveModeOf(m.moveMode);
        startLine(pipecalc::RcMode_PipeTo, {0, 0, 0});
        const ZqPoint_t_ origin = view->document().projectionStandard({0, 0, 0});
        // 6 m right of the start and 2 m up on the screen: the cursor runs along an axis, metres from the pointer.
        const ZqPoint_t_ clickedAt(origin.x + 12000, origin.y - 4000);
        moveAt(*view, clickedAt);
        clickAt(*view, clickedAt);
        const ZqVectorLong_t_ start = view->container().currentMode()->getOld3d();
        ASSERT_NE(start, ZqVectorLong_t_()) << "the click placed a pipe and fixed its end as the next start";
        const ZqPoint_t_ startShown = view->document().projectionStandard(start);
        ASSERT_GT(std::hypot(startShown.x - clickedAt.x, startShown.y - clickedAt.y), 2000.0)
            << "the start lies off the pointer";

        // The cursor for each of a few places of the pointer on the drawing around the click.
        const std::vector<ZqPoint_t_> places = {clickedAt,
                                                {clickedAt.x + 3000, clickedAt.y + 1000},
                                                {clickedAt.x - 2000, clickedAt.y + 3000},
                                                {clickedAt.x + 1000, clickedAt.y - 5000}};
        std::vector<ZqVectorLong_t_> cursors;
        for (const ZqPoint_t_& p : places) {
            moveAt(*view, p);
            cursors.push_back(cursor());
        }
        moveAt(*view, clickedAt);
        const auto sameWays = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(view->container().currentMode()->getOld3d(), start) << "the start stays";
            for (std::size_t k = 0; k < places.size(); ++k) {
                moveAt(*view, places[k]);
                // The pointer lands on the nearest pixel, which at a zoom may change the raster step it lies in.
                const ZqVectorLong_t_ d = cursor() - cursors[k];
                EXPECT_LE(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), view->container().lRasterSize)
                    << "place " << k << ": the cursor went from (" << cursors[k].x << ", " << cursors[k].y << ", "
                    << cursors[k].z << ") to (" << cursor().x << ", " << cursor().y << ", " << cursor().z << ")";
            }
            moveAt(*view, clickedAt);
        };

        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"two wheel steps in", [&] { wheel(clickedAt, 240); }},
            {"a pan with the middle button", [&] { pan(clickedAt, QPoint(-180, 90)); }},
            {"a wheel step out", [&] { wheel(clickedAt, -120); }},
            {"a zoom about the middle of the view", [&] { view->zoomBy(1.6f); }},
            {"another pan", [&] { pan(clickedAt, QPoint(120, -140)); }},
        };
        for (const auto& [what, change] : changes) {
            change();
            // The pointer rests where it was on the drawing: the cursor is where it was, before any move.
            if (std::string_view(what).find("middle of the view") == std::string_view::npos) {
                const ZqVectorLong_t_ d = cursor() - cursors[0];
                EXPECT_LE(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), view->container().lRasterSize)
                    << what << ": the resting pointer's cursor moved";
            }
            sameWays(what);
        }
        view->breakOff();
    }
}

TEST_F(PannedWay, TheFirstClickOfAToolGoesAlongTheAxesOnlyFromAStartThePictureShows) {
    // Along the axes a new tool goes on from the end of the last drawing. Zoomed and panned away from it, the axes
    // through it are off the picture, and so would be the cursor on one of them: the first click goes under the
    // pointer then, at the height of that end. Where the end is in sight the cursor keeps to its axes.
    for (const bool panned : {true, false}) {
        SCOPED_TRACE(panned ? "the last end panned away" : "the last end in sight");
        openView(QString("net_%1").arg(panned));
        view->setProjectionKind(bldmodel::ZqProjection_Isometrie, 0, 0);
        view->setMoveModeOf(bldmodel::ZqMove_XYZ);
        view->startMode(pipecalc::RcMode_PipeTo);
        clickPixel(QPoint(300, 300));
        QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 300));
        clickPixel(QPoint(600, 200));
        view->startMode(bldmodel::ZqMode_Free);
        const ZqVectorLong_t_ end = view->container().currentMode()->getOld3d();
        if (panned) {
            wheel(view->toStandard(QPointF(700, 500)), 360);
            pan(view->toStandard(QPointF(700, 500)), QPoint(-400, -300));
        }
        ASSERT_EQ(view->visibleArea().isIn(view->document().projectionStandard(end)), !panned);

        leave();
        view->startMode(pipecalc::RcMode_Root);
        const QPoint at(450, 520);
        movePixel(QPoint(895, 350));
        movePixel(at);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
        const ZqVectorLong_t_ placed = view->container().currentMode()->getOld3d();
        ASSERT_NE(placed, end) << "the click placed the root";
        const QPointF shown = view->toPixel(view->document().projectionStandard(placed));
        if (panned) {
            EXPECT_EQ(placed.z, end.z);
            // Within the raster step the click snaps to.
            const double step =
                view->toPixel(ZqPoint_t_(view->container().lRasterSize, 0)).x() - view->toPixel(ZqPoint_t_(0, 0)).x();
            EXPECT_LE(std::hypot(shown.x() - at.x(), shown.y() - at.y()), step)
                << "the root at (" << shown.x() << ", " << shown.y() << "), the pointer at (" << at.x() << ", "
                << at.y() << ")";
        } else {
            const ZqVectorLong_t_ d = placed - end;
            EXPECT_EQ((d.x != 0) + (d.y != 0) + (d.z != 0), 1) << "along one axis from the end";
            EXPECT_TRUE(view->rect().contains(shown.toPoint()));
        }
        view->breakOff();
    }
}

}  // namespace
