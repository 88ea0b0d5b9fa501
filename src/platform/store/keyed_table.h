/// A table of key columns followed by one column of bytes, and all the statements that it needs.
#pragma once

#include "platform/store/schema.h"

#include <span>

namespace store {

class KeyedTable {
public:
    /// All keys of a row, or the leading ones of a range of rows.
    using Keys = std::span<const core::Variant>;
    using Visitor = std::function<void(Keys keys, QByteArrayView bytes)>;

    /// Throws if the table is missing or has another shape.
    KeyedTable(Database& database, const QString& name);

    const TableShape& shape() const { return shape_; }
    int keyCount() const { return static_cast<int>(shape_.primaryKey.size()); }

    /// In key order. `visit` may not use this table.
    void read(Keys leadingKeys, const Visitor& visit);
    bool contains(Keys keys);

    /// Throws `DuplicateKey` if the keys are taken.
    void insert(Keys keys, QByteArrayView bytes);
    /// Adds the row or changes it, keeping its children; a row that would stay as it is, is not written.
    /// `expected` says that the row is probably there. True if its keys were spelt in another case.
    /// `adding`, if given, tells at a failure whether the row was being added or changed.
    bool put(Keys keys, QByteArrayView bytes, bool expected, bool* adding = nullptr);
    /// Gives a row other keys, and the rows below it too. Adds the row if there was none.
    void rekey(Keys oldKeys, Keys newKeys, QByteArrayView bytes, bool* adding = nullptr);
    void erase(Keys leadingKeys);

private:
    enum class Stored { No, Same, OtherBytes, OtherSpelling };
    Stored compareWithStored(Keys keys, QByteArrayView bytes);
    int add(Statement& statement, Keys keys, QByteArrayView bytes);
    Statement& select(std::size_t keyCount);
    QString insertText() const;
    /// "a = ?, b = ?" for the first `count` columns.
    QString equations(std::size_t count, const char* separator) const;
    QString where(std::size_t keyCount) const;
    void respellBelow(const QString& table, Keys keys);

    Database& database_;
    QString name_;
    TableShape shape_;
    std::vector<Statement*> selects_;  ///< by the number of keys given
    Statement* insert_ = nullptr;
    Statement* insertIfFree_ = nullptr;
    Statement* updateBytes_ = nullptr;
};

}  // namespace store
