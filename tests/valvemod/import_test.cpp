#include "pipecalc/vdi/sample_valves.h"
#include "platform/core/files.h"
#include "uikit/grid/grid.h"
#include "valve_window.h"
#include "valvemod/import/import_dialog.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>

using namespace valvemod;
using testing_support::HasText;

namespace {

// The dates are written day first, so comparing them as text or as plain numbers gives the wrong
// order: 31012024 is the larger number but the earlier day than 01022024. The second pair does the
// same across the turn of a year.
TEST(ImportDates, AreComparedAsYearMonthDayAndOnlyWhenTheyAreDates) {
    EXPECT_LT(DatumToDays("31012024"), DatumToDays("01022024"));
    EXPECT_LT(DatumToDays("31122023"), DatumToDays("01012024"));
    // Text that is no date gives 0. The samples have seven and nine digits, and also eight
    // characters with dots or letters among them, so the right length alone is not enough.
    for (const char* noDate : {"", "0101202", "010120245", "01.01.24", "AB012024"})
        EXPECT_EQ(DatumToDays(noDate), 0) << noDate;
}

class Import : public ValveWindow {
protected:
    // Opening a QFile for writing does not create its directory, so the folder has to exist before
    // the first writeFile. The member is already initialised when this body runs.
    Import() { QDir().mkpath(folder); }

    // A file of the same name is replaced, which lets a test change its content between two calls
    // of setFolder. The QFile is closed at the end of the function, so the dialog finds the whole
    // content on disk. A failed assertion leaves this helper but not the test that called it.
    void writeFile(const QString& name, const QByteArray& content) const {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    /// The sample with another maker line, and a date.
    static QByteArray withMaker(const QString& name, const QString& date) {
        // The first line is replaced up to its line break. The break itself comes from mid(end),
        // so the rest of the sample follows unchanged on its own lines.
        QByteArray content = pipecalc::sampleValveFile();
        const qsizetype end = content.indexOf('\n');
        return "010;1;" + name.toLatin1() + ";" + date.toLatin1() + ";" + content.mid(end);
    }

    // The column comes before the row, and both count from 0. The tests use column 0 for the short
    // name, 1 for the reason why a file is unreadable, 3 for the date in the catalogue, 4 for the
    // tick that chooses a file and 5 for its path.
    QString cell(frmImport3805_t_& dialog, int column, int row) const {
        return dialog.rows()->VA(column, row).toString();
    }

    // The block is read again at each call, so a count taken after an import does not rest on rows
    // loaded before it.
    int makers() const {
        corelib::IZqRecordset& makers = *opened->main->data().ZqRCCalc().VentHerst();
        makers.readBlock(0);
        return makers.BlockSize();
    }

    const QString folder = testing_support::tempPath("Import");
};

// The extension is matched without regard to case: b.TGA is listed and c.txt is not.
TEST_F(Import, ListsEveryFileOnceAndProposesOnlyNewerOnes) {
    writeFile("a.tga", withMaker("Beispielarmaturen", "01022024"));
    writeFile("b.TGA", withMaker("Beispiel zwei", "31012024"));
    writeFile("c.txt", withMaker("Anders", "01022024"));
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    // Asserted and not just expected, because the cells read below exist only if both rows do.
    ASSERT_EQ(dialog.rows()->GetCountRows(), 2);
    EXPECT_EQ(cell(dialog, 0, 0), "Bei");
    EXPECT_EQ(cell(dialog, 0, 1), "Bei");
    EXPECT_THAT(cell(dialog, 5, 0).toStdString(), testing::EndsWith("a.tga"));
    EXPECT_THAT(cell(dialog, 5, 1).toStdString(), testing::EndsWith("b.TGA"));
    // The catalogue holds the sample of 01.01.2024.
    EXPECT_EQ(cell(dialog, 3, 0), "01012024");
    // Both files are later than the catalogue's 01.01.2024, by 31 and by 30 days, so both are
    // ticked from the start.
    EXPECT_TRUE(dialog.rows()->VA(4, 0).toBool());
    EXPECT_TRUE(dialog.rows()->VA(4, 1).toBool());
    testing_support::show(dialog);
    testing_support::expectTidy(dialog, "valve_import");
    dialog.hide();
}

TEST_F(Import, AMissingFolderIsReportedAndNothingCanBeRead) {
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder + "/fehlt");
    EXPECT_THAT(testing_support::ui().shown(), HasText("existiert nicht."));
    EXPECT_EQ(dialog.rows()->GetCountRows(), 0);
    EXPECT_FALSE(dialog.importEnabled());
}

TEST_F(Import, ListsAFileThatCannotBeReadWithTheReasonAndRefusesIt) {
    writeFile("a.tga", withMaker("Beispielarmaturen", "01022024"));
    // The explicit length keeps the zero bytes. Without it QByteArray would stop at the first one
    // and the header would be empty.
    writeFile("bild.tga", QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x18\0", 18) + QByteArray(768, '\xff'));
    writeFile("leer.tga", {});
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    ASSERT_EQ(dialog.rows()->GetCountRows(), 3);
    EXPECT_EQ(cell(dialog, 1, 1), "nicht lesbar: keine Textdatei");
    EXPECT_EQ(cell(dialog, 1, 2), "nicht lesbar: leer");
    EXPECT_FALSE(dialog.rows()->VA(4, 1).toBool());
    // Each row shows its file's name, and nothing of a row is cut off.
    auto* grid = dialog.findChild<uikit::Grid*>("zqHersteller");
    ASSERT_NE(grid, nullptr);
    testing_support::show(dialog);
    dialog.resize(921, 600);  // as the dialog opens on a screen of 1024×768
    // The new size has to reach the grid's layout before the visibility of the cells is measured.
    testing_support::settle();
    for (int row = 0; row < 3; ++row)
        for (const int col : {1, 2, 3, 5})
            EXPECT_TRUE(grid->IsEntireCellTextVisible(col, row)) << row << " " << col;

    // Only the empty file stays chosen. The user can tick a row the dialog did not propose, so the
    // reading itself has to refuse it.
    dialog.rows()->setVA(4, 0, false);
    dialog.rows()->setVA(4, 2, true);
    const int before = makers();
    dialog.cmdEinlesen_Click();
    EXPECT_EQ(makers(), before);
    const QStringList messages = dialog.messages();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[1], core::refusedFile(QDir(folder).filePath("leer.tga"), "Sie ist nicht lesbar: leer.").text());
    EXPECT_EQ(messages[2], "Einlesen abgebrochen");
    EXPECT_TRUE(dialog.isFault(1));
    dialog.hide();
}

TEST_F(Import, NothingReadNeverEndsAsFinished) {
    // A folder whose only file cannot be read, in each of the ways a user meets: nothing can be chosen, and the
    // import says so and not that it is done.
    // "010;1" in UTF-16LE behind its byte-order mark.
    const QByteArray utf16 = QByteArray::fromHex("fffe3000310030003b003100");
    // 16 bytes of signature and 84 zeros make 100 bytes, the length of an SQLite file header. The
    // explicit 16 includes the zero that ends the signature.
    const QByteArray database = QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0');
    const QByteArray picture = QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x10\0\x10\0\x18\0", 18) + QByteArray(768, '\xff');
    for (const QByteArray& content : {QByteArray(), picture, database, utf16}) {
        SCOPED_TRACE(content.left(16).toHex().toStdString());
        writeFile("only.tga", content);
        frmImport3805_t_ dialog(opened->main->data(), "tga");
        dialog.setFolder(folder);
        ASSERT_EQ(dialog.rows()->GetCountRows(), 1);
        EXPECT_THAT(cell(dialog, 1, 0).toStdString(), testing::StartsWith("nicht lesbar: "));
        EXPECT_FALSE(dialog.rows()->VA(4, 0).toBool());
        // Cleared after setFolder, so that what is shown below comes from the attempt to read.
        testing_support::ui().messages.clear();
        dialog.cmdEinlesen_Click();
        EXPECT_THAT(testing_support::ui().shown(),
                    HasText("Wählen Sie mindestens eine TGA-Datei in der Spalte 'Einlesen' aus."));
        EXPECT_EQ(dialog.messages(), (QStringList{"Meldungsfenster für das Einlesen", "Nichts eingelesen"}));
        // Having read nothing is a plain notice, unlike the refusal of a chosen file, which is
        // marked as a fault at the same index.
        EXPECT_FALSE(dialog.isFault(1));
    }

    // A file chosen and then kept as it was, by answering No, is not read either.
    writeFile("only.tga", withMaker("Beispielarmaturen", "01022024"));
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    // The later date ticks the row by itself. Without the tick the run would end before the
    // question, and the answer No would not be tested.
    ASSERT_TRUE(dialog.rows()->VA(4, 0).toBool());
    testing_support::ui().messages.clear();
    testing_support::ui().answers.push_back(core::Answer::No);
    const int before = makers();
    dialog.cmdEinlesen_Click();
    EXPECT_EQ(makers(), before);
    // A file was chosen, so the request to choose one must not appear although the closing lines
    // are the same as above.
    EXPECT_THAT(testing_support::ui().shown(), testing::Not(HasText("Wählen Sie mindestens")));
    EXPECT_EQ(dialog.messages(), (QStringList{"Meldungsfenster für das Einlesen", "Nichts eingelesen"}));
}

TEST_F(Import, AUnicodeFileIsNamedForWhatItIs) {
    const QByteArray line = "010;1;Bei\n";
    QByteArray little("\xff\xfe", 2);
    QByteArray bare;
    // A zero byte after each character makes UTF-16LE of the ten ASCII characters: 20 bytes in
    // bare, and 22 in little with its byte-order mark. Both must be recognised, so the mark cannot
    // be the only sign.
    for (const char c : line) {
        little += c;
        little += '\0';
        bare += c;
        bare += '\0';
    }
    for (const QByteArray& content : {little, bare}) {
        writeFile("unicode.tga", content);
        frmImport3805_t_ dialog(opened->main->data(), "tga");
        dialog.setFolder(folder);
        ASSERT_EQ(dialog.rows()->GetCountRows(), 1);
        EXPECT_EQ(cell(dialog, 1, 0), "nicht lesbar: Text in UTF-16, erwartet wird ANSI");
    }
}

TEST_F(Import, AnotherFolderStartsWithAnEmptyMessageArea) {
    writeFile("only.tga", {});
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    // Leaves a second line in the message area, so that there is something for the next setFolder
    // to remove.
    dialog.cmdEinlesen_Click();
    ASSERT_EQ(dialog.messages(), (QStringList{"Meldungsfenster für das Einlesen", "Nichts eingelesen"}));
    const QString other = testing_support::tempPath("Andere");
    // The other folder exists but is empty. A folder that does not exist would bring up a report
    // of its own.
    QDir().mkpath(other);
    dialog.setFolder(other);
    EXPECT_EQ(dialog.messages(), QStringList{"Meldungsfenster für das Einlesen"});
}

TEST_F(Import, HelpOpensThePlaceOfTheImportInTheModulesPage) {
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    testing_support::show(dialog);
    testing_support::ui().helpTopics.clear();
    testing_support::click(dialog, "Hilfe");
    testing_support::press(Qt::Key_F1);
    // One topic comes from the button and one from F1, and both must lead to the same place.
    ASSERT_EQ(testing_support::ui().helpTopics.size(), 2U);
    for (const QString& topic : testing_support::ui().helpTopics)
        EXPECT_TRUE(topic.endsWith("#27100")) << topic.toStdString();
    // The anchor must also exist in the page, or the browser would open it at the top without any
    // error.
    EXPECT_THAT(QString::fromUtf8(core::readFile(":/applib/help/rv.html")), HasText("name=\"27100\""));
    dialog.hide();
}

TEST_F(Import, AFaultyFileIsRefusedWithItsPlaceAndAGoodOneEndsWithItsSummary) {
    // In the middle of the last presetting line: its number and the first fields stay, the rest is gone.
    QByteArray cut = pipecalc::sampleValveFile();
    // The search finds the line break before the last such line, and adding 1 moves to the line's
    // first character. If nothing were found, -1 + 1 would give 0, which the assertion below
    // catches.
    const qsizetype lastSetting = cut.lastIndexOf("\n710.01;") + 1;
    ASSERT_GT(lastSetting, 0);
    cut.truncate(lastSetting + QByteArray("710.01;1;2").size());
    const QString place = QString("Zeile %1, Position ").arg(cut.count('\n') + 1);
    writeFile("kaputt.tga", cut);
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    ASSERT_EQ(dialog.rows()->GetCountRows(), 1);
    // This file keeps the sample's own date, which is not later than the catalogue's, so the tick
    // is set by hand.
    dialog.rows()->setVA(4, 0, true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    const int before = makers();
    dialog.cmdEinlesen_Click();
    // A refusal of the file in the dialog's own words, not a fault of the program, and no word of success.
    EXPECT_TRUE(testing_support::ui().errors.empty());
    EXPECT_EQ(makers(), before);
    const QStringList refused = dialog.messages();
    ASSERT_EQ(refused.size(), 3);
    EXPECT_THAT(refused[1].toStdString(), testing::StartsWith("Die Datei 'kaputt.tga' im Ordner"));
    EXPECT_THAT(refused[1], HasText(place));
    EXPECT_THAT(refused[1], HasText("Der Katalog bleibt, wie er war."));
    EXPECT_TRUE(dialog.isFault(1));
    EXPECT_EQ(refused[2], "Einlesen abgebrochen");
    testing_support::show(dialog);
    testing_support::expectTidy(dialog, "valve_import_refused");

    writeFile("kaputt.tga", pipecalc::sampleValveFile());
    // Lists the rewritten file and clears the lines of the refused run, so the messages below
    // count from 0 again.
    dialog.setFolder(folder);
    dialog.rows()->setVA(4, 0, true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    dialog.cmdEinlesen_Click();
    EXPECT_TRUE(testing_support::ui().errors.empty());
    // The maker is overwritten in place, so the number of makers stays the same after a successful
    // reading too.
    EXPECT_EQ(makers(), before);
    // The completed presettings stay after the lines of the file, then the counts, then the end; the caption
    // stays.
    EXPECT_EQ(dialog.windowTitle(), "Interpolation der Ventileinstellungen");
    EXPECT_EQ(dialog.messages(),
              (QStringList{"Meldungsfenster für das Einlesen", "Ventil: 'Bei'\\2\\2/1",
                           "Aus ursprünglich 12 Einstellungen", "werden 10 Einstellungen generiert",
                           "'Bei' aus 'kaputt.tga': vorher 12 Ventile und 16 Artikelnummern, jetzt 12 Ventile und 16 "
                           "Artikelnummern",
                           "Einlesen beendet"}));
    EXPECT_FALSE(dialog.isFault(5));
    testing_support::expectTidy(dialog, "valve_import_read");
    dialog.hide();
}

TEST_F(Import, AFileThatHoldsLessOfAMakerSaysWhatOverwritingTakesAwayBeforeItIsRead) {
    // Cut off midway at the end of a line, so that every line left is sound: the first six valves and their ten
    // article numbers.
    QByteArray cut = pipecalc::sampleValveFile();
    // The cut falls just behind a line break, so the last remaining line is complete and the
    // reader finds no fault in it.
    cut.truncate(cut.indexOf("\n110;3;") + 1);
    writeFile("halb.tga", cut);
    EXPECT_EQ(countValvesInFile(QDir(folder).filePath("halb.tga")), (MakerCounts{6, 10}));
    frmImport3805_t_ dialog(opened->main->data(), "tga");
    dialog.setFolder(folder);
    ASSERT_EQ(dialog.rows()->GetCountRows(), 1);
    dialog.rows()->setVA(4, 0, true);
    // Gives the last message shown, or an empty one if there was none, so that a question that was
    // not asked fails the comparison instead of reading from an empty list.
    const auto question = [] {
        const std::vector<core::Message>& asked = testing_support::ui().messages;
        return asked.empty() ? core::Message() : asked.back();
    };

    // Declined, and by default: the catalogue keeps all it had.
    dialog.cmdEinlesen_Click();
    EXPECT_EQ(question().text, "Die Kurzbezeichnung 'Bei' ist bereits vorhanden.\r\nDer Katalog enthält von 'Bei' 12 "
                               "Ventile und 16 Artikelnummern, die Datei 'halb.tga' nur 6 Ventile und 10 "
                               "Artikelnummern: Was die Datei nicht enthält, geht beim Überschreiben verloren.\r\n"
                               "Wollen Sie diese überschreiben?");
    // Button 0 is yes and button 1 is no. The default moves to no when overwriting would take
    // something away, here 6 of 12 valves and 6 of 16 article numbers.
    EXPECT_EQ(question().defaultButton, 1) << "no";
    EXPECT_EQ(dialog.messages(), (QStringList{"Meldungsfenster für das Einlesen", "Nichts eingelesen"}));
    frmImport3805_t_ again(opened->main->data(), "tga");
    again.setFolder(folder);
    again.rows()->setVA(4, 0, true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    again.cmdEinlesen_Click();
    EXPECT_THAT(again.messages(), testing::Contains(QString("'Bei' aus 'halb.tga': vorher 12 Ventile und 16 "
                                                            "Artikelnummern, jetzt 6 Ventile und 10 Artikelnummern")));

    // A file that holds no less is asked about as before.
    writeFile("halb.tga", pipecalc::sampleValveFile());
    // The catalogue now holds 6 valves and 10 article numbers, and the file 12 and 16. Nothing
    // would be lost, so the short question returns with yes as its default.
    again.setFolder(folder);
    again.rows()->setVA(4, 0, true);
    testing_support::ui().answers.push_back(core::Answer::Yes);
    again.cmdEinlesen_Click();
    EXPECT_EQ(question().text, "Die Kurzbezeichnung 'Bei' ist bereits vorhanden.\r\nWollen Sie diese überschreiben?");
    EXPECT_EQ(question().defaultButton, 0) << "yes";
    EXPECT_THAT(again.messages(), testing::Contains(QString("'Bei' aus 'halb.tga': vorher 6 Ventile und 10 "
                                                            "Artikelnummern, jetzt 12 Ventile und 16 Artikelnummern")));
    dialog.hide();
    again.hide();
}

}  // namespace
