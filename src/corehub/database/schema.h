/// How a library declares its tables, and the making of a database from such declarations.
///
///     using namespace corehub::columns;
///     const TableDef storeys{.name = "Stock",
///                            .keys = {text("Gebaeude", 3), text("Stock", 3)},
///                            .data = {single("fHoehe"), longText("sNotiz")},
///                            .parent = "Gebaeude"};
///     createDatabase(path, moduleDatabase({buildings, storeys}));
#pragma once

#include "corelib/records/field.h"

#include <functional>

namespace corehub {

class CZqConnection;

namespace columns {
using corelib::Field;
using corelib::FieldType;

/// Of fixed length, padded with blanks.
inline Field text(const QString& name, int length) {
    return {name, FieldType::Text, length};
}
inline Field longText(const QString& name) {
    return {name, FieldType::LongText};
}
inline Field flag(const QString& name) {
    return {name, FieldType::Boolean};
}
inline Field int16(const QString& name) {
    return {name, FieldType::Int16};
}
inline Field int32(const QString& name) {
    return {name, FieldType::Int32};
}
inline Field single(const QString& name) {
    return {name, FieldType::Single};
}
inline Field real(const QString& name) {
    return {name, FieldType::Double};
}
inline Field date(const QString& name) {
    return {name, FieldType::Date};
}
inline Field binary(const QString& name) {
    return {name, FieldType::Binary};
}
}  // namespace columns

/// The version of a table or a database that has never been converted.
inline constexpr int firstVersion = 100;

struct TableDef {
    QString name;  ///< at most 28 characters
    std::vector<corelib::Field> keys;
    std::vector<corelib::Field> data;
    /// Its keys lead this table's, under the same names. Renames and deletes there cascade to here.
    QString parent = {};
    /// The last key is an `int32` line number; the lines under the other keys are stored and written together.
    bool numeric = false;
    int version = firstVersion;
};

struct DatabaseDef {
    std::vector<TableDef> tables;  ///< parents before their children
    int version = firstVersion;
};

/// Makes a database with these tables, and lets `fill` write its first records. The file appears, or
/// replaces an older one, only when it is complete. Missing folders are made.
void createDatabase(const QString& path, const DatabaseDef& definition,
                    const std::function<void(CZqConnection&)>& fill = {});

}  // namespace corehub
