/*
 * Keeps rows in one table whose primary key columns stand first and are followed by a single
 * column of bytes. The constructor checks that shape, and the other methods build their SQL from
 * it. Statements in frequent use are prepared at first need and kept as pointers, while rekeying
 * and erasing prepare theirs anew. A write through `put` tries an insert or looks the row up, and
 * then does the least that is left: nothing, new bytes, or new keys. The database matches text
 * keys without regard to case, so a key's spelling is compared separately here.
 */
#include "platform/store/keyed_table.h"

namespace store {
namespace {

void bindAll(Query& query, KeyedTable::Keys keys) {
    for (const core::Variant& key : keys)
        query.bind(key);
}

/// Whether a text key reads `utf8` already. Only plain ASCII is compared; anything else is converted anew.
bool spells(const core::Variant& key, QByteArrayView utf8) {
    // An empty variant, as before the first row, holds no text and so counts as different.
    const QString* text = key.held<QString>();
    if (!text || text->size() != utf8.size())
        return false;
    for (qsizetype i = 0; i < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) >= 0x80 || text->at(i).unicode() != static_cast<char16_t>(utf8[i]))
            return false;
    return true;
}

bool differInCaseAtMost(const core::Variant& left, const core::Variant& right) {
    return core::compare(left, right, Qt::CaseInsensitive) == 0;
}

}  // namespace

// There is one column more than there are keys, so `selects_` has a slot for every number of
// leading keys: with two keys, slots 0, 1 and 2.
KeyedTable::KeyedTable(Database& database, const QString& name)
    : database_(database), name_(name), shape_(shapeOf(database, name)), selects_(shape_.columns.size()) {
    QStringList leading;
    for (const Column& column : shape_.columns)
        leading << column.name;
    // The size is tested first because `first(size - 1)` needs a list that is not empty; a missing
    // table has no columns and ends here too. The names must match the primary key in order, since
    // later code takes column i for key i.
    if (leading.size() < 2 || leading.first(leading.size() - 1) != shape_.primaryKey ||
        shape_.columns.back().type != core::Variant::Type::Bytes)
        throw Error("there is no table '" + name + "' of keys and bytes");
}

QString KeyedTable::equations(std::size_t count, const char* separator) const {
    QStringList parts;
    for (std::size_t i = 0; i < count; ++i)
        parts << quoted(shape_.columns[i].name) + " = ?";
    return parts.join(separator);
}

// Without keys there is no condition, so `read` and `erase` then cover the whole table.
QString KeyedTable::where(std::size_t keyCount) const {
    return keyCount == 0 ? QString() : " WHERE " + equations(keyCount, " AND ");
}

QString KeyedTable::insertText() const {
    return "INSERT INTO " + quoted(name_) + " VALUES (" + QString("?, ").repeated(keyCount()) + "?)";
}

// The text depends on the number of keys alone, so one statement per number is enough. The
// reference to the slot lets the assignment below fill it.
Statement& KeyedTable::select(std::size_t keyCount) {
    Statement*& statement = selects_[keyCount];
    if (!statement) {
        QStringList order;
        for (const QString& key : shape_.primaryKey)
            order << quoted(key);
        statement =
            &database_.statement("SELECT * FROM " + quoted(name_) + where(keyCount) + " ORDER BY " + order.join(", "));
    }
    return *statement;
}

// The visitor gets the same `keys` vector for each row, overwritten by the next one; whatever
// should last has to be copied during the visit.
void KeyedTable::read(Keys leadingKeys, const Visitor& visit) {
    Query query(select(leadingKeys.size()));
    bindAll(query, leadingKeys);
    const int count = keyCount();
    std::vector<core::Variant> keys(count);
    while (query.step()) {
        // The rows of a block share their leading keys, so a text key mostly stays as the row before had it.
        for (int i = 0; i < count; ++i) {
            const core::Variant::Type type = shape_.columns[i].type;
            if (type != core::Variant::Type::Text || !spells(keys[i], query.bytes(i)))
                keys[i] = query.value(i, type);
        }
        visit(keys, query.bytes(count));
    }
}

bool KeyedTable::contains(Keys keys) {
    return compareWithStored(keys, {}) != Stored::No;
}

// Finding a row and finding it spelt alike are two questions: "ABC" finds a stored "abc", but
// `equal` then tells them apart. If fewer keys are given than the table has, the lengths differ
// and a row yields `OtherSpelling`, which is still enough for `contains`.
KeyedTable::Stored KeyedTable::compareWithStored(Keys keys, QByteArrayView bytes) {
    Stored result = Stored::No;
    read(keys, [&](Keys storedKeys, QByteArrayView storedBytes) {
        if (!std::ranges::equal(keys, storedKeys))
            result = Stored::OtherSpelling;
        else
            result = storedBytes == bytes ? Stored::Same : Stored::OtherBytes;
    });
    return result;
}

int KeyedTable::add(Statement& statement, Keys keys, QByteArrayView bytes) {
    Query query(statement);
    bindAll(query, keys);
    query.bindBytes(bytes);
    return query.run();
}

void KeyedTable::insert(Keys keys, QByteArrayView bytes) {
    if (!insert_)
        insert_ = &database_.statement(insertText());
    add(*insert_, keys, bytes);
}

// "INSERT OR REPLACE" would delete the row first, and its children with it.
bool KeyedTable::put(Keys keys, QByteArrayView bytes, bool expected, bool* adding) {
    bool ignored = false;
    bool& added = adding ? *adding : ignored;
    // An insert that meets a taken key changes no row and returns 0, and control goes on to the
    // comparison below. An expected row skips this attempt.
    if (!expected) {
        if (!insertIfFree_)
            insertIfFree_ = &database_.statement(insertText() + " ON CONFLICT DO NOTHING");
        // Set before the statement runs, so that the caller has the right answer even if it
        // throws.
        added = true;
        if (add(*insertIfFree_, keys, bytes) > 0)
            return false;
    }
    added = false;
    const Stored stored = compareWithStored(keys, bytes);
    if (stored == Stored::No) {
        added = true;
        insert(keys, bytes);
    } else if (stored == Stored::OtherSpelling) {
        // The old and new keys may be the same here: WHERE finds the row despite its case, and SET
        // writes the new spelling.
        rekey(keys, keys, bytes);
    } else if (stored == Stored::OtherBytes) {
        if (!updateBytes_)
            updateBytes_ = &database_.statement("UPDATE " + quoted(name_) + " SET " +
                                                quoted(shape_.columns.back().name) + " = ?" + where(keys.size()));
        Query query(*updateBytes_);
        query.bindBytes(bytes);
        bindAll(query, keys);
        query.run();
    }
    return stored == Stored::OtherSpelling;
}

void KeyedTable::rekey(Keys oldKeys, Keys newKeys, QByteArrayView bytes, bool* adding) {
    bool ignored = false;
    bool& added = adding ? *adding : ignored;
    // The values are bound in the order of the question marks: new keys and bytes for SET, then
    // the old keys for WHERE. If no row was changed, there was none, and it is inserted.
    const auto rewrite = [&] {
        Query query(database_,
                    "UPDATE " + quoted(name_) + " SET " + equations(newKeys.size() + 1, ", ") + where(oldKeys.size()));
        bindAll(query, newKeys);
        query.bindBytes(bytes);
        bindAll(query, oldKeys);
        added = false;
        if (query.run() == 0) {
            added = true;
            insert(newKeys, bytes);
        }
    };
    // Truly different keys need the one statement alone, as the foreign keys carry the change on
    // to the children.
    if (!std::ranges::equal(oldKeys, newKeys, differInCaseAtMost))
        return rewrite();

    // To the database a key in another case is the same key, so nothing cascades.
    Transaction transaction(database_);
    rewrite();
    respellBelow(name_, newKeys);
    transaction.commit();
}

// A child's key begins with its parent's key columns under the same names, so this table's column
// names serve at every depth. Skipping this table and a child that is its own parent keeps such
// references from recursing without end.
void KeyedTable::respellBelow(const QString& table, Keys keys) {
    for (const QString& child : childrenOf(database_, table)) {
        if (child.compare(name_, Qt::CaseInsensitive) == 0 || child.compare(table, Qt::CaseInsensitive) == 0)
            continue;
        Query query(database_, "UPDATE " + quoted(child) + " SET " + equations(keys.size(), ", ") + where(keys.size()));
        // Bound twice, for SET and for WHERE, which still finds the old spelling because case does
        // not count.
        bindAll(query, keys);
        bindAll(query, keys);
        query.run();
        respellBelow(child, keys);
    }
}

void KeyedTable::erase(Keys leadingKeys) {
    Query query(database_, "DELETE FROM " + quoted(name_) + where(leadingKeys.size()));
    bindAll(query, leadingKeys);
    query.run();
}

}  // namespace store
