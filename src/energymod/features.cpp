#include "energymod/features.h"

#include "energymod/catalog/plant_catalogue.h"
#include "energymod/hub/plant_files.h"
#include "energymod/pages/building/container.h"

namespace energymod {
namespace {

void addBuildingPages(Features& features) {
    features.containers[PageKind::CEVUC4108] = makePage<CEVUC4108>;
}

void addPlantPages(Features&) {}

void addPrinting(Features&) {}

void addCatalogues(Features& features) {
    using Menu = Command::Menu;
    features.commands.push_back({Menu::Catalogues,
                                 {.name = "tAnlage", .caption = "&Anlagenkatalog...", .tip = "Anlagenkatalog"},
                                 frmKatalog::InitForm});
    features.waitingImports.push_back(ImportNeueAnlagen);
}

}  // namespace

Features allFeatures() {
    Features features;
    addBuildingPages(features);
    addPlantPages(features);
    addPrinting(features);
    addCatalogues(features);
    return features;
}

}  // namespace energymod
