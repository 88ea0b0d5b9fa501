#include "energymod/features.h"

#include "energymod/hub/plant_files.h"
#include "energymod/pages/building/container.h"
#include "energymod/pages/plant/frame/plant_container.h"

namespace energymod {
namespace {

void addBuildingPages(Features& features) {
    features.containers[PageKind::CEVUC4108] = makePage<CEVUC4108>;
}

void addPlantPages(Features& features) {
    features.containers[PageKind::CEVUC4701] = makePage<CEVUC4701>;
}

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
