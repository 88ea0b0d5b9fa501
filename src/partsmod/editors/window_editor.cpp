/*
 * Lays out the data of a window or door as fields bound to one detail record: general data on the
 * left, heat demand and cooling load on the right. Most numbers pass through `add()`, which can
 * also attach a table of usual values. Choices from such a table or from the glazing list are
 * written to the record, updated and recalculated inside `change()`. The joint counts also decide
 * whether the joint length can be entered.
 */
#include "partsmod/editors/window_editor.h"

#include "partscalc/rules/component_rules.h"

namespace partsmod {

using namespace partscalc;
using datalink::Unit;
using uikit::ValueTable;

UCFensterTueren_t_::UCFensterTueren_t_(const CBTData_t_& BTData, ElementHost& host)
    : Editor("UCFensterTueren", ZQ_GR_FensterTueren, BTData, host) {
    forms::setHelpTopic(this, "BT#2010");
    // The data for the cooling load stands under that for the heat demand, so that the editor keeps to the width
    // that the element control holds its pane at.
    const auto [general, demands] = body().source(detailSource).scrolling().columns<2>();
    addGeneral(general);
    addHeatDemand(demands);
    addCoolingLoad(demands);
}

// Adds a number that cannot be negative: `min` is set to 0 whatever the caller gave. A field that
// needs another lower limit, such as the sun correction from -1 to 0, is therefore made with
// `input` directly.
uikit::Placed<forms::LineEdit> UCFensterTueren_t_::add(const uikit::Panel& group, const QString& name,
                                                       const QString& caption, uikit::Settings settings,
                                                       std::optional<ValueTable> help) {
    settings.min = 0;
    const auto field = input(group.number(name, caption, settings));
    if (!help)
        return field;
    // The handler outlives this call, so it holds copies of the table and the field's name. If the
    // table is closed without a choice, the record stays as it is.
    return field.valueHelp([this, help, column = settings.field] {
        if (const std::optional<float> value = uikit::chooseValue(*help)) {
            change(details, [&] {
                details->setValue(column, *value);
                details->update();
                recalculate();
            });
        }
    });
}

void UCFensterTueren_t_::addGeneral(const uikit::Panel& column) {
    // U-value and g-value open the same list, as does the exponent under the cooling load: one
    // choice sets all three, so they always come from the same glazing.
    const auto glazing = [this] { chooseGlazing(); };
    const uikit::Panel size = column.group("Allgemeine Daten");
    add(size, "zqtbBreite", "Breite", {.field = "Breite", .unit = Unit::Length1, .decimals = 2});
    add(size, "zqtbHoehe", "Höhe", {.field = "Hoehe", .unit = Unit::Length1, .decimals = 2});
    add(size, "zqRaAnteil", "Rahmenanteil", {.field = "RaAnteil", .unit = "%", .max = 100}, ValueTable::RaAnteil);
    add(size, "zqkvGesamt", "U-Wert", {.field = "kvGesamt", .unit = "W/m²K", .decimals = 2}).valueHelp(glazing);
    add(size, "zqgVerglas", "Energiedurchl. g", {.field = "gVerglas", .decimals = 2, .max = 1}).valueHelp(glazing);

    const uikit::Panel joints = column.group("Fugen");
    input(joints.integer("zqFugenW", "Anzahl waagerecht", {.field = "FugenW", .min = 0}));
    input(joints.integer("zqFugenS", "Anzahl senkrecht", {.field = "FugenS", .min = 0}));
    // Open for entry only while both joint counts are 0; see `setEnabledInput()`.
    add(joints, "zqFugenL", "Länge", {.field = "FugenL", .unit = Unit::Length1, .decimals = 2});
}

void UCFensterTueren_t_::addHeatDemand(const uikit::Panel& column) {
    // Two units for similar coefficients: joints and shutter boxes count per metre of length,
    // while ducts and vents count as a whole.
    constexpr char perMetre[] = "m³/h*m*Pa(2/3)";
    constexpr char each[] = "m³/h*Pa(2/3)";
    const auto permeability = [](const QString& field, const char* unit, const QString& toolTip) {
        return uikit::Settings{.field = field, .unit = unit, .decimals = 3, .toolTip = toolTip};
    };
    column.heading("Daten für Wärmebedarf");
    input(column.number("zqSonnKorr", "Sonnenkorr.",
                        {.field = "kWertSonne", .unit = "W/m²K", .decimals = 2, .min = -1, .max = 0}));

    const uikit::Panel joints = column.group("Durchlaßkoeffizient");
    add(joints, "zqaFugen", "Fugen aF",
        permeability("aFugen", perMetre, "Fugendurchlässigkeit für Fenster (pro Meter)"), ValueTable::aFugen);
    add(joints, "zqalRollad", "Rolladen aK",
        permeability("alRollad", perMetre, "Fugendurchlässigkeit für Rollladenkaster (pro Meter)"),
        ValueTable::alRollad);

    const uikit::Panel openings = column.group("Durchlässigkeit");
    add(openings, "zqalRolDur", "Rolladen aD",
        permeability("alRolDur", each, "Durchlässigkeit für Rollladendurchführung"), ValueTable::alRolDur);
    add(openings, "zqalPermLue", "Permanentlüfter",
        permeability("alPermLue", each, "urchlässigkeit für Permanentlüfter oder sonstiges"));
}

void UCFensterTueren_t_::addCoolingLoad(const uikit::Panel& column) {
    column.heading("Daten für Kühllast");
    const uikit::Panel shade = column.group("Sonnenschutz");
    // Not passed to `input`, so `setEnabledInput()` enables and disables this choice by its name.
    shade.choice("zqSchLage", "Lage", {.field = "SchLage"}, &partscalc::modComBT::AddEnumsSonnenschutzLage)
        .onChange([this] { resetConvection(); });
    add(shade, "zqSchFaktor", "Durchlassfaktor b",
        {.field = "SchFaktor", .decimals = 2, .toolTip = "Durchlaßfaktor des Sonnenschutzes"},
        ValueTable::Sonnenschutz);
    add(shade, "zqSchKonvek", "konvektiv Anteil",
        {.field = "SchKonvek", .unit = "%", .max = 100, .toolTip = "Konvektiven Anteil des Sonnenschutzes"},
        ValueTable::SSKonve);

    const uikit::Panel glass = column.group("Verglasung");
    add(glass, "zqGLFaktor", "Durchlassfaktor b",
        {.field = "GLFaktor", .decimals = 2, .toolTip = "Durchlaßfaktor für Verglasung"}, ValueTable::Verglasung);
    add(glass, "zqGLKonvek", "konvektiv Anteil",
        {.field = "GLKonvek", .unit = "%", .max = 100, .toolTip = "Konvektiver Anteil der Verglasung"},
        ValueTable::Gl_Konve);
    add(glass, "zqtbExponentn", "Exponent n",
        {.field = "nExponent",
         .decimals = 2,
         .maxChars = 6,
         .toolTip = "zur Berücksichtigung des Einfallswinkels der Strahlung (VDI 2067/11)"})
        .valueHelp([this] { chooseGlazing(); });
}

void UCFensterTueren_t_::chooseGlazing() {
    const std::optional<uikit::TransparentComponent> chosen = uikit::chooseTransparentComponent(true);
    if (!chosen)
        return;
    // All three values are set before the single `update()`, so the calculation never sees the
    // g-value of one glazing with the U-value of another.
    change(details, [&] {
        details->setValue("gVerglas", chosen->GWert);
        details->setValue("nExponent", chosen->Exponent_n);
        details->setValue("kvGesamt", chosen->UWert);
        details->update();
        recalculate();
    });
}

// Called when the position of the sun protection changes, and overwrites both convective shares,
// entered ones too. For `ZQ_SS_Innen` the glazing gets 50 percent, for any other position 5; the
// share of the protection itself goes to 0.
void UCFensterTueren_t_::resetConvection() {
    details->setValue("GLKonvek", details->integer("SchLage") == ZQ_SS_Innen ? 50 : 5);
    details->setValue("SchKonvek", 0);
    details->update();
}

void UCFensterTueren_t_::ReadBlockZqRs() {
    constexpr int usualJoints = 2;
    Editor::ReadBlockZqRs();
    // Only an empty record gets the usual joint counts; one that was read keeps its own. The
    // counts are always set, but the record is updated only if the host stands on an element.
    if (!details->isEmpty())
        return;
    details->setValue("FugenW", usualJoints);
    details->setValue("FugenS", usualJoints);
    // Everything else starts empty: the U-value is the window's own, and is asked for until it is given.
    if (host.state().onElement())
        details->update();
}

void UCFensterTueren_t_::setEnabledInput(bool enabled) {
    Editor::setEnabledInput(enabled);
    cm().SetEnabledCtls(enabled, {"zqSchLage"});
    // Follows the base's call, so that this lock has the last word on the field. With 2 horizontal
    // and 0 vertical joints the length is locked; with 0 and 0 it is open if input is enabled.
    cm().LockedCtl("zqFugenL", !enabled || details->integer("FugenW") > 0 || details->integer("FugenS") > 0);
}

void UCFensterTueren_t_::showError(const corelib::CZqErrMsg&) {
    // Whatever the error, the focus goes to the U-value. The name must match the one given in
    // `addGeneral()`, since the result of the search is used unchecked.
    findChild<QWidget*>("zqkvGesamt")->setFocus();
}

}  // namespace partsmod
