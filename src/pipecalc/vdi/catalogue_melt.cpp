#include "pipecalc/vdi/catalogue_melt.h"

#include "bldmodel/net/element_list.h"
#include "corelib/errors/exception.h"
#include "pipecalc/elements/element_base.h"
#include "pipecalc/elements/element_types.h"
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

QStringList netMakers(bldmodel::ZqElementList_t_& net) {
    QStringList codes;
    for (bldmodel::ZqElementsABC_t_* element : net) {
        if (element->getWorkFlag(bldmodel::ZqElementsABC_t_::ZqWork_Virtual) || element->getKind() == RcElem_RR)
            continue;
        auto* netElement = dynamic_cast<RcElementsABC_t_*>(element);
        if (const RcElementVentil_t_* valve = netElement ? netElement->getValveData(0) : nullptr)
            codes << valve->Herst.text().trimmed();
    }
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

}  // namespace pipecalc
