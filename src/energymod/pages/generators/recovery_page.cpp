// What the page of the heat recovery of a ventilation strand shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heat_recovery.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701WRG> recoveryLayout(GeneratorKind) {
    using W = C4701WRG;
    return {
        "CEVUC4701ErzWRG",
        nullptr,
        false,
        {{"Wärmerückgewinnung",
          {{.name = "zqEtaWRG",
            .caption = "Nutzungsfaktor unkorrigiert",
            .settings = {.decimals = 2,
                         .min = 0.6,
                         .max = 1,
                         .maxChars = 5,
                         .toolTip = "Wärmebereitstellungsgrad des Lüftungsgerätes nach Hersteller oder Tabelle 5.2-5"},
            .value = bound<W>(&W::EtaWRGunkorr),
            .open = always},
           check<W>("zqcbDIBt", "DIBt-Kriterien bei Ermittlung des Nutzungsfaktors berücksichtigt", bound<W>(&W::bDIBT),
                    always),
           check<W>("zqcbFrost", "Frostschutzbetrieb durch elektrische Vorwärmung", bound<W>(&W::bVorw), always),
           {.name = "zqtGrenz",
            .caption = "Grenz-Außentemperatur",
            .settings = celsius(1, -10, 2),
            .value = bound<W>(&W::tGrenz, &W::setTGrenz),
            .open = manualOnly}}},
         {"Ergebnisse",
          {{.name = "zqEtaWRGkorr",
            .caption = "Nutzungsfaktor korrigiert",
            .settings = {.decimals = 2, .maxChars = 5},
            .value = shownOnly<W>(&W::EtaWRG)},
           {.name = "zqQh",
            .caption = "flächenbezogene Jahres-Heizarbeit",
            .settings = perArea,
            .value = shownOnly<W>(&W::qgWE)},
           {.name = "zqFGTVorw",
            .caption = "Gradtagzahl Luftvorwärmung",
            .settings = {.unit = "kKh/a", .decimals = 2, .maxChars = 6},
            .value = shownOnly<W>(&W::FGTVorw)},
           {.name = "zqHilfFrost",
            .caption = "flächenbezogener Hilfsenergiebedarf",
            .settings = perArea,
            .value = shownOnly<W>(&W::qVorw)}}}}};
}

}  // namespace energymod::generators
