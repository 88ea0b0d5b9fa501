/*
 * Checks the walk through buildings, storeys, flats and rooms, which follows the order numbers of
 * the upper levels instead of the keys. CRoomIterator_t_ needs the four tables through init and
 * then moves from room to room, passing over branches that hold no room. SortOrderNumRooms brings
 * a list into the same order, and CRoomIntervall_t_ uses that order to deliver the records of a
 * further table between two rooms.
 */
#include "datalink/rooms/room_interval.h"
#include "datalink/source/datasource.h"
#include "support/database.h"

namespace datalink {
namespace {

using testing::ElementsAre;
using testing_support::HasText;
using testing_support::ui;

// Adds a table below Raum whose key is the full room key plus a number, so one room can have
// several records.
std::vector<corehub::TableDef> tablesWithRadiators() {
    std::vector<corehub::TableDef> tables = roomTables();
    tables.push_back({.name = "Heizkoerper", .keys = roomKeyFields(), .parent = "Raum"});
    tables.back().keys.push_back(corehub::columns::text("Nr", 2));
    return tables;
}

/// Order numbers run against the keys, and on each level something holds no room.
class Rooms : public testing::Test {
protected:
    // C has the lowest order number but no storey, and D has a storey but no flat, so the walk
    // begins in B. There KG comes first but is empty, and flat 1 of EG has no room, which makes
    // B.EG.2.1 the first room.
    Rooms() {
        buildings = db.add("Gebaeude", {{"A", 4}, {"B", 2}, {"C", 1}, {"D", 3}, {"E", 5}});
        storeys = db.add("Stock", {{"A", "EG", 1}, {"B", "DG", 3}, {"B", "EG", 2}, {"B", "KG", 1}, {"D", "EG", 1}});
        flats = db.add(
            "Wohnung",
            {{"A", "EG", "1", 1}, {"B", "DG", "1", 2}, {"B", "DG", "2", 1}, {"B", "EG", "1", 1}, {"B", "EG", "2", 2}});
        rooms = db.add("Raum", {{"A", "EG", "1", "1"},
                                {"B", "DG", "1", "1"},
                                {"B", "DG", "2", "1"},
                                {"B", "EG", "2", "1"},
                                {"B", "EG", "2", "2"}});
        walk.init(buildings, storeys, flats, rooms);
    }

    // With no room current the four parts are empty and the result is "...".
    QString current() const {
        return QStringList{walk.Gebaeude(), walk.Stock(), walk.Wohnung(), walk.Raum()}.join('.');
    }

    const QStringList walkingOrder = {"B.EG.2.1", "B.EG.2.2", "B.DG.2.1", "B.DG.1.1", "A.EG.1.1"};
    testing_support::TestDatabase db{tablesWithRadiators()};
    RecordsetPtr buildings, storeys, flats, rooms;
    CRoomIterator_t_ walk;
};

// FirstRoom and LastRoom return false when their room is already current. Each loop therefore goes
// to the opposite end first, so that its starting call really moves and returns true.
TEST_F(Rooms, AreWalkedInOrderBothWays) {
    for (const bool reRead : {true, false}) {
        QStringList forward;
        for (bool more = walk.LastRoom() && walk.FirstRoom(); more; more = walk.NextRoom(reRead))
            forward << current();
        EXPECT_EQ(forward, walkingOrder);
        // The step past the end fails and leaves the last room current.
        EXPECT_EQ(current(), walkingOrder.back());

        QStringList backward;
        for (bool more = walk.FirstRoom() && walk.LastRoom(); more; more = walk.PreviousRoom(reRead))
            backward.prepend(current());
        EXPECT_EQ(backward, walkingOrder);
    }
    EXPECT_FALSE(walk.FirstRoom()) << "it is current already";
    EXPECT_EQ(rooms->BlockSize(), 5);
    EXPECT_EQ(ui().shown(), "");
}

// Case does not matter, as "b" shows. An empty building with storey DG finds the first room in B;
// from the end the walk lands in A, which has no DG, and takes its last room instead. D exists but
// holds no room, so only its own key stays, while the unknown X leaves every part empty.
TEST_F(Rooms, EmptyKeysStandForTheFirstOrLastRoomBelow) {
    const struct {
        RoomKeys keys;
        const char* first;
        const char* last;
    } cases[] = {
        {{}, "B.EG.2.1", "A.EG.1.1"},
        {{"b"}, "B.EG.2.1", "B.DG.1.1"},
        {{"B", "EG"}, "B.EG.2.1", "B.EG.2.2"},
        {{"", "DG"}, "B.DG.2.1", "A.EG.1.1"},
        {{"B", "DG", "2", "1"}, "B.DG.2.1", "B.DG.2.1"},
        {{"D"}, "D...", "D..."},
        {{"X"}, "...", "..."},
    };
    for (const auto& [keys, first, last] : cases) {
        // The expected result is taken from the text: one that ends in a dot has no room part, and
        // GotoRoom must then return false.
        EXPECT_EQ(walk.GotoRoom(keys[0], keys[1], keys[2], keys[3]), !QString(first).endsWith('.'));
        EXPECT_EQ(current(), first);
        walk.GotoRoomLast(keys[0], keys[1], keys[2], keys[3]);
        EXPECT_EQ(current(), last);
    }
}

// The record is removed through the table itself, so the iterator still holds the keys of a room
// that is gone. NextRoom has to report this and stop.
TEST_F(Rooms, ARoomDeletedElsewhereIsNoticed) {
    walk.FirstRoom();
    EXPECT_TRUE(walk.TestExistCurRoom());
    rooms->seek({"B", "EG", "2", "1"});
    rooms->del();
    EXPECT_FALSE(walk.TestExistCurRoom());
    EXPECT_FALSE(walk.NextRoom());
    EXPECT_THAT(ui().shown(), HasText("Raum 1 nicht mehr gefunden."));
}

TEST_F(Rooms, AListIsPutIntoWalkingOrder) {
    // One text column for each room level, so the columns line up with the keys of a room record.
    CZQCMDatasource list(std::vector<ColumnSettings>(roomLevels, {.type = TypA}), dstVariantArray);
    for (bool more = rooms->First(); more; more = rooms->Next())
        list.SetRowValues(noRow, rooms->keys(), true);
    // Puts the list into another order first, so the right result can only come from
    // SortOrderNumRooms.
    list.Sort(3);
    SortOrderNumRooms(list, buildings, storeys, flats, rooms);

    walk.FirstRoom();
    for (int row = 0; row < walkingOrder.size(); ++row, walk.NextRoom()) {
        const RowValues keys = list.GetRowValues(row);
        EXPECT_TRUE(walk.EqualRoom({keys[0].toString(), keys[1].toString(), keys[2].toString(), keys[3].toString()}));
    }
    EXPECT_EQ(ui().shown(), "");
}

// The interval runs from B.EG.2.2 to B.DG.1.1. Its first room has no radiator and is passed over,
// a lies before the start and d behind the end, which leaves b and c. That is walking order; by
// key c would come before b.
TEST_F(Rooms, AnIntervalDeliversTheRoomsThatHaveRecords) {
    const RecordsetPtr radiators = db.add("Heizkoerper", {{"B", "EG", "2", "1", "a"},
                                                          {"B", "DG", "2", "1", "b"},
                                                          {"B", "DG", "1", "1", "c"},
                                                          {"A", "EG", "1", "1", "d"}});
    CRoomIntervall_t_ interval;
    // Without the tables from init no room can be found, so the start is refused.
    EXPECT_FALSE(interval.startIntervall("B", "EG", "2", "2"));
    interval.init(buildings, storeys, flats, rooms);
    EXPECT_TRUE(interval.startIntervall("B", "EG", "2", "2"));
    // Case and trailing blanks of the keys are ignored.
    EXPECT_TRUE(interval.endIntervall("b", "dg ", "1", "1"));
    EXPECT_TRUE(interval.testStartEndIntervall());

    QStringList found;
    for (bool more = interval.firstRec(*radiators); more; more = interval.nextRec(*radiators))
        found << radiators->text("Nr");
    EXPECT_THAT(found, ElementsAre("b", "c"));

    // The end now lies before the start: both rooms exist, but the interval does not hold.
    interval.endIntervall("B", "EG", "2", "1");
    EXPECT_FALSE(interval.testStartEndIntervall());
    // An end room that does not exist is refused, and the interval then delivers no records.
    EXPECT_FALSE(interval.endIntervall("B", "EG", "2", "9"));
    EXPECT_FALSE(interval.firstRec(*radiators));
}

}  // namespace
}  // namespace datalink
