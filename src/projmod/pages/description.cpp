/*
 * Shows the record with key 1 in a single rich text field, where Tab moves on instead of being
 * typed.
 */
#include "projmod/pages/description.h"

namespace projmod {

Beschreibung::Beschreibung(QWidget* parent) : RecordPage("Beschreibung", parent) {
    body().richText("zqrtbBeschreibung", {}, {.field = "Beschreibung"})->setTabChangesFocus(true);
}

void Beschreibung::SetRS(const corelib::RecordsetPtr& rs) {
    SetRSToNothing();
    rs->seek({1});
    bindRecordsets({rs});
}

}  // namespace projmod
