#include "energymod/features.h"

#include "energymod/hub/plant_files.h"
#include "energymod/pages/building/container.h"
#include "energymod/reports/driver/print_selection.h"

namespace energymod {
namespace {

void addBuildingPages(Features& features) {
    features.containers[PageKind::CEVUC4108] = makePage<CEVUC4108>;
}

void addPlantPages(Features&) {}

void addPrinting(Features& features) {
    features.commands.push_back({.menu = Command::Menu::File,
                                 .tool = {.name = "tDrucken",
                                          .caption = "&Drucken...",
                                          .tip = "Ausdruck",
                                          .shortcut = QKeySequence::Print,
                                          .icon = "print"},
                                 .run = frmAusdruck_t_::ShowForm});
}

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
