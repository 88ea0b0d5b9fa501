/// The context menus of the project tree as a user works them: opened with the right mouse button, chosen from with
/// the left, on a real X server, while what the chosen command does may open a dialog and rebuild the tree.
#include "journeys/journey_fixture.h"
#include "journeys/pointer.h"
#include "journeys/x_server.h"

#include <QCursor>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

using journeys::pointAt;
using journeys::xdo;

/// A private X server, started before the application object, so that Qt connects to it.
journeys::XServer server("1280x800x24");

class ContextMenu : public journeys::Journey {
protected:
    void SetUp() override {
        if (!server.running() || QStandardPaths::findExecutable("xdotool").isEmpty())
            GTEST_SKIP() << "the journeys need Xvfb and xdotool";
        Journey::SetUp();
        window->move(0, 0);
        regainFocus();
    }

    /// Opens the context menu of the node with the right mouse button and chooses the entry with the left one;
    /// `answer` takes the dialog that the entry opens, if it opens one.
    void chooseFromMenu(const QString& node, const QString& entry, const std::function<void(QDialog&)>& answer = {}) {
        auto& view = projects().view();
        QTreeWidgetItem* item = view.FindPathNode(path(node));
        ASSERT_TRUE(item) << node.toStdString();
        view.scrollToItem(item);
        testing_support::settle();
        // Only the pointer: whatever window was active after the last command stays so, as it does for a user.
        pointAt(view.viewport()->mapToGlobal(view.visualItemRect(item).center()));
        xdo({"click", "1"});
        xdo({"click", "3"});
        QMenu* menu = nullptr;
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 3000))
            << "no context menu on " << node.toStdString();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().remove('&') == entry)
                chosen = action;
        ASSERT_TRUE(chosen && chosen->isEnabled()) << entry.toStdString() << " on " << node.toStdString();
        // While a long command runs the program lets its windows repaint, which the test's ui does not: here the
        // first row the command puts into the tree lets them, so that whatever was deleted later meanwhile is gone.
        const QPointer<QMenu> opened(menu);
        bool repainted = false;
        bool menuLost = false;
        const QMetaObject::Connection repainting =
            QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, [&] {
                if (std::exchange(repainted, true))
                    return;
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                menuLost = opened.isNull();
            });
        pointAt(menu->mapToGlobal(menu->actionGeometry(chosen).center()));
        std::optional<testing_support::NextDialog> dialog;
        if (answer)
            dialog.emplace(answer);
        xdo({"click", "1"});
        // The command runs inside the click; the program must come back from it and go on.
        QTest::qWait(100);
        QObject::disconnect(repainting);
        if (answer) {
            EXPECT_TRUE(dialog->opened()) << entry.toStdString() << " on " << node.toStdString();
        }
        // The menu's click goes on once the command is over, in the menu.
        EXPECT_FALSE(menuLost) << "the menu was deleted while " << entry.toStdString() << " on " << node.toStdString()
                               << " ran";
    }

    static std::function<void(QDialog&)> naming(const QString& name) {
        return [name](QDialog& asking) {
            auto& field = testing_support::control<QLineEdit>(asking, "zqtbName");
            field.setFocus();
            field.selectAll();
            // Typed on the X server's keyboard, as a user types it.
            xdo({"type", "--delay", "20", name});
            xdo({"key", "Return"});
        };
    }

    bool shows(const QString& node) const {
        testing_support::settle();
        return projects().view().FindPathNode(path(node)) != nullptr;
    }

    /// Neither in the tree nor on the disk; the tree's own note that it has not found the node is no message here.
    bool gone(const QString& node) const {
        const bool shown = shows(node);
        if (!shown)
            told();
        return !shown && !core::fileExists(path(node)) && !core::folderExists(path(node));
    }
};

TEST_F(ContextMenu, ProjectsAreCopiedMovedAndDeletedFromTheTreesMenuAndTheProgramGoesOn) {
    for (int round = 1; round <= 6; ++round) {
        const QString copy = QString("Kopie %1").arg(round);
        chooseFromMenu("Beispiel.zq3", "Kopieren");
        chooseFromMenu({}, "Einfügen", naming(copy));
        EXPECT_TRUE(shows(copy + ".zq3")) << copy.toStdString();
        EXPECT_TRUE(core::fileExists(path(copy + ".zq3/" + copy + "_PR.zq3"))) << copy.toStdString();
    }

    // Moved on, one after the other: each leaves its old place in the tree and on the disk.
    for (int round = 1; round <= 3; ++round) {
        const QString from = QString("Kopie %1").arg(round);
        const QString to = QString("Verschoben %1").arg(round);
        chooseFromMenu(from + ".zq3", "Ausschneiden");
        chooseFromMenu({}, "Einfügen", naming(to));
        EXPECT_TRUE(shows(to + ".zq3")) << to.toStdString();
        EXPECT_TRUE(gone(from + ".zq3")) << from.toStdString();
    }

    // Deleted from its own menu, which goes with the node it was opened on.
    ui.answers.push_back(core::Answer::Yes);
    chooseFromMenu("Verschoben 1.zq3", "Löschen");
    EXPECT_TRUE(gone("Verschoben 1.zq3"));
    EXPECT_THAT(ui.answers, testing::IsEmpty());
    EXPECT_TRUE(shows("Verschoben 2.zq3"));
    EXPECT_EQ(told().toStdString(), "");
}

TEST_F(ContextMenu, AModuleFileIsCopiedAndMovedFromTheTreesMenuAndTheProgramGoesOn) {
    for (const char* project : {"Ziel A", "Ziel B", "Ziel C", "Ziel D"}) {
        chooseFromMenu("Beispiel.zq3", "Kopieren");
        chooseFromMenu({}, "Einfügen", naming(project));
    }
    const QString module = "Beispiel.zq3/Beispiel_BT.zq3";
    for (const QString project : {"Ziel A", "Ziel B", "Ziel C"}) {
        // The target holds a module file of that kind already, which the copy replaces after asking.
        ui.answers.push_back(core::Answer::Yes);
        chooseFromMenu(module, "Kopieren");
        chooseFromMenu(project + ".zq3", "Einfügen");
        EXPECT_TRUE(shows(project + ".zq3/" + project + "_BT.zq3")) << project.toStdString();
    }
    // The energy file needs the components of its project, but none needs the energy file: it may be moved, under
    // a name of its own.
    chooseFromMenu("Ziel C.zq3/Beispiel_EV.zq3", "Ausschneiden");
    chooseFromMenu("Ziel D.zq3", "Einfügen", naming("Aus C"));
    EXPECT_TRUE(shows("Ziel D.zq3/Aus C_EV.zq3"));
    EXPECT_TRUE(gone("Ziel C.zq3/Beispiel_EV.zq3"));
    EXPECT_THAT(ui.answers, testing::IsEmpty()) << "each paste has asked before it replaced a file";
    told();
}

}  // namespace
