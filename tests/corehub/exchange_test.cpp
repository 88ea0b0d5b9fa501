/*
 * Sends a small hierarchy of tables through an exchange file into a second house, and reads old
 * data through an external converter program. The `Exchange` fixture writes its file while being
 * constructed, so its tests start with a finished export and import it, sound or altered. Exporter
 * and importer need `init` first and then the same tables pushed from parent to child. The
 * `OldFormat` tests put a shell script in the converter's place, which fixes the converted text
 * and notes the arguments. Results are judged by the lines the target's file holds, compared with
 * the source or with the state before.
 */
#include "corehub/exchange/old_format.h"
#include "corehub/exchange/record_exchange.h"
#include "house.h"
#include "platform/core/encoding.h"

namespace house {
namespace {

class Exchange : public testing::Test {
protected:
    Exchange() {
        // Line break, angle brackets and quotes are characters that markup treats specially, so
        // the comparison after the import fails if one is not carried through exactly.
        source.db.add("Haus", {{"A", "Zeile 1\r\n<Zeile> \"2\""}});
        corehub::CZqExport exporter;
        exporter.init("Häuser", 101);
        // The tables can be pushed only once `init` has begun the document; before that
        // `pushLeave` is refused.
        pushTables(exporter, source);
        source.buildings->readBlockOf({"A"});
        exporter.add();
        exporter.exportFile(path);
        // A storey the source lacks. Import replaces building A with everything below it, so UG
        // has to be gone afterwards.
        target.db.add("Stock", {{"A", "UG"}});
    }

    // Takes exporter or importer alike, so both get the tables in the same order, parents before
    // children.
    static void pushTables(auto& side, House& house) {
        for (const RecordsetPtr& table : {house.buildings, house.storeys, house.rooms, house.walls})
            side.pushLeave(*house.db.connection, table);
    }

    void importFile(const QString& description = "Häuser") {
        corehub::CZqImport importer;
        // `init` returns the version the file was exported with, 101, and not the 102 passed here.
        EXPECT_EQ(importer.init(path, description, 102), 101);
        pushTables(importer, target);
        importer.importFile();
    }

    const QString path = tempPath("houses.zqd");
    House source;
    // Bound to record objects, unlike `source`, so the data crosses from one mode to the other.
    House target{true, "Target.zq3"};
};

TEST_F(Exchange, AnImportedRecordReplacesTheOldOneAndAllBelowIt) {
    // The target's room table is now at version 105 and still accepts the file. The reverse, a
    // file whose table is newer than the target's, is refused in the next test.
    target.db.connection->convertTable("Raum", 105);
    importFile();
    EXPECT_EQ(target.everything(), source.everything());
    target.expectMemoryMatchesFile();
}

TEST_F(Exchange, AFaultyFileChangesNothing) {
    const QStringList before = target.everything();
    // The description is compared with regard to case: "häuser" does not match "Häuser".
    EXPECT_EQ(errorOf([&] { importFile("häuser"); }).number(), corehub::ZqImportErrorHasWrongDescription);

    const QString sound = core::fromUtf16LE(core::readFile(path));
    // `replace` changes every occurrence. "zq_Wand>" therefore alters opening and closing tags
    // together, and the file stays well formed but names a table the importer was not given.
    const std::tuple<const char*, const char*, int> faults[] = {
        {R"(<zq_Wand V="100")", R"(<zq_Wand V="101")", corehub::ZqImportErrorHasNewerTable},
        {"zq_Wand>", "zq_Dach>", corehub::ZqImportErrorHasWrongFormat},
        {"Col_4", "Col_5", corehub::ZqImportErrorHasWrongFormat},
        {R"(<Col_3 V="2")", R"(<Col_3 V="zwei")", corehub::ZqImportErrorHasWrongFormat}};
    for (const auto& [from, to, number] : faults) {
        // Works on a fresh copy of `sound`, so the file holds one fault at a time and not those of
        // earlier rounds too.
        core::writeFile(path, core::toUtf16LE(QString(sound).replace(from, to)));
        EXPECT_EQ(errorOf([&] { importFile(); }).number(), number) << to;
        EXPECT_EQ(target.everything(), before);
    }
    target.expectMemoryMatchesFile();
}

// The failed `init` with 99 already counts as the exporter's one initialization: a second call
// with the valid 100 gets `ZqExportErrorAlreadyInitialized`. After a refusal a new exporter is
// needed.
TEST(ExchangeExport, AVersionBelow100IsRefusedAndLeavesTheExporterTaken) {
    corehub::CZqExport exporter;
    EXPECT_THROW(exporter.init("Räume", 99), core::Error);
    EXPECT_EQ(errorOf([&] { exporter.init("Räume", 100); }).number(), corehub::ZqExportErrorAlreadyInitialized);
    // Its document never began, so whatever would write to it is refused.
    House house;
    EXPECT_THAT(errorOf([&] { exporter.pushLeave(*house.db.connection, house.rooms); }).description(),
                HasText("ZqSaxWrite not started"));
}

TEST(ExchangeExport, AChildTableThatCannotBeReadIsToldAndTheRecordGoesOnWithTheNext) {
    House house;
    House other(false, "Andere.zq3/Andere_RB.zq3");
    corehub::CZqExport exporter;
    exporter.init("Räume", 100);
    exporter.pushLeave(*house.db.connection, house.rooms);
    exporter.pushLeave(*other.db.connection, other.buildings);
    // Goes back up to the rooms, so that the walls are pushed beside the buildings as a second
    // child of the rooms and not below the buildings.
    exporter.popLeave();
    exporter.pushLeave(*house.db.connection, house.walls);
    // The block holds rooms 1 and 2 of A, EG. Room 1 has two walls and room 2 has none, which
    // agrees with the two rooms and two walls counted below.
    house.rooms->readBlockOf({"A", "EG"});
    // Gone from its file behind the connection's back, so that reading it fails.
    other.file().execute("DROP TABLE Haus");
    exporter.add();
    const QString path = tempPath("rooms.zqd");
    exporter.exportFile(path);

    EXPECT_THAT(testing_support::ui().shown(), HasText("CZqExport"));
    const QString written = core::fromUtf16LE(core::readFile(path));
    // The tables as the caller spelled them.
    EXPECT_EQ(written.count("<zq_Raum>"), 2) << written.toStdString();
    EXPECT_EQ(written.count("<zq_Haus>"), 0) << written.toStdString();
    EXPECT_EQ(written.count("<zq_Wand>"), 2) << written.toStdString();
}

class OldFormat : public testing::Test {
protected:
    OldFormat() { corelib::createDefaultEnvironment(); }

    /// A converter that notes its arguments, writes `output` and ends with `exitCode`.
    void installConverter(const QByteArray& output, int exitCode = 0) {
        core::makeFolder(folder());
        core::writeFile(folder() + "/output", output);
        // `arguments` and `output` are relative names, so the script works only if the converter
        // is started with its own folder as working directory.
        core::writeFile(folder() + "/convert.exe", "#!/bin/sh\necho \"$1|$2|$3\" > arguments\ncp output \"$4\"\nexit " +
                                                       QByteArray::number(exitCode) + '\n');
        QFile::setPermissions(folder() + "/convert.exe", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString folder() const { return frame.paths().ProgPath + "/conv"; }

    corelib::ZqFrame_t_ frame;
};

TEST_F(OldFormat, ATableIsReplacedOnlyByACompleteConversion) {
    House house(true);
    const QStringList before = house.everything();
    // Runs the same conversion again after each change of the converter, so the one `before`
    // serves for a missing program, a failing exit code and incomplete output.
    const auto convert = [&] {
        corehub::zq_convert::convertOldProjectDbToNewDb(*house.rooms, frame,
                                                        {"rb", "100", tempPath("A \"b\".zq3/x_RB.zq3")}, 1503, {true});
    };
    EXPECT_THAT(errorOf(convert).description(), HasText("Couldn't start zq-conv.exe, path: " + folder()));
    installConverter("", 2);
    EXPECT_THAT(errorOf(convert).description(), HasText("zq-conv.exe terminate with: 2"));
    // The line ends after two of the room's four fields.
    installConverter(R"("A  " "EG ")");
    errorOf(convert);
    EXPECT_EQ(house.everything(), before);

    installConverter(R"("A  " "EG " "9  " 12.5)");
    convert();
    EXPECT_THAT(house.db.stored("Raum"), ElementsAre("A|EG|9|12.5"));
    // "rb" and "100" make up the name rb100.ddf. The last argument is the project folder plus the
    // folder's own name without .zq3, so x_RB does not appear in it. The quotes in that name show
    // that it arrives as one argument, and the final line break comes from `echo`.
    EXPECT_EQ(QString::fromUtf8(core::readFile(folder() + "/arguments")),
              frame.paths().ProgPath + "/rb/rb100.ddf|1503|" + tempPath("A \"b\".zq3/A \"b\"\n"));
}

TEST_F(OldFormat, AProjectGetsItsDescriptionAndAddresses) {
    const auto field = [](const char* text, int width) { return '"' + QByteArray(text).leftJustified(width) + "\"\t"; };
    const QByteArray blank = "\"\"\t";
    // Order of one address: name, empty, street, country, postcode as a bare number, town,
    // contact, phone, empty. The name is given in Latin-1 and must be stored as "Müller".
    const auto address = [&](const char* country, const char* postcode) {
        return field("M\xFCller", 60) + blank + field("Weg 1", 60) + field(country, 3) + postcode + '\t' +
               field("Ort", 45) + field("Frau X", 60) + field("0351", 30) + blank;
    };
    // The first address becomes Projekt, the second Bauherr, the third Planer; the stored lines
    // come sorted by that key. The German postcode 1067 is filled up to 01067, the Austrian 1010
    // stays, and 0 is stored as empty.
    installConverter("1 2 " + field("Neubau", 45) + blank.repeated(4) + address("D", "1067") + address("A", "1010") +
                     address("", "0"));

    TestDatabase db(tempPath("P.zq3/P_PR.zq3"), corehub::projectDatabase());
    corehub::PrCon_t_ project;
    // Converting needs the database that `init` hands over, so before it the call is refused.
    EXPECT_THAT(errorOf([&] { project.convert("old"); }).description(), HasText("isn't initialized"));
    project.init(db.container, db.path);
    project.convert("old");
    EXPECT_THAT(db.stored("Beschreibung"), ElementsAre("1|Neubau|0"));
    EXPECT_THAT(db.stored("AdressKartei"), ElementsAre("Bauherr|Müller||Weg 1|A|1010|Ort|0351||||Frau X",
                                                       "Planer|Müller||Weg 1|||Ort|0351||||Frau X",
                                                       "Projekt|Müller||Weg 1|D|01067|Ort|0351||||Frau X"));
}

}  // namespace
}  // namespace house
