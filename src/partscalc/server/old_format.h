/// Takes over the tables of a project from the previous program generation, through the outside converter.
#pragma once

#include "corelib/records/recordset.h"

namespace partscalc {

/// How the converter knows a module's tables.
struct OldFormat {
    const char* folder;       ///< of the table descriptions, below the program's folder
    std::int16_t firstTable;  ///< the others follow in the order in which they are converted
};

using ConvertProgress = std::function<void(const QString& sTblName, int nCur, int nMax)>;

/// Replaces the content of all `tables` or of none. They are of one database, parents before their children.
void convertTables(const std::vector<corelib::RecordsetPtr>& tables, const OldFormat& format, const QString& source,
                   const ConvertProgress& willConvert);

}  // namespace partscalc
