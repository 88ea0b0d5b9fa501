/*
 * Finds and opens the room tables that belong to a net, and works out the paths nets start from.
 * RoomFile::open tries the project's room file first and falls back to the net's own file beside
 * it, which it creates when missing. Both go through openTables, which accepts a file only if its
 * last table has a "Name" column. The connection and path are stored only after that check, and
 * tables() hands out pointers only while a connection is held.
 */
#include "neteditor/room_file.h"

#include "corehub/database/container.h"
#include "corehub/database/schema.h"
#include "corehub/database/shared_tables.h"
#include "corelib/project/environment.h"
#include "corelib/records/recordset.h"
#include "datalink/rooms/room_tables.h"
#include "pipecalc/net/mask_data.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace neteditor {

QString netsFolder() {
    return core::joinPath(core::documentsFolder(), QStringLiteral("Netze"));
}

QString defaultNetBase() {
    const QString folder = netsFolder();
    core::makeFolder(folder);
    return core::joinPath(folder, QStringLiteral("netz"));
}

QString startNetPath(const QString& argument) {
    if (core::isPlainName(argument))
        return core::joinPath(netsFolder(), argument);
    return corelib::absoluteStartPath(argument);
}

// Applies only when the net lies directly in a folder ending in ".zq3": for "haus.zq3/netz" the
// result is "haus.zq3/haus_RB.zq3", inside that folder. Otherwise the result is empty, which open
// takes as no project.
QString projectRoomFile(const QString& basePath) {
    const QDir folder = QFileInfo(basePath).absoluteDir();
    const QString name = folder.dirName();
    if (!name.endsWith(QStringLiteral(".zq3"), Qt::CaseInsensitive))
        return {};
    return folder.filePath(name.chopped(4) + QStringLiteral("_RB.zq3"));
}

void createRoomFile(const QString& path) {
    std::vector<corehub::TableDef> tables = datalink::roomTables();
    // open checks a newly created file for this column too, and would throw without it.
    tables.back().data.push_back(corehub::columns::text(QStringLiteral("Name"), pipecalc::roomNameLength));
    QDir().mkpath(QFileInfo(path).absolutePath());
    corehub::createDatabase(path, corehub::moduleDatabase(tables));
}

namespace {

/// The four tables, parents first, when the file has them with room names.
bool openTables(const corehub::ConnectionPtr& connection, std::array<corelib::RecordsetPtr, 4>& tables) {
    for (std::size_t level = 0; level < tables.size(); ++level)
        tables[level] = connection->getTable(QString::fromLatin1(datalink::roomLevelNames[level]));
    return tables[3]->Column(QStringLiteral("Name")) >= 0;
}

}  // namespace

void RoomFile::open(const QString& basePath) {
    close();
    // The project's rooms come first; a project without room names leaves the net its own rooms.
    if (const QString project = projectRoomFile(basePath); !project.isEmpty() && QFileInfo::exists(project)) {
        try {
            corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(project);
            if (openTables(connection, aTables)) {
                pConnection = std::move(connection);
                sPath = project;
                return;
            }
        } catch (const std::exception&) {
            // A project room file that cannot be read leaves the net its own.
        }
        // openTables may have filled some or all entries before it failed, so none from the
        // project file may remain.
        aTables = {};
    }
    const QString own = basePath + QString::fromLatin1(netRoomFileSuffix);
    if (!QFileInfo::exists(own))
        createRoomFile(own);
    corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(own);
    if (!openTables(connection, aTables))
        throw std::runtime_error(QStringLiteral("Die Raumdatei %1 hat keine Raumnamen.").arg(own).toStdString());
    pConnection = std::move(connection);
    sPath = own;
}

void RoomFile::close() {
    // The recordsets are let go before the connection they were obtained from.
    aTables = {};
    pConnection.reset();
    sPath.clear();
}

// The pointers are borrowed from aTables, so they must not be used after the next open or close.
bldmodel::ZqRoomTables_t_ RoomFile::tables() const {
    bldmodel::ZqRoomTables_t_ out;
    if (pConnection)
        for (std::size_t level = 0; level < aTables.size(); ++level)
            out.apLevels[level] = aTables[level].get();
    return out;
}

}  // namespace neteditor
