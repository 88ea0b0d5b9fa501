/// "Beschriftung neu setzen…" after every flag of the view was lined up and shoved off the screen: each flag of a
/// visible element comes back to its place on the screen, the pipes inside a straight run with the rest.
#include "bldmodel/modes/inscription_modes.h"
#include "netview/dialogs.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/net/example_net.h"
#include "shown_kinds.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace {

using bldmodel::ZqElementsABC_t_;
using bldmodel::ZqPoint_t_;
using bldmodel::ZqRect_t_;

struct WindowDialogs : netview::NetDialogs {
    WindowDialogs() : NetDialogs(nullptr) {}
};

class FlagsAfterSort : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pipecalc::createExampleNet(folder.filePath("net_rcd.zq3"));
        view = std::make_unique<netview::NetView>();
        view->resize(900, 700);
        view->show();
        view->open(folder.filePath("net"), &dialogs);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        netview_tests::showEveryKind(*view);
        if (!view->container().installationInfo().bVisible)
            view->link().invertFlags();
        view->zoomAll();
        view->zoomBy(0.6f);
        view->refresh();
    }

    /// "Beschriftung neu setzen…" confirmed as it proposes: all visible elements, "einfach".
    void placeAnew() {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            dialog->accept();
        });
        ASSERT_TRUE(view->document().showFlagMoveDlg());
        view->refresh();
    }

    /// The flags on the picture, by element id.
    std::map<std::uint32_t, ZqRect_t_> flags() {
        const std::int16_t index = view->document().getInfoRectIndex();
        std::map<std::uint32_t, ZqRect_t_> boxes;
        for (ZqElementsABC_t_* e : view->container().elements()) {
            const ZqRect_t_* r = e->getInscriptionRect(std::int16_t(0), index);
            if (r && r->isJustified() && !e->winData(view->document()).aInscriptions[0].aLines.empty())
                boxes.emplace(e->getId(), *r);
        }
        return boxes;
    }
    /// Each flag that stands elsewhere than in `expected` or goes over the screen's edge, one line each.
    std::string strays(const std::map<std::uint32_t, ZqRect_t_>& expected) {
        std::ostringstream out;
        const ZqRect_t_ screen = view->visibleArea();
        for (const auto& [id, box] : flags()) {
            const ZqElementsABC_t_* e = view->container().elements().getElem(id);
            const auto at = expected.find(id);
            if (at == expected.end())
                out << id << " (" << e->getKind() << ") has a flag it had not\n";
            else if (at->second != box)
                out << id << " (" << e->getKind() << ") stands at " << box.x1 << "," << box.y1 << " instead of "
                    << at->second.x1 << "," << at->second.y1 << "\n";
            if (!screen.isIn(box))
                out << id << " (" << e->getKind() << ") goes over the screen's edge\n";
        }
        return out.str();
    }

    QPoint pixel(const ZqPoint_t_& p) { return view->toPixel(p).toPoint(); }
    void send(QEvent::Type type, const ZqPoint_t_& at, Qt::MouseButton button, Qt::MouseButtons held) {
        QCursor::setPos(view->mapToGlobal(pixel(at)));
        QMouseEvent e(type, pixel(at), view->mapToGlobal(pixel(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &e);
    }
    void moveAt(const ZqPoint_t_& at) { send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void click(const ZqPoint_t_& at) {
        moveAt(at);
        send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void doubleClick(const ZqPoint_t_& at) {
        click(at);
        send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    ZqPoint_t_ at(double x, double y) { return view->toStandard(QPointF(view->width() * x, view->height() * y)); }

    /// Every flag of the view lined up by `sort`: a rectangle over the whole view, the direction from a double click
    /// at the lower left on towards the lower left, and a click that puts the row down there, mostly off the screen.
    void lineUpEverything(std::int32_t sort) {
        view->startMode(sort);
        moveAt(at(0.01, 0.01));
        send(QEvent::MouseButtonPress, at(0.01, 0.01), Qt::LeftButton, Qt::LeftButton);
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, at(0.01 + 0.245 * step, 0.01 + 0.245 * step), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at(0.99, 0.99), Qt::LeftButton, Qt::NoButton);
        doubleClick(at(0.1, 0.9));
        moveAt(at(-0.3, 1.3));
        click(at(-0.3, 1.3));
        moveAt(at(-0.2, 1.2));
        click(at(-0.2, 1.2));
        view->startMode(bldmodel::ZqMode_Free);
        view->refresh();
    }

    WindowDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
};

TEST_F(FlagsAfterSort, EveryFlagOfAVisibleElementComesBackToItsPlaceOnTheScreen) {
    placeAnew();
    const std::map<std::uint32_t, ZqRect_t_> placed = flags();
    ASSERT_GE(placed.size(), 10u) << "the example net shows its flags";
    ASSERT_EQ(strays(placed), "");
    const std::int32_t sorts[] = {bldmodel::ZqMode_InscriptionSortLU, bldmodel::ZqMode_InscriptionSortC,
                                  bldmodel::ZqMode_InscriptionSortRD};
    for (const std::int32_t sort : sorts) {
        SCOPED_TRACE(sort);
        lineUpEverything(sort);
        ASSERT_NE(strays(placed), "") << "the flags were lined up off the screen";
        placeAnew();
        EXPECT_EQ(strays(placed), "");
        // Once more, and after a save and a reopen, every flag keeps its place.
        placeAnew();
        EXPECT_EQ(strays(placed), "");
    }
    ASSERT_TRUE(view->save());
    view = std::make_unique<netview::NetView>();
    view->resize(900, 700);
    view->show();
    view->open(folder.filePath("net"), &dialogs);
    view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
    netview_tests::showEveryKind(*view);
    view->zoomAll();
    view->zoomBy(0.6f);
    view->refresh();
    placeAnew();
    const std::map<std::uint32_t, ZqRect_t_> reopened = flags();
    ASSERT_EQ(strays(reopened), "");
    lineUpEverything(bldmodel::ZqMode_InscriptionSortLU);
    placeAnew();
    EXPECT_EQ(strays(reopened), "");
}

}  // namespace
