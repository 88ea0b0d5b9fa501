/// The file beside a net that names its DXF backgrounds: "<stem>_dxf.zq3" with the table "dxfview", one record a
/// background (`Nr` from 0), each with its file, position in metres, metres per drawing unit and switches.
#pragma once

#include "corehub/database/schema.h"

#include <QString>

namespace bldmodel {

inline constexpr const char* dxfViewTable = "dxfview";
inline constexpr const char* dxfViewSuffix = "_dxf.zq3";

corehub::TableDef dxfViewTableDef();
/// The tables of the background file.
corehub::DatabaseDef dxfViewDatabase();

/// A new background file for the net `basePath` whose first background is the drawing `dxfPath` (a path relative
/// to the net's folder or an absolute one), shown at the origin.
void createDxfView(const QString& basePath, const QString& dxfPath, double metresPerUnit);

}  // namespace bldmodel
