#include "partsmod/editors/multi_surface_editor.h"

#include "partscalc/physics/element_source.h"
#include "partscalc/rules/component_rules.h"

namespace partsmod {

using namespace partscalc;
using datalink::Unit;

UCMehrflaechen_t_::UCMehrflaechen_t_(const CBTData_t_& BTData, ElementHost& host)
    : Editor("UCMehrflaechen", ZQ_GR_MehrflaechenElement, BTData, host) {
    using Col = uikit::GridColumn;
    constexpr int shortNameColumn = 1;
    const auto measure = [](const QString& caption, const QString& field, Unit unit) {
        return Col::number(caption, {.field = field, .unit = unit, .decimals = 2, .min = 0, .maxChars = 6, .width = 50})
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
         Col::text("Bauteile des/3Mehrflächen-Elements", {.field = "Didiraz", .width = 200}).computed([this](int row) {
             return elementAt(row).Name;
         }),
         Col::number("U-Wert",
                     {.field = "kWert", .unit = "W/m²K", .decimals = 2, .width = 46, .toolTip = "U-Wert (k-Wert)"})
             .fixed()
             .computed([this](int row) { return elementAt(row).kWert; }),
         measure("Länge", "Laenge", Unit::Length1), measure("Breite", "Breite", Unit::Length1),
         measure("Fläche", "Flaeche", Unit::Area),
         Col::number("Anteil", {.field = "Anteil", .unit = "%", .decimals = 1, .maxChars = 5, .width = 50}).fixed()});

    afterUpdate(shortNameColumn, [this] {
        details->setValue("WaGruppe", ZQ_GR_Aussenwand);
        details->update();
    });
    cellToolTips(shortNameColumn, [this](int row) {
        return partscalc::modComBT::ElTypToText(*details, row, "WaGruppe", "WaKurzBez", *elements);
    });
}

BtElement_t_ UCMehrflaechen_t_::elementAt(int row) const {
    ElementKey key;
    partscalc::atRow(*details, row, [&] {
        key = {static_cast<BtElemGroup_t_>(details->integer("WaGruppe")), details->text("WaKurzBez")};
    });
    return context.ZqBtCalc().elements(host.state().kind).element(key).value_or(BtElement_t_());
}

}  // namespace partsmod
