/*
 * Works out the key names and typed fields of a table `x` from its twin `x_t`, and keeps the
 * result as bytes in a row of `ZqTemplate`. `describeTable` looks for that row first; without one
 * it reads the schema table, encodes what it found, decodes those bytes again and tries to store
 * them. `encode` and `decode` must stay mirror images, since stored rows are read back by position
 * alone.
 */
#include "corehub/recordset/table_description.h"

#include "corelib/records/recordset.h"
#include "platform/core/encoding.h"

#include <QtEndian>

namespace corehub {
namespace {

using corelib::Field;
using corelib::FieldType;
using corelib::RecordsetError;
using Code = RecordsetError::Code;
using Type = core::Variant::Type;

struct StoredType {
    FieldType field;
    Type column;
    int definedSize;
    int attributes;
};

// The attributes of a column: may be null, of fixed size, long.
constexpr int nullable = 0x60;
constexpr int fixed = 0x10 | nullable;
constexpr int lengthy = 0x80 | nullable;

// Order matters: `fieldOf` takes the first row whose column type fits, so a Text column of length
// 0 becomes LongText. With the Text row ahead, it would come out as a Text without a width.
constexpr StoredType storedTypes[] = {
    {FieldType::Int16, Type::Int16, 2, fixed},     {FieldType::Int32, Type::Int32, 4, fixed},
    {FieldType::Single, Type::Float, 4, fixed},    {FieldType::Double, Type::Double, 8, fixed},
    {FieldType::Date, Type::Date, 8, fixed},       {FieldType::Boolean, Type::Boolean, 2, fixed},
    {FieldType::LongText, Type::Text, 0, lengthy}, {FieldType::Text, Type::Text, 0, nullable},
    {FieldType::Binary, Type::Bytes, 0, lengthy},
};

// The type must have a row in `storedTypes`, as the search result is dereferenced directly.
const StoredType& storedType(FieldType type) {
    return *std::ranges::find(storedTypes, type, &StoredType::field);
}

Field fieldOf(const store::Column& column) {
    if (column.type == Type::Text && column.length > 0)
        return {column.name, FieldType::Text, column.length};
    const auto* type = std::ranges::find(storedTypes, column.type, &StoredType::column);
    if (type == std::end(storedTypes))
        throw RecordsetError(Code::BadDescription, "couldn't get field from template");
    return {column.name, type->field};
}

// Numbers are 32-bit little-endian; a name is its length, its Windows-1252 bytes and a zero that
// the length counts. A single key `ID` gives the numbers 1 and 3, then `I`, `D` and the zero: 11
// bytes.
QByteArray encode(const TableDescription& description) {
    QByteArray bytes;
    const auto number = [&](qsizetype value) {
        bytes.resize(bytes.size() + 4);
        qToLittleEndian(static_cast<std::int32_t>(value), bytes.end() - 4);
    };
    const auto name = [&](const QString& text) {
        const QByteArray encoded = core::toWindows1252(text) + '\0';
        number(encoded.size());
        bytes += encoded;
    };
    number(description.keyNames.size());
    std::ranges::for_each(description.keyNames, name);
    number(std::ssize(description.fields));
    for (const Field& field : description.fields) {
        name(field.name);
        number(static_cast<int>(field.type));
        number(field.type == FieldType::Text ? field.size : storedType(field.type).definedSize);
        number(storedType(field.type).attributes);
    }
    return bytes;
}

TableDescription decode(QByteArrayView bytes) {
    const auto require = [](bool sound) {
        if (!sound)
            throw RecordsetError(Code::BadDescription, "couldn't get binary field from template");
    };
    // Cuts `size` bytes off the front of the view. A zero, negative or overlong size throws, so a
    // truncated row ends in BadDescription and not in a read past the end.
    const auto take = [&](qsizetype size) {
        require(size > 0 && size <= bytes.size());
        return std::exchange(bytes, bytes.sliced(size)).first(size);
    };
    const auto number = [&] { return qFromLittleEndian<std::int32_t>(take(4).data()); };
    const auto name = [&] { return core::fromWindows1252(take(number()).chopped(1)); };

    TableDescription description;
    for (int count = number(); count > 0; --count)
        description.keyNames << name();
    for (int count = number(); count > 0; --count) {
        // Braces evaluate their parts from left to right, which keeps these reads in the order
        // `encode` wrote them.
        Field field{name(), static_cast<FieldType>(number()), number()};
        // Reads past the attributes, which are not kept, to reach the next field.
        number();
        require(corelib::isKnown(field.type));
        if (field.type == FieldType::Text)
            require(field.size > 0 && field.size <= longestTextField);
        else
            field.size = 0;
        description.fields.push_back(field);
    }
    return description;
}

TableDescription readSchemaTable(store::Database& database, const QString& schemaTable) {
    const store::TableShape shape = store::shapeOf(database, schemaTable);
    if (shape.columns.empty())
        throw RecordsetError(Code::NoSchemaTable, "couldn't get table " + schemaTable);
    if (shape.primaryKey.isEmpty()) {
        // An index that is not the primary key cannot stand in for it.
        if (store::Query(database, "SELECT 1 FROM pragma_index_list(?)", {schemaTable}).step())
            throw RecordsetError(Code::NoPrimaryKey, "there isn't a primary key");
        throw RecordsetError(Code::NoKeys, "table has no keys");
    }
    TableDescription description{shape.primaryKey};
    std::ranges::transform(shape.columns, std::back_inserter(description.fields), fieldOf);
    return description;
}

}  // namespace

QString schemaTableOf(const QString& table) {
    return table + "_t";
}

store::Column columnOf(const Field& field) {
    return {field.name, storedType(field.type).column, field.type == FieldType::Text ? field.size : 0};
}

void createTemplateTable(store::Database& database) {
    store::createTable(database, templateTable, {{{"Name", Type::Text}, {"Template", Type::Bytes}}, {"Name"}});
}

TableDescription describeTable(store::Database& database, const QString& table) {
    if (!store::hasTable(database, templateTable))
        throw RecordsetError(Code::NoTemplateTable, "couldn't open template table");
    const QString name = schemaTableOf(table);
    if (store::Query row(database, "SELECT * FROM ZqTemplate WHERE Name = ?", {name}); row.step())
        return decode(row.bytes(1));

    const QByteArray bytes = encode(readSchemaTable(database, name));
    // Decoding before the insert keeps a description that `decode` refuses, such as one with a
    // text field of 5000, out of the table. It also gives the first caller the same sizes as later
    // ones: an Int32 is encoded with size 4 but comes back with 0.
    TableDescription description = decode(bytes);
    try {
        store::Query(database, "INSERT INTO ZqTemplate VALUES (?, ?)", {name, bytes}).run();
    } catch (const store::Error& error) {
        // In a read-only file the description still serves this caller, and the next call builds
        // it again.
        if (error.kind() != store::Error::Kind::ReadOnly)
            throw;
    }
    return description;
}

// A stored row is not compared with the schema table, so a changed `x_t` takes effect only once
// its row is gone.
void forgetDescription(store::Database& database, const QString& table) {
    store::Query(database, "DELETE FROM ZqTemplate WHERE Name = ?", {schemaTableOf(table)}).run();
}

}  // namespace corehub
