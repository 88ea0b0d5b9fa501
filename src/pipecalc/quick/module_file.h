/// The quick valve-sizing module file "<name>_rv.zq3": its tables and its making as a template.
#pragma once

#include "corehub/database/schema.h"

namespace pipecalc::quick {

inline constexpr const char* moduleSuffix = "_rv.zq3";
/// Numeric: keys `DummyNr` (always 1) and `ZeilenNr`; one line per valve in the basket.
inline constexpr const char* basketTable = "RV_Warenkorb";
/// One record, `ID` 1; `sStartConfig` keeps the window's state as XML.
inline constexpr const char* projectTable = "RV_Projekt";

/// Bits of the column `Flags` of the print options.
enum RvPrintFlags { RvPrintWarenkorb = 1, RvPrintVentilZus = 2 };

corehub::TableDef basketTableDef();
corehub::TableDef projectTableDef();
corehub::DatabaseDef moduleDatabase();

/// An empty module file, as a template.
void createModuleFile(const QString& path);

}  // namespace pipecalc::quick
