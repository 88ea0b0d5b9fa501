/// A pipe-net window on a fresh net, shown in plan at a fixed size and driven with the mouse as the user drives it:
/// the raster on, the cursor free in x and y, and a short double-click time so that the tests run quickly.
#pragma once

#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/link_container.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace netview_tests {

/// `DialogsKind` answers the window's questions; it is made before the window and outlives it.
template <class DialogsKind>
class MouseNet : public ::testing::Test {
protected:
    using Vector = corelib::ZqVectorLong_t_;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        openView("net");
        link().showNoUnlinkedHkSelected = [this] { ++nothingToConnect; };
    }

    /// A new window, in place of the one before, on the net `name` in the test's folder.
    void openView(const QString& name) {
        view.reset();
        view = std::make_unique<netview::NetView>();
        view->resize(900, 700);
        view->show();
        view->open(folder.filePath(name), &dialogs);
        view->setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view->container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        view->setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
    }

    pipecalc::RcLinkContainer_t_& link() {
        return static_cast<pipecalc::RcLinkContainer_t_&>(view->container().link());
    }
    QPoint pixelOf(const Vector& p) { return view->toPixel(view->document().projectionStandard(p)).toPoint(); }
    /// The pointer follows the events, so that the view's pointer offset stays what the mode made it.
    void moveTo(const Vector& p) {
        QCursor::setPos(view->mapToGlobal(pixelOf(p)));
        QMouseEvent move(QEvent::MouseMove, pixelOf(p), view->mapToGlobal(pixelOf(p)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view.get(), &move);
    }
    void click(const Vector& p) {
        moveTo(p);
        QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(p));
    }
    void doubleClick(const Vector& p) { QTest::mouseDClick(view.get(), Qt::LeftButton, Qt::NoModifier, pixelOf(p)); }
    /// Puts the pointer on the point without a move that the view would see.
    void level(const Vector& at) { QCursor::setPos(view->mapToGlobal(pixelOf(at))); }
    /// Drags a radiator from `at` by `along`, keeps it where it was dragged and fixes it; the radiator mode stays.
    void placeRadiator(const Vector& at, const Vector& along) {
        view->startMode(pipecalc::RcMode_Radiator);
        level(at);
        click(at);
        doubleClick(at);
        moveTo(at + along);
        click(at + along);
        QTest::qWait(int(bldmodel::ZqModeABC_t_::nDoubleClickTime) * 2);
        // The mode has put the pointer back on the body's start, where the double click fixes the body.
        doubleClick(at);
    }
    /// A supply pipe from `a` to `b`, drawn with the mouse; its id.
    std::uint32_t drawPipe(const Vector& a, const Vector& b) {
        view->startMode(pipecalc::RcMode_PipeTo);
        level(a);
        click(a);
        doubleClick(a);
        click(b);
        doubleClick(b);
        view->startMode(bldmodel::ZqMode_Free);
        const auto pipes = all(pipecalc::RcElem_RR);
        return pipes.empty() ? 0 : pipes.back()->getId();
    }
    /// The elements of a kind in the net, without the mode's preview.
    std::vector<bldmodel::ZqElementsABC_t_*> all(std::int32_t kind) {
        if (bldmodel::ZqModeABC_t_* mode = view->container().currentMode())
            mode->undraw();
        std::vector<bldmodel::ZqElementsABC_t_*> out;
        for (bldmodel::ZqElementsABC_t_* e : view->container().elements())
            if (e->getKind() == std::uint32_t(kind))
                out.push_back(e);
        return out;
    }

    DialogsKind dialogs;
    QTemporaryDir folder;
    std::unique_ptr<netview::NetView> view;
    /// How often the connect mode found no radiator left to connect.
    int nothingToConnect = 0;
};

}  // namespace netview_tests
