#include "suitehost/product/product.h"

#include "energycalc/databases.h"
#include "energymod/catalog/standard_plants.h"
#include "energymod/example/example_file.h"
#include "energymod/panes/main_control.h"
#include "partscalc/first_start.h"
#include "partsmod/elements/element_picker.h"
#include "partsmod/main_control.h"
#include "projmod/main/main_control.h"
#include "projmod/storage/first_start.h"
#include "roomcalc/calc.h"
#include "suitehost/product/servers.h"
#include "uikit/components/component_forms.h"

namespace suitehost {

Product omnivar() {
    Product product;
    product.modules["PR"] = [] { return std::make_unique<projmod::CPRUCMain>(calculationServers()); };
    product.catalogues.push_back({"Katalog_PR.zq3", projmod::createCatalogue});
    product.templates.push_back({"Vorgabe_PR.zq3", projmod::createProjectFile});
    product.example.push_back({"Beispiel_PR.zq3", projmod::createExampleFile});

    product.templates.push_back({"Vorgabe_RB.zq3", roomcalc::createModuleFile});

    product.catalogues.push_back({"Katalog_BT.zq3", partscalc::createCatalogue});
    product.templates.push_back({"Vorgabe_BT.zq3", partscalc::createModuleFile});
    product.example.push_back({"Beispiel_BT.zq3", partscalc::createExampleFile});

    product.modules["BT"] = [] { return std::make_unique<partsmod::CBTUCMain>(); };
    uikit::CBTForms_t_::installPicker(partsmod::ShowSelBTForm);
    product.modules["EV"] = [] { return std::make_unique<energymod::CEVUCMain>(); };
    product.catalogues.push_back({"Katalog_EV.zq3", [](const QString& path) {
                                      energycalc::createCatalogue(path, energymod::seedStandardPlants);
                                  }});
    product.templates.push_back({"Vorgabe_EV.zq3", energycalc::createModuleFile});
    product.example.push_back({"Beispiel_EV.zq3", energymod::createExampleFile});
    return product;
}

}  // namespace suitehost
