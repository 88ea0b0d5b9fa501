/// The form in which table names are stored and compared.
#pragma once

#include <QString>

namespace corehub {

inline constexpr const char* versionTable = "zqversions";

inline QString normalTableName(const QString& name) {
    return name.trimmed().toLower();
}

}  // namespace corehub
