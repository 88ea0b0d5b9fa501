/// The dialogs around the room list. Modules open them through `CZqForms`.
#pragma once

#include "uikit/dialogs/shared_dialogs.h"

namespace uikit {

/// Asks for a building and the number of its storeys, and writes them in one transaction.
void defineBuilding(corelib::IZqRecordset& buildings, corelib::IZqRecordset& storeys);

/// The recordsets keep their positions.
bool chooseInRoomTree(bool bOnlyRoomsSel, const QString& sProjName, const RoomRecordsets& tables, RoomIndex& index);

/// In °C; none if the user cancels.
std::optional<float> chooseRoomTemperature();

}  // namespace uikit
