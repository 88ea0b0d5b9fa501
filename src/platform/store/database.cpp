/*
 * Wraps SQLite: a Database owns the connection and a cache of prepared statements, a Query binds
 * and steps one of them, and a Transaction brackets writes with BEGIN or a savepoint. Failed
 * SQLite calls mostly end in Database::fail, which turns the connection's last error code into an
 * Error. depth_ holds how many transactions the program believes open; comparing it with SQLite's
 * autocommit state reveals a transaction that SQLite dropped by itself. Apart from that, fileFault
 * judges a file, first from its raw head and length and then through SQLite's own check.
 */
#include "platform/store/database.h"

#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/store/use_lock.h"

#include <QFile>
#include <QStringList>

#include <bit>

#include <sqlite3.h>

namespace store {
namespace {

using Type = core::Variant::Type;

/// How long to wait for another process that is just writing.
constexpr int busyTimeoutMs = 3000;

bool isAccessFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Skips the first four bytes and leaves 15, the length of both signatures. A shorter file
    // yields fewer bytes and matches neither.
    const QByteArray signature = file.read(19).mid(4);
    return signature == "Standard Jet DB" || signature == "Standard ACE DB";
}

// Expects a primary result code. An empty answer tells fail to use SQLite's own message instead.
QString explanation(int code, const QString& path) {
    using core::localized;
    switch (code) {
    case SQLITE_CANTOPEN:
        return core::fileExists(path) ? localized("Kein Zugriff auf die Datei.", "The file cannot be accessed.")
                                      : localized("Die Datei wurde nicht gefunden.", "The file was not found.");
    case SQLITE_NOTADB:
        if (isAccessFile(path))
            return localized("Die Datei ist eine Access-Datenbank (Jet). Dieses Format kann nicht geöffnet werden.",
                             "The file is an Access (Jet) database. This format cannot be opened.");
        return localized("Die Datei ist keine Datenbank.", "The file is not a database.");
    case SQLITE_READONLY: return localized("Die Datenbank ist schreibgeschützt.", "The database is read-only.");
    case SQLITE_FULL: return localized("Der Datenträger ist voll.", "The disk is full.");
    case SQLITE_CORRUPT: return localized("Die Datenbank ist beschädigt.", "The database is damaged.");
    case SQLITE_BUSY:
        return localized("Die Datenbank wird gerade von anderer Stelle bearbeitet.",
                         "The database is being worked on elsewhere.");
    default: return {};
    }
}

Error closedError() {
    return Error(core::localized("Die Datenbank ist geschlossen.", "The database is closed."));
}

Error abortedError() {
    return Error(core::localized("Die Änderungen wurden nach einem Fehler zurückgenommen.",
                                 "The changes were taken back after a failure."));
}

/// The head of every SQLite file, and where in it the page size and the page count stand (big-endian).
constexpr QByteArrayView fileHead("SQLite format 3\0", 16);
constexpr int headLength = 100;
constexpr int pageSizeAt = 16;
constexpr int changeCounterAt = 24;
constexpr int pageCountAt = 28;
constexpr int countValidForAt = 92;
/// The first page's tree header follows the file's head: its kind, then at 3 the number of its cells, and the cells'
/// offsets after 8 header bytes on a leaf and 12 on an interior page.
constexpr int treeKindAt = headLength;
constexpr int cellCountAt = headLength + 3;
constexpr std::uint8_t interiorTablePage = 0x05;
constexpr std::uint8_t leafTablePage = 0x0d;
constexpr std::uint32_t smallestPage = 512;
constexpr std::uint32_t largestPage = 65536;

// The caller must make sure that at + width lies within the bytes. The bytes 0x10 0x00 give 4096.
// The cast matters where char is signed: 0x80 would otherwise be extended with ones and spoil the
// higher bits.
std::uint32_t bigEndianAt(const QByteArray& bytes, int at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8U) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

bool isPageSize(std::uint32_t size) {
    return size >= smallestPage && size <= largestPage && std::has_single_bit(size);
}

/// The page size that the first page's own cells show, or 0 where they tell none. The cells are packed against the
/// end of their page, so the page ends at the next power of two above the last of them.
std::uint32_t pageSizeOfCells(const QByteArray& firstPage) {
    // Covers the kind, the cell count and the longer of the two tree headers, so the reads up to
    // the offsets stay in range.
    if (firstPage.size() < headLength + 12)
        return 0;
    const auto kind = static_cast<std::uint8_t>(firstPage[treeKindAt]);
    if (kind != leafTablePage && kind != interiorTablePage)
        return 0;
    const int cellsAt = headLength + (kind == leafTablePage ? 8 : 12);
    const auto cells = static_cast<int>(bigEndianAt(firstPage, cellCountAt, 2));
    // Each offset takes two bytes, and the whole list must lie within what was read.
    if (cells == 0 || cellsAt + 2 * cells > firstPage.size())
        return 0;
    std::uint32_t last = 0;
    for (int cell = 0; cell < cells; ++cell)
        last = std::max(last, bigEndianAt(firstPage, cellsAt + 2 * cell, 2));
    // The last cell starts inside the page, hence the + 1: an offset of 3980 gives 4096, while an
    // offset of exactly 4096 gives 8192. An offset of 100 gives 128, which is no page size, so the
    // answer is 0.
    const std::uint32_t size = std::bit_ceil(last + 1);
    return isPageSize(size) ? size : 0;
}

QString wrongPageSize(std::uint32_t stated, std::uint32_t found) {
    using core::localized;
    if (found)
        return localized("Die Datei ist beschädigt: ihr Kopf nennt eine Seitengröße von %1 Byte, ihre Seiten sind aber "
                         "%2 Byte groß.",
                         "The file is damaged: its head gives a page size of %1 bytes, but its pages are %2 bytes "
                         "long.")
            .arg(stated)
            .arg(found);
    return localized("Die Datei ist beschädigt: ihr Kopf nennt eine Seitengröße von %1 Byte, die keine Datenbank hat.",
                     "The file is damaged: its head gives a page size of %1 bytes, which no database has.")
        .arg(stated);
}

/// What the head and the length of the file tell; empty if they look sound.
QString headFault(const QString& path) {
    using core::localized;
    QFile file(core::resolvePath(path));
    if (!file.exists())
        return localized("Die Datei wurde nicht gefunden.", "The file was not found.");
    if (!file.open(QIODevice::ReadOnly))
        return localized("Kein Zugriff auf die Datei.", "The file cannot be accessed.");
    const qint64 size = file.size();
    // SQLite would accept a file of zero bytes as a new, empty database, so this case has to be
    // caught here.
    if (size == 0)
        return localized("Die Datei ist leer.", "The file is empty.");
    // Enough for the whole first page at any page size, which pageSizeOfCells needs for its
    // offsets.
    const QByteArray head = file.read(largestPage);
    if (isAccessFile(path))
        return explanation(SQLITE_NOTADB, path);
    if (!head.startsWith(fileHead))
        return localized("Die Datei ist keine Datenbank, sondern zum Beispiel ein Text oder die Datei eines anderen "
                         "Programms.",
                         "The file is not a database but, for example, a text or a file of another program.");
    // The fields read below reach up to byte 96, so a shorter head must not get past this point.
    if (head.size() < headLength)
        return localized("Die Datei ist unvollständig: sie endet schon in ihrem Kopf.",
                         "The file is incomplete: it ends within its head.");
    std::uint32_t pageSize = bigEndianAt(head, pageSizeAt, 2);
    // 65536 does not fit into the two-byte field; the format writes it as 1.
    pageSize = pageSize == 1 ? largestPage : pageSize;
    const std::uint32_t pages = bigEndianAt(head, pageCountAt, 4);
    // The count in the head is valid only if it was written with the last change.
    const bool counted = pages != 0 && bigEndianAt(head, countValidForAt, 4) == bigEndianAt(head, changeCounterAt, 4);
    // isPageSize comes first and so keeps a page size of 0 out of the remainder. With 4096 bytes
    // and a valid count of 10, a file of 36864 bytes is too short although it is a multiple; a
    // file longer than 40960 passes if it is a multiple. The product is formed in 64 bits because
    // it can exceed 32.
    const bool fits = isPageSize(pageSize) && size % pageSize == 0 && !(counted && size < qint64{pages} * pageSize);
    if (fits)
        return {};
    // A head whose page size is wrong makes a whole file look short; the pages themselves tell the two apart.
    const std::uint32_t found = pageSizeOfCells(head);
    // The size found must explain the length of the file. If the head says 8192 with a valid count
    // of 10, and the file has 40960 bytes, the head asks for 81920; cells that show 4096 fit
    // exactly, so the head is blamed and not the length.
    const bool otherPages =
        found && found != pageSize && size % found == 0 && !(counted && size != qint64{pages} * found);
    if (!isPageSize(pageSize) || otherPages)
        return wrongPageSize(pageSize, otherPages ? found : 0);
    return localized("Die Datei ist unvollständig: sie ist kürzer, als ihr Inhalt verlangt. Vielleicht wurde sie "
                     "nicht zu Ende geschrieben oder kopiert.",
                     "The file is incomplete: it is shorter than its content requires. Perhaps it was not "
                     "written or copied to its end.");
}

}  // namespace

// The constructor of Database does the work with its query on sqlite_schema. The connection is
// closed again at the end of the try block, before the caller goes on to the file.
void settleInterruptedChange(const QString& path) {
    if (!core::fileExists(path + "-journal"))
        return;
    try {
        // Reading the schema is what makes SQLite look at the journal and roll the change back.
        Database database(path);
    } catch (const core::Error&) {
        // No database, or one that cannot be written; it is copied as it lies.
    }
}

QByteArray databaseHead() {
    return fileHead.toByteArray();
}

QString fileFault(const QString& path) {
    // Comes first because it can tell faults apart that SQLite would report with one code, or not
    // at all.
    if (QString fault = headFault(path); !fault.isEmpty())
        return fault;
    try {
        Database database(path);
        // A sound file gives the single row "ok"; the argument 1 stops the check at the first
        // finding. The query ends before the database does, so its statement is reset before it is
        // finalized.
        for (Query check(database, "PRAGMA quick_check(1)"); check.step();)
            if (check.text(0) != "ok")
                return core::localized("Die Datei ist beschädigt: ihr Inhalt passt nicht zu ihrer Gliederung.",
                                       "The file is damaged: its content does not fit its structure.");
    } catch (const Error& error) {
        return error.description();
    }
    return {};
}

// Doubles embedded quotes: a"b becomes "a""b".
QString quoted(const QString& identifier) {
    return '"' + QString(identifier).replace('"', "\"\"") + '"';
}

// Queries on the same SQL text share one SQLite statement, so two of them must not be alive at
// once: the end of one would reset the other. The handle is kept as a bare pointer, so a query
// must also end before its database is closed. BEGIN, COMMIT and the savepoint commands count as
// read-only for SQLite and pass the test for a dropped transaction.
Query::Query(Statement& statement) : database_(*statement.database), handle_(statement.handle) {
    if (!handle_)
        throw closedError();
    // After a full disk SQLite may have dropped the whole transaction. What the caller still writes
    // would then be stored on its own.
    if (database_.inTransaction() && sqlite3_get_autocommit(database_.handle_) && !sqlite3_stmt_readonly(handle_))
        throw abortedError();
    ++database_.queriesRun_;
}

// The delegated constructor has finished before the first bind, so if a bind throws, the
// destructor still runs and resets the statement.
Query::Query(Database& database, const QString& sql, std::initializer_list<core::Variant> parameters)
    : Query(database.statement(sql)) {
    for (const core::Variant& parameter : parameters)
        bind(parameter);
}

// A reset keeps the bound values. The next query on this statement has to bind all its parameters,
// or it runs with those of the last one.
Query::~Query() {
    sqlite3_reset(handle_);
}

void Query::bind(const core::Variant& value) {
    // SQLite numbers parameters from 1, which the increment before use provides.
    const int index = ++bound_;
    const auto result = [&] {
        switch (value.type()) {
        case Type::Empty:
        case Type::Null: return sqlite3_bind_null(handle_, index);
        case Type::Boolean: return sqlite3_bind_int(handle_, index, value.toBool());
        case Type::Int16:
        case Type::Int32: return sqlite3_bind_int(handle_, index, value.toInt());
        case Type::Text: {
            // The converted bytes die at the end of this case, so SQLITE_TRANSIENT makes SQLite
            // take its own copy.
            const QByteArray utf8 = value.toString().toUtf8();
            return sqlite3_bind_text64(handle_, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        case Type::Bytes: {
            const QByteArray bytes = value.toBytes();
            return sqlite3_bind_blob64(handle_, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        }
        // Takes floats, doubles and dates; value reads a date back from the same double.
        default: return sqlite3_bind_double(handle_, index, value.toDouble());
        }
    }();
    if (result != SQLITE_OK)
        database_.fail();
}

void Query::bindBytes(QByteArrayView bytes) {
    // A null pointer would store NULL; the empty literal makes it a blob of length zero.
    // SQLITE_STATIC means that SQLite does not copy the bytes.
    if (sqlite3_bind_blob64(handle_, ++bound_, bytes.isNull() ? "" : bytes.data(), bytes.size(), SQLITE_STATIC))
        database_.fail();
}

bool Query::step() {
    const int result = sqlite3_step(handle_);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        database_.fail();
    return result == SQLITE_ROW;
}

int Query::run() {
    while (step()) {
    }
    // Counts the rows of the latest INSERT, UPDATE or DELETE without those changed by cascades.
    // After any other statement it still gives the older number.
    return sqlite3_changes(database_.handle_);
}

int Query::integer(int column) const {
    return sqlite3_column_int(handle_, column);
}

QString Query::text(int column) const {
    return QString::fromUtf8(bytes(column));
}

QByteArrayView Query::bytes(int column) const {
    // The pointer is fetched before the length, as SQLite requires. It is null for a blob of
    // length zero too, so NULL and empty read alike here.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(handle_, column));
    return {data, data ? sqlite3_column_bytes(handle_, column) : 0};
}

core::Variant Query::value(int column, Type type) const {
    switch (type) {
    case Type::Boolean: return integer(column) != 0;
    // Keeps the low 16 bits, so a stored 40000 reads as -25536.
    case Type::Int16: return static_cast<std::int16_t>(integer(column));
    case Type::Int32: return integer(column);
    case Type::Float: return static_cast<float>(sqlite3_column_double(handle_, column));
    case Type::Double: return sqlite3_column_double(handle_, column);
    case Type::Date: return core::Date{sqlite3_column_double(handle_, column)};
    case Type::Text: return text(column);
    default: return bytes(column).toByteArray();
    }
}

Database::Database(const QString& path, Mode mode) : path_(core::resolvePath(path)) {
    // NOMUTEX leaves out SQLite's locking of the connection, so two threads must not use one
    // Database at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    // Without a folder in front, SQLite gives the empty name and some others a meaning of their own.
    const QString name = path_.contains('/') ? path_ : "./" + path_;
    try {
        if (sqlite3_open_v2(name.toUtf8().constData(), &handle_, flags, nullptr) != SQLITE_OK)
            fail();
        // Set before the first statement, so that even the first read of the file waits for a
        // writer.
        sqlite3_busy_timeout(handle_, busyTimeoutMs);
        // Opening alone does not read the content; the SELECT does, and so a file that is no
        // database fails here and not at some later query. Foreign keys have to be switched on for
        // each connection.
        execute("PRAGMA foreign_keys = ON; PRAGMA trusted_schema = OFF; SELECT count(*) FROM sqlite_schema");
        // Up to 32 MB, so that a rename that cascades through a large table is done in memory.
        execute("PRAGMA cache_size = -32000");
        useLock_ = UseLock::take(path_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the handle must be released
        // here.
        close();
        throw;
    }
}

Database::~Database() {
    close();
}

// Statements are finalized first, because sqlite3_close refuses while any are left. Their entries
// stay in the map with a null handle, so a Statement reference held elsewhere leads to closedError
// instead of a dead pointer. depth_ is left alone, since transactions still alive lower it
// themselves. A second call finds only null handles and does no harm.
void Database::close() {
    for (auto& [sql, statement] : statements_)
        sqlite3_finalize(std::exchange(statement.handle, nullptr));
    sqlite3_close(std::exchange(handle_, nullptr));
    useLock_.reset();
    rolledBack_ = {};
}

// The SQL text is the key, and entries stay until the database is destroyed, so changing values
// belong in parameters and not in the text. References stay valid as the map grows. Only the first
// statement in the text is compiled; several at once need execute.
Statement& Database::statement(const QString& sql) {
    if (!handle_)
        throw closedError();
    if (const auto found = statements_.find(sql); found != statements_.end())
        return found->second;
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v3(handle_, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr))
        fail();
    return statements_.emplace(sql, Statement{this, prepared}).first->second;
}

void Database::execute(const QString& sql) {
    if (!handle_)
        throw closedError();
    ++queriesRun_;
    if (sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

// SQLite refuses VACUUM inside a transaction.
void Database::compact() {
    execute("VACUUM");
}

// Collects up to five findings. A check that itself fails adds its error to them, so this counts
// as damage as well.
QString Database::damage() {
    QStringList findings;
    try {
        for (Query check(*this, "PRAGMA integrity_check(5)"); check.step();)
            findings << check.text(0);
    } catch (const Error& error) {
        findings << error.description();
    }
    findings.removeAll("ok");
    return findings.join('\n');
}

void Database::rebuildIndexes() {
    execute("REINDEX");
}

// Runs from the opening of the connection and, unlike the result of Query::run, includes cascaded
// changes. It is 0 again once closed.
int Database::rowsWritten() const {
    return handle_ ? sqlite3_total_changes(handle_) : 0;
}

// Must follow the failed call directly, because SQLite keeps only the error of the latest call.
// The low byte of the code is the general class: 1555, a primary key conflict, gives 19, for which
// explanation has no text, so SQLite's message is used.
void Database::fail() const {
    constexpr int primaryCode = 0xFF;
    const int code = sqlite3_extended_errcode(handle_);
    QString description = explanation(code & primaryCode, path_);
    if (description.isEmpty())
        description = QString::fromUtf8(sqlite3_errmsg(handle_));
    // A conflict in another unique index has a different code and ends as Kind::Other.
    if (code == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw Error(core::localized("Es gibt bereits einen Datensatz mit diesem Schlüssel.",
                                    "There is already a record with this key."),
                    Error::Kind::DuplicateKey);
    // SQLite gives the same code when a parent is deleted that still has children, so
    // MissingParent covers that case too.
    if (code == SQLITE_CONSTRAINT_FOREIGNKEY)
        throw Error(description, Error::Kind::MissingParent);
    throw Error(description, (code & primaryCode) == SQLITE_READONLY ? Error::Kind::ReadOnly : Error::Kind::Other);
}

// nested_ is settled before depth_ rises, and depth_ rises only after the statement has succeeded,
// since no destructor would lower it after a throw. If SQLite has dropped the outer transaction, a
// savepoint would start one of its own and its release would commit it; the test prevents that.
// All savepoints share a name and SQLite takes the innermost, so transactions must end in reverse
// order.
Transaction::Transaction(Database& database) : database_(database), nested_(database.inTransaction()) {
    if (nested_ && database_.handle_ && sqlite3_get_autocommit(database_.handle_))
        throw abortedError();
    Query(database_, nested_ ? "SAVEPOINT nested" : "BEGIN").run();
    ++database_.depth_;
}

// If the statement throws, committed_ stays false and the destructor rolls back. A nested commit
// only merges into the outer transaction, whose rollback still takes it back.
void Transaction::commit() {
    if (committed_)
        return;
    Query(database_, nested_ ? "RELEASE nested" : "COMMIT").run();
    committed_ = true;
    --database_.depth_;
}

// Calls SQLite directly and ignores the result, because execute could throw out of a destructor.
// ROLLBACK TO leaves the savepoint standing, hence the RELEASE after it.
Transaction::~Transaction() {
    if (committed_)
        return;
    --database_.depth_;
    if (!database_.handle_)
        return;
    // This fails only where SQLite has rolled back by itself.
    sqlite3_exec(database_.handle_, nested_ ? "ROLLBACK TO nested; RELEASE nested" : "ROLLBACK", nullptr, nullptr,
                 nullptr);
    // depth_ is already lowered here, so the handler sees the state of the enclosing transaction,
    // if there is one.
    if (database_.rolledBack_)
        database_.rolledBack_();
}

}  // namespace store
