/// The valve module's window on a new module file, with a catalogue that holds the example maker.
#pragma once

#include "applib/modules/module_properties.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "pipecalc/first_start.h"
#include "pipecalc/quick/module_file.h"
#include "support/support.h"
#include "support/windows.h"
#include "valvemod/data/data_context.h"
#include "valvemod/main/main_control.h"
#include "valvemod/sheet/sheet.h"

namespace valvemod {

/// Made before the paths below are asked for.
struct Environment {
    Environment() { corelib::createDefaultEnvironment(); }
};

struct ValveFiles : Environment {
    ValveFiles() {
        pipecalc::createCatalogue(cataloguePath);
        pipecalc::quick::createModuleFile(file.path());
        corehub::createDatabase(testing_support::tempPath("Haus.zq3/Haus_PR.zq3"), corehub::projectDatabase());
    }

    const QString cataloguePath = corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3";
    const applib::ModuleFile file{"RV", testing_support::tempPath("Haus.zq3"), "Ventile"};
};

/// One opening of the file, in the order in which the host does it.
struct OpenedValves {
    explicit OpenedValves(const applib::ModuleFile& file)
        : main(std::make_unique<CRVUCMain>()), properties(file, main->GetActiveBar()) {
        if (!main->FormLoad(properties))
            throw core::Error(testing_support::ui().shown());
        main->FormActivate();
        testing_support::show(*main, {1272, 700});
        testing_support::settle();
    }
    ~OpenedValves() {
        main->FormQueryUnload(applib::UnloadMode::Program);
        main.reset();
    }

    std::unique_ptr<CRVUCMain> main;
    applib::CZqModulProp properties;
};

class ValveWindow : public testing::Test, protected ValveFiles {
protected:
    void SetUp() override { reopen(); }
    void reopen() {
        opened.reset();
        opened.emplace(file);
    }

    UCMain& sheet() const { return *opened->main->sheet(); }

    /// Types into a field of the sheet and leaves it, as a user would.
    void enter(const QString& control, const QString& text) const {
        testing_support::enter(testing_support::control<QWidget>(sheet(), control), text);
        testing_support::settle();
    }

    /// The valve of that maker, kind and type, as if it had been typed in.
    void chooseValve(int kind, int type) const {
        enter("zqtbEinHerstKurz", "Bei");
        enter("zqtbEinArt", QString::number(kind));
        enter("zqtbEinTyp", QString::number(type));
    }

    /// 1500 W between 55 and 45 °C.
    void operatingData() const {
        enter("zqtbEinLeistung", "1500");
        enter("zqtbEinTVorlauf", "55");
        enter("zqtbEinTRuecklauf", "45");
    }

    /// The two valves of the tour into the basket: the thermostatic valve DN 15 throttling 100 mbar, and the
    /// differential-pressure controller at 72.5 mbar.
    void addTourValves() const {
        chooseValve(2, 1);
        sheet().selectNominalSize(sheet().nominalSizes().indexOf("15"));
        operatingData();
        enter("zqtbEinDrosselDruck", "100");
        sheet().cbHinzufuegen_Click();
        chooseValve(3, 2);
        enter("zqcbEinSollDruck", "72,5");
        sheet().cbHinzufuegen_Click();
        testing_support::settle();
    }

    std::optional<OpenedValves> opened;
};

}  // namespace valvemod
