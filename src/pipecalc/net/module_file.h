/// The pipe-network module file "<project>_rc.zq3" beside the net file "<project>_rcd.zq3": the project's own sizing
/// strategies and the DXF symbol table.
#pragma once

#include "corehub/database/schema.h"
#include "pipecalc/net/net_file.h"

namespace pipecalc {

inline constexpr const char* rcModuleSuffix = "_rc.zq3";
inline constexpr const char* rcModuleShort = "rc";
/// The version the module file, the catalogue and the net file are written in.
inline constexpr int rcVersion = 100;
/// Symbols of DXF backgrounds: keys `Nr`, a name and the symbol's text.
inline constexpr const char* dxfTable = "DxfData";

corehub::TableDef dxfTableDef();
corehub::DatabaseDef rcModuleDatabase();

/// An empty module file, as a template.
void createRcModuleFile(const QString& path);

}  // namespace pipecalc
