#include "pipecalc/calc/calc_messages.h"

#include <array>

namespace pipecalc {

namespace {

struct Entry {
    const char* text;
    bool warning;
};

// In the order of the numbers, 0 … 56.
constexpr std::array<Entry, rcCalcErrorCount> entries{{
    {"Allgemeiner Fehler der Rohrnetzberechnung", false},
    {"Element %1: unbekannter Elementtyp", false},
    {"Die Elementtabelle ist fehlerhaft", false},
    {"Element %1: keine Rohrreihe für Hersteller %2, Werkstoff %3, Nennweite %4", false},
    {"Element %1: Dimensionierungsstrategie %2 nicht gefunden (Nennweite %3)", false},
    {"Element %1: Dimensionierungsstrategie %2 enthält keine Daten (Nennweite %3)", false},
    {"Element %1: keine Dämmung für Hersteller %2, Produkt %3, Größe %4", false},
    {"Element %1: kein Zustand des Wärmeträgers %2 bei %3 °C", false},
    {"Element %1: Schleife oder offenes Rohrende im Rohrnetz (von Element %2)", false},
    {"Element %1: unzulässige Verbindung im Netz", false},
    {"Element %1 ist nicht angeschlossen", false},
    {"Das Rohrnetz ist fehlerhaft", false},
    {"Element %1: abweichende Berechnungstemperatur", true},
    {"Element %1: unzulässige Heizkörperparameter für die Realberechnung", false},
    {"Element %1: Verbraucher ohne Leistung und Massenstrom", true},
    {"Element %1: unbekannte Berechnungsart", false},
    {"Temperatur %1 °C außerhalb des zulässigen Bereichs (%2)", false},
    {"Massenstrom außerhalb des zulässigen Bereichs", false},
    {"Druck außerhalb des zulässigen Bereichs", false},
    {"Kein Startelement: das Netz hat keinen angeschlossenen Netzanfang", false},
    {"Element %1: Pumpe falsch eingebaut", false},
    {"Element %1: negative Förderhöhe der Pumpe", false},
    {"Element %1: Mischer falsch eingebaut", false},
    {"Element %1: unzulässige Mischtemperatur", false},
    {"Element %1: keine Pumpe erforderlich", true},
    {"Element %1: Ventil kann nicht eingestellt werden", false},
    {"Element %1: Ventil nicht im Katalog", false},
    {"Element %1: Komponente ohne Druckverlust", true},
    {"Berechnung vom Benutzer abgebrochen", false},
    {"Element %1: Mischertemperatur angepasst", true},
    {"Element %1: Öffnung ohne Dimension", false},
    {"Element %1 ist gesperrt", false},
    {"Element %1: unzulässige Wärmeleitfähigkeit der Dämmung", false},
    {"Element %1: unzulässige Wärmeleitfähigkeit des Rohrwerkstoffs", false},
    {"Element %1: Wärmeverlust zu groß", false},
    {"Die Realberechnung konvergiert nicht", false},
    {"Massenströme von Vorlauf (%1 kg/s) und Rücklauf (%2 kg/s) sind nicht gleich", false},
    {"Element %1: Pumpe zu klein, erforderlich %2 Pa", true},
    {"Die Berechnung ist fehlerhaft", false},
    {"Element %1: Innendurchmesser der Rohrreihe %2, %3, Nennweite %4 fehlt", false},
    {"Element %1: Solldruck des Ventils nicht erreicht", true},
    {"Element %1: Druck zu groß", false},
    {"Netz %1: Druckbezugselement nicht gefunden", true},
    {"Element %1: Heizkörper nicht definiert (%2, %3, %4, %5, Heizkörper %6)", true},
    {"Element %1: Komponente nicht definiert", true},
    {"Element %1: Pumpe automatisch ausgelegt", true},
    {"Element %1: Verbraucher nicht angeschlossen", false},
    {"Das Netz enthält keinen Verbraucher", false},
    {"Element %1: Ventildruck zu groß", true},
    {"Element %1: virtueller Netzanfang nicht angeschlossen", false},
    {"Element %1: Durchgangsregler", true},
    {"Element %1: Solldruck des Ventils zu hoch", true},
    {"Element %1: Differenzdruck des Ventils falsch", true},
    {"Element %1: falscher Bypass", false},
    {"Element %1: falscher Ventiltyp", false},
    {"Element %1: keine Pumpe vorhanden", false},
    {"Element %1: nicht automatisch verbunden", false},
}};

}  // namespace

QString calcMessageText(std::int32_t number) {
    if (number < 0 || number >= rcCalcErrorCount)
        return {};
    return QString::fromUtf8(entries[static_cast<std::size_t>(number)].text);
}

corelib::ZqErrKind calcMessageKind(std::int32_t number) {
    if (number < 0 || number >= rcCalcErrorCount)
        return corelib::ZqErrKindError;
    return entries[static_cast<std::size_t>(number)].warning ? corelib::ZqErrKindWarning : corelib::ZqErrKindError;
}

}  // namespace pipecalc
