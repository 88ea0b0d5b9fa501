/*
 * Builds a new database in a staging file beside all checks of the target, which is replaced only
 * by the final `commit`.
 */
#include "corehub/database/schema.h"

#include "corehub/database/connection.h"
#include "corehub/recordset/table_description.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QFileInfo>

namespace corehub {

void createDatabase(const QString& path, const DatabaseDef& definition,
                    const std::function<void(CZqConnection&)>& fill) {
    const QString target = core::resolvePath(path);
    core::makeFolder(QFileInfo(target).absolutePath());
    core::Staging staging(target);
    {
        // The inner block ends the connection before the staging file is committed.
        CZqConnection connection(std::make_shared<store::Database>(staging.path(), store::Database::Mode::Create));
        connection.transact([&] {
            createTemplateTable(connection.database());
            connection.setConnectionVersion(definition.version);
            for (const TableDef& table : definition.tables)
                connection.addTable(table);
            // Runs after the last table is added, in the same transaction; if it throws, `commit`
            // is never reached.
            if (fill)
                fill(connection);
        });
    }
    staging.commit();
}

}  // namespace corehub
