/*
 * Describes the catalogue's tables as plain data: name, key columns, data columns and, below the
 * top level, the parent table. A child repeats its parent's key columns first and then adds its
 * own, so a row's key also names its parent row. The strategy tables are a list of their own,
 * which is appended to the pipe tables, and these in turn follow the valve tables.
 */
#include "pipecalc/quick/catalogue_tables.h"

#include "pipecalc/vdi/catalogue_rows.h"

namespace pipecalc {

using namespace corehub::columns;

// The series is keyed by strategy and nominal size, so a strategy can have one row for each DN.
std::vector<corehub::TableDef> strategyTables() {
    return {
        {.name = "RC_StratName", .keys = {text("Strat", 3)}, .data = {text("Name", 30)}},
        {.name = "RC_StratReihe",
         .keys = {text("Strat", 3), single("DN")},
         .data = {single("R"), single("W"), single("WMin"), single("WMax")},
         .parent = "RC_StratName"},
    };
}

// A new table belongs after its parent. The deepest chain has four levels: `RCC_KompNennweite` is
// keyed by Herst, Gruppe, Prod and DN.
std::vector<corehub::TableDef> pipeCatalogueTables() {
    std::vector<corehub::TableDef> tables{
        {.name = "RCC_RohrHerst", .keys = {text("Herst", 3)}, .data = {text("Name", 30)}},
        {.name = "RCC_RohrMaterial",
         .keys = {text("Herst", 3), text("Mat", 3)},
         .data = {text("Name", 30), single("Wert")},
         .parent = "RCC_RohrHerst"},
        {.name = "RCC_RohrReihe",
         .keys = {text("Herst", 3), text("Mat", 3), single("DN")},
         .data = {int16("Flags"), single("Da"), single("Di"), single("S"), single("K"), single("Lambda"),
                  single("Gewicht"), single("Zeta")},
         .parent = "RCC_RohrMaterial"},
        {.name = "RCC_DaemmHerst", .keys = {text("Herst", 3)}, .data = {text("Name", 30)}},
        {.name = "RCC_DaemmMat",
         .keys = {text("Herst", 3), text("Mat", 3)},
         .data = {text("Name", 30), single("Wert")},
         .parent = "RCC_DaemmHerst"},
        {.name = "RCC_DaemmReihe",
         .keys = {text("Herst", 3), text("Mat", 3), single("DN")},
         .data = {single("Lambda"), single("D1"), single("D2"), single("D3"), single("D4"), single("D5"), single("D6"),
                  single("D7"), single("D8"), single("D9"), single("D10")},
         .parent = "RCC_DaemmMat"},
        {.name = "RCC_KompHerst", .keys = {text("Herst", 3)}, .data = {text("Name", 30)}},
        {.name = "RCC_KompGruppe",
         .keys = {text("Herst", 3), text("Gruppe", 3)},
         .data = {text("Name", 30)},
         .parent = "RCC_KompHerst"},
        {.name = "RCC_KompProdukt",
         .keys = {text("Herst", 3), text("Gruppe", 3), text("Prod", 3)},
         .data = {text("Name", 30)},
         .parent = "RCC_KompGruppe"},
        {.name = "RCC_KompNennweite",
         .keys = {text("Herst", 3), text("Gruppe", 3), text("Prod", 3), single("DN")},
         .data = {single("Zeta"), single("Drop"), single("Kv")},
         .parent = "RCC_KompProdukt"},
        {.name = "RCC_WaermeTraeger", .keys = {text("Medium", 3)}, .data = {text("Name", 30)}},
        {.name = "RCC_WaermeZustand",
         .keys = {text("Medium", 3), single("Temp")},
         .data = {single("Rho"), single("Eta"), single("Cp")},
         .parent = "RCC_WaermeTraeger"},
    };
    // Taken from the shared function so that catalogue and project file cannot drift apart. The
    // temporary list lives until the loop ends, so its elements can be moved out.
    for (corehub::TableDef& table : strategyTables())
        tables.push_back(std::move(table));
    return tables;
}

corehub::DatabaseDef catalogueDatabase() {
    corehub::DatabaseDef definition;
    definition.tables = valveCatalogueTables();
    const std::vector<corehub::TableDef> pipes = pipeCatalogueTables();
    // Appending keeps the order within the pipe tables, so their parents still come first.
    definition.tables.insert(definition.tables.end(), pipes.begin(), pipes.end());
    return definition;
}

}  // namespace pipecalc
