// The exchange file of records: imported into a small hierarchy of buildings, storeys, rooms and their
// numbered walls. The import is all or nothing, so the file keeps only what sound inputs bring.
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "corehub/exchange/record_exchange.h"
#include "fuzz_support.h"

#include <QFile>

#include <exception>

namespace {

using namespace corehub::columns;

// Owns the database that inputs are imported into. Each table after the first names the one before
// it as its parent and extends that parent's key by one column, from Haus alone up to Haus, Stock,
// Raum and Nr for a wall.
struct House {
    House() {
        corehub::createDatabase(
            path,
            corehub::moduleDatabase({
                {"Haus", {text("Haus", 3)}, {longText("Name")}},
                {"Stock", {text("Haus", 3), text("Stock", 3)}, {single("Hoehe")}, "Haus"},
                {"Raum", {text("Haus", 3), text("Stock", 3), text("Raum", 3)}, {real("Flaeche"), date("Am")}, "Stock"},
                {"Wand",
                 {text("Haus", 3), text("Stock", 3), text("Raum", 3), int32("Nr")},
                 {text("Art", 3), flag("Tragend"), binary("Bild")},
                 "Raum",
                 true},
            }));
        connection = container.getZqProjectConnection(path);
        // Parents come before their children, and the import receives the tables in this order.
        for (const char* name : {"Haus", "Stock", "Raum", "Wand"})
            tables.push_back(connection->getTable(name));
    }

    const QString path = fuzz::scratchFolder() + "/Haus.zq3/Haus_RB.zq3";
    // Declared before the connection and the tables, so it is destroyed after them.
    corehub::CZqDbContainer container;
    corehub::ConnectionPtr connection;
    std::vector<corelib::RecordsetPtr> tables;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    // Built on the first run and kept for the process, so records from one input are still there
    // for the next.
    static House house;
    const QString path = fuzz::scratchFolder() + "/import.zqd";
    {
        // The inner block closes the file, which flushes its buffered bytes before the importer
        // opens it by path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data, size));
    }
    // A refused input may throw and still counts as a normal run.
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
