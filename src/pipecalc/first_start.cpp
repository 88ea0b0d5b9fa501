#include "pipecalc/first_start.h"

#include "pipecalc/catalog/seed.h"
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

}  // namespace

void createCatalogue(const QString& path, const std::vector<CataloguePart>& parts) {
    corehub::createDatabase(path, definitionOf(parts), [&parts](corehub::CZqConnection& connection) {
        for (const CataloguePart& part : parts) {
            if (part.seed)
                part.seed(connection);
        }
    });
}

corehub::DatabaseDef catalogueDatabase() {
    return definitionOf(catalogueParts());
}

void createCatalogue(const QString& path) {
    createCatalogue(path, catalogueParts());
}

}  // namespace pipecalc
