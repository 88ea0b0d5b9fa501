/// The rows of the room tables as plain data.
#pragma once

#include "datalink/rooms/room_tables.h"
#include "partscalc/data/tables.h"

namespace roomcalc {

using corehub::Columns;
using corehub::KeyText;
using corehub::TableShape;

/// A building (1 key), a storey (2), a flat (3) or a room (4).
template <std::size_t Keys>
struct RbEbene_t_ {
    // The names from the building down to this row, so a flat holds building, storey and flat.
    std::array<QString, Keys> path;
    std::int32_t OrderNum = 0;  ///< rooms have none
};

using RbRaum_t_ = RbEbene_t_<datalink::roomLevels>;

struct RbBauteil_t_ : partscalc::BtBaseBauteil_t_ {
    RbRaum_t_ room;
};

template <std::size_t Keys>
TableShape shapeOf(const RbEbene_t_<Keys>&) {
    // Levels count from 0, so a flat with 3 keys takes the name at index 2.
    return {datalink::roomLevelNames[Keys - 1]};
}

template <std::size_t Keys>
auto keyOf(const RbEbene_t_<Keys>& row) {
    return std::apply([](const auto&... names) { return std::tuple(KeyText{names}...); }, row.path);
}

template <std::size_t Keys>
void describe(Columns& column, RbEbene_t_<Keys>& row) {
    // The fold runs from left to right, so a storey adds the building's column and then its own,
    // in the order of keyOf.
    [&]<std::size_t... Level>(std::index_sequence<Level...>) {
        (column.text<datalink::roomKeyWidths[Level]>(datalink::roomLevelNames[Level], row.path[Level]), ...);
    }
    (std::make_index_sequence<Keys>());
    // Rooms have all the levels and get no order column, so their OrderNum is neither stored nor
    // read.
    if (Keys < datalink::roomLevels)
        column(datalink::orderField, row.OrderNum);
}

inline TableShape shapeOf(const RbBauteil_t_&) {
    return {.name = "Didiraz", .parent = datalink::roomLevelNames.back(), .numeric = true};
}

inline auto keyOf(const RbBauteil_t_& row) {
    // Zeile tells the components of one room apart: four names and Zeile make a key of five parts.
    return std::tuple_cat(keyOf(row.room), std::tuple(row.Zeile));
}

inline void describe(Columns& column, RbBauteil_t_& row) {
    // The room's names come first, as in the key.
    describe(column, row.room);
    partscalc::copyStructBase(column, row);
}

}  // namespace roomcalc
