/// The connect tool chosen on a selection that holds nothing to connect: it says so, and gives way to the select
/// mode, when it is chosen, while the pointer is still outside the drawing.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "netview/net_view.h"
#include "pipecalc/elements/element_types.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QCursor>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using corelib::ZqVectorLong_t_;

class ConnectRefusedAtOnce : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    std::int32_t running() { return view->container().currentMode()->getName(); }
    /// The pointer leaves the drawing for the tool bar above it.
    void pointerOut() {
        QCursor::setPos(view->mapToGlobal(QPoint(view->width() / 2, -40)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
    }
    /// The connect tool chosen as the window's tool bar, menu and key choose it.
    void chooseConnect() { view->setMode(pipecalc::RcMode_Connect, false); }
};

// A radiator joined by a first connect is selected again, or only a main is: the tool refuses either selection as it
// is chosen, and the select mode takes over with its own hint. Nothing is laid, and no step is recorded.
TEST_F(ConnectRefusedAtOnce, NothingToConnectIsToldWhenTheToolIsChosen) {
    // A pair main 1.4 m north of a radiator dragged along x.
    view->startMode(pipecalc::RcMode_Double);
    const ZqVectorLong_t_ from(-8000, 3000, 0), to(8000, 3000, 0);
    level(from);
    click(from);
    doubleClick(from);
    moveTo(to);
    click(to);
    moveTo(to + ZqVectorLong_t_(600, 600, 0));
    click(to + ZqVectorLong_t_(600, 600, 0));
    view->startMode(bldmodel::ZqMode_Free);
    view->zoomAll();
    placeRadiator({-4000, 400, 0}, {1600, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    const auto radiators = all(pipecalc::RcElem_RHK);
    ASSERT_EQ(radiators.size(), 1u);
    const std::uint32_t radiator = radiators.front()->getId();
    const std::uint32_t main = all(pipecalc::RcElem_RR).front()->getId();

    view->container().selected().add(radiator);
    chooseConnect();
    ASSERT_EQ(running(), pipecalc::RcMode_Connect);
    const ZqVectorLong_t_ onMain(-4400, 3000, 0);
    level(onMain);
    moveTo(onMain);
    click(onMain);
    ASSERT_EQ(running(), bldmodel::ZqMode_Free) << "the radiator joined";

    const struct {
        const char* what;
        std::uint32_t selected;
    } cases[] = {{"the joined radiator", radiator}, {"a main alone", main}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->container().selected().clear();
        view->container().selected().add(c.selected);
        const std::size_t pipes = all(pipecalc::RcElem_RR).size();
        const std::size_t steps = view->container().undoStack().getCount();
        nothingToConnect = 0;
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        pointerOut();
        chooseConnect();
        EXPECT_EQ(nothingToConnect, 1) << "told at the choice";
        EXPECT_EQ(running(), bldmodel::ZqMode_Select);
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString().toStdString(),
                  "Klick: Element aus- oder abwählen, Maustaste ziehen: Rechteck aufziehen.")
            << "the select mode's hint";
        // Back in the drawing the pointer finds the select mode, which says nothing more.
        moveTo(onMain);
        EXPECT_EQ(nothingToConnect, 1);
        EXPECT_EQ(all(pipecalc::RcElem_RR).size(), pipes);
        EXPECT_EQ(view->container().undoStack().getCount(), steps);
    }
}

}  // namespace
