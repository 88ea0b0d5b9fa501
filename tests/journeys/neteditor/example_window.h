/// The editor's window on the example net, as the journeys that work on a whole net open it.
#pragma once

#include "neteditor/main_window.h"
#include "netview/window_class.h"
#include "pipecalc/net/example_net.h"
#include "pipecalc/net/net_file.h"

#include <QTest>
#include <gtest/gtest.h>

namespace journeys {

/// The window at the top left of the screen, in front, on the example net made anew at `base`.
inline testing::AssertionResult showOnExampleNet(neteditor::MainWindow& window, const QString& base) {
    netview::installNetWindowClass();
    pipecalc::createExampleNet(base + pipecalc::rcNetFileSuffix);
    window.move(0, 0);
    window.resize(1200, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return testing::AssertionFailure() << "the window is not shown";
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return testing::AssertionFailure() << "the window does not come to the front";
    if (!window.openNet(base))
        return testing::AssertionFailure() << "the example net does not open";
    return testing::AssertionSuccess();
}

}  // namespace journeys
