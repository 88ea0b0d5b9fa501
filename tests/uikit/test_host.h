/// A main window with a menu bar, as far as the controls of a form or a module see it.
#pragma once

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"

namespace testing_support {

/// A main window as far as the controls see it: one module, with input proposals switched on.
class TestHost final : public applib::Host {
public:
    TestHost() {
        applib::addCommonTools(bar, 1);
        bar.tool("tZqIntelliSense").setChecked(true);
        globals.setFrmMDIParentRef(this);
    }
    ~TestHost() override { globals.setFrmMDIParentRef(nullptr); }

    bool ModulSelected(const applib::ModuleFile&, const QString&) override { return false; }
    bool SendZqModulMsg(const applib::ModuleFile&, const QString&, corelib::CZqXml&) override { return false; }
    void ReceiveABToolClick(const QString& tool) override { globals.ZqComEvents().FireOnActiveBarClickToCM(tool); }
    void SetEnabledForms(bool) override {}
    applib::CZqModulProp* activeModule() const override { return &module_; }
    int moduleWindowCount() const override { return 1; }

    applib::CZqGlobals globals;
    forms::Bar bar;

private:
    mutable applib::CZqModulProp module_{{"EV"}, bar};
};

}  // namespace testing_support
