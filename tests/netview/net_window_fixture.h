/// A net window, as its host holds it, on a new net in a test's folder: the plan, the raster on, the cursor free in
/// the plane, a short double-click time.
#pragma once

#include "bldmodel/document/data_container.h"
#include "netview/net_window.h"

#include "scripted_dialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace netview_tests {

class NetWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<netview::NetWindow>();
        window->widget()->resize(900, 700);
        window->widget()->show();
        window->init(folder.filePath("net"), &dialogs);
        view().setProjectionKind(bldmodel::ZqProjection_Top, 0, 0);
        view().container().setFlag(bldmodel::ZqDataContainer_t_::rasterOn);
        view().setMoveModeOf(bldmodel::ZqMove_freeXY);
        bldmodel::ZqModeABC_t_::nDoubleClickTime = 40;
    }
    netview::NetView& view() { return window->Zq3d(); }

    ScriptedDialogs dialogs;
    QTemporaryDir folder;
    std::unique_ptr<netview::NetWindow> window;
};

}  // namespace netview_tests
