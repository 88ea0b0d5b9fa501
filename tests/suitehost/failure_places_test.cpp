// A failure in a routine of the main window or of a module window reaches the user behind the routine's place, in
// the words the user has always read there.
#include "applib/globals.h"
#include "suitehost/host_fixture.h"

namespace suitehost {
namespace {

using namespace testing_support;
using testing::StartsWith;

class FailurePlaces : public Host {
protected:
    /// The one error shown since the last call.
    std::string shownError() {
        std::string shown = ui().errors.size() == 1 ? ui().errors.front().description.toStdString()
                                                    : std::to_string(ui().errors.size()) + " errors";
        ui().errors.clear();
        return shown;
    }
};

TEST_F(FailurePlaces, AModuleThatBreaksTheBarsRulesIsNamedByTheCheckAndStillOpens) {
    ASSERT_TRUE(start());
    const std::pair<const char*, const char*> cases[] = {
        {"Fensterwerkzeug", "CfrmMDIParent->TestActiveBar: Tool 'tWindowOwn'beginnt mit dem Präfix 'tWindow'"},
        {"Ohne Menü", "CfrmMDIParent->AddABCommon: In der Activar befindet sich kein Band mit dem Type DDBTMenuBar"},
        {"Defekt", "CfrmMDIParent->CreateNewMDIChild: keine Datenbank"},
    };
    for (const auto& [name, message] : cases) {
        const bool opened = window->ModulSelected({"EV", project, name});
        EXPECT_EQ(opened, std::string_view(name) != "Defekt") << name;
        EXPECT_THAT(shownError(), StartsWith(message)) << name;
    }
}

TEST_F(FailurePlaces, AModulesFailureInAHandlerNamesTheWindowsRoutine) {
    ASSERT_TRUE(start());
    TestModule& energy = open("EV", "A");
    corelib::CZqXml message(100);
    open("BT", "Haus").failsIn = "ReceiveZqModulMsg";
    EXPECT_FALSE(energy.prop->SendZqModulMsg(corelib::ZqModulBT, message));
    EXPECT_THAT(shownError(), StartsWith("CfrmMDIParent->SendZqModulMsg: kaputt"));

    TestModule& module = active();
    module.failsIn = "ABToolClick";
    clickTool("tOwn");
    EXPECT_THAT(shownError(), StartsWith("CfrmMDIParent->ActiveBar_Click: kaputt"));
    clickTool("tUnbekannt");
    EXPECT_THAT(shownError(), StartsWith("CfrmMDIParent->ReceiveABToolClick: Kein Tool mit dem Namen 'tUnbekannt'"));

    // An editing tool goes to the control manager; its handler's failure is the module window's.
    const QMetaObject::Connection failing =
        QObject::connect(&applib::CZqGlobals().ZqComEvents(), &applib::CZqComEvents_t_::ActiveBarToolClickToCM,
                         window.get(), [](const QString&) { throw core::Error("kaputt"); });
    clickTool(applib::CZQActiveBar::MNU_CUT_TOOLNAME);
    QObject::disconnect(failing);
    EXPECT_THAT(shownError(), StartsWith("CfrmMDIChild->m_ActiveBar_Click: kaputt"));

    // Asking the module, and writing its choices, are both named by the unloading.
    module.failsIn = "FormQueryUnload";
    window->closeModuleWindow(*window->barOwner(), applib::UnloadMode::CloseBox);
    EXPECT_THAT(shownError(), StartsWith("CfrmMDIChild->QueryUnload: kaputt"));
}

}  // namespace
}  // namespace suitehost
