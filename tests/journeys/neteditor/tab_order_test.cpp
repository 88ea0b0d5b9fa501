/// The net editor's window worked by the keyboard alone.
#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "support/tab_tour.h"

#include <QTemporaryDir>

namespace {

TEST(EditorTabOrder, TheMainWindowIsWalkedBothWays) {
    netview::installNetWindowClass();
    QTemporaryDir folder;
    neteditor::MainWindow window;
    window.move(0, 0);
    window.resize(1200, 900);
    window.show();
    window.activateWindow();
    // Key presses reach only the active window, so the walk must not begin before this one has
    // become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(window.openNet(folder.filePath("haus")));
    testing_support::settle();
    const QList<QWidget*> stops = testing_support::tabStops(window);
    ASSERT_FALSE(stops.isEmpty());
    // Both walks start at the first stop, and their faults are joined into one list, so a single
    // check covers both directions.
    EXPECT_THAT(testing_support::tabTour(window, *stops.first(), false) +
                    testing_support::tabTour(window, *stops.first(), true),
                testing::IsEmpty());
    window.view().container().resetFlag(bldmodel::ZqDataContainer_t_::Changed);
}

}  // namespace
