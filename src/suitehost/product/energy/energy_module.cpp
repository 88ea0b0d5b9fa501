/*
 * Forwards C-linkage functions, which the program looks up by name, to the energy module's window
 * and file makers.
 */
#include "suitehost/product/energy/energy_module.h"

#include "energycalc/databases.h"
#include "energymod/catalog/example_products.h"
#include "energymod/example/example_file.h"
#include "energymod/panes/main_control.h"

applib::ModuleControl* omnivarEnergyWindow() {
    return new energymod::CEVUCMain;
}

void omnivarEnergyCatalogue(const QString& path) {
    // The seeding lies in energymod, so energycalc gets it as a parameter.
    energycalc::createCatalogue(path, energymod::seedNewCatalogue);
}

void omnivarEnergyTemplate(const QString& path) {
    energycalc::createModuleFile(path);
}

void omnivarEnergyExample(const QString& path) {
    energymod::createExampleFile(path);
}
