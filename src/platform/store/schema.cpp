#include "platform/store/schema.h"

#include <QScopeGuard>

namespace store {
namespace {

using Type = core::Variant::Type;

constexpr std::pair<Type, const char*> typeNames[] = {
    {Type::Boolean, "BOOLEAN"}, {Type::Int16, "SMALLINT"}, {Type::Int32, "INTEGER"}, {Type::Float, "FLOAT"},
    {Type::Double, "DOUBLE"},   {Type::Date, "DATETIME"},  {Type::Text, "TEXT"},     {Type::Bytes, "BLOB"},
};

QString declaration(const Column& column) {
    const auto* entry = std::ranges::find(typeNames, column.type, &std::pair<Type, const char*>::first);
    if (entry == std::end(typeNames))
        throw Error("column without a type: " + column.name);
    QString text = quoted(column.name) + ' ' + entry->second;
    if (column.length > 0)
        text += '(' + QString::number(column.length) + ')';
    return column.type == Type::Text ? text + " COLLATE NOCASE" : text;
}

Column declaredColumn(const QString& name, const QString& declaredType) {
    Column column{name, Type::Empty, declaredType.section('(', 1).section(')', 0, 0).toInt()};
    for (const auto& [type, typeName] : typeNames)
        if (declaredType.section('(', 0, 0).compare(typeName, Qt::CaseInsensitive) == 0)
            column.type = type;
    return column;
}

QString nameList(QStringList names) {
    for (QString& name : names)
        name = quoted(name);
    return '(' + names.join(", ") + ')';
}

QStringList firstColumn(Query&& query) {
    QStringList texts;
    while (query.step())
        texts << query.text(0);
    return texts;
}

}  // namespace

bool hasTable(Database& database, const QString& table) {
    return Query(database, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ? COLLATE NOCASE", {table})
        .step();
}

QStringList tableNames(Database& database) {
    return firstColumn(
        Query(database, "SELECT name FROM sqlite_schema WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"));
}

TableShape shapeOf(Database& database, const QString& table) {
    TableShape shape;
    for (Query query(database, "SELECT name, type FROM pragma_table_info(?) ORDER BY cid", {table}); query.step();)
        shape.columns.push_back(declaredColumn(query.text(0), query.text(1)));
    shape.primaryKey =
        firstColumn(Query(database, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk", {table}));
    // SQLite numbers the foreign keys from the last to the first.
    shape.parents = firstColumn(
        Query(database, "SELECT \"table\" FROM pragma_foreign_key_list(?) WHERE seq = 0 ORDER BY id DESC", {table}));
    return shape;
}

QStringList childrenOf(Database& database, const QString& table) {
    return firstColumn(Query(database,
                             "SELECT DISTINCT t.name FROM sqlite_schema t, pragma_foreign_key_list(t.name) k "
                             "WHERE t.type = 'table' AND k.\"table\" = ? COLLATE NOCASE",
                             {table}));
}

// A keyed table keeps its rows in a table of row numbers and its keys in an index of their own. Were the rows the
// keys' tree itself, their record bytes would stand in its inner pages too: a few rows fill a page, the tree grows
// deep with the rows of the whole file, and each step of a search loads whole rows to compare their keys. Key columns
// are declared NOT NULL, as a primary key should be.
void createTable(Database& database, const QString& table, const TableShape& shape) {
    QStringList parts;
    for (const Column& column : shape.columns)
        parts << (shape.primaryKey.contains(column.name, Qt::CaseInsensitive) ? declaration(column) + " NOT NULL"
                                                                              : declaration(column));
    if (!shape.primaryKey.isEmpty())
        parts << "PRIMARY KEY " + nameList(shape.primaryKey);
    for (const QString& parent : shape.parents) {
        const QString keys = nameList(shapeOf(database, parent).primaryKey);
        parts << "FOREIGN KEY " + keys + " REFERENCES " + quoted(parent) + ' ' + keys +
                     " ON UPDATE CASCADE ON DELETE CASCADE";
    }
    Query(database, "CREATE TABLE " + quoted(table) + " (" + parts.join(", ") + ")").run();
}

void addColumn(Database& database, const QString& table, const Column& column) {
    Query(database, "ALTER TABLE " + quoted(table) + " ADD COLUMN " + declaration(column)).run();
}

void setParents(Database& database, const QString& table, const QStringList& parents) {
    // With foreign keys on, dropping the old table would delete its children's rows; and inside a
    // transaction they cannot be switched off.
    const bool nested = database.inTransaction();
    if (nested && Query(database, "SELECT 1 FROM " + quoted(table)).step())
        throw Error("inside a transaction the relations of '" + table + "' can change only while it is empty");
    TableShape shape = shapeOf(database, table);
    shape.parents = parents;

    database.execute("PRAGMA foreign_keys = OFF");
    const auto restore = qScopeGuard([&] { database.execute("PRAGMA foreign_keys = ON"); });
    Transaction transaction(database);
    const QString successor = table + " (new)";
    createTable(database, successor, shape);
    database.execute("INSERT INTO " + quoted(successor) + " SELECT * FROM " + quoted(table));
    database.execute("DROP TABLE " + quoted(table));
    database.execute("ALTER TABLE " + quoted(successor) + " RENAME TO " + quoted(table));
    if (Query(database, "PRAGMA foreign_key_check(" + quoted(table) + ')').step())
        throw Error("'" + table + "' has records without a parent record", Error::Kind::MissingParent);
    transaction.commit();
}

}  // namespace store
