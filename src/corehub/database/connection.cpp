/// The connection's recordsets, versions and life.
#include "corehub/database/connection.h"

#include "corehub/database/connection_events.h"
#include "corehub/database/table_names.h"
#include "corehub/recordset/recordset.h"
#include "corehub/recordset/table_description.h"

namespace corehub {
namespace {

using corelib::RecordsetError;

// Limits the name that `schemaTableOf` returns, not the bare table name, and is also the width of
// the Name column.
constexpr int longestVersionName = 30;
/// Not a table, only a row among the versions.
constexpr const char* sizeEntry = "zqdatabasesize";

}  // namespace

// `path_` is read from the member because the parameter has been moved from by then, so
// `database_` must stay declared before `path_`.
CZqConnection::CZqConnection(std::shared_ptr<store::Database> database)
    : database_(std::move(database)), path_(database_->path()) {
    // A rollback changes the file beneath the recordsets' caches, so they all read again.
    database_->setRollbackHandler([this] { reloadTables(); });
}

CZqConnection::~CZqConnection() {
    close();
}

bool CZqConnection::isOpen() const {
    return database_->isOpen();
}

store::Database& CZqConnection::database() const {
    if (!isOpen())
        throw RecordsetError(RecordsetError::Code::ConnectionClosed, "connection is closed");
    return *database_;
}

// The loop looks at the list afresh on each turn, so a recordset that a listener opens during the
// signal is closed as well. The database goes last, because the recordsets work on it until then.
void CZqConnection::close() {
    while (!tables_.empty()) {
        // This copy keeps the recordset alive after its entry has left the list; listeners and
        // `prepareToDie` still need it.
        const std::shared_ptr<CZqRecordset> recordset = tables_.back().recordset;
        tables_.pop_back();
        Q_EMIT connectionEvents().tableClosing(recordset.get());
        recordset->prepareToDie();
    }
    database_->close();
}

void CZqConnection::addRef() {
    ++users_;
}

// Only counts; closing is left to the caller that gets true. With two users the first call leaves
// 1 and answers false, the second leaves 0 and answers true, and a third throws.
bool CZqConnection::release() {
    if (users_ <= 0)
        throw core::Error(ZqConnectionErrorAlreadyReleased, "instance already released", "CZqConnection.release");
    return --users_ == 0;
}

// Expects a name that has been through `normalTableName`. Null means that the table has not been
// asked for yet, not that it does not exist.
std::shared_ptr<CZqRecordset> CZqConnection::cached(const QString& name) const {
    const auto found = std::ranges::find(tables_, name, &CachedTable::name);
    return found == tables_.end() ? nullptr : found->recordset;
}

bool CZqConnection::hasTable(const QString& sTablename) const {
    return store::hasTable(database(), normalTableName(sTablename));
}

// A cached recordset is returned as it is, so `bWithParent` has no effect after the first request:
// a table first opened without its parent stays unlinked here.
corelib::RecordsetPtr CZqConnection::getTable(const QString& sTablename, bool bWithParent) {
    const QString name = normalTableName(sTablename);
    if (auto recordset = cached(name))
        return recordset;

    const auto recordset = std::make_shared<CZqRecordset>(database_, name, sTablename.trimmed());
    tables_.push_back({name, recordset, {.TblName = name}});
    for (const QString& related : bWithParent ? recordset->parentTables() : QStringList()) {
        const auto parent = cached(related.toLower());
        if (!parent)
            throw core::Error(ZqConnectionErrorParentTableNotFound,
                              "parent table: '" + related.toLower() + "' for table: '" + name + "' not found",
                              "CZqConnection.getTable");
        parent->setCild(*recordset);
    }
    return recordset;
}

corelib::RecordsetPtr CZqConnection::getCTable(std::unique_ptr<corelib::ZqBaseObj_t_> record, bool bWithParent) {
    if (!record)
        throw RecordsetError(RecordsetError::Code::NoRecordObject,
                             "couldn't convert vUglyPointerToC to a ZqBaseObj_t_");
    // The table name must be read before the record is moved away in the next step.
    corelib::RecordsetPtr recordset = getTable(record->getTableName(), bWithParent);
    recordset->setC(std::move(record));
    return recordset;
}

// If `work` throws, `commit` is skipped and the guard's destructor takes the writes back.
void CZqConnection::transact(const std::function<void()>& work) {
    Transaction transaction(*this);
    work();
    transaction.commit();
}

// There is one bookmark for each table, kept beside its recordset, so saved positions do not nest.
void CZqConnection::saveIterPos() {
    for (CachedTable& table : tables_)
        table.recordset->saveIterPos(table.bookmark);
}

bool CZqConnection::loadIterPos() {
    bool restored = true;
    // `&=` does not stop at the first failure: the remaining recordsets are still put back, and
    // the answer is false if one of them failed.
    for (const CachedTable& table : tables_)
        restored &= table.recordset->loadIterPos(table.bookmark);
    return restored;
}

void CZqConnection::clearClipboards() {
    for (const CachedTable& table : tables_)
        table.recordset->clearClipboard();
}

void CZqConnection::reloadTables() noexcept {
    for (const CachedTable& table : tables_)
        table.recordset->reload();
}

// Answers 0 both for a missing row and for a stored 0. Asking for the version of the versions
// table itself creates that table when it is missing; for other names nothing is written.
int CZqConnection::getTableVersion(const QString& sTablename) {
    const QString name = normalTableName(sTablename);
    if (!hasTable(versionTable)) {
        if (name == versionTable)
            writeTableVersion(name, 0);
        return 0;
    }
    store::Query row(database(), "SELECT Version FROM zqversions WHERE Name = ?", {schemaTableOf(name)});
    return row.step() ? row.integer(0) : 0;
}

// The length is checked first, so a name that is too long does not leave a new versions table
// behind.
void CZqConnection::writeTableVersion(const QString& table, int version) {
    const QString name = schemaTableOf(table);
    if (name.size() > longestVersionName)
        throw store::Error("table name is too long: '" + table + "'");
    if (!hasTable(versionTable)) {
        using Type = core::Variant::Type;
        store::createTable(database(), versionTable,
                           {{{"Name", Type::Text, longestVersionName}, {"Version", Type::Int32}}});
    }
    // The row is inserted only when the update found none, which keeps one row for each name.
    if (store::Query(database(), "UPDATE zqversions SET Version = ? WHERE Name = ?", {version, name}).run() == 0)
        store::Query(database(), "INSERT INTO zqversions VALUES (?, ?)", {name, version}).run();
}

// With 3 stored, an `lVer` of 5 gives Older, 3 gives Correct and 2 gives Newer. If nothing is
// stored and `lVer` is above 0, the answer is Older even when `lVer` equals `firstVersion`; the
// next call compares with the recorded value.
ZqTableAge CZqConnection::getTableAge(const QString& sTablename, int lVer) {
    const int stored = getTableVersion(sTablename);
    if (stored >= lVer)
        return stored == lVer ? ZqTableAge::Correct : ZqTableAge::Newer;
    if (stored == 0)
        writeTableVersion(normalTableName(sTablename), firstVersion);
    return ZqTableAge::Older;
}

int CZqConnection::getConnectionVersion() {
    return getTableVersion(versionTable);
}

ZqTableAge CZqConnection::getConnectionAge(int lVer) {
    return getTableAge(versionTable, lVer);
}

void CZqConnection::setConnectionVersion(int lVer) {
    writeTableVersion(versionTable, lVer);
}

// The size is stored like a version, under an entry name that stands for no table. 0 means it was
// never noted.
int CZqConnection::getDatabaseSize() {
    return getTableVersion(sizeEntry);
}

void CZqConnection::setDatabaseSize(int lSize) {
    writeTableVersion(sizeEntry, lSize);
}

// `database()` throws on a closed connection, so no guard comes into being there.
Transaction::Transaction(CZqConnection& connection)
    : transaction_(std::make_unique<store::Transaction>(connection.database())) {}

// Defined here because the header only declares `store::Transaction`, and `unique_ptr` needs the
// complete type to delete it.
Transaction::~Transaction() = default;

void Transaction::commit() {
    transaction_->commit();
}

}  // namespace corehub
