/// Reduces the valve catalogue to the makers that module files use: collecting adds the makers of a file to a
/// set of used keys, melting deletes every other maker with all its rows.
#pragma once

#include "corehub/database/container.h"
#include "corelib/project/used_keys.h"

namespace pipecalc {

/// The table of a quick-sizing module file whose rows name the valves chosen.
inline constexpr const char* basketTableName = "RV_Warenkorb";

/// Adds (RC, maker table, code) for every code that is not blank.
void collectMakers(corelib::CZqUsedKeys_t_& usedKeys, const QStringList& codes);
/// The makers of the basket rows of a quick-sizing module file.
QStringList basketMakers(corehub::CZqConnection& moduleFile);
/// Deletes, in one transaction, every maker that `usedKeys` does not hold, with all its rows in the 17 tables.
void meltCatalog(corehub::CZqConnection& catalogue, const corelib::CZqUsedKeys_t_& usedKeys);

/// The valve catalogue of one quick-sizing module file, as the project manager reduces it when it archives.
class RvCatalogueServer {
public:
    /// Opens the module file, given by its full path, and the catalogue that it uses.
    void init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath);
    /// Collects the makers of the basket, or with `bMelt` deletes all others from the catalogue.
    void meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt);

private:
    corehub::ConnectionLease module_;
    corehub::ConnectionLease catalogue_;
};

}  // namespace pipecalc
