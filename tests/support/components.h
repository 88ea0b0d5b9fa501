/// The example's components file and the components catalogue, opened by their calculation server.
#pragma once

#include "corehub/database/container.h"
#include "corelib/messages/message_list.h"
#include "corelib/project/environment.h"
#include "partscalc/calc.h"
#include "partscalc/data/climate.h"
#include "partscalc/first_start.h"
#include "support/support.h"

namespace testing_support {

using NamedValues = std::vector<std::pair<QString, core::Variant>>;

/// Sets columns of the record with these keys, which is added if need be, and leaves the recordset on it.
inline void put(const corelib::RecordsetPtr& table, const corelib::Values& keys, const NamedValues& values = {}) {
    table->seek(keys);
    for (const auto& [column, value] : values)
        table->setValue(column, value);
    table->update();
    if (table->Numeric())
        table->updateBlock();
}

/// The values, and the climate that a new element starts with.
inline NamedValues withStandardClimate(NamedValues values) {
    for (const auto& [field, value] : partscalc::standardClimateFields())
        values.emplace_back(field, value);
    return values;
}

/// Each message as its number and fields: "0: 1|AW1|2".
inline QStringList linesOf(const corelib::CZqErrList& list) {
    QStringList lines;
    for (const corelib::CZqErrMsg& message : list.m_colErrMsg) {
        QStringList fields;
        for (const core::Variant& field : message.m_colDbFieldList)
            fields << field.toString(core::Notation::File);
        lines << QString("%1: %2").arg(message.m_lNum).arg(fields.join('|'));
    }
    return lines;
}

struct ExampleComponents {
    ExampleComponents() {
        corelib::createDefaultEnvironment();
        partscalc::createCatalogue(corelib::ZqPaths().CatalogPath() + "/Katalog_BT.zq3");
        partscalc::createExampleFile(componentsPath);
        components.init(container, componentsPath);
    }

    const QString componentsPath = tempPath("Haus.zq3/Haus_BT.zq3");
    corehub::CZqDbContainer container;
    partscalc::ZqCalc components;
};

}  // namespace testing_support
