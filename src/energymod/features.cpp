#include "energymod/features.h"

#include "energymod/hub/plant_files.h"

namespace energymod {
namespace {

void addBuildingPages(Features&) {}

void addPlantPages(Features&) {}

void addPrinting(Features&) {}

void addCatalogues(Features& features) {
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
