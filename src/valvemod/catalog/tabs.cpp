// The browser's tabs by name: the browser makes each by looking its name up here.

#include "valvemod/catalog/accessory_tabs.h"
#include "valvemod/catalog/criteria_tab.h"
#include "valvemod/catalog/tech_tab.h"

namespace valvemod {

const std::vector<VdiTabKind>& vdiTabs() {
    static const std::vector<VdiTabKind> tabs{
        {"CRCUCVdiDN_t_", "techn. Daten", [] { return new CRCUCVdiDN_t_; }},
        {"CRCUCVdiProd_t_", "Produktkriterien", [] { return new CRCUCVdiProd_t_; }},
        {"CRCUCVdiZubAntrieb_t_", "Antriebs-Zub.", [] { return new VectorTab(actuatorVector()); }},
        {"CRCUCVdiZubGehaeuse_t_", "Gehäuse-Zub.", [] { return new VectorTab(bodyVector()); }},
        {"CRCUCVdiZubDN_t_", "DN abhäng. Zub.", [] { return new VectorTab(sizeVector()); }},
        {"CRCUCVdiZubMaterial_t_", "Material abhäng. Zub.", [] { return new CRCUCVdiZubMaterial_t_; }},
    };
    return tabs;
}

}  // namespace valvemod
