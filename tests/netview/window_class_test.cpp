/*
 * Creates the net window through its registered class name and drives it as an outside program
 * would, then uses a weak pointer to show how long a view holds the calculation context it was
 * opened with.
 */
#include "bldmodel/document/mode.h"
#include "netview/net_view.h"
#include "netview/net_window.h"
#include "netview/window_class.h"
#include "pipecalc/automation/objects/elem_list_object.h"
#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/automation/server/calc.h"
#include "pipecalc/automation/server/class_table.h"
#include "pipecalc/modes/net_modes.h"
#include "pipecalc/net/window_factory.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(NetWindowClass, TheClassNameCreatesTheWindowThatAProgramDrivesByItsMembers) {
    netview::installNetWindowClass();
    auto made = pipecalc::createObject(u"pipecalc.Zq3dWin");
    // Taken back before the first assertion: a failing ASSERT leaves the test at once, and the
    // factory would stay installed for later tests.
    pipecalc::installWindowFactory(nullptr);
    auto* object = std::get_if<std::unique_ptr<QObject>>(&made);
    ASSERT_NE(object, nullptr);
    auto* window = dynamic_cast<netview::NetWindow*>(object->get());
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<netview::NetView*>(&window->Zq3d()), nullptr) << "with its view";
    // Bound to a net, it takes the placing data of a radiator for the user's clicks.
    QTemporaryDir folder;
    window->init(folder.filePath("netz"), nullptr);
    netview::RcHkPlacing radiator;
    radiator.sHk = "1";
    window->setHk(pipecalc::RcMode_Radiator, radiator);
    EXPECT_EQ(window->Zq3d().container().currentMode()->getName(), pipecalc::RcMode_Radiator);
}

TEST(NetWindowClass, TheWindowKeepsTheCalculationContextItIsOpenedWith) {
    QTemporaryDir folder;
    // The context holds a pointer to this list, so it is declared before the view and outlives it.
    bldmodel::ZqCalcElementList_t_ calculated;
    auto context =
        std::make_shared<bldmodel::ZqCalcData_t_>(folder.filePath("netz"), "_rcd.zq3", "rc", 100, &calculated);
    const std::weak_ptr<bldmodel::ZqCalcData_t_> watched = context;
    netview::NetView view;
    view.open(std::move(context), nullptr);
    EXPECT_TRUE(view.isOpen());
    EXPECT_EQ(view.basePath(), folder.filePath("netz"));
    EXPECT_FALSE(watched.expired());  // the giver has let go; the window has not
    // Opening another net must release the old context; the weak pointer expires only when its
    // last owner has gone.
    view.open(folder.filePath("andere"), nullptr);
    EXPECT_TRUE(watched.expired());
}
