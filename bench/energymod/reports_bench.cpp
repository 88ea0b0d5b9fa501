/*
 * Times the printing of all reports for projects of 2 and 20 variants and bounds the growth. A
 * project is first written to disk as catalogues, a parts file and an energy file, then opened
 * through its data hub, which adds the strands; last, printing is set up on that hub with the
 * listed choices switched on. The order matters, as the later steps use what the earlier ones
 * made. A round runs a new report frame over the same open data.
 */
#include "applib/modules/module_properties.h"
#include "corehub/database/container.h"
#include "corehub/database/row_table.h"
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "energycalc/data/tables.h"
#include "energycalc/databases.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_driver.h"
#include "energymod/reports/driver/report_sequence.h"
#include "partscalc/first_start.h"
#include "platform/forms/bar/bar.h"
#include "printout/frame/report_frame.h"
#include "printout/print_service.h"
#include "support/energy_project.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace {

using namespace energymod;
using plant::PlantKind;

// With 40 components each this gives 2,000 components per variant, so 4,000 in the file of 2
// variants and 40,000 in that of 20.
constexpr int facadesPerVariant = 50;
constexpr int componentsPerFacade = 40;

/// An energy file of walls and windows, every variant with a strand of each plant, opened by its hub.
class Project {
public:
    explicit Project(int variantCount) {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        energycalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
        QDir().mkpath(file_.sProjectPfad);
        partscalc::createExampleFile(file_.sProjectPfad + "/Haus_BT.zq3");
        corehub::createDatabase(file_.path(), energycalc::moduleDatabase(),
                                [&](corehub::CZqConnection& file) { fill(file, variantCount); });
        data = std::make_unique<CData_t_>(properties_);
        for (int v = 0; v < variantCount; ++v)
            for (PlantKind kind : plant::plantKinds)
                data->EVCalc4701().createDefaultStrang(QString::number(v), kind, "Strang 1");
        openPrinting();
    }

    // print_ was set up on *data, so it is freed here, while all members still exist.
    ~Project() { print_.Free(); }

    /// Everything that can be printed, for each variant.
    void print() {
        // A new frame for each call, so a round builds the whole document again and no pages pile
        // up between rounds.
        printout::ReportFrame frame(service_);
        addReportSequence(frame, print_, parts_);
        frame.run();
        benchmark::DoNotOptimize(frame.document().pages.size());
    }

    std::unique_ptr<CData_t_> data;

private:
    void openPrinting() {
        corehub::createDatabase(file_.sProjectPfad + "/Haus_PR.zq3", corehub::projectDatabase());
        print_.Init(*data);
        // Needs print_ initialised first, since the options recordset comes from it.
        service_.Init(print_.ZqRsOptionen(), data->EVDB(), "Energieeinsparverordnung");
        for (const char* choice :
             {"bAlleVarianten", "bProjektdaten", "bVergleich", "bVariante", "bVarianteGrafik", "bMonatsbilanz",
              "bTransWaerme", "bFassaden", "bErnergieAusweis", "bAnlage", "bAnlageDetail"})
            print_.ZqRsOptionen()->setValue(choice, true);
        print_.ZqRsOptionen()->update();
    }

    static void fill(corehub::CZqConnection& file, int variantCount) {
        using namespace energycalc;
        corehub::RowTable<EvVariante_t_> variants(file);
        corehub::RowTable<EvFassade_t_> facades(file);
        corehub::RowTable<EvBauteil_t_> components(file);
        for (int v = 0; v < variantCount; ++v) {
            variants.write({.Variante = QString::number(v),
                            .OrderNum = v,
                            .eFlag = EV_Nachtabschaltung,
                            .fVolumen = 5000,
                            .fCWirk = 50,
                            .fCWirkNacht = 18});
            for (int f = 0; f < facadesPerVariant; ++f) {
                // Facade numbers start again at 0 in each variant, so a facade is identified only
                // by both keys; its components are written under the same pair.
                const EvFassade_t_ facade{.Variante = QString::number(v), .Fassade = QString::number(f), .OrderNum = f};
                facades.write(facade);
                components.writeLines({facade.Variante, facade.Fassade},
                                      bench::EnergyProject::windowsAndWalls(facade, componentsPerFacade));
            }
        }
    }

    QTemporaryDir folder_;
    // The members build on one another in this order: the path needs the folder, and the
    // properties need the file and the bar.
    applib::ModuleFile file_{"EV", folder_.filePath("Haus.zq3"), "Haus"};
    forms::Bar bar_;
    applib::CZqModulProp properties_{file_, bar_};
    printout::CZqPrint service_;
    CEVPrint_t_ print_;
    const std::map<StepsKL_t_, MakeReport> parts_ = sequenceParts();
};

bench::Body printAll(int variantCount) {
    return [=](benchmark::State& state) {
        Project project(variantCount);
        // An untimed first print, so that what happens only once is not counted.
        project.print();
        for ([[maybe_unused]] auto iteration : state)
            project.print();
    };
}

// Ten times the variants may take up to 13 times as long, which allows linear growth with some
// margin.
const bench::Ratio reports("All reports: 20 : 2 variants of 50 facades with 40 components", 13, printAll(20),
                           printAll(2));

}  // namespace
