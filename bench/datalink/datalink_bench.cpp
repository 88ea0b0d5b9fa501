/*
 * Times sorting and row mapping of an in-memory table, and a walk through all rooms of a building
 * database. The table is filled with shuffled keys; the database is a tree that addEntries builds
 * level by level, calling itself for the entries below. Tables and database are prepared before
 * the loops, so only the operation is measured.
 */
#include "corehub/database/container.h"
#include "corehub/database/shared_tables.h"
#include "datalink/rooms/room_iterator.h"
#include "datalink/source/datasource.h"
#include "support/ratio.h"

#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <random>

namespace datalink {
namespace {

// Holds each number from 0 to rowCount - 1 once, in mixed order. The fixed seed gives the same
// order in every run, which keeps the runs comparable.
DatasourcePtr shuffledTable(int rowCount) {
    std::vector<int> keys(rowCount);
    std::iota(keys.begin(), keys.end(), 0);
    std::ranges::shuffle(keys, std::mt19937(1));
    auto table = std::make_shared<CZQCMDatasource>(std::vector<ColumnSettings>{{.type = TypI}}, dstVariantArray);
    table->InitVariantArray(rowCount);
    for (int row = 0; row < rowCount; ++row)
        table->setVA(0, row, keys[row]);
    return table;
}

bench::Body sorting(int rowCount) {
    return [rowCount](benchmark::State& state) {
        const DatasourcePtr table = shuffledTable(rowCount);
        for (auto _ : state)
            table->Sort(0);
    };
}

bench::Body mapping(int rowCount) {
    return [rowCount](benchmark::State& state) {
        const DatasourcePtr table = shuffledTable(rowCount);
        // The mapping between rows and sorted rows comes from a sort, so this has to precede the
        // loop.
        table->Sort(0);
        for (auto _ : state)
            for (int row = 0; row < rowCount; ++row)
                benchmark::DoNotOptimize(table->RowToSortRow(row));
    };
}

/// Below each entry of a level come five entries of the next; a flat has four rooms.
void addEntries(corehub::CZqConnection& connection, const corelib::Values& parentKeys, int count) {
    // The number of parent keys is the depth: no keys means a building, three keys mean a room.
    const int level = static_cast<int>(parentKeys.size());
    const RecordsetPtr table = connection.getTable(roomLevelNames[level]);
    table->readBlockOf(parentKeys);
    for (int entry = 0; entry < count; ++entry) {
        corelib::Values keys = parentKeys;
        keys.emplace_back(QString::number(entry));
        table->setTemplate(keys);
        // The order field counts down while the key counts up, so five entries get 5, 4, 3, 2, 1
        // and their order runs against their keys. Rooms, the last level, get none, and the
        // recursion ends with them.
        if (level + 1 < roomLevels)
            table->setValue(orderField, count - entry);
        table->update();
        if (level + 1 < roomLevels)
            addEntries(connection, keys, level + 2 < roomLevels ? 5 : 4);
    }
}

bench::Body walking(int roomCount) {
    return [roomCount](benchmark::State& state) {
        // Follows from addEntries: 5 * 5 * 4 = 100 rooms below each building. The room count must
        // be a multiple of it, or the check after the walk fails; 500 rooms make 5 buildings.
        constexpr int roomsPerBuilding = 100;
        const QTemporaryDir folder;
        const QString path = folder.filePath("Haus_RB.zq3");
        corehub::createDatabase(path, corehub::moduleDatabase(roomTables()), [&](corehub::CZqConnection& connection) {
            connection.transact([&] { addEntries(connection, {}, roomCount / roomsPerBuilding); });
        });
        const corehub::ConnectionPtr connection = corehub::CZqDbContainer::openConnection(path);
        std::vector<RecordsetPtr> tables;
        for (const char* name : roomLevelNames)
            tables.push_back(connection->getTable(name));

        for (auto _ : state) {
            // A new iterator for each round, so that every walk starts without any state from the
            // last.
            CRoomIterator_t_ walk;
            walk.init(tables[0], tables[1], tables[2], tables[3]);
            int seen = 0;
            for (bool more = walk.FirstRoom(); more; more = walk.NextRoom(false))
                ++seen;
            if (seen != roomCount)
                state.SkipWithError("rooms are missing");
        }
    };
}

const bench::Ratio sortRatio("Data source: sort 100,000 : 10,000 rows", 15, sorting(100'000), sorting(10'000));
const bench::Ratio mapRatio("Data source: map 100,000 : 10,000 rows", 15, mapping(100'000), mapping(10'000));
const bench::Ratio walkRatio("Rooms: walk 5,000 : 500 rooms", 15, walking(5'000), walking(500));

}  // namespace
}  // namespace datalink
