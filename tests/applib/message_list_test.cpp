#include "applib/windows/message_list.h"

#include "applib/globals.h"
#include "applib/modules/module_control.h"
#include "applib/modules/module_properties.h"
#include "gridctl/engine/bound_grid.h"
#include "gridctl/grid_control.h"
#include "support/windows.h"

namespace applib {
namespace {

using namespace testing_support;

TEST(MessageList, LeadsFromARowToItsMessageAndItsHelp) {
    gridctl::CGridctlCtrl window({.CountCols = 2, .AllowAddNew = false, .AllowUpdate = false});
    CZqErrList list;
    std::vector<int> selected;
    QObject::connect(&list, &CZqErrList::ZqErrSelect,
                     [&](const corelib::CZqErrMsg& message) { selected.push_back(message.m_lNum); });
    list.addError({corelib::ZqModulEV, 3, corelib::ZqErrKindWarning, "Das Volumen ist 0."});
    list.addError({corelib::ZqModulEV, 15, corelib::ZqErrKindFatal, "Die Richtung fehlt."});
    // Attaching the same grid twice must not connect it twice, or the clicks below would report 15
    // more than once.
    for (int pass = 0; pass < 2; ++pass)
        list.setZqTGrErr(window);
    show(window, {400, 200});

    // Rows count from 0, so this is the message numbered 15.
    const QPoint second = window.engine().cellRect({1, 1}).center();
    QTest::mouseClick(window.engine().viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(window.engine().viewport(), Qt::LeftButton, {}, second);
    QTest::mouseRelease(window.engine().viewport(), Qt::LeftButton, {}, second);
    EXPECT_THAT(selected, testing::ElementsAre(15));
    press(Qt::Key_F1);
    EXPECT_THAT(ui().helpTopics, testing::ElementsAre("#60015"));

    list.clear();
    // The grid is still attached, so clearing the list empties it too.
    EXPECT_EQ(window.engine().sheet().rowCount(), 0);
}

/// A main window whose active module is of a kind that has no help page.
struct HostWithoutHelp : Host {
    bool ModulSelected(const ModuleFile&, const QString&) override { return false; }
    bool SendZqModulMsg(const ModuleFile&, const QString&, corelib::CZqXml&) override { return false; }
    void ReceiveABToolClick(const QString&) override {}
    void SetEnabledForms(bool) override {}
    CZqModulProp* activeModule() const override { return &module; }
    int moduleWindowCount() const override { return 1; }

    // Members are initialised in the order declared, so bar must stand before module, which is
    // built with it.
    forms::Bar bar;
    // Mutable because the const activeModule() hands out a non-const pointer.
    mutable CZqModulProp module{{"XY", "/p/Haus.zq3", "Haus"}, bar};
};

TEST(MessageList, AskedForHelpWhoseFileIsMissingItSaysSoAndLeavesTheHelpToTheGrid) {
    gridctl::CGridctlCtrl window({.CountCols = 2, .AllowAddNew = false, .AllowUpdate = false});
    CZqErrList list;
    list.addError({corelib::ZqModulEV, 3, corelib::ZqErrKindWarning, "Das Volumen ist 0."});
    list.setZqTGrErr(window);
    HostWithoutHelp host;
    const CZqGlobals globals;
    globals.setFrmMDIParentRef(&host);
    bool bCallHelp = true;
    Q_EMIT window.OnHelp(bCallHelp);
    // The host is a local object, so the globals must let go of it before the test ends.
    globals.setFrmMDIParentRef(nullptr);
    EXPECT_FALSE(bCallHelp);
    // The file name comes from the active module's code XY in lower case, not from the message's
    // EV.
    EXPECT_EQ(ui().shown(), "Finde die Hilfedatei \r\n:/applib/help/xy.html\r\nnicht.");
    EXPECT_THAT(ui().helpTopics, testing::IsEmpty());
}

}  // namespace
}  // namespace applib
