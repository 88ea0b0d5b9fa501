/// A universal pipe shows its text at both of its ends; the second box is moved like the first, as one undo step.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/link_container.h"
#include "bldmodel/modes/inscription_modes.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/virtual_elements.h"
#include "netview/net_view.h"
#include "netview/primitive_store.h"

#include "universal_pipe_net.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqRect_t_;

// Ticks the universal pipe's entry in the flag list, refreshes the view and then compares the two
// text boxes with the projected ends of the pipe. Box 0 belongs to the end open(0) and box 1 to
// open(1), and nearness is judged by squared distance from a box's centre. The first test drags
// box 1 with mouse events sent to the view. The second calls the pipe's own layout in test mode,
// once for box 0 and once for no box.
class UniversalText : public netview_tests::UniversalPipeNet {
protected:
    // Each match adds 1 through the bool, so a text drawn at both ends counts 2. Both text kinds
    // are accepted, whichever one the drawing uses.
    int textsShown(const QString& text) {
        int n = 0;
        for (const netview::Primitive* p : view->store().sorted(false))
            n += (p->kind == netview::Primitive::Text || p->kind == netview::Primitive::FixedText) && p->text == text;
        return n;
    }
    bldmodel::ZqElementInfo_t_* pipeEntry() {
        return view->link().labels().aFlagInfo.find(bldmodel::ZqFlagName_UniversalPipe);
    }
    // The squares are compared as they are, which needs no root. Each difference is widened before
    // it is multiplied: 60000 squared is 3,600,000,000, more than a signed 32-bit integer holds.
    static std::int64_t square(bldmodel::ZqPoint_t_ a, bldmodel::ZqPoint_t_ b) {
        return std::int64_t(a.x - b.x) * (a.x - b.x) + std::int64_t(a.y - b.y) * (a.y - b.y);
    }
    // Takes a point in drawing coordinates and rounds it to a whole pixel, so a drag may arrive
    // slightly off the distance asked for. A move names no button of its own, as Qt expects;
    // `held` is the state after the event, hence none on release.
    void send(QEvent::Type type, const bldmodel::ZqPoint_t_& at, Qt::MouseButtons held) {
        const QPoint pixel = view->toPixel(at).toPoint();
        QMouseEvent e(type, pixel, view->mapToGlobal(pixel), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
        // Delivered at once, not queued: the view has handled the event when this returns, and the
        // event may live on the stack.
        QApplication::sendEvent(view.get(), &e);
    }
};

TEST_F(UniversalText, TheTextStandsAtBothEndsAndTheSecondBoxMovesAsOneStep) {
    drawPipeWithText();
    // The flag list's entry of the universal pipe comes unticked; the text is shown once it is ticked.
    bldmodel::ZqElementInfo_t_* entry = pipeEntry();
    ASSERT_TRUE(entry);
    view->refresh();
    EXPECT_EQ(textsShown(QStringLiteral("Anschluss Keller")), 0);
    entry->bVisible = true;
    view->refresh();
    EXPECT_EQ(textsShown(QStringLiteral("Anschluss Keller")), 2);

    bldmodel::Zq3dData_t_& doc = view->document();
    const std::int16_t set = doc.getInfoRectIndex();
    // A copy, like `before` below: the pipe's own boxes are compared with these after the drag.
    const ZqRect_t_ first = *pipe()->getInscriptionRect(0, set);
    ZqRect_t_* second = pipe()->getInscriptionRect(1, set);
    ASSERT_TRUE(second);
    const ZqRect_t_ before = *second;
    const bldmodel::ZqPoint_t_ end0 = doc.projectionStandard(pipe()->open(0).aPos);
    const bldmodel::ZqPoint_t_ end1 = doc.projectionStandard(pipe()->open(1).aPos);
    EXPECT_LT(square(before.center(), end1), square(before.center(), end0)) << "beside the second end";
    // The box must be found under its centre, because the drag below takes hold there.
    EXPECT_EQ(doc.findInfoElement(before.center()), pipe());

    // Dragged by its own box; the first stays.
    const std::size_t depth = view->container().undoStack().getCount();
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const bldmodel::ZqPoint_t_ grip = before.center();
    send(QEvent::MouseMove, grip, Qt::NoButton);
    send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
    const bldmodel::ZqPoint_t_ to(grip.x + 800, grip.y + 400);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    view->startMode(bldmodel::ZqMode_Free);
    // Exactly one step for hover, press, move and release together.
    EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
    const ZqRect_t_ moved = *pipe()->getInscriptionRect(1, set);
    EXPECT_NE(moved, before);
    // The width is unchanged, so the box was shifted and not stretched.
    EXPECT_EQ(moved.x2 - moved.x1, before.x2 - before.x1);
    EXPECT_EQ(*pipe()->getInscriptionRect(0, set), first);
    view->refresh();
    EXPECT_EQ(*pipe()->getInscriptionRect(1, set), moved) << "a moved box keeps its place when drawn again";

    view->undo();
    EXPECT_EQ(*pipe()->getInscriptionRect(1, set), before);
}

TEST_F(UniversalText, EachProjectionPlacesTheFirstTextAtTheFirstEndAndATestForRoomLaysOutTheSecond) {
    drawPipeWithText();
    ASSERT_TRUE(pipeEntry());
    pipeEntry()->bVisible = true;
    // The projection is set before the box index is read, so that each round works on the boxes of
    // its own projection.
    for (const std::int32_t projection : {bldmodel::ZqProjection_Isometrie, bldmodel::ZqProjection_Top}) {
        view->setProjectionKind(projection, 0, 0);
        view->refresh();
        bldmodel::Zq3dData_t_& doc = view->document();
        const std::int16_t set = doc.getInfoRectIndex();
        SCOPED_TRACE(set);
        const bldmodel::ZqPoint_t_ end0 = doc.projectionStandard(pipe()->open(0).aPos);
        const bldmodel::ZqPoint_t_ end1 = doc.projectionStandard(pipe()->open(1).aPos);
        const ZqRect_t_ first = *pipe()->getInscriptionRect(0, set);
        // A box that is laid out counts as justified; a reset one does not, as the last check of
        // the loop shows.
        ASSERT_TRUE(first.isJustified());
        EXPECT_LT(square(first.center(), end0), square(first.center(), end1)) << "beside the first end";

        // Asked for room for its first text, the pipe lays out its second beside the other end and stays in
        // the test.
        const ZqRect_t_ drawn = pipe()->aInfoRect[set];
        // Both boxes are cleared and only the first is put back, so a second box found later can
        // only come from the call below.
        pipe()->resetInscriptionRect(set);
        *pipe()->getInscriptionRect(0, set) = first;
        bldmodel::Zq3dInscriptionContainer_t_& lines = *doc.getInscriptions();
        lines.reset();
        lines.setTestMode();
        auto& flags = view->link().labels().aFlagInfo;
        EXPECT_TRUE(pipe()->getInscription(doc, pipe()->getInscriptionRect(0, set), flags.kernel.data(),
                                           flags.module.data(), false));
        EXPECT_TRUE(lines.isTestMode());
        // The test leaves no text lines behind in the container.
        EXPECT_EQ(lines.getCount(), 0u);
        lines.resetTestMode();
        const ZqRect_t_ second = pipe()->aInfoRect[set];
        ASSERT_TRUE(second.isJustified());
        // The box found in test mode is the one the refresh had drawn, so asking for room and
        // drawing agree.
        EXPECT_EQ(second, drawn);
        EXPECT_LT(square(second.center(), end1), square(second.center(), end0)) << "beside the second end";

        // A test of a box that is not the first lays out nothing.
        pipe()->resetInscriptionRect(set);
        lines.reset();
        lines.setTestMode();
        // With null instead of the first box's address the call still succeeds, but the second box
        // stays as the reset left it.
        EXPECT_TRUE(pipe()->getInscription(doc, nullptr, flags.kernel.data(), flags.module.data(), false));
        lines.resetTestMode();
        EXPECT_FALSE(pipe()->aInfoRect[set].isJustified());
    }
}

}  // namespace
