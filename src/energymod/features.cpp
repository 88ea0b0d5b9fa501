/*
 * Fills one Features table, through which the window gets its pages, menu commands and catalogue
 * imports. allFeatures runs four steps that append to the same object, and nothing is opened or
 * imported while it is built. What is stored are page factories and functions, which run when the
 * window calls them. The commands and imports receive the hub as their argument and so keep no
 * state here.
 */
#include "energymod/features.h"

#include "energymod/hub/data_hub.h"

#include "energymod/catalog/exchange_window.h"
#include "energymod/catalog/picture_catalogue.h"
#include "energymod/catalog/plant_catalogue.h"
#include "energymod/catalog/product_catalogue.h"
#include "energymod/hub/plant_files.h"
#include "energymod/pages/building/container.h"
#include "energymod/pages/building/facade_page.h"
#include "energymod/pages/plant/frame/plant_container.h"
#include "energymod/reports/driver/print_selection.h"

namespace energymod {
namespace {

void addBuildingPages(Features& features) {
    features.containers[PageKind::CEVUC4108] = makePage<CEVUC4108>;
    // Listed for its size alone; which page the data pane shows is decided by the containers map.
    features.roomyPages.push_back(makePage<CEVUC4108Fassade>);
}

void addPlantPages(Features& features) {
    features.containers[PageKind::CEVUC4701] = makePage<CEVUC4701>;
}

// The print command is registered before the catalogues, so it comes first in the command list.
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
    using Menu = Command::Menu;
    // The kind None names no definition tab, so the jump sets only the tab of the plant page and
    // the strand. Without a variant there is no plant page to go to, and the catalogue opens by
    // itself.
    features.commands.push_back(
        {Menu::Catalogues,
         {.name = "Anlage", .caption = "&Anlagenkatalog...", .tip = "Anlagenkatalog", .formerNames = {"tAnlage"}},
         [](CData_t_& data) {
             // The plant page stands behind the catalogue, so that a plant taken shows at once.
             if (!data.Variante()->isEmpty())
                 data.GotoAnlageDef(plant::PlantKind::None);
             frmKatalog::InitForm(data);
         }});
    features.commands.push_back({Menu::Catalogues,
                                 {.name = "HerstKat",
                                  .caption = "&Herstellerkatalog...",
                                  .tip = "Herstellerkatalog",
                                  .formerNames = {"tHerstKat"}},
                                 [](CData_t_& data) { frmHerstKat::InitForm(data); }});
    features.commands.push_back({Menu::Catalogues,
                                 {.name = "tAnlagenbild", .caption = "Anlagen&bild...", .tip = "Anlagenbild"},
                                 [](CData_t_& data) { addPicToAnlage(data, false); }});
    // Makers first, as plants may name their products.
    features.waitingImports.push_back(ImportNeueHersteller);
    // Appended second on purpose, since the imports run in the order of this vector.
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
