/// What the data form and the status bar say of the net's state: the form beside a selection, the word of a save.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "bldmodel/net/element_base.h"
#include "example_window.h"
#include "support/support.h"

#include <QAction>
#include <QLabel>
#include <QTest>

namespace neteditor {
namespace {

class ToldState : public ExampleWindow {
protected:
    QString outcome() { return window.findChild<QLabel*>("outcome")->text(); }
    QString maskTitle() { return window.findChild<QLabel*>("maskTitle")->text(); }
    std::uint32_t anyElement() {
        for (const bldmodel::ZqElementsABC_t_* e : view().container().elements())
            if (!e->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual))
                return e->getId();
        return 0;
    }
};

// The selection modes choose elements without filling the form: its idle line must not say that nothing is chosen
// while the status bar counts the chosen ones, and it says how the form is filled.
TEST_F(ToldState, TheIdleFormDoesNotDenyTheSelection) {
    const std::uint32_t id = anyElement();
    ASSERT_NE(id, 0u);
    for (const auto mode : {bldmodel::ZqMode_Select, bldmodel::ZqMode_SelectAdd}) {
        SCOPED_TRACE(int(mode));
        view().startMode(mode);
        view().selectOnly(id);
        ASSERT_EQ(view().container().selected().getCount(), 1u);
        EXPECT_EQ(window.findChild<QLabel*>("selection")->text(), QStringLiteral("Ausgewählt: 1"));
        EXPECT_EQ(
            maskTitle(),
            QStringLiteral("Keine Daten geöffnet: ein Klick mit „Zeigen“ auf ein Element zeigt hier seine Daten."));
    }
}

// Strg+S, the menu entry and the tool bar's button each say on the status bar that the net was saved; the word gives
// way once the net is changed again, as a calculation's result does.
TEST_F(ToldState, ASaveSaysSoUntilTheNetIsChangedAgain) {
    const struct {
        const char* road;
        std::function<void()> save;
    } roads[] = {
        {"Strg+S",
         [&] {
             window.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
             view().setFocus();
             QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
         }},
        {"menu", [&] { window.findChild<QAction*>("save")->trigger(); }},
        {"tool bar", [&] { window.findChild<QAction*>("saveButton")->trigger(); }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        window.findChild<QAction*>("checkNet")->trigger();
        ASSERT_NE(outcome(), QStringLiteral("Das Netz wurde gespeichert."));
        view().container().setChanged(true);
        road.save();
        EXPECT_EQ(outcome(), QStringLiteral("Das Netz wurde gespeichert."));
        // A deletion is a step of its own: after it the net on disk is not the one in the window any more.
        const std::uint32_t id = anyElement();
        view().startMode(bldmodel::ZqMode_Select);
        view().selectOnly(id);
        testing_support::ui().answers.push_back(core::Answer::Yes);
        view().deleteSelection();
        ASSERT_TRUE(view().container().canUndo());
        view().undo();
        EXPECT_NE(outcome(), QStringLiteral("Das Netz wurde gespeichert."));
    }
}

}  // namespace
}  // namespace neteditor
