/// Every command of the editor's window, from its menus, its tool bars and the keys of the drawing, on an empty net,
/// on a net with a selection and on a calculated net: each does what it says or tells why not. None does nothing
/// the user can see, unless it is greyed or what it sets is already in force, and none fails.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/document.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "netview/mouse_net.h"
#include "pipecalc/elements/element_types.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace neteditor {
namespace {

/// The commands of the window: the entries of its menus, their submenus' too, and the tools of its bars, each once.
QList<QAction*> commandsOf(MainWindow& window) {
    QList<QAction*> found;
    const std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* a : actions) {
            if (a->isSeparator() || found.contains(a))
                continue;
            if (a->menu())
                walk(a->menu()->actions());
            else
                found << a;
        }
    };
    walk(window.menuBar()->actions());
    for (QToolBar* bar : window.findChildren<QToolBar*>())
        walk(bar->actions());
    return found;
}

enum class State { Empty, Selection, Calculated, Drawing };

class CommandWalk : public ExampleWindow, public testing::WithParamInterface<State> {
protected:
    /// What the user can see of the window, and what it told or asked.
    struct Seen {
        QImage picture;   ///< the drawing
        QImage messages;  ///< the message list
        QStringList texts;
        std::size_t told = 0;
        std::size_t asked = 0;
        bool operator==(const Seen&) const = default;
    };
    Seen look() {
        QApplication::processEvents();
        Seen seen{view().grab().toImage(),
                  window.findChild<QDockWidget*>("messageDock")->widget()->grab().toImage(),
                  {},
                  testing_support::ui().messages.size(),
                  testing_support::ui().fileRequests.size()};
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->isVisible())
                seen.texts << label->text();
        // A tick or a pressed button shows what a command set.
        for (const QAction* action : window.findChildren<QAction*>())
            seen.texts << QString("%1 %2").arg(action->text()).arg(action->isChecked());
        for (const QDockWidget* dock : window.findChildren<QDockWidget*>())
            seen.texts << QString("%1 %2").arg(dock->objectName()).arg(dock->isVisible());
        seen.texts << window.windowTitle();
        return seen;
    }
    /// Runs the command; whether it opened a dialog, which is closed again as a cancel would.
    bool run(const std::function<void()>& command) {
        bool dialog = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialog = true;
                if (auto* box = qobject_cast<QDialog*>(modal))
                    box->reject();
                else
                    modal->close();
            }
        });
        closer.start();
        command();
        QApplication::processEvents();
        return dialog;
    }
    void reopen(const QString& net) {
        view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
        ASSERT_TRUE(window.openNet(net));
    }
    /// The net of the state, as it was before any command: a save or an edit of the command before is gone.
    void prepare() {
        reopen(testing_support::tempPath("Netz/Anderes"));
        const bool empty = GetParam() == State::Empty || GetParam() == State::Drawing;
        const QString net = empty ? testing_support::tempPath("Netz/Leer") : base;
        for (const char* ending : {"_rcd.zq3", "_rcf.zq3", "_rc_pic.zq3"})
            QFile::remove(net + ending);
        if (!empty)
            core::writeFile(base + "_rcd.zq3", example);
        reopen(net);
        if (GetParam() == State::Selection) {
            std::uint32_t pipe = 0;
            for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
                if (!pipe && e->getKind() == std::uint32_t(pipecalc::RcElem_RR))
                    pipe = e->getId();
            view().startMode(bldmodel::ZqMode_Select);
            view().selectOnly(pipe);
        } else if (GetParam() == State::Calculated) {
            window.findChild<QAction*>("calculate")->trigger();
        } else if (GetParam() == State::Drawing) {
            // A supply pipe on its way from its start, which no step holds yet.
            view().startMode(pipecalc::RcMode_PipeTo);
            netview_tests::level(view(), {0, 0, 0});
            netview_tests::click(view(), {0, 0, 0});
            netview_tests::doubleClick(view(), {0, 0, 0});
            netview_tests::moveTo(view(), {4000, 0, 0});
            ASSERT_TRUE(view().container().currentMode()->isNotAtStart());
        }
        testing_support::ui().messages.clear();
        testing_support::ui().errors.clear();
    }

    QByteArray example;
};

TEST_P(CommandWalk, EachCommandDoesWhatItSaysOrTellsWhyNot) {
    example = core::readFile(base + "_rcd.zq3");
    window.resize(1200, 800);
    QApplication::setActiveWindow(&window);
    struct Command {
        QString name;
        std::function<void()> run;
        QAction* action = nullptr;
    };
    std::vector<Command> commands;
    for (QAction* action : commandsOf(window))
        if (action->text() != "&Beenden")  // closes the window, which the close tests follow
            commands.push_back({action->text().remove('&'), [action] { action->trigger(); }, action});
    for (const auto& [name, key] : {std::pair{"Entf", Qt::Key_Delete}, {"F1", Qt::Key_F1}})
        commands.push_back({QString("Taste %1").arg(name), [this, key] { QTest::keyClick(&view(), key); }});

    QStringList silent;
    QStringList failed;
    for (const Command& command : commands) {
        prepare();
        if (HasFatalFailure())
            return;
        const Seen before = look();
        const bool greyed = command.action && !command.action->isEnabled();
        // A mode, a projection or a move mode chosen again is in force already, and its button shows it.
        const bool inForce = command.action && command.action->isCheckable() && command.action->isChecked();
        const bool whole = view().showsWhole();
        const QString outcome = window.findChild<QLabel*>("outcome")->text();
        const bool dialog = run(command.run);
        const Seen after = look();
        if (!testing_support::ui().errors.empty())
            failed << command.name + ": " + testing_support::ui().errors.front().description;
        if (dialog || greyed || inForce || !(before == after))
            continue;
        // Fitted already, or the same run again with the same result on the status line.
        if ((command.name == "Alles zeigen" && whole) || (command.name == "Berechnen" && !outcome.isEmpty()))
            continue;
        silent << command.name;
    }
    EXPECT_THAT(silent, testing::IsEmpty()) << "commands that did nothing: " << silent.join(", ").toStdString();
    EXPECT_THAT(failed, testing::IsEmpty()) << failed.join("\n").toStdString();
}

/// The word of "Alles zeigen" on a net with nothing to show stands only while the net is empty.
TEST_F(ExampleWindow, NothingToShowIsSaidUntilTheNetHasElementsAgain) {
    QApplication::setActiveWindow(&window);
    auto* outcome = window.findChild<QLabel*>("outcome");
    QAction* all = nullptr;
    for (QAction* action : commandsOf(window))
        if (action->text() == "Alles zeigen")
            all = action;
    ASSERT_TRUE(all);
    // Everything deleted, and its floor plan switched off, the net has nothing to show until the undo brings it back.
    view().document().resetFlag(bldmodel::Zq3dData_t_::DxfVisible);
    view().startMode(bldmodel::ZqMode_Select);
    view().selectOnly(0);
    for (bldmodel::ZqElementsABC_t_* e : view().container().elements())
        view().container().selected().add(e->getId());
    testing_support::ui().answers.push_back(core::Answer::Yes);
    view().deleteSelection();
    // The pointer's cross, chosen with the rest, stays: it is the view's own and every mode points at it.
    ASSERT_EQ(view().container().elements().getCount(), 1);
    EXPECT_EQ(view().container().elements()[0], view().document().getMouse());
    all->trigger();
    EXPECT_EQ(outcome->text(), "Das Netz hat noch keine Elemente; es gibt nichts zu zeigen.");
    view().undo();
    EXPECT_EQ(outcome->text(), "");
}

INSTANTIATE_TEST_SUITE_P(Nets, CommandWalk,
                         testing::Values(State::Empty, State::Selection, State::Calculated, State::Drawing),
                         [](const testing::TestParamInfo<State>& info) {
                             return std::string(info.param == State::Empty        ? "Empty"
                                                : info.param == State::Selection  ? "WithASelection"
                                                : info.param == State::Calculated ? "Calculated"
                                                                                  : "WhileAPipeIsDrawn");
                         });

}  // namespace
}  // namespace neteditor
