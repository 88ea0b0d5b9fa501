/*
 * Turns a message number into German wording, a help text, a kind and the id of the element
 * concerned, all from one constant table indexed by the number. A message usually goes through the
 * two-argument calcMessageText, which picks the wording that fits the order of the arguments, and
 * then through fillMessage, which puts the arguments in. calcMessageElement makes the same choice
 * of argument order through temperatureOfElement, so the id it returns agrees with the text shown.
 * Nothing here changes state, so the calls need no set order, except that fillMessage should get
 * the wording chosen for the same arguments.
 */
#include "pipecalc/calc/calc_messages.h"

#include <array>

namespace pipecalc {

namespace {

// One row of the table. The row's position is its message number and is stored nowhere else, so a
// row inserted or removed in the middle shifts the wording, kind and help of all later numbers. A
// surplus row does not compile, but a missing one does: the last entry would then be zero-filled,
// with null texts and the kind of an error. Plain pointers to literals keep the table constexpr
// and need no ownership.
struct Entry {
    // UTF-8 with %1, %2 … for the arguments. The opening words carry meaning:
    // calcMessageNamesElement looks for "Element %1" at the start, so rewording the beginning can
    // cut the link from a message to its element.
    const char* text;
    // True gives ZqErrKindWarning, false ZqErrKindError; see calcMessageKind.
    bool warning;
    // Shown without arguments, so a placeholder written here would not be filled.
    const char* description;  ///< what the message means and what helps
};

// In the order of the numbers, 0 … 56.
constexpr std::array<Entry, rcCalcErrorCount> entries{{
    {"Allgemeiner Fehler der Rohrnetzberechnung", false, "Ein Fehler, der keiner anderen Meldung zugeordnet ist."},
    {"Element %1: unbekannter Elementtyp", false,
     "Das Element gehört zu keiner Art, die die Berechnung kennt. Löschen Sie es und setzen Sie es mit dem passenden "
     "Werkzeug neu."},
    {"Die Elementtabelle ist fehlerhaft", false,
     "Die Netzdatei enthält Elemente, die die Berechnung nicht kennt (siehe die Meldungen davor)."},
    {"Element %1: keine Rohrreihe für Hersteller %2, Werkstoff %3, Nennweite %4", false,
     "Die Rohrreihe des Rohrs hat im Katalog keine Zeile für diese Nennweite. Wählen Sie eine Rohrreihe, die die "
     "Nennweite führt, oder eine andere Nennweite."},
    {"Element %1: Dimensionierungsstrategie %2 nicht gefunden (Nennweite %3)", false,
     "Die Dimensionierungsstrategie des Rohrs steht nicht im Katalog. Wählen Sie unter \"Startwerte…\" oder in den "
     "Daten des Rohrs eine vorhandene Strategie."},
    {"Element %1: Dimensionierungsstrategie %2 enthält keine Daten (Nennweite %3)", false,
     "Die Dimensionierungsstrategie des Rohrs hat für diese Nennweite keine Werte. Ergänzen Sie den Katalog oder "
     "wählen Sie eine andere Strategie."},
    {"Element %1: keine Dämmung für Hersteller %2, Produkt %3, Größe %4", false,
     "Die Dämmung des Rohrs steht nicht im Katalog. Wählen Sie eine vorhandene Dämmung."},
    {"Element %1: kein Zustand des Wärmeträgers %2 bei %3 °C", false,
     "Für den Wärmeträger des Netzes bei dieser Temperatur gibt es im Katalog keinen Stoffwert. Prüfen Sie \"Medium\" "
     "und die Temperaturen der Netzwurzel."},
    {"Element %1: Schleife oder offenes Rohrende im Rohrnetz (von Element %2)", false,
     "Der Weg von der Netzwurzel trifft ein Element zum zweiten Mal: ein Rohr endet offen, zwei Zweige des Netzes "
     "sind verbunden, oder ein Rohr verbindet Vorlauf und Rücklauf ohne Verbraucher (die Meldung danach nennt es). "
     "Schließen Sie offene Rohrenden mit einem Blindstopfen oder Bodenende, oder trennen Sie die Schleife. Soll das "
     "Rohr der Einrohrring eines Sonderheizkörpers sein, führen Sie es ohne Blindstopfen vom "
     "freien Anschluss des Ventils bis an das Rücklaufende."},
    {"Element %1: unzulässige Verbindung im Netz", false,
     "Das Element ist mit einem Nachbarn verbunden, der nicht mehr im Netz ist oder nicht zurück verbunden ist. "
     "Löschen Sie die Verbindung und zeichnen Sie sie neu. Bei einem Mischer ist sein dritter Anschluss, der "
     "Beimischanschluss, frei oder an einem Abzweig: Schließen Sie dort ein Rohr ohne Abzweig an. Hinter dem Ventil "
     "eines Sonderheizkörpers führt sein Einrohrring ohne Abzweig in den Rücklauf; ist das Element der erste Abzweig "
     "dahinter, setzen Sie den Sonderheizkörper an einen Strang, der ohne Abzweig in den Rücklauf führt, oder an "
     "seiner Stelle einen Heizkörper mit Vor- und Rücklauf."},
    {"Element %1 ist nicht angeschlossen", false,
     "Das Element hat nicht so viele Anschlüsse verbunden, wie seine Art verlangt, oder der Verbraucher oder das Rohr "
     "hängt an nichts, das zur Netzwurzel führt; die Berechnung lässt es dann aus. Verbinden Sie die offenen "
     "Anschlüsse, oder löschen Sie ein Rohr, das nicht zum Netz gehört. Im Einrohrring hinter dem Ventil eines "
     "Sonderheizkörpers ist es ein Rohr, das offen endet, oder ein Blindstopfen: Der Ring führt ohne Blindstopfen "
     "in den Rücklauf."},
    {"Das Rohrnetz ist fehlerhaft", false, "Das Netz kann wegen der Meldungen davor nicht berechnet werden."},
    {"Element %1: abweichende Berechnungstemperatur", true,
     "Der Verbraucher wird mit anderen Vor- und Rücklauftemperaturen gerechnet, als seine Daten angeben. Prüfen Sie "
     "seine Temperaturen und die Berechnungsart."},
    {"Element %1: unzulässige Heizkörperparameter für die Realberechnung", false,
     "Mit den Daten des Heizkörpers lässt sich seine Leistung nicht nach der Heizkörperkennlinie rechnen. Prüfen Sie "
     "Normleistung, Exponent und Temperaturen."},
    {"Element %1: Verbraucher ohne Leistung und Massenstrom", true,
     "Der Verbraucher hat weder einen Wärmebedarf noch, bei der Berechnung nach Massenstrom, einen Massenstrom: durch "
     "ihn fließt nichts. Tragen Sie in seinen Daten den Wärmebedarf ein, oder kennzeichnen Sie ihn als Reserve. Die "
     "Berechnung läuft weiter."},
    {"Element %1: unbekannte Berechnungsart", false,
     "Die Berechnungsart des Verbrauchers ist nicht bestimmt. Wählen Sie in seinen Daten eine Leistungsart."},
    {"Temperatur %1 °C außerhalb des zulässigen Bereichs (%2)", false,
     "Eine Temperatur liegt außerhalb des Bereichs, den die Berechnung zulässt."},
    {"Element %1: Massenstrom %2 kg/s außerhalb des zulässigen Bereichs", false,
     "Der gegebene oder aus dem Wärmebedarf berechnete Massenstrom des Verbrauchers ist größer, als die Berechnung "
     "fassen kann; bei einem Rohr oder Abzweig ist es die Summe der Verbraucher, die es versorgt. Prüfen Sie den "
     "Wärmebedarf oder den Massenstrom in den Daten der Verbraucher."},
    {"Druck außerhalb des zulässigen Bereichs", false, "Ein Druck liegt außerhalb des zulässigen Bereichs."},
    {"Kein Startelement: das Netz hat keinen angeschlossenen Netzanfang", false,
     "Das Netz hat keine Netzwurzel, von der Vor- und Rücklauf ausgehen, oder an ihr ist eine Seite nicht "
     "angeschlossen. Vorlauf und Rücklauf gehen von der Seite der Netzwurzel aus, auf die ihr Pfeil zeigt; ein "
     "Rohrpaar an ihrer Rückseite speist nichts. Wurde die Netzwurzel beim Setzen von ihrem Rohrpaar weg gedreht, "
     "löschen Sie sie und setzen Sie sie neu, zu der Seite gedreht, auf der das Netz abgeht. Sonst setzen Sie eine "
     "Netzwurzel und verbinden Sie beide Seiten."},
    {"Element %1: Pumpe falsch eingebaut", false,
     "Die Pumpe ist falsch eingebaut, zum Beispiel gegen die Fließrichtung oder an der falschen Seite. Setzen Sie sie "
     "neu."},
    {"Element %1: negative Förderhöhe der Pumpe", false,
     "Die Förderhöhe der Pumpe ist negativ. Prüfen Sie ihre Daten."},
    {"Element %1: Mischer falsch eingebaut", false,
     "Der Mischer ist falsch eingebaut: sein dritter Anschluss braucht eine Beimischleitung. Setzen Sie ihn neu."},
    {"Element %1: unzulässige Mischtemperatur", false,
     "Die Temperaturen am Mischer erlauben kein Mischen. Prüfen Sie die Vorlauftemperatur hinter dem Mischer."},
    {"Element %1: keine Pumpe erforderlich", true, "Die Pumpe ist für dieses Netz nicht nötig."},
    {"Element %1: Ventil kann nicht eingestellt werden", false,
     "Das Ventil lässt sich mit den Daten des Katalogs nicht auf den nötigen Druckverlust einstellen. Wählen Sie ein "
     "anderes Ventil oder eine andere Nennweite."},
    {"Element %1: Ventil nicht im Katalog", false,
     "Das Ventil steht nicht im Ventilkatalog. Wählen Sie ein Ventil des Katalogs."},
    {"Element %1: Komponente ohne Druckverlust", true,
     "Die Komponente hat keinen Druckverlust; sie wird ohne Druckverlust gerechnet."},
    {"Berechnung vom Benutzer abgebrochen", false, "Die Berechnung wurde abgebrochen."},
    {"Element %1: Mischertemperatur angepasst", true,
     "Die Vorlauftemperatur hinter dem Mischer ist höher als die vor ihm; sie wurde angepasst."},
    {"Element %1: Öffnung ohne Dimension", false,
     "Ein Anschluss hat keine Nennweite. Prüfen Sie die Daten des Elements."},
    {"Element %1: Rohr verbindet Vorlauf und Rücklauf", false,
     "Das Rohr ist an eine Leitung der anderen Seite angeschlossen: ein Vorlaufrohr an den Rücklauf oder ein "
     "Rücklaufrohr an den Vorlauf. Dort sind Vorlauf und Rücklauf ohne Verbraucher verbunden, und der Weg von der "
     "Netzwurzel trifft Elemente zum zweiten Mal. Löschen Sie das Rohr, und zeichnen Sie es an einer Leitung seiner "
     "Seite neu, oder setzen Sie dort einen Verbraucher."},
    {"Element %1: unzulässige Wärmeleitfähigkeit der Dämmung", false,
     "Die Wärmeleitfähigkeit der Dämmung ist unzulässig. Prüfen Sie die Dämmung im Katalog."},
    {"Element %1: unzulässige Wärmeleitfähigkeit des Rohrwerkstoffs", false,
     "Die Wärmeleitfähigkeit des Rohrwerkstoffs ist unzulässig. Prüfen Sie die Rohrreihe im Katalog."},
    {"Element %1: Wärmeverlust zu groß", false,
     "Der Wärmeverlust des Rohrs ist größer als die Wärme, die es führt. Prüfen Sie Länge, Dämmung und "
     "Umgebungstemperatur."},
    {"Die Realberechnung konvergiert nicht", false,
     "Die Realberechnung findet keine stabile Lösung. Prüfen Sie die Heizkörper und Ventile des Netzes."},
    {"Massenströme von Vorlauf (%1 kg/s) und Rücklauf (%2 kg/s) sind nicht gleich", false,
     "Vorlauf und Rücklauf führen verschiedene Massenströme. Prüfen Sie, ob jeder Verbraucher an beiden Seiten "
     "angeschlossen ist."},
    {"Element %1: Pumpe zu klein, erforderlich %2 Pa", true,
     "Die Pumpe schafft den nötigen Druck nicht. Wählen Sie eine größere Pumpe."},
    {"Die Berechnung ist fehlerhaft", false, "Die Berechnung endete mit Fehlern; ihre Ergebnisse gelten nicht."},
    {"Element %1: Innendurchmesser der Rohrreihe %2, %3, Nennweite %4 fehlt", false,
     "Die Rohrreihe hat für diese Nennweite keinen Innendurchmesser. Ergänzen Sie den Katalog."},
    {"Element %1: Solldruck des Ventils nicht erreicht", true, "Das Ventil erreicht seinen Solldruck nicht."},
    {"Element %1: Druck zu groß", false,
     "Ein Druck im Netz ist größer, als die Berechnung fassen kann, meist weil ein Verbraucher viel zu viel "
     "Wasser verlangt. Der Verbraucher mit dem größten Massenstrom steht als erster in der Liste. Prüfen Sie die "
     "Wärmebedarfe und Massenströme der Verbraucher."},
    {"Netz %1: Druckbezugselement nicht gefunden", true,
     "Das Element, auf das die Drücke bezogen werden, ist nicht im Netz. Prüfen Sie \"Druckbezugselement\" der "
     "Netzwurzel."},
    {"Element %1: Heizkörper nicht definiert (%2, %3, %4, %5, Heizkörper %6)", true,
     "Für den Heizkörper gibt es keine Auslegung unter seiner Raum- und Heizkörpernummer. Prüfen Sie die Nummern."},
    {"Element %1: Komponente nicht definiert", true, "Die Komponente hat keine Daten."},
    {"Element %1: Pumpe automatisch ausgelegt", true, "Die Pumpe wurde nach dem Bedarf des Netzes ausgelegt."},
    {"Element %1: Verbraucher nicht angeschlossen", false,
     "Der Verbraucher ist nur an einer Seite angeschlossen. Verbinden Sie Vorlauf und Rücklauf. Beim Ventil eines "
     "Sonderheizkörpers führen Sie seinen Einrohrring vom freien Anschluss des Ventils in den Rücklauf."},
    {"Das Netz enthält keinen Verbraucher", false, "Im Netz ist kein Verbraucher angeschlossen."},
    {"Element %1: Ventildruck zu groß", true, "Der Druck am Ventil ist größer, als es zulässt."},
    {"Element %1: virtueller Netzanfang nicht angeschlossen", false,
     "Der virtuelle Netzanfang ist nur an einer Seite angeschlossen."},
    {"Element %1: Durchgangsregler", true,
     "Der Durchflussregler gibt auch ganz geöffnet weniger durch, als fließen soll; er wird mit seiner größten "
     "Einstellung gerechnet."},
    {"Element %1: Solldruck des Ventils zu hoch", true, "Der Solldruck des Ventils ist zu hoch."},
    {"Element %1: Differenzdruck des Ventils falsch", true, "Der Differenzdruck passt nicht zum Ventil."},
    {"Element %1: falscher Bypass", false, "Die Beimischleitung des Mischers ist falsch angeschlossen."},
    {"Element %1: falscher Ventiltyp", false,
     "Die Ventilart des Katalogventils passt nicht an diese Stelle: ein Mischer nimmt nur ein Festwertventil, das "
     "Ventil eines Sonderheizkörpers nur ein Einrohrventil, ein Ventil im Rohr jede Art außer einem Einrohrventil. "
     "Wählen Sie ein Ventil der passenden Art."},
    {"Element %1: keine Pumpe vorhanden", false, "Das Netz braucht eine Pumpe, hat aber keine."},
    {"Element %1: nicht automatisch verbunden, %2", false,
     "Der Verbraucher wurde nicht angeschlossen; der Grund steht in der Meldung. Schließen Sie ihn von Hand an oder "
     "ändern Sie die Leitung."},
}};

}  // namespace

// The plain table wording, also the basis of the overload with arguments and of
// calcMessageNamesElement. The range test comes before the cast because a negative number would
// turn into a huge index; -1 and 57 both give an empty string, 0 and 56 are the first and last
// valid numbers.
QString calcMessageText(std::int32_t number) {
    if (number < 0 || number >= rcCalcErrorCount)
        return {};
    // Decoded explicitly as UTF-8, since the table holds umlauts, the degree sign and similar
    // characters.
    return QString::fromUtf8(entries[static_cast<std::size_t>(number)].text);
}

// Uses the same range rule as calcMessageText, so a number has either both a wording and a help
// text or neither.
QString calcMessageDescription(std::int32_t number) {
    if (number < 0 || number >= rcCalcErrorCount)
        return {};
    return QString::fromUtf8(entries[static_cast<std::size_t>(number)].description);
}

namespace {

// Tests the stored type, not the value: a floating-point 95.0 is not whole here. That is what
// tells an element id from a temperature in first place, so a sender that puts the temperature
// first must not pass it as Int16 or Int32, or it would be taken for an id.
bool isWholeNumber(const core::Variant& value) {
    return value.type() == core::Variant::Type::Int16 || value.type() == core::Variant::Type::Int32;
}

/// A temperature out of range comes from an element's setter and from the radiator record as (element id,
/// value), from the pre-sizing as (supply temperature, name of the supply start element).
bool temperatureOfElement(std::int32_t number, const core::Variant::Array& arguments) {
    // With (7, 130.5) the first argument is an integer, so the message is about element 7; with
    // (95.5, "12") it is a temperature and the result is false. The empty test has to stand before
    // front().
    return number == RCALC_RE_TEMP_OUT_OF_RANGE && !arguments.empty() && isWholeNumber(arguments.front());
}

}  // namespace

// Chooses the wording but leaves the placeholders in; fillMessage replaces them afterwards with
// the same arguments. The table's temperature wording has the value as %1, so for the order
// (element id, value) a different text is returned, otherwise the id would be shown as a
// temperature. The reason " – %2" is added only when a second argument exists, because fillMessage
// would leave a bare "%2" visible without one.
QString calcMessageText(std::int32_t number, const core::Variant::Array& arguments) {
    if (temperatureOfElement(number, arguments))
        return QStringLiteral("Element %1: Temperatur %2 °C außerhalb des zulässigen Bereichs");
    // A fault in the one-pipe ring of a special radiator comes with the reason, which the help shares with others.
    if ((number == RCALC_IE_ILLEGAL_NET_CONN || number == RCALC_IE_ELEM_NOT_CONNECTED) && arguments.size() >= 2)
        return calcMessageText(number) + QStringLiteral(" – %2");
    return calcMessageText(number);
}

// Walks through the text once and appends to a separate string. Replacing placeholder after
// placeholder in the same string would scan inserted arguments again, so an element name
// containing "%2" would be altered. How a value looks, such as its decimals or units, is left to
// show, which is called once per placeholder met, not once per argument.
QString fillMessage(const QString& text, const core::Variant::Array& arguments,
                    const std::function<QString(const core::Variant&)>& show) {
    QString out;
    out.reserve(text.size());
    // The value of the digit at a position, or -1 when there is no digit or the text has ended.
    // The bound test lets the loop look one or two characters ahead, even from a '%' at the very
    // end.
    const auto digit = [&](qsizetype at) {
        return at < text.size() && text[at].isDigit() ? text[at].digitValue() : -1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Placeholders count from 1, so "%0" is treated like a '%' without a digit: the sign is
        // copied and the following characters come through in the next rounds.
        const int first = text[i] == u'%' ? digit(i + 1) : -1;
        if (first <= 0) {
            out += text[i];
            continue;
        }
        // Two digits where there are that many arguments, else one.
        int place = first;
        // Characters the placeholder takes up, the '%' included.
        qsizetype length = 2;
        // The number of arguments decides how "%12" is read: with 12 or more it is the twelfth
        // argument, with three it is the first argument followed by a literal "2". A second digit
        // of 0 counts too, so "%10" works once there are ten arguments.
        if (const int second = digit(i + 2); second >= 0 && first * 10 + second <= int(arguments.size())) {
            place = first * 10 + second;
            length = 3;
        }
        // No argument for this place: only the '%' is copied here, and its digit follows as
        // ordinary text in the next round, which leaves the placeholder unchanged.
        if (place > int(arguments.size())) {
            out += text[i];
            continue;
        }
        // Places count from 1, the array from 0.
        out += show(arguments[static_cast<std::size_t>(place - 1)]);
        // The loop's own ++i moves on by the remaining character: for "%1" i grows by 1 here and
        // by 1 there, for "%12" by 2 and 1.
        i += length - 1;
    }
    return out;
}

// Returns 0 as "no element", so an id that can't be read and a message without an element look the
// same to the caller. The temperature message is handled first because its table wording starts
// with the temperature, and the general test below would therefore find no element in it.
std::int32_t calcMessageElement(std::int32_t number, const core::Variant::Array& arguments) {
    if (arguments.empty())
        return 0;
    if (number == RCALC_RE_TEMP_OUT_OF_RANGE) {
        if (temperatureOfElement(number, arguments))
            return arguments.front().toInt();
        // The start element is named by its id.
        bool read = false;
        // In the order (temperature, name) the id has to be parsed from text: " 12 " gives 12,
        // while a name that is not purely a number leaves read false. With a single argument
        // nothing is parsed, read keeps its initial false, and the result is 0.
        const std::int32_t id = arguments.size() > 1 ? arguments[1].toString().trimmed().toInt(&read) : 0;
        // Zero and negative numbers are dropped, as 0 already means that no element is named.
        return read && id > 0 ? id : 0;
    }
    // Both conditions are needed: the wording must start with the element, and the argument must
    // really be a number. An unknown number has an empty text and ends here with 0.
    if (!calcMessageNamesElement(number) || !arguments.front().isNumber())
        return 0;
    return arguments.front().toInt();
}

// Derived from the table wording, so there is no second list to keep in step. It doesn't see the
// arguments: for the temperature message it gives false even when an element id comes first, so
// use calcMessageElement when the arguments are at hand.
bool calcMessageNamesElement(std::int32_t number) {
    return calcMessageText(number).startsWith(QStringLiteral("Element %1"));
}

// An unknown number counts as an error, so a message without a table entry is not played down to a
// warning.
corelib::ZqErrKind calcMessageKind(std::int32_t number) {
    if (number < 0 || number >= rcCalcErrorCount)
        return corelib::ZqErrKindError;
    return entries[static_cast<std::size_t>(number)].warning ? corelib::ZqErrKindWarning : corelib::ZqErrKindError;
}

}  // namespace pipecalc
