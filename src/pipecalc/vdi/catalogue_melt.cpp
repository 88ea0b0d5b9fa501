/*
 * Gathers the maker codes in use and then deletes the other makers from the catalogue. Collecting
 * must be complete before melting, since a maker missing from the keys is lost.
 */
#include "pipecalc/vdi/catalogue_melt.h"

#include "corelib/errors/exception.h"
#include "pipecalc/vdi/catalogue_rows.h"

namespace pipecalc {

void collectMakers(corelib::CZqUsedKeys_t_& usedKeys, const QStringList& codes) {
    for (const QString& code : codes) {
        if (!code.trimmed().isEmpty())
            usedKeys.add(corelib::ZqModulRC, makerTableName, code.trimmed());
    }
}

QStringList basketMakers(corelib::IZqRecordset& basket) {
    // A walk of its own: the basket's position belongs to the window that shows it.
    const corelib::RecordsetPtr rows = basket.clone();
    QStringList codes;
    for (bool more = rows->readBlock(0); more; more = rows->Next())
        codes << rows->text("HsKurz");
    return codes;
}

void meltCatalog(corehub::CZqConnection& catalogue, const corelib::CZqUsedKeys_t_& usedKeys) {
    const corelib::RecordsetPtr makers = catalogue.getTable(makerTableName)->clone();
    catalogue.transact([&] {
        int kept = 0;
        // The loop has no step of its own; each branch decides how to reach the next row.
        for (bool more = makers->readBlock(0); more;) {
            if (usedKeys.isIn(corelib::ZqModulRC, makerTableName, makers->text("HsKurz"))) {
                ++kept;
                more = makers->Next();
                continue;
            }
            makers->del();
            // After a deletion the next row moves up to position kept. With makers A, B, C and
            // only B used, deleting A leaves B at 0, and deleting C ends the loop at kept 1.
            more = kept < makers->BlockSize() && makers->goToPos(kept);
        }
    });
}

}  // namespace pipecalc
