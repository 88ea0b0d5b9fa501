// The exchange file of records: imported into a small hierarchy of buildings, storeys, rooms and their
// numbered walls. The import is all or nothing, so the file keeps only what sound inputs bring.
#include "corehub/exchange/record_exchange.h"
#include "house.h"

#include <QFile>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    // Never destroyed: at exit, its recordsets would outlive the settings that they consult when they close.
    static fuzz::House& house = *new fuzz::House(false);
    const QString path = fuzz::scratchFolder() + "/import.zqd";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data, size));
    }
    try {
        corehub::CZqImport importer;
        importer.init(path, "Häuser", 102);
        for (const corelib::RecordsetPtr& table : house.tables)
            importer.pushLeave(*house.connection, table);
        importer.importFile();
    } catch (const std::exception&) {
    }
    return 0;
}
