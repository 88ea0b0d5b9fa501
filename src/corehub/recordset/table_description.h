/// The typed structure of a table `x`: declared by its empty twin `x_t`, and summed up in one row of `ZqTemplate`.
#pragma once

#include "corelib/records/field.h"
#include "platform/store/schema.h"

namespace corehub {

inline constexpr const char* templateTable = "ZqTemplate";
inline constexpr int longestTextField = 4000;

struct TableDescription {
    QStringList keyNames;
    std::vector<corelib::Field> fields;
};

QString schemaTableOf(const QString& table);
store::Column columnOf(const corelib::Field& field);

void createTemplateTable(store::Database& database);
/// From its row of `ZqTemplate`. A missing row is made from the schema table, and stored if the file allows.
TableDescription describeTable(store::Database& database, const QString& table);
void forgetDescription(store::Database& database, const QString& table);

}  // namespace corehub
