/// Creating, converting and relating tables.
#include "corehub/database/connection.h"
#include "corehub/database/table_names.h"
#include "corehub/recordset/recordset.h"
#include "corehub/recordset/table_description.h"
#include "corehub/recordset/value_record.h"

namespace corehub {
namespace {

using corelib::Field;
using corelib::FieldType;

// `[[noreturn]]` lets a function such as `openToConvert` end in a call of this without returning a
// value.
[[noreturn]] void refuse(ZqConnectionError number, const char* member, const QString& description) {
    throw core::Error(number, description, QString("CZqConnection.") + member);
}

// The size matters for text only, where it must lie between 1 and `longestTextField`; other known
// types pass with whatever size they have.
bool isStorable(const Field& field) {
    return corelib::isKnown(field.type) &&
           (field.type != FieldType::Text || (field.size > 0 && field.size <= longestTextField));
}

// Throws at the first rule that is broken. The order counts: the later messages quote the name,
// and `keys.back()` needs a list that is not empty.
void checkDefinition(const QString& name, const TableDef& table) {
    const auto require = [](bool sound, ZqConnectionError number, const QString& description) {
        if (!sound)
            refuse(number, "addTable", description);
    };
    require(!name.isEmpty(), ZqConnectionErrorAddTable, "no tablename");
    require(!table.keys.empty(), ZqConnectionErrorAddTable, "no key data for: '" + name + "'");
    // Binary fields may hold data but cannot be keys, although `isStorable` accepts them.
    for (const Field& key : table.keys)
        require(isStorable(key) && key.type != FieldType::Binary, ZqConnectionErrorUnknownFieldType,
                "unknown key type");
    // The last key of a numeric table is left out of the stored row key. At least one other key
    // must therefore remain to identify a row.
    if (table.numeric) {
        require(table.keys.back().type == FieldType::Int32, ZqConnectionErrorAddTable,
                "last key of: '" + name + "' is not Integer");
        require(table.keys.size() >= 2, ZqConnectionErrorAddTable,
                "numeric table: '" + name + "' have to have at least 2 keys");
    }
    require(std::ranges::all_of(table.data, isStorable), ZqConnectionErrorUnknownFieldType, "unknown data type");
}

// Key columns come first and form the primary key in the same order; data columns follow.
// `addTable` uses this for both tables it creates.
store::TableShape shapeFor(std::span<const Field> keys, const std::vector<Field>& data) {
    store::TableShape shape;
    for (const Field& key : keys) {
        shape.columns.push_back(columnOf(key));
        shape.primaryKey << key.name;
    }
    std::ranges::transform(data, std::back_inserter(shape.columns), columnOf);
    return shape;
}

// The child's first keys must repeat the parent's keys in name and order. For a parent with keys
// A, B a child with A, B, C passes, one with A, C fails at column 1, and one with only A fails on
// the count. The child's keys are passed in because `addTable` checks before the child exists.
void checkRelation(store::Database& database, const QString& parent, const QString& child,
                   const QStringList& childKeys) {
    const auto fail = [](const QString& description) { refuse(ZqConnectionErrorSetChild, "setChild", description); };
    const QStringList parentKeys = store::shapeOf(database, parent).primaryKey;
    if (parentKeys.isEmpty())
        fail("in parent table: '" + parent + "' no keys found");
    if (childKeys.isEmpty())
        fail("in child table: '" + child + "' no keys found");
    // Also keeps `childKeys[i]` in range in the loop below.
    if (childKeys.size() < parentKeys.size())
        fail("child table: '" + child + "' have to have the same count off or mores keys as the parent table: '" +
             parent + "'");
    for (qsizetype i = 0; i < parentKeys.size(); ++i)
        if (parentKeys[i] != childKeys[i])
            fail("column: " + QString::number(i) + " off the tables: '" + child + "' and '" + parent +
                 "' have not the same name");
    // Climbs from the new parent through the first parent of each table and refuses if it meets
    // the child. If A is the parent of B and B of C, making C the parent of A visits C, B, A and
    // stops there. Naming a table as its own parent fails on the first step.
    for (QStringList above{parent}; !above.isEmpty(); above = store::shapeOf(database, above.first()).parents)
        if (above.first() == child)
            fail("table: '" + child + "' can't be its own parent");
}

std::unique_ptr<StoredTable> openToConvert(store::Database& database, const QString& name, const QString& failure) {
    try {
        return std::make_unique<StoredTable>(database, name);
    } catch (const core::Error& error) {
        refuse(ZqConnectionErrorOpenToConvert, "convertTable", failure + "\r\n" + error.description());
    }
}

/// Reads every row in the old layout and writes it in the new one, with `added` after each record's values.
void rewriteRows(StoredTable& before, StoredTable& after, const corelib::Values& added) {
    // The records are read with the key count of the old layout, and all are in memory before the
    // first row is written.
    const ValueRecord prototype(before.layout()->keyCount());
    RecordCache records;
    records.merge(before.read({}, prototype));

    corelib::ZqDbTemp_t_ buffer;
    buffer.init(after.layout());
    for (int i = 0; i < records.size(); ++i) {
        // The old values keep their places and the added ones go behind them, matching the new
        // columns at the end of the layout. A record 1, 5 with one added value 0 becomes 1, 5, 0.
        buffer.values() = before.valuesOf(records.at(i));
        buffer.values().insert(buffer.values().end(), added.begin(), added.end());
        buffer.saveVariant(records.at(i));
    }
    // Records that agree in their stored keys go into one row, and the end of one block is the
    // start of the next. With one stored key, the records (1,1), (1,2), (2,1) give a row from the
    // first two and another from the third. An empty table writes nothing.
    for (Range row; row.end < records.size();) {
        row = records.block(records.at(row.end), after.layout()->storedKeyCount());
        // `pack` must run before `blob()` is taken, so that keys and content belong to the same
        // row.
        const corelib::Values& keys = after.pack(records, row);
        after.rows().put(after.rowKeys(keys), after.blob(), true);
    }
}

}  // namespace

// A table is kept as two: the schema table has a real column for each key and data field, while
// the table under its own name has the stored keys and a single binary column. The checks come
// before the transaction, so a refused definition creates nothing.
void CZqConnection::addTable(const TableDef& table) {
    const QString name = normalTableName(table.name);
    checkDefinition(name, table);
    // For a numeric table with keys A, B only A is stored as a row key; B appears in the schema
    // table alone.
    const std::span storedKeys = std::span(table.keys).first(table.keys.size() - (table.numeric ? 1 : 0));
    store::TableShape rows = shapeFor(storedKeys, {columns::binary("OtherFields")});
    if (!table.parent.isEmpty()) {
        rows.parents << normalTableName(table.parent);
        checkRelation(database(), rows.parents.first(), name, rows.primaryKey);
    }

    transact([&] {
        store::createTable(database(), schemaTableOf(name), shapeFor(table.keys, table.data));
        store::createTable(database(), name, rows);
        writeTableVersion(name, table.version);
        describeTable(database(), name);
    });
}

// Without new columns only the version is recorded, and the table is not opened. Otherwise a
// failure at any step takes back the columns, the rows and the version together.
void CZqConnection::convertTable(const QString& sTablename, int lVer, const std::vector<NewColumn>& columns) {
    const QString name = normalTableName(sTablename);
    if (columns.empty())
        return writeTableVersion(name, lVer);

    transact([&] {
        // A table that cannot be read is reported before any fault in the new columns.
        const auto before = openToConvert(database(), name, "can't open old table for: '" + name + "'");
        corelib::Values added;
        for (const auto& [field, value] : columns) {
            if (!isStorable(field))
                refuse(ZqConnectionErrorUnknownFieldType, "convertTable", "unknown field type");
            // Converted once here, then appended to every record.
            added.push_back(corelib::fieldValue(field, value));
        }
        for (const NewColumn& column : columns)
            store::addColumn(database(), schemaTableOf(name), columnOf(column.field));
        // `before` was opened ahead of the new columns and keeps the old layout. The stored
        // description must go before the table is opened again, or the second opening could still
        // find the old layout.
        forgetDescription(database(), name);
        rewriteRows(*before, *openToConvert(database(), name, "can't open new table '" + name + "'"), added);
        writeTableVersion(name, lVer);
    });
    // A recordset already handed out still holds records in the old layout.
    if (const auto recordset = cached(name))
        recordset->reload();
}

// A table has at most one parent through this call: a child that has one is refused, even if it is
// the same one. Recordsets already open are not linked here; `getTable` does that when it creates
// one.
void CZqConnection::setChild(const QString& sParent, const QString& sChild) {
    const QString parent = normalTableName(sParent);
    const QString child = normalTableName(sChild);
    const store::TableShape shape = store::shapeOf(database(), child);
    checkRelation(database(), parent, child, shape.primaryKey);
    if (!shape.parents.isEmpty())
        refuse(ZqConnectionErrorSetChild, "setChild", "child table: '" + child + "' has a relation already");
    store::setParents(database(), child, {parent});
}

void CZqConnection::delChild(const QString& sParent, const QString& sChild) {
    const QString parent = normalTableName(sParent);
    const QString child = normalTableName(sChild);
    QStringList parents = store::shapeOf(database(), child).parents;
    if (!parents.removeOne(parent))
        refuse(ZqConnectionErrorDelChild, "delChild",
               "there is no relation between : '" + parent + "' and '" + child + "'");
    store::setParents(database(), child, parents);
    // The relation has gone from the file, so an open recordset of the child must let go of its
    // parent too.
    if (const auto recordset = cached(child))
        recordset->killParent();
}

}  // namespace corehub
