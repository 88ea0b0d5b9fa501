/// What a second process sees, and what is left when it is killed.
#include "house.h"

#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace house {
namespace {

using corehub::CZqDbContainer;

/// Runs `work` in a copy of this process. No database may be open.
pid_t spawn(const std::function<void()>& work) {
    // The child gets a copy of the parent's memory. SQLite connections must not be carried across
    // a fork, hence the condition above.
    const pid_t child = fork();
    if (child == 0)
        _exit(core::guarded("child", work) ? 0 : 1);
    return child;
}

// Returns the raw wait status and not an exit code: 0 is a normal end with code 0, while a kill is
// recognized with `WIFSIGNALED`.
int statusOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

/// Kills this process once SQLite has taken so many steps on the connections opened from now on.
void dieAfterSteps(int steps) {
    // Static because the callbacks are plain C function pointers and can capture nothing. The
    // count is shared by the connections of the process.
    static int left;
    left = steps;
    const auto watch = +[](sqlite3* database, const char**, const void*) {
        // Called after every single virtual machine instruction. With `steps` = 2 the count goes
        // to 1, then 0, and the third call kills the process.
        sqlite3_progress_handler(
            database, 1, [](void*) { return --left < 0 ? raise(SIGKILL) : 0; }, nullptr);
        return SQLITE_OK;
    };
    // SQLite runs the function for each connection opened later; connections already open are not
    // watched.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
}

TEST(OtherProcess, WhatOneWritesAnotherReadsInEveryFieldType) {
    const corehub::TableDef table{
        "Typen",
        {text("a", 3), int16("b"), int32("c"), single("d"), real("e"), date("f"), flag("g"), longText("h")},
        {text("i", 3), int16("j"), int32("k"), single("l"), real("m"), date("n"), flag("o"), longText("p"),
         binary("q")}};
    corelib::Values record{"Ä€ß", std::int16_t{-7}, 1 << 30, 0.35F, 0.1, core::Date{38345.25}, true, "Grüße\r\n'"};
    // A separate copy, because a vector must not be given a range of itself to insert. The data
    // columns repeat the key types and add the binary one.
    const corelib::Values keys = record;
    record.insert(record.end(), keys.begin(), keys.end());
    // The explicit length keeps the leading zero byte, at which a C string would end.
    record.push_back(QByteArray("\0\1\2", 3));

    const QString path = tempPath("Größe.zq3");
    ASSERT_EQ(statusOf(spawn([&] { TestDatabase(path, {{table}}).add("Typen", {record}); })), 0);
    const auto connection = CZqDbContainer::openConnection(path);
    const RecordsetPtr recordset = connection->getTable("Typen");
    ASSERT_TRUE(recordset->readBlockOf(keys));
    EXPECT_EQ(recordset->Template(), record);
}

TEST(OtherProcess, AHouseWrittenByOneIsReadTheSameByAnother) {
    const QString file = "Neu.zq3/Neu_RB.zq3";
    ASSERT_EQ(statusOf(spawn([&] { House(true, file); })), 0);
    // Nothing is bound here, so records written through objects are read by the table's own
    // columns.
    const auto connection = CZqDbContainer::openConnection(tempPath(file));
    const auto read = [&](const char* table) {
        const RecordsetPtr recordset = connection->getTable(table);
        recordset->readBlock(0);
        return TestDatabase::linesOf(*recordset);
    };
    EXPECT_THAT(read("Haus"), ElementsAre("A|Büro", "C|Halle"));
    EXPECT_THAT(read("Stock"), ElementsAre("A|EG|2.5", "A|OG|2.75", "C|EG|6"));
    EXPECT_THAT(read("Raum"), ElementsAre("A|EG|1|10", "A|EG|2|20", "A|OG|1|30", "C|EG|1|40"));
    EXPECT_THAT(read("Wand"), ElementsAre("A|EG|1|1|AW", "A|EG|1|2|Tür", "C|EG|1|1|IW"));
}

TEST(OtherProcess, AFileIsInUseUntilItsUserIsKilled) {
    // The temporary house is gone at the end of this statement, so no database is open when the
    // process forks.
    const QString path = House().db.path;
    const pid_t child = spawn([&] {
        const auto connection = CZqDbContainer::openConnection(path);
        connection->database().compact();
        raise(SIGSTOP);
    });
    // `WUNTRACED` makes the wait return when the child stops itself, by which time it has the file
    // open.
    waitpid(child, nullptr, WUNTRACED);
    EXPECT_TRUE(corehub::isDatabaseInUse(path));
    kill(child, SIGKILL);
    // Waits until the killed child has really ended; its locks might still be held if the question
    // came sooner.
    statusOf(child);
    EXPECT_FALSE(corehub::isDatabaseInUse(path));
}

TEST(OtherProcess, AKillLeavesTheFileWhollyOldOrWhollyNew) {
    // Writes 800 rooms, numbered 100 to 899 to fill the three characters of the key, so that an
    // action takes many steps and touches many pages.
    const auto roomLines = [](const char* storey) {
        QByteArray lines;
        for (int i = 100; i < 900; ++i)
            lines += QString(R"("A  " "%1 " "%2" 1)").arg(storey).arg(i).toLatin1() + '\n';
        return House::textFile(lines);
    };
    House house(true);
    house.rooms->readAsc(roomLines("EG"), false);
    // Closed before the file is copied as bytes and before the children are forked.
    house.db.container.closeZqConnection(house.db.connection);
    // Overwrites the EG text, which has been imported by now.
    const QString import = roomLines("OG");
    const QByteArray original = core::readFile(house.db.path);
    const QStringList before = house.everything();

    const auto renameTo = [](const char* name) {
        return [name](corehub::CZqConnection& connection) {
            const RecordsetPtr buildings = connection.getTable("Haus");
            buildings->readBlock(0);
            buildings->setValue(0, name);
            buildings->rename();
        };
    };
    const std::function<void(corehub::CZqConnection&)> actions[] = {
        [](auto& connection) {
            connection.convertTable("Raum", 101, {{text("Art", 50), "neu"}});
        },
        [&](corehub::CZqConnection& connection) { connection.bind<Room>(false).recordset().readAsc(import, false); },
        renameTo("B"), renameTo("a")};

    for (const auto& action : actions) {
        // Puts the original bytes back first, so that no run builds on what an earlier one left.
        const auto run = [&](int steps) {
            core::writeFile(house.db.path, original);
            return statusOf(spawn([&] {
                dieAfterSteps(steps);
                const auto connection = CZqDbContainer::openConnection(house.db.path);
                // With so small a cache, unfinished changes reach the file.
                connection->database().execute("PRAGMA cache_size = 1");
                action(*connection);
            }));
        };
        // This run is never stopped in practice and yields the complete new state that the
        // interrupted runs are compared with.
        ASSERT_EQ(run(INT_MAX), 0);
        const QStringList after = house.everything();
        ASSERT_TRUE(after != before);

        int interruptedWrites = 0;
        // Doubles the steps until a child ends by itself, so the kills fall early, midway and late
        // in the action.
        for (int steps = 2000; WIFSIGNALED(run(steps)); steps *= 2) {
            // Asked before `everything()` reads the file, because SQLite then rolls the unfinished
            // change back and removes the journal.
            interruptedWrites += QFile::exists(house.db.path + "-journal");
            const QStringList left = house.everything();
            EXPECT_TRUE(left == before || left == after) << steps;
        }
        // Without a kill in the middle of writing, the comparisons above would show nothing about
        // recovery.
        EXPECT_GT(interruptedWrites, 0);
    }
}

}  // namespace
}  // namespace house
