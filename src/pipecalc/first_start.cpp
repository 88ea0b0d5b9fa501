#include "pipecalc/first_start.h"

#include "pipecalc/catalog/seed.h"
#include "pipecalc/vdi/catalogue_rows.h"
#include "pipecalc/vdi/sample_valves.h"

namespace pipecalc {

void createCatalogue(const QString& path, const std::vector<CataloguePart>& parts) {
    corehub::DatabaseDef definition;
    for (const CataloguePart& part : parts)
        definition.tables.insert(definition.tables.end(), part.tables.begin(), part.tables.end());
    corehub::createDatabase(path, definition, [&parts](corehub::CZqConnection& connection) {
        for (const CataloguePart& part : parts) {
            if (part.seed)
                part.seed(connection);
        }
    });
}

void createCatalogue(const QString& path) {
    createCatalogue(path, {
                              {valveCatalogueTables(), importSampleValves},
                              pipeCataloguePart(),
                          });
}

}  // namespace pipecalc
