/*
 * Defines the table of DXF backgrounds and creates, upgrades and first fills the database that
 * holds it. The definition always describes the newest layout, so a new column needs a higher
 * version and an entry in the upgrade too.
 */
#include "bldmodel/document/dxf_view.h"

#include "corehub/database/connection.h"
#include "corehub/database/container.h"
#include "corelib/records/recordset.h"

namespace bldmodel {

corehub::TableDef dxfViewTableDef() {
    using namespace corehub::columns;
    return {.name = dxfViewTable,
            .keys = {int32("Nr")},
            .data = {longText("DxfPath"), real("PosX"), real("PosY"), real("PosZ"), real("DxfUnit"),
                     int16("DxfVisible"), int16("DxfColored"), real("upperVisible"), real("lowerVisible")},
            .version = dxfViewVersion};
}

corehub::DatabaseDef dxfViewDatabase() {
    return {{dxfViewTableDef()}};
}

void upgradeDxfView(corehub::CZqConnection& connection) {
    using namespace corehub::columns;
    // Any answer but Older leaves the table as it is, so the call costs nothing on a file that
    // needs no conversion.
    if (connection.getTableAge(dxfViewTable, dxfViewVersion) != corehub::ZqTableAge::Older)
        return;
    connection.convertTable(dxfViewTable, dxfViewVersion, {{real("upperVisible"), 0.0}, {real("lowerVisible"), 0.0}});
}

void createDxfView(const QString& basePath, const QString& dxfPath, double metresPerUnit) {
    const QString path = basePath + dxfViewSuffix;
    corehub::createDatabase(path, dxfViewDatabase());
    // The file has to exist before a connection to it can be opened, so the creation comes first.
    const auto connection = corehub::CZqDbContainer::openConnection(path);
    const corelib::RecordsetPtr table = connection->getTable(dxfViewTable);
    table->clearVars();
    table->setValue(QStringLiteral("Nr"), 0);
    table->setValue(QStringLiteral("DxfPath"), dxfPath);
    table->setValue(QStringLiteral("DxfUnit"), metresPerUnit);
    table->setValue(QStringLiteral("DxfVisible"), std::int16_t(1));
    table->update();
}

}  // namespace bldmodel
