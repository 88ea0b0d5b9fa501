#include "suitehost/product/product.h"

#include "partscalc/first_start.h"
#include "platform/core/library.h"
#include "projmod/main/main_control.h"
#include "projmod/storage/first_start.h"
#include "roomcalc/calc.h"
#include "suitehost/product/cad/cad_module.h"
#include "suitehost/product/components/components_module.h"
#include "suitehost/product/energy/energy_module.h"
#include "suitehost/product/servers.h"
#include "suitehost/product/valves/valves_module.h"
#include "uikit/components/component_forms.h"

namespace suitehost {
namespace {

// The energy and components modules lie in libraries of their own, loaded when one of their windows is first
// opened or one of their files first made. Most starts show only the project manager, and a start that loaded
// them would wait for them.
constexpr const char* energyLibrary = "omnivar_product_energy";
constexpr const char* componentsLibrary = "omnivar_product_components";
constexpr const char* valvesLibrary = "omnivar_product_valves";
// The drawing toolkit is needed at first start only for its message file.
constexpr const char* cadLibrary = "omnivar_product_cad";

std::unique_ptr<applib::ModuleControl> energyWindow() {
    return std::unique_ptr<applib::ModuleControl>(
        core::libraryFunction<decltype(omnivarEnergyWindow)>(energyLibrary, "omnivarEnergyWindow")());
}

std::unique_ptr<applib::ModuleControl> componentsWindow() {
    return std::unique_ptr<applib::ModuleControl>(
        core::libraryFunction<decltype(omnivarComponentsWindow)>(componentsLibrary, "omnivarComponentsWindow")());
}

std::unique_ptr<applib::ModuleControl> valvesWindow() {
    return std::unique_ptr<applib::ModuleControl>(
        core::libraryFunction<decltype(omnivarValvesWindow)>(valvesLibrary, "omnivarValvesWindow")());
}

/// Makes a file with a function of the valve module's library.
StartFile valvesFile(const QString& name, const char* function) {
    return {name, [function](const QString& path) {
                core::libraryFunction<decltype(omnivarValvesCatalogue)>(valvesLibrary, function)(path);
            }};
}

/// Makes a file with a function of the energy module's library.
StartFile energyFile(const QString& name, const char* function) {
    return {name, [function](const QString& path) {
                core::libraryFunction<decltype(omnivarEnergyCatalogue)>(energyLibrary, function)(path);
            }};
}

}  // namespace

Product omnivar() {
    Product product;
    product.modules["PR"] = [] { return std::make_unique<projmod::CPRUCMain>(calculationServers()); };
    product.catalogues.push_back({"Katalog_PR.zq3", projmod::createCatalogue});
    product.templates.push_back({"Vorgabe_PR.zq3", projmod::createProjectFile});
    product.defaultWorker = projmod::defaultWorker;
    product.example.push_back({"Beispiel_PR.zq3", projmod::createExampleFile});

    product.templates.push_back({"Vorgabe_RB.zq3", roomcalc::createModuleFile});

    product.catalogues.push_back({"Katalog_BT.zq3", partscalc::createCatalogue});
    product.templates.push_back({"Vorgabe_BT.zq3", partscalc::createModuleFile});
    product.example.push_back({"Beispiel_BT.zq3", partscalc::createExampleFile});

    product.modules["BT"] = componentsWindow;
    product.libraries["BT"] = componentsLibrary;
    uikit::CBTForms_t_::installPicker([](partscalc::ZqCalc& BTCalc, int& BtElemGroup, QString& sKurzbez) {
        return core::libraryFunction<decltype(omnivarPickComponent)>(componentsLibrary, "omnivarPickComponent")(
            BTCalc, BtElemGroup, sKurzbez);
    });
    product.modules["EV"] = energyWindow;
    product.libraries["EV"] = energyLibrary;
    product.catalogues.push_back(energyFile("Katalog_EV.zq3", "omnivarEnergyCatalogue"));
    product.templates.push_back(energyFile("Vorgabe_EV.zq3", "omnivarEnergyTemplate"));
    product.example.push_back(energyFile("Beispiel_EV.zq3", "omnivarEnergyExample"));

    product.modules["RV"] = valvesWindow;
    product.libraries["RV"] = valvesLibrary;
    product.catalogues.push_back(valvesFile("Katalog_RC.zq3", "omnivarValvesCatalogue"));
    product.templates.push_back(valvesFile("Vorgabe_RV.zq3", "omnivarValvesTemplate"));
    product.templates.push_back(valvesFile("Vorgabe_RC.zq3", "omnivarNetTemplate"));
    product.example.push_back(valvesFile("Beispiel_RV.zq3", "omnivarValvesExample"));
    product.example.push_back(valvesFile("Beispiel_rcd.zq3", "omnivarNetExample"));

    // The drawing toolkit finds its message file through WQLINK, in the folder MSG below it.
    product.dataFolderVariables.push_back("WQLINK");
    product.dataFiles.push_back({"MSG/WQMSG.DAT", [](const QString& path) {
                                     core::libraryFunction<decltype(omnivarCadMessages)>(cadLibrary,
                                                                                         "omnivarCadMessages")(path);
                                 }});
    return product;
}

}  // namespace suitehost
