#include "pipecalc/vdi/catalogue_melt.h"

#include "corelib/errors/exception.h"
#include "pipecalc/vdi/catalogue_rows.h"

namespace pipecalc {
namespace {

constexpr const char* catalogueExtension = "rc";

}  // namespace

void collectMakers(corelib::CZqUsedKeys_t_& usedKeys, const QStringList& codes) {
    for (const QString& code : codes) {
        if (!code.trimmed().isEmpty())
            usedKeys.add(corelib::ZqModulRC, makerTableName, code.trimmed());
    }
}

QStringList basketMakers(corehub::CZqConnection& moduleFile) {
    const corelib::RecordsetPtr basket = moduleFile.getTable(basketTableName)->clone();
    QStringList codes;
    for (bool more = basket->readBlock(0); more; more = basket->Next())
        codes << basket->text("HsKurz");
    return codes;
}

void meltCatalog(corehub::CZqConnection& catalogue, const corelib::CZqUsedKeys_t_& usedKeys) {
    const corelib::RecordsetPtr makers = catalogue.getTable(makerTableName)->clone();
    catalogue.transact([&] {
        int kept = 0;
        for (bool more = makers->readBlock(0); more;) {
            if (usedKeys.isIn(corelib::ZqModulRC, makerTableName, makers->text("HsKurz"))) {
                ++kept;
                more = makers->Next();
                continue;
            }
            makers->del();
            more = kept < makers->BlockSize() && makers->goToPos(kept);
        }
    });
}

void RvCatalogueServer::init(corehub::CZqDbContainer& ZqDbContainer, const QString& sModulPath) {
    module_ = corehub::ConnectionLease(ZqDbContainer, sModulPath);
    catalogue_ =
        corehub::ConnectionLease(ZqDbContainer, ZqDbContainer.getZqCatalogConnection(sModulPath, catalogueExtension));
}

void RvCatalogueServer::meltCatalog(corelib::CZqUsedKeys_t_& aUsedKeys, bool bMelt) {
    if (!module_ || !catalogue_)
        throw core::Error("isn't initialized");
    if (bMelt)
        pipecalc::meltCatalog(*catalogue_, aUsedKeys);
    else
        collectMakers(aUsedKeys, basketMakers(*module_));
}

}  // namespace pipecalc
