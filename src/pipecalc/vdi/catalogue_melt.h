/// Reduces the valve catalogue to the makers that module files use: collecting adds the makers of a file to a
/// set of used keys, melting deletes every other maker with all its rows.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/project/used_keys.h"

namespace pipecalc {

/// Adds (RC, maker table, code) for every code that is not blank.
void collectMakers(corelib::CZqUsedKeys_t_& usedKeys, const QStringList& codes);
/// The makers of the rows of a quick-sizing basket, in its column `HsKurz`.
QStringList basketMakers(corelib::IZqRecordset& basket);
/// Deletes, in one transaction, every maker that `usedKeys` does not hold, with all its rows in the 17 tables.
void meltCatalog(corehub::CZqConnection& catalogue, const corelib::CZqUsedKeys_t_& usedKeys);

}  // namespace pipecalc
