/// The record classes of the energy file and of the plant catalogue.
#pragma once

#include "corehub/database/row_record.h"
#include "energycalc/data/building.h"
#include "energycalc/data/plants.h"

namespace energycalc {

using corehub::Columns;
using corehub::KeyText;
using corehub::TableShape;

// The argument of `shapeOf` is unnamed because only its type matters: it selects the overload. The
// project has no parent and is no parent itself; the variants stand beside it, not below it.
inline TableShape shapeOf(const EvProjekt_t_&) {
    return {.name = "EV_Projekt"};
}
inline TableShape shapeOf(const EvVariante_t_&) {
    return {.name = "EV_Variante"};
}
// Naming a parent goes with a key that begins with the parent's whole key: a facade has the
// variant's name and then its own.
inline TableShape shapeOf(const EvFassade_t_&) {
    return {.name = "EV_Fassade", .parent = "EV_Variante"};
}
// The only numeric table here: the last part of its key is the row number `Zeile`, where the
// others below a parent end in a text.
inline TableShape shapeOf(const EvBauteil_t_&) {
    return {.name = "EV_Bauteil", .parent = "EV_Fassade", .numeric = true};
}
inline TableShape shapeOf(const EvAnlage_t_&) {
    return {.name = "EV_Anlage", .parent = "EV_Variante"};
}
// Strands hang below a plant and not directly below the variant, so the chain is EV_Variante,
// EV_Anlage, EV_Strang, beside the one of facades and components.
inline TableShape shapeOf(const EvStrang_t_&) {
    return {.name = "EV_Strang", .parent = "EV_Anlage"};
}
inline TableShape shapeOf(const EvCatHersteller_t_&) {
    return {.name = "EVC_Hersteller"};
}
inline TableShape shapeOf(const EvCatVariante_t_&) {
    return {.name = "EVC_Variante", .parent = "EVC_Hersteller"};
}
inline TableShape shapeOf(const EvCatAnlage_t_&) {
    return {.name = "EVC_Anlage", .parent = "EVC_Variante"};
}
// The deepest of the plant tables in the catalogue, four levels down from the maker.
inline TableShape shapeOf(const EvCatStrang_t_&) {
    return {.name = "EVC_Strang", .parent = "EVC_Anlage"};
}

// Each key is a tuple whose parts run from the outermost owner to the row itself. Texts are
// wrapped in `KeyText`, numbers go in as they are.
inline auto keyOf(const EvProjekt_t_& row) {
    return std::tuple(row.Dummy);
}
inline auto keyOf(const EvVariante_t_& row) {
    return std::tuple(KeyText{row.Variante});
}
inline auto keyOf(const EvFassade_t_& row) {
    return std::tuple(KeyText{row.Variante}, KeyText{row.Fassade});
}
// The third component of facade "Nord" in variant "V1", if numbered 3, has the key ("V1", "Nord",
// 3). The number alone does not identify it, since another facade can use 3 as well.
inline auto keyOf(const EvBauteil_t_& row) {
    return std::tuple(KeyText{row.Variante}, KeyText{row.Fassade}, row.Zeile);
}
inline auto keyOf(const EvAnlage_t_& row) {
    return std::tuple(KeyText{row.Variante}, KeyText{row.Anlage});
}
inline auto keyOf(const EvStrang_t_& row) {
    return std::tuple(KeyText{row.Variante}, KeyText{row.Anlage}, KeyText{row.Strang});
}
inline auto keyOf(const EvCatHersteller_t_& row) {
    return std::tuple(KeyText{row.KurzBez});
}
inline auto keyOf(const EvCatVariante_t_& row) {
    return std::tuple(KeyText{row.KurzBez}, KeyText{row.Variante});
}
inline auto keyOf(const EvCatAnlage_t_& row) {
    return std::tuple(KeyText{row.KurzBez}, KeyText{row.Variante}, KeyText{row.Anlage});
}
// One part longer than the key of a project strand, because the maker comes first; two makers can
// therefore use the same plant name.
inline auto keyOf(const EvCatStrang_t_& row) {
    return std::tuple(KeyText{row.KurzBez}, KeyText{row.Variante}, KeyText{row.Anlage}, KeyText{row.Strang});
}

// The row is taken by non-const reference, so that a described column can fill its member as well
// as read it. A new row type needs all three functions: `shapeOf`, `keyOf` and `describe`.
void describe(Columns& column, EvProjekt_t_& row);
void describe(Columns& column, EvVariante_t_& row);
void describe(Columns& column, EvFassade_t_& row);
void describe(Columns& column, EvBauteil_t_& row);
void describe(Columns& column, EvAnlage_t_& row);
void describe(Columns& column, EvStrang_t_& row);
void describe(Columns& column, EvCatHersteller_t_& row);
void describe(Columns& column, EvCatVariante_t_& row);
void describe(Columns& column, EvCatAnlage_t_& row);
void describe(Columns& column, EvCatStrang_t_& row);

using EvZqBaseProjekt_t_ = corehub::RowRecord<EvProjekt_t_>;
using EvZqBaseVariante_t_ = corehub::RowRecord<EvVariante_t_>;
using EvZqBaseFassade_t_ = corehub::RowRecord<EvFassade_t_>;
using EvZqBaseBauteil_t_ = corehub::RowRecord<EvBauteil_t_>;
using EvZqBaseAnlage_t_ = corehub::RowRecord<EvAnlage_t_>;
using EvZqBaseStrang_t_ = corehub::RowRecord<EvStrang_t_>;
using EvZqBaseCatHersteller_t_ = corehub::RowRecord<EvCatHersteller_t_>;
using EvZqBaseCatVariante_t_ = corehub::RowRecord<EvCatVariante_t_>;
using EvZqBaseCatAnlage_t_ = corehub::RowRecord<EvCatAnlage_t_>;
using EvZqBaseCatStrang_t_ = corehub::RowRecord<EvCatStrang_t_>;

}  // namespace energycalc
