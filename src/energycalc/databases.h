/// The layout of the energy file and of the energy catalogue, their making at first start, and their upgrade.
#pragma once

#include "corehub/database/schema.h"

namespace energycalc {

/// Of both databases.
inline constexpr int currentVersion = 101;

/// The maker under which the reference plants of DIN V 4701-10 are filed.
inline constexpr const char* standardMaker = "DIN";

corehub::DatabaseDef moduleDatabase();
/// Plants and products.
corehub::DatabaseDef catalogueDatabase();

/// An empty module file, as a template.
void createModuleFile(const QString& path);
/// A catalogue with the standard's maker, and with what `fill` adds.
void createCatalogue(const QString& path, const std::function<void(corehub::CZqConnection&)>& fill = {});

/// Both bring an older database to `currentVersion`, wholly or not at all, and refuse a newer one.
void upgradeModuleFile(corehub::CZqConnection& connection);
void upgradeCatalogue(corehub::CZqConnection& connection);

}  // namespace energycalc
