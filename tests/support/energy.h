/// An empty energy file beside the example's components, opened by its calculation server.
#pragma once

#include "energycalc/calc.h"
#include "energycalc/databases.h"
#include "support/components.h"

namespace testing_support {

struct EnergyFile : ExampleComponents {
    EnergyFile() {
        energycalc::createCatalogue(cataloguePath);
        energycalc::createModuleFile(energyPath);
        energy.init(container, energyPath);
        energy.initCalc(components);
    }

    const QString energyPath = tempPath("Haus.zq3/Haus_EV.zq3");
    const QString cataloguePath = corelib::ZqPaths().CatalogPath() + "/Katalog_EV.zq3";
    energycalc::ZqCalc energy;
};

}  // namespace testing_support
