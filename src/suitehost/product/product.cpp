#include "suitehost/product/product.h"

#include "energycalc/databases.h"
#include "energymod/panes/main_control.h"

namespace suitehost {

Product omnivar() {
    Product product;
    product.modules["EV"] = [] { return std::make_unique<energymod::CEVUCMain>(); };
    product.catalogues.push_back({"Katalog_EV.zq3", [](const QString& path) { energycalc::createCatalogue(path); }});
    product.templates.push_back({"Vorgabe_EV.zq3", energycalc::createModuleFile});
    return product;
}

}  // namespace suitehost
