// What the page of a boiler shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/boiler.h"
#include "energymod/plant/strand/strand.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

// One description serves every kind passed in, so the parameter has no name. Nothing is evaluated
// here: the rules and bindings are stored and asked later with the state and boiler of that
// moment. Boiler type and, for heating, location are plain choices; the type is closed under a
// catalogue product, while the location stays open. The other lines of the first group each have a
// box that makes the value the user's. For the full-load efficiency that box is closed to heating
// by its own `open` rule, whereas the part-load efficiency is shown for heating alone.
Layout<C4701Kessel> boilerLayout(GeneratorKind) {
    using K = C4701Kessel;
    // Shows the return temperature, which goes with the 30% efficiency, for condensing boilers in
    // heating only; the same boiler in a hot water plant does not get the line. The state holds a
    // pointer to the general generator, which may be null or of another class. `dynamic_cast`
    // gives null in both cases, so the rule then answers no instead of reading `Typ`. As it reads
    // the type at each call, a changed boiler type counts the next time the rule is asked.
    const auto condensingHeating = [](const State& s) {
        const auto* boiler = dynamic_cast<const K*>(s.generator);
        return heating(s) && boiler && boiler->Typ == BoilerType::Condensing;
    };
    // The members are given by position: page, product group, `names`, groups, tips, `follows`; a
    // new member of `Layout` among these would shift the rest. In `byPlant` the text for hot water
    // comes first, then the one for heating. `box` is set only where the usual name does not fit:
    // `zqLeistung` would give `zqcbLeistung`, but its box is `zqcbQn`, while `zqEta` gives
    // `zqcbEta` by itself. `productMissing` leaves figures empty that would read 0 when the
    // catalogue lacks the product. The lines under "Ergebnisse" have no flag and thus no box.
    return {
        "CEVUC4701ErzKessel",
        "Kessel",
        false,
        {{"Kessel",
          {choice<K>("zqKesselTyp", "Kesseltyp", bound<K>(&K::Typ), listOf(FillEnumColKesselTyp)),
           choice<K>("zqStandort", "Kessel-Aufstellort", bound<K>(&K::H_Aufstellort), locations(), always, heating),
           {.name = "zqLeistung",
            .caption = "Kessel-Nennleistung",
            .settings = {.unit = "kW", .decimals = 1, .min = 0, .maxChars = 6},
            .value = bound<K>(&K::qn),
            .flag = bound<K>(&K::bQn),
            .box = "zqcbQn",
            .unknown = productMissing,
            .help = byPlant(
                "Kessel-Nennwärmeleistung nach Hersteller oder \r\nGl. 5.1.4-24 Seite 50 DIN V 4701-10:2001-02",
                "Kessel-Nennwärmeleistung nach Hersteller oder \r\nGl. 5.3.4.2-14 - Seite 76 DIN V 4701-10:2001-02")},
           {.name = "zqEta",
            .caption = "Wirkungsgrad des Kessels",
            .settings = percent,
            .value = bound<K>(&K::Eta100, &K::setEta100),
            .flag = bound<K>(&K::bEta100),
            .open = [](const State& s) { return !heating(s); },
            .unknown = productMissing,
            .help = byPlant(
                "Nennleistungs-Wirkungsgrad nach Hersteller oder \r\nGl. 5.1.4-21 bis Gl. 5.1.4-23 - Seite 50 DIN V "
                "4701-10:2001-02",
                "Kesselwirkungsgrad nach Gl. 5.3.4.2-3 bzw.\r\nGl. 5.3.4.2-4 - Seite 75 DIN V 4701-10:2001-02"),
            .boxTip = false},
           {.name = "zqqb70",
            .caption = "Bereitschaftswärmeverlust bei mittlerer Kesseltemperatur von 70°C",
            .settings = {.decimals = 4, .min = 0, .max = 1, .maxChars = 6},
            .value = bound<K>(&K::qb70, &K::setQb70),
            .flag = bound<K>(&K::bqb70),
            .unknown = productMissing,
            .help = byPlant(
                "Bereitschafts-Wärmeverlust des Kessels bei\r\neiner mittleren Kesseltemperatur von 70°C \r\nnach "
                "Hersteller oder Gl. 5.1.4-25 bis Gl. 5.1.4-27\r\nSeite 50 DIN V 4701-10:2001-02",
                "Bereitschafts-Wärmeverlust des Kessels bei\r\neiner mittleren Kesseltemperatur von 70°C \r\nnach "
                "Hersteller oder Gl. 5.3.4.2-15 bis Gl. 5.3.4.2-16\r\nSeite 76 DIN V 4701-10:2001-02")},
           {.name = "zqqelek",
            .caption = "elektr. Leistungsaufnahme",
            .settings = {.unit = "kW", .decimals = 4, .min = 0, .maxChars = 5},
            .value = bound<K>(&K::PHE, &K::setPHE),
            .flag = bound<K>(&K::bPHe),
            .box = "zqcbPHe",
            .unknown = productMissing,
            .help = byPlant("Elektrische Leistungsaufnahme des Kessels nach Hersteller\r\noder Gl. 5.1.4-29 - Seite 51 "
                            "DIN V 4701-10:2001-02",
                            "Elektrische Leistungsaufnahme des Kessels nach Hersteller \r\noder Gl. 5.3.4.2-18 - Seite "
                            "77 DIN V 4701-10:2001-02")},
           {.name = "zqEta30",
            .caption = "Wirkungsgrad bei 30%-Teillast",
            .settings = percent,
            .value = bound<K>(&K::Eta30, &K::setEta30),
            .flag = bound<K>(&K::bEta30),
            .shown = heating,
            .unknown = productMissing,
            .help = byPlant("Wirkungsgrad des Kessels bei 30%-Teillast nach Hersteller\r\noder Gl. 5.3.4.2-10 bis Gl. "
                            "5.3.4.2-13\r\nSeite 76 DIN V 4701-10:2001-02",
                            "Wirkungsgrad des Kessels bei 30%-Teillast nach Hersteller\r\noder Gl. 5.3.4.2-10 bis Gl. "
                            "5.3.4.2-13\r\nSeite 76 DIN V 4701-10:2001-02")},
           {.name = "zqtm30",
            .caption = "Rücklauftemperatur bei 30%-Teillastwirkungsgrad",
            .settings = celsius(1, 0, 100),
            .value = bound<K>(&K::H_t30),
            .flag = bound<K>(&K::btm30),
            .shown = condensingHeating,
            .unknown = productMissing,
            .help = byPlant("mittlere Rücklauftemperatur bei der Messung\r\ndes 30%-Teillastwirkungsgrades nach "
                            "Hersteller oder\r\nRandbedingungen für Standardwerte Seite 76 DIN V 4701-10:2001-02",
                            "mittlere Rücklauftemperatur bei der Messung\r\ndes 30%-Teillastwirkungsgrades nach "
                            "Hersteller oder\r\nRandbedingungen für Standardwerte Seite 76 DIN V 4701-10:2001-02")}}},
         {"Ergebnisse",
          {{.name = "zqqB",
            .caption = "Bereitschaftswärmeverlust bei Kesseltemperatur",
            .settings = {.decimals = 4, .min = 0, .maxChars = 6},
            .value = shownOnly<K>(&K::qb),
            .unknown = productMissing,
            .help = byPlant("Bereitschaftsverlust des Kessels nach \r\nGl. 5.1.4-18 - Seite 49 DIN V 4701-10:2001-02",
                            "Bereitschaftsverlust des Kessels nach\r\nGl. 5.3.4.2-8 - Seite 76 DIN V 4701-10:2001-02")},
           {.name = "zqPhi",
            .caption = "Belastungsgrad des Kessels",
            .settings = {.decimals = 5, .min = 0, .maxChars = 7},
            .value = shownOnly<K>(&K::Phi),
            .unknown = productMissing,
            .help = byPlant("Belastungsgrad des Kessels nach \r\nGl. 5.1.4-18 - Seite 49 DIN V 4701-10:2001-02",
                            "Belastungsgrad des Kessels nach Gl. 5.3.4.2-7\r\nSeite 75 DIN V 4701-10:2001-02")}}}},
        {{"zqHersteller", "Name des Kesselherstellers"},
         {"zqHerstellerTyp", "Bezeichnung des Kesseltyps"},
         {"zqKesselTyp", "Um welchen Kesseltyp es sich handelt"},
         {"zqStandort", "Legen Sie den Standort des Kessels fest"}},
        [](K& boiler, const QString&, const State& state, bool) {
            // The product of one plant's boiler is offered to the other plant's boiler, which takes it while it has
            // none of its own; in the same step, so that the figures count it at once.
            if (!boiler.Strang || boiler.KeyProdHerst.trimmed().isEmpty() ||
                !isOneOf(state.plant, PlantKind::HotWater, PlantKind::Heating))
                return;
            // Copies the product key alone, not the boiler's figures. By now the boiler has a
            // strand, its key is more than blanks, and the plant is hot water or heating.
            const ProductKey key = boiler;
            // Picks the opposite plant: a heating boiler offers its key to hot water, a hot water
            // boiler to heating. The two-way choice depends on the check above, as any third plant
            // would fall into the second branch and offer its key to heating. The control's name
            // is not looked at, so the offer is repeated after a change to any control, not just
            // to the product.
            boiler.Strang->setHerKesselKey(state.plant == PlantKind::Heating ? PlantKind::HotWater : PlantKind::Heating,
                                           key);
        }};
}

}  // namespace energymod::generators
