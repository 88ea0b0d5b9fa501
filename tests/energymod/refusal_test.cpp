/*
 * Puts damaged, foreign or too new content into the energy file or a file it draws on, opens the
 * window, and checks how the opening is refused. The message has to name the file and the cause,
 * no program error may be recorded, and the bytes on disk must stay as the test left them. Each
 * test first opens the window once on the intact project, so the bytes it starts from already
 * include what that opening writes. From then on the tests share the project's files on disk, so
 * the order of writing, opening and comparing matters.
 */
#include "corehub/database/container.h"
#include "energycalc/calc.h"
#include "platform/core/files.h"
#include "platform/store/database.h"
#include "support/damaged_files.h"
#include "window_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace energymod {
namespace {

using testing_support::HasText;
using testing_support::ui;

/// Damaged and foreign energy files, as they come from a broken copy, a full disk or a mix-up of files.
class DamagedFile : public testing::Test, protected EnergyProject {
protected:
    /// What the user is told when the window does not open.
    QString refusal() const {
        // The window lives only inside the lambda, so it is gone before the caller looks at the
        // file again. An opening that succeeds gives the text "opened", not an empty one.
        return testing_support::refusalOf([&] { const OpenedWindow window(file, allFeatures()); });
    }
    QByteArray changedBy(const QByteArray& sound, const QString& sql) const {
        return changedBy(file.path(), sound, sql);
    }
    // Writing the sound bytes first keeps changes from adding up across calls. The temporary
    // database object ends with its statement, before the bytes are read back. The changed file
    // stays at the path, so callers must write what they want there afterwards.
    static QByteArray changedBy(const QString& path, const QByteArray& sound, const QString& sql) {
        core::writeFile(path, sound);
        store::Database(path).execute(sql);
        return core::readFile(path);
    }
};

TEST_F(DamagedFile, IsRefusedByItsNameAndCauseAndStaysAsItWas) {
    // The first opening gives the file its first variant.
    { const OpenedWindow first(file, allFeatures()); }
    const QByteArray sound = core::readFile(file.path());
    // Flipped right behind the file's head, where the list of its tables begins; bytes flipped inside a stored value
    // would change that value without any sign.
    constexpr qsizetype headSize = 100;
    QByteArray flipped = sound;
    // Inverting changes every byte in positions 100 to 299, for example 0x00 to 0xFF, whatever was
    // there. The file must have at least 300 bytes.
    for (qsizetype at = headSize; at < headSize + 200; ++at)
        flipped[at] = static_cast<char>(~flipped[at]);
    const QString foreignPath = testing_support::tempPath("fremd.db");
    store::Database(foreignPath, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");

    struct Case {
        const char* damage;
        QByteArray bytes;
        const char* cause;
    };
    // The calls to changedBy run while this array is built and leave the last change in the energy
    // file, which is why the loop writes the bytes of its own case first. Without a WHERE, version
    // 999 goes into every row and the file as a whole is refused; with it, one row changes and the
    // message has to name that table, without the "_t" of the stored name.
    const Case cases[] = {
        {"cut to half", sound.left(sound.size() / 2), "unvollständig"},
        {"cut to 100 bytes", sound.left(100), "unvollständig"},
        {"200 bytes flipped", flipped, "beschädigt"},
        {"empty", {}, "leer"},
        {"a text under the right name", "Variante 1;Bauteile\r\n", "keine Datenbank"},
        {"a database of another program", core::readFile(foreignPath), "keine dieses Programms"},
        {"file version 999", changedBy(sound, "UPDATE zqversions SET Version = 999"), "Version 999"},
        {"table version 999", changedBy(sound, "UPDATE zqversions SET Version = 999 WHERE Name = 'ev_fassade_t'"),
         "Tabelle 'ev_fassade'"},
        {"a record cut short", changedBy(sound, "UPDATE ev_variante SET OtherFields = substr(OtherFields, 1, 10)"),
         "Er endet zu früh"},
    };
    const QDir folder(file.sProjectPfad);
    // Compared after each refusal, so a file left behind or removed by a failed opening shows up.
    const QStringList files = folder.entryList(QDir::Files);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.damage);
        core::writeFile(file.path(), each.bytes);
        EXPECT_THAT(refusal(), testing::AllOf(HasText("Die Datei 'Haus_EV.zq3' im Ordner"), HasText(each.cause),
                                              HasText("Beim Laden ist ein Fehler aufgetreten")));
        EXPECT_THAT(ui().errors, testing::IsEmpty()) << "a fault of the file is no fault of the program";
        // Comparing inside EXPECT_TRUE keeps a failure from printing the whole file.
        EXPECT_TRUE(core::readFile(file.path()) == each.bytes);
        EXPECT_EQ(folder.entryList(QDir::Files), files);
    }
}

TEST_F(DamagedFile, AFileThatTheEnergyFileDrawsOnIsRefusedByItsNameAndCause) {
    { const OpenedWindow first(file, allFeatures()); }
    const QString foreignPath = testing_support::tempPath("fremd.db");
    store::Database(foreignPath, store::Database::Mode::Create).execute("CREATE TABLE Adressen (Name TEXT)");
    const QByteArray foreign = core::readFile(foreignPath);
    const QString components = file.sProjectPfad + "/Haus_BT.zq3";
    const QString catalogues = corelib::ZqPaths().CatalogPath();

    // One file is damaged at a time, three ways each, while the others stay sound, so the name in
    // the message must be that of the current path.
    for (const QString& path : {components, catalogues + "/Katalog_BT.zq3", cataloguePath()}) {
        const QByteArray sound = core::readFile(path);
        const QString name = QFileInfo(path).fileName();
        const std::pair<QByteArray, const char*> damages[] = {
            {sound.left(sound.size() / 2), "unvollständig"},
            {foreign, "keine dieses Programms"},
            {changedBy(path, sound, "UPDATE zqversions SET Version = 999"), "Version 999"},
        };
        for (const auto& [bytes, cause] : damages) {
            SCOPED_TRACE(name.toStdString() + ": " + cause);
            core::writeFile(path, bytes);
            EXPECT_THAT(refusal(), testing::AllOf(HasText("Die Datei '" + name + "' im Ordner"), HasText(cause),
                                                  HasText("Beim Laden ist ein Fehler aufgetreten")));
            EXPECT_THAT(ui().errors, testing::IsEmpty());
            EXPECT_TRUE(core::readFile(path) == bytes);
        }
        // Without this, the next round would meet two damaged files and could be refused for the
        // wrong one.
        core::writeFile(path, sound);
    }
    // Shows that the refusals came from the damage alone: with all three files restored, the same
    // project opens.
    EXPECT_EQ(refusal(), "opened");
}

TEST_F(DamagedFile, AWindowStateOfANewerProgramIsRefusedByTheFilesNameAndBothVersions) {
    { const OpenedWindow first(file, allFeatures()); }
    {
        // The inner block releases the recordset, the calculation and the container, in that
        // order, before the file is read for comparison.
        corehub::CZqDbContainer container;
        energycalc::ZqCalc calc;
        calc.init(container, file.path());
        const corelib::RecordsetPtr project = calc.Projekt();
        project->readBlock(0);
        // The text is well-formed XML, so only its version, 999 against the 100 the message
        // reports as known, is left as a reason to refuse.
        project->setValue("sStartConfig", R"(<?xml version="1.0"?><Talvero version="999"><EV4108/></Talvero>)");
        project->update();
    }
    const QByteArray stored = core::readFile(file.path());
    const QStringList files = QDir(file.sProjectPfad).entryList(QDir::Files);

    // Both numbers must appear in the German message, and the English words "future version" must
    // not show through to the user.
    EXPECT_THAT(refusal(), testing::AllOf(HasText("Die Datei 'Haus_EV.zq3' im Ordner"),
                                          HasText("neueren Programm-Version gespeichert (Version 999; dieses "
                                                  "Programm kennt Version 100)"),
                                          testing::Not(HasText("future version"))));
    EXPECT_THAT(ui().errors, testing::IsEmpty());
    EXPECT_TRUE(core::readFile(file.path()) == stored) << "the newer state is kept";
    EXPECT_EQ(QDir(file.sProjectPfad).entryList(QDir::Files), files);
}

}  // namespace
}  // namespace energymod
