/*
 * Edits the partial areas in a grid whose rows name other elements by group and short name. Name
 * and U-value are not stored in the row: when the data source asks for its unbound values,
 * `fillLookedUp()` fetches both from the catalogue that the edited element belongs to. The surface
 * resistances stand beside the grid.
 */
#include "partsmod/editors/multi_surface_editor.h"

#include "datalink/source/datasource.h"
#include "partscalc/physics/element_source.h"
#include "partscalc/rules/component_rules.h"
#include "platform/core/error.h"
#include "uikit/manager/control_manager.h"

namespace partsmod {

using namespace partscalc;
using datalink::Unit;

namespace {

// Of the grid's data source
constexpr int nameColumn = 2;
// Both positions count the columns in the order given to `addGrid`: number 0, short name 1, name
// 2, U-value 3. Moving a column there means changing them here.
constexpr int uValueColumn = 3;

}  // namespace

UCMehrflaechen_t_::UCMehrflaechen_t_(const CBTData_t_& BTData, ElementHost& host)
    : Editor("UCMehrflaechen", ZQ_GR_MehrflaechenElement, BTData, host) {
    using Col = uikit::GridColumn;
    constexpr int shortNameColumn = 1;
    // Filled from the element that the row names, for the whole row at once (see `fillLookedUp`).
    const auto lookedUp = [](Col column) {
        // The value is asked for through `UnboundDataGet`; the column is locked because there is
        // no field to write an entry to.
        column.settings.unbound = 1;
        column.settings.locked = true;
        return column;
    };
    const auto measure = [](const QString& caption, const QString& field, Unit unit, int maxChars) {
        return Col::number(caption,
                           {.field = field, .unit = unit, .decimals = 2, .min = 0, .maxChars = maxChars, .width = 50})
            .fixed();
    };

    forms::setHelpTopic(this, "BT#2020");
    const auto [left, right] = body().columns<2>({0, 1});
    addSurfaceResistances(left);
    addGrid(
        right, "zqtgrMehrflaechenelement",
        {Col::integer("Nr", {.field = "Zeile", .maxChars = 3, .width = 24}).fixed(),
         Col::text("Kurzbez",
                   {.field = "WaKurzBez",
                    .maxChars = shortNameLength,
                    .width = 44,
                    .toolTip = "Bauteilschlüssel für Übernahme aus Katalog\r\nDoppelklick: Aufruf Bauteilkatalog"})
             .fixed()
             .valueHelp([this] { chooseElementFor("WaGruppe", "WaKurzBez", ZQ_GR_Daecher); }),
         lookedUp(Col::text("Bauteile des/3Mehrflächen-Elements", {.field = "Didiraz", .width = 200})),
         lookedUp(
             Col::number("U-Wert",
                         {.field = "kWert", .unit = "W/m²K", .decimals = 2, .width = 46, .toolTip = "U-Wert (k-Wert)"})
                 .fixed()),
         measure("Länge", "Laenge", Unit::Length1, 5), measure("Breite", "Breite", Unit::Length1, 6),
         measure("Fläche", "Flaeche", Unit::Area, 5),
         Col::number("Anteil", {.field = "Anteil", .unit = "%", .decimals = 1, .maxChars = 5, .width = 50}).fixed()});

    // An element is found by group and short name together, so a typed short name needs a group
    // too: the row is set to `ZQ_GR_Aussenwand`, whatever it held before.
    afterUpdate(shortNameColumn, [this] {
        details->setValue("WaGruppe", ZQ_GR_Aussenwand);
        details->update();
    });
    cellToolTips(shortNameColumn, [this](int row) {
        return partscalc::modComBT::ElTypToText(*details, row, "WaGruppe", "WaKurzBez", *elements);
    });
    // The source is connected when the control manager reports it. The name compared must be the
    // one given to `addGrid`, or both looked-up columns get no values.
    connect(&cm(), &uikit::CzqControlManager::AfterCreateZqDS, this,
            [this](const QString& name, datalink::CZQCMDatasource& source) {
                if (name == "zqtgrMehrflaechenelement")
                    connect(&source, &datalink::CZQCMDatasource::UnboundDataGet, this,
                            [this](int row, datalink::RowValues& values) { fillLookedUp(row, values); });
            });
}

void UCMehrflaechen_t_::fillLookedUp(int row, datalink::RowValues& values) const {
    // Blank values come first, so that each way out below, a missing element or an error included,
    // leaves an empty name and 0 rather than something from another row.
    values[nameColumn] = QString();
    values[uValueColumn] = 0.0;
    // A failing look-up is told, and the row keeps what it has so far.
    core::guarded("UCMehrflaechen_t_-> m_ZqDsMehrflaechenelement_UnboundDataGet", [&] {
        // With a block of 3 rows, rows 0 to 2 are looked up; row 3 lies past the stored records
        // and stays blank.
        if (!details->Ok() || row < 0 || row >= details->BlockSize())
            return;
        ElementKey key;
        // Only the key is read at the other row; the look-up follows once `atRow` has returned.
        partscalc::atRow(*details, row, [&] {
            key = {static_cast<BtElemGroup_t_>(details->integer("WaGruppe")), details->text("WaKurzBez")};
        });
        if (const std::optional<BtElement_t_> element = context.ZqBtCalc().elements(host.state().kind).element(key)) {
            values[nameColumn] = element->Name;
            values[uValueColumn] = element->kWert;
        }
    });
}

}  // namespace partsmod
