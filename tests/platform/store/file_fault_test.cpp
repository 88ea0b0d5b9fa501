/*
 * Makes real SQLite files, damages copies of their bytes and checks what store::fileFault() tells
 * about them. A wrong page size in the head has to be told apart from a file that was cut short,
 * and sound files of several page sizes must yield an empty message. The damaged bytes are written
 * over the same path case by case, and the check must leave them unchanged.
 */
#include "platform/core/files.h"
#include "platform/store/database.h"
#include "support/support.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// Where a database's head keeps its page size (two bytes, big-endian).
constexpr int pageSizeAt = 16;

/// A database of `pageSize` with a few tables and an even number of pages, so that half of it ends on a page's
/// border just as a whole file does.
QByteArray soundDatabase(const QString& path, int pageSize) {
    {
        // The block closes the database before its bytes are read from the file.
        store::Database database(path, store::Database::Mode::Create);
        // SQLite takes the page size only while the database is still empty, so this comes before
        // the first table.
        database.execute(QString("PRAGMA page_size = %1").arg(pageSize));
        for (const char* table : {"Adressen", "Bauteile", "Varianten"})
            database.execute(QString("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Text TEXT)").arg(table));
        database.execute("INSERT INTO Bauteile (Text) VALUES (printf('%.3000c', 'x'))");
    }
    QByteArray bytes = core::readFile(path);
    if (bytes.size() / pageSize % 2 != 0) {
        store::Database(path).execute("INSERT INTO Adressen (Text) VALUES (printf('%.3000c', 'y'))");
        bytes = core::readFile(path);
    }
    return bytes;
}

QByteArray withPageSize(QByteArray bytes, int stated) {
    // High byte first: 3000 is 0x0BB8 and is stored as 0x0B, 0xB8.
    bytes[pageSizeAt] = static_cast<char>(stated >> 8);
    bytes[pageSizeAt + 1] = static_cast<char>(stated & 0xff);
    return bytes;
}

TEST(FileFault, TellsAWrongPageSizeInTheHeadFromAFileCutShort) {
    const QString path = testing_support::tempPath("Beispiel_PR.zq3");
    const QByteArray sound = soundDatabase(path, 4096);
    // With an odd number of pages, "cut to half" would end inside a page and repeat the case after
    // it.
    ASSERT_EQ(sound.size() / 4096 % 2, 0);
    ASSERT_TRUE(store::fileFault(path).isEmpty());
    const QString emptyPath = testing_support::tempPath("Leer.zq3");
    // SQLite writes nothing until something is stored; setting the user version produces a head
    // without any table.
    store::Database(emptyPath, store::Database::Mode::Create).execute("PRAGMA user_version = 1");
    const QByteArray empty = core::readFile(emptyPath);

    struct Case {
        std::string damage;
        QByteArray bytes;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"head says 8192", withPageSize(sound, 8192), {"Seitengröße von 8192 Byte", "aber 4096 Byte groß"}},
        {"head says 1024", withPageSize(sound, 1024), {"beschädigt"}},
        {"head says 3000", withPageSize(sound, 3000), {"Seitengröße von 3000 Byte", "aber 4096 Byte groß"}},
        {"head says 0", withPageSize(sound, 0), {"Seitengröße von 0 Byte"}},
        {"head says 3000 and has no tables", withPageSize(empty, 3000), {"3000 Byte", "keine Datenbank hat"}},
        {"cut to half", sound.left(sound.size() / 2), {"unvollständig", "kürzer"}},
        {"cut inside a page", sound.left(sound.size() - 100), {"unvollständig", "kürzer"}},
    };
    for (const Case& each : cases) {
        core::writeFile(path, each.bytes);
        const std::string told = store::fileFault(path).toStdString();
        for (const std::string& part : each.told)
            EXPECT_THAT(told, HasSubstr(part)) << each.damage;
        // The label steers this check, so a new case with a changed head must begin with "head".
        if (each.damage.starts_with("head")) {
            EXPECT_THAT(told, Not(HasSubstr("unvollständig"))) << each.damage;
        }
        EXPECT_TRUE(core::readFile(path) == each.bytes) << each.damage << ": the file is left as it was";
    }
}

TEST(FileFault, TakesEveryPageSizeThatADatabaseMayHave) {
    // 512 and 65536 are the limits SQLite allows. The latter does not fit into two bytes, and the
    // head holds 1 in its place.
    for (const int pageSize : {512, 8192, 65536}) {
        const QString path = testing_support::tempPath(QString("Seiten_%1.zq3").arg(pageSize));
        soundDatabase(path, pageSize);
        EXPECT_EQ(store::fileFault(path).toStdString(), "") << pageSize;
    }
}

}  // namespace
