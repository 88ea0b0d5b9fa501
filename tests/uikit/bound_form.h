/// A form on a real table, and a host with a menu bar, for the tests of the bound controls.
#pragma once

#include "applib/modules/common_tools.h"
#include "applib/modules/module_properties.h"
#include "support/database.h"
#include "support/windows.h"
#include "uikit/form/form.h"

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

class BoundForm : public testing::Test {
protected:
    BoundForm() {
        db.add("Wand", {{"A", "nord", 2.5F, 3, 1, 5, false}, {"B", "süd", 7.0F, 0, 2, 0, true}});
        newForm();
    }

    static corehub::TableDef wallTable() {
        using namespace corehub::columns;
        return {.name = "Wand",
                .keys = {text("Nr", 5)},
                .data = {text("sName", 20), single("fBreite"), int32("nZahl"), int32("eArt"), int32("eFlag"),
                         flag("bAussen"), date("dTag"), longText("sNotiz")}};
    }

    void newForm() {
        form = std::make_unique<uikit::Form>("Wandseite");
        body = form->body();
        using uikit::CzqControlManager;
        QObject::connect(&cm(), &CzqControlManager::AfterValueChange,
                         [this](const QString& name) { events << "changed " + name; });
        QObject::connect(&cm(), &CzqControlManager::DoCalc, [this](const QString& name) { events << "calc " + name; });
    }

    void open() {
        form->bind({db.table("Wand")}, db.table("ZqIntelliSense"));
        show(*form);
    }

    uikit::CzqControlManager& cm() { return form->cm(); }

    /// A field of the first wall, as the file holds it.
    QString stored(const QString& field) {
        return db.stored("Wand").front().split('|').at(db.table("Wand")->position(field));
    }

    TestDatabase db{{wallTable()}};
    TestHost host;
    QStringList events;
    std::unique_ptr<uikit::Form> form;
    uikit::Panel body;
};

}  // namespace testing_support
