/// Reading and changing the structure of a database.
#pragma once

#include "platform/store/database.h"

#include <QStringList>

namespace store {

struct Column {
    QString name;
    core::Variant::Type type;  ///< Empty if the file declares one that we do not know
    int length = 0;            ///< of a text; 0 is unlimited
};

struct TableShape {
    std::vector<Column> columns;
    QStringList primaryKey;  ///< its texts compare without regard to the case of A to Z
    /// Tables whose primary key leads this one's. Their updates and deletes cascade.
    QStringList parents = {};
};

bool hasTable(Database& database, const QString& table);
/// Without SQLite's own.
QStringList tableNames(Database& database);
/// Without columns if there is no such table.
TableShape shapeOf(Database& database, const QString& table);
/// The tables that name `table` as a parent.
QStringList childrenOf(Database& database, const QString& table);

void createTable(Database& database, const QString& table, const TableShape& shape);
void addColumn(Database& database, const QString& table, const Column& column);
/// Rebuilds the table with these parents. Inside a transaction the table must be empty.
void setParents(Database& database, const QString& table, const QStringList& parents);

}  // namespace store
