// A drawing tool chosen while the pointer rests away from the view (by the keyboard, from the menu) finds its start
// where the last line ended. That is no place the user pointed at: no red marker, no refusal on the hint line, until
// the pointer comes into the view over a place the tool refuses.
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

TEST_F(ToolChosenAway, TellsNoRefusalOfThePlaceTheLastLineEndedUntilThePointerIsThere) {
    const std::string refused = "Hier kann kein Startpunkt liegen.";
    // A pair whose ends are both closed by floor ends: the last end drawn is no place for a start.
    const Vector from(0, 0, 0), to(6000, 0, 0), side(6000, -1000, 0);
    view->startMode(pipecalc::RcMode_Double);
    level(from);
    click(from);
    doubleClick(from);
    moveTo(to);
    click(to);
    moveTo(side);
    click(side);
    view->startMode(bldmodel::ZqMode_Free);
    netview_tests::placeOne(*view, pipecalc::RcMode_Floor, to, {1000, 0, 0});
    netview_tests::placeOne(*view, pipecalc::RcMode_Floor, side, {1000, 0, 0});
    view->startMode(bldmodel::ZqMode_Free);
    QTest::keyClick(view.get(), Qt::Key_Escape);

    QCursor::setPos(view->mapToGlobal(QPoint(-300, -300)));
    ASSERT_FALSE(view->pointerInside());
    QSignalSpy status(view.get(), &netview::NetView::statusText);
    view->startMode(pipecalc::RcMode_Double);
    const bldmodel::ZqModeABC_t_* mode = view->container().currentMode();
    EXPECT_NE(last(status), refused) << "chosen";
    EXPECT_FALSE(mode->isMouseVisible()) << "no marker where the pointer is not";
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_NE(last(status), refused) << "after Escape";
    ASSERT_TRUE(view->save());
    EXPECT_NE(last(status), refused) << "after a save";

    // Chosen again in the view, the closed end is refused and a free place is not.
    level(to);
    view->startMode(pipecalc::RcMode_Double);
    moveTo(to);
    mode = view->container().currentMode();
    EXPECT_EQ(last(status), refused) << "over the closed end";
    EXPECT_TRUE(mode->isMouseVisible() && mode->isRedMouse());
    moveTo({0, 6000, 0});
    EXPECT_NE(last(status), refused) << "over a free place";
}

}  // namespace
