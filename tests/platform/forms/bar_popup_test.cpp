#include "platform/forms/bar/bar.h"
#include "support/windows.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace forms {
namespace {

/// A context menu opened over a window, as a module's tree or grid opens it.
class Popup : public testing::Test {
protected:
    void SetUp() override {
        bar->addTool({.name = "tPaste", .caption = "&Einfügen"});
        bar->addTool({.name = "tDelete", .caption = "&Löschen"});
        bar->addBand({"bdZQPopup", "ZQPopup", Band::Kind::Popup, {"tPaste", Band::separator, "tDelete"}});
        testing_support::show(*window, {400, 300});
    }

    /// Opens the menu and clicks the tool's entry with the mouse, as a user chooses it.
    void choose(const QString& tool) {
        bar->trackPopup("bdZQPopup");
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->actions().size(), 3);
        QAction* entry = &bar->tool(tool);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
        testing_support::settle();
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::unique_ptr<Bar> bar = std::make_unique<Bar>();
};

TEST_F(Popup, AChosenToolMayRunADialogAndDeleteTheWindowTheMenuWasOpenedOver) {
    QStringList chosen;
    QObject::connect(bar.get(), &Bar::toolClicked, [&](const QString& name) {
        chosen << name;
        // Asks for a name, then rebuilds what it was opened on, all before the click is over.
        QDialog asking;
        QTimer::singleShot(0, &asking, &QDialog::accept);
        asking.exec();
        window.reset();
        window = std::make_unique<QWidget>();
        testing_support::show(*window, {400, 300});
    });
    for (int round = 0; round < 3; ++round)
        choose("tPaste");
    EXPECT_EQ(chosen, QStringList({"tPaste", "tPaste", "tPaste"}));
    EXPECT_FALSE(QApplication::activePopupWidget());
}

TEST_F(Popup, AChosenToolMayDeleteTheBarItself) {
    QPointer<QMenu> menu;
    QObject::connect(bar.get(), &Bar::toolClicked, [&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        bar.reset();
    });
    bar->trackPopup("bdZQPopup");
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().last()).center());
    EXPECT_FALSE(bar);
    // The menu goes once the click is over.
    QTest::qWait(20);
    EXPECT_FALSE(menu);
}

TEST_F(Popup, AChosenToolMayCloseTheWindowOfTheBarAndLetTheWindowsRepaintBeforeTheClickIsOver) {
    // The bar goes with a window that is closed, in the window's own event; then a wait window lets the windows
    // repaint while the tool goes on.
    class Closing : public QWidget {
    public:
        std::function<void()> closing;

    protected:
        void closeEvent(QCloseEvent*) override { closing(); }
    } closed;
    closed.closing = [this] { bar.reset(); };
    QPointer<QMenu> menu;
    bool menuLost = false;
    QObject::connect(bar.get(), &Bar::toolClicked, [&] {
        closed.close();
        QApplication::processEvents();
        menuLost = menu.isNull();
    });
    QEventLoop running;
    QTimer::singleShot(0, [&] {
        bar->trackPopup("bdZQPopup");
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        running.quit();
    });
    running.exec();
    EXPECT_FALSE(bar);
    EXPECT_FALSE(menuLost) << "the menu went while its click still ran";
    QTest::qWait(20);
    EXPECT_FALSE(menu);
}

}  // namespace
}  // namespace forms
