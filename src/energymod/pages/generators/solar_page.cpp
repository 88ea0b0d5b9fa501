// What the page of a solar plant for hot water shows.
#include "energymod/pages/generators/generator_layout.h"
#include "energymod/plant/generators/solar.h"

namespace energymod::generators {

using namespace plant;
using enum GeneratorKind;
using Settings = uikit::Settings;

Layout<C4701Solar> solarLayout(GeneratorKind) {
    using S = C4701Solar;
    constexpr const char* clause = "Tabelle 5.1-10 Seite 48 DIN V 4701-10:2001-02";
    // The planner's values of the site may replace the standard's also under a product; those of the collector not.
    const auto line = [](QString name, QString caption, Settings settings, float S::*value, bool S::*flag,
                         bool ofSite) {
        return Line<S>{.name = std::move(name),
                       .caption = std::move(caption),
                       .settings = std::move(settings),
                       .value = bound<S>(value),
                       .flag = bound<S>(flag),
                       .boxOpen = ofSite ? manualOrCatalogue : manualOnly};
    };
    const auto help = [clause](const QString& first) { return first + "\r\n" + clause; };
    const auto pumpHelp = [](const QString& first) {
        return first + "\r\nRandbedingungen für die Standardwerte Seite 55 DIN V 4701-10:2001-02";
    };
    return {"CEVUC4701ErzSolar",
            "Solaranlagen",
            false,
            {{"Kollektor",
              {choice<S>("zqSolTyp", "Kollektortyp", bound<S>(&S::Typ), listOf(FillEnumColKollektorTyp), manualOnly),
               line("zqFlaeche", "Kollektorfläche (Apertur)",
                    {.unit = "m²",
                     .decimals = 2,
                     .min = 0,
                     .maxChars = 6,
                     .toolTip = help("Kollektorfläche (Apertur) nach Planung oder ")},
                    &S::Ac, &S::bAc, true),
               line("zqKonvFaktor", "Konversionsfaktor",
                    {.decimals = 3,
                     .min = 0,
                     .max = 1,
                     .maxChars = 5,
                     .toolTip = help("Konversionsfaktor nach Hersteller oder ")},
                    &S::Eta0, &S::bEta0, false),
               line("zqk1", "Wärmedurchgangskoeffizient k1",
                    {.unit = "W/(m²K)",
                     .decimals = 3,
                     .maxChars = 6,
                     .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                    &S::k1, &S::bk1, false),
               line("zqk2", "Wärmedurchgangskoeffizient k2",
                    {.unit = "W/(m²K²)",
                     .decimals = 4,
                     .maxChars = 6,
                     .toolTip = help("Wärmedurchgangskoeffizient nach Hersteller oder ")},
                    &S::k2, &S::bk2, false),
               line("zqCP", "effektive Wärmekapazität",
                    {.unit = "kJ/(m²K)",
                     .decimals = 1,
                     .maxChars = 6,
                     .toolTip = help("effektive Wärmekapazität nach Hersteller oder ")},
                    &S::C, &S::bC, false),
               line("zqEinstrKorrekt", "Einstrahlwinkelkorrektur bei 50°",
                    {.decimals = 3,
                     .maxChars = 5,
                     .toolTip = help("Einstrahlwinkelkorrektur bei Theta=50° nach Hersteller oder ")},
                    &S::IAM50, &S::bIAM50, false),
               line("zqNeigung", "Neigung",
                    {.unit = "°",
                     .decimals = 0,
                     .min = 0,
                     .max = 90,
                     .maxChars = 3,
                     .toolTip = help("Neigung des Kollektorfeldes nach Planung oder")},
                    &S::Neigung, &S::bNeigung, true),
               line("zqAbweichung", "Abweichung von Süd",
                    {.unit = "°",
                     .decimals = 0,
                     .min = -180,
                     .max = 180,
                     .maxChars = 4,
                     .toolTip = help("Winkel der Abweichung von der Südausrichtung nach Planung oder")},
                    &S::Ausrichtung, &S::bAusrichtung, true)}},
             {"Solarkreis",
              {line("zqLaenge", "Länge der Rohrleitungen",
                    {.unit = "m",
                     .decimals = 1,
                     .min = 0,
                     .maxChars = 5,
                     .toolTip = help("Länge der gesamten Rohrleitungen des Solarkreises nach Planung oder ")},
                    &S::Lsol, &S::bLsol, true),
               line("zqLeistung", "Leistung der Solarpumpe",
                    {.unit = "W",
                     .decimals = 0,
                     .min = 0,
                     .maxChars = 5,
                     .toolTip = pumpHelp("Nennleistungaufnahme der Solarpumpe nach Auslegung oder")},
                    &S::PumpeP, &S::bPumpeP, false),
               line("zqLaufzeit", "Laufzeit der Solarpumpe",
                    {.unit = "h/a",
                     .decimals = 0,
                     .min = 0,
                     .max = 8760,
                     .maxChars = 5,
                     .toolTip = pumpHelp("Betriebsdauer der Solarpumpe nach ")},
                    &S::Pumpet, &S::bPumpet, true)}},
             {"Ergebnisse",
              {{.name = "zqErtrag",
                .caption = "Systemertrag der Referenz-Solaranlage",
                .settings = {.unit = "kWh/a",
                             .decimals = 0,
                             .maxChars = 7,
                             .toolTip = "Systemertrag der Referenz-Solaranlage nach \r\n"
                                        "Gl. 5.1.4-3 oder Gl.5.1.4-4 Seite 45 DIN V 4701-10:2001-02"},
                .value = shownOnly<S>(&S::Qsys)},
               {.name = "zqEnergieErtrag",
                .caption = "Energieertrag der Solaranlage",
                .settings = {.unit = "kWh/a",
                             .decimals = 0,
                             .maxChars = 7,
                             .toolTip = "Energieertrag der Solaranlage nach \r\n"
                                        "Gl. 5.1.4-2 Seite 45 DIN V 4701-10:2001-02"},
                .value = shownOnly<S>(&S::Qsol)}}}}};
}

}  // namespace energymod::generators
