/*
 * Converts the tables one after another within a single transaction and announces each to the
 * optional callback beforehand.
 */
#include "partscalc/server/old_format.h"

#include "corehub/exchange/old_format.h"

namespace partscalc {

void convertTables(const std::vector<corelib::RecordsetPtr>& tables, const OldFormat& format, const QString& source,
                   const ConvertProgress& willConvert) {
    corelib::entryPoint(0, [&] {
        const corelib::ZqFrame_t_ frame;
        const int count = static_cast<int>(tables.size());
        // `tables` must not be empty, as its first entry opens the transaction for all.
        tables.front()->transact([&] {
            for (int i = 0; i < count; ++i) {
                if (willConvert)
                    willConvert(tables[i]->TblName(), i + 1, count);
                corehub::zq_convert::convertOldDbToNewDb(*tables[i], frame, {format.folder, "100", source},
                                                         format.firstTable + i, {.clear = true});
            }
        });
        // The empty name with zeros marks the end; it is not sent if a conversion throws.
        if (willConvert)
            willConvert({}, 0, 0);
    });
}

}  // namespace partscalc
