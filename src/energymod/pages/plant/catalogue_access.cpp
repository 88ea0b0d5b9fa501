/*
 * Binds the catalogue windows to the functions that the plant pages call, so that those pages need
 * not include the windows' headers.
 */
#include "energymod/pages/plant/catalogue_access.h"

#include "energymod/catalog/plant_catalogue.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/hub/data_hub.h"
#include "energymod/plant/variant/assessment.h"

namespace energymod {
namespace {

// Stores nothing if calcEnEVAll returns false.
void storePlant(CData_t_& data) {
    // The codes under which the catalogue lists the plant are those of the last calculation.
    if (data.calcEnEVAll())
        data.EVCalc4701().AddVarianteToKatalog();
}

std::optional<plant::ProductKey> chooseProduct(CData_t_& data, const QString& group, const plant::ProductKey& current) {
    const auto chosen = frmHerstKat::InitForm(data, ProductChoice{group, current});
    // Passes on the key alone; an empty choice stays empty.
    return chosen ? std::optional(chosen->key) : std::nullopt;
}

}  // namespace

const PlantCatalogues& plantCatalogues() {
    // Built at the first call and shared by later callers.
    static const PlantCatalogues catalogues{
        .buttons = {{"Anlage holen...", frmKatalog::InitForm}, {"Anlage speichern", storePlant}},
        .chooseProduct = chooseProduct};
    return catalogues;
}

}  // namespace energymod
