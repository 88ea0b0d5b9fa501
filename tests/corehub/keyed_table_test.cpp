/// How a keyed table lies in the file: finding one row must not get dearer with the rows of the others.
#include "house.h"
#include "platform/store/keyed_table.h"

#include <sqlite3.h>

namespace house {
namespace {

using Type = core::Variant::Type;

/// A row as large as the components of one facade, over several pages.
const QByteArray largeRow(17'800, '\x5a');

const store::TableShape facadeShape{
    {{"Variante", Type::Text, 30}, {"Fassade", Type::Text, 30}, {"OtherFields", Type::Bytes}}, {"Variante", "Fassade"}};

/// A file with `variantCount` variants of 20 facades of one large row each.
QString fileOf(int variantCount) {
    const QString path = tempPath(QString("Varianten_%1.zq3").arg(variantCount));
    store::Database database(path, store::Database::Mode::Create);
    store::createTable(database, "Bauteil", facadeShape);
    store::KeyedTable rows(database, "Bauteil");
    store::Transaction transaction(database);
    for (int variant = 0; variant < variantCount; ++variant)
        for (int facade = 0; facade < 20; ++facade) {
            const std::vector<core::Variant> keys{QString::number(variant), QString::number(facade)};
            rows.insert(keys, largeRow);
        }
    transaction.commit();
    return path;
}

/// The pages SQLite visits to read the row of one facade, counted on a connection of its own.
int pagesToRead(const QString& path, const char* variant, const char* facade) {
    sqlite3* file = nullptr;
    EXPECT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(file, "SELECT OtherFields FROM Bauteil WHERE Variante = ? AND Fassade = ?", -1, &select,
                       nullptr);
    sqlite3_bind_text(select, 1, variant, -1, SQLITE_STATIC);
    sqlite3_bind_text(select, 2, facade, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_bytes(select, 0), largeRow.size());
    sqlite3_finalize(select);
    int hits = 0;
    int misses = 0;
    int highest = 0;
    sqlite3_db_status(file, SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
    sqlite3_db_status(file, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    sqlite3_close(file);
    return hits + misses;
}

TEST(KeyedTable, FindingARowCostsAboutTheSameInAFileOfManyLargeRows) {
    const QString one = fileOf(1);
    const QString twenty = fileOf(20);
    for (const char* facade : {"0", "7", "19"}) {
        const int inOne = pagesToRead(one, "0", facade);
        // Its own pages and the way down to them; the larger file may add a level of keys.
        EXPECT_LE(inOne, 12) << facade;
        EXPECT_LE(pagesToRead(twenty, "0", facade), inOne + 2) << facade;
        EXPECT_LE(pagesToRead(twenty, "19", facade), inOne + 2) << facade;
    }
}

TEST(KeyedTable, RefusesARowWithoutKeyAndFindsKeysInAnyCase) {
    store::Database database(tempPath("Schluessel.zq3"), store::Database::Mode::Create);
    store::createTable(database, "Bauteil", facadeShape);
    store::KeyedTable rows(database, "Bauteil");
    const std::vector<core::Variant> keys{QString("Variante A"), QString("Süd")};
    rows.insert(keys, "eins");
    for (const std::vector<core::Variant>& missing :
         {std::vector<core::Variant>{core::Variant(), QString("Süd")}, {QString("Variante A"), core::Variant()}})
        EXPECT_THROW(rows.insert(missing, "zwei"), store::Error);

    const std::vector<core::Variant> otherCase{QString("VARIANTE a"), QString("Süd")};
    EXPECT_TRUE(rows.contains(otherCase));
    try {
        rows.insert(otherCase, "zwei");
        ADD_FAILURE() << "a key in another case was taken twice";
    } catch (const store::Error& error) {
        EXPECT_EQ(error.kind(), store::Error::Kind::DuplicateKey);
    }
}

}  // namespace
}  // namespace house
