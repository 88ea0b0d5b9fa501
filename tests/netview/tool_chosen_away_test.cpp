/// A drawing tool chosen while the pointer rests away from the view (by a key, from the menu) holds the place where
/// the last line ended, which the user does not point at: it shows no red marker and the line tells no refusal there
/// until the pointer comes into the view; over a place the tool refuses, the refusal comes with the pointer.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "netview/net_view.h"
#include "pipecalc/modes/net_modes.h"

#include "mouse_net.h"
#include "scripted_dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class ToolChosenAway : public netview_tests::MouseNet<netview_tests::ScriptedDialogs> {
protected:
    static std::string last(const QSignalSpy& status) {
        return status.isEmpty() ? "-" : status.last().at(0).toString().toStdString();
    }
};

TEST_F(ToolChosenAway, RefusesNothingWhereThePointerIsNotAndRefusesWhereItComes) {
    const std::string refused = "Hier kann kein Startpunkt liegen.";
    // A pair whose ends are both closed by floor ends: where it ended no line can start.
    const Vector from(0, 0, 0), to(6000, 0, 0), side(6000, -1000, 0);
    startLine(pipecalc::RcMode_Double, from);
    moveTo(to);
    click(to);
    moveTo(side);
    click(side);
    view->startMode(bldmodel::ZqMode_Free);
    netview_tests::placeOne(*view, pipecalc::RcMode_Floor, to, {1000, 0, 0});
    netview_tests::placeOne(*view, pipecalc::RcMode_Floor, side, {1000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);

    for (const std::int32_t tool : {pipecalc::RcMode_Double, pipecalc::RcMode_PipeTo}) {
        SCOPED_TRACE(tool);
        moveTo(to);
        QCursor::setPos(view->mapToGlobal(QPoint(-300, -300)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view.get(), &leave);
        ASSERT_FALSE(view->pointerInside());
        QSignalSpy status(view.get(), &netview::NetView::statusText);
        view->startMode(tool);
        const bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
        EXPECT_NE(last(status), refused) << "chosen away";
        EXPECT_FALSE(mode->isMouseVisible()) << "no marker where the pointer is not";

        moveTo(to);
        EXPECT_EQ(last(status), refused) << "the pointer over the closed end";
        EXPECT_TRUE(mode->isMouseVisible() && mode->isRedMouse());
        moveTo({0, 6000, 0});
        EXPECT_NE(last(status), refused) << "over a free place";
        EXPECT_TRUE(mode->isMouseVisible() && !mode->isRedMouse());
        view->startMode(bldmodel::ZqMode_Free);
    }
}

}  // namespace
