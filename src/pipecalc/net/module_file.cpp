/*
 * Builds the module file's schema from the strategy tables and the DXF table; creating a file uses
 * this same schema, so a table added here reaches new files too.
 */
#include "pipecalc/net/module_file.h"

#include "corehub/database/shared_tables.h"
#include "pipecalc/quick/catalogue_tables.h"

namespace pipecalc {

using namespace corehub::columns;

corehub::TableDef dxfTableDef() {
    return {.name = dxfTable, .keys = {int32("Nr")}, .data = {text("Name", 30), longText("Daten")}};
}

corehub::DatabaseDef rcModuleDatabase() {
    std::vector<corehub::TableDef> tables = strategyTables();
    tables.push_back(dxfTableDef());
    // The table list is moved from, so add tables before this line.
    return corehub::moduleDatabase(std::move(tables), corehub::firstVersion, {int32("Flags")});
}

void createRcModuleFile(const QString& path) {
    corehub::createDatabase(path, rcModuleDatabase());
}

}  // namespace pipecalc
