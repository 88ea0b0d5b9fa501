/// An inscription dragged in the inscription move mode: the text goes with the pointer while the button is held,
/// stays where it is let go as one undo step, and goes back when the drag is broken off.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

// Fixture for dragging one inscription through real mouse events. SetUp opens the example net and
// picks an element by its inscription box, box() and texts() read the state back from the net and
// from the drawing, and send() plays the pointer. The tests compare such readings before, during
// and after a drag, together with the depth of the undo stack.
class InscriptionDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        view = std::make_unique<netview::NetView>();
        netview_tests::openExampleNetWithFlags(*view, folder);
        bldmodel::Zq3dData_t_& data = view->document();
        // Takes the first element whose own box is hit at its centre. Where boxes overlap, the
        // search could return another element, and a press at the centre would then be checked
        // against the wrong box.
        for (ZqElementsABC_t_* e : view->container().elements())
            if (ZqRect_t_* r = e->getInscriptionRect(0, data.getInfoRectIndex());
                r && r->isJustified() && data.findInfoElement(r->center()) == e) {
                element = e;
                id = e->getId();
                break;
            }
        // A fatal failure here keeps the test body from running, so the tests may rely on id
        // naming an element with a box.
        ASSERT_TRUE(element) << "the example net shows inscriptions";
    }
    /// The box of the element as the net now holds it: an undo puts an element object of its own in its place.
    ZqRect_t_ box() {
        // Looked up by id on each call, since a pointer kept across an undo or redo may no longer
        // be the net's element.
        ZqElementsABC_t_* e = view->container().elements().getElem(id);
        return *e->getInscriptionRect(0, view->document().getInfoRectIndex());
    }
    // Rounds to whole pixels, so the pointer may land slightly beside the point asked for.
    QPoint pixel(const bldmodel::ZqPoint_t_& p) { return view->toPixel(p).toPoint(); }
    // As in Qt, button is the one that caused the event and held the state after it: a move passes
    // NoButton with the held button, a release passes the button with none held. sendEvent
    // delivers at once, so results can be read on return.
    void send(QEvent::Type type, const bldmodel::ZqPoint_t_& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, pixel(at), view->mapToGlobal(pixel(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    /// The texts drawn, by their anchor.
    std::vector<std::pair<QString, QRect>> texts() {
        std::vector<std::pair<QString, QRect>> out;
        for (const netview::Primitive* p : view->store().sorted(false))
            if (p->kind == netview::Primitive::Text || p->kind == netview::Primitive::FixedText)
                out.emplace_back(p->text, p->bounds());
        // Sorted by text, then left, then top, so that two readings compare equal whatever order
        // the store yields. Equal texts at different places are told apart by their corner.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::make_tuple(a.first, a.second.left(), a.second.top()) <
                   std::make_tuple(b.first, b.second.left(), b.second.top());
        });
        return out;
    }

    // Declared before the view and therefore destroyed after it, so the folder outlives the view
    // that was opened from it.
    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
    ZqElementsABC_t_* element = nullptr;
    std::uint32_t id = 0;
};

TEST_F(InscriptionDrag, TheTextFollowsThePointerAndStaysWhereItIsLetGoAsOneStep) {
    const ZqRect_t_ before = box();
    const auto textsBefore = texts();
    const std::size_t depth = view->container().undoStack().getCount();
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const bldmodel::ZqPoint_t_ grip = before.center();
    send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);

    // Halfway: the box and the text itself are where the pointer has taken them.
    const bldmodel::ZqPoint_t_ halfway(grip.x + 600, grip.y + 300);
    send(QEvent::MouseMove, halfway, Qt::NoButton, Qt::LeftButton);
    // Gives null if the drag has ended the move mode or put another in its place.
    auto* mode = dynamic_cast<bldmodel::ZqModeInscriptionMove_t_*>(view->container().currentMode());
    ASSERT_TRUE(mode);
    // The offset is read from the mode rather than taken as (600, 300), because the pointer
    // position was rounded to pixels.
    const bldmodel::ZqPoint_t_ moved = mode->aOffset;
    // With a zero offset the next check would pass on a box that never moved.
    ASSERT_NE(moved, bldmodel::ZqPoint_t_());
    EXPECT_EQ(box(), ZqRect_t_(before.x1 + moved.x, before.y1 + moved.y, before.x2 + moved.x, before.y2 + moved.y));
    EXPECT_NE(texts(), textsBefore) << "the text is drawn at its new place while dragging";

    const bldmodel::ZqPoint_t_ end(grip.x + 1200, grip.y + 600);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    const ZqRect_t_ after = box();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.x2 - after.x1, before.x2 - before.x1);
    // Two moves went into this drag, yet the stack grows by a single step.
    EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
    const auto textsAfter = texts();

    // Leaves the move mode first, so that undo and redo act on the finished step and not on a
    // running mode.
    view->startMode(bldmodel::ZqMode_Free);
    view->undo();
    EXPECT_EQ(box(), before);
    view->redo();
    EXPECT_EQ(box(), after);
    EXPECT_EQ(texts(), textsAfter);
}

TEST_F(InscriptionDrag, ADragBrokenOffByAnotherModeLeavesTheBoxWhereItWas) {
    const ZqRect_t_ before = box();
    const auto textsBefore = texts();
    const std::size_t depth = view->container().undoStack().getCount();
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const bldmodel::ZqPoint_t_ grip = before.center();
    send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, {grip.x + 900, grip.y}, Qt::NoButton, Qt::LeftButton);
    // Proves the drag had taken hold; otherwise the checks below would pass without anything to
    // put back.
    ASSERT_NE(box(), before);
    // No release is sent before this: the change of mode alone has to end the drag.
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(box(), before);
    EXPECT_EQ(texts(), textsBefore);
    EXPECT_EQ(view->container().undoStack().getCount(), depth);
}

TEST_F(InscriptionDrag, AFlagNudgedByAMillimetreGetsNoLeaderAndOneDraggedAwayDoes) {
    // A flag at its usual place, 4 mm off its element's point, with no leader.
    bldmodel::Zq3dData_t_& data = view->document();
    const std::int16_t index = data.getInfoRectIndex();
    ZqElementsABC_t_* flagged = nullptr;
    for (ZqElementsABC_t_* e : view->container().elements()) {
        const bldmodel::ZqDrawnInscription_t_& drawn = e->winData(data).aInscriptions[0];
        // Starting without shift or leader means that a leader seen later comes from the drag.
        if (const ZqRect_t_* r = e->getInscriptionRect(0, index);
            r && r->isJustified() && !drawn.aLines.empty() && drawn.aShift == bldmodel::ZqPoint_t_() &&
            !drawn.bLeader && data.findInfoElement(r->center()) == e) {
            flagged = e;
            break;
        }
    }
    ASSERT_TRUE(flagged);
    // Points box() at this flag instead of the one SetUp chose.
    id = flagged->getId();
    std::uint16_t end = 0;
    const bldmodel::ZqPoint_t_ point = data.projectionStandard(flagged->getInscriptionStart(end, nullptr, index));
    const ZqRect_t_ before = box();
    // Net units per screen millimetre at 96 pixels to the inch: 96 / 25.4 is about 3.78 pixels, so
    // a zoom of 0.5 gives about 7.56 units.
    const double millimetre = 96 / 25.4 / data.getZoom();
    const double ax = before.center().x - point.x, ay = before.center().y - point.y;
    const double length = std::hypot(ax, ay);
    // The direction is divided by this length below.
    ASSERT_GT(length, 0);
    const struct {
        const char* what;
        double along, across;  ///< mm on the screen, away from the element's point and beside it
        bool leader;
    } cases[] = {
        {"a millimetre away", 1, 0, false}, {"a millimetre aside", 0, 1, false}, {"a millimetre each way", 1, 1, false},
        {"8 mm away", 8, 0, true},          {"10 mm aside", 0, 10, true},
    };
    // Each case starts from the same box and undoes its own drag. One millimetre each way is about
    // 1.41 mm in all, so no case covers distances between that and 8 mm.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bldmodel::ZqPoint_t_ grip = before.center();
        // Adds along times the unit vector (ax, ay) / length and across times its perpendicular
        // (-ay, ax) / length. With ax = 3, ay = 4, ten units to the millimetre and 10 mm across,
        // the shift is (-80, 60), which is 100 units long.
        const bldmodel::ZqPoint_t_ to(
            grip.x + std::int32_t(std::lround((c.along * ax - c.across * ay) / length * millimetre)),
            grip.y + std::int32_t(std::lround((c.along * ay + c.across * ax) / length * millimetre)));
        const std::size_t depth = view->container().undoStack().getCount();
        view->startMode(bldmodel::ZqMode_InscriptionMove);
        send(QEvent::MouseMove, grip, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        ASSERT_EQ(view->container().undoStack().getCount(), depth + 1) << "the flag was moved as one step";
        // Fetched after the drag and used before the undo below, which may replace the object.
        ZqElementsABC_t_* moved = view->container().elements().getElem(id);
        ASSERT_NE(box(), before);
        EXPECT_EQ(moved->winData(data).aInscriptions[0].bLeader, c.leader);
        // Nor does a zoom give a flag left beside its element a leader where it had none.
        view->zoomBy(0.8f);
        // 0.8 times 1.25 is 1, which brings back the zoom that millimetre was worked out for; the
        // next case depends on it.
        view->zoomBy(1.25f);
        EXPECT_EQ(view->container().elements().getElem(id)->winData(data).aInscriptions[0].bLeader, c.leader);
        view->startMode(bldmodel::ZqMode_Free);
        view->undo();
        // Fatal, because the next case grips at before.center() and would miss a flag that had not
        // gone back.
        ASSERT_EQ(box(), before);
    }
}

}  // namespace
