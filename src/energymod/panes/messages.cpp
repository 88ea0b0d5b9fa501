/*
 * Turns a calculation message, which is a number with a list of fields, into German text and into
 * the place where the input behind it is entered. Both functions look the number up in one table,
 * whose entries pair a text template with the kind of input concerned. The text is the template
 * filled with the message's fields, and the place is built from those same fields by position. The
 * order of a message's fields therefore matters to both, and a new number needs an entry here
 * before either function can make use of it.
 */
#include "energymod/panes/messages.h"

#include "corelib/messages/template.h"
#include "datalink/format/value_format.h"
#include "energycalc/enums.h"
#include "energymod/plant/choices.h"

namespace energymod {
namespace {

using namespace energycalc;

/// The fields of a building's message begin with variant, facade and row; those of a plant's with variant, name of
/// the plant, strand and kind of plant.
enum Field { VariantField = 0, FacadeField = 1, StrandField = 2, PlantKindField = 3, FirstDetail = 3 };

// Selects the tree node and the pages in `placeOf`. `Envelope` and `Building` share the building's
// node and differ in the page, while `Unknown` marks a message that has a text but leads nowhere.
enum class Cause { Unknown, Facade, Envelope, Building, Plants, Plant, Strand };

struct Wording {
    Cause cause;
    QString text;
    // Of the details behind the row number, if those are quantities.
    const char* unit = nullptr;
    // Has an effect only where `unit` is set, since the details are otherwise shown as plain text.
    int decimals = 0;
};

// The table is built on the first call and kept, so references into it stay valid for later
// callers. The shared endings must be initialised before it, because the entries are put together
// from them.
const std::map<int, Wording>& wordings() {
    using enum Cause;
    // The markers count a message's fields from 1, whereas `Field` counts from 0: '@@1,@@' is the
    // field at `VariantField`, and @@4,@@ is the one at `FirstDetail`.
    static const QString variant = " Variante '@@1,@@'";
    static const QString facade = variant + ", Fassade '@@2,@@'";
    static const QString row = facade + ", Zeile @@3,@@";
    static const std::map<int, Wording> byNumber{
        {EVCALC_RW_NEIGUNG_HO_WRONG,
         {Facade, "Neigung für horizontale Fläche muss kleiner 45° sein." + row + ", Neigung @@4,@@", "°", 1}},
        {EVCALC_RW_NEIGUNG_WRONG,
         {Facade, "Neigung für vertikale Fläche muss grösser 30° sein." + row + ", Neigung @@4,@@", "°", 1}},
        {EVCALC_RE_NO_UMFASSUNG, {Envelope, "Es sind keine Bauteile der Hüllfläche eingetragen." + variant}},
        {EVCALC_RE_NO_VOLUMEN, {Building, "Geben Sie das Gebäudevolumen an." + variant}},
        {EVCALC_RW_ANHANG3_TAB1,
         {Facade, "U-Wert überschritten." + row + ", U-Wert=@@4,@@, U-Wert max=@@5,@@", "W/m²K", 2}},
        {EVCALC_RW_NO_UWERT, {Facade, "Kein U-Wert eingetragen." + row}},
        {EVCALC_RW_BAUTEIL_NOT_FOUND,
         {Facade, "Didiraz-Kurzbezeichnung ist nicht im Katalog vorhanden." + row + ", Kurz-Bez @@5,@@"}},
        {EVCALC_RW_A_NEGATIV, {Facade, "Durch Abzugsfläche entsteht negative Netto-Fläche." + row}},
        {EVCALC_RW_K_WERT_NOT_CALCED,
         {Facade, "U-Wert Berechnung konnte nicht durchgeführt werden." + row + ", Kurz-Bez @@5,@@"}},
        {EVCALC_RE_NO_HIRI, {Facade, "Geben Sie die Himmelsrichtung an." + row}},
        {EVCALC_RE_NO_PERIMETER, {Facade, "Tragen Sie den Umfang der Grundfläche ein." + facade}},
        {1000,
         {Plant, "Die Summe der Teilnutzflächen in Anlage '@@2,@@' ist größer als die gesamte Gebäudenutzfläche."}},
        {1001,
         {Plant, "Die Summe der Teilleistungen in Anlage '@@2,@@' ist größer als die gesamt aufzubringende Leistung."}},
        {1002, {Plant, "Die zu versorgende Fläche der Anlage '@@2,@@' im Strang '@@3,@@' ist nicht angegeben."}},
        {1003, {Plant, "Die zu versorgende Leistung der Anlage '@@2,@@' im Strang '@@3,@@' ist nicht angegeben."}},
        {1004, {Unknown, "Der Anlagenluftwechsel ist nicht angegeben."}},
        {1005, {Strand, "Beim Kessel im Strang '@@3,@@' ist die Nennleistung nicht angegeben."}},
        {1006, {Strand, "Beim Kessel im Strang '@@3,@@' wurde kein Wirkungsgrad angegeben."}},
        {1007, {Strand, "Der Wärmerückgewinnungsgrad ist nicht definiert"}},
        {1008,
         {Plants, "Die Variante '@@1,@@' hat keine Anlage. Jahres-Primärenergiebedarf und Anlagenaufwandszahl sind "
                  "daher nicht berechnet."}},
        {1010,
         {Plants, "Für die Anlagen der Variante '@@1,@@' ergibt sich keine Anlagenaufwandszahl. Der "
                  "Jahres-Primärenergiebedarf ist daher nicht berechnet."}},
        {2001, {Unknown, "Der Kessel, der das Wasser zur Beheizung des Registers zur Verfügung stellt, fehlt."}},
        {2004,
         {Strand, "Das Produkt '@@5,@@' eines Herstellers mit der Kurzbezeichnung '@@6,@@','@@7,@@','@@8,@@' wurde "
                  "nicht gefunden."}},
        {2005, {Unknown, "Das verwendete Produkt ist nicht erlaubt."}},
        {10000, {Unknown, "Folgender unvorhergesehener Fehler ist aufgetreten:"}},
    };
    return byNumber;
}

}  // namespace

QString messageText(const corelib::CZqErrMsg& message) {
    const auto found = wordings().find(message.m_lNum);
    // A number without an entry still yields a text that names it, so the message isn't lost.
    if (found == wordings().end())
        return "Programmer error. Errornumber " + QString::number(message.m_lNum);
    const Wording& wording = found->second;
    core::Variant::Array shown;
    for (const core::Variant& field : message.m_colDbFieldList) {
        // Each pass appends one element, so the size of `shown` is the index of the field at hand.
        // For an exceeded U-value, indices 0 to 2 (variant, facade, row) stay text, and indices 3
        // and 4 become figures with two decimals and the unit. A wording with a unit thus needs a
        // quantity in every field from the fourth on.
        if (wording.unit && std::ssize(shown) >= FirstDetail)
            // Rounded as the component's field shows it.
            shown.emplace_back(core::fixedText(datalink::ownDigits(field.toFloat()), wording.decimals) + ' ' +
                               wording.unit);
        else
            shown.emplace_back(unpadded(field.toString()));
    }
    return corelib::ConvertMsg(wording.text, shown);
}

// The lambdas read the fields only once their case is chosen. A message whose number is not in the
// table, or whose cause is `Unknown`, may therefore carry fewer fields.
std::optional<MessagePlace> placeOf(const corelib::CZqErrMsg& message) {
    const auto found = wordings().find(message.m_lNum);
    const auto text = [&](Field field) { return message.m_colDbFieldList.at(field).toString(); };
    // The field holds the number of a `PlantKind`, so 2 stands for `Heating`; changing the order
    // of that enum would change where these messages lead.
    const auto plantKind = [&] { return plant::PlantKind{message.m_colDbFieldList.at(PlantKindField).toInt()}; };
    const auto inBuilding = [&](ElemVar_t_ kind, const QString& name, PageKind page) {
        return MessagePlace{CVLIndizes_t_(text(VariantField), kind, name),
                            {{PageKind::CEVUCTDaten, PageKind::CEVUC4108, page}}};
    };
    // The name of the strand goes into the path only for an element at the level of a strand. For
    // a plant, or for all plants together, the name stays empty.
    const auto inPlant = [&](ElemVar_t_ kind) {
        return MessagePlace{
            CVLIndizes_t_(text(VariantField), kind, IsElemVLStrang(kind) ? text(StrandField) : QString()),
            {{PageKind::CEVUCTDaten, PageKind::CEVUC4701}}};
    };
    // The iterator is tested before it is used, and a missing entry is handled like `Unknown`.
    switch (found == wordings().end() ? Cause::Unknown : found->second.cause) {
    case Cause::Facade: return inBuilding(evFassade, text(FacadeField), PageKind::CEVUC4108Fassade);
    // Without any components there is no facade to name, so the building is selected, yet the page
    // for facades is the one to open.
    case Cause::Envelope: return inBuilding(evGebaeude, {}, PageKind::CEVUC4108Fassade);
    case Cause::Building: return inBuilding(evGebaeude, {}, PageKind::CEVUC4108Variante);
    case Cause::Plants: return inPlant(evAnlage);
    case Cause::Plant: return inPlant(plantElement(plantKind()));
    case Cause::Strand: return inPlant(strandElement(plantKind()));
    case Cause::Unknown: break;
    }
    return std::nullopt;
}

}  // namespace energymod
