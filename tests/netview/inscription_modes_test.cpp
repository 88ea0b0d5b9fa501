/// The modes that move, switch and line up flags, used as a hurried user does: the highlight of the flag under the
/// pointer goes with the pointer whatever comes between two moves.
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
#include <QCursor>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

class InscriptionModes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        view = std::make_unique<netview::NetView>();
        view->resize(900, 700);
        view->show();
        view->open(folder.filePath("net"), nullptr);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
        view->zoomAll();
        for (ZqElementsABC_t_* e : view->container().elements())
            if (flagOf(e->getId()).isJustified() && view->document().findInfoElement(flagOf(e->getId()).center()) == e)
                flagged.push_back(e->getId());
        ASSERT_GE(flagged.size(), 2u) << "the example net shows flags";
        // A corner of the view holds neither an element nor a flag.
        empty = view->toStandard(QPointF(view->width() - 3, view->height() - 3));
        ASSERT_EQ(view->document().findInfoElement(empty), nullptr);
        ASSERT_EQ(view->document().findMaskElement(empty), nullptr);
    }

    /// The flag of the element as the net holds it now: undo and redo put element objects of their own in its place.
    ZqRect_t_ flagOf(std::uint32_t id) {
        const ZqElementsABC_t_* e = view->container().elements().getElem(id);
        const ZqRect_t_* r =
            e ? const_cast<ZqElementsABC_t_*>(e)->getInscriptionRect(0, view->document().getInfoRectIndex()) : nullptr;
        return r ? *r : ZqRect_t_();
    }
    QPoint pixel(const ZqPoint_t_& p) { return view->toPixel(p).toPoint(); }
    void send(QEvent::Type type, const ZqPoint_t_& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QCursor::setPos(view->mapToGlobal(pixel(at)));
        QMouseEvent e(type, pixel(at), view->mapToGlobal(pixel(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    void moveAt(const ZqPoint_t_& at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void drag(const ZqPoint_t_& from, const ZqPoint_t_& to) {
        moveAt(from);
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void wheelAt(const ZqPoint_t_& at) {
        QWheelEvent wheel(QPointF(pixel(at)), QPointF(view->mapToGlobal(pixel(at))), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
    }
    /// The instances drawn in the colour of a highlight.
    int highlighted() {
        int n = 0;
        for (const auto& [primitive, count] : view->store().instances())
            n += primitive.color == 26 ? count.temporary : 0;
        return n;
    }

    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
    std::vector<std::uint32_t> flagged;
    ZqPoint_t_ empty;
};

TEST_F(InscriptionModes, TheHighlightUnderThePointerGoesWithItAfterAStepTakenBackAZoomAndAnotherMode) {
    // One step to take back: the second flag dragged aside.
    view->startMode(bldmodel::ZqMode_InscriptionMove);
    const ZqPoint_t_ second = flagOf(flagged[1]).center();
    drag(second, second + ZqPoint_t_(0, 1500));
    ASSERT_TRUE(view->container().canUndo());
    const std::uint32_t first = flagged[0];
    const std::pair<std::int32_t, const char*> modes[] = {{bldmodel::ZqMode_InscriptionMove, "move"},
                                                          {bldmodel::ZqMode_InscriptionOnOff, "on/off"},
                                                          {bldmodel::ZqMode_InscriptionSortLU, "sort"}};
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        view->startMode(mode);
        moveAt(empty);
        ASSERT_EQ(highlighted(), 0);
        moveAt(flagOf(first).center());
        const int one = highlighted();
        ASSERT_GT(one, 0) << "the flag under the pointer is highlighted";

        const struct {
            const char* what;
            std::function<void()> act;
        } between[] = {{"undo", [&] { view->undo(); }},
                       {"redo", [&] { view->redo(); }},
                       {"wheel", [&] { wheelAt(flagOf(first).center()); }},
                       {"zoom all", [&] { view->zoomAll(); }}};
        for (const auto& b : between) {
            SCOPED_TRACE(b.what);
            moveAt(flagOf(first).center());
            b.act();
            moveAt(empty);
            EXPECT_EQ(highlighted(), 0) << "nothing lies under the pointer";
            moveAt(flagOf(first).center());
            EXPECT_EQ(highlighted(), one) << "the flag under it again, once";
        }
        view->startMode(bldmodel::ZqMode_Free);
        EXPECT_EQ(highlighted(), 0) << "the mode that follows shows no highlight of this one";
    }
}

}  // namespace
