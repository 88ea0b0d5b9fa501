/// The picture drawn anew under a pointer that does not move (a wheel zoom, any redraw): a click there works on what
/// lies under the pointer, and a frame or line dragged across it stays the one the drag shows.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/select_modes.h"
#include "netview/primitive_store.h"
#include "pipecalc/elements/kinds.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using bldmodel::ZqPoint_t_;
using corelib::ZqVectorLong_t_;

int beeps = 0;

class RestingPointer : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    void SetUp() override {
        MouseNet::SetUp();
        bldmodel::ZqModeABC_t_::pBeep = [] { ++beeps; };
        beeps = 0;
    }
    void TearDown() override { bldmodel::ZqModeABC_t_::pBeep = nullptr; }

    /// One notch of the wheel at the pixel, the buttons as given: out (`in` false) keeps the whole drag in view.
    void wheel(const QPoint& at, bool in, Qt::MouseButtons held = Qt::NoButton) {
        QWheelEvent e(QPointF(at), QPointF(view->mapToGlobal(at)), QPoint(), QPoint(0, in ? 120 : -120), held,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &e);
    }
    /// A move with the left button held, the pointer put there first.
    void drag(const ZqVectorLong_t_& to) {
        QCursor::setPos(view->mapToGlobal(pixelOf(to)));
        QMouseEvent e(QEvent::MouseMove, pixelOf(to), view->mapToGlobal(pixelOf(to)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    /// The frames and dashed lines the picture shows over the net from the point where the drag began, each by its
    /// two ends or opposite corners.
    std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>> rubbers(const ZqPoint_t_& from) {
        std::vector<std::pair<ZqPoint_t_, ZqPoint_t_>> out;
        for (const netview::Primitive* p : view->store().sorted(true)) {
            const bool frame = p->points.size() == 5 && p->points.front() == p->points.back();
            const bool line = p->points.size() == 2 && p->style == 2;
            const ZqPoint_t_ a = p->points.front(), b = frame ? p->points[2] : p->points.back();
            if ((frame || line) && (a == from || b == from))
                out.emplace_back(a, b);
        }
        return out;
    }
};

// After the picture is drawn anew the mode has forgotten what it found; a click where the pointer rests looks again
// first. It used to find an empty list (an error window in "Zweig") or a red marker (a beep in "Zeigen").
TEST_F(RestingPointer, AClickAfterTheViewIsDrawnAnewWorksOnTheElementUnderThePointer) {
    const struct {
        const char* what;
        std::int32_t mode;
        bool byWheel;  ///< else the picture is drawn anew at the same zoom, as a switch of the colouring does
    } cases[] = {
        {"branch, wheel", bldmodel::ZqMode_Branch, true},
        {"branch, redraw", bldmodel::ZqMode_Branch, false},
        {"branch added, wheel", bldmodel::ZqMode_BranchAdd, true},
        {"show, wheel", bldmodel::ZqMode_Show, true},
        {"show, redraw", bldmodel::ZqMode_Show, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("net %1").arg(n++));
        const std::uint32_t pipe = drawPipe({0, 0, 0}, {4000, 0, 0});
        ASSERT_NE(pipe, 0u);
        view->startMode(c.mode);
        moveTo({1000, 0, 0});
        moveTo({2000, 0, 0});
        ASSERT_FALSE(view->container().currentMode()->isRedMouse());
        const QPoint at = pixelOf({2000, 0, 0});
        if (c.byWheel)
            wheel(at, true);
        else
            view->refresh();
        QSignalSpy errors(view.get(), &netview::NetView::errorRaised);
        QSignalSpy masks(view.get(), &netview::NetView::maskRequested);
        beeps = 0;
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, at);
        for (const QList<QVariant>& e : errors)
            ADD_FAILURE() << e.at(1).toString().toStdString();
        EXPECT_EQ(beeps, 0);
        if (c.mode == bldmodel::ZqMode_Show) {
            ASSERT_EQ(masks.count(), 1);
            EXPECT_EQ(masks.front().at(0).toUInt(), pipe);
        } else {
            EXPECT_TRUE(view->container().selected().isInList(pipe));
        }
    }
}

// A frame or line is drawn so that drawing it again takes it away. The picture drawn anew by a wheel turn in the
// middle of the drag has none: the mode draws its own again, or the next move would put the old one back for good.
TEST_F(RestingPointer, AFrameOrLineDraggedAcrossAWheelZoomIsTheOnlyOneShownAndGoesWithTheDrag) {
    const struct {
        const char* what;
        std::int32_t mode;
        ZqVectorLong_t_ from, to;
        bool clicks;  ///< the line of "Ansicht verschieben" runs from one click to the next; the others are dragged
    } cases[] = {
        {"selection from the right, dashed", bldmodel::ZqMode_Select, {6000, 2000, 0}, {-1000, -2000, 0}, false},
        {"selection from the left", bldmodel::ZqMode_SelectAdd, {-1000, 2000, 0}, {6000, -2000, 0}, false},
        {"zoom window", bldmodel::ZqMode_ZoomWin, {6000, 2000, 0}, {-1000, -2000, 0}, false},
        {"flags lined up", bldmodel::ZqMode_InscriptionSortLU, {6000, 2000, 0}, {-1000, -2000, 0}, false},
        {"view moved", bldmodel::ZqMode_MoveWin, {6000, 2000, 0}, {-1000, -2000, 0}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openView(QString("frame %1").arg(n++));
        ASSERT_NE(drawPipe({0, 0, 0}, {4000, 0, 0}), 0u);
        view->startMode(c.mode);
        moveTo(c.from);
        const ZqVectorLong_t_ half = c.from + (c.to - c.from) / 2;
        const ZqPoint_t_ start = view->toStandard(QPointF(pixelOf(c.from)));
        ASSERT_TRUE(rubbers(start).empty());
        if (c.clicks) {
            click(c.from);
            moveTo(half);
        } else {
            QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(c.from));
            drag(half);
        }
        ASSERT_EQ(rubbers(start).size(), 1u) << "the frame follows the pointer";
        wheel(pixelOf(half), false, c.clicks ? Qt::NoButton : Qt::LeftButton);
        for (const ZqVectorLong_t_& p : {half + ZqVectorLong_t_(100, 100, 0), c.to})
            c.clicks ? moveTo(p) : drag(p);
        const ZqPoint_t_ end = view->toStandard(QPointF(pixelOf(c.to)));
        const auto shown = rubbers(start);
        EXPECT_EQ(shown.size(), 1u) << "no frame is left behind by the zoom";
        if (!shown.empty()) {
            EXPECT_EQ(std::min(shown[0].first.x, shown[0].second.x), std::min(start.x, end.x));
            EXPECT_EQ(std::max(shown[0].first.y, shown[0].second.y), std::max(start.y, end.y));
        }
        if (c.clicks)
            click(c.to);
        else
            QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(c.to));
        EXPECT_TRUE(rubbers(start).empty()) << "the frame goes with the drag";
    }
}

}  // namespace
