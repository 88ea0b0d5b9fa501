#include "corehub/database/container.h"
#include "corelib/project/environment.h"
#include "energycalc/calc.h"
#include "energycalc/data/tables.h"
#include "energycalc/databases.h"
#include "partscalc/calc.h"
#include "partscalc/data/row_table.h"
#include "partscalc/first_start.h"
#include "support/ratio.h"

#include <QTemporaryDir>

namespace {

using namespace energycalc;
using partscalc::RowTable;

constexpr int rowsPerFacade = 50;

std::vector<EvBauteil_t_> windowsAndWalls(const EvFassade_t_& facade) {
    std::vector<EvBauteil_t_> rows(rowsPerFacade, {.Variante = facade.Variante, .Fassade = facade.Fassade});
    for (int i = 0; i < rowsPerFacade; ++i) {
        const bool isWindow = i % 2 == 0;
        EvBauteil_t_& row = rows[i];
        row.Zeile = i + 1;
        row.element = {isWindow ? partscalc::ZQ_GR_FensterTueren : partscalc::ZQ_GR_Aussenwand,
                       isWindow ? "AF1" : "AW1"};
        row.Flags = isWindow ? partscalc::ZQ_ABZUGSFLAECHE : 0;
        row.AnzBT = 1;
        row.A_BT = 12;
        row.HiRichtu = ZQ_HR_Sued;
        row.Neigung = 90;
    }
    return rows;
}

void fill(corehub::CZqConnection& file, int variantCount, int facadeCount) {
    RowTable<EvVariante_t_> variants(file);
    RowTable<EvFassade_t_> facades(file);
    RowTable<EvBauteil_t_> components(file);
    for (int v = 0; v < variantCount; ++v) {
        variants.write({.Variante = QString::number(v), .eFlag = EV_Nachtabschaltung, .fCWirk = 50, .fCWirkNacht = 18});
        for (int f = 0; f < facadeCount; ++f) {
            const EvFassade_t_ facade{QString::number(v), QString::number(f)};
            facades.write(facade);
            components.writeLines({facade.Variante, facade.Fassade}, windowsAndWalls(facade));
        }
    }
}

/// The balance of one variant after its volume was edited.
bench::Body recalculate(int variantCount, int facadeCount) {
    return [=](benchmark::State& state) {
        corelib::createDefaultEnvironment();
        const QTemporaryDir project;
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(project.filePath("Haus_BT.zq3"));
        createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3");
        corehub::createDatabase(project.filePath("Haus_EV.zq3"), moduleDatabase(),
                                [&](corehub::CZqConnection& file) { fill(file, variantCount, facadeCount); });

        corehub::CZqDbContainer container;
        partscalc::ZqCalc components;
        components.init(container, project.filePath("Haus_BT.zq3"));
        ZqCalc energy;
        energy.init(container, project.filePath("Haus_EV.zq3"));
        energy.initCalc(components);
        energy.Variante()->readBlock(0);
        int volume = 5000;
        const auto edit = [&] {
            energy.Variante()->setValue("fVolumen", ++volume);
            benchmark::DoNotOptimize(energy.getCalcResultsVariante());
        };
        edit();
        for ([[maybe_unused]] auto iteration : state)
            edit();
    };
}

const bench::Ratio facades("Heat balance: 20 : 2 facades", 12, recalculate(1, 20), recalculate(1, 2));
const bench::Ratio variants("Heat balance: 20 : 1 variants in the file", 1.2, recalculate(20, 20), recalculate(1, 20));

}  // namespace
