/// The editor's main window with the example net open, over a fresh catalogue.
#pragma once

#include "corelib/project/environment.h"
#include "neteditor/calc_catalog.h"
#include "neteditor/main_window.h"
#include "netview/net_view.h"
#include "pipecalc/first_start.h"
#include "pipecalc/net/example_net.h"
#include "support/damaged_files.h"

#include <gtest/gtest.h>

namespace neteditor {

class ExampleWindow : public testing::Test {
protected:
    /// Call first in a fixture's own `SetUp`; check `HasFatalFailure()` after it.
    void openExample() {
        corelib::createDefaultEnvironment();
        pipecalc::createCatalogue(pipeCataloguePath());
        pipecalc::createExampleNet(base + "_rcd.zq3");
        ASSERT_TRUE(window.openNet(base));
        window.show();
    }
    void SetUp() override { openExample(); }
    netview::NetView& view() { return *window.findChild<netview::NetView*>(); }

    const QString base = testing_support::tempPath("Netz/Haus");
    MainWindow window;
};

}  // namespace neteditor
