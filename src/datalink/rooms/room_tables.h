/// The four tables of the room hierarchy: building, storey, flat and room.
#pragma once

#include "corehub/database/schema.h"

#include <array>

namespace datalink {

inline constexpr int roomLevels = 4;
/// Each level's table, and the key field that it adds to those of the level above, have this name.
inline constexpr std::array<const char*, roomLevels> roomLevelNames = {"Gebaeude", "Stock", "Wohnung", "Raum"};
/// As wide as the parts of a room number.
inline constexpr std::array<int, roomLevels> roomKeyWidths = {3, 5, 4, 4};
/// Orders buildings, storeys and flats within their parent. Rooms are in the order of their keys.
inline constexpr const char* orderField = "OrderNum";

/// The keys of a room, with which the keys of every table below the rooms begin.
std::vector<corelib::Field> roomKeyFields();

/// Parents first.
std::vector<corehub::TableDef> roomTables();

}  // namespace datalink
