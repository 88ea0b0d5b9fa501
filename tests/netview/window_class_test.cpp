#include "netview/net_view.h"
#include "netview/window_class.h"
#include "pipecalc/objects/elem_list_object.h"
#include "pipecalc/objects/element_object.h"
#include "pipecalc/server/calc.h"
#include "pipecalc/server/class_table.h"

#include <gtest/gtest.h>

TEST(NetWindowClass, TheInstalledViewIsWhatTheClassNameCreates) {
    netview::installNetWindowClass();
    auto made = pipecalc::createObject(u"pipecalc.Zq3dWin");
    auto* window = std::get_if<std::unique_ptr<QObject>>(&made);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<netview::NetView*>(window->get()), nullptr);
    pipecalc::installWindowFactory(nullptr);
}
