/// A small hierarchy to test with: buildings, storeys, rooms, and the rooms' numbered walls.
#pragma once

#include "corelib/text/fixed_string.h"
#include "platform/core/files.h"
#include "platform/store/database.h"
#include "support/database.h"

namespace house {

using namespace corehub::columns;
using corelib::RecordsetPtr;
using Code = corelib::RecordsetError::Code;
using Key = corelib::ZqFixedString_t_<3>;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::errorOf;
using testing_support::HasText;
using testing_support::tempPath;
using testing_support::TestDatabase;

// A child repeats its parent's key columns and adds one of its own, so the leading keys of a wall
// name its room, storey and building. The closing `true` goes with the walls' integer key `Nr`:
// such lines are saved by `updateBlock`, which the rooms refuse as `NotNumeric`.
inline std::vector<corehub::TableDef> tables() {
    return {
        {"Haus", {text("Haus", 3)}, {longText("Name")}},
        {"Stock", {text("Haus", 3), text("Stock", 3)}, {single("Hoehe")}, "Haus"},
        {"Raum", {text("Haus", 3), text("Stock", 3), text("Raum", 3)}, {real("Flaeche")}, "Stock"},
        {"Wand", {text("Haus", 3), text("Stock", 3), text("Raum", 3), int32("Nr")}, {text("Art", 3)}, "Raum", true}};
}

struct Building : corelib::Record<Building> {
    Building() : Record("Haus") {}
    // Fields are matched to columns by position, counted from 0, so their order here must be that
    // of `tables()`.
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Haus, Name); }
    auto key() const { return std::tie(Haus); }

    Key Haus;
    QString Name;
};

struct Room : corelib::Record<Room> {
    Room() : Record("Raum") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Haus, Stock, Raum, Flaeche); }
    // Key members in column order. `std::tie` holds references, so the result follows later
    // changes to the record.
    auto key() const { return std::tie(Haus, Stock, Raum); }

    Key Haus, Stock, Raum;
    double Flaeche = 0;
};

struct Wall : corelib::Record<Wall> {
    Wall() : Record("Wand") {}
    void copyStruct(CopyDirection direction) override { copyVars(direction, 0, Haus, Stock, Raum, Nr, Art); }
    auto key() const { return std::tie(Haus, Stock, Raum, Nr); }

    Key Haus, Stock, Raum;
    std::int32_t Nr = 0;
    Key Art;
};

// Recordset errors are numbered from `objectBase` upwards, and subtracting it gives the
// enumerator. An error from elsewhere may yield a value that is no `Code`.
inline Code codeOf(const std::function<void()>& work) {
    return static_cast<Code>(errorOf(work).number() - core::errc::objectBase);
}

/// Two buildings. In cache mode the storeys have no record object, so that both modes meet in one hierarchy.
struct House {
    explicit House(bool cacheMode = false, const QString& file = "Haus.zq3/Haus_RB.zq3") : db(tables(), file) {
        // Binding comes before the first `add`, so that in cache mode the records below are
        // already written through their objects.
        if (cacheMode) {
            db.connection->bind<Building>();
            db.connection->bind<Room>();
            db.connection->bind<Wall>();
        }
        // Parents go in first, since a record without its parent is refused with `NoParentRecord`.
        db.add("Haus", {{"A", "Büro"}, {"C", "Halle"}});
        db.add("Stock", {{"A", "EG", 2.5}, {"A", "OG", 2.75}, {"C", "EG", 6}});
        db.add("Raum", {{"A", "EG", "1", 10}, {"A", "EG", "2", 20}, {"A", "OG", "1", 30}, {"C", "EG", "1", 40}});
        db.add("Wand", {{"A", "EG", "1", 1, "AW"}, {"A", "EG", "1", 2, "Tür"}, {"C", "EG", "1", 1, "IW"}});
    }

    store::Database& file() const { return db.connection->database(); }
    static QStringList lines(const RecordsetPtr& recordset) { return TestDatabase::linesOf(*recordset); }

    /// All that the file holds.
    QStringList everything() const {
        return db.stored("Haus") + db.stored("Stock") + db.stored("Raum") + db.stored("Wand");
    }

    void expectMemoryMatchesFile() {
        for (const char* name : {"Haus", "Stock", "Raum", "Wand"}) {
            // A clone does the reading, so the block and position of the recordset under test stay
            // as they are. `readBlock(0)` fixes no key and thus takes the whole table.
            const RecordsetPtr reader = db.table(name)->clone();
            reader->readBlock(0);
            EXPECT_EQ(lines(reader), db.stored(name)) << name;
        }
    }

    // There is one fixed file name, so a further call overwrites the text of the one before.
    static QString textFile(const QByteArray& content) {
        core::writeFile(tempPath("import.asc"), content);
        return tempPath("import.asc");
    }

    // Must stay the first member: the recordsets below are initialized from it, and are destroyed
    // before it.
    TestDatabase db;
    RecordsetPtr buildings = db.table("Haus");
    RecordsetPtr storeys = db.table("Stock");
    RecordsetPtr rooms = db.table("Raum");
    RecordsetPtr walls = db.table("Wand");
};

}  // namespace house
