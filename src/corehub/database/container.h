/// Keeps one connection per database file open for as long as anyone uses it, and finds a module's catalogues.
#pragma once

#include "corehub/database/connection.h"

#include <map>

namespace corehub {

/// Whether a module uses the program's catalogues or those in its project's folder `Katalog`.
enum ZqDbCatalogType : std::int32_t { ZqDbCatalogTypeGlobal, ZqDbCatalogTypeLocal };

/// The numbers of the container's own errors.
enum ZqDbError {
    ZqDbErrorEnviromentAscNotValid = core::errc::objectBase,
    ZqDbErrorPathInEnviromentAscNotValid = 1,
    ZqDbErrorUnknownErrorInZqPath,
    ZqDbErrorUnknownConnection,
    ZqDbErrorConnectionAlreadyOpened,
    ZqDbErrorConnectionWithoutDataSource,
    ZqDbErrorUnknownZqDbCatalogType,
};

class CZqDbContainer {
public:
    CZqDbContainer();
    ~CZqDbContainer();
    CZqDbContainer(const CZqDbContainer&) = delete;
    CZqDbContainer& operator=(const CZqDbContainer&) = delete;

    /// Give it back with exactly one `closeZqConnection`, or put it into a `ConnectionLease`.
    ConnectionPtr getZqProjectConnection(const QString& sModulPath);
    /// The catalogue of the module kind `sExtension` that the module file uses.
    ConnectionPtr getZqCatalogConnection(const QString& sModulPath, const QString& sExtension,
                                         const QString& sSubPath = {});
    /// The last user's call closes the file.
    void closeZqConnection(const ConnectionPtr& connection);

    ZqDbCatalogType getZqProjectCatalogType(const QString& sModulPath);
    /// Where `getZqCatalogConnection` looks. `sSubPath` counts only for the program's catalogues.
    QString catalogPath(const QString& sModulPath, const QString& sExtension, const QString& sSubPath = {});

    /// Gives unused space back. Nobody may have the file open.
    void compactZqProjectConnection(const QString& sModulPath);
    void compactZqCatalogConnection(const QString& sModulPath, const QString& sExtension, const QString& sSubPath = {});
    /// Deletes every record; structure and versions stay.
    void ClearAllTables(const QString& sDBPath);
    void clearClipboards();

    /// A connection outside any container, which closes with its last holder.
    static ConnectionPtr openConnection(const QString& sProjectPath);

private:
    std::map<QString, ConnectionPtr> connections_;  ///< by `core::pathKey`
};

/// A connection that goes back to its container at the end of the scope. The container must outlive it.
class ConnectionLease {
public:
    ConnectionLease() = default;
    /// Takes the connection of a database file.
    ConnectionLease(CZqDbContainer& container, const QString& path);
    /// Takes over a connection that `container` handed out.
    ConnectionLease(CZqDbContainer& container, ConnectionPtr connection);
    ConnectionLease(ConnectionLease&& other) noexcept;
    ConnectionLease& operator=(ConnectionLease&& other) noexcept;
    ~ConnectionLease();

    explicit operator bool() const { return connection_ != nullptr; }
    CZqConnection* operator->() const { return connection_.get(); }
    CZqConnection& operator*() const { return *connection_; }
    const ConnectionPtr& get() const { return connection_; }

private:
    CZqDbContainer* container_ = nullptr;
    ConnectionPtr connection_;
};

/// Whether any connection, of this process or another, has the file open.
bool isDatabaseInUse(const QString& path);

/// Checks the file, rebuilds its indexes and compacts it. Throws, and leaves the file as it was, if it is
/// in use or damaged beyond that.
void repairDatabase(const QString& path);

}  // namespace corehub
