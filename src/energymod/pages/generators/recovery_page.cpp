// What the page of the heat recovery of a ventilation strand shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/heat_recovery.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

// Builds the heat recovery page as plain data: two groups of lines, each tied to a member of
// C4701WRG. Lines made with bound can write to the generator, those made with shownOnly have no
// way back into it, so the corrected factor, the heat gain, the degree hours and the auxiliary
// energy are results to read. Editing is ruled line by line: the uncorrected factor and both check
// boxes are always open, the limit temperature follows manualOnly. The kind passed in is ignored,
// as the page is the same for each value of it.
Layout<C4701WRG> recoveryLayout(GeneratorKind) {
    using W = C4701WRG;
    // The outer list is filled by position, so its first three entries and the groups must keep
    // the order in which Layout declares them, while a Line is filled by name. Whatever a line
    // leaves out keeps its default. The uncorrected factor is a fraction from 0.6 to 1, so 80
    // percent is entered as 0.8. The limit temperature goes through setTGrenz instead of straight
    // into the field; binding only the field would bypass that setter.
    return {
        "CEVUC4701ErzWRG",
        nullptr,
        false,
        {{"Wärmeübertrager",
          {{.name = "zqEtaWRG",
            .caption = "Nutzungsfaktor unkorrigiert",
            .settings = {.decimals = 2, .min = 0.6, .max = 1, .maxChars = 5},
            .value = bound<W>(&W::EtaWRGunkorr),
            .open = always,
            .help = fixedHelp(lines({"Wärmebereitstellungsgrad des Lüftungsgerätes nach Hersteller",
                                     "oder Tabelle 5.2-5 - Seite 61 DIN V 4701-10:2001-02"}))},
           {.name = "zqEtaWRGkorr",
            .caption = "Nutzungsfaktor korrigiert",
            .settings = {.decimals = 2, .maxChars = 5},
            .value = shownOnly<W>(&W::EtaWRG),
            .help = fixedHelp(lines({"Wenn die Bestimmung des Wärmebereitstellungsgrades ohne die Berücksichtigung",
                                     "der DIBt-Kriterien (vgl. Kapitel 5.2.3.1.1 Seite 58  DIN V 4701-10:2001-02) ",
                                     "erfolgen, so ist der so bestimmte Wert nach Gleichung 5.2.3-2 zu korrigieren"}))},
           {.name = "zqQh",
            .caption = "flächenbezogene Jahres-Heizarbeit",
            .settings = perArea,
            .value = shownOnly<W>(&W::qgWE),
            .help = fixedHelp(lines({"flächenbezogener Lüftungswärmegewinn durch den Wärmeübertrager",
                                     "nach Gl. 5.2.3-1 - Seite 58 DIN V 4701-10:2001-02 "}))},
           check<W>("zqcbDIBt", "DIBt-Kriterien bei Ermittlung des Nutzungsfaktors berücksichtigt", bound<W>(&W::bDIBT),
                    always)}},
         {"Luftvorwärmung",
          {check<W>("zqcbFrost", "Frostschutzbetrieb durch elektrische Vorwärmung", bound<W>(&W::bVorw), always),
           {.name = "zqFGTVorw",
            .caption = "Gradtagzahl Luftvorwärmung",
            .settings = {.unit = "kKh/a", .decimals = 2, .maxChars = 6},
            .value = shownOnly<W>(&W::FGTVorw),
            .help = fixedHelp(
                lines({"Gradtagzahl der Luftvorwärmung nach Tabelle 5.2-4", "Seite 61 DIN V 4701-10:2001-02 "}))},
           {.name = "zqtGrenz",
            .caption = "tGrenz",
            .settings = celsius(1, -10, 2, 4),
            .value = bound<W>(&W::tGrenz, &W::setTGrenz),
            .open = manualOnly,
            .help = fixedHelp(lines({"Als Grenz-Außentemperatur gilt die mittlere Temperatur",
                                     "zwischen Ein- und Ausschalttemperatur des Frostschutzbetriebes.",
                                     "(vgl. Seite 61 DIN V 4701-10:2001-02) "}))},
           {.name = "zqHilfFrost",
            .caption = "flächenbezogener Hilfsenergiebedarf",
            .settings = perArea,
            .value = shownOnly<W>(&W::qVorw),
            .help = fixedHelp(lines({"flächenbezogener Hilfsenergiebedarf zur Luftvorwärmung (Frostschutzbetrieb)",
                                     "nach Gl. 5.2.3-6 Seite 60 DIN V 4701-10:2001-02."}))}}}}};
}

}  // namespace energymod::generators
