/*
 * Turns numeric codes of the net (hints, element kinds, flags, enumeration values, colourings)
 * into the German texts shown to the user. Each lookup keeps its own constant table, built on
 * first use, and none changes any state. Sparse codes are looked up in maps, dense ones index an
 * array whose length is checked at compile time. A code without a text gives an empty string,
 * never an error, so a forgotten entry shows up only as a blank. The literals are decoded as UTF-8
 * and must be stored that way for the umlauts to come out right.
 */
#include "pipecalc/net/display_names.h"

#include "bldmodel/document/mode.h"
#include "bldmodel/net/virtual_elements.h"
#include "pipecalc/elements/flag_names.h"
#include "pipecalc/records/element_types.h"

#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace pipecalc {

namespace {

/// Tip and status text; the status text names the mouse actions (K click, DK double click).
const std::map<std::int32_t, std::pair<const char*, const char*>>& hints() {
    // Keyed by hint number, the first text being the tip and the second the status line. The keys
    // 5000 to 5007 are the values of RcUserInfo_t_ written as plain numbers, so a change to that
    // enumeration has to be repeated here by hand. The last two rows serve a pair whose return is
    // drawn first and are reached through returnFirstPairHint. A key entered twice raises no
    // error: the map keeps the first row and drops the second.
    static const std::map<std::int32_t, std::pair<const char*, const char*>> table = {
        {0, {"Richtung nicht möglich", "In diese Richtung kann das Element nicht gedreht oder aufgezogen werden."}},
        {1, {"Drehung festlegen", "Klick: Drehung des Elements festlegen."}},
        {2, {"Startpunkt hier nicht möglich", "Hier kann kein Startpunkt liegen."}},
        {3, {"Startpunkt wählen", "Klick: Startpunkt verschieben, Doppelklick: Startpunkt festlegen."}},
        {4,
         {"Hier kein Platz für das Element",
          "Hier kann das Element nicht sitzen. Die Maus auf eine freie Stelle einer Leitung bewegen."}},
        {5, {"Element setzen", "Klick: Element an dieser Stelle einfügen."}},
        {6, {"Nur an Elementenden", "Dieses Element kann nur an ein freies Ende gesetzt werden."}},
        {7, {"Hier kein Element möglich", "Hier kann das Element nicht liegen. Doppelklick: neu beginnen."}},
        {8, {"Element braucht eine Drehung", "Klick: Element setzen und danach seine Drehung festlegen."}},
        {9, {"Element zeichnen", "Klick: Element bis hier zeichnen, Doppelklick: Zug beenden."}},
        {10, {"Element direkt zeichnen", "Klick: Hilfslinie setzen, Doppelklick: Element bis zum letzten Klick."}},
        {11, {"Hier kein Vorlauf möglich", "Die Vorlaufleitung kann hier nicht liegen."}},
        {12, {"Hier kein Rücklauf möglich", "Die Rücklaufleitung kann hier nicht liegen."}},
        {13, {"Vorlauf zeichnen", "Klick: Vorlauf setzen, danach die Seite des Rücklaufs wählen."}},
        {14, {"Seite des Rücklaufs", "Maus zur Seite des Rücklaufs bewegen, Klick: Rücklauf setzen."}},
        {15, {"Doppelrohr zeichnen", "Klick: Vor- und Rücklauf bis hier, Doppelklick: Zug beenden."}},
        {16, {"Kein Zweig unter der Maus", "Die Maus auf ein Element des Zweigs bewegen."}},
        {17, {"Zweig wählen", "Klick: Zweig auswählen oder, wenn er schon ausgewählt ist, abwählen."}},
        {18, {"Zweig hinzufügen", "Klick: Zweig zur Auswahl hinzufügen."}},
        {19, {"Hier kein Startpunkt", "Hier kann die Hilfslinie nicht beginnen."}},
        {20, {"Freier Modus", "Klick: Hilfslinie neu beginnen."}},
        {21, {"Hier keine Fahne möglich", "Hier kann keine Fahne stehen."}},
        {22, {"Fahne setzen", "Klick: Startpunkt verschieben, Doppelklick: Fahne setzen."}},
        {23, {"Beschriftung suchen", "Die Maus auf eine Beschriftung bewegen."}},
        {24, {"Beschriftung greifen", "Maustaste drücken: Beschriftung greifen."}},
        {25, {"Beschriftung ablegen", "Maustaste loslassen: Beschriftung hier ablegen."}},
        {26, {"Kein Element unter der Maus", "Die Maus auf ein beschriftetes Element bewegen."}},
        {27, {"Beschriftung ein/aus", "Klick: Beschriftung des Elements ein- oder ausschalten."}},
        {28, {"Auswählen", "Klick: Element aus- oder abwählen, Maustaste ziehen: Rechteck aufziehen."}},
        {29, {"Auswahlrechteck", "Maustaste drücken und Rechteck aufziehen."}},
        {30, {"Auswahlrechteck", "Maustaste loslassen: Elemente im Rechteck auswählen."}},
        {31, {"Zur Auswahl hinzufügen", "Klick: Element hinzufügen, Maustaste ziehen: Rechteck aufziehen."}},
        {32, {"Auswahlrechteck hinzufügen", "Maustaste drücken und Rechteck aufziehen."}},
        {33, {"Auswahlrechteck hinzufügen", "Maustaste loslassen: Elemente im Rechteck hinzufügen."}},
        {34, {"Keine Auswahl unter der Maus", "Die Maus auf ein ausgewähltes Element bewegen."}},
        {35, {"Kopieren beginnen", "Klick: Bezugspunkt der Kopie festlegen."}},
        {36,
         {"Kopie verschieben", "Maus zum Ziel bewegen, Klick: Hilfslinie neu ansetzen, Doppelklick: Kopie ablegen."}},
        {37, {"Kopie ablegen", "Doppelklick: Kopie hier ablegen."}},
        {38, {"Keine Auswahl unter der Maus", "Die Maus auf ein ausgewähltes Element bewegen."}},
        {39, {"Verschieben beginnen", "Klick: Bezugspunkt der Verschiebung festlegen."}},
        {40,
         {"Auswahl verschieben",
          "Maus zum Ziel bewegen, Klick: Hilfslinie neu ansetzen, Doppelklick: Auswahl ablegen."}},
        {41, {"Verschiebung festlegen", "Doppelklick: Auswahl hier ablegen."}},
        {42, {"Keine Auswahl unter der Maus", "Die Maus auf ein ausgewähltes Element bewegen."}},
        {43, {"Drehen/Spiegeln beginnen", "Klick: Bezugspunkt festlegen und Drehen/Spiegeln wählen."}},
        {44,
         {"Drehen/Spiegeln", "Maus ziehen: Verschiebung und Spiegelrichtung, Klick: Hilfslinie neu ansetzen, "
                             "Doppelklick: Drehen/Spiegeln wählen."}},
        {45, {"Drehen/Spiegeln festlegen", "Doppelklick: Auswahl so ablegen."}},
        {46, {"Kein Element mit Maske", "Die Maus auf ein Element bewegen."}},
        {47, {"Element zeigen", "Klick: Datenmaske des Elements öffnen."}},
        {48, {"Ansicht verschieben", "Klick: Anfang der Verschiebung."}},
        {49, {"Ansicht verschieben", "Klick: Ende der Verschiebung."}},
        {50, {"Zoomfenster", "Maustaste drücken und Rechteck aufziehen."}},
        {51, {"Zoomfenster", "Maustaste loslassen: auf das Rechteck zoomen."}},
        {52, {"Beschriftungen wählen", "Klick: Beschriftungen zum Sortieren wählen."}},
        {53, {"Beschriftungsrechteck", "Maustaste drücken und Rechteck über die Beschriftungen aufziehen."}},
        {54, {"Beschriftungsrechteck", "Maustaste loslassen: Beschriftungen im Rechteck wählen."}},
        {55, {"Beschriftungen wählen", "Klick: Beschriftungen wählen, Doppelklick: Richtung festlegen."}},
        {56, {"Beschriftungsrechteck", "Maustaste drücken: Rechteck aufziehen, Doppelklick: Richtung festlegen."}},
        {57, {"Beschriftungen verschieben", "Klick: sortierte Beschriftungen verschieben."}},
        {58, {"Keine Richtung", "In diese Richtung können die Beschriftungen nicht sortiert werden."}},
        {59, {"Sortierung festlegen", "Klick: Beschriftungen so ablegen."}},
        {5000, {"Anschlüsse fallen zusammen", "Die Anschlüsse des Heizkörpers liegen an einer Stelle."}},
        {5001, {"Heizkörperlänge", "Klick: Länge ziehen, Doppelklick: Heizkörper festlegen."}},
        {5002, {"Heizkörper verschieben", "Klick: verschieben, Doppelklick: Heizkörper festlegen."}},
        {5003, {"Heizkörperlänge", "Klick: Länge des Heizkörpers festlegen."}},
        {5004, {"Falsche Lage", "Der Heizkörper kann hier nicht stehen."}},
        {5005, {"Falsche Lage", "Die Anschlüsse des Heizkörpers liegen hier falsch."}},
        {5006, {"Vorlauf zum Anschließen", "Klick: Vorlaufleitung wählen, an die angeschlossen wird."}},
        {5007, {"Keine Vorlaufleitung", "Die Maus auf eine Vorlaufleitung bewegen."}},
        {RcUserInfo_K_DoubleReturnFirst,
         {"Rücklauf zeichnen", "Klick: Rücklauf setzen, danach die Seite des Vorlaufs wählen."}},
        {RcUserInfo_K_DoubleSupplySide,
         {"Seite des Vorlaufs", "Maus zur Seite des Vorlaufs bewegen, Klick: Vorlauf setzen."}},
    };
    return table;
}

}  // namespace

// Both output strings are written in every case. For an unknown hint they are cleared, so that the
// text of the previous hint does not stay on display beside a state it no longer describes.
void userHint(std::int32_t hint, QString& tip, QString& status) {
    const auto found = hints().find(hint);
    if (found == hints().end()) {
        tip.clear();
        status.clear();
        return;
    }
    tip = QString::fromUtf8(found->second.first);
    status = QString::fromUtf8(found->second.second);
}

// Translates a hint for a pair whose first pipe is the return. The two refusals change places,
// since each text already names the pipe that cannot lie there. The two prompts cannot simply
// change places, because their texts also say which pipe comes first and whose side is chosen
// next, so they get texts of their own. Apply it once per hint: a second pass would turn a refusal
// back into the one it came from.
std::int32_t returnFirstPairHint(std::int32_t hint) {
    // The refusals of either pipe name its side already: they swap with the sides.
    switch (hint) {
    case bldmodel::ZqUserInfo_hereNoDoubleToPipe: return bldmodel::ZqUserInfo_hereNoDoubleBackPipe;
    case bldmodel::ZqUserInfo_hereNoDoubleBackPipe: return bldmodel::ZqUserInfo_hereNoDoubleToPipe;
    case bldmodel::ZqUserInfo_K_DoubleToPipe: return RcUserInfo_K_DoubleReturnFirst;
    case bldmodel::ZqUserInfo_K_DoubleBackPipe: return RcUserInfo_K_DoubleSupplySide;
    // Hints that do not depend on which pipe of the pair is first, and those of other modes, pass
    // through unchanged.
    default: return hint;
    }
}

// Names an element kind in the singular. An unlisted kind gives an empty string, so a new kind
// needs a row here before it can be shown by name.
QString elementKindName(std::int32_t kind) {
    static const std::map<std::int32_t, const char*> names = {
        {RcElem_RVB, "Verbraucher"},
        {RcElem_RR, "Rohr"},
        {RcElem_RHK, "Heizkörper"},
        {RcElem_RHKE, "Sonderheizkörper"},
        {RcElem_RKES, "Kessel"},
        {RcElem_RGLA, "Übergang 2-fach"},
        {RcElem_RT, "T-Stück"},
        {RcElem_RX, "Kreuzstück"},
        {RcElem_RUP, "Reduzierung"},
        {RcElem_RMIV, "Mischer"},
        {RcElem_RMIT, "Mischer mit Temperaturen"},
        {RcElem_RBL, "Blindstopfen"},
        {RcElem_RP, "Pumpe"},
        {RcElem_RVEE, "Ventil des Sonderheizkörpers"},
        {RcElem_RBO, "Bodenende"},
        {RcElem_RVE, "Ventil"},
        {RcElem_RKO, "Komponente"},
        {RcElem_ROOT, "Netzwurzel"},
    };
    const auto found = names.find(kind);
    return found == names.end() ? QString() : QString::fromUtf8(found->second);
}

// Kinds of elements and the lines of their labels share one run of flag values, so one array
// serves both. The index is the flag less rcFlagNameFirst: the first flag gives "Alle", and the
// one 34 above it gives "Nummer". The nine reserve names hold the places 25 to 33, and without
// them each later name would slip to a wrong flag. A new flag needs its name at the same place in
// the array as in the enumeration.
QString flagName(std::int32_t name) {
    // In the order of the flag values, from the first one upward.
    static const char* const names[] = {
        "Alle",
        "Rohrleitungen",
        "Doppelrohr",
        "Vorlauf",
        "Rücklauf",
        "Netzwurzel",
        "Ventile",
        "Thermostatventil",
        "Verschraubung",
        "Einrohrventil",
        "Strangregulierventil",
        "Differenzdruckregler",
        "Überströmventil",
        "Durchflussregler",
        "Differenzdruckregler mit Durchflussregler",
        "Differenzdruckregler mit Begrenzer",
        "Differenzdruck- und Durchflussbegrenzer",
        "Festwertventil",
        "Dreiwegemischer",
        "Anschluss",
        "Verbraucher",
        "Heizkörper",
        "Sonderheizkörper",
        "Pumpe",
        "Komponente",
        "Reserve 1",
        "Reserve 2",
        "Reserve 3",
        "Reserve 4",
        "Reserve 5",
        "Reserve 6",
        "Reserve 7",
        "Reserve 8",
        "Reserve 9",
        "Nummer",
        "Laufende Nummer",
        "Raumnummer",
        "Raumbezeichnung",
        "Grafische Länge",
        "Länge",
        "Hersteller",
        "Material",
        "Nennweite",
        "Abmessung",
        "Anzahl Bögen",
        "Strategie",
        "Dämmart",
        "Dämmung Hersteller",
        "Dämmmaterial",
        "Dämmdicke",
        "Dämmung Nennweite",
        "Umgebungstemperatur",
        "Gleichzeitigkeit",
        "Größter Massenstrom",
        "Zetawert (Vorgabe)",
        "Wärmeverlust (Vorgabe)",
        "Geschwindigkeit",
        "Geschwindigkeitsbereich",
        "Massenstrom ideal",
        "Massenstrom real",
        "Wärmeverlust",
        "Temperatur",
        "Zetawert",
        "R-Wert",
        "Statischer Druck",
        "Druckverlust Teilstrecke",
        "Drosseldruck",
        "Differenzdruck",
        "Restdruck",
        "Bezeichnung",
        "Medium",
        "Vorlauftemperatur (Vorgabe)",
        "Rücklauftemperatur (Vorgabe)",
        "Massenstromart",
        "Ventil (Vorgabe)",
        "Reduzierung (Vorgabe)",
        "Objektdruck",
        "Druckdifferenz",
        "Rücklauftemperatur",
        "Nettoleistung",
        "Wasserinhalt Rohr",
        "Wasserinhalt Element",
        "Wasserinhalt gesamt",
        "Gewicht Rohr",
        "Gewicht Element",
        "Armaturart",
        "Armaturtyp",
        "Ventiltyp",
        "Mischerart",
        "Druckabfall",
        "kv-Wert",
        "Autorität min.",
        "Autorität max.",
        "Höchster Druck",
        "Druckabweichung min.",
        "Druckabweichung Soll",
        "Einstellung (Vorgabe)",
        "Heizkörperanteil",
        "Solldifferenzdruck (Vorgabe)",
        "Drosselung (Vorgabe)",
        "Einstellung",
        "Autorität",
        "Druckabweichung",
        "Solldifferenzdruck",
        "Heizkörpernummer",
        "Leistungsart",
        "Massenstrom (Vorgabe)",
        "Sollleistung",
        "Spreizung",
        "Normleistung",
        "Exponent",
        "Heizkörperart",
        "Produkt",
        "Typ",
        "Heizkörperlänge",
        "Heizkörperhöhe",
        "Heizkörpertiefe",
        "Gliederzahl",
        "Wasserinhalt Heizkörper",
        "Gewicht Heizkörper",
        "Zusatzdruckverlust",
        "Reserve",
        "Massenstrom",
        "Berechnete Leistung",
        "Vorlauftemperatur",
        "Förderhöhe (Vorgabe)",
        "Förderhöhe (Eingabe)",
        "Pumpe im Vorlauf (Vorgabe)",
        "Pumpe im Rücklauf (Vorgabe)",
        "Förderhöhe",
        "Pumpe im Vorlauf",
        "Pumpe im Rücklauf",
        "Gruppe",
        "Komponente",
        "Anzahl Komponenten",
        "Druckabfall (Vorgabe)",
    };
    // Catches a name too many or too few, but not two names in the wrong order; the order has to
    // be compared with the enumeration by hand.
    static_assert(std::size(names) == std::size_t(rcFlagNameLast - rcFlagNameFirst + 1));
    // The building model's own two flags lie below the pipe net's.
    if (name == bldmodel::ZqFlagName_GlobalFlag)
        return QString::fromUtf8("Globale Fahne");
    if (name == bldmodel::ZqFlagName_UniversalPipe)
        return QString::fromUtf8("Universalrohr");
    // Both ends are valid flags. The two flags of the building model had to be answered before
    // this test, which would otherwise turn them away as too low.
    if (name < rcFlagNameFirst || name > rcFlagNameLast)
        return {};
    return QString::fromUtf8(names[name - rcFlagNameFirst]);
}

// Names the value `entry` of an enumeration line, or with -1 tells how many values the line has.
// The seven lines here are those that default_labels.cpp gives the type "Enum"; another line of
// that type needs its list here, or its values stay without names. The position in a list is the
// stored value, so new names belong at the end. In the valve types, value 0 is undetermined and 1
// to 11 follow the order of the valve names in flagName.
QString enumName(std::int32_t flagPart, std::int32_t entry) {
    // Each line's values are numbered from 0 as the element data store them.
    static const std::map<std::int32_t, std::vector<const char*>> enums = {
        {RcFlagName_Daem_Art, {"ungedämmt", "Dämmdicke vorgegeben", "nach Nennweite", "halbe Dicke nach Nennweite"}},
        {RcFlagName_Geschw_Art, {"zu langsam", "im Bereich", "zu schnell"}},
        {RcFlagName_Mass_Art, {"real", "ideal"}},
        {RcFlagName_ValveType,
         {"unbestimmt", "Thermostatventil", "Verschraubung", "Einrohrventil", "Strangregulierventil",
          "Differenzdruckregler", "Überströmventil", "Durchflussregler", "Differenzdruckregler mit Durchflussregler",
          "Differenzdruckregler mit Begrenzer", "Differenzdruck- und Durchflussbegrenzer", "Festwertventil"}},
        {RcFlagName_Mix_Art, {"Mischer", "Mischer mit Temperaturen"}},
        {RcFlagName_LeistTyp,
         {"unbestimmt", "nach Massenstrom", "nach Leistung", "Leistung mit Rücklauftemperatur",
          "Leistung mit Temperaturdifferenz", "Leistung mit Raumtemperatur", "Leistung nach Herstellerkorrektur",
          "Leistung nach Norm"}},
        {RcFlagName_HkArt, {"unbestimmt", "Gliederheizkörper", "Plattenheizkörper", "Konvektor"}},
    };
    const auto found = enums.find(flagPart);
    // Comes before the -1 query, so a line without a list answers that with an empty string and
    // not with "0".
    if (found == enums.end())
        return {};
    const std::vector<const char*>& values = found->second;
    // The count comes back as decimal text: the insulation kinds give "4", the speed ranges "3". A
    // caller can use it to run through the values from 0 to one less. This has to stand before the
    // range test, which refuses negative numbers.
    if (entry == -1)
        return QString::number(values.size());
    // For the speed ranges 0 to 2 are valid; 3, or anything below -1, gives an empty string.
    if (entry < 0 || std::size_t(entry) >= values.size())
        return {};
    return QString::fromUtf8(values[std::size_t(entry)]);
}

// The names are indexed by the criterion itself, from 0 for the user-defined colouring to 11 for
// the nominal width. They must keep the order of the RcColorName values, which is also the order
// of the rows in defaultColorDescs.
QString colorDescName(std::int32_t name) {
    static const char* const names[] = {
        "Benutzerdefiniert", "Statischer Druck", "Druckverlust Teilstrecke", "Drosseldruck",
        "Restdruck",         "Temperatur",       "Vorlauftemperatur",        "Rücklauftemperatur",
        "Wärmeverlust",      "Geschwindigkeit",  "Geschwindigkeitsbereich",  "Nennweite",
    };
    // Holds only while RcColorName_DN is the last criterion. One added behind it would pass this
    // check unnoticed and get an empty name, so the check has to move on to the new last value.
    static_assert(std::size(names) == std::size_t(RcColorName_DN + 1));
    // The sign is tested first, so the conversion to an unsigned index only ever sees zero or
    // more.
    if (name < 0 || std::size_t(name) >= std::size(names))
        return {};
    return QString::fromUtf8(names[name]);
}

}  // namespace pipecalc
