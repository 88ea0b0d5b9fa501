/// A database file, its prepared statements and its transactions.
#pragma once

#include "platform/core/error.h"
#include "platform/core/variant.h"

#include <map>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Database;
class UseLock;

class Error : public core::Error {
public:
    enum class Kind { Other, DuplicateKey, MissingParent, ReadOnly };

    explicit Error(const QString& description, Kind kind = Kind::Other) : core::Error(description), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// A table or column name as it may stand in a statement.
QString quoted(const QString& identifier);

/// Owned by its database, and run through a `Query`.
struct Statement {
    Database* database;
    sqlite3_stmt* handle;  ///< null once the database is closed
};

/// One run of a statement. Its end releases the file's locks.
class Query {
public:
    explicit Query(Statement& statement);
    Query(Database& database, const QString& sql, std::initializer_list<core::Variant> parameters = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    /// Each call fills the next parameter.
    void bind(const core::Variant& value);
    /// The bytes must outlive the query.
    void bindBytes(QByteArrayView bytes);

    /// Goes to the next row; false after the last.
    bool step();
    /// Runs a statement that writes, and answers the number of rows it changed.
    int run();

    int integer(int column) const;
    QString text(int column) const;
    /// Valid until the next step.
    QByteArrayView bytes(int column) const;
    /// Null reads as the type's zero.
    core::Variant value(int column, core::Variant::Type type) const;

private:
    Database& database_;
    sqlite3_stmt* handle_;
    int bound_ = 0;
};

class Database {
public:
    enum class Mode { Existing, Create };

    /// Throws if the file is missing or is no database. A file that may not be written opens for reading.
    explicit Database(const QString& path, Mode mode = Mode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& path() const { return path_; }
    bool isOpen() const { return handle_ != nullptr; }
    /// Takes back an open transaction.
    void close();

    /// Prepared once, and then kept.
    Statement& statement(const QString& sql);
    void execute(const QString& sql);

    bool inTransaction() const { return depth_ > 0; }
    /// Called after every rollback, nested ones too. It must not throw.
    void setRollbackHandler(std::function<void()> handler) { rolledBack_ = std::move(handler); }

    /// Rebuilds the file without its unused space, atomically.
    void compact();
    /// What an integrity check finds wrong; empty if nothing.
    QString damage();
    void rebuildIndexes();

    /// Counters for telling whether an operation touched the file.
    long long queriesRun() const { return queriesRun_; }
    int rowsWritten() const;

private:
    friend class Query;
    friend class Transaction;
    [[noreturn]] void fail() const;

    QString path_;
    sqlite3* handle_ = nullptr;
    std::shared_ptr<UseLock> useLock_;
    std::map<QString, Statement> statements_;
    std::function<void()> rolledBack_;
    int depth_ = 0;
    long long queriesRun_ = 0;
};

/// Takes back a change to the database at `path` that a stopped program left unfinished, so that a copy of the file
/// alone holds only what was committed. Such a change keeps its journal `<path>-journal` beside the file, and the
/// file itself may already hold part of it; opening the database takes it back. A change that another program is
/// still making is left to it. Does nothing where there is no journal, or the file is no database.
void settleInterruptedChange(const QString& path);

/// The bytes with which every database file begins.
QByteArray databaseHead();

/// What keeps the file from being read as a sound database, in the user's words; empty if nothing does. The head and
/// the length of the file are looked at first, then SQLite checks every page. Nothing is written.
QString fileFault(const QString& path);

/// Without `commit`, takes back what was written during its life. Transactions nest.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
    bool nested_;
    bool committed_ = false;
};

}  // namespace store
