/// The net window in a main window no larger than a screen at scale factor 2, with docks beside and below it.
#include "netview/net_window.h"
#include "support/windows.h"

#include <QDockWidget>
#include <QMainWindow>

namespace {

using namespace testing_support;

TEST(NetWindowFit, TheViewKeepsToItsPlaceBetweenTheDocks) {
    QMainWindow main;
    netview::NetWindow window(&main);
    main.setCentralWidget(window.widget());
    auto* form = new QWidget;
    form->setMinimumWidth(360);
    auto* data = new QDockWidget("Daten", &main);
    data->setWidget(form);
    main.addDockWidget(Qt::RightDockWidgetArea, data);
    auto* messages = new QDockWidget("Meldungen", &main);
    messages->setWidget(new QWidget);
    main.addDockWidget(Qt::BottomDockWidgetArea, messages);

    // 1280 x 800 pixels at scale factor 2.
    const QSize screen(640, 400);
    show(main, screen);
    EXPECT_LE(main.width(), screen.width());
    EXPECT_LE(main.height(), screen.height());
    EXPECT_THAT(forms::layoutFaults(main), testing::IsEmpty());

    // The docks give way no further than the view's least size.
    main.resizeDocks({data}, {600}, Qt::Horizontal);
    settle();
    EXPECT_GE(window.widget()->width(), window.Zq3d().minimumWidth());
    EXPECT_THAT(forms::layoutFaults(main), testing::IsEmpty());
}

}  // namespace
