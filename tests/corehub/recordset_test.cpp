/*
 * Compares what recordsets hold in memory with what the file holds after reading, writing,
 * renaming, deleting, pasting, rolling back and importing. The `Recordset` tests run in both modes
 * of the house, while `CachedRecords` has record objects and uses them side by side with the
 * recordsets they belong to. The recordsets of a house share one connection, so a change made
 * through one must show in the blocks of its clones and of the tables below.
 * `expectMemoryMatchesFile()` usually closes a test, because a refused or undone write must leave
 * no trace in memory either.
 */
#include "corelib/records/recordset_functions.h"
#include "house.h"

namespace house {
namespace {

using testing::AllOf;

class Recordset : public testing::TestWithParam<bool>, public House {
protected:
    // The test parameter is the house's cache mode: true binds record objects, false works on the
    // template values alone.
    Recordset() : House(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Mode, Recordset, testing::Bool(),
                         [](const auto& mode) { return mode.param ? "Cache" : "Template"; });

TEST_P(Recordset, WalksABlockAndStopsAtItsEnds) {
    // Keys are found in any case and without their padding. The two given keys select the block,
    // here rooms 1 and 2 of A, EG.
    ASSERT_TRUE(rooms->readBlockOf({"a", "eg"}));
    EXPECT_EQ(rooms->BlockSize(), 2);
    EXPECT_EQ(rooms->Value("haus"), core::Variant("A  "));
    EXPECT_FALSE(rooms->Prev());
    EXPECT_TRUE(rooms->Next());
    // Running off the end makes `Ok()` false but leaves the position on the last room: its area 20
    // can still be read, and `Prev` leads to room 1.
    EXPECT_FALSE(rooms->Next());
    EXPECT_FALSE(rooms->Ok());
    EXPECT_EQ(rooms->real("Flaeche"), 20);
    EXPECT_TRUE(rooms->Prev());
    EXPECT_EQ(rooms->text("Raum"), "1");

    // Changes only the values. The record A, OG, 1 exists, but `goTo` searches the block that was
    // read, which is A, EG.
    rooms->setTemplate({"A", "OG", "1"});
    EXPECT_FALSE(rooms->goTo()) << "the record lies outside the block";
    // With an empty block every move fails and the position is 0.
    EXPECT_FALSE(rooms->readBlockOf({"X"}));
    EXPECT_FALSE(rooms->First() || rooms->Last() || rooms->Next() || rooms->Prev());
    EXPECT_EQ(rooms->ActualPos(), 0);
    // A room has the fields 0 to 3, so 4 is one past the end.
    EXPECT_EQ(codeOf([&] { rooms->Value(4); }), Code::Value);
}

TEST_P(Recordset, ValuesTakenOutKeepWhatTheyHeldWhenTheRecordsetMovesOn) {
    ASSERT_TRUE(rooms->readBlockOf({"A"}));
    const corelib::Values first = rooms->Template();
    const core::Variant storey = rooms->Value("Stock");
    // In cache mode the record object moves, and takes each record through the values.
    auto* room = dynamic_cast<Room*>(rooms->attached());
    // Two steps lead from A, EG, 1 over A, EG, 2 to A, OG, 1, so both storey and area differ from
    // the values taken out before.
    for (int step = 0; step < 2; ++step)
        ASSERT_TRUE(room ? ++*room : rooms->Next());
    EXPECT_EQ(first, (corelib::Values{"A  ", "EG ", "1  ", 10.0}));
    EXPECT_EQ(storey, core::Variant("EG "));
    EXPECT_EQ(rooms->Template(), (corelib::Values{"A  ", "OG ", "1  ", 30.0}));
    if (room) {
        EXPECT_EQ(room->Stock.text() + room->Raum.text(), "OG 1  ");
        EXPECT_EQ(room->Flaeche, 30);
    }
}

TEST_P(Recordset, RefusedWritesChangeNeitherFileNorMemory) {
    const QStringList before = everything();
    // Reads the block anew each time, so each write starts from room 1 and the lines compared
    // afterwards show what a refused write left in memory.
    const auto write = [&](const corelib::Values& record, void (corelib::IZqRecordset::*how)()) {
        rooms->readBlockOf({"A", "EG"});
        rooms->setTemplate(record);
        const Code code = codeOf([&] { (*rooms.*how)(); });
        EXPECT_THAT(lines(rooms), ElementsAre("A|EG|1|10", "A|EG|2|20"));
        return code;
    };
    using Rs = corelib::IZqRecordset;
    // Refused in turn for a missing storey, a blank last key, a key already present, a rename onto
    // room 2, a rename to a blank key, a rename into a missing storey, and a block write on a
    // table without numbered lines.
    EXPECT_EQ(write({"A", "UG", "1"}, &Rs::update), Code::NoParentRecord);
    EXPECT_EQ(write({"A", "EG", " "}, &Rs::update), Code::EmptyKey);
    EXPECT_EQ(write({"A", "EG", "2", 99}, &Rs::append), GetParam() ? Code::WriteObject : Code::Append);
    EXPECT_EQ(write({"A", "EG", "2"}, &Rs::rename), Code::Rename);
    EXPECT_EQ(write({"A", "EG", ""}, &Rs::rename), Code::EmptyKey);
    EXPECT_EQ(write({"A", "UG", "1"}, &Rs::rename), Code::NoParentRecord);
    EXPECT_EQ(write({}, &Rs::updateBlock), Code::NotNumeric);

    walls->readBlockOf({"A", "EG", "9"});
    // Succeeds although there is no room 9: a numbered line is at first changed in memory, and its
    // parent is checked when `updateBlock` writes it.
    walls->update();
    EXPECT_EQ(codeOf([&] { walls->updateBlock(); }), Code::NoParentRecord);
    EXPECT_EQ(everything(), before);
    expectMemoryMatchesFile();
}

TEST_P(Recordset, UpdatingAParentKeepsItsChildrenAndAnUnchangedOneWritesNothing) {
    buildings->setValue("Name", "Schule");
    buildings->update();
    // Deleting a building takes its rooms along, so an update must change the row in place and not
    // delete and insert it.
    EXPECT_EQ(db.stored("Raum").size(), 4);

    // The count must stay the same for a record and a block that equal what is stored.
    const int written = file().rowsWritten();
    buildings->update();
    walls->updateBlock();
    EXPECT_EQ(file().rowsWritten(), written);
}

TEST_P(Recordset, RenamingAParentCarriesItsChildren) {
    const RecordsetPtr clone = rooms->clone();
    clone->readBlockOf({"A", "EG"});
    clone->Last();
    // D moves the building behind C, to position 1; d changes nothing but the spelling; B brings
    // it back before C, to position 0.
    for (const QString name : {"D", "d", "B"}) {
        buildings->setValue(0, name);
        buildings->rename();
        EXPECT_EQ(buildings->text("Haus"), name);
        EXPECT_EQ(buildings->ActualPos(), name == "B" ? 0 : 1);
        EXPECT_THAT(db.stored("Wand"), testing::Contains(name + "|EG|1|2|Tür"));
        EXPECT_THAT(lines(clone), ElementsAre(name + "|EG|1|10", name + "|EG|2|20"));
        // The clone's block follows the new name and stays on its second room.
        EXPECT_EQ(clone->ActualPos(), 1);
        expectMemoryMatchesFile();
    }
    EXPECT_FALSE(rooms->readBlockOf({"A"}));
}

TEST_P(Recordset, UpdatingAKeyInAnotherCaseRespellsItsChildren) {
    // "a" finds the stored "A", so this is an update and not a new building, and the new spelling
    // must reach the walls too.
    buildings->setValue(0, "a");
    buildings->update();
    EXPECT_EQ(db.stored("Wand").first(), "a|EG|1|1|AW");
    expectMemoryMatchesFile();
}

TEST_P(Recordset, DeletingAParentTakesItsChildren) {
    const RecordsetPtr clone = rooms->clone();
    clone->readBlock(0);
    clone->Last();
    buildings->del();
    EXPECT_THAT(everything(), ElementsAre("C|Halle", "C|EG|6", "C|EG|1|40", "C|EG|1|1|IW"));
    // The clone stood on the last of four rooms. Three of them are gone with building A, so its
    // position falls from 3 to 0 with the same room.
    EXPECT_EQ(clone->ActualPos(), 0);
    EXPECT_THAT(lines(clone), ElementsAre("C|EG|1|40"));
    expectMemoryMatchesFile();

    // A new clone has no block yet, so there is nothing for it to delete.
    storeys->clone()->delBlock();
    EXPECT_EQ(everything().size(), 4) << "no block was read";
    storeys->readBlockOf({"C"});
    storeys->delBlock();
    EXPECT_THAT(everything(), ElementsAre("C|Halle"));
    expectMemoryMatchesFile();
}

TEST_P(Recordset, PastingCopiesTheWholeSubtreeAndReplacesWhatWasThere) {
    buildings->addLineToClipboard(0);
    for (const char* name : {"B", "C"}) {
        ASSERT_TRUE(buildings->copyFirstFromClipboard(*buildings));
        // Keeps the record as copied, with the source's key. `updateFromClipboard` gets it along
        // with the template, which by then carries the new key.
        const corelib::Values old = buildings->Template();
        buildings->setValue(0, name);
        // For B the building is new. For C its name, storey, room and wall give way to those of A.
        buildings->updateFromClipboard(*buildings, old);
        EXPECT_FALSE(buildings->copyNextFromClipboard(*buildings));
    }
    // Picks the lines of one building and strips its name, so that subtrees under different names
    // can be compared.
    const auto under = [&](const QString& building) {
        return everything().filter(building + '|').replaceInStrings(building + '|', "");
    };
    // One building, two storeys, three rooms and two walls.
    EXPECT_EQ(under("A").size(), 8);
    EXPECT_EQ(under("B"), under("A"));
    EXPECT_EQ(under("C"), under("A"));
    expectMemoryMatchesFile();
    // The clipboard holds a building's line, which the rooms cannot take.
    EXPECT_EQ(codeOf([&] { rooms->copyFirstFromClipboard(*buildings); }), Code::ReadClipboard);
}

TEST_P(Recordset, NumericLinesReachTheFileWithTheirBlock) {
    walls->readBlockOf({"A", "EG", "1"});
    walls->setTemplate({"A", "EG", "1", 3, "AF"});
    // Changes the block in memory; the file still has its three walls until `updateBlock`.
    walls->update();
    EXPECT_EQ(db.stored("Wand").size(), 3);

    walls->setValue("Nr", 0);
    // Number 3 becomes 0 and sorts to the front, giving 0, 1, 2. Renaming it to 2 is then refused,
    // since that number is taken.
    walls->rename();
    EXPECT_EQ(walls->ActualPos(), 0);
    walls->setValue("Nr", 2);
    EXPECT_EQ(codeOf([&] { walls->rename(); }), Code::Rename);
    // Position 1 is now wall 1, so walls 0 and 2 are left to be written.
    walls->goToPos(1);
    walls->del();
    walls->updateBlock();
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|EG|1|0|AF", "A|EG|1|2|Tür", "C|EG|1|1|IW"));

    // With the number given as well, the block is that single line, and deleting it must leave
    // wall 0 of the same room in the file.
    ASSERT_TRUE(walls->readBlockOf({"A", "EG", "1", 2}));
    EXPECT_EQ(walls->BlockSize(), 1);
    walls->delBlock();
    walls->readBlock(0);
    walls->Last();
    walls->del();
    walls->updateBlock();
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|EG|1|0|AF"));
    expectMemoryMatchesFile();
}

TEST_P(Recordset, ARollbackLeavesBlocksAsTheFileHasThem) {
    rooms->readBlockOf({"A"});
    rooms->Last();
    corehub::Transaction outer(*db.connection);
    buildings->setValue("Name", "bleibt");
    buildings->update();
    {
        // Never committed, so it is rolled back at the end of this scope. The room added in it
        // leaves the block, which returns to 3 rooms, while the outer change of the name survives.
        const corehub::Transaction inner(*db.connection);
        rooms->setValue("Raum", "2");
        rooms->update();
    }
    outer.commit();
    EXPECT_EQ(rooms->BlockSize(), 3);
    EXPECT_EQ(db.stored("Haus").first(), "A|bleibt");
    expectMemoryMatchesFile();
}

TEST_P(Recordset, AReadOnlyFileOrAFullDiskIsAnErrorAndTheCacheStillMatches) {
    const QStringList before = everything();
    // From here on SQLite refuses writes on this connection but still reads.
    file().execute("PRAGMA query_only = ON");
    // No error, because an unchanged record is not written at all.
    buildings->update();
    const corelib::Values building = buildings->Template();
    buildings->setValue("Name", "neu");
    // What was being done comes first, the file's own reason after it, under the operation's code.
    EXPECT_EQ(codeOf([&] { buildings->update(); }), GetParam() ? Code::WriteObject : Code::Update);
    // The same update again must fail again. Had the refused name stayed in the cache as if
    // stored, the record would count as unchanged and nothing would be reported.
    EXPECT_THAT(errorOf([&] { buildings->update(); }).description(),
                AllOf(HasText("DbTempError: couldn't update binary record: "), HasText("schreibgeschützt")));
    buildings->setTemplate({"X", "neu"});
    EXPECT_THAT(errorOf([&] { buildings->append(); }).description(),
                HasText("DbTempError: couldn't add binary record: "));
    // Goes back to the stored building first, so that the rename starts from an existing record
    // and not from X.
    buildings->setTemplate(building);
    buildings->setValue(0, "Z");
    EXPECT_EQ(codeOf([&] { buildings->rename(); }), Code::Rename);
    EXPECT_THAT(errorOf([&] { buildings->rename(); }).description(),
                AllOf(HasText("DbTempError: couldn't update binary record: "), HasText("schreibgeschützt")));
    buildings->setTemplate(building);
    walls->setValue("Art", "neu");
    // `updateBlock` takes in the change to the current line even though `update` was not called
    // for it.
    EXPECT_EQ(codeOf([&] { walls->updateBlock(); }), Code::WriteBlock);
    EXPECT_THAT(errorOf([&] { walls->updateBlock(); }).description(), HasText("couldn't update binary record: "));
    expectMemoryMatchesFile();

    // SQLite does not set the limit below the present size, so the file can no longer grow, and a
    // name of 100,000 characters finds no room.
    file().execute("PRAGMA query_only = OFF; PRAGMA max_page_count = 1");
    errorOf([&] {
        // The refused update is caught inside, between two deletions that succeed; the error
        // thrown at the end must undo those as well.
        db.connection->transact([&] {
            rooms->del();
            buildings->setValue("Name", QString(100'000, 'x'));
            EXPECT_THAT(errorOf([&] { buildings->update(); }).description(),
                        AllOf(HasText("couldn't update binary record: "), HasText("voll")));
            storeys->del();
            throw core::Error("given up");
        });
    });
    EXPECT_EQ(everything(), before);
    expectMemoryMatchesFile();
    // A new row is begun, and refused only as it is written.
    buildings->setTemplate({"Y", QString(100'000, 'y')});
    EXPECT_THAT(errorOf([&] { buildings->append(); }).description(),
                AllOf(HasText("DbTempError: couldn't update binary record: "), HasText("voll")));
    EXPECT_EQ(everything(), before);
    expectMemoryMatchesFile();
}

TEST_P(Recordset, BookmarksAndGuardsReturnToBlockAndPosition) {
    rooms->readBlockOf({"A", "EG"});
    rooms->Last();
    db.connection->saveIterPos();
    {
        // Returns to the block and the position when the scope ends, here to the second room with
        // area 20.
        const corelib::KeepPosition keep(*rooms);
        rooms->readBlock(0);
    }
    EXPECT_EQ(rooms->real("Flaeche"), 20);
    rooms->readBlockOf({"C"});
    // Restores the block as well as the position: two rooms, standing on the second, although
    // another block was read since.
    EXPECT_TRUE(db.connection->loadIterPos());
    EXPECT_EQ(std::pair(rooms->BlockSize(), rooms->ActualPos()), std::pair(2, 1));

    corelib::ZqBookMark mark;
    rooms->saveIterPos(mark);
    // A bookmark belongs to the table it was taken from.
    EXPECT_EQ(errorOf([&] { walls->loadIterPos(mark); }).description(),
              "loadIterPos in 'wand' with BookMark from 'raum'");
}

TEST_P(Recordset, KeyHelpersReadChainsAndCopyBlocks) {
    buildings->Last();
    // Reads each table below the current record of the one before it: C leads to C, EG, then to
    // room 1 and its one wall.
    corelib::ReadZqRsMembers({buildings.get(), storeys.get(), rooms.get(), walls.get()});
    EXPECT_THAT(lines(walls), ElementsAre("C|EG|1|1|IW"));
    // Compares without regard to case and padding. Fewer keys than the table has may be given, as
    // the next line does.
    EXPECT_TRUE(corelib::IsZqRsValuesEqual(*walls, {"c", "EG ", "1", 1}));
    EXPECT_FALSE(corelib::IsZqRsValuesEqual(*walls, {"c", "OG"}));

    corelib::MakeZqRsEmpty(*rooms, true, true);
    // The emptied recordset still has the keys C and EG in its template, and these equal the ones
    // given here.
    corelib::SetZqRsKeys(*rooms, {"c  ", "EG "}, {.bTestEqualKeys = true});
    EXPECT_TRUE(rooms->isEmpty()) << "the keys were the same, so nothing is read";
    // One key is given where `iMaxCountKeys` says two: the call returns false and tells the user,
    // without throwing.
    EXPECT_FALSE(corelib::SetZqRsKeys(*rooms, {"C"}, {.iMaxCountKeys = 2}));
    EXPECT_THAT(testing_support::ui().shown(), HasText("CZQGlobalFunctions->SetZqRsKeys: Der im Parameter"));

    House other(GetParam(), "Other.zq3");
    other.walls->delBlock();
    walls->readBlock(0);
    // The other house has the same rooms, so the copied walls find their parents there.
    EXPECT_TRUE(corelib::CopyZqRsValues(*other.walls, *walls, true));
    EXPECT_EQ(other.db.stored("Wand"), db.stored("Wand"));
}

class CachedRecords : public testing::Test, public House {
protected:
    CachedRecords() : House(true) {}
    // The house has bound these classes already; binding again gives access to the objects the
    // recordsets work with.
    Room& room = db.connection->bind<Room>();
    Wall& wall = db.connection->bind<Wall>();
};

TEST_F(CachedRecords, ABlockIsReadFromTheFileOnce) {
    room.clearCache();
    room.Haus = "A";
    room.readBlock(1);
    // A block found empty is remembered too, which is why X, EG below needs no query.
    EXPECT_FALSE(rooms->readBlockOf({"X"}));

    const auto queries = file().queriesRun();
    EXPECT_FALSE(rooms->readBlockOf({"X", "EG"}));
    // The rooms of A were read with one key, and the narrower block a, EG is taken from them: 10 +
    // 20 = 30.
    room.Haus = "a";
    double area = 0;
    for (bool more = room.readBlock(2); more; more = ++room)
        area += room.Flaeche;
    EXPECT_EQ(area, 30);
    EXPECT_EQ(file().queriesRun(), queries);
}

TEST_F(CachedRecords, KeysThatTheFileSortsOtherwiseAreStillFound) {
    // The file orders text by its UTF-8 bytes, records by UTF-16 units: beyond U+FFFF the two differ.
    const QString wide = QString::fromUtf8("\uFF21");
    const QString beyond = QString::fromUtf8("\U0001F600");
    db.add("Raum", {{"A", "EG", wide, 1}, {"A", "EG", beyond, 2}});
    room.clearCache();
    rooms->readBlockOf({"A", "EG"});
    // U+1F600 starts with D83D in UTF-16 and so sorts before U+FF21 in memory. In UTF-8 it starts
    // with F0 and sorts after EF, as the file has it.
    EXPECT_THAT(lines(rooms), ElementsAre("A|EG|1|10", "A|EG|2|20", "A|EG|" + beyond + "|2", "A|EG|" + wide + "|1"));
    for (const QString& key : {wide, beyond, QString("2")}) {
        room.Raum = key;
        EXPECT_TRUE(room.goTo()) << key.toStdString();
        // The key is padded to three UTF-16 units. U+1F600 takes two of them, so one blank is cut
        // off here.
        EXPECT_EQ(room.Raum.trimmed(), key);
    }
}

TEST_F(CachedRecords, ABlockThatFailedToLoadIsNotTakenForEmpty) {
    room.clearCache();
    // Makes the read fail although the rooms still exist. Were the failure remembered as an empty
    // block, the last read would return false without asking the file.
    file().execute("ALTER TABLE raum RENAME TO away");
    EXPECT_EQ(codeOf([&] { room.readBlock(0); }), Code::ReadBlock);
    file().execute("ALTER TABLE away RENAME TO raum");
    EXPECT_TRUE(room.readBlock(0));
}

TEST_F(CachedRecords, ClonesSeeNewRecordsAndKeepTheirPlace) {
    const RecordsetPtr clone = rooms->clone();
    clone->readBlockOf({"A", "OG"});
    for (const char* storey : {"EG", "OG"}) {
        room.Stock = storey;
        room.Raum = "0";
        // The room in EG lies outside the clone's block. The one in OG sorts before the clone's
        // current room, so its position goes from 0 to 1 to stay on the same record.
        room.append();
    }
    EXPECT_THAT(lines(clone), ElementsAre("A|OG|0|30", "A|OG|1|30"));
    EXPECT_EQ(clone->ActualPos(), 1);

    room.Raum = "1";
    const int position = rooms->ActualPos();
    // `cached()` finds the record for the keys now in the object, the very one the clone stands
    // on, without moving `rooms`.
    EXPECT_EQ(room.cached(), clone->goToCacheCurPos());
    EXPECT_EQ(rooms->ActualPos(), position);
    // A copy of a record object belongs to no recordset and cannot write.
    EXPECT_EQ(errorOf([&] { Room(room).update(); }).number(), core::errc::objectNotSet);
}

TEST_F(CachedRecords, LinesChangedInPlaceOrWithoutReadingTheirRowLoseNoOthers) {
    wall.first();
    // Changed directly in the block, without `update`; `updateBlock` must notice it.
    wall.at(1).Art = "AT";
    wall.updateBlock();
    wall.clearCache();
    wall.Nr = 5;
    // The cache is empty, so the other walls of the room are not in memory when wall 5 is added.
    // They must be fetched before the block is written, or they would be lost.
    wall.update();
    wall.readBlock(0);
    wall.updateBlock();
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|EG|1|1|AW", "A|EG|1|2|AT", "A|EG|1|5|AW", "C|EG|1|1|IW"));
}

TEST_F(CachedRecords, ImportSkipsDuplicatesBlankKeysAndOrphans) {
    // Two lines are taken, room 7 and A, OG, 5, which makes six rooms. The existing C, EG, 1 keeps
    // its area 40, and the empty line, the blank key and the unknown building X are passed over.
    rooms->readAsc(textFile(R"("C  " "EG " "7  " 7.5

                               "C  " "EG " "1  " 1
                               "C  " "EG " "   " 2
                               "X  " "EG " "1  " 3
                               "A  " "OG " "5  " 5)"),
                   false);
    EXPECT_THAT(db.stored("Raum"), testing::AllOf(testing::SizeIs(6), testing::Contains("C|EG|1|40")));
    // The log names the duplicate alone, not the blank key or the line without a parent.
    EXPECT_EQ(core::readFile(rooms->ErrLogPath()), "Raum:\r\n'C  ', 'EG ', '1  '\r\n");

    // Room 7 exists only since the import above. Its wall 1 comes twice, and the first line wins.
    walls->readAsc(textFile(R"("X  " "EG " "1  " 1 "AW "
                               "C  " "EG " "1  " 2 "AF "
                               "C  " "EG " "7  " 1 "AW "
                               "C  " "EG " "7  " 1 "IW ")"),
                   false);
    EXPECT_THAT(db.stored("Wand").mid(2), ElementsAre("C|EG|1|1|IW", "C|EG|1|2|AF", "C|EG|7|1|AW"));

    // The storeys have no record object: their lines are read by the table's own columns.
    storeys->readAsc(textFile(R"("C  " "DG " 2.5
                                 "C  " "KG " -2.25)"),
                     false);
    EXPECT_THAT(db.stored("Stock"), testing::IsSupersetOf({"C|DG|2.5", "C|KG|-2.25"}));
    expectMemoryMatchesFile();
}

TEST_F(CachedRecords, AFailedImportLeavesNothingBehind) {
    const QStringList before = everything();
    const QString path = textFile("\"C  \" \"EG \" \"7  \" 7.5\n\"C  \" \"EG \" \"8  \" \"acht\"\n");
    // Lines count from 1 and fields from 0, so 2/3 is the area in the second line. The valid first
    // line must not stay behind.
    EXPECT_EQ(errorOf([&] { rooms->readAsc(path, false); }).description(),
              "MbError: Wrong field format in DB-table: Raum, line/pos: 2/3");
    file().execute("PRAGMA query_only = ON");
    EXPECT_EQ(codeOf([&] { walls->readAsc(textFile(R"("C  " "EG " "1  " 2 "AF ")"), false); }), Code::Import);
    // A new row the file refuses says so before the file's reason, into an emptied table or not.
    for (const bool cleared : {true, false})
        EXPECT_THAT(errorOf([&] { rooms->readAsc(textFile(R"("C  " "EG " "7  " 7.5)"), cleared); }).description(),
                    AllOf(HasText("DbTempError: couldn't add binary record: "), HasText("schreibgeschützt")))
            << cleared;
    EXPECT_EQ(codeOf([&] { rooms->readAsc(tempPath("missing"), false); }), Code::OpenPath);
    // `textFile` has overwritten this path since, but it still holds a room's line, whose quoted
    // third key stands where a storey has its height.
    EXPECT_EQ(codeOf([&] { storeys->readAsc(path, false); }), Code::Import) << "a room's line is no storey";
    EXPECT_EQ(everything(), before);
    expectMemoryMatchesFile();
}

TEST(TextImport, ATableWithoutRecordObjectReadsItsLinesBeforeAnyOtherUse) {
    TestDatabase db({{"Messung",
                      {text("Ort", 3), int16("Lfd")},
                      {date("Tag"), flag("Gut"), single("Wert"), longText("Notiz"), binary("Roh")}}});
    // Long text and bytes are preceded by their length: 4 for "warm", and 3 for the six hex
    // digits. The import is the first use of the table, so its columns have to be known without an
    // earlier read.
    db.table("Messung")->readAsc(House::textFile("\"EG \" 1 45413.5 1 21.5 4\t\"warm\" 3\t\"0a0bff\"\n"
                                                 "\"EG \" 2 45414 0 -3 0\t\"\" 0\t\"\"\n"),
                                 false);
    const RecordsetPtr readings = db.table("Messung")->clone();
    ASSERT_TRUE(readings->readBlock(0) && readings->BlockSize() == 2);
    using core::Date;
    EXPECT_EQ(readings->Template(), (corelib::Values{"EG ", std::int16_t(1), Date{45413.5}, true, 21.5f, "warm",
                                                     QByteArray::fromHex("0a0bff")}));
    ASSERT_TRUE(readings->Next());
    // With length 0, the note comes back as an empty string but the bytes as an empty variant.
    EXPECT_EQ(readings->Template(),
              (corelib::Values{"EG ", std::int16_t(2), Date{45414}, false, -3.0f, QString(), core::Variant()}));
}

}  // namespace
}  // namespace house
