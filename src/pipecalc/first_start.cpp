/*
 * Builds the catalogue database from parts, each bringing tables and possibly a seeding function,
 * and reads rows back into memory for a calculation. The tables of all parts are joined into one
 * definition first; seeding runs in a callback on the new database's connection. The shorter
 * overloads supply the standard parts or open the connection, then hand over.
 */
#include "pipecalc/first_start.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "pipecalc/calc/calc_net.h"
#include "pipecalc/catalog/component_catalog.h"
#include "pipecalc/catalog/fluid.h"
#include "pipecalc/catalog/pipe_catalog.h"
#include "pipecalc/catalog/seed.h"
#include "pipecalc/catalog/strategy.h"
#include "pipecalc/vdi/catalogue_rows.h"
#include "pipecalc/vdi/sample_valves.h"

namespace pipecalc {

namespace {

std::vector<CataloguePart> catalogueParts() {
    return {{valveCatalogueTables(), importSampleValves}, pipeCataloguePart()};
}

corehub::DatabaseDef definitionOf(const std::vector<CataloguePart>& parts) {
    corehub::DatabaseDef definition;
    for (const CataloguePart& part : parts)
        definition.tables.insert(definition.tables.end(), part.tables.begin(), part.tables.end());
    return definition;
}

/// Every record of a table, in key order.
template <class Record, class Row>
void readAll(corehub::CZqConnection& connection, std::vector<Row>& rows) {
    auto& record = connection.bind<Record>(false);
    // When the first read finds nothing, the list stays as it was. Otherwise the record already
    // holds the first row, so it must be stored before the first advance.
    if (!record.readBlock(0))
        return;
    do {
        rows.push_back(static_cast<const Row&>(record));
    } while (++record);
}

}  // namespace

void createCatalogue(const QString& path, const std::vector<CataloguePart>& parts) {
    // The callback refers to the caller's list, which may be a temporary, so it must not be kept
    // beyond this call.
    corehub::createDatabase(path, definitionOf(parts), [&parts](corehub::CZqConnection& connection) {
        for (const CataloguePart& part : parts) {
            // A part without a seeding function still gets its tables, which this loop leaves
            // unfilled.
            if (part.seed)
                part.seed(connection);
        }
    });
}

void createCatalogue(const QString& path) {
    createCatalogue(path, catalogueParts());
}

RcCalcCatalog readCatalogue(const QString& path) {
    corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
    // The rows are copied out as values, so the result does not depend on this connection staying
    // open.
    return readCatalogue(*connection);
}

RcCalcCatalog readCatalogue(corehub::CZqConnection& connection) {
    RcCalcCatalog catalog;
    readAll<RcBaseRohrReihe_t_>(connection, catalog.pipes);
    readAll<RcBaseDaemmReihe_t_>(connection, catalog.insulations);
    readAll<RcBaseKompNenn_t_>(connection, catalog.components);
    readAll<RcBaseWaermZust_t_>(connection, catalog.fluidStates);
    readAll<RcBaseStratReihe_t_>(connection, catalog.catalogStrategies);
    return catalog;
}

}  // namespace pipecalc
