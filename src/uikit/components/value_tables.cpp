/*
 * Builds the fixed tables that the value helps display, each as a title, columns and rows. Cells
 * are matched to columns by position, and a row with a single cell is a heading, so the number and
 * order of cells in a row carry meaning. The functions return new objects, so what a user types
 * over in a dialog does not alter the standard values. Small helpers build the recurring columns;
 * standardValues() maps the enum to a table, while the two tables with several results per row
 * have functions of their own.
 */
#include "uikit/components/value_tables.h"

namespace uikit {

namespace {

using Col = GridColumn;

/// The names of the rows are there to be read: a key typed on one would overwrite it on screen, and it is never
/// taken. Only the values may be typed over before they are taken.
Col rowName(const QString& caption, const QString& field, int width) {
    return Col::text(caption, {.field = field, .locked = true, .width = width});
}

Col description(const QString& caption = "Beschreibung") {
    // The caption can differ from table to table, but the field name stays the same.
    return rowName(caption, "Beschreibung", 400);
}

Col value(const QString& caption, const QString& field, int decimals, datalink::DisplayUnit unit = {}) {
    // Value columns are fixed and not locked: the dialog widens fixed columns by half, and the
    // user may type over them.
    return Col::number(caption, {.field = field, .unit = std::move(unit), .decimals = decimals, .width = 70}).fixed();
}

std::vector<Col> permeabilityColumns(const QString& name, const QString& unit) {
    // The name serves as both caption and field. Three decimals are needed for entries such as
    // 0.015 and 0.045, which two decimals would round. The value has to stay in the last column,
    // since chooseValue() reads it there.
    return {rowName("Typ", "Typ", 330), rowName("Ausführung", "Ausfuehrung", 170), value(name, name, 3, unit)};
}

StandardValues glazingFactors() {
    // The factors are fractions, not percentages, and go above 1: single glazing has 1.1, double
    // glazing 1.0.
    return {"Verglasung",
            {description(), value("Durchlaßfaktor b", "GLFaktor", 2)},
            {{"Einfachglas", 1.1},
             {"Zweifachglas", 1.0},
             {"Dreifachglas", 0.9},
             {"Absorptionsglas einfach", 0.75},
             {"Absorptionsglas (außen Absorption, innen Tafelglas)", 0.65},
             {"Vorgehängte Absorptionsscheibe", 0.5},
             {"Reflexionsglas einfach", 0.65},
             {"Reflexionsglas doppel, Metalloxid", 0.55},
             {"Reflexionsglas doppel, Edelmetall (z.B. Gold)", 0.45}}};
}

StandardValues sunProtectionFactors() {
    // The headings at rows 0, 4 and 7 tell apart rows with the same text: "Jalousie,
    // Öffnungswinkel 45°" is 0.15 under "Außen" and 0.7 under "Innen". A row that is moved to
    // another group changes its meaning, though its text stays the same.
    return {"Sonnenschutz",
            {description(), value("Durchlaßfaktor b", "SchFaktor", 2)},
            {{"Außen"},
             {"Jalousie, Öffnungswinkel 45°", 0.15},
             {"Stoffmarkise, oben und seitlich ventiliert", 0.3},
             {"Stoffmarkise, oben und seitlich anliegend", 0.4},
             {"Zwischen den Scheiben"},
             {"Jalousie, Öffnungswinkel 45° mit unbelüftetem Zwischenraum", 0.5},
             {"Jalousie, Öffnungswinkel 45° bei belüftetem Zwischenraum ca.", 0.3},
             {"Innen"},
             {"Jalousie, Öffnungswinkel 45°", 0.7},
             {"Vorhänge hell", 0.5},
             {"Kunststofffolien absorbierend", 0.7},
             {"Kunststofffolien metallisch reflektierend", 0.35}}};
}

StandardValues sunProtectionConvection() {
    // The shares are whole percentages, so 9 means 9 % and not 0.09; a caller that needs a
    // fraction has to divide. The headings are at rows 0, 2 and 4, and the same blind has 9 under
    // "Außen" and 90 under "Innen".
    return {"Sonnenschutz",
            {description(), value("konvektiv-/3Anteil", "KonvAnt", 1, "%")},
            {{"Außen"},
             {"Jalousie, Öffnungswinkel 45°", 9},
             {"Zwischen den Scheiben"},
             {"Jalousie, Öffnungswinkel 45° mit unbelüftetem Zwischenraum", 85},
             {"Innen"},
             {"Jalousie, Öffnungswinkel 45°", 90},
             {"Gardinen", 60}}};
}

StandardValues glazingConvection() {
    // Has the same value column as the table for sun protection, in percent as well, but no
    // headings, so that each row can be taken, the first one included.
    return {"Verglasung",
            {description(), value("konvektiv-/3Anteil", "KonvAnt", 1, "%")},
            {{"Einfachglas", 5},
             {"Zweifachglas", 9},
             {"Dreifachglas", 12},
             {"Reflexionsglas Doppelscheibe", 29},
             {"Reflexionsglas Zweischeibe + 1 Scheibe", 34},
             {"Isolierscheibe Zweischeibe", 9},
             {"Isolierscheibe Zweischeibe + 1 Scheibe", 12},
             {"Isolierscheibe Dreischeibe", 12},
             {"Zweischeibe außen wärmeabsorb.", 15},
             {"Dreischeibe außen wärmeabsorb.", 18}}};
}

StandardValues frameShares() {
    const auto share = [](const QString& caption, const QString& field) {
        // Unlike the columns made by value(), these are not fixed, so the dialog counts their 90
        // as it stands and does not widen it.
        return Col::number(caption, {.field = field, .unit = "%", .width = 90});
    };
    // The members are named because note is left out between rows and byCell. With byCell set, the
    // column under the cursor decides the result, the first column cannot be taken and typing is
    // refused.
    return {.title = "Richtwerte für Rahmenanteil",
            .columns = {Col::number("Fensterbauart/3Maueröffnungsmaß",
                                    {.field = "MauerMass", .unit = datalink::Unit::Area, .decimals = 1, .locked = true})
                            .fixed(),
                        share("Holz-/3fenster", "Holzfenster"), share("Holzdoppel-/3fenster", "HolzDoppFenster"),
                        share("Strahl-/3fenster", "Strahlfenster"), share("Schaufenster/3Oberseite", "Schaufenster"),
                        share("/3Balkontür", "Balkontuer")},
            .rows = {{0.5, 53, 64, 44, 10, 50},
                     {1.0, 42, 52, 23, 10, 50},
                     {1.5, 37, 45, 17, 10, 50},
                     {2.0, 33, 40, 14, 10, 50},
                     {2.5, 31, 38, 13, 10, 50},
                     {3.0, 29, 35, 12, 10, 50},
                     {4.0, 28, 32, 10, 10, 50},
                     {5.0, 27, 31, 10, 10, 50},
                     {6.0, 26, 30, 10, 10, 50},
                     {8.0, 25, 29, 10, 10, 50}},
            .byCell = true};
}

StandardValues jointPermeabilities() {
    return {"Fugendurchlaßkoeffizienten (aF)",
            permeabilityColumns("aF", "m³/h*m*Pa(2/3)"),
            {{"Fenster zu öffnen", "Gruppe B, C, D", 0.3},
             {"Fenster zu öffnen", "Gruppe A", 0.6},
             {"Fenster nicht zu öffnen", "", 0.1},
             {"Dreh- und Schiebetüren", "dicht", 1.0},
             {"Dreh- und Schiebetüren", "normal", 2.0},
             {"Pendeltüren", "", 20},
             {"Karusseltüren", "", 30},
             {"Innentüren dicht", "mit Schwelle", 3.0},
             {"Innentüren normal", "ohne Schwelle", 9.0}}};
}

StandardValues shutterBoxPermeabilities() {
    return {"Fugendurchlaßkoeffizienten Rolladen (aK)",
            permeabilityColumns("aK", "m³h*mPa(2/3)"),
            {{"Kasten innenliegend mit vertikalem Servicedeckel", "sorgfältige Abdichtung", 0.015},
             {"Kasten innenliegend mit vertikalem Servicedeckel", "keine Abdichtung", 0.1},
             {"Kasten integriert mit horizontalem Deckel", "sorgfältige Abdichtung", 0.03},
             {"Kasten integriert mit horizontalem Deckel", "keine Abdichtung", 0.15}},
            "(Werte aus der SIA 384/2)"};
}

StandardValues shutterPermeabilities() {
    return {"Durchlässigkeiten Rolläden (aD)",
            permeabilityColumns("aD", "m³/h*Pa(2/3)"),
            {{"Luftdurchlässigkeit der Rolläden (aus DIN 4701)"},
             {"Rollmechanik", "außen", 0.2},
             {"Rollmechanik", "innen", 4.0},
             {"Luftdurchlässigkeit der Durchführung (aus SIA 384/2)"},
             {"Gurte", "eher dicht", 0.08},
             {"Gurte", "eher undicht", 0.2},
             {"Kurbel", "dichte Kunststoffplatte", 0.045},
             {"Kurbel", "Metallplatte  ", 0.19}}};
}

}  // namespace

StandardValues standardValues(ValueTable table) {
    // There is no default label, so a compiler that checks switches over enums can point out an
    // enumerator without a case.
    switch (table) {
    case ValueTable::Verglasung: return glazingFactors();
    case ValueTable::Sonnenschutz: return sunProtectionFactors();
    case ValueTable::SSKonve: return sunProtectionConvection();
    case ValueTable::Gl_Konve: return glazingConvection();
    case ValueTable::RaAnteil: return frameShares();
    case ValueTable::aFugen: return jointPermeabilities();
    case ValueTable::alRollad: return shutterBoxPermeabilities();
    // Leaves the switch for the return below it, which gives the function a result on every path.
    // A value without a case would end up at the same table.
    case ValueTable::alRolDur: break;
    }
    return shutterPermeabilities();
}

StandardValues surfaceResistanceValues() {
    // chooseSurfaceResistances() reads Ri from column 1 and Ra from column 2, so the two value
    // columns must keep their places.
    return {"Ri-Ra-Werte",
            {description({}), value("Ri", "Ri", 2), value("Ra", "Ra", 2)},
            {{"Außenwand/-Tür/-Dach", 0.13, 0.04},
             {"Fußboden gegen Erdreich", 0.17, 0},
             {"Wand gegen Erdreich", 0.13, 0},
             {"Abseitenwand", 0.13, 0.08},
             {"Decke nach unten gegen Außenluft", 0.17, 0.04},
             {"Decke unter nicht ausgebauten Dachräumen", 0.13, 0.08},
             {"Decke nach oben gegen niedrig/unbeheizten Räumen", 0.1, 0.1},
             {"Decke nach unten gegen niedrig/unbeheizten Räumen", 0.17, 0.17},
             {"Trennwand zu niedrig beheizten Räumen/Gebäudetrennwand", 0.13, 0.13}}};
}

StandardValues transparentComponentValues() {
    // chooseTransparentComponent() reads columns 1, 2 and 3 as g-value, exponent and U-value and
    // hides column 3 when the U-value is not wanted. A column added or moved here has to be
    // followed there.
    return {"Transparente Bauteile",
            {description("Bezeichnung"), value("g-Wert", "GWert", 2), value("Exponent n", "Exponent_n", 2),
             value("U-Wert", "UWert", 2, "W/m²K")},
            {{"2-Scheiben-Isolierglas, unbeschichtet, Normalglas", 0.77, 2, 3.1},
             {"3-Scheiben-Isolierglas, unbeschichtet, Normalglas", 0.7, 1.5, 1.8},
             {"1-Scheiben-Floatglas, unbeschichtet, Normalglas", 0.86, 3, 5.8},
             {"1-Scheiben-Floatglas, beschichtet", 0.61, 5, 5.8},
             {"2-Scheiben-Isolierglas, beschichtet", 0.62, 2.5, 1.5},
             {"Sonnenschutz-Reflexionsglas, (gold) 66/44", 0.44, 3.5, 1.4},
             {"Sonnenschutz-Reflexionsglas, (gold) 49/34", 0.34, 3.5, 1.4},
             {"Sonnenschutz-Reflexionsglas, Metalloxid (bronze), 2 Scheiben", 0.32, 3.5, 1.5},
             {"2-Scheiben-Absorptionsglas", 0.48, 1.75, 3.0},
             {"Profil-Glas, zweischalig", 0.7, 2, 2.8},
             {"Profil-Glas, einschalig", 0.84, 2.5, 5.7},
             {"Lichtkuppel, klar, einschalig", 0.8, 5.0, 5.2},
             {"Lichtkuppel, klar, zweischalig", 0.65, 5.0, 3},
             {"Lichtkuppel, klar, dreischalig", 0.53, 5, 2.15},
             {"Glas-Hohlbausteine, klar", 0.46, 2.5, 2.7}}};
}

}  // namespace uikit
