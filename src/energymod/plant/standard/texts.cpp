/*
 * Turns choices into German display texts by using the numeric value of a choice as the position
 * in a list of strings. Nearly all functions hand their list to one template, which answers an
 * empty text for a value outside it, so nothing here throws for an unknown choice. The lists
 * therefore depend on the numbering of the enumerations: a choice inserted there needs its text at
 * the same position here. Flags swap single entries or append a suffix, and the last two functions
 * format numbers and line ends for descriptions.
 */
#include "energymod/plant/standard/texts.h"

#include "platform/core/locale.h"

namespace plant {
namespace {

// Stands at position 0 of those lists whose value 0 means that nothing has been chosen.
constexpr const char* notSet = "nicht festgelegt";

/// The texts are those of the values 0, 1, 2 and so on.
template <class Choice>
QString pick(Choice value, std::initializer_list<const char*> texts) {
    // Enumerations and plain integers such as a valve series both pass through here.
    const int index = code(value);
    // The signed size keeps the comparison with a negative index correct. A list that is too short
    // shows up as an empty text, not as an error.
    return index >= 0 && index < std::ssize(texts) ? QString(texts.begin()[index]) : QString();
}

}  // namespace

QString ErzeugerEnumToStr(GeneratorKind value, bool bMitKurzbez) {
    const QString text =
        pick(value, {"", "Kessel", "Heizregister", "WW-WP = Wasser/Wasser-WP", "SW-WP = Sole/Wasser-WP",
                     "LW-WP = Luft/Wasser-WP", "AW-WP = Abluft/Wasser-WP", "LL-WP = Luft/Luft-WP", "WRG = WRG mit WÜT",
                     "Solar = Solaranlage", "Gas = Gas-Speicher", "Teilstrecke", "Netz", "Pumpe", "Raum",
                     "Elek = Elektrisch", "Fern = Fern-/Nahwärme", "KWK = Kraft-Wärme-Kopplung"});
    // Takes the part after the last separator, so "Gas = Gas-Speicher" becomes "Gas-Speicher". A
    // text without the separator, such as "Kessel", comes back whole.
    return bMitKurzbez ? text : text.section(" = ", -1);
}

QString CalcValueEnumToStr(Basis value) {
    return pick(value, {"nicht berücksichtigt", "nach DIN4701-10", "manuelle Eingabe", "Direkteingabe",
                        "mit Herstellerkatalog"});
}

// "erneuerbar" stands for two different values, 7 and 9, so the text cannot be turned back into a
// carrier.
QString EnergietraegerEnumToStr(Carrier value) {
    return pick(value, {"nicht Definiert", "Heizöl EL", "Erdgas H", "Flüssiggas", "Steinkohle", "Braunkohle",
                        "fossile Brennstoffe", "erneuerbar", "fossil", "erneuerbar", "Strom (Mix)", "Strom (Mix) red.",
                        "benutzerdefiniert"});
}

QString AnlageTypEnumToStr(PlantKind value) {
    return pick(value, {"nicht definiert", "Trinkwasser", "Heizung", "Lüftung"});
}

QString EinbauortEnumToStr(Location value, bool bKellerDach, bool bKurz) {
    // The short form is decided first, so `bKellerDach` has no effect on it. It marks the roof but
    // not the cellar.
    if (bKurz)
        return pick(value, {"nicht definiert", "innerh. th. Hülle", "ausserh. th. Hülle", "ausserh. th. Hülle (Dach)"});
    const QString text = pick(value, {"nicht definiert", "innerhalb der thermischen Hülle",
                                      "ausserhalb der thermischen Hülle", "ausserhalb der thermischen Hülle"});
    // Values 2 and 3 share one long text, and the suffix alone separates them: value 2 becomes
    // "ausserhalb der thermischen Hülle (Keller)". The first two values get an empty suffix.
    return bKellerDach ? text + pick(value, {"", "", " (Keller)", " (Dach)"}) : text;
}

QString KesselTypEnumToStr(BoilerType value) {
    return pick(value, {notSet, "Konstanttemperatur-Kessel", "Niedertemperatur-Heizkessel",
                        "Niedertemperatur-Kombikessel", "Brennwert-Kessel", "Brennwert-Kombikessel"});
}

QString KollektorTypEnumToStr(CollectorType value) {
    return pick(value, {notSet, "Flachkollektor", "Röhrenkollektor"});
}

QString PumpeRegelungEnumToStr(PumpControl value) {
    return pick(value, {notSet, "ungeregelt", "geregelt"});
}

QString SystemEnumToStr(EmitterSystem value) {
    return pick(value, {notSet, "Radiatoren", "Fußbodenheizung", "Elektrodirektheizung", "Elektrospeicherheizung",
                        "Lufttemperatur größer 20°C", "Lufttemperatur kleiner 20°C"});
}

// The flag rewords values 1 and 2, whose control bands are described differently for the two kinds
// of controller; the remaining texts serve both.
QString RegelungEnumToStr(RoomControl value, bool bZweipunkt) {
    return pick(
        value,
        {notSet, bZweipunkt ? "Zweipunktregler, Schaltdifferenz 2K" : "Thermostatventile, Proportionalbereich 2K",
         bZweipunkt ? "Zweipunktregler, Schaltdifferenz 1K" : "Thermostatventile, Proportionalbereich 1K",
         "elektronische Regeleinrichtung", "elektronische Regeleinrichtung mit Optimierung", "Einzelraumregelung",
         "ohne Einzelraumregelung, mit zentraler Vorregelung", "ohne Einzelraumregelung, ohne zentrale Vorregelung"});
}

QString AnordnungEnumToStr(EmitterPosition value) {
    return pick(value, {notSet, "überwiegend im Außenwandbereich", "überwiegend im Innenwandbereich"});
}

QString SpeicherTypEnumToStr(StorageType value) {
    return pick(value, {notSet, "indirekt beheizter Speicher", "bivalenter Solarspeicher", "Elektro-Nachtspeicher",
                        "Elektro-Tagesspeicher", "Elektro-Kleinspeicher", "gas beheizter Speicher", "Pufferspeicher"});
}

QString PumpeBetriebEnumToStr(PumpOperation value) {
    return pick(value, {notSet, "nur wenn Wärmeerzeuger in Betrieb", "durchgehend in Betrieb"});
}

QString SLVerteilungEnumToStr(RiserLayout value) {
    return pick(value, {notSet, "aussenliegend", "innenliegend"});
}

QString BetriebsartEnumToStr(RegisterMode value) {
    return pick(value, {notSet, "Strom", "Wasser"});
}

// The flag touches the last entry, value 7, and leaves the others alone.
QString LeitungsTypEnumToStr(PipeKind value, bool bAnbinde) {
    return pick(value, {notSet, "Verteilleitung", "Abluftleitung", "Steigleitung", "SL-Untertischspeicher",
                        "SL-Badezimmer", "mehrere Zapfstellen", bAnbinde ? "Anbindeleitung" : "Stichleitung"});
}

QString VorerwaermungEnumToStr(AirIntake value) {
    return pick(value, {notSet, "ohne Vorerwärmung", "über Erdwärmetauscher"});
}

QString WPNutzungEnumToStr(HeatPumpUse value) {
    return pick(value, {notSet, "Heizungswärmepumpe mit Warmwasserbereitung", "nur Warmwasserbereitung"});
}

QString BivalenzEnumToStr(Bivalence value) {
    return pick(value, {notSet, "bivalent parallel", "bivalent alternativ"});
}

QString ZirkulationEnumToStr(Circulation value) {
    return pick(value, {notSet, "mit Zirkulation", "ohne Zirkulation"});
}

// Value 0 is a real choice here, free ventilation, so the list does not start with `notSet`.
QString LuftAnlageEnumToStr(AirSystem value) {
    return pick(value, {"freie Lüftung", "Abluftanlage", "Zu- und Abluftanlage"});
}

// Here too value 0 is a real choice, the boiler.
QString HeizungEnumToStr(HeatSupply value) {
    return pick(value, {"Heizkessel", ">= 70% Wärme aus Kraft-Wärme-Kopplung", ">= 70% erneuerbare Energien",
                        "Einzelfeuerstätten", ">= 80% elektr. Speicherheizsystem", "sonstige Wärmeerzeuger"});
}

// The current selects the list and the wording selects the entry, so the order in CurrentWording
// must match the three texts: code, word, both. Without a current the wording is ignored.
QString StromartEnumToStr(Current value, CurrentWording nForm) {
    switch (value) {
    case Current::None: return notSet;
    case Current::Alternating: return pick(nForm, {"(AC)", "Wechselstrom", "Wechselstrom (AC)"});
    case Current::Direct: return pick(nForm, {"(DC)", "Gleichstrom", "Gleichstrom (DC)"});
    }
    // Reached for a number outside the enumeration; the empty text matches what `pick` does.
    return {};
}

QString VentilBaureiheEnumToStr(int series, int nKv) {
    // The series counts from 0 while the text counts from 1. The trailing blank separates the kv
    // value and remains when none is added.
    QString text = pick(series, {"Baureihe 1 ", "Baureihe 2 ", "Baureihe 3 ", "Baureihe 4 "});
    // Series 1 with `nKv` 2 reads "Baureihe 2 (kv-Wert 0.20)". For an unknown series both parts
    // are empty.
    if (nKv == 1)
        text += pick(series, {"(kv-Wert 0.65)", "(kv-Wert 0.32)", "(kv-Wert 0.80)", "(kv-Wert 0.70)"});
    else if (nKv == 2)
        text += pick(series, {"(kv-Wert 0.32)", "(kv-Wert 0.20)", "(kv-Wert 0.48)", "(kv-Wert 0.35)"});
    return text;
}

QString ThermostatKopfEnumToStr(int head) {
    return pick(head, {"Kopf A", "Kopf A mit Fernfühler", "Kopf B", "Kopf B mit Fernfühler"});
}

QString descriptionNumber(float value) {
    // The blank takes the place of the sign, so 2.5 becomes " 2.5" and -2.5 stays "-2.5".
    return (value < 0 ? "" : " ") + core::numberText(value, core::Notation::File);
}

QString ConvertLineBreaks(QString text) {
    // Expects bare line feeds: "a\nb" becomes "a\r\nb", while a carriage return already there
    // would be doubled. The text is a copy, so the caller's stays as it was.
    return text.replace('\n', "\r\n");
}

}  // namespace plant
