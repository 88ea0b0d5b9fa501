/*
 * Turns the numbers of hints, element kinds and editing modes into the German texts the user sees.
 * Each of the three lookups has its own constant table, built on first use and unchanged
 * afterwards, and a number missing from its table gives empty text instead of an error. The tables
 * must stay apart because their numbers overlap: 1003 is "Heizkörper" as an element kind but
 * "Doppelrohr" as a mode.
 */
#include "netview/texts.h"

#include <map>
#include <utility>

namespace netview {

namespace {

/// Tip and status text; the status text names the mouse actions (K click, DK double click).
const std::map<std::int32_t, std::pair<const char*, const char*>>& hints() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // and iterators into the table stay valid. The numbers have gaps, such as 16 to 18 and 23 to
    // 45, so they cannot serve as positions in a plain array. A number entered twice would still
    // compile, but the map keeps just the first entry.
    static const std::map<std::int32_t, std::pair<const char*, const char*>> table = {
        {0, {"Drehung hier nicht möglich", "Hier kann das Element nicht gedreht werden."}},
        {1, {"Drehung festlegen", "Klick: Drehung des Elements festlegen."}},
        {2, {"Startpunkt hier nicht möglich", "Hier kann kein Startpunkt liegen."}},
        {3, {"Startpunkt wählen", "Klick: Startpunkt verschieben, Doppelklick: Startpunkt festlegen."}},
        {4, {"Kein Element unter der Maus", "Punktelemente werden auf ein vorhandenes Element gesetzt."}},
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
        {19, {"Hier kein Startpunkt", "Hier kann die Hilfslinie nicht beginnen."}},
        {20, {"Freier Modus", "Klick: Hilfslinie neu beginnen."}},
        {21, {"Hier keine Fahne möglich", "Hier kann keine Fahne stehen."}},
        {22, {"Fahne setzen", "Klick: Startpunkt verschieben, Doppelklick: Fahne setzen."}},
        {46, {"Kein Element mit Maske", "Die Maus auf ein Element bewegen."}},
        {47, {"Element zeigen", "Klick: Datenmaske des Elements öffnen."}},
        {48, {"Ansicht verschieben", "Klick: Anfang der Verschiebung."}},
        {49, {"Ansicht verschieben", "Klick: Ende der Verschiebung."}},
        {50, {"Zoomfenster", "Maustaste drücken und Rechteck aufziehen."}},
        {51, {"Zoomfenster", "Maustaste loslassen: auf das Rechteck zoomen."}},
        {5000, {"Anschlüsse fallen zusammen", "Die Anschlüsse des Heizkörpers liegen an einer Stelle."}},
        {5001, {"Heizkörperlänge", "Klick: Länge ziehen, Doppelklick: Heizkörper festlegen."}},
        {5002, {"Heizkörper verschieben", "Klick: verschieben, Doppelklick: Heizkörper festlegen."}},
        {5003, {"Heizkörperlänge", "Klick: Länge des Heizkörpers festlegen."}},
        {5004, {"Falsche Lage", "Der Heizkörper kann hier nicht stehen."}},
        {5005, {"Falsche Lage", "Die Anschlüsse des Heizkörpers liegen hier falsch."}},
        {5006, {"Vorlauf zum Anschließen", "Klick: Vorlaufleitung wählen, an die angeschlossen wird."}},
        {5007, {"Keine Vorlaufleitung", "Die Maus auf eine Vorlaufleitung bewegen."}},
    };
    return table;
}

}  // namespace

// Both strings are overwritten on every call, so a caller may pass the same two again without an
// earlier hint showing through. Hint 5 gives "Element setzen" with its click text; hint 16 has no
// entry and leaves both empty.
void userHint(std::int32_t hint, QString& tip, QString& status) {
    const auto found = hints().find(hint);
    // This check has to come before the entry is read, as the end iterator must not be
    // dereferenced.
    if (found == hints().end()) {
        tip.clear();
        status.clear();
        return;
    }
    // The literals contain umlauts and have to reach the program as UTF-8; a Latin-1 conversion
    // would turn each ü into two characters.
    tip = QString::fromUtf8(found->second.first);
    status = QString::fromUtf8(found->second.second);
}

// The table covers 1001 to 1018 without a gap. Any other kind gives a null QString, for which
// isEmpty() is true, so a caller can tell an unknown kind by the empty name.
QString elementKindName(std::int32_t kind) {
    static const std::map<std::int32_t, const char*> names = {
        {1001, "Verbraucher"},
        {1002, "Rohr"},
        {1003, "Heizkörper"},
        {1004, "Sonderheizkörper"},
        {1005, "Kessel"},
        {1006, "Übergang 2-fach"},
        {1007, "T-Stück"},
        {1008, "Kreuzstück"},
        {1009, "Reduzierung"},
        {1010, "Mischer"},
        {1011, "Mischer mit Temperaturen"},
        {1012, "Blindstopfen"},
        {1013, "Pumpe"},
        {1014, "Ventil des Sonderheizkörpers"},
        {1015, "Bodenende"},
        {1016, "Ventil"},
        {1017, "Komponente"},
        {1018, "Netzwurzel"},
    };
    const auto found = names.find(kind);
    return found == names.end() ? QString() : QString::fromUtf8(found->second);
}

// Takes mode numbers, not element kinds: 1005 is "Kessel" in both tables, but 1001 is "Komponente"
// here and "Verbraucher" there. A mode without an entry gives an empty name.
QString modeName(std::int32_t mode) {
    static const std::map<std::int32_t, const char*> names = {
        {0, "Zweig"},
        {1, "Zweig hinzu"},
        {6, "Frei"},
        {20, "Auswahl"},
        {21, "Auswahl hinzu"},
        {23, "Kopieren"},
        {25, "Verschieben"},
        {28, "Drehen/Spiegeln"},
        {29, "Zeigen"},
        {45, "Alles zeigen"},
        {46, "Ansicht verschieben"},
        {47, "Zoomfenster"},
        {1000, "Anschließen"},
        {1001, "Komponente"},
        {1002, "Verbraucher"},
        {1003, "Doppelrohr"},
        {1004, "Bodenende"},
        {1005, "Kessel"},
        {1006, "Mischer"},
        {1007, "Vorlauf"},
        {1008, "Rücklauf"},
        {1009, "Pumpe"},
        {1010, "Heizkörper"},
        {1011, "Netzwurzel"},
        {1012, "Sonderheizkörper"},
        {1013, "Blindstopfen"},
        {1014, "Reduzierung"},
        {1015, "Ventil"},
    };
    const auto found = names.find(mode);
    return found == names.end() ? QString() : QString::fromUtf8(found->second);
}

}  // namespace netview
