/// The window's docks as the user leaves them: a closed one comes back through "Ansicht", and the form of a flag
/// just placed waits for its text.
#include "bldmodel/document/data_container.h"
#include "bldmodel/modes/view_modes.h"
#include "example_window.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace neteditor {
namespace {

QMenu* viewMenu(MainWindow& window) {
    for (QAction* menu : window.menuBar()->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Ansicht"))
            return menu->menu();
    return nullptr;
}

TEST_F(ExampleWindow, ADockClosedByItsButtonComesBackThroughTheViewMenu) {
    QMenu* menu = viewMenu(window);
    ASSERT_TRUE(menu);
    for (const char* name : {"messageDock", "maskDock"}) {
        SCOPED_TRACE(name);
        auto* dock = window.findChild<QDockWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(dock);
        ASSERT_TRUE(dock->isVisible());
        QAction* entry = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("&%1").arg(dock->windowTitle()))
                entry = action;
        ASSERT_TRUE(entry) << "an entry named as the dock";
        EXPECT_TRUE(entry->isChecked());
        dock->close();
        EXPECT_FALSE(entry->isChecked());
        entry->trigger();
        EXPECT_TRUE(dock->isVisible());
    }
}

TEST_F(ExampleWindow, TheFormOfAFlagJustPlacedTakesTheKeysInItsText) {
    netview::NetView& net = view();
    net.startMode(bldmodel::ZqMode_GlobalFlag);
    bldmodel::ZqModeABC_t_::nDoubleClickTime = 20;
    // A corner of the view, beside the example's drawing.
    const QPoint at(12, 12);
    QTest::mouseMove(&net, at);
    QTest::mouseClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_EQ(net.container().currentMode()->getName(), bldmodel::ZqMode_Show) << "the flag is placed";
    auto* text = window.findChild<QDockWidget*>(QStringLiteral("maskDock"))->findChild<QPlainTextEdit*>("s0");
    ASSERT_TRUE(text);
    EXPECT_EQ(window.focusWidget(), text);

    // Shown again in the show mode, as any element, it leaves the keys where they were.
    net.setFocus();
    QTest::mouseMove(&net, at);
    QTest::mouseClick(&net, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(window.focusWidget(), &net);
}

}  // namespace
}  // namespace neteditor
