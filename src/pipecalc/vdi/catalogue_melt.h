/// Reduces the valve catalogue to the makers that module files use: collecting adds the makers of a file to a
/// set of used keys, melting deletes every other maker with all its rows.
#pragma once

#include "corehub/database/connection.h"
#include "corelib/project/used_keys.h"

namespace bldmodel {
class ZqElementList_t_;
}

namespace pipecalc {

/// Adds (RC, maker table, code) for every code that is not blank.
void collectMakers(corelib::CZqUsedKeys_t_& usedKeys, const QStringList& codes);
/// The makers of the rows of a quick-sizing basket, in its column `HsKurz`.
QStringList basketMakers(corelib::IZqRecordset& basket);
/// The makers of the valves of a pipe net, in list order: of every element that is neither virtual nor a pipe and
/// has a valve record (valves, mixers, special radiators through their valve).
QStringList netMakers(bldmodel::ZqElementList_t_& net);
/// Deletes, in one transaction, every maker that `usedKeys` does not hold, with all its rows in the 17 tables.
void meltCatalog(corehub::CZqConnection& catalogue, const corelib::CZqUsedKeys_t_& usedKeys);

}  // namespace pipecalc
