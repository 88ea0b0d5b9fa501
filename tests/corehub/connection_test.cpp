/*
 * Tests the database connection and its container against real files: sharing and closing,
 * refusing unusable files, versions, table definitions, conversion, relations, catalogue lookup,
 * compaction and repair. The fixture opens one house database whose tables depend on each other
 * from Haus through Stock and Raum to Wand. Several tests take a snapshot with everything(),
 * provoke a failure or a reversible change and compare again. Compaction requires the shared
 * connection to be closed first.
 */
#include "corehub/database/connection_events.h"
#include "corelib/project/environment.h"
#include "house.h"
#include "platform/core/paths.h"
#include "support/environment.h"

namespace house {
namespace {

using corehub::ZqTableAge;

// House supplies the open database and its recordsets, such as rooms and walls. The reference is
// for use while db.connection is open; tests that close it go on through the container or a new
// connection.
class Connection : public testing::Test, public House {
protected:
    corehub::CZqConnection& connection = *db.connection;
};

TEST_F(Connection, IsSharedUntilItsLastUserGivesItBack) {
    QStringList announced;
    // Serves as context object of the Qt connection. It is declared after announced and so
    // destroyed before it, which cuts the connection while the list still exists.
    QObject listener;
    QObject::connect(&corehub::connectionEvents(), &corehub::ConnectionEvents::tableClosing, &listener,
                     [&](corelib::IZqRecordset* table) { announced << table->TblName(); });
    {
        // Blanks around the path and upper case must not lead to a second connection. The table
        // name is treated alike, so " RAUM " returns the very recordset the fixture holds.
        const corehub::ConnectionLease second(db.container, ' ' + db.path.toUpper() + ' ');
        EXPECT_EQ(second->getTable(" RAUM "), rooms);
    }
    // The lease has ended with its block, but the fixture is still a user, so the file stays open.
    EXPECT_TRUE(corehub::isDatabaseInUse(db.path));

    db.container.closeZqConnection(db.connection);
    // Tables close from the bottom up, children before the parents they depend on.
    EXPECT_THAT(announced, ElementsAre("Wand", "Raum", "Stock", "Haus"));
    EXPECT_FALSE(corehub::isDatabaseInUse(db.path));
    // Recordsets handed out earlier outlive the connection and must answer with an error code.
    EXPECT_EQ(codeOf([&] { rooms->readBlock(0); }), Code::ConnectionClosed);
    EXPECT_EQ(codeOf([&] { walls->update(); }), Code::ConnectionClosed);
    EXPECT_EQ(errorOf([&] { db.container.closeZqConnection(db.connection); }).number(), 3);
}

TEST_F(Connection, RefusesMissingAndForeignFiles) {
    // The explicit length is needed because the text starts with a zero byte, where a C string
    // would end: 4 leading bytes and 15 letters make 19.
    core::writeFile(tempPath("jet.zq3"), QByteArray("\0\1\0\0Standard Jet DB", 19) + QByteArray(4000, '\0'));
    core::writeFile(tempPath("text.zq3"), QByteArray(200, 'x'));
    core::writeFile(tempPath("empty.zq3"), "");
    for (const auto& [name, reason] : {std::pair("none.zq3", "nicht gefunden"),
                                       {"jet.zq3", "Access-Datenbank"},
                                       {"text.zq3", "keine Datenbank"},
                                       {"empty.zq3", "keine Datenbank"}}) {
        const core::Error error = errorOf([&] { db.container.getZqProjectConnection(tempPath(name)); });
        EXPECT_EQ(error.number(), 3);
        EXPECT_THAT(error.description(), HasText(reason));
    }
    // SQLite creates a missing file by default when opening it; a refused path must leave nothing
    // behind.
    EXPECT_FALSE(core::fileExists(tempPath("none.zq3")));
}

TEST_F(Connection, AChildTableNeedsItsParentFirst) {
    // A connection opened this way has no tables loaded yet, so Haus is unknown to it. Passing
    // false as second argument, as the next test does, allows a child without its parent.
    EXPECT_EQ(errorOf([&] { corehub::CZqDbContainer::openConnection(db.path)->getTable("Stock"); }).description(),
              "parent table: 'haus' for table: 'stock' not found");
    EXPECT_EQ(codeOf([&] { connection.getTable("x\"; DROP TABLE haus"); }), Code::NoDataTable);
}

TEST_F(Connection, AFileThatLacksATableOrHoldsItInAnotherFormIsRefusedByNameAndCause) {
    store::Database& file = connection.database();
    // With foreign keys on, SQLite deletes the rows of a table before dropping it, which would
    // involve the storeys that refer to Haus. They are read at the end of this test.
    file.execute("PRAGMA foreign_keys = OFF");
    file.execute("DROP TABLE Haus");
    file.execute("ALTER TABLE Raum RENAME TO Raum_alt");
    file.execute("CREATE TABLE Raum (Haus TEXT, Stock TEXT, Raum TEXT)");
    file.execute("PRAGMA foreign_keys = ON");
    db.container.closeZqConnection(db.connection);

    const corehub::ConnectionPtr reopened = corehub::CZqDbContainer::openConnection(db.path);
    for (const auto& [table, cause] :
         {std::pair("Haus", "Ihr fehlt die Tabelle 'haus'."), {"Raum", "Ihre Tabelle 'raum' ist nicht so aufgebaut"}}) {
        const core::Error error = errorOf([&] { reopened->getTable(table, false); });
        // Error numbers are shifted by objectBase, so it is taken off before comparing with Code.
        EXPECT_EQ(static_cast<Code>(error.number() - core::errc::objectBase), Code::NoDataTable) << table;
        // Told as a plain message, not as a fault of the program.
        EXPECT_THROW(reopened->getTable(table, false), core::Refusal) << table;
        EXPECT_THAT(error.description(), HasText("Die Datei 'Haus_RB.zq3'")) << table;
        EXPECT_THAT(error.description(), HasText(cause));
    }
    // The tables that are there still read whole.
    const RecordsetPtr storeys = reopened->getTable("Stock", false);
    storeys->readBlock(0);
    EXPECT_THAT(lines(storeys), ElementsAre("A|EG|2.5", "A|OG|2.75", "C|EG|6"));
}

TEST_F(Connection, KeepsVersionsAndDoesNotHideAFailureToReadThem) {
    EXPECT_EQ(connection.getTableVersion("neu'"), 0);
    // A name without a stored version reports 0, yet its age is Correct when 100 is expected and
    // Older when 103 is. The apostrophe checks that names survive quoting.
    EXPECT_EQ(connection.getTableAge(" Neu' ", 103), ZqTableAge::Older);
    EXPECT_EQ(connection.getTableAge("neu'", 100), ZqTableAge::Correct);
    connection.setConnectionVersion(102);
    // The age describes the stored side: 102 in the file against 101 expected is Newer.
    EXPECT_EQ(connection.getConnectionAge(101), ZqTableAge::Newer);
    connection.setDatabaseSize(5'000'000);
    EXPECT_EQ(connection.getDatabaseSize(), 5'000'000);

    // The table exists but cannot be read, which must raise an error. A table that is missing
    // altogether is created again and gives version 0.
    file().execute("ALTER TABLE zqversions DROP COLUMN Version");
    errorOf([&] { connection.getConnectionVersion(); });
    file().execute("DROP TABLE zqversions");
    EXPECT_EQ(connection.getConnectionVersion(), 0);
    EXPECT_TRUE(connection.hasTable("zqversions"));
}

TEST_F(Connection, RefusesFaultyDefinitionsWithoutATrace) {
    // Column names are compared with case, so HAUS does not match the parent's Haus. The final
    // true demands at least two keys with an Integer last; int16 does not count as one.
    const std::pair<corehub::TableDef, const char*> cases[] = {
        {{" ", {int32("a")}}, "no tablename"},
        {{"x"}, "no key data for: 'x'"},
        {{"x", {binary("a")}}, "unknown key type"},
        {{"x", {int32("a"), int16("b")}, {}, {}, true}, "last key of: 'x' is not Integer"},
        {{"x", {int32("a")}, {}, {}, true}, "at least 2 keys"},
        {{"x", {text("HAUS", 3)}, {}, "Haus"}, "column: 0 off the tables: 'x' and 'haus' have not the same name"},
        {{"x", {text("Haus", 3)}, {}, "Stock"}, "count off or mores keys"},
        {{QString(29, 'x'), {int32("a")}}, "too long"}};
    for (const auto& [table, reason] : cases) {
        EXPECT_THAT(errorOf([&] { connection.addTable(table); }).description(), HasText(reason));
        EXPECT_FALSE(connection.hasTable(table.name + "_t"));
    }
}

TEST_F(Connection, ConversionAddsColumnsToEveryRecordOrChangesNothing) {
    const QStringList before = everything();
    // Neu alone would be valid, but Flaeche already exists. The failure of the second column has
    // to undo the first.
    errorOf([&] { connection.convertTable("Raum", 101, {{real("Neu")}, {real("Flaeche")}}); });
    for (const auto& [table, number] : {std::pair("Raum", corehub::ZqConnectionErrorUnknownFieldType),
                                        {"Fehlt", corehub::ZqConnectionErrorOpenToConvert}})
        EXPECT_EQ(errorOf([&] {
                      connection.convertTable(table, 101, {{real("Neu")}, {text("Art", 0)}});
                  }).number(),
                  number)
            << table;
    EXPECT_EQ(connection.getTableVersion("Raum"), 100);
    EXPECT_EQ(connection.getTableVersion("Fehlt"), 0);
    EXPECT_EQ(everything(), before);

    // The value beside a column fills the records already there: C|EG|1|40 becomes
    // C|EG|1|40|-|2.5.
    connection.convertTable("Raum", 101, {{text("Art", 20), "-"}, {real("Hoehe"), 2.5}});
    connection.convertTable("Wand", 101, {{longText("Notiz"), "alt"}});
    EXPECT_EQ(connection.getTableVersion("Raum"), 101);
    EXPECT_EQ(db.stored("Raum").last(), "C|EG|1|40|-|2.5");
    EXPECT_THAT(db.stored("Wand"), ElementsAre("A|EG|1|1|AW|alt", "A|EG|1|2|Tür|alt", "C|EG|1|1|IW|alt"));
    EXPECT_EQ(lines(rooms), db.stored("Raum")) << "a recordset handed out before follows";
}

TEST_F(Connection, ChangingARelationKeepsTheGrandchildren) {
    const QStringList before = everything();
    // Inside a transaction the change is refused; the same call succeeds outside it. A repeat then
    // fails, as the relation is gone.
    errorOf([&] { connection.transact([&] { connection.delChild("Haus", "Stock"); }); });
    connection.delChild("Haus", "Stock");
    EXPECT_EQ(errorOf([&] { connection.delChild("Haus", "Stock"); }).number(), corehub::ZqConnectionErrorDelChild);

    // Without the relation a storey of the unknown house X can be stored. It blocks setChild until
    // it is deleted.
    db.add("Stock", {{"X", "EG"}})->Last();
    errorOf([&] { connection.setChild("Haus", "Stock"); });
    storeys->del();
    connection.setChild("Haus", "Stock");
    EXPECT_EQ(everything(), before);

    buildings->readBlock(0);
    // Deleting the houses empties the tables below as well, so the restored relation cascades
    // again.
    buildings->delBlock();
    EXPECT_THAT(everything(), IsEmpty());
}

TEST_F(Connection, ClearingKeepsStructureAndVersions) {
    db.container.ClearAllTables(db.path);
    EXPECT_THAT(everything(), IsEmpty());
    // The recordset handed out before sees the cleared table too.
    EXPECT_TRUE(rooms->isEmpty());
    EXPECT_EQ(connection.getTableVersion("Raum"), 100);
}

TEST_F(Connection, FindsTheCatalogueByTheStoredType) {
    corelib::createDefaultEnvironment();
    EXPECT_EQ(db.container.catalogPath(db.path, "PR", "Alt"), corelib::ZqPaths().CatalogPath() + "/Alt/Katalog_PR.zq3");
    // The last field is the type. Type 0 leads to the general catalogue folder and its subfolder
    // Alt, type 1 to the project's own folder, where Alt plays no part, and 7 is refused.
    EXPECT_THAT(db.stored("Beschreibung"), ElementsAre("1||0"));
    db.add("Beschreibung", {{1, "", 1}});
    EXPECT_EQ(db.container.catalogPath(db.path, "PR", "Alt"), tempPath("Haus.zq3/Katalog/Katalog_PR.zq3"));
    db.add("Beschreibung", {{1, "", 7}});
    EXPECT_EQ(errorOf([&] { db.container.getZqCatalogConnection(db.path, "PR"); }).number(), 6);
}

TEST_F(Connection, CompactionAndRepairKeepNameAndRecords) {
    // SQLite keeps the pages of a deleted record in the file, so only compaction can bring the
    // size below 200,000 bytes.
    db.add("Haus", {{"X", QString(200'000, 'x')}})->Last();
    buildings->del();
    const QStringList before = everything();
    EXPECT_THAT(errorOf([&] { db.container.compactZqProjectConnection(db.path); }).description(), HasText("verwendet"));

    db.container.closeZqConnection(db.connection);
    // The lower-case path must reach the same file without renaming it; the listing at the end
    // still expects Haus_RB.zq3.
    db.container.compactZqProjectConnection(db.path.toLower());
    EXPECT_LT(QFileInfo(db.path).size(), 200'000);
    corehub::repairDatabase(db.path);
    EXPECT_EQ(everything(), before);

    QByteArray damaged = core::readFile(db.path);
    // Only the end is overwritten. The header at the start stays intact, so the file still passes
    // as a database and the damage shows in its content.
    damaged.replace(damaged.size() - 4096, 4096, QByteArray(4096, '\x55'));
    core::writeFile(db.path, damaged);
    EXPECT_THAT(errorOf([&] { corehub::repairDatabase(db.path); }).description(), HasText("beschädigt"));
    // A failed repair leaves the file as it was, byte for byte. The listing after it includes
    // hidden entries, so a forgotten working copy would show up.
    EXPECT_TRUE(core::readFile(db.path) == damaged);
    EXPECT_THAT(QFileInfo(db.path).dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("Haus_RB.zq3"));
}

}  // namespace
}  // namespace house
