/*
 * Supplies the texts for enumerated columns, the names for charts and reports, and the verdict on
 * a limit. The Fill functions add numbered entries to a collection, and entriesOf wraps one of
 * them into a value. Units and names of the primary energy hang on IsWohngebaeude, which reads the
 * project's row. ErfuelltText and ErfuelltColor distinguish the same cases, so a change to one
 * needs the same change in the other.
 */
#include "energymod/hub/vocabulary.h"

#include "energymod/hub/data_hub.h"

namespace energymod {
namespace {

using datalink::CEnumsCollection;
using namespace energycalc;

// Numbers the texts upwards from first: starting at 5, three texts get 5, 6 and 7. The lists below
// therefore need enumerators that follow each other without gaps in the order of the texts;
// swapping two texts would give stored values a new meaning.
void addCounted(CEnumsCollection& list, int first, const QStringList& texts) {
    for (const QString& text : texts)
        list.AddEnum(first++, text);
}

}  // namespace

void FillEnumGebaeudeart(CEnumsCollection& list) {
    addCounted(list, EV_Wohngebaeude, {"Wohngebäude", "Büro-/Verwaltungsgebäude", "Sonstiges Gebäude"});
}

void FillEnumAnforderung(CEnumsCollection& list) {
    addCounted(list, EV_NormaleTemperatur, {"normale Innentemperatur", "niedrige Innentemperatur"});
}

void FillEnumNachweis(CEnumsCollection& list) {
    addCounted(list, EvNachweisverfahren_EnEV, {"Nachweis nach EnEV ", "Freie Berechnung mit Monatsbilanzverfahren"});
}

void FillEnumZone(CEnumsCollection& list) {
    list.AddEnum(EvZone_Deutschland, "Deutschland");
    // The running number is both the stored value and part of the text, which is why addCounted
    // does not serve here. The order of the places must match the zone numbers.
    int zone = EvZone_Norderney;
    for (const char* place :
         {"Norderney", "Hamburg", "Arkona", "Potsdam", "Braunschweig", "Harzgerode", "Essen", "Geisenheim", "Chemnitz",
          "Hof", "Würzburg", "Mannheim", "Freiburg", "Weihenstephan", "Garmisch-Partenk."}) {
        list.AddEnum(zone, QString("Zone %1 (%2)").arg(zone).arg(place));
        ++zone;
    }
}

void FillEnumCWirk(CEnumsCollection& list) {
    addCounted(list, EV_SpeicherPauschalLeicht, {"für leichtes Gebäude", "für schweres Gebäude", "manuelle Eingabe"});
}

void FillEnumBruecken(CEnumsCollection& list) {
    addCounted(
        list, BrueckenOhneNachweis,
        {"ohne Berücksichtigung von DIN 4108 Blatt 2", "mit Berücksichtigung von DIN 4108 Blatt 2", "berechnet"});
}

void FillEnumVerglasung(CEnumsCollection& list) {
    addCounted(list, EV_WandFensterGlasEinfach,
               {"Einfachverglasung", "Zweischeibenverglasung", "Wärmeschutzverglasung"});
}

// Taking a reference to a function rules out null and lets a caller name the Fill function
// directly.
CEnumsCollection entriesOf(void (&fill)(CEnumsCollection&)) {
    CEnumsCollection list;
    fill(list);
    return list;
}

QStringList GetBauteilNamen() {
    return {"Aussenwand", "Fenster",   "Aussentür",        "Dach",       "Innenwand",
            "Decke",      "Fussboden", "Decke unten Luft", "Wärmebrücke"};
}

// Monthly and Annual get nine names, the eight of the building and the heat demand; Comparison
// gets twelve. "Heizwärmebedarf" is at index 8 in the first case and at 10 in the second, so an
// index is valid only for its own kind.
QStringList GetBilanzNamen(BalanceKind kind) {
    const QStringList building{"Transmission",    "Transm. W.-Brücken", "Lüftung",        "Nachtabschaltung",
                               "Interne Gewinne", "Strahlung",          "Strahlung opak", "Glasvorbau"};
    if (kind == BalanceKind::Comparison)
        return building + QStringList{"Warmwasser", "Technik", "Heizwärmebedarf", "Primärenergie"};
    return building + QStringList{"Heizwärmebedarf"};
}

QStringList GetMonatsNamen() {
    return {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
}

bool IsWohngebaeude(const CData_t_& data) {
    return data.Projekt()->integer("eGebaeudeart") == EV_Wohngebaeude;
}

QString GetQPUnit(const CData_t_& data) {
    return IsWohngebaeude(data) ? "kWh/m²a" : "kWh/m³a";
}

QString GetQPName(const CData_t_& data) {
    return IsWohngebaeude(data) ? "QP''" : "QP'";
}

QString GetQPMaxName(const CData_t_& data) {
    return GetQPName(data) + " max";
}

bool ePKnown(const corelib::IZqRecordset& variant) {
    return variant.single("feP") > 0;
}

bool plantsAssessed(const corelib::IZqRecordset& variant) {
    // Both tests are needed, because a typed e_P is above 0 as well and only the EV_ePUser bit
    // tells it from an assessed one.
    return ePKnown(variant) && (variant.integer("eFlag") & energycalc::EV_ePUser) == 0;
}

QString ErfuelltText(float limit, float actual) {
    // The limit is tested first, so 0 against 0 reads "keine" and not "nicht berechnet". Meeting
    // the limit exactly is enough: 70 against 70 is "Erfüllt".
    if (limit <= 0)
        return "keine";
    if (actual == 0)
        return "nicht berechnet";
    return limit >= actual ? "Erfüllt" : "Nicht erfüllt";
}

QColor ErfuelltColor(float limit, float actual) {
    // Black covers both cases without a verdict, a missing limit and a value that was not
    // calculated.
    if (limit <= 0 || actual == 0)
        return Qt::black;
    return limit >= actual ? Qt::blue : Qt::red;
}

}  // namespace energymod
