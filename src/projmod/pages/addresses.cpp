/*
 * Shows one address record in a form and lets the user fill it from the card file. Both this page
 * and the card dialog build their fields with addAddressFields(), and both work on the same
 * recordset, so the page has only to refresh its controls after the dialog was accepted.
 */
#include "projmod/pages/addresses.h"

#include "projmod/common/services.h"
#include "projmod/pages/address_cards.h"

namespace projmod {

Adressen::Adressen(Services& services, QWidget* parent) : RecordPage("Adressen", parent), services_(services) {
    addAddressFields(body());
    auto buttons = body().row();
    buttons.stretch();
    buttons.button("Adress-Kartei", [this] { openCards(); });
}

void Adressen::SetRecordset(const corelib::RecordsetPtr& rs) {
    SetRSToNothing();
    // Without a record the fields are to start blank.
    if (rs->isEmpty())
        rs->clearVars();
    bindRecordsets({rs});
}

void Adressen::WriteValueFocus() {
    if (recordset())
        cm().WriteValueFocus();
}

void Adressen::Refresh() {
    if (recordset())
        cm().RefreshCtls();
}

void Adressen::openCards() {
    // The dialog can copy this address into a new card, so typed text must be in the record first.
    WriteValueFocus();
    const corelib::RecordsetPtr address = recordset();
    QString role = address->text("AdressBez");
    // The key goes out by reference and the receiver overwrites it with the name. If nobody
    // answers, the dialog's title shows the key.
    Q_EMIT FetchAdressDesc(role);

    // Declared before the dialog, so the lease outlives the table that the dialog edits.
    const corehub::ConnectionLease catalogue(services_.ZqDbContainer(), services_.GetPRCatalogPath());
    AddressCards cards(catalogue->getTable("AdressKartei"), address, role, this);
    if (cards.run())
        Refresh();
}

void addAddressFields(const uikit::Panel& panel) {
    panel.text("zqtbName", "Name", {.field = "Name", .maxChars = 60});
    panel.text("zqtbName2", "Zusatz", {.field = "Name2", .maxChars = 60});
    panel.text("zqtbAP", "Ansprechpartner", {.field = "AP", .maxChars = 60});
    panel.text("zqtbStrasse", "Straße", {.field = "Strasse", .maxChars = 60});
    panel.text("zqtbLand", "Land", {.field = "Land", .maxChars = 3});
    panel.text("zqtbPlz", "PLZ", {.field = "Plz", .maxChars = 10});
    panel.text("zqtbOrt", "Ort", {.field = "Ort", .maxChars = 45});
    panel.text("zqtbTelefon", "Telefon", {.field = "Telefon", .maxChars = 30});
    panel.text("zqtbTelefax", "Telefax", {.field = "Telefax", .maxChars = 30});
    panel.text("zqtbHandy", "Mobil", {.field = "Handy", .maxChars = 30});
    panel.text("zqtbEMail", "E-Mail", {.field = "EMail", .maxChars = 100});
}

}  // namespace projmod
