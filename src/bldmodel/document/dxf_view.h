/// The file beside a net that names its DXF backgrounds: "<stem>_dxf.zq3" with the table "dxfview", one record a
/// background (`Nr` from 0), each with its file, position in metres, metres per drawing unit, switches and the
/// height range the window shows with it.
#pragma once

#include "corehub/database/schema.h"

#include <QString>

namespace bldmodel {

inline constexpr const char* dxfViewTable = "dxfview";
inline constexpr const char* dxfViewSuffix = "_dxf.zq3";
/// 101 added "upperVisible" and "lowerVisible".
inline constexpr int dxfViewVersion = 101;

corehub::TableDef dxfViewTableDef();
/// The tables of the background file.
corehub::DatabaseDef dxfViewDatabase();
/// Brings a file written before the height range to the present layout; its records get the range 0 m to 0 m.
void upgradeDxfView(corehub::CZqConnection& connection);

/// A new background file for the net `basePath` whose first background is the drawing `dxfPath` (a path relative
/// to the net's folder or an absolute one), shown at the origin.
void createDxfView(const QString& basePath, const QString& dxfPath, double metresPerUnit);

}  // namespace bldmodel
