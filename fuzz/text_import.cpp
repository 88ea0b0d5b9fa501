// The text files of the previous program generation, one record a line, read into the rooms, the numbered
// walls or a room's readings. Rooms and walls are read by their record objects or, in the second house, by
// their tables' columns, as the readings always are. Each import is all or nothing.
#include "corelib/records/recordset.h"
#include "house.h"

#include <QFile>

#include <exception>

namespace {

// Never destroyed: at exit, its recordsets would outlive the settings that they consult when they close.
fuzz::House& furnishedHouse(bool bound) {
    auto* house = new fuzz::House(bound);
    house->furnish();
    return *house;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietUi();
    static fuzz::House& bound = furnishedHouse(true);
    static fuzz::House& free = furnishedHouse(false);
    if (size == 0)
        return 0;
    const QString path = fuzz::scratchFolder() + "/import.asc";
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzz::bytes(data + 1, size - 1));
    }
    // The first byte chooses the table, whether it counts as emptied before, and whether every field is read.
    const fuzz::House& house = data[0] & 4 ? free : bound;
    const corelib::RecordsetPtr& table = data[0] & 8 ? house.readings : house.tables[data[0] & 1 ? 3 : 2];
    try {
        table->readAsc(path, data[0] & 2, !(data[0] & 16));
    } catch (const std::exception&) {
    }
    return 0;
}
