// What the page of a solar plant for hot water shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/solar.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

// Builds the page of the solar plant from small local builders that keep lines of one sort alike.
// Planned values pair a number with a flag for the planner's own input, pump values do the same
// with a numeric flag, and yields come from const methods without a way to write them. Whether a
// value belongs to the site or to the product decides how it reacts to a catalogue choice. The
// builders capture by value, because the rules and accessors they make live on in the returned
// layout.
Layout<C4701Solar> solarLayout(GeneratorKind) {
    using S = C4701Solar;
    constexpr const char* clause = "Tabelle 5.1-10 Seite 48 DIN V 4701-10:2001-02";
    // The planner's values of the site may replace the standard's also under a product; those of the collector not.
    const auto line = [](QString name, QString caption, Settings settings, float S::*value, bool S::*flag,
                         bool ofSite) {
        // One argument sets all three rules, so they cannot drift apart. The collector area passes
        // true: its value is always open, its box follows manualOrCatalogue and it is never marked
        // unknown. The conversion factor passes false: its value follows notCatalogue, its box
        // manualOnly, and it counts as unknown while the product is missing. Moving a value
        // between the two sorts therefore means changing just this argument.
        return Line<S>{.name = std::move(name),
                       .caption = std::move(caption),
                       .settings = std::move(settings),
                       .value = bound<S>(value),
                       .flag = bound<S>(flag),
                       // A product fixes the collector but not the site: those boxes answer to the basis alone.
                       .open = ofSite ? Rule(always) : Rule(notCatalogue),
                       .boxOpen = ofSite ? manualOrCatalogue : manualOnly,
                       // What the collector's product gives is not known while the product is not found.
                       .unknown = ofSite ? Rule() : Rule(productMissing)};
    };
    // The pump's flags are numbers in the model, of which -1 means the planner's value.
    const auto pumpLine = [line](QString name, QString caption, Settings settings, float S::*value, float S::*flag,
                                 bool ofSite) {
        // A float member does not fit the bool member pointer that line expects, so null is passed
        // and the flag built from it is replaced before the result is returned. Value, settings
        // and rules stay as line made them.
        Line<S> made = line(std::move(name), std::move(caption), std::move(settings), value, nullptr, ofSite);
        // Reading leaves the meaning of the stored number to pumpGiven; writing knows two numbers
        // only. Ticking the box for the pump's power stores -1 in bPumpeP, clearing it stores 0,
        // and whatever number stood there before is lost.
        made.flag = bound<S>([flag](const S& solar) { return S::pumpGiven(solar.*flag); },
                             [flag](S& solar, bool given) { solar.*flag = given ? -1.F : 0.F; });
        return made;
    };
    // The citation goes on a line of its own after the given text, so that text should end where
    // the source can follow, as in "nach Hersteller oder".
    const auto help = [clause](const QString& first) { return first + "\r\n" + clause; };
    const auto pumpHelp = [](const QString& first) {
        return first + "\r\nRandbedingungen für die Standardwerte Seite 55 DIN V 4701-10:2001-02";
    };
    // Takes a const method instead of a field and sets neither flag nor opening rule. Both yields
    // depend on the collector, hence they too are unknown while its product is missing.
    const auto result = [](QString name, QString caption, float (S::*value)() const, QString tip) {
        return Line<S>{.name = std::move(name),
                       .caption = std::move(caption),
                       .settings = {.unit = "kWh/a", .decimals = 0, .maxChars = 5, .toolTip = std::move(tip)},
                       .value = shownOnly<S>(value),
                       .unknown = productMissing};
    };
    // The entry zqSolTyp occurs twice, as a choice in the first group and again in the closing
    // list of texts, so both must be renamed together. The pump's two lines differ in sort: its
    // power goes with the product, its running time with the site. That time ends at 8760 h/a,
    // which is 365 days of 24 hours.
    Layout<S> layout{
        "CEVUC4701ErzSolar",
        "Solaranlagen",
        false,
        {{"Kollektor",
          {choice<S>("zqSolTyp", "Kollektor", bound<S>(&S::Typ), listOf(FillEnumColKollektorTyp), manualOnly),
           line("zqFläche", "Kollektorfläche",
                {.unit = "m²",
                 .decimals = 1,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("Kollektorfläche (Apertur) nach Planung oder ")},
                &S::Ac, &S::bAc, true),
           line("zqLänge", "Rohrleitungslänge Solarkreis",
                {.unit = "m",
                 .decimals = 1,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("Länge der gesamten Rohrleitungen des Solarkreises nach Planung oder ")},
                &S::Lsol, &S::bLsol, true)}},
         {"Ausrichtung",
          {line("zqNeigung", "Neigung",
                {.unit = "°",
                 .decimals = 1,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("Neigung des Kollektorfeldes nach Planung oder")},
                &S::Neigung, &S::bNeigung, true),
           line("zqAbweichung", "Abweichung von Süden",
                // East and west of south alike, so negative angles are fine.
                {.unit = "°",
                 .decimals = 1,
                 .maxChars = 5,
                 .toolTip = help("Winkel der Abweichung von der Südausrichtung nach Planung oder")},
                &S::Ausrichtung, &S::bAusrichtung, true),
           line("zqEinstrKorrekt", "Einstrahlwinkelkorrektur",
                {.decimals = 2,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("Einstrahlwinkelkorrektur bei Theta=50° nach Hersteller oder ")},
                &S::IAM50, &S::bIAM50, false)}},
         {"Kennwerte",
          {line("zqKonvFaktor", "Konversionsfaktor",
                {.decimals = 3, .min = 0, .maxChars = 6, .toolTip = help("Konversionsfaktor nach Hersteller oder ")},
                &S::Eta0, &S::bEta0, false),
           line("zqCP", "effektive Wärmekapazität",
                {.unit = "kJ/m²K",
                 .decimals = 1,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("effektive Wärmekapazität nach Hersteller oder ")},
                &S::C, &S::bC, false),
           line("zqk1", "Wärmedurchgangskoeffizient k1",
                {.unit = "W/m²K",
                 .decimals = 3,
                 .min = 0,
                 .maxChars = 5,
                 .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                &S::k1, &S::bk1, false),
           line("zqk2", "Wärmedurchgangskoeffizient k2",
                {.unit = "W/m²K",
                 .decimals = 4,
                 .min = 0,
                 .maxChars = 6,
                 .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                &S::k2, &S::bk2, false)}},
         {"Ertrag",
          {result("zqErtrag", "Jahres-Wärmeertrag", &S::Qsys,
                  "Systemertrag der Referenz-Solaranlage nach \r\n"
                  "Gl. 5.1.4-3 oder Gl.5.1.4-4 Seite 45 DIN V 4701-10:2001-02"),
           result("zqEnergieErtrag", "Jahres-Energieertrag", &S::Qsol,
                  "Energieertrag der Solaranlage nach \r\nGl. 5.1.4-2 Seite 45 DIN V 4701-10:2001-02")}},
         {"Solarpumpe",
          {pumpLine("zqLeistung", "Leistung der Pumpe",
                    {.unit = "W",
                     .decimals = 0,
                     .min = 0,
                     .maxChars = 4,
                     .toolTip = pumpHelp("Nennleistungaufnahme der Solarpumpe nach Auslegung oder")},
                    &S::PumpeP, &S::bPumpeP, false),
           pumpLine("zqLaufzeit", "Laufzeit der Pumpe",
                    {.unit = "h/a",
                     .decimals = 0,
                     .min = 0,
                     .max = 8760,
                     .maxChars = 6,
                     .toolTip = pumpHelp("Betriebsdauer der Solarpumpe nach ")},
                    &S::Pumpet, &S::bPumpet, true)}}},
        {{"zqHersteller", "Name des Solaranlagenherstellers"},
         {"zqHerstellerTyp", "Bezeichnung der Solaranlagentyps"},
         {"zqSolTyp", "Welcher Kollektortyp wird verwendet"}}};
    // Set by name, since the place after the texts in the positional list belongs to another
    // member. The second name of each pair must match a line above: zqFlaeche leads to zqFläche,
    // so renaming that line means changing the pair as well.
    layout.formerNames = {{"zqFlaeche", "zqFläche"}, {"zqLaenge", "zqLänge"}};
    return layout;
}

}  // namespace energymod::generators
