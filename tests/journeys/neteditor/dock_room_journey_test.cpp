/// The room the docks leave the net view, on a real X server: the strands opened through the menu by the pointer
/// below a view that shows the whole net leave it showing the whole net, whether they come beside the messages or
/// where no dock was.
#include "example_window.h"

#include "journeys/pointer.h"
#include "journeys/x_server.h"
#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/net_file.h"
#include "support/support.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using journeys::pointAt;
using journeys::xdo;

/// Started before the application object; a server another journey of this program started is used as it is.
journeys::XServer server("1280x1024x24");

void click(const QPoint& global) {
    pointAt(global);
    xdo({"click", "1"}, 150);
}

/// The pointer opens "Ansicht" and clicks the entry of that text.
void chooseInViewMenu(neteditor::MainWindow& window, const QString& text) {
    QMenuBar* bar = window.menuBar();
    QAction* menu = nullptr;
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("&Ansicht"))
            menu = a;
    ASSERT_TRUE(menu && menu->menu());
    click(bar->mapToGlobal(bar->actionGeometry(menu).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->menu()->isVisible(); }, 2000));
    QAction* entry = nullptr;
    for (QAction* a : menu->menu()->actions())
        if (a->text() == text)
            entry = a;
    ASSERT_TRUE(entry);
    click(menu->menu()->mapToGlobal(menu->menu()->actionGeometry(entry).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->menu()->isVisible(); }, 2000));
}

TEST(DockRoom, TheStrandsOpenedBelowAViewThatShowsTheWholeNetLeaveItShowingTheWholeNet) {
    if (!server.running() || QStandardPaths::findExecutable("xdotool").isEmpty())
        GTEST_SKIP() << "the journeys need Xvfb and xdotool";
    QTemporaryDir folder;
    const QString base = folder.filePath("haus");
    neteditor::MainWindow window;
    ASSERT_TRUE(journeys::showOnExampleNet(window, base));
    netview::NetView& net = window.view();
    const auto inSight = [&] {
        bldmodel::ZqRect_t_ all;
        for (bldmodel::ZqElementsABC_t_* e : net.container().elements())
            all.add(e->winData(net.document()).aBox);
        return net.visibleArea().isIn(all);
    };
    auto* strands = window.findChild<QDockWidget*>(QStringLiteral("strandDock"));
    auto* messages = window.findChild<QDockWidget*>(QStringLiteral("messageDock"));
    ASSERT_TRUE(strands && messages);

    // With the messages closed nothing lies below the view; the strands then take their room from it alone.
    for (const bool messagesShown : {true, false}) {
        SCOPED_TRACE(messagesShown ? "beside the messages" : "with nothing below the view");
        if (strands->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(chooseInViewMenu(window, QStringLiteral("&Stränge")));
        }
        if (messages->isVisible() != messagesShown) {
            ASSERT_NO_FATAL_FAILURE(chooseInViewMenu(window, QStringLiteral("&Meldungen")));
        }
        QTest::qWait(700);
        net.zoomAll();
        ASSERT_TRUE(inSight());
        const int height = net.height();
        ASSERT_NO_FATAL_FAILURE(chooseInViewMenu(window, QStringLiteral("&Stränge")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return strands->isVisible(); }, 3000));
        QTest::qWait(300);
        // Beside the messages they may find the room below as it is.
        if (!messagesShown) {
            EXPECT_LT(net.height(), height);
        }
        EXPECT_TRUE(inSight());
    }
}

}  // namespace
