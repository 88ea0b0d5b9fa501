#include "energymod/pages/plant/catalogue_access.h"

#include "energymod/hub/data_hub.h"
#include "energymod/plant/variant/assessment.h"

namespace energymod {
namespace {

void storePlant(CData_t_& data) {
    // The codes under which the catalogue lists the plant are those of the last calculation.
    if (data.calcEnEVAll())
        data.EVCalc4701().AddVarianteToKatalog();
}

}  // namespace

const PlantCatalogues& plantCatalogues() {
    static const PlantCatalogues catalogues{.buttons = {{"Anlage speichern", storePlant}}, .chooseProduct = {}};
    return catalogues;
}

}  // namespace energymod
