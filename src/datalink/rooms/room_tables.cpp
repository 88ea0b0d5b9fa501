/*
 * Builds the schema of the nested room tables from the shared name and width lists, so a level's
 * key has one definition for all tables that carry it.
 */
#include "datalink/rooms/room_tables.h"

namespace datalink {

std::vector<corelib::Field> roomKeyFields() {
    std::vector<corelib::Field> keys;
    for (int level = 0; level < roomLevels; ++level)
        keys.push_back(corehub::columns::text(roomLevelNames[level], roomKeyWidths[level]));
    return keys;
}

std::vector<corehub::TableDef> roomTables() {
    const std::vector<corelib::Field> keys = roomKeyFields();
    std::vector<corehub::TableDef> tables;
    for (int level = 0; level < roomLevels; ++level) {
        // The first level + 1 keys: level 2, Wohnung, gets Gebaeude, Stock and Wohnung.
        corehub::TableDef table{.name = roomLevelNames[level], .keys = {keys.begin(), keys.begin() + level + 1}};
        if (level > 0)
            table.parent = roomLevelNames[level - 1];
        if (level < roomLevels - 1)
            table.data = {corehub::columns::int32(orderField)};
        tables.push_back(std::move(table));
    }
    return tables;
}

}  // namespace datalink
