/// A form on a real table, and a host with a menu bar, for the tests of the bound controls.
#pragma once

#include "support/database.h"
#include "support/windows.h"
#include "uikit/form/form.h"
#include "uikit/test_host.h"

namespace testing_support {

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
