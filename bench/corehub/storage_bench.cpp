/// The cost of the record layer over bare SQLite, and how it grows with the number of records.
#include "corehub/database/container.h"
#include "corelib/text/fixed_string.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/ratio.h"

#include <cstring>
#include <sqlite3.h>

namespace {

using namespace corehub::columns;
using corelib::ZqFixedString_t_;

// The bare values of a room, kept apart from the record so that samples can be held in a vector
// and also be written without the record layer. The samples are filled by position, so the order
// of the fields matters.
struct RoomData {
    ZqFixedString_t_<3> Haus;
    std::int32_t Nr = 0;
    ZqFixedString_t_<30> Name;
    float Hoehe = 0;
    double Flaeche = 0;
    bool Beheizt = false;
    QString Notiz;
};

// Joins the values with the record behaviour. Since the values are a base class of their own, they
// can be replaced as a whole without touching the state of the record.
struct Room : RoomData, corelib::Record<Room> {
    Room() : Record("Raum") {}
    void copyStruct(CopyDirection direction) override {
        // The members stand in the order of the columns given to createDatabase for "Raum", the
        // two keys first. A new column needs its place in both lists.
        copyVars(direction, 0, Haus, Nr, Name, Hoehe, Flaeche, Beheizt, Notiz);
    }
    auto key() const { return std::tie(Haus, Nr); }
};

std::vector<RoomData> sampleRooms(int count) {
    std::vector<RoomData> rooms;
    // Every room belongs to building "A" and the running number makes its key unique.
    for (int i = 0; i < count; ++i)
        rooms.push_back({"A", i, "Büro " + QString::number(i), 2.5F, i * 0.5, true, "nach Süden"});
    return rooms;
}

/// A fresh database with one building, written to a file that goes with it.
struct Project {
    // The order is fixed: the file is created, then opened, then building "A" is stored, and only
    // after that can rooms be written, since "Raum" has "Haus" as its parent.
    Project() {
        corehub::createDatabase(
            path, {{{"Haus", {text("Haus", 3)}, {longText("Name")}},
                    {"Raum",
                     {text("Haus", 3), int32("Nr")},
                     {text("Name", 30), single("Hoehe"), real("Flaeche"), flag("Beheizt"), longText("Notiz")},
                     "Haus"}}});
        connection = corehub::CZqDbContainer::openConnection(path);
        buildings = connection->getTable("Haus");
        buildings->seek({"A"});
        buildings->update();
        room = &connection->bind<Room>();
    }

    // One transaction spans all rooms, as in Bare::write, so both sides of the comparison pay for
    // a single commit.
    void write(const std::vector<RoomData>& rooms) const {
        connection->transact([&] {
            for (const RoomData& data : rooms) {
                // The cast limits the assignment to the values; the record stays the one that is
                // bound to the connection.
                static_cast<RoomData&>(*room) = data;
                room->update();
            }
        });
    }

    QString path = core::joinPath(core::scratchFolder(), "bench.zq3");
    corehub::ConnectionPtr connection;
    corelib::RecordsetPtr buildings;
    // Points to the record that bind returned; Project does not delete it.
    Room* room;
};

/// The same table through one prepared statement.
class Bare {
public:
    Bare(const QString& path, const char* sql) {
        sqlite3_open(path.toUtf8().constData(), &database_);
        // SQLite leaves foreign keys off unless a connection asks for them; with them on, the bare
        // insert checks the parent as well. A negative cache size counts in KiB, here 32,000.
        sqlite3_exec(database_, "PRAGMA foreign_keys = ON; PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(database_, sql, -1, &statement_, nullptr);
    }
    ~Bare() {
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(statement_);
        sqlite3_close(database_);
    }

    // Stores a room as three columns: the two keys and one blob with all other fields packed end
    // to end. The string for the blob is reused from room to room, which saves allocations.
    void write(const std::vector<RoomData>& rooms) {
        sqlite3_exec(database_, "BEGIN", nullptr, nullptr, nullptr);
        std::string blob;
        const auto put = [&](const void* data, std::size_t size) { blob.append(static_cast<const char*>(data), size); };
        for (const RoomData& room : rooms) {
            // Counts bytes of UTF-16 including the terminator: "nach Süden" has 10 characters, so
            // the length is 11 * 2 = 22 and the whole blob takes 62 + 4 + 8 + 1 + 4 + 22 = 101
            // bytes.
            const auto length = static_cast<std::int32_t>(room.Notiz.size() + 1) * 2;
            blob.clear();
            put(room.Name.getBuffer(), nameSize);
            put(&room.Hoehe, 4);
            put(&room.Flaeche, 8);
            put(&room.Beheizt, 1);
            put(&length, 4);
            put(room.Notiz.utf16(), length);
            // SQLITE_STATIC means that SQLite keeps the pointer instead of a copy. This holds
            // because the room and the blob stay unchanged until the statement has been stepped
            // and reset.
            sqlite3_bind_text16(statement_, 1, room.Haus.getBuffer(), 6, SQLITE_STATIC);
            sqlite3_bind_int(statement_, 2, room.Nr);
            sqlite3_bind_blob64(statement_, 3, blob.data(), blob.size(), SQLITE_STATIC);
            sqlite3_step(statement_);
            sqlite3_reset(statement_);
        }
        sqlite3_exec(database_, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Unpacks what write has packed, so the fields must be taken in the same order and sizes. The
    // expected count only reserves space; the rows decide how many rooms come back.
    std::vector<RoomData> read(int expected) {
        std::vector<RoomData> rooms;
        rooms.reserve(expected);
        while (sqlite3_step(statement_) == SQLITE_ROW) {
            RoomData& room = rooms.emplace_back();
            room.Haus = reinterpret_cast<const char*>(sqlite3_column_text(statement_, 0));
            room.Nr = sqlite3_column_int(statement_, 1);
            const char* blob = static_cast<const char*>(sqlite3_column_blob(statement_, 2));
            const auto take = [&](void* data, std::size_t size) {
                // Copies from the current position and moves the pointer past the field in one go.
                std::memcpy(data, std::exchange(blob, blob + size), size);
            };
            std::int32_t length = 0;
            take(room.Name.getBuffer(), nameSize);
            take(&room.Hoehe, 4);
            take(&room.Flaeche, 8);
            take(&room.Beheizt, 1);
            take(&length, 4);
            // Reverses the count from write: 22 bytes give 22 / 2 - 1 = 10 characters, and the
            // terminator is not copied.
            room.Notiz.resize(length / 2 - 1);
            take(room.Notiz.data(), length - 2);
        }
        // Rewinds the statement so that the next call starts at the first row again.
        sqlite3_reset(statement_);
        return rooms;
    }

private:
    // In bytes: 30 characters and a terminator, two bytes each.
    static constexpr std::size_t nameSize = 62;
    sqlite3* database_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

/// Times `work` on a project that is made anew, off the clock, for each round.
void onFreshProjects(benchmark::State& state, const std::function<void(Project&)>& work) {
    std::optional<Project> project;
    for (auto _ : state) {
        state.PauseTiming();
        // Emplace destroys the project of the last round before it makes the next, so there are
        // never two at once.
        project.emplace();
        state.ResumeTiming();
        work(*project);
    }
}

bench::Body writing(int count, bool bare) {
    return [=](benchmark::State& state) {
        const std::vector<RoomData> rooms = sampleRooms(count);
        // The bare side opens a second connection to the file of the project. Opening, preparing
        // and closing it count towards its time.
        onFreshProjects(state, [&](Project& project) {
            bare ? Bare(project.path, "INSERT INTO raum VALUES (?, ?, ?)").write(rooms) : project.write(rooms);
        });
    };
}

bench::Body reading(int count) {
    return [=](benchmark::State& state) {
        const Project project;
        project.write(sampleRooms(count));
        Room& room = *project.room;
        for (auto _ : state) {
            // Drops what the last round left in the cache, so that each round reads the records
            // anew.
            room.clearCache();
            double area = 0;
            for (bool more = room.readBlock(0); more; more = ++room)
                area += room.Flaeche;
            benchmark::DoNotOptimize(area);
        }
    };
}

bench::Body readingBare(int count) {
    return [=](benchmark::State& state) {
        const Project project;
        project.write(sampleRooms(count));
        // Prepared after the rooms are written and before the loop, so the rounds only step
        // through the rows.
        Bare bare(project.path, "SELECT * FROM raum");
        for (auto _ : state)
            benchmark::DoNotOptimize(bare.read(count));
    };
}

// The file has one line per room, with tabs between fields in column order, and is written once.
// Each round reads it into a new project, where none of the rooms exist yet.
bench::Body importing(int count) {
    return [=](benchmark::State& state) {
        QByteArray lines;
        for (int i = 0; i < count; ++i)
            lines += "\"A  \"\t" + QByteArray::number(i) + "\t\"\"\t2.5\t12.75\t1\t4\t\"Nord\"\r\n";
        const QString file = core::joinPath(core::scratchFolder(), "bench.asc");
        core::writeFile(file, lines);
        onFreshProjects(state, [&](Project& project) { project.room->recordset().readAsc(file, true); });
    };
}

bench::Body renamingTheParent(int count) {
    return [=](benchmark::State& state) {
        const Project project;
        project.write(sampleRooms(count));
        for (auto _ : state) {
            // Switches between "A" and "B", so each round is a real change of the key that all
            // rooms refer to.
            project.buildings->setValue(0, project.buildings->text("Haus") == "A" ? "B" : "A");
            project.buildings->rename();
        }
    };
}

// The first two entries set the record layer against bare SQLite at the same size; the others set
// one operation against itself at a tenth of the records.
const bench::Ratio ratios[] = {
    {"Storage: write 100,000 records : bare SQLite", 3, writing(100'000, false), writing(100'000, true)},
    {"Storage: read 100,000 records : bare SQLite", 3, reading(100'000), readingBare(100'000)},
    {"Storage: read 100,000 : 10,000 records", 13, reading(100'000), reading(10'000)},
    {"Storage: import 100,000 : 10,000 records", 13, importing(100'000), importing(10'000)},
    {"Storage: rename the parent of 100,000 : 10,000 records", 13, renamingTheParent(100'000),
     renamingTheParent(10'000)},
};

}  // namespace
