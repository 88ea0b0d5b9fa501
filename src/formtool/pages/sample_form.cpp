/*
 * Builds an input page over one building record and recomputes the dependent figures after every
 * change. The constructor lays out the controls in two columns, registers refresh() and then binds
 * them to two sources: the record itself, and a set of variables for results that are shown but
 * not stored. refresh() is the centre: it reads the record, writes derived values back to it,
 * fills the variables, then locks and redraws the controls.
 */
#include "formtool/pages/sample_form.h"

#include "corelib/records/recordset.h"
#include "platform/forms/icons.h"

namespace formtool {
namespace {

using datalink::Unit;

// Given both to cm().variables() and to Panel::source(), so that the fields V and HV are looked up
// among the variables and not in the record.
constexpr int resultSource = 2;

// Bits that share the column eFlag, so they combine: 516 means Airtight and NightShutdown
// together.
enum Flag { Airtight = 4, NightShutdown = 512, OwnEnvelope = 16384 };
// Stored in eSpeicher as 1, 2 and 3.
enum Storage { Light = 1, Heavy, Manual };

// Net volume per gross volume: 612.5 m³ outside give 465.5 m³ inside.
constexpr float netShare = 0.76F;
constexpr float envelopePerVolume = 0.7F;  ///< 1/m, of a detached house
constexpr float airHeatCapacity = 0.34F;   ///< Wh/(m³·K)

// Asks for three lengths and multiplies them. The sides live in variables of the dialog's own, so
// a cancelled dialog leaves the building record untouched.
class VolumeDialog final : public uikit::Dialog {
public:
    VolumeDialog() : Dialog("VolumeDialog", "Volumen eines Quaders") {
        body().number("zqtbLaenge", "Länge", {.field = "l", .unit = Unit::Length1, .decimals = 2, .min = 0});
        body().number("zqtbBreite", "Breite", {.field = "b", .unit = Unit::Length1, .decimals = 2, .min = 0});
        body().number("zqtbHoehe", "Höhe", {.field = "h", .unit = Unit::Length1, .decimals = 2, .min = 0});
        addOkCancel();
        sides_ = cm().variables();
        bind({sides_});
    }

    float volume() const { return side("l") * side("b") * side("h"); }

private:
    float side(const char* name) const { return sides_->ValueNoConv(name).toFloat(); }

    datalink::DatasourcePtr sides_;
};

}  // namespace

corehub::TableDef sampleTable() {
    using namespace corehub::columns;
    return {.name = "Muster",
            .keys = {int32("ID")},
            .data = {text("sName", 40), int16("nBaujahr"), date("dBegehung"), single("fVolumen"), single("fAUmfass"),
                     int32("eSpeicher"), single("fCWirk"), int32("eHeizung"), int32("eFlag"), longText("sNotiz")}};
}

void writeSampleRecord(corelib::IZqRecordset& buildings) {
    buildings.readBlock(0);
    // The values stand in the order of sampleTable(), key first. The zeros for fAUmfass and fCWirk
    // do not last: with Heavy and without OwnEnvelope, refresh() replaces them by 0.7 * 612.5 =
    // 428.75 and by 50.
    buildings.setTemplate({1, "Wohnhaus Lindenstraße 12", 1998, core::Date::now(), 612.5F, 0, Heavy, 0, 0,
                           NightShutdown, "Dachgeschoss 2004 ausgebaut."});
    buildings.update();
}

SampleForm::SampleForm(datalink::RecordsetPtr buildings, datalink::RecordsetPtr proposals, QWidget* parent)
    : Form("SampleForm", parent), buildings_(std::move(buildings)), proposals_(std::move(proposals)) {
    auto [left, right] = body().columns();
    addBuilding(left);
    addOperation(right);
    body().group("Bemerkungen").memo("zqtbNotiz", {}, {.field = "sNotiz"});
    body().note("<b>Hinweis:</b> F2 oder ein Doppelklick öffnet die Eingabehilfe eines Feldes, Strg+R die Liste "
                "früherer Eingaben.");

    cm().onChange([this] { refresh(); });
    rebind();
}

void SampleForm::rebind() {
    cm().Free();
    // The new variables must exist before bind() receives them, and they hold no results until
    // refresh() has run.
    results_ = cm().variables(resultSource);
    bind({buildings_, results_}, proposals_);
    refresh();
}

void SampleForm::addBuilding(const uikit::Panel& column) {
    auto general = column.group("Gebäude");
    general.text("zqtbName", "Bezeichnung", {.field = "sName", .maxChars = 40});
    general.integer("zqtbBaujahr", "Baujahr", {.field = "nBaujahr", .min = 0, .maxChars = 4, .blankZero = true});
    general.date("zqtbBegehung", "Begehung am", {.field = "dBegehung", .doubleClick = 1});

    auto size = column.group("Beheiztes Luftvolumen");
    size.number("zqtbVolumen", "Brutto-Volumen V<sub>e</sub>",
                {.field = "fVolumen", .unit = Unit::Volume, .decimals = 2, .min = 0, .toolTip = "nach Außenmaßen"})
        .valueHelp([this] { askForVolume(); }, forms::icon("calculator"));
    size.source(resultSource)
        .number("zqtbNetto", "Netto-Volumen V", {.field = "V", .unit = Unit::Volume, .decimals = 2, .locked = true});
    size.number("zqtbUmfass", "Umfassungsfläche A", {.field = "fAUmfass", .unit = Unit::Area, .decimals = 2, .min = 0});
    // Until this bit is set, refresh() keeps the area locked and overwrites it from the volume.
    size.beside().flag("zqchkUmfass", "manuell", {.field = "eFlag"}, OwnEnvelope);
}

void SampleForm::addOperation(const uikit::Panel& column) {
    auto storage = column.group("Wirksame Speicherfähigkeit");
    storage.choice("zqcbSpeicher", "Berechnung", {.field = "eSpeicher"},
                   {{Light, "für leichtes Gebäude"}, {Heavy, "für schweres Gebäude"}, {Manual, "manuelle Eingabe"}});
    storage.number("zqtbCWirk", "C<sub>wirk</sub>", {.field = "fCWirk", .unit = "Wh/(m³K)", .min = 0, .maxChars = 3});

    auto operation = column.group("Betrieb");
    // The number in each pair is what is stored, not its place in the list; 1 is not offered.
    operation.choice("zqcbHeizung", "Überwiegend beheizt durch", {.field = "eHeizung"},
                     {{0, "Heizkessel"}, {2, ">= 70% erneuerbare Energien"}, {3, "Einzelfeuerstätten"}});
    operation.flag("zqchkNacht", "Nachtabschaltung", {.field = "eFlag"}, NightShutdown);
    operation.flag("zqchkDicht", "Messung der Dichtheit des Gebäudes", {.field = "eFlag"}, Airtight);
    operation.source(resultSource)
        .number("zqtbHV", "Lüftungswärmeverlust H<sub>V</sub>",
                {.field = "HV", .unit = "W/K", .decimals = 1, .locked = true});
}

void SampleForm::askForVolume() {
    VolumeDialog dialog;
    if (!dialog.run())
        return;
    // Only the volume is set here. refresh() derives the envelope from it and calls update() for
    // both.
    buildings_->setValue("fVolumen", dialog.volume());
    refresh();
}

void SampleForm::refresh() {
    const int flags = buildings_->integer("eFlag");
    const int storage = buildings_->integer("eSpeicher");
    const float volume = buildings_->single("fVolumen");
    // A typed value survives only under Manual. Heavy gives 50, and any other number, 0 included,
    // counts as light and gives 15.
    if (storage != Manual)
        buildings_->setValue("fCWirk", storage == Heavy ? 50 : 15);
    if (!(flags & OwnEnvelope))
        buildings_->setValue("fAUmfass", envelopePerVolume * volume);
    buildings_->update();

    // For 612.5 m³ the loss is 0.34 * 0.7 * 465.5, about 110.8 W/K; with the Airtight bit the rate
    // 0.6 brings it to about 95.0.
    const float airChanges = flags & Airtight ? 0.6F : 0.7F;  // 1/h
    results_->setValueNoConv("V", datalink::currentRow, netShare * volume);
    results_->setValueNoConv("HV", datalink::currentRow, airHeatCapacity * airChanges * netShare * volume);

    // The locks mirror the two conditions above: a field is locked exactly when its value is
    // computed. The redraw comes last, so that it finds the new values.
    cm().LockedCtl("zqtbCWirk", storage != Manual);
    cm().LockedCtl("zqtbUmfass", !(flags & OwnEnvelope));
    cm().RefreshCtls();
}

}  // namespace formtool
