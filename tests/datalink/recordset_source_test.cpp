// Data sources over real tables.
#include "datalink/source/datasource.h"
#include "support/database.h"

namespace datalink {
namespace {

using namespace corehub::columns;
using testing::ElementsAre;
using testing_support::HasText;
using testing_support::ui;

// Three walls keyed by Name, bound to a source with two columns. fDicke is stored in millimetres
// and shown in metres, so 300 in the table reads as 0,30. The members are built in the order
// declared, so the database exists before the constructor body fills and binds it.
class Walls : public testing::Test {
protected:
    Walls() {
        walls = db.add("Wand", {{"B", 300.0, 1}, {"D", 100.0, 0}, {"F", 200.0, 0}});
        source.SetDSZqRecordset(walls);
    }

    // Reads through the source, so the lines follow its current sort order, whereas db.stored
    // lists the records by key.
    QStringList shownRows() {
        QStringList lines;
        for (int row = 0; row < source.GetCountRows(); ++row) {
            const RowValues values = source.GetRowValues(row);
            lines << values.at(0).toString() + ' ' + values.at(1).toString();
        }
        return lines;
    }

    // Preis has the same key as Wand but stays unbound until the join test needs it.
    testing_support::TestDatabase db{
        {{.name = "Wand", .keys = {text("Name", 4)}, .data = {single("fDicke"), int32("eFlag")}},
         {.name = "Preis", .keys = {text("Name", 4)}, .data = {single("fPreis")}}}};
    RecordsetPtr walls;
    CZQCMDatasource source{
        {{.field = "Name", .type = TypA}, {.field = "fDicke", .unit = {Unit::Length2, ul2_m}, .decimals = 2}}};
};

// The write to row 1 also makes it the current row, which is why ValueColRow without a row then
// reads 1,50. The three refusals are an empty number, a row past the end and a text that is no
// number. In the last one the valid name "A" must not be stored either, so B keeps its key.
TEST_F(Walls, AWriteReachesTheFileAndAFailedOneLeavesItAlone) {
    EXPECT_TRUE(source.setValueColRow("fDicke", 1, "1.5"));
    EXPECT_EQ(source.ValueColRow("fDicke").toString(), "1,50");

    EXPECT_FALSE(source.setValueColRow("fDicke", 1, ""));
    EXPECT_FALSE(source.setValueColRow("fDicke", 3, "9"));
    EXPECT_EQ(source.SetRowValues(0, {"A", "dick"}, false), noRow);
    EXPECT_EQ(ui().errors.size(), 3U);
    EXPECT_THAT(db.stored("Wand"), ElementsAre("B|300|1", "D|1500|0", "F|200|0"));
}

// D is already taken, so the rename fails. If the refused name stayed pending in the record, the
// following write to the current row would carry it along; instead 0,4 m lands as 400 in B.
TEST_F(Walls, ARefusedKeyDoesNotLeakIntoTheNextWrite) {
    EXPECT_FALSE(source.setValueColRow("Name", 0, "D"));
    EXPECT_TRUE(source.setValueColRow("fDicke", currentRow, "0,4"));
    EXPECT_THAT(db.stored("Wand"), ElementsAre("B|400|1", "D|100|0", "F|200|0"));
}

// The order is set once by Sort, and later edits do not sort again: the new A goes to the end as
// row 3 although it is the thinnest. Shown rows 0 and 1 are D and F, so these are the records
// renamed to Z and AA.
TEST_F(Walls, EditsInASortedListHitTheRightRecord) {
    source.Sort("fDicke");
    EXPECT_THAT(shownRows(), ElementsAre("D 0,10", "F 0,20", "B 0,30"));

    EXPECT_EQ(source.SetRowValues(noRow, {"A", "0,05"}, true), 3);
    EXPECT_EQ(source.SetRowValues(0, {"Z"}, false), 0);
    EXPECT_TRUE(source.setValueColRow("Name", 1, "AA"));
    EXPECT_THAT(shownRows(), ElementsAre("Z 0,10", "AA 0,20", "B 0,30", "A 0,05"));

    // Row 2 is where B already stands, so its thickness is updated there.
    EXPECT_EQ(source.SetRowValues(noRow, {"B", "0,35"}, true), 2) << "the key is in use, so no row is added";
    EXPECT_TRUE(source.DeleteRow(1));
    EXPECT_THAT(shownRows(), ElementsAre("Z 0,10", "B 0,35", "A 0,05"));
    // GetRowOfKeyValue answers with a row of the table and ignores case; RowToSortRow turns that
    // into the row shown.
    EXPECT_EQ(source.RowToSortRow(source.GetRowOfKeyValue(0, "a")), 2);
    EXPECT_EQ(source.GetRowOfKeyValue(0, "Q"), noRow);
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|50|1", "B|350|1", "Z|100|0"));
    EXPECT_EQ(ui().shown(), "");
}

// Each column owns the bit of its mask. B starts with 1, setting both flags gives 1+2+4 = 7, and
// clearing the first leaves 5. Bit 1 belongs to neither column and has to survive.
TEST_F(Walls, FlagsShareOneField) {
    source.SetColumns({{.field = "eFlag", .type = TypBF}, {.field = "eFlag", .type = TypBF}});
    source.SetDSZqRecordset(walls);
    source.SetEnumBitFieldMask(0, 2);
    source.SetEnumBitFieldMask(1, 4);
    source.SetRowValues(0, {true, true}, false);
    source.setValueColRow(0, 0, false);
    EXPECT_THAT(source.GetRowValues(0), ElementsAre(false, true));
    EXPECT_EQ(db.stored("Wand").front(), "B|300|5");
}

// The walls decide which rows exist, and a wall without a price shows 0. Writing a price creates
// the missing Preis record under the wall's key, while D, never written, gets none.
TEST_F(Walls, ASecondTableIsJoinedByKey) {
    source.SetColumns({{.type = TypA}, {.decimals = 1}});
    source.SetDSZqRecordset(1, db.add("Preis", {{"F", 7.0}}), "fPreis");
    source.SetDSZqRecordset(0, walls, "Name");
    EXPECT_THAT(shownRows(), ElementsAre("B 0", "D 0", "F 7,0"));

    source.SetRowValues(0, {{}, "3"}, false);
    source.SetRowValues(noRow, {"C", "4"}, true);
    EXPECT_THAT(db.stored("Preis"), ElementsAre("B|3", "C|4", "F|7"));
    EXPECT_EQ(ui().shown(), "");

    // Sorting is refused once the columns come from more than one table.
    source.Sort(0);
    EXPECT_THAT(ui().shown(), HasText("ZqRecordset verbunden sind."));
}

// One known and one unknown name are given; the known one must not be bound on its own, so the
// first row still shows its thickness.
TEST_F(Walls, AnUnknownFieldLeavesTheBindingAsItWas) {
    source.SetDSZqRecordset(walls, {"eFlag", "fHoehe"});
    EXPECT_THAT(ui().shown(), HasText("Keine VarPos für das Feld fHoehe \r\nin der Tabelle Wand gefunden!"));
    EXPECT_EQ(shownRows().front(), "B 0,30");
}

}  // namespace
}  // namespace datalink
