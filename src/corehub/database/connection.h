/// One open database: its recordsets, its table versions and the changes to its structure.
/// Connections come from a `CZqDbContainer`. Table names count without case and surrounding blanks.
#pragma once

#include "corehub/database/schema.h"
#include "corelib/records/record.h"
#include "corelib/records/recordset.h"

namespace store {
class Database;
class Transaction;
}  // namespace store

namespace corehub {

class CZqRecordset;

/// A stored version against the one the caller expects.
enum class ZqTableAge { Older, Correct, Newer };

/// The numbers of the connection's own errors.
enum ZqConnectionError {
    ZqConnectionErrorAlreadyReleased,
    ZqConnectionErrorParentTableNotFound,
    ZqConnectionErrorUnknownFieldType,
    ZqConnectionErrorOpenToConvert,
    ZqConnectionErrorAddTable,
    ZqConnectionErrorSetChild,
    ZqConnectionErrorDelChild,
};

/// A column that `convertTable` adds, and the value that existing records get in it.
struct NewColumn {
    corelib::Field field;
    core::Variant value = {};
};

class CZqConnection {
public:
    explicit CZqConnection(std::shared_ptr<store::Database> database);
    ~CZqConnection();
    CZqConnection(const CZqConnection&) = delete;
    CZqConnection& operator=(const CZqConnection&) = delete;

    /// The path of the file, in its real spelling.
    const QString& Datasource() const { return path_; }
    bool isOpen() const;
    /// Throws if the connection is closed.
    store::Database& database() const;

    /// The one recordset of a table, which all callers share. With `bWithParent` it is linked, when it is
    /// first asked for, to the recordset of its parent table, which must have been asked for before.
    corelib::RecordsetPtr getTable(const QString& sTablename, bool bWithParent = true);
    /// The recordset of the record's table, with the record attached unless one is attached already.
    corelib::RecordsetPtr getCTable(std::unique_ptr<corelib::ZqBaseObj_t_> record, bool bWithParent = true);
    /// `getCTable` with a new `RecordClass`. Answers the attached object, which lives until the connection closes.
    template <class RecordClass>
    RecordClass& bind(bool bWithParent = true) {
        return dynamic_cast<RecordClass&>(*getCTable(std::make_unique<RecordClass>(), bWithParent)->attached());
    }
    bool hasTable(const QString& sTablename) const;

    /// Runs `work` in one transaction; see `Transaction`.
    void transact(const std::function<void()>& work);

    /// 0 if none is recorded.
    int getTableVersion(const QString& sTablename);
    /// A table without a version is recorded as `firstVersion` when it is found older.
    ZqTableAge getTableAge(const QString& sTablename, int lVer);
    int getConnectionVersion();
    ZqTableAge getConnectionAge(int lVer);
    void setConnectionVersion(int lVer);
    /// The size of the file in bytes as it was last noted, for deciding on a compaction.
    int getDatabaseSize();
    void setDatabaseSize(int lSize);

    /// Creates the table, and its relation to its parent if it names one.
    void addTable(const TableDef& table);
    /// Appends the columns, rewrites every record and records the version, all or nothing.
    void convertTable(const QString& sTablename, int lVer, const std::vector<NewColumn>& columns = {});
    /// Makes renames and deletes cascade from parent to child. Inside a transaction the child must be empty.
    void setChild(const QString& sParent, const QString& sChild);
    void delChild(const QString& sParent, const QString& sChild);

    // For all recordsets handed out so far.
    void saveIterPos();
    bool loadIterPos();
    void clearClipboards();
    /// Drops the caches and reads each block again, for when the file has changed behind their back.
    void reloadTables() noexcept;

    // The container's count of users.
    void addRef();
    /// True if that was the last one.
    bool release();
    /// Announces the end of each recordset (`connectionEvents`), deletes the attached objects and frees the file.
    void close();

private:
    struct CachedTable {
        QString name;
        std::shared_ptr<CZqRecordset> recordset;
        corelib::ZqBookMark bookmark;
    };
    std::shared_ptr<CZqRecordset> cached(const QString& name) const;
    void writeTableVersion(const QString& table, int version);

    std::shared_ptr<store::Database> database_;
    QString path_;
    std::vector<CachedTable> tables_;  ///< in the order of first use
    int users_ = 0;
};

using ConnectionPtr = std::shared_ptr<CZqConnection>;

/// Makes all writes of a scope one: without `commit` they are taken back. Guards nest, and only the
/// outermost reaches the disk, which also makes many writes fast. After a rollback the connection's
/// recordsets have dropped their caches and read their blocks again.
class Transaction {
public:
    explicit Transaction(CZqConnection& connection);
    ~Transaction();
    void commit();

private:
    std::unique_ptr<store::Transaction> transaction_;
};

}  // namespace corehub
