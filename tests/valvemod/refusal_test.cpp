/*
 * Damages the module file and the catalogue in turn and checks that the window refuses to open, in
 * words that name the file and the cause, with the bytes left untouched. The tests open the sound
 * files first, so a later refusal can only come from what was changed since. Two tests go through
 * expectRefused; the last one stores a state of version 999 through the program's own recordset
 * instead.
 */
#include "corehub/database/container.h"
#include "support/damaged_files.h"
#include "valve_window.h"

#include <QDir>
#include <QFileInfo>

namespace valvemod {
namespace {

using testing_support::HasText;
using testing_support::ui;

class DamagedValveFile : public testing::Test, protected ValveFiles {
protected:
    /// What the user is told when the window does not open.
    QString refusal() const {
        // The window lives only inside the lambda, so it is gone before the words are compared. An
        // opening that succeeds gives "opened".
        return testing_support::refusalOf([&] { const OpenedValves window(file); });
    }

    /// Each damaged copy in the place of the file at `path` is refused by the file's name and its cause, and
    /// leaves it and its folder as they were.
    void expectRefused(const QString& path, const QString& table) const {
        const QString name = QFileInfo(path).fileName();
        const QByteArray sound = core::readFile(path);
        const QDir folder = QFileInfo(path).dir();
        const QStringList files = folder.entryList(QDir::Files);
        for (const testing_support::DamagedCopy& each : testing_support::damagedDatabaseCopies(path, table)) {
            SCOPED_TRACE(name.toStdString() + ": " + each.damage);
            core::writeFile(path, each.bytes);
            // Taken after the damaged bytes are written: it is the damaged file that the refused
            // opening must leave alone.
            const QByteArray hash = testing_support::hashOf(path);
            EXPECT_THAT(refusal(), testing::AllOf(HasText("Die Datei '" + name + "' im Ordner"), HasText(each.cause),
                                                  HasText("Beim Laden ist ein Fehler aufgetreten")));
            EXPECT_TRUE(ui().errors.empty())
                << "a fault of the file is no fault of the program: " << ui().errors.front().description.toStdString();
            EXPECT_EQ(testing_support::hashOf(path), hash);
            EXPECT_EQ(folder.entryList(QDir::Files), files);
        }
        // The checks in the loop do not return early, so the sound bytes come back even after a
        // failed one and the caller can expect "opened" again.
        core::writeFile(path, sound);
    }
};

TEST_F(DamagedValveFile, TheModuleFileIsRefusedByItsNameAndCauseAndStaysAsItWas) {
    // The first opening writes the file's project record.
    ASSERT_EQ(refusal(), "opened");
    expectRefused(file.path(), "rv_warenkorb");
    EXPECT_EQ(refusal(), "opened");
}

TEST_F(DamagedValveFile, TheCatalogueIsRefusedByItsNameAndCauseAndStaysAsItWas) {
    ASSERT_EQ(refusal(), "opened");
    expectRefused(cataloguePath, "rcc_hersteller");
    EXPECT_EQ(refusal(), "opened");
}

TEST_F(DamagedValveFile, AWindowStateOfANewerProgramIsRefusedByTheFilesNameAndBothVersionsAndKept) {
    ASSERT_EQ(refusal(), "opened");
    {
        // The inner block ends the container's life before the file is read as the state to
        // compare with.
        corehub::CZqDbContainer container;
        pipecalc::CZqValveCalc calc;
        calc.initRv(container, QDir(file.sProjectPfad).filePath(file.sModulname));
        const corelib::RecordsetPtr project = calc.Projekt();
        project->readBlock(0);
        project->setValue(
            "sStartConfig",
            R"(<?xml version="1.0"?><Talvero version="999"><WBLastRow><LastRow>1</LastRow></WBLastRow></Talvero>)");
        project->update();
    }
    const QByteArray stored = core::readFile(file.path());
    const QStringList files = QDir(file.sProjectPfad).entryList(QDir::Files);

    // The user must read both versions, 999 from the stored state and 100 as the known one, and
    // never the words "future version".
    EXPECT_THAT(refusal(), testing::AllOf(HasText("Die Datei '" + QFileInfo(file.path()).fileName() + "' im Ordner"),
                                          HasText("neueren Programm-Version gespeichert (Version 999; dieses "
                                                  "Programm kennt Version 100)"),
                                          HasText("Beim Laden ist ein Fehler aufgetreten"),
                                          testing::Not(HasText("future version"))));
    EXPECT_THAT(ui().errors, testing::IsEmpty());
    EXPECT_TRUE(core::readFile(file.path()) == stored) << "the newer state is kept";
    EXPECT_EQ(QDir(file.sProjectPfad).entryList(QDir::Files), files);
}

}  // namespace
}  // namespace valvemod
