/*
 * Builds the page on which a variant's building data are edited and keeps the values that depend
 * on them up to date. The constructor lays out the groups of fields on the left and the hints on
 * the right. An edit ends in afterEdit, which calls display and refreshes the tree. display puts
 * the storage defaults into the variant's row, calculates, fills the boxes and last sets which of
 * them are locked. It also notes the last kind of ventilation, which ventilationChanged needs to
 * undo a choice that the user does not confirm.
 */
#include "energymod/pages/building/building_page.h"

#include "energymod/hub/vocabulary.h"
#include "energymod/pages/building/container.h"
#include "energymod/plant/variant/assessment.h"
#include "energymod/reports/driver/print_driver.h"
#include "platform/core/ui.h"
#include "platform/forms/icons.h"
#include "uikit/dialogs/shared_dialogs.h"

namespace energymod {
namespace {

using namespace energycalc;
using datalink::Unit;

/// Wh/(m³·K), for the gains and for the night set-back.
struct HeatCapacity {
    float day;
    float night;
};
// Both figures are per cubic metre of Ve. A light building of 500 m³ thus stores 15 * 500 = 7500
// Wh/K for the gains and 12 * 500 = 6000 Wh/K for the night set-back.
constexpr HeatCapacity lightBuilding{15, 12};
constexpr HeatCapacity heavyBuilding{50, 18};

// Brings both capacities in line with the chosen kind of building. Manual and calculated
// capacities are left alone, as their figures do not come from the two constants above.
void applyStorageDefaults(corelib::IZqRecordset& variant) {
    const int kind = variant.integer("eSpeicher");
    if (variant.isEmpty() || kind == EV_SpeicherManuell || kind == EV_SpeicherBerechnen)
        return;
    // Whatever is neither heavy, manual nor calculated counts as light, and that kind is stored
    // below. A row with an unknown kind so ends up with a valid one.
    const bool heavy = kind == EV_SpeicherPauschalSchwer;
    const HeatCapacity capacity = heavy ? heavyBuilding : lightBuilding;
    // display comes through here each time the page is shown. Comparing the row with its former
    // content avoids a write when nothing changed, so that merely looking at a variant does not
    // touch it.
    const corelib::Values before = variant.Template();
    variant.setValue("eSpeicher", heavy ? EV_SpeicherPauschalSchwer : EV_SpeicherPauschalLeicht);
    variant.setValue("fCWirk", capacity.day);
    variant.setValue("fCWirkNacht", capacity.night);
    if (variant.Template() != before)
        variant.update();
}

/// The certificate's entries on the kind of ventilation follow the variant. They are written back even where they
/// did not change, and a project whose certificate has no entries yet gets them now.
void updateCertificateVentilation(CData_t_& data) {
    CEVPrint_t_ print;
    print.Init(data);
    print.reloadXml();
    print.Free();
}

std::vector<Hint> hints() {
    return {{"Beheiztes Luftvolumen (EnEV Anhang 1 2.4)",
             {"V = 0.76 * Ve   für Gebäude bis zu 3 Vollgeschosse", "V = 0.80 * Ve   in den übrigen Fällen."}},
            {"Wirksame Speicherfähigkeit (DIN V 4108-6 6.5.2)",
             {"leichte Gebäude: Gebäude ohne massive Bauteile oder mit hohen Räumen (z.B. Turnhallen).",
              "schwere Gebäude: Gebäude mit massiven Bauteilen ohne untergehängte Decken."}},
            {"Hinweis:",
             {"Querverweise zur Norm erhalten Sie auch, indem Sie die Maus auf ein Eingabefeld bzw. in Tabellen auf "
              "den Tabellenkopf bewegen."}}};
}

}  // namespace

CEVUC4108Gebaeude::CEVUC4108Gebaeude(CData_t_& data) : NodePage(data, "CEVUC4108Gebaeude") {
    auto [left, right] = body().columns<2>({3, 2});
    // Makes a group in the left column and also notes it in fullRequirementGroups_, through which
    // updateControlStates enables or disables these groups together. The volume group is made
    // without it and so stays usable under reduced requirements. The panel is returned as a copy,
    // so later additions to the list do not affect it.
    const auto dependentGroup = [this, column = left](const QString& title) {
        return fullRequirementGroups_.emplace_back(column.group(title));
    };
    addVolume(left.group("Beheiztes Luftvolumen"));
    addKeyFigures(dependentGroup("Kennwerte"));
    addHeatCapacity(dependentGroup("Wirksame Speicherfähigkeit"));
    addOperation(dependentGroup("Betrieb"));
    addAirChange(dependentGroup("Luftwechselrate"));
    addHints(right, hints());
    // Holds calculated figures that are not taken from the variant's row. The 2 must match
    // source(2) in addAirChange, which binds the air change box to these variables.
    results_ = cm().variables(2);

    cm().onChange([this] { afterEdit(); });
    // Answers only the error about a missing volume, by moving the focus to its box. For other
    // messages bOk stays untouched, so that this page does not claim a jump it has not made.
    connect(&data, &CData_t_::OnJumpToError, this, [this](const corelib::CZqErrMsg& message, bool& bOk) {
        if (message.m_lNum != EVCALC_RE_NO_VOLUMEN)
            return;
        volume_->setFocus(Qt::TabFocusReason);
        bOk = true;
    });
}

void CEVUC4108Gebaeude::addVolume(const uikit::Panel& group) {
    // The settings that both volume boxes share; they differ in column, lock and tooltip.
    const auto volume = [](const char* field, bool locked, const char* toolTip) {
        return uikit::Settings{.field = field,
                               .unit = Unit::Volume,
                               .decimals = 2,
                               .min = 0,
                               .maxChars = 8,
                               .locked = locked,
                               .toolTip = toolTip};
    };
    // The volume box offers this as its help. afterEdit follows only if calculateValue answers
    // true; otherwise the page stays as it is.
    const auto calculator = [this] {
        cm().WriteValueFocus();
        cm().change(data().Variante(), [this] {
            // A volume is never negative, whatever the parts taken away.
            if (calculateValue(*data().Variante(), "fVolumen", "sVolXML", uikit::CZqForms::ShowVolumeCalc, 0.0F))
                afterEdit();
        });
    };
    volume_ = group.number("zqtbVolumen", "Butto-Volumen Ve", volume("fVolumen", false, "EnEV Anhang 1, Nr 1.3"))
                  .valueHelp(calculator, forms::icon("calculator"));
    // Locked, because it follows from the gross volume. By the rule given in the hints, 1000 m³
    // gives 760 m³ for a building of up to three full storeys and 800 m³ otherwise.
    group.number("zqtbVNetto", "Netto-Volumen V", volume("fNettoVolumen", true, "EnEV Anhang 1, 2.4"));
}

void CEVUC4108Gebaeude::addKeyFigures(const uikit::Panel& group) {
    // Both boxes edit the same column, eFlag, each with a bit of its own. Ticking one unlocks the
    // field beside it, as updateControlStates derives the lock from that bit.
    const uikit::Settings typed{.field = "eFlag", .toolTip = "aktiviert: Wert manuell vorgeben"};
    group.number("zqAUmfass", "Umfassungsfläche",
                 {.field = "fAUmfass",
                  .unit = Unit::Area,
                  .decimals = 2,
                  .min = 0,
                  .maxChars = 7,
                  .toolTip = "EnEV Anhang 1, Tabelle 1"});
    // The two boxes beside the fields have no words; their tooltips tell what they do.
    group.beside().flag("zqchkAUmfass", {}, typed, EV_AUmfassUser);
    group.number("zqFensterAnteil", "Fensterflächenanteil f",
                 {.field = "fFensterAnteil",
                  .unit = {Unit::Relation, datalink::ur_Perc100},
                  .decimals = 2,
                  .min = 0,
                  .max = 100,
                  .maxChars = 7,
                  .toolTip = "EnEV Anhang 1, Kapitel 2.8"});
    group.beside().flag("zqchkFenster", {}, typed, EV_AFensterAnteil);
}

void CEVUC4108Gebaeude::addHeatCapacity(const uikit::Panel& group) {
    const QString clause = "siehe DIN V 4108-6 Kapitel 6.5.2 und Tabelle D3 Spalte 15, 16";
    // The day and night boxes differ only in their column. They accept typing only while the kind
    // of storage is manual.
    const auto capacity = [&](const char* field) {
        return uikit::Settings{.field = field, .unit = "Wh/(m³K) * Ve", .min = 0, .maxChars = 3, .toolTip = clause};
    };
    group.choice("zqcbWirkSpFaehig", "Berechnung", {.field = "eSpeicher", .toolTip = clause}, entriesOf(FillEnumCWirk));
    group.number("zqtbCWirk", "CWirk", capacity("fCWirk"));
    group.number("zqtbCWirkNacht", "CWirk Nachtabsenkung", capacity("fCWirkNacht"));
}

void CEVUC4108Gebaeude::addOperation(const uikit::Panel& group) {
    // Choosing another kind of heating clears EV_fpRed, so that the flag does not carry over from
    // the former kind. The other bits of eFlag stay.
    group
        .choice("zqcbHeizung", "Überwiegend beheizt durch:", {.field = "eHeizung", .toolTip = "siehe EnEV §3"},
                entriesOf(FillEnumHeizung))
        .onChange([this] { setFlag(*data().Variante(), EV_fpRed, false); });
    group.flag("zqcbNachtabschaltung", "Nachtabschaltung",
               {.field = "eFlag", .toolTip = "siehe DIN 4108-6, Tabelle D3, Zeile 16"}, EV_Nachtabschaltung);
    group.flag("zqcbFlagUeberwiegendStrom", "Wohngebäude mit überwiegender Warmwasserbereitung aus elektr. Strom",
               {.field = "eFlag", .toolTip = "EnEV Anhang 1, Tabelle 1, Spalte 3"}, EV_UeberwiegendStrom);
}

void CEVUC4108Gebaeude::addAirChange(const uikit::Panel& group) {
    const QString clause = "siehe DIN V 4108-6, Angang D3 Spalte 8";
    group.flag("zqcbFlagDichtheitspruefung", "Messung der Dichtheit des Gebäudes",
               {.field = "eFlag", .toolTip = "siehe DIN 4108-6, Tabelle D.3, Zeile 8"}, EV_Dichtheitspruefung);
    group.choice("zqcbLuftAnlage", {}, {.field = "eLuftAnlage", .toolTip = clause}, entriesOf(FillEnumLuftAnlage))
        .onChange([this] { ventilationChanged(); });
    group.source(2).number("zqtbnLuftwechsel", "Luftwechselrate n",
                           {.field = "nLuftwechsel",
                            .unit = "1/h",
                            .decimals = 2,
                            .min = 0,
                            .maxChars = 4,
                            .locked = true,
                            .toolTip = clause});
}

void CEVUC4108Gebaeude::display(bool) {
    const forms::WaitCursor hourglass;
    // Has to come before the calculation, so that the row already holds the capacities for the
    // chosen kind of building.
    applyStorageDefaults(*data().Variante());
    // If the calculation yields nothing, an empty result takes its place, and the page is still
    // shown with the stored inputs.
    const VariantResults results = data().calcEnEVAll().value_or(VariantResults{});
    results_->setValueNoConv("nLuftwechsel", datalink::currentRow, results.airChange.total);
    Q_EMIT data().OnShow4108Message(PageKind::CEVUC4108Gebaeude);

    // Fills the boxes from the row and the results. The clearing below must come later, or the
    // boxes would get their 0 back.
    showValues({data().Variante(), results_});
    // Where only the envelope is checked, the air change was not worked out, nor was an untyped window share there
    // or where the facades have no window, wall or inclined roof: their locked boxes stay empty rather than read the
    // 0 they hold.
    if (!results.worked(0))
        findChild<forms::LineEdit*>("zqtbnLuftwechsel")->clear();
    if (!results.windowShare())
        findChild<forms::LineEdit*>("zqFensterAnteil")->clear();
    // Follows each showing, since another variant can have other flags and another kind of
    // storage.
    updateControlStates();
    // What a refusal to drop the ventilation strands restores, also after another variant was shown.
    if (const int ventilation = data().Variante()->integer("eLuftAnlage"); ventilation != EV_KeineAnlage)
        lastVentilation_ = ventilation;
}

// The common end of an edit, used by the page's change handler and by the volume calculator.
void CEVUC4108Gebaeude::afterEdit() {
    display(true);
    data().UpdateTree();
}

// Derives the locks from the stored values and not from the control that was touched, so the
// result is the same after an edit and after a change of variant.
void CEVUC4108Gebaeude::updateControlStates() {
    const corelib::IZqRecordset& variant = *data().Variante();
    // Under a light or heavy building typed figures would not last: applyStorageDefaults puts the
    // fixed ones back at the next display.
    cm().LockedCtls({"zqtbCWirk", "zqtbCWirkNacht"}, variant.integer("eSpeicher") != EV_SpeicherManuell);
    cm().LockedCtl("zqAUmfass", !hasFlag(variant, EV_AUmfassUser));
    cm().LockedCtl("zqFensterAnteil", !hasFlag(variant, EV_AFensterAnteil));
    // The hot water option is offered for dwellings only. Disabling the box does not clear its
    // bit.
    cm().SetEnabledCtls(IsWohngebaeude(data()), {"zqcbFlagUeberwiegendStrom"});
    for (const uikit::Panel& group : fullRequirementGroups_)
        group.setEnabled(!hasReducedRequirements(data()));
}

// Runs when the row already holds the new choice. Only a change to no ventilation while strands
// exist needs a confirmation, since it would discard them; a change between two kinds asks
// nothing. Whatever the user answers, the strands and the certificate are then matched to the kind
// that the row holds.
void CEVUC4108Gebaeude::ventilationChanged() {
    corelib::IZqRecordset& variant = *data().Variante();
    if (variant.integer("eLuftAnlage") == EV_KeineAnlage && data().EVCalc4701().bExistLStrang()) {
        if (core::ui().confirm("Alle Lüftungsstränge werden durch diese Aktion verworfen. "
                               "Möchten Sie wirklich fortfahren?")) {
            data().EVCalc4701().killAnlage(plant::PlantKind::Ventilation);
        } else {
            // The old choice is no longer in the row, so it comes from lastVentilation_. display
            // never stores EV_KeineAnlage there, which keeps the last real kind available even if
            // the page was redrawn after the new choice.
            variant.setValue("eLuftAnlage", lastVentilation_);
            variant.update();
        }
    }
    // The ventilation strands take the new kind (a fan's system, a transfer only beside supply and exhaust air) in
    // this edit, so that showing one of them later changes nothing.
    data().EVCalc4701().restoreStrands(plant::PlantKind::Ventilation);
    // A certificate that cannot be opened is reported, and the kind of ventilation chosen stays.
    core::guarded("CEVUC4108Gebaeude->DoCalc", [this] { updateCertificateVentilation(data()); });
}

}  // namespace energymod
