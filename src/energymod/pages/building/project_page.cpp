/*
 * The input page of the project, whose values count for all variants. Edits of bound fields reach
 * calculate() through the change handler of cm(), the choice of the measure calls it itself, and
 * display() ends with it. calculate() first brings the flag for monolithic walls into line with
 * the use of the building, then has every variant calculated, the current one last.
 */
#include "energymod/pages/building/project_page.h"

#include "energymod/hub/data_hub.h"
#include "energymod/hub/defaults.h"
#include "energymod/hub/vocabulary.h"
#include "platform/core/error.h"
#include "platform/core/error_context.h"

namespace energymod {
namespace {

using namespace energycalc;

// The explanations for the right column. addHints() sets each heading in bold and joins them all
// into a single note.
std::vector<Hint> hints() {
    return {
        {"Temperatur (EnEV §3, §4):",
         {"normale Innentemperatur: Gebäude mit Temperatur >= 19 °C und jährlich mehr als 4 Monate beheizt.",
          "niedrige Innentemperatur: Gebäude mit Temperatur > 12 °C und < 19 °C und jährlich mehr als 4 Monate "
          "beheizt."}},
        {"Anzahl Vollgeschosse (EnEV Anhang 1, §2.4):",
         {"Die Berechnung des beheizten Luftvolumens erfolgt bei Gebäuden mit bis zu 3 Vollgeschossen mit "
          "V = 0,76 * Ve. In den übrigen Fällen mit V = 0,80 * Ve."}},
        {"Fertighäuser (EnEV Anhang 1,  §2.6)", {"Für Planungen von Gebäuden an verschiedenen Standorten."}},
        {"monolithischer Aussenwandaufbau", {"Erläuterung: Bitte Maus auf Eingabefeld bewegen."}},
        {"Maßnahme (EnEV §8.3)",
         {"Für die Berechnung von bestehenden Gebäuden muss das geänderte Gebäude insgesamt betrachtet werden."}},
        {"Berechnungsverfahren",
         {"Für den Nachweis nach EnEV muss als Klima-Region Deutschland verwendet werden. Grundsätzlich wird für alle "
          "Berechnungen das Monatsverfahren nach DIN V 4108-6 und das detaillierte Verfahren nach DIN V 4701-10 "
          "verwendet."}}};
}

// The project's data are read by the calculation of every variant, so an edit of them brings each variant up to
// date at once: one left behind would change its figures later, when it is merely looked at. One variant that cannot
// be calculated keeps its figures and is named; it stops neither the others nor the current variant, which comes
// last and alone reaches the result box and the messages. One transaction; the current variant stays.
void calculateEveryVariant(CData_t_& data) {
    // Puts the name of the variant before the message of a failure. The name is empty if no
    // variant is current, and then the prefix does without it.
    const auto calculate = [](const QString& variant, const std::function<void()>& work) {
        core::guardedWith(variant.isEmpty() ? QString("EVData->calcEnEVAll: ")
                                            : "Variante '" + variant + "': EVData->calcEnEVAll: ",
                          work);
    };
    core::guarded("EVData->calcEnEVAll", [&] {
        data.transact([&] {
            // Read before the loop moves the recordset, since afterwards it would name another
            // variant.
            const QString current = data.Variante()->Ok() ? data.Variante()->text("Variante") : QString();
            {
                // Restores the row of the current variant when this inner block ends. The braces
                // are therefore needed: recalculate() below works on the current variant and must
                // find it in place again.
                const corelib::KeepPosition keep(*data.Variante());
                // The loop walks a clone, because readBlockOf() moves data.Variante() itself and
                // the loop would lose its place.
                const corelib::RecordsetPtr variants = data.Variante()->clone();
                for (bool more = variants->readBlock(0); more; more = variants->Next()) {
                    const QString variant = variants->text("Variante");
                    // The name is compared first, so the current variant is skipped without a
                    // move; a variant that cannot be read is passed over. The inner transaction
                    // belongs to one variant, so a failure costs only that variant its new
                    // figures.
                    if (variant != current && data.Variante()->readBlockOf(variants->keys()))
                        calculate(variant, [&] { data.transact([&] { data.recalculateUnshown(); }); });
                }
            }
            calculate(current, [&] { data.recalculate(); });
        });
    });
}

}  // namespace

CEVUC4108Projekt::CEVUC4108Projekt(CData_t_& data) : NodePage(data, "CEVUC4108Projekt") {
    auto [left, right] = body().columns();
    addBuilding(left.group("Gebäude"));
    addMeasure(left.group("Maßnahme"));
    left.group("Berechnungsverfahren")
        .choice("zqcbBerechVer", {}, {.field = "eNachweis"}, entriesOf(FillEnumNachweis))
        .onChange([this] { CheckNachweisZone(this->data()); });
    addHints(right, hints());
    // Covers the bound fields of all groups, so they need no call of their own. Handlers given to
    // single fields above only add to it.
    cm().onChange([this] { calculate(); });
}

void CEVUC4108Projekt::addBuilding(const uikit::Panel& building) {
    building.text("zqtbBezeichnung", "Bezeichnung", {.field = "sBezeichnung", .maxChars = 30});
    building.text("zqtbGemarkung", "Gemarkung", {.field = "sGemarkung", .maxChars = 30});
    building.text("zqtbFlurstueck", "Flurstück", {.field = "sFlurstueck", .maxChars = 30});
    building.integer("zqtbBaujahr", "Baujahr", {.field = "nBaujahr", .maxChars = 4});
    building.choice("zqcbGebaeudeart", "Nutzungsart", {.field = "eGebaeudeart", .toolTip = "EnEV §3"},
                    entriesOf(FillEnumGebaeudeart));
    building
        .choice("zqcbAnforderung", "Temperatur", {.field = "eAnforderung", .toolTip = "EnEV §3, §4"},
                entriesOf(FillEnumAnforderung))
        .onChange([this] {
            Q_EMIT data().OnShow4108Message(PageKind::CEVUC4108Projekt);
            data().UpdateTree();
        });
    building.integer("zqtbVollgeschosse", "Anzahl Vollgeschosse",
                     {.field = "nVollgeschosse", .min = 0, .maxChars = 2, .toolTip = "EnEV Anhang 1, §2.4"});
    // This flag and the next share the field eFlag, each with a bit of its own.
    building.flag("zqcbFlagFertighaus", "Fertighäuser an verschiedenen Standorten",
                  {.field = "eFlag", .toolTip = "EnEV Anhang 1,  §2.6"}, EV_Fertighaeuser);
    building.flag("zqcbFlagMonolithisch", "monolithischer Aussenwandaufbau",
                  {.field = "eFlag",
                   .toolTip = "Ein- Zweifamilienhaus mit\r\nmonolithischer Aussenwandkonstruktion\r\n"
                              "und NT-Kessel, dessen Systemtemp. 55/45°C\r\nnicht überschritten wird.\r\n"
                              "siehe EnEV Anhang 1, Kapitel 2.1.3"},
                  EV_Monolitisch);
}

void CEVUC4108Projekt::addMeasure(const uikit::Panel& measure) {
    measure_ = measure.options({{EV_ZuErrichten, "zu errichtendes Gebäude oder Erweiterung um mindestens 30m³"},
                                {EV_Bestehend, "bestehendes Gebäude"}},
                               [this] {
                                   // The buttons are bound with a tool tip but without a field, so
                                   // the choice is written to eBauart by hand. Storing and
                                   // calculating run together inside change().
                                   cm().change(data().Projekt(), [this] {
                                       data().Projekt()->setValue("eBauart", measure_->value());
                                       data().Projekt()->update();
                                       calculate();
                                   });
                               });
    measure.bind("zqrbBauartErrichten", measure_->button(EV_ZuErrichten), {.toolTip = "EnEV §8.3"});
    measure.bind("zqrbBauartBestehend", measure_->button(EV_Bestehend), {.toolTip = "EnEV §8"});
}

// Also calculates when the page is merely opened or shown again, so that the figures match the
// project's data. The controls are bound first, because calculate() refreshes and locks one of
// them.
void CEVUC4108Projekt::display(bool) {
    showValues({data().Projekt()});
    // Any other value stands for a new building, and is stored as one.
    corelib::IZqRecordset& project = *data().Projekt();
    const int measure = project.integer("eBauart") == EV_Bestehend ? EV_Bestehend : EV_ZuErrichten;
    // Sets the buttons by hand, as they have no field from which showValues() could fill them.
    measure_->setValue(measure);
    if (project.integer("eBauart") != measure) {
        project.setValue("eBauart", measure);
        project.update();
    }
    calculate();
}

// A building that is not residential loses the flag before its control is locked; otherwise a set
// flag would remain with no way to clear it here. setFlag() writes past the control, hence the
// refresh. All this precedes the calculation, which reads the project's data.
void CEVUC4108Projekt::calculate() {
    const bool residential = IsWohngebaeude(data());
    if (!residential) {
        setFlag(*data().Projekt(), EV_Monolitisch, false);
        cm().RefreshCtl("zqcbFlagMonolithisch");
    }
    cm().LockedCtl("zqcbFlagMonolithisch", !residential);
    calculateEveryVariant(data());
}

}  // namespace energymod
