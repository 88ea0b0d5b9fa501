/*
 * Shares one connection per database file among all callers and closes it when the last of them
 * gives it back. A path is turned into a key, looked up or opened, and counted; each request must
 * be matched by one `closeZqConnection`, which `ConnectionLease` does in its destructor. Catalog
 * requests first read the catalog type from the project database, derive the catalog's path from
 * it and then go the same way. Compaction and repair use connections of their own outside the
 * shared map and refuse a file that is in use.
 */
#include "corehub/database/container.h"

#include "corehub/database/table_names.h"
#include "corehub/recordset/table_description.h"
#include "corelib/project/environment.h"
#include "corelib/project/naming.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/store/use_lock.h"

#include <QFileInfo>

namespace corehub {
namespace {

[[noreturn]] void refuse(ZqDbError number, const char* member, const QString& description) {
    throw core::Error(number, "CZqDBContainer: " + description, QString("CZqDBContainer.") + member);
}

// Lookup and insertion must both use this key, or one file could get two connections.
QString keyOf(const QString& path) {
    return core::pathKey(path.trimmed());
}

// `refuse` does not return, so the error cases need no `break`. `member` names the public call
// under which the errors are reported.
QString globalCatalogFolder() {
    const char* const member = "getZqCatalogConnection";
    const corelib::ZqPaths paths;
    switch (paths.Error()) {
    case corelib::ZqPath_NoError: return paths.CatalogPath();
    case corelib::ZqPath_EnviromentNotValid:
        refuse(ZqDbErrorEnviromentAscNotValid, member, "'enviroment.asc' not valid");
    case corelib::ZqPath_PathInEnviromentNotValid:
        refuse(ZqDbErrorPathInEnviromentAscNotValid, member, "path in 'enviroment.asc' not valid");
    default: refuse(ZqDbErrorUnknownErrorInZqPath, member, "unknown error in ZqPath");
    }
}

void requireUnused(const QString& path) {
    if (isDatabaseInUse(path))
        throw core::Error(
            core::errc::fileAccess,
            core::localized("Die Datenbank '%1' wird gerade verwendet.", "The database '%1' is in use.").arg(path));
}

}  // namespace

CZqDbContainer::CZqDbContainer() = default;
CZqDbContainer::~CZqDbContainer() = default;

// The new connection is neither in the map nor counted. The check for the template table turns
// away files that open as a database but do not belong to this program. Every `core::Error` caught
// here is passed on as `ZqDbErrorUnknownConnection`, with its own text after the path.
ConnectionPtr CZqDbContainer::openConnection(const QString& sProjectPath) {
    try {
        auto database = std::make_shared<store::Database>(sProjectPath.trimmed());
        if (!store::hasTable(*database, templateTable))
            throw store::Error(core::localized("Die Datei ist keine Datenbank dieses Programms.",
                                               "The file is not a database of this program."));
        return std::make_shared<CZqConnection>(std::move(database));
    } catch (const core::Error& error) {
        refuse(ZqDbErrorUnknownConnection, "openConnection",
               "unknown File (Path: " + sProjectPath + ")\r\n" + error.description());
    }
}

ConnectionPtr CZqDbContainer::getZqProjectConnection(const QString& sModulPath) {
    const QString key = keyOf(sModulPath);
    auto entry = connections_.find(key);
    // If opening throws, nothing has been entered in the map and the next request tries again.
    if (entry == connections_.end())
        entry = connections_.emplace(key, openConnection(sModulPath)).first;
    // Counts on every request, including the one that opened the connection, so the first caller
    // brings the count to 1.
    entry->second->addRef();
    return entry->second;
}

ConnectionPtr CZqDbContainer::getZqCatalogConnection(const QString& sModulPath, const QString& sExtension,
                                                     const QString& sSubPath) {
    return getZqProjectConnection(catalogPath(sModulPath, sExtension, sSubPath));
}

void CZqDbContainer::closeZqConnection(const ConnectionPtr& connection) {
    if (!connection)
        refuse(ZqDbErrorConnectionWithoutDataSource, "closeZqConnection", "no data source in CZqConnection found");
    // Searches by the connection itself, not by its path, so a connection made by `openConnection`
    // alone is unknown here.
    const auto entry = std::ranges::find_if(connections_, [&](const auto& held) { return held.second == connection; });
    if (entry == connections_.end())
        refuse(ZqDbErrorUnknownConnection, "closeZqConnection",
               "unknown CZqConnection. Path :" + connection->Datasource());
    // The entry leaves the map before the connection closes, so a request for the same path during
    // the closing opens a new one. The extracted node keeps the connection alive until `close` is
    // done. Other holders of the pointer are left with a closed connection.
    if (connection->release())
        connections_.extract(entry).mapped()->close();
}

// Can write: if there is no record with key 1, the global type is stored and becomes the answer.
// The stored number is cast unchecked; `catalogPath` refuses values it does not know.
ZqDbCatalogType CZqDbContainer::getZqProjectCatalogType(const QString& sModulPath) {
    const ConnectionLease connection(*this, sModulPath);
    const corelib::RecordsetPtr description = connection->getTable("Beschreibung", false);
    if (!description->seek({1})) {
        description->setValue("Katalogtyp", static_cast<int>(ZqDbCatalogTypeGlobal));
        description->update();
    }
    return static_cast<ZqDbCatalogType>(description->integer("Katalogtyp"));
}

// The global type uses `sSubPath` below the common catalog folder. The local type ignores it and
// uses the folder `Katalog` beside the project file, so a project in `/work/a` has its catalog in
// `/work/a/Katalog`.
QString CZqDbContainer::catalogPath(const QString& sModulPath, const QString& sExtension, const QString& sSubPath) {
    QString folder;
    switch (getZqProjectCatalogType(sModulPath)) {
    case ZqDbCatalogTypeGlobal: folder = core::joinPath(globalCatalogFolder(), sSubPath); break;
    case ZqDbCatalogTypeLocal:
        folder = core::joinPath(QFileInfo(core::resolvePath(sModulPath.trimmed())).path(), "Katalog");
        break;
    default: refuse(ZqDbErrorUnknownZqDbCatalogType, "getZqCatalogConnection", "unknown catalog type");
    }
    return core::resolvePath(core::joinPath(folder, corelib::CPRFunc_t_::ModulToFileName("Katalog", sExtension)));
}

// The connection is a temporary, so it is closed at the end of the statement, even when compacting
// throws.
void CZqDbContainer::compactZqProjectConnection(const QString& sModulPath) {
    requireUnused(sModulPath);
    openConnection(sModulPath)->database().compact();
}

void CZqDbContainer::compactZqCatalogConnection(const QString& sModulPath, const QString& sExtension,
                                                const QString& sSubPath) {
    compactZqProjectConnection(catalogPath(sModulPath, sExtension, sSubPath));
}

void CZqDbContainer::ClearAllTables(const QString& sDBPath) {
    const ConnectionLease connection(*this, sDBPath);
    store::Database& database = connection->database();
    // One transaction for all tables: if one delete fails, the others are taken back. The versions
    // stay, so the emptied tables still count as up to date.
    connection->transact([&] {
        for (const QString& table : store::tableNames(database))
            if (normalTableName(table) != versionTable)
                store::Query(database, "DELETE FROM " + store::quoted(table)).run();
    });
    // The deletes bypass the recordsets, whose caches would go on showing the old records.
    connection->reloadTables();
}

void CZqDbContainer::clearClipboards() {
    for (const auto& [key, connection] : connections_)
        connection->clearClipboards();
}

ConnectionLease::ConnectionLease(CZqDbContainer& container, const QString& path)
    : ConnectionLease(container, container.getZqProjectConnection(path)) {}

// Takes over a user that is already counted and does not count again. The connection must
// therefore come from one of the container's getters, once for each lease.
ConnectionLease::ConnectionLease(CZqDbContainer& container, ConnectionPtr connection)
    : container_(&container), connection_(std::move(connection)) {}

// Moving empties the other lease's `connection_`, so its destructor gives nothing back and the
// count stays right.
ConnectionLease::ConnectionLease(ConnectionLease&& other) noexcept = default;

// After the swaps `taken` holds the former connection and gives it back at the end of the
// function. Assigning a lease to itself moves the connection out and back again, so it is kept.
ConnectionLease& ConnectionLease::operator=(ConnectionLease&& other) noexcept {
    ConnectionLease taken(std::move(other));
    std::swap(container_, taken.container_);
    std::swap(connection_, taken.connection_);
    return *this;
}

ConnectionLease::~ConnectionLease() {
    // `closeZqConnection` can throw, which must not leave a destructor. An empty `connection_`
    // marks a lease that was moved from.
    if (connection_)
        core::guarded([&] { container_->closeZqConnection(connection_); });
}

bool isDatabaseInUse(const QString& path) {
    return store::isInUse(path.trimmed());
}

void repairDatabase(const QString& path) {
    requireUnused(path);
    // Opening also finishes a transaction that a crash has left behind.
    if (const ConnectionPtr connection = CZqDbContainer::openConnection(path);
        connection->database().damage().isEmpty())
        return connection->database().compact();

    // Reached only when damage was found. The connection above has ended with its `if` statement,
    // so the file is copied while this function no longer holds it open.
    core::Staging staging(core::resolvePath(path));
    core::copyPath(path, staging.path());
    {
        // Rebuilding the indexes is the only repair tried. Damage that is still there afterwards
        // is thrown, and the original file stays as it was.
        store::Database copy(staging.path());
        copy.rebuildIndexes();
        copy.compact();
        if (const QString damage = copy.damage(); !damage.isEmpty())
            throw store::Error(core::localized("Die Datenbank ist beschädigt.", "The database is damaged.") + "\r\n" +
                               damage);
    }
    // Comes after the inner block so that `copy` is destroyed first and no longer holds the staged
    // file.
    staging.commit();
}

}  // namespace corehub
