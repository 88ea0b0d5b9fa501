/// The six tables of a components file and of the components catalogue, and their record classes.
#pragma once

#include "corehub/database/row_record.h"
#include "partscalc/data/component.h"

namespace partscalc {

using corehub::Columns;
using corehub::KeyText;
using corehub::RowRecord;
using corehub::tableOf;
using corehub::TableShape;

/// Parents before their children.
std::vector<corehub::TableDef> componentTables();

/// The names of the two columns that refer to an element.
struct KeyColumns {
    const char* group = "Gruppe";
    const char* shortName = "KurzBez";
};

/// `Zeile` and the 58 columns that all tables of component rows share.
void copyStructBase(Columns& column, BtBaseBauteil_t_& row, KeyColumns element = {});
/// The eight columns that follow them where the rows serve the energy balance.
void copyStructEnergy(Columns& column, BtBauteil_t_& row);

inline constexpr const char* elementTableName = "BT_Element";

inline TableShape shapeOf(const BtBaustoff_t_&) {
    return {"BT_Baustoff"};
}
inline TableShape shapeOf(const BtElement_t_&) {
    return {elementTableName};
}
inline TableShape shapeOf(const BtWandschicht_t_&) {
    return {.name = "BT_Wandschicht", .parent = elementTableName, .numeric = true};
}
inline TableShape shapeOf(const BtFensterTueren_t_&) {
    return {.name = "BT_FensterTueren", .parent = elementTableName};
}
inline TableShape shapeOf(const BtMehrflaechen_t_&) {
    return {.name = "BT_Mehrflaechenelement", .parent = elementTableName, .numeric = true};
}
inline TableShape shapeOf(const BtGroupBauteil_t_&) {
    return {.name = "BT_ElementGruppe", .parent = elementTableName, .numeric = true};
}

inline auto keyOf(const BtBaustoff_t_& row) {
    return std::tuple(row.Gruppe, KeyText{row.Name});
}
inline auto keyOf(const BtElement_t_& row) {
    return std::tuple(row.id.Gruppe, KeyText{row.id.KurzBez});
}
inline auto keyOf(const BtFensterTueren_t_& row) {
    return std::tuple(row.owner.Gruppe, KeyText{row.owner.KurzBez});
}
/// Layers, partial areas and members of groups.
template <class Line>
requires requires(Line line) {
    line.owner;
    line.Zeile;
}
auto keyOf(const Line& row) {
    return std::tuple(row.owner.Gruppe, KeyText{row.owner.KurzBez}, row.Zeile);
}

void describe(Columns& column, BtBaustoff_t_& row);
void describe(Columns& column, BtElement_t_& row);
void describe(Columns& column, BtWandschicht_t_& row);
void describe(Columns& column, BtFensterTueren_t_& row);
void describe(Columns& column, BtMehrflaechen_t_& row);
void describe(Columns& column, BtGroupBauteil_t_& row);

using BtZqBaseBaustoff_t_ = RowRecord<BtBaustoff_t_>;
using BtZqBaseElement_t_ = RowRecord<BtElement_t_>;
using BtZqBaseWandschicht_t_ = RowRecord<BtWandschicht_t_>;
using BtZqBaseFensterTueren_t_ = RowRecord<BtFensterTueren_t_>;
using BtZqBaseMehrflaechen_t_ = RowRecord<BtMehrflaechen_t_>;
using BtZqBaseGroupBauteil_t_ = RowRecord<BtGroupBauteil_t_>;

}  // namespace partscalc
