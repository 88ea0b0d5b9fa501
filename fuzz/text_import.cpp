// The text files of the previous program generation, one record a line, read into the rooms and into the
// numbered walls. Each import is all or nothing.
#include "corelib/records/recordset.h"
#include "house.h"

#include <QFile>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    // Never destroyed: at exit, its recordsets would outlive the settings that they consult when they close.
    static fuzz::House& house = *new fuzz::House(true);
    if (size == 0)
        return 0;
    const QString path = fuzz::scratchFolder() + "/import.asc";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data + 1, size - 1));
    }
    const corelib::RecordsetPtr& table = house.tables[data[0] & 1 ? 3 : 2];
    try {
        table->readAsc(path, data[0] & 2);
    } catch (const std::exception&) {
    }
    return 0;
}
