/*
 * Tells the user in a message that a value typed in is there already.
 */
#include "datalink/settings/grid_support.h"

#include "platform/core/ui.h"

namespace datalink {

void CZqTreGrdExt::ShowValueAlreadyExists(const core::Variant& value) {
    core::ui().inform("Der eingegebene Wert '" + value.toString() + "' ist bereits vorhanden.");
}

}  // namespace datalink
