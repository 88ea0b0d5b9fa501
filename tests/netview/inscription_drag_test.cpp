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
#include <gtest/gtest.h>
#include <tuple>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqRect_t_;

class InscriptionDrag : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        view = std::make_unique<netview::NetView>();
        netview_tests::openExampleNetWithFlags(*view, folder);
        bldmodel::Zq3dData_t_& data = view->document();
        for (ZqElementsABC_t_* e : view->container().elements())
            if (ZqRect_t_* r = e->getInscriptionRect(0, data.getInfoRectIndex());
                r && r->isJustified() && data.findInfoElement(r->center()) == e) {
                element = e;
                id = e->getId();
                break;
            }
        ASSERT_TRUE(element) << "the example net shows inscriptions";
    }
    /// The box of the element as the net now holds it: an undo puts an element object of its own in its place.
    ZqRect_t_ box() {
        ZqElementsABC_t_* e = view->container().elements().getElem(id);
        return *e->getInscriptionRect(0, view->document().getInfoRectIndex());
    }
    QPoint pixel(const bldmodel::ZqPoint_t_& p) { return view->toPixel(p).toPoint(); }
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
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
            return std::make_tuple(a.first, a.second.left(), a.second.top()) <
                   std::make_tuple(b.first, b.second.left(), b.second.top());
        });
        return out;
    }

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
    auto* mode = dynamic_cast<bldmodel::ZqModeInscriptionMove_t_*>(view->container().currentMode());
    ASSERT_TRUE(mode);
    const bldmodel::ZqPoint_t_ moved = mode->aOffset;
    ASSERT_NE(moved, bldmodel::ZqPoint_t_());
    EXPECT_EQ(box(), ZqRect_t_(before.x1 + moved.x, before.y1 + moved.y, before.x2 + moved.x, before.y2 + moved.y));
    EXPECT_NE(texts(), textsBefore) << "the text is drawn at its new place while dragging";

    const bldmodel::ZqPoint_t_ end(grip.x + 1200, grip.y + 600);
    send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    const ZqRect_t_ after = box();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.x2 - after.x1, before.x2 - before.x1);
    EXPECT_EQ(view->container().undoStack().getCount(), depth + 1);
    const auto textsAfter = texts();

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
    ASSERT_NE(box(), before);
    view->startMode(bldmodel::ZqMode_Free);
    EXPECT_EQ(box(), before);
    EXPECT_EQ(texts(), textsBefore);
    EXPECT_EQ(view->container().undoStack().getCount(), depth);
}

}  // namespace
