/*
 * Drives packing, unpacking, copying and mailing of projects through the program's window and
 * compares the files on disk before and after. The window tests share a fixture whose helpers arm
 * a handler for the next dialog, press the toolbar button and then take the focus back. Answers to
 * questions are queued beforehand in `ui.answers`, and what the program said is collected through
 * `told()`. Contents are compared as database dumps with the project's name neutralised, so a
 * project and its renamed copy can be equal. Open databases are closed before files are touched
 * directly, and the tree is refreshed or clicked again afterwards. The mail tests at the end run
 * without the window, on a desktop setup made of temporary folders.
 */
#include "window_fixture.h"

#include "pipecalc/net/example_net.h"
#include "pipecalc/net/module_file.h"
#include "platform/archive/volumes.h"
#include "platform/archive/zip.h"
#include "platform/core/settings.h"
#include "platform/store/database.h"
#include "projmod/archive/mail.h"
#include "projmod/pages/addresses.h"
#include "projmod/storage/catalogues.h"
#include "projmod/storage/copying.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <QTreeWidget>
#include <sys/wait.h>
#include <unistd.h>

namespace projmod {
namespace {

using namespace testing_support;
using testing::ElementsAre;

// Both helpers, `zip` and `unzip`, work on a node that the tree already shows. A test that writes
// or removes an archive itself therefore has to call `refreshFolder` before it chooses it.
class ProjectArchive : public ProjectWindow {
protected:
    /// "Haus" with an address, its components file and an energy file, both on project catalogues.
    void makeProject() {
        newProject("Haus");
        enter(*window->findChild<Adressen*>()->findChild<QLineEdit*>(), "Müller");
        // The second argument becomes the front of the file name: the energy file is made as
        // Plan_EV.zq3, not Haus_EV.zq3. This gives the project one file whose name does not follow
        // the project's.
        newModule("Haus.zq3/Haus_EV.zq3", "Plan");
        closeModules();
        // The files are worked on directly from here on, so the tree's connections to them are
        // closed first; the click at the end selects the project again.
        tree().CloseAllDBs();
        core::makeFolder(path("Haus.zq3/Katalog"));
        for (const char* code : {"BT", "EV"})
            core::copyPath(corelib::ZqPaths().CatalogPath() + QString("/Katalog_%1.zq3").arg(code),
                           path(QString("Haus.zq3/Katalog/Katalog_%1.zq3").arg(code)));
        // The copied catalogues count for the module files once these are switched to the
        // project's own; the project file is left out.
        for (const char* file : {"Haus.zq3/Haus_BT.zq3", "Haus.zq3/Plan_EV.zq3"})
            SetProjectCatalogType(path(file), corehub::ZqDbCatalogTypeLocal);
        tree().MakeEventProjectNodeClick();
    }

    /// Every database of the project, by its name with the project's put as "*".
    std::map<QString, QStringList> contentOf(const QString& project) {
        // The dump is taken from the files, so the program's own connections must not hold them
        // open meanwhile.
        tree().CloseAllDBs();
        std::map<QString, QStringList> content;
        for (const QString& folder : {path(project + ".zq3"), path(project + ".zq3/Katalog")})
            for (const QFileInfo& file : QDir(folder).entryInfoList({"*.zq3"}, QDir::Files))
                content[QDir(path(project + ".zq3")).relativeFilePath(file.filePath()).replace(project + '_', "*_")] =
                    dataOf(file.filePath());
        tree().MakeEventProjectNodeClick();
        return content;
    }

    /// With every catalogue ticked, and then what `choosing` changes.
    void zip(const QString& project, const std::function<void(QDialog&)>& choosing = {}) {
        choose(project);
        // The handler has to be in place before the button is clicked, because the dialog runs
        // inside that click.
        const NextDialog options([&](QDialog& dialog) {
            expectTidy(dialog, "zip_dialog");
            auto& catalogues = control<QTreeWidget>(dialog, "UCSelTreeZipCat");
            catalogues.topLevelItem(0)->setCheckState(0, Qt::Checked);
            // Runs after the catalogues are ticked and before "Ok", so a test can take back the
            // tick or type another folder.
            if (choosing)
                choosing(dialog);
            click(dialog, "Ok");
        });
        manager().ABToolClick("tKomprimieren");
        regainFocus();
    }

    /// Answers the question of what to do with an existing project, if it comes.
    void unzip(const QString& archive, const QString& name,
               const QString& mode = "Existierendes Projekt komplett mit allen Anlagen löschen",
               const QString& folder = {}) {
        choose(archive);
        // Declared before `target`, so that it outlives the handler that fills it.
        std::optional<NextDialog> asked;
        const NextDialog target([&](QDialog& dialog) {
            expectTidy(dialog, "unzip_dialog");
            control<QLineEdit>(dialog, "zqtbProject").setText(name);
            // Without a folder the one the dialog proposes stays.
            if (!folder.isEmpty())
                control<QLineEdit>(dialog, "zqtbUnZipFolder").setText(folder);
            // The second handler is armed inside the first dialog, just before its "Ok": armed
            // earlier, it would compete with `target` for the dialog of the first question. If no
            // project of that name exists, no second dialog comes and it stays unused.
            asked.emplace([&](QDialog& asking) {
                expectTidy(asking, "unzip_mode");
                click(asking, mode);
                click(asking, "Ok");
            });
            click(dialog, "Ok");
        });
        manager().ABToolClick("tDekomprimieren");
        regainFocus();
    }
};

// Runs the dialog once without and once with an open module window; the notice has to be there in
// both cases. The dialog is left by "Abbruch" each time, so nothing is packed.
TEST_F(ProjectArchive, TheZipDialogAlwaysAsksToCloseTheModuleWindows) {
    newProject("Haus");
    for (const bool moduleOpen : {false, true}) {
        if (moduleOpen)
            newModule("Haus.zq3/Haus_EV.zq3", "Plan");
        choose("Haus.zq3");
        const NextDialog options([&](QDialog& dialog) {
            // Visibility is asked relative to the dialog, which leaves out whether the dialog
            // itself is on the screen.
            EXPECT_TRUE(control<QWidget>(dialog, "lCloseAllModuls").isVisibleTo(&dialog)) << moduleOpen;
            // Only the ticks decide whether "Ok" can be pressed; a folder cleared then is told by "Ok".
            const QPushButton* ok = nullptr;
            for (const QPushButton* button : dialog.findChildren<QPushButton*>())
                if (button->text() == "Ok")
                    ok = button;
            ASSERT_TRUE(ok);
            EXPECT_TRUE(ok->isEnabled());
            control<QLineEdit>(dialog, "zqtbZipFolder").clear();
            EXPECT_TRUE(ok->isEnabled());
            click(dialog, "Ok");
            // Reading the message here also takes it away, which is why the last check of the test
            // can expect nothing more to have been told.
            EXPECT_THAT(told(), HasText("Ein Verzeichnis\r\n\r\nexistiert nicht."));
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, "Abbruch");
        });
        manager().ABToolClick("tKomprimieren");
        regainFocus();
        EXPECT_TRUE(options.opened());
    }
    closeModules();
    EXPECT_EQ(told(), "");
}

// Three rounds with no older archive, a whole one and one in volumes. Each time the mail fails for
// want of a program, and the folder has to look as it did before the archive for the mail was
// packed.
TEST_F(ProjectArchive, AMailThatFindsNoMailProgramLeavesNoArchiveOrTheOlderOneItReplaced) {
    // A desktop that names no program for mail links.
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        // A variable that is not set comes back as a null array, an empty one as an empty array
        // that is not null. The restoring loop at the end tells the two apart by this.
        saved.emplace_back(name, qgetenv(name));
        const QString empty = tempPath(QString("bare_desktop/") + name);
        core::makeFolder(empty);
        qputenv(name, QFile::encodeName(empty));
    }
    // An older archive in volumes comes back with all of them.
    const QString photos = tempPath("Fotos");
    QByteArray photo(200'000, '\0');
    // Random bytes hardly compress, so the packed size stays near 200,000 bytes; the fixed seed
    // gives the same bytes at each run. The range is counted in 32-bit numbers: 200,000 / 4 =
    // 50,000.
    QRandomGenerator(66).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    core::makeFolder(photos);
    core::writeFile(photos + "/bild.jpg", photo);
    // 0 stands for no older archive, 1 for a whole one and 2 for one in volumes.
    for (const int older : {0, 1, 2}) {
        QByteArray kept = "das ältere Archiv";
        std::vector<QByteArray> volumes;
        if (older == 2) {
            archive::packFolder(path("Beispiel.zqz"), photos);
            archive::split(path("Beispiel.zqz"), archive::smallestVolume);
            for (const QString& volume : archive::volumesOf(path("Beispiel.zqz")))
                volumes.push_back(core::readFile(volume));
            // With three or more volumes there is at least one between the first and the last, so
            // the comparison below covers each kind.
            ASSERT_GE(volumes.size(), 3);
            // The last volume is the one that carries the archive's own name, so it is what
            // reading Beispiel.zqz gives.
            kept = volumes.back();
        }
        if (older == 1)
            core::writeFile(path("Beispiel.zqz"), kept);
        if (older) {
            // The archive was written past the tree, which has to learn of it before the program
            // looks at the folder.
            tree().refreshFolder(path());
            ui.answers.push_back(core::Answer::Yes);  // it may be replaced
        }
        choose("Beispiel.zq3");
        const NextDialog options([&](QDialog& dialog) { click(dialog, "Ok"); });
        manager().ABToolClick("tSendEMail");
        regainFocus();
        EXPECT_TRUE(options.opened());
        EXPECT_THAT(told(), HasText("Es wurde kein E-Mail-Client auf Ihrem Computer gefunden!"));
        if (older) {
            EXPECT_EQ(core::readFile(path("Beispiel.zqz")), kept);
            if (older == 2) {
                const QStringList back = archive::volumesOf(path("Beispiel.zqz"));
                // Asserted before the loop, which indexes `back` by the positions of `volumes`.
                ASSERT_EQ(back.size(), volumes.size());
                for (std::size_t i = 0; i < volumes.size(); ++i)
                    EXPECT_EQ(core::readFile(back[int(i)]), volumes[i]) << i;
            }
        } else {
            EXPECT_FALSE(core::fileExists(path("Beispiel.zqz")));
            // Neither the file nor a node for it may be left over from the attempt.
            EXPECT_THAT(tree().view().shownNodes(path("Beispiel.zqz")), testing::IsEmpty());
        }
        // The project is selected again, and the window names it, not the archive that has gone.
        EXPECT_EQ(tree().GetPath(), path("Beispiel.zq3"));
        EXPECT_TRUE(window->findChild<QMdiSubWindow*>()->windowTitle().endsWith("Beispiel.zq3"))
            << window->findChild<QMdiSubWindow*>()->windowTitle().toStdString();
    }
    // Unset variables are unset again instead of being set to empty, since the tests that follow
    // run in the same process.
    for (const auto& [name, value] : saved)
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
}

// Each tool is pressed with the root node selected. The comparison is exact, so a tool that told
// its own message and then another one would fail here.
TEST_F(ProjectArchive, TheRootSelectedIsNoProjectAndNoArchiveButASelection) {
    regainFocus();
    tree().setFocus();
    tree().view().setCurrentItem(tree().view().GetRootNode());
    settle();
    const std::pair<const char*, const char*> cases[] = {
        {"tKomprimieren", "Ausgewählter Knoten ist kein Projekt-Knoten"},
        {"tDekomprimieren", "Ausgewählter Knoten ist kein Zip-Projekt-Knoten"},
        {"tSendEMail", "Eine E-Mail kann nur gesendet werden, wenn ein Projekt, Anlage oder ein\r\nkomprimiertes "
                       "Projekt ausgewählt ist."},
    };
    for (const auto& [tool, message] : cases) {
        manager().ABToolClick(tool);
        EXPECT_EQ(told(), message) << tool;
    }
}

// The setting notes an addition in progress as "process number:project path". A start has to leave
// the note of a process that still runs, and to settle and remove the note of one that has ended.
TEST_F(ProjectArchive, TheNextStartSettlesAnAdditionThatAStoppedProgramBeganAndLeavesOneThatRuns) {
    newProject("Haus");
    const QString project = path("Haus.zq3");
    constexpr const char* begun = "archive/unfinishedAdditions";
    const pid_t stopped = fork();
    // Ends the child at once, without running the exit handlers and destructors it has inherited
    // from the test process.
    if (stopped == 0)
        _exit(0);
    // Waiting collects the child. Without it the child would remain as a zombie, whose number
    // still counts as a process.
    waitpid(stopped, nullptr, 0);
    // The parent of the test process is running for as long as the test does.
    const pid_t running = getppid();
    // The running process comes first: its note must survive the start and is then overwritten by
    // the note of the stopped one, which must be gone at the end.
    for (const pid_t process : {running, stopped}) {
        const QString noted = QString("%1:%2").arg(process).arg(project);
        core::setSetting(begun, noted);
        ASSERT_TRUE(start());
        if (process == running) {
            EXPECT_EQ(told(), "");
            EXPECT_EQ(core::setting(begun), noted);
        } else {
            EXPECT_THAT(told(), HasText("Das Projekt ist unverändert"));
            EXPECT_EQ(core::setting(begun), std::nullopt);
        }
    }
}

TEST_F(ProjectArchive, UnzippedUnderANewNameItHoldsTheSameData) {
    makeProject();
    const auto original = contentOf("Haus");
    // The five are the components, project and energy files and the two copied catalogues. The
    // count guards against comparing two empty maps below.
    ASSERT_EQ(original.size(), 5);
    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    EXPECT_EQ(tree().GetPath(), path("Haus.zqz"));
    QProcess test;
    // The command-line tool tests the checksums of the entries, so the archive has to be readable
    // by other programs too, not just by the program that wrote it.
    test.start("unzip", {"-t", path("Haus.zqz")});
    ASSERT_TRUE(test.waitForFinished());
    EXPECT_EQ(test.exitCode(), 0) << test.readAll().toStdString();

    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    EXPECT_EQ(tree().GetPath(), path("Neu.zq3"));
    EXPECT_THAT(files("Neu.zq3"), ElementsAre("Neu_BT.zq3", "Neu_PR.zq3", "Plan_EV.zq3"));
    // Every ticked catalogue travels along, also those of module kinds the project has none of.
    std::map<QString, QStringList> unpacked = contentOf("Neu");
    // Removes only catalogues that `original` lacks. One that both projects hold still has to
    // match, and an unexpected file outside the catalogue folder stays in the map and fails the
    // comparison.
    std::erase_if(unpacked, [&](const auto& entry) {
        return entry.first.startsWith("Katalog/") && !original.contains(entry.first);
    });
    EXPECT_EQ(unpacked, original);
    // Packing cleans the source databases first, as the dialog offers, and this must not change
    // their data.
    EXPECT_EQ(contentOf("Haus"), original);
}

TEST_F(ProjectArchive, AnArchiveInVolumesUnpacksAsTheWholeOneDoes) {
    makeProject();
    // A photograph of the site, which does not compress, makes the archive larger than a volume.
    QByteArray photo(200'000, '\0');
    QRandomGenerator(65).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    core::writeFile(path("Haus.zq3/Baustelle.jpg"), photo);
    const auto original = contentOf("Haus");
    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    // The archive is packed whole and then split directly, so this covers the reading of volumes
    // apart from the packing onto media.
    archive::split(path("Haus.zqz"), archive::smallestVolume);
    ASSERT_GE(archive::volumesOf(path("Haus.zqz")).size(), 3);

    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    EXPECT_THAT(files("Neu.zq3"), ElementsAre("Neu_BT.zq3", "Neu_PR.zq3", "Plan_EV.zq3"));
    std::map<QString, QStringList> unpacked = contentOf("Neu");
    std::erase_if(unpacked, [&](const auto& entry) {
        return entry.first.startsWith("Katalog/") && !original.contains(entry.first);
    });
    EXPECT_EQ(unpacked, original);
    EXPECT_TRUE(archive::isSplit(path("Haus.zqz")));  // the volumes stay
}

/// The drive of a removable medium of `capacity` bytes, as the program sees it. When asked for another medium, the
/// user takes the one in the drive out onto the shelf, and when asked for one back, puts it in again; the other
/// questions and messages go on to the test's own.
class MediaUser final : public core::Ui {
public:
    // The folder stands for the medium that is in the drive at the moment; its path stays the same
    // while the folders behind it are exchanged. The shelf has to exist already, as it is not made
    // here.
    MediaUser(const QString& drive, const QString& shelf, qint64 capacity) : drive_(drive), shelf_(shelf) {
        core::makeFolder(drive);
        archive::imitateRemovableDrive(drive, capacity);
    }
    // Ends the imitation, which would otherwise outlast the object and apply to later tests.
    ~MediaUser() override { archive::imitateRemovableDrive({}, 0); }
    MediaUser(const MediaUser&) = delete;
    MediaUser& operator=(const MediaUser&) = delete;

    int cancelAt = 0;  ///< the medium at whose question the user cancels; 0 for none
    // The texts of the questions about media, in the order they came. Messages passed on to the
    // test's own interface are not among them.
    QStringList asked;
    // How many media have been taken out for writing; it also gives each one the name of its
    // folder on the shelf, beginning with 1.
    int shelved = 0;

    core::Answer message(const core::Message& message) override {
        if (!message.text.contains("Diskette"))
            return testing_support::ui().message(message);
        asked << message.text;
        // The question is noted before it is compared, so `cancelAt` = 2 leaves two entries in
        // `asked`. The return comes before any medium is moved.
        if (asked.size() == cancelAt)
            return core::Answer::Cancel;
        // Asked to write: the medium in the drive is the first, and each further one takes its place. Asked to read:
        // the medium of the volume goes into the drive.
        static const QRegularExpression toWrite("Bitte legen Sie Diskette (\\d+) ein");
        static const QRegularExpression toRead("Bitte legen Sie die (\\d+) Diskette von");
        // The question for the first medium to write on, "erste Diskette (Nummer 1)", matches none
        // of the patterns and is just answered with Ok: the medium already in the drive is used.
        if (const QRegularExpressionMatch medium = toWrite.match(message.text); medium.hasMatch()) {
            // At "Diskette 2" the folder in the drive, with the first volume in it, becomes
            // shelf/1, and an empty folder takes its path. The last volume written thus stays in
            // the drive.
            QDir().rename(drive_, shelf_ + QString("/%1").arg(++shelved));
            core::makeFolder(drive_);
        } else if (const QRegularExpressionMatch asked = toRead.match(message.text); asked.hasMatch()) {
            // Within this branch `asked` is the match and hides the list of the same name.
            swap(asked.captured(1).toInt());
        } else if (message.text.contains("erste Diskette des")) {
            swap(1);
        }
        return core::Answer::Ok;
    }
    void showError(const core::ErrorReport& report) override { testing_support::ui().showError(report); }
    QString chooseFile(const core::FileRequest& request) override { return testing_support::ui().chooseFile(request); }
    void showHelp(const QString& topic) override { testing_support::ui().showHelp(topic); }
    void beep() override { testing_support::ui().beep(); }
    // Nothing to do here, as the answers come at once.
    void keepAlive() override {}

private:
    /// The medium in the drive goes where the one put in was.
    void swap(int medium) {
        // The medium goes by way of "out" because its place on the shelf is still taken by the one
        // wanted. The numbers are places, not media: after swap(1) with two media, the first is in
        // the drive and shelf/1 holds the second.
        const QString out = shelf_ + "/out";
        QDir().rename(drive_, out);
        QDir().rename(shelf_ + QString("/%1").arg(medium), drive_);
        QDir().rename(out, shelf_ + QString("/%1").arg(medium));
    }

    QString drive_;
    QString shelf_;
};

// Packs twice onto the same imitated drive. The first time the user cancels at the second medium,
// the second time the set is completed and then unpacked again from its media.
TEST_F(ProjectArchive, OntoSmallMediaTheArchiveGoesInVolumesThatFitAndACancelLeavesNoArchive) {
    makeProject();
    // A photograph of the site, which does not compress, makes the archive larger than a medium.
    QByteArray photo(300'000, '\0');
    QRandomGenerator(65).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    core::writeFile(path("Haus.zq3/Baustelle.jpg"), photo);
    const auto original = contentOf("Haus");
    // 262,144 bytes, which the 300,000 random bytes of the photograph exceed by themselves. Two
    // media are enough as long as the archive stays below 524,288 bytes.
    constexpr qint64 capacity = qint64{256} << 10;
    const QString shelf = tempPath("shelf");
    core::makeFolder(shelf);
    const auto toStick = [&](QDialog& dialog) { control<QLineEdit>(dialog, "zqtbZipFolder").setText(path("Stick")); };

    {
        // The block ends the first user's imitation of the drive before the second user begins its
        // own. `scope` is declared after `user` and so is undone first, while the object it refers
        // to still exists.
        MediaUser user(path("Stick"), shelf, capacity);
        user.cancelAt = 2;
        const core::UiScope scope(user);
        zip("Haus.zq3", toStick);
        EXPECT_EQ(user.asked.size(), 2);
        EXPECT_THAT(told(), HasText("abgebrochen"));
        // The first volume was already on the medium when the user cancelled, and it has to be
        // removed again.
        EXPECT_THAT(QDir(path("Stick")).entryList(QDir::Files | QDir::NoDotAndDotDot), testing::IsEmpty());
        // No medium was moved, so the one looked at above is the one that was written on.
        EXPECT_EQ(user.shelved, 0);
        EXPECT_NE(tree().GetPath(), path("Stick/Haus.zqz"));
    }
    core::removePath(shelf);
    core::makeFolder(shelf);

    MediaUser user(path("Stick"), shelf, capacity);
    const core::UiScope scope(user);
    zip("Haus.zq3", toStick);
    EXPECT_EQ(told(), "");
    ASSERT_EQ(user.asked.size(), 2);
    EXPECT_THAT(user.asked[0], HasText("erste Diskette (Nummer 1)"));
    EXPECT_THAT(user.asked[1], HasText("Diskette 2 ein"));
    EXPECT_EQ(tree().GetPath(), path("Stick/Haus.zqz"));
    // The first volume left the drive with its medium and lies on the shelf, while the last one,
    // under the archive's own name, is still in the drive.
    EXPECT_LE(QFileInfo(shelf + "/1/Haus.z01").size(), capacity);
    EXPECT_LE(QFileInfo(path("Stick/Haus.zqz")).size(), capacity);
    EXPECT_EQ(archive::volumeCount(path("Stick/Haus.zqz")), 2);

    user.asked.clear();
    // The project is unpacked into the test's own folder, not onto the medium. No mode is given
    // because there is no project Neu to ask about.
    unzip("Stick/Haus.zqz", "Neu", {}, path());
    EXPECT_EQ(told(), "");
    // The last volume is in the drive already, so one question is enough: the first medium is
    // asked for, and the exchange puts it in.
    EXPECT_THAT(user.asked, ElementsAre(HasText("erste Diskette des Diskettensatzes")));
    std::map<QString, QStringList> unpacked = contentOf("Neu");
    std::erase_if(unpacked, [&](const auto& entry) {
        return entry.first.startsWith("Katalog/") && !original.contains(entry.first);
    });
    EXPECT_EQ(unpacked, original);
    // The photograph is larger than a medium and so had to be put together from both volumes.
    EXPECT_EQ(core::readFile(path("Neu.zq3/Baustelle.jpg")), photo);
}

TEST_F(ProjectArchive, MediaWhoseVolumesDoNotFitTogetherAreRefusedByTheMediumsName) {
    makeProject();
    QByteArray photo(300'000, '\0');
    QRandomGenerator(65).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    // Packed last, behind the databases on the first medium.
    core::writeFile(path("Haus.zq3/Zufahrt.jpg"), photo);
    const QString shelf = tempPath("shelf");
    core::makeFolder(shelf);
    MediaUser user(path("Stick"), shelf, qint64{256} << 10);
    const core::UiScope scope(user);
    // Written onto two media as in the test before, so afterwards the first volume is on the shelf
    // and the last in the drive.
    zip("Haus.zq3", [&](QDialog& dialog) { control<QLineEdit>(dialog, "zqtbZipFolder").setText(path("Stick")); });
    ASSERT_EQ(told(), "");
    ASSERT_EQ(archive::volumeCount(path("Stick/Haus.zqz")), 2);
    // The first medium of the set has lost a piece of its volume, so the entries behind it are no longer where the
    // last volume says.
    const QString first = shelf + "/1/Haus.z01";
    // Taking 1,000 bytes out at position 100 moves everything behind them: an entry noted at 5,000
    // would now begin at 4,000. The volume keeps its name and is otherwise as it was.
    core::writeFile(first, core::readFile(first).remove(100, 1000));

    unzip("Stick/Haus.zqz", "Neu", {}, path());
    // Kept in a variable because two checks need the text and reading it takes it away.
    const QString toldNow = told();
    EXPECT_THAT(toldNow, HasText("Die Datei 'Haus.zqz' im Ordner '" + QDir::toNativeSeparators(path("Stick")) +
                                 "' kann nicht verwendet werden. Die Teilarchive passen nicht zusammen."));
    // The user has to see the archive's own place and not the working folder of the program.
    EXPECT_THAT(toldNow, testing::Not(HasText(core::scratchFolder())));
    // A refused archive must not leave a project begun under the new name.
    EXPECT_FALSE(core::folderExists(path("Neu.zq3")));
}

/// Answers as the test's own does, but takes the focus as a window of its own would.
class FocusTakingUi final : public core::Ui {
public:
    // The focus goes before the question is passed on, so the answer, still taken from the test's
    // own queue, reaches a program whose window has lost its focus.
    core::Answer message(const core::Message& message) override {
        takeFocus();
        return testing_support::ui().message(message);
    }
    void showError(const core::ErrorReport& report) override {
        takeFocus();
        testing_support::ui().showError(report);
    }
    QString chooseFile(const core::FileRequest& request) override { return testing_support::ui().chooseFile(request); }
    void showHelp(const QString& topic) override { testing_support::ui().showHelp(topic); }
    void beep() override {}
    void keepAlive() override {}

private:
    // Clears the focus of whichever widget has it and gives it to no other. A test can then tell
    // whether the program puts it back by itself.
    static void takeFocus() {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }
};

// A fixed medium cannot be exchanged for another, so the archive has to fit as a whole. When it
// does not, the older archive, the selection, the focus and the toolbar must be as before.
TEST_F(ProjectArchive, AFixedMediumWithoutRoomForTheArchiveIsNamedAndTheMenusStayAsTheyWere) {
    makeProject();
    QByteArray photo(300'000, '\0');
    QRandomGenerator(65).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    core::writeFile(path("Haus.zq3/Baustelle.jpg"), photo);
    const QString medium = path("Platte");
    core::makeFolder(medium);
    core::writeFile(medium + "/Haus.zqz", "älter");
    // Less than the 300,000 random bytes of the photograph, so the archive cannot fit however well
    // the databases compress.
    archive::imitateFixedDrive(medium, 200'000);
    FocusTakingUi windows;
    const core::UiScope scope(windows);
    // Reaches the program through `windows`, which passes questions on to the test's own
    // interface.
    ui.answers.push_back(core::Answer::Yes);  // replace the older archive
    zip("Haus.zq3", [&](QDialog& dialog) { control<QLineEdit>(dialog, "zqtbZipFolder").setText(medium); });
    // No object ends this imitation at the close of the test, so it is ended by hand before the
    // checks.
    archive::imitateFixedDrive({}, 0);

    const QString toldNow = told();
    EXPECT_THAT(toldNow, HasText("Auf dem Datenträger mit dem Ordner '" + QDir::toNativeSeparators(medium) +
                                 "' ist nicht genug Platz frei"));
    EXPECT_THAT(toldNow, HasText("Das Komprimieren kann nicht durchgeführt werden."));
    EXPECT_EQ(core::readFile(medium + "/Haus.zqz"), "älter");
    // Hidden entries are listed as well, so a half-written file under another name would be found.
    EXPECT_THAT(QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("Haus.zqz"));
    EXPECT_EQ(tree().GetPath(), path("Haus.zq3"));
    // The message had taken the focus away, so the program itself must have given it back to the
    // tree.
    EXPECT_TRUE(tree().view().hasFocus());
    EXPECT_TRUE(manager().GetActiveBar().tool("tKomprimieren").isEnabled());
}

// Packs the same project twice under one name, with the first archive split in between. The second
// packing has to remove the other volumes of the older archive along with its last one.
TEST_F(ProjectArchive, AWholeArchiveWrittenOverAnOlderOneInVolumesIsReadWhole) {
    makeProject();
    QByteArray photo(200'000, '\0');
    QRandomGenerator(65).fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
    core::writeFile(path("Haus.zq3/Baustelle.jpg"), photo);
    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    archive::split(path("Haus.zqz"), archive::smallestVolume);
    ASSERT_TRUE(archive::isSplit(path("Haus.zqz")));
    ui.answers.push_back(core::Answer::Yes);  // replace the older archive
    zip("Haus.zq3");
    // The question about the older archive is part of what was told, so it is read here and does
    // not disturb the check after unpacking.
    EXPECT_THAT(told(), HasText("existiert bereits eine komprimierte Datei"));
    EXPECT_FALSE(core::fileExists(path("Haus.z01")));
    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    EXPECT_THAT(files("Neu.zq3"), ElementsAre("Neu_BT.zq3", "Neu_PR.zq3", "Plan_EV.zq3"));
}

/// Leaves `database` as a program leaves it that is stopped within a change: part of the change already in the file,
/// and the journal that takes it back beside it.
void stopInsideAChange(const QString& database) {
    const pid_t child = fork();
    if (child == 0) {
        // The child opens its own connection to the file, and that connection ends with the child.
        store::Database file(database);
        // So small a cache that the change has to be written into the file before it is committed.
        file.execute("PRAGMA cache_size = 1");
        file.execute("BEGIN");
        // 3,000 rows of 200 random bytes make about 600,000 bytes, far more than a cache of one
        // page can hold, so pages of the unfinished change go into the file itself.
        file.execute("CREATE TABLE Unfertig(x); INSERT INTO Unfertig WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM n WHERE i < 3000) SELECT randomblob(200) FROM n");
        // Leaves without the destructor of `file`, which would close the database and roll the
        // change back. That is how the journal stays beside it.
        _exit(0);
    }
    // When this returns the child and its locks on the file are gone, and the interrupted state is
    // complete.
    waitpid(child, nullptr, 0);
}

// Packs the example twice: first as it is, when no file may be touched, then with free room made
// in one database, when just that one may be rewritten.
TEST_F(ProjectArchive, CleaningBeforePackingWritesOnlyTheDatabasesThatHaveRoomToGive) {
    // Each file of the example by its content and time.
    const auto stamps = [&] {
        tree().CloseAllDBs();
        std::map<QString, std::pair<QByteArray, QDateTime>> all;
        for (QDirIterator files(path("Beispiel.zq3"), QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
            const QString file = files.next();
            // Both are kept because a database rewritten with the same bytes would still show by
            // its time.
            all[file] = {QCryptographicHash::hash(core::readFile(file), QCryptographicHash::Md5),
                         QFileInfo(file).lastModified()};
        }
        tree().MakeEventProjectNodeClick();
        return all;
    };
    const auto before = stamps();
    zip("Beispiel.zq3");  // cleaning, as offered
    ASSERT_EQ(told(), "");
    EXPECT_EQ(stamps(), before);

    // Room left by data that was taken away again is given back.
    const QString components = path("Beispiel.zq3/Beispiel_BT.zq3");
    const QStringList data = dataOf(components);
    tree().CloseAllDBs();
    {
        store::Database file(components);
        // 500 rows of 1,000 random bytes add about 500,000 bytes. Dropping the table frees their
        // pages, but SQLite keeps these in the file, so it stays large without holding more data.
        file.execute("CREATE TABLE Ballast(x); INSERT INTO Ballast WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                     "SELECT i + 1 FROM n WHERE i < 500) SELECT randomblob(1000) FROM n; DROP TABLE Ballast");
    }
    tree().MakeEventProjectNodeClick();
    const qint64 grown = QFileInfo(components).size();
    // Taken again after the ballast, because it is the state just before the second packing that
    // the other files must keep.
    auto expected = stamps();
    ui.answers.push_back(core::Answer::Yes);  // replace the older archive
    zip("Beispiel.zq3");
    EXPECT_THAT(told(), HasText("existiert bereits eine komprimierte Datei"));
    EXPECT_LT(QFileInfo(components).size(), grown);
    EXPECT_EQ(dataOf(components), data);
    // The others keep content and time.
    auto others = stamps();
    // The count of 1 also shows that the components file was among the files listed; otherwise the
    // comparison below would still include it unnoticed.
    EXPECT_EQ(others.erase(components), 1U);
    expected.erase(components);
    EXPECT_EQ(others, expected);
}

TEST_F(ProjectArchive, ADatabaseLeftInsideAChangeIsPackedAsItWasCommitted) {
    makeProject();
    // Taken before the changes are interrupted, because opening such a database takes the
    // unfinished change back and removes the journal.
    const auto original = contentOf("Haus");
    for (const char* file :
         {"Haus.zq3/Haus_BT.zq3", "Haus.zq3/Katalog/Katalog_BT.zq3", "Haus.zq3/Katalog/Katalog_EV.zq3"}) {
        stopInsideAChange(path(file));
        // Without a journal the database would not be in the interrupted state and the test would
        // show nothing.
        ASSERT_TRUE(core::fileExists(path(file) + "-journal")) << QString(file).toStdString();
    }
    zip("Haus.zq3", [&](QDialog& dialog) {
        // Cleaning would open every database before it is copied.
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->text().startsWith("Bereinigen der Datenbanken"))
                box->setChecked(false);
        auto& catalogues = control<QTreeWidget>(dialog, "UCSelTreeZipCat");
        for (int i = 0; i < catalogues.topLevelItemCount(); ++i)
            catalogues.topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    ASSERT_EQ(told(), "");
    // The journal must have been used up before packing and not have been packed beside its
    // database.
    for (const QString& entry : archive::list(path("Haus.zqz")))
        EXPECT_FALSE(entry.endsWith("-journal")) << entry.toStdString();
    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    std::map<QString, QStringList> unpacked = contentOf("Neu");
    std::erase_if(unpacked, [&](const auto& entry) {
        return entry.first.startsWith("Katalog/") && !original.contains(entry.first);
    });
    // A database copied byte for byte would carry parts of the table Unfertig or be unreadable;
    // equal data means the change was taken back first.
    EXPECT_EQ(unpacked, original);
}

// Covers three ways into a project: copying a module file, copying a whole project, and adding an
// archive that brings a journal with it.
TEST_F(ProjectArchive, ADatabaseLeftInsideAChangeIsCopiedAsItWasCommitted) {
    makeProject();
    const auto original = contentOf("Haus");
    newProject("Villa");
    tree().CloseAllDBs();
    const auto interrupt = [&] {
        for (const char* file :
             {"Haus.zq3/Plan_EV.zq3", "Haus.zq3/Katalog/Katalog_BT.zq3", "Haus.zq3/Katalog/Katalog_EV.zq3"})
            stopInsideAChange(path(file));
    };
    const auto journals = [&](const QString& folder) {
        QStringList found;
        for (QDirIterator it(path(folder), {"*-journal"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        return found;
    };
    // A module file brings the project catalogues that the target lacks; a project is copied as a folder.
    interrupt();
    ASSERT_TRUE(CopyModul(path("Haus.zq3/Plan_EV.zq3"), path("Villa.zq3"), {}));
    // The first copying settled the journals it met, so the databases are interrupted again for
    // the second.
    interrupt();
    ASSERT_TRUE(CopyProject(path("Haus.zq3"), path(), "Neu"));
    EXPECT_EQ(told(), "");
    // Has to come before the contents are read, because opening the databases would itself remove
    // the journals.
    for (const char* folder : {"Haus.zq3", "Villa.zq3", "Neu.zq3"})
        EXPECT_THAT(journals(folder), testing::IsEmpty()) << folder;
    const auto villa = contentOf("Villa");
    // A single energy file takes the name of the project it is copied into.
    for (const auto& [copy, file] : {std::pair{"*_EV.zq3", "Plan_EV.zq3"},
                                     {"Katalog/Katalog_BT.zq3", "Katalog/Katalog_BT.zq3"},
                                     {"Katalog/Katalog_EV.zq3", "Katalog/Katalog_EV.zq3"}}) {
        // Asserted first, since `at` throws for a key that is not in the map.
        ASSERT_TRUE(villa.contains(copy)) << copy;
        EXPECT_EQ(villa.at(copy), original.at(file)) << file;
    }
    EXPECT_EQ(contentOf("Neu"), original);
    EXPECT_EQ(contentOf("Haus"), original);

    // An archive of another program may hold such a database with its journal; added to a project, it brings what
    // was committed.
    const QString foreign = tempPath("fremd");
    core::copyPath(path("Haus.zq3"), foreign);
    stopInsideAChange(foreign + "/Katalog/Katalog_BT.zq3");
    ASSERT_TRUE(core::fileExists(foreign + "/Katalog/Katalog_BT.zq3-journal"));
    archive::packFolder(path("Fremd.zqz"), foreign);
    // Without its catalogues Villa takes those of the archive as missing, with no question. That
    // leaves the two questions about the components and the project file.
    core::removePath(path("Villa.zq3/Katalog"));
    tree().refreshFolder(path());
    ui.answers = {core::Answer::No, core::Answer::No};  // the components and the project file stay
    unzip("Fremd.zqz", "Villa", "Die Anlagen zum bestehenden Projekt hinzufügen");
    EXPECT_THAT(told(), testing::Not(HasText("nicht")));
    EXPECT_THAT(journals("Villa.zq3"), testing::IsEmpty());
    EXPECT_EQ(contentOf("Villa").at("Katalog/Katalog_BT.zq3"), original.at("Katalog/Katalog_BT.zq3"));
}

// Repacks the archive with three additions, a folder beside the catalogues, one inside them and a
// file at the root. Just the last of these may arrive in the new project.
TEST_F(ProjectArchive, UnpackedAsANewProjectItTakesTheRootFilesAndTheCataloguesOnly) {
    makeProject();
    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    // The same archive with folders of its own beside the project's.
    const QString opened = tempPath("geöffnet");
    archive::unpack(path("Haus.zqz"), opened);
    for (const QString extra : {"Fotos/bild.jpg", "Katalog/alt/liesmich.txt", "notiz.txt"}) {
        // Makes the folder the file lies in; for notiz.txt this is the unpacked folder itself.
        core::makeFolder(QFileInfo(opened + "/" + extra).path());
        core::writeFile(opened + "/" + extra, "dazu");
    }
    core::removePath(path("Haus.zqz"));
    archive::packFolder(path("Haus.zqz"), opened);
    tree().refreshFolder(path());

    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    QStringList found;
    // Folders are listed as well as files, so a foreign folder would be noticed even if it came
    // empty.
    for (QDirIterator it(path("Neu.zq3"), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        found << QDir(path("Neu.zq3")).relativeFilePath(it.next());
    found.sort();
    EXPECT_FALSE(found.contains("Fotos")) << found.join(' ').toStdString();
    EXPECT_FALSE(found.contains("Katalog/alt")) << found.join(' ').toStdString();
    EXPECT_TRUE(found.contains("notiz.txt"));
    EXPECT_TRUE(found.contains("Katalog/Katalog_BT.zq3"));
    EXPECT_THAT(files("Neu.zq3"), ElementsAre("Neu_BT.zq3", "Neu_PR.zq3", "Plan_EV.zq3"));
}

TEST_F(ProjectArchive, APipeNetTravelsWithOnlyTheValvesItsNetUses) {
    // Opens the catalogue for this one count and closes it again on return, the query before the
    // database it belongs to.
    const auto valveRows = [](const QString& catalogue) {
        store::Database database(catalogue);
        store::Query count(database, "SELECT count(*) FROM \"RCC_TGANr\"");
        count.step();
        return count.integer(0);
    };
    const QString standard = corelib::ZqPaths().CatalogPath() + "/Katalog_RC.zq3";
    newProject("Haus");
    tree().CloseAllDBs();
    pipecalc::createRcModuleFile(path("Haus.zq3/Haus_rc.zq3"));
    tree().MakeEventProjectNodeClick();
    const int shipped = valveRows(standard);
    // A standard catalogue without valves would make the packed one's count of 0 meaningless.
    ASSERT_GT(shipped, 0);

    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    // A kind of which a project may hold several keeps its name.
    EXPECT_THAT(files("Neu.zq3"), testing::Contains("Haus_rc.zq3"));
    // The packed catalogue is opened directly below, so the program's connections are closed
    // first.
    tree().CloseAllDBs();
    // The net is empty, so the packed catalogue keeps no valve; the standard one stays whole.
    EXPECT_EQ(valveRows(path("Neu.zq3/Katalog/Katalog_RC.zq3")), 0);
    EXPECT_EQ(valveRows(standard), shipped);
}

// Haus_rcd.zq3 has the ending of a database but different contents. Cleaning and packing must
// leave it alone, which the comparison byte for byte shows.
TEST_F(ProjectArchive, ANetFileBesideItsModuleFileIsNoDatabaseAndUnpacksAsItWas) {
    newProject("Haus");
    tree().CloseAllDBs();
    pipecalc::createRcModuleFile(path("Haus.zq3/Haus_rc.zq3"));
    pipecalc::createExampleNet(path("Haus.zq3/Haus_rcd.zq3"));
    const QByteArray net = core::readFile(path("Haus.zq3/Haus_rcd.zq3"));
    tree().MakeEventProjectNodeClick();

    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    unzip("Haus.zqz", "Neu");
    EXPECT_EQ(told(), "");
    EXPECT_EQ(core::readFile(path("Neu.zq3/Haus_rcd.zq3")), net);
}

// Tries three unusable archives one after the other, each over the existing project, and expects
// the same message and an unchanged folder every time.
TEST_F(ProjectArchive, ADamagedOrHostileArchiveChangesNothing) {
    makeProject();
    zip("Haus.zq3");
    const QByteArray good = core::readFile(path("Haus.zqz"));
    const auto original = contentOf("Haus");
    // Listed after packing, so Haus.zqz is part of it. Hidden entries count too, which would show
    // a working folder left behind.
    const QStringList before = QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QByteArray stepsOut = good;
    // The new name leads out of the project folder. It is 18 characters long like the old one, so
    // the lengths and positions noted in the archive still hold and just the name is at fault.
    stepsOut.replace("Katalog/Katalog_BT", "../alog/Katalog_BT");
    QByteArray damaged = good;
    // Past the first entry's header and name, in its packed bytes.
    damaged.replace(30 + QByteArray("Haus_BT.zq3").size() + 8, 16, QByteArray(16, '\xa5'));
    // Cut in half, the archive loses the directory that a zip file keeps at its end.
    for (const QByteArray& bad : {stepsOut, damaged, good.left(good.size() / 2)}) {
        core::writeFile(path("Haus.zqz"), bad);
        // The mode is to delete the existing project completely, so the archive has to prove
        // readable before anything of the old project goes.
        unzip("Haus.zqz", "Haus");
        EXPECT_THAT(ui.errors, testing::IsEmpty()) << "a damaged archive is no fault of the program";
        EXPECT_THAT(told(), testing::AllOf(HasText("Das Archiv '"), HasText("Haus.zqz' kann nicht gelesen werden")));
        EXPECT_EQ(contentOf("Haus"), original);
        EXPECT_EQ(QDir(path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}

TEST_F(ProjectArchive, AddedToAProjectItBringsWhatIsMissingAndAsksBeforeReplacing) {
    makeProject();
    zip("Haus.zq3");
    const auto packed = contentOf("Haus");
    // Makes Neubau_EV.zq3, which the archive does not hold and which has to survive the addition.
    newModule("Haus.zq3/Plan_EV.zq3", "Neubau");
    closeModules();
    tree().CloseAllDBs();
    // The file is now missing from the project but still in the archive, so it has to come back
    // without a question.
    core::removePath(path("Haus.zq3/Plan_EV.zq3"));
    // The unnamed database object is closed at the end of the statement. The added table makes the
    // components differ from the packed ones.
    store::Database(path("Haus.zq3/Haus_BT.zq3")).execute("CREATE TABLE Eigenes (Wert TEXT)");
    const auto changed = contentOf("Haus");

    // No for the components, the project file and the two catalogues: only the missing energy file comes.
    ui.answers = std::deque<core::Answer>(4, core::Answer::No);
    unzip("Haus.zqz", "Haus", "Die Anlagen zum bestehenden Projekt hinzufügen");
    EXPECT_THAT(told(), HasText("Die Bauteile-Anlage Haus im Projektverzeichnis"));
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Neubau_EV.zq3", "Plan_EV.zq3"));
    const auto merged = contentOf("Haus");
    // Compared with the state after the change: "No" has kept the project's own components and not
    // the archive's.
    EXPECT_EQ(merged.at("*_BT.zq3"), changed.at("*_BT.zq3"));
    EXPECT_EQ(merged.at("Plan_EV.zq3"), packed.at("Plan_EV.zq3"));
    EXPECT_EQ(merged.at("Neubau_EV.zq3"), changed.at("Neubau_EV.zq3"));
}

TEST_F(ProjectArchive, TheQuestionAboutAnExistingProjectWaitsForAModeAndOnlyItsCloseBoxOrAbbruchCancel) {
    makeProject();
    zip("Haus.zq3");
    const auto before = contentOf("Haus");
    // The same dialog is left first by the button and then by its close box; both must cancel
    // without a trace.
    for (const bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Abbruch");
        choose("Haus.zqz");
        std::optional<NextDialog> asked;
        // The project's name is left as proposed, which is that of the existing project, so the
        // question comes after the second "Ok".
        const NextDialog target([&](QDialog& dialog) {
            asked.emplace([&](QDialog& asking) {
                QStringList texts;
                for (const QLabel* label : asking.findChildren<QLabel*>())
                    texts << label->text();
                EXPECT_THAT(texts, testing::Contains(QString("Das Projekt Haus existiert bereits.\n Wie soll verfahren "
                                                             "werden?")));
                const QPushButton* ok = nullptr;
                const QPushButton* help = nullptr;
                for (const QPushButton* button : asking.findChildren<QPushButton*>()) {
                    if (button->text() == "Ok")
                        ok = button;
                    if (button->text() == "Hilfe")
                        help = button;
                }
                ASSERT_TRUE(ok && help);
                EXPECT_FALSE(ok->isEnabled());
                // "Hilfe" stands on the left, as in the dialog before.
                EXPECT_LT(help->mapTo(&asking, QPoint()).x(), ok->mapTo(&asking, QPoint()).x());
                // Escape must not close the question. The visibility check after "Hilfe" covers
                // both.
                press(Qt::Key_Escape);
                click(asking, "Hilfe");
                EXPECT_TRUE(asking.isVisible());
                click(asking, "Die Anlagen zum bestehenden Projekt hinzufügen");
                EXPECT_TRUE(ok->isEnabled());
                if (byCloseBox)
                    asking.close();
                else
                    click(asking, "Abbruch");
            });
            // The proposed folder is wholly selected when the user comes to it, to be typed over at once.
            auto& folder = control<QLineEdit>(dialog, "zqtbUnZipFolder");
            const QString proposed = folder.text();
            EXPECT_FALSE(proposed.isEmpty());
            control(dialog, "zqtbProject").setFocus();
            testing_support::press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), &folder) << focusName().toStdString();
            EXPECT_EQ(folder.selectedText(), proposed);
            // A folder cleared once "Ok" is enabled keeps it so, and "Ok" then tells that the folder is missing.
            folder.clear();
            click(dialog, "Ok");
            // Reading the message here keeps the check at the end of the test, that nothing else
            // was told, meaningful.
            EXPECT_THAT(told(), HasText("existiert nicht"));
            EXPECT_TRUE(dialog.isVisible());
            folder.setText(proposed);
            click(dialog, "Ok");
        });
        manager().ABToolClick("tDekomprimieren");
        regainFocus();
        // Shows that the inner handler was armed and used; otherwise the checks inside it could
        // have been passed over unnoticed.
        ASSERT_TRUE(asked && asked->opened());
    }
    EXPECT_EQ(told(), "");
    EXPECT_EQ(contentOf("Haus"), before);
}

TEST_F(ProjectArchive, AWholeProjectTakesItsPlansWhateverTheDxfBoxSaysAndAChoiceOnlyWhenTicked) {
    // The example's net lies beside its plan, with the plan's settings, as its own files.
    const QString cache = "Beispiel_Grundriss_EG.dxb";
    core::writeFile(path("Beispiel.zq3/" + cache), "cache");
    const QStringList drawing{"Beispiel_Grundriss_EG.dxf", cache, "Beispiel_dxf.zq3", "Beispiel_rcd.zq3"};
    struct Case {
        bool wholeProject;
        bool dxfTicked;
        QStringList packed;  ///< of `drawing`
    };
    // A whole project packs all four files with or without the tick. A choice of modules packs
    // none of them without it, and with it the plan alone, without cache, settings or net.
    for (const auto& [wholeProject, dxfTicked, packed] :
         {Case{true, false, drawing}, Case{true, true, drawing}, Case{false, false, {}},
          Case{false, true, {"Beispiel_Grundriss_EG.dxf"}}}) {
        SCOPED_TRACE(testing::Message() << "whole project " << wholeProject << ", DXF ticked " << dxfTicked);
        // Removes the archive of the round before, so that no question about replacing it comes.
        core::removePath(path("Beispiel.zqz"));
        zip("Beispiel.zq3", [&](QDialog& dialog) {
            // Unticking a single entry is enough for the packing no longer to count as that of the
            // whole project.
            if (!wholeProject)
                control<QTreeWidget>(dialog, "UCSelTreeZipModuls")
                    .topLevelItem(0)
                    ->child(0)
                    ->setCheckState(0, Qt::Unchecked);
            if (dxfTicked)
                click(dialog, "DXF-Pläne komprimieren");
        });
        ASSERT_EQ(told(), "");
        QStringList found;
        // The other entries are passed over, so the comparison is about the four drawing files
        // alone.
        for (const QString& entry : archive::list(path("Beispiel.zqz")))
            if (drawing.contains(entry))
                found << entry;
        EXPECT_THAT(found, testing::UnorderedElementsAreArray(packed));
    }
}

TEST_F(ProjectArchive, UnpackedUnderAnotherNameOnlyTheProjectFileAndKindsOfOneFileTakeTheNewName) {
    const QStringList before = QDir(path("Beispiel.zq3")).entryList(QDir::Files);
    zip("Beispiel.zq3");
    ASSERT_EQ(told(), "");
    unzip("Beispiel.zqz", "Neu");
    EXPECT_EQ(told(), "");
    // Energy and valve files, of which a project may hold several, keep their names as the net's files do, and
    // the net's settings still name its plan.
    QStringList expected = before;
    // Beispiel_BT.zq3 is expected as Neu_BT.zq3 and Beispiel_PR.zq3 as Neu_PR.zq3; every other
    // name stays in the list as it was. Both calls change `expected` itself.
    expected.replaceInStrings("Beispiel_BT", "Neu_BT").replaceInStrings("Beispiel_PR", "Neu_PR");
    EXPECT_THAT(QDir(path("Neu.zq3")).entryList(QDir::Files), testing::UnorderedElementsAreArray(expected));
}

// Cancels at each of the six questions in turn, after "Yes" to those before it. Files already
// agreed to must then be as they were too, so the addition counts as a whole or not at all.
TEST_F(ProjectArchive, CancellingAnyQuestionOfAnAdditionLeavesTheProjectAsItWas) {
    makeProject();
    core::writeFile(path("Haus.zq3/Grundriss.dxf"), "0\nEOF\n");
    zip("Haus.zq3");
    ASSERT_EQ(told(), "");
    tree().CloseAllDBs();
    // Changed after packing, so that a file replaced by the archive's would differ from the
    // project's own.
    for (const char* file : {"Haus.zq3/Haus_BT.zq3", "Haus.zq3/Katalog/Katalog_BT.zq3"})
        store::Database(path(file)).execute("CREATE TABLE Eigenes (Wert TEXT)");
    core::writeFile(path("Haus.zq3/Grundriss.dxf"), "0\nSECTION\n0\nENDSEC\n0\nEOF\n");
    const auto content = contentOf("Haus");
    // Lists the whole test folder with hidden entries and subfolders, so remains outside the
    // project are found as well.
    const auto listing = [&] {
        QStringList entries;
        for (QDirIterator below(path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             below.hasNext();)
            entries << below.next();
        entries.sort();
        return entries;
    };
    const QStringList entries = listing();
    const QByteArray plan = core::readFile(path("Haus.zq3/Grundriss.dxf"));

    // Three module files, the plan and the two project catalogues are there already, asked about in this order.
    const QStringList asked{"Bauteile-Anlage Haus",
                            "Ravuveverurivuved-Anlage Haus",
                            "Energieeinsparverordnung-Anlage Plan",
                            "Grundriss.dxf",
                            "Katalog_BT.zq3",
                            "Katalog_EV.zq3"};
    // With `cancelled` = 2 the answers are Yes, Yes and Cancel, so exactly three questions may
    // come, the last about the energy file.
    for (qsizetype cancelled = 0; cancelled < asked.size(); ++cancelled) {
        SCOPED_TRACE("cancelled at " + asked[cancelled].toStdString());
        ui.answers = std::deque<core::Answer>(cancelled, core::Answer::Yes);
        ui.answers.push_back(core::Answer::Cancel);
        unzip("Haus.zqz", "Haus", "Die Anlagen zum bestehenden Projekt hinzufügen");
        ASSERT_EQ(ui.messages.size(), cancelled + 1) << told().toStdString();
        for (qsizetype question = 0; question <= cancelled; ++question) {
            EXPECT_THAT(ui.messages[question].text, HasText(asked[question]));
            EXPECT_EQ(ui.messages[question].buttons, core::Buttons::YesNoCancel);
        }
        // Empties the messages, since the count at the top of the next round begins from none.
        told();
        EXPECT_EQ(contentOf("Haus"), content);
        EXPECT_EQ(core::readFile(path("Haus.zq3/Grundriss.dxf")), plan);
        EXPECT_EQ(listing(), entries);
        // The note that an addition is under way has to be removed on cancelling too, or the next
        // start would take it for an interrupted one.
        EXPECT_EQ(core::setting("archive/unfinishedAdditions"), std::nullopt);
    }
}

}  // namespace
}  // namespace projmod

namespace projmod {
namespace {

/// A desktop of its own, whose mail links go to a script that notes what it was given.
class MailDesktop : public testing::Test {
protected:
    // Points the desktop's configuration and data folders to temporary ones, so the mail program
    // set up on the computer plays no part.
    MailDesktop() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "DISPLAY"})
            saved_.emplace_back(name, qgetenv(name));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder("data")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(folder("system")));
        qputenv("DISPLAY", ":99");  // only looked at, never opened
        // The interface is shared with the tests before, whose messages would spoil the counts
        // here.
        ui().messages.clear();
        // A known text that the first test looks for afterwards, to see that the clipboard was
        // left alone.
        QApplication::clipboard()->setText("vorher");
        // `archive` has its value before the body runs, as members are initialised first. The
        // tests just need a file there; its contents are not unpacked.
        core::writeFile(archive, "PK");
    }
    ~MailDesktop() override {
        // Puts each variable back as it was, with those that were not set being unset again.
        for (const auto& [name, value] : saved_)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // Makes the folder at each call, so callers can write into it straight away.
    static QString folder(const QString& name) {
        const QString path = tempPath("desktop/" + name);
        core::makeFolder(path);
        return path;
    }
    static QString noted() { return tempPath("desktop/noted.txt"); }

    /// Names the program for mail links and, unless `installed` is false, puts its entry there.
    static void chooseMailProgram(bool installed) {
        // This file names testpost.desktop for mail links. Without the entry written further down
        // it names a program that is not there, which is the second case of the first test.
        core::writeFile(folder("config") + "/mimeapps.list",
                        "[Default Applications]\nx-scheme-handler/mailto=testpost.desktop\n");
        const QString script = folder("data") + "/testpost.sh";
        // Written aside and moved in place: the test reads the note as soon as it is there, never half written.
        core::writeFile(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + noted().toUtf8() + ".part' && mv '" +
                                    noted().toUtf8() + ".part' '" + noted().toUtf8() + "'\n");
        // The script has to be executable, because the desktop entry starts it directly.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        core::makeFolder(folder("data") + "/applications");
        if (installed)
            core::writeFile(folder("data") + "/applications/testpost.desktop",
                            "[Desktop Entry]\nType=Application\nName=Testpost\nExec=" + script.toUtf8() +
                                " %u\nMimeType=x-scheme-handler/mailto;\n");
    }

    // Gives up after 10 seconds without reporting anything; the check that follows in the caller
    // then fails.
    static void waitFor(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 10000)
            QTest::qWait(50);
    }

    const QString archive = tempPath("Haus.zqz");

private:
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(MailDesktop, WithoutAMailProgramTheUserIsToldAndNothingElseHappens) {
    // Expects exactly one message and then removes it, so that each of the three cases is counted
    // by itself.
    const auto expectTold = [&](const char* what) {
        ASSERT_EQ(ui().messages.size(), 1U) << what;
        EXPECT_EQ(ui().messages[0].text, "Es wurde kein E-Mail-Client auf Ihrem Computer gefunden!") << what;
        EXPECT_EQ(ui().messages[0].icon, core::Icon::Critical) << what;
        EXPECT_EQ(QApplication::clipboard()->text(), "vorher") << what;
        ui().messages.clear();
    };
    SendEMailByMailClient(archive, "MM");
    expectTold("none named");
    chooseMailProgram(false);
    SendEMailByMailClient(archive, "MM");
    expectTold("named but not installed");

    // Named and installed, but the desktop cannot start it.
    chooseMailProgram(true);
    // Without a display the program is found but cannot be started. The destructor sets the
    // variable back.
    qunsetenv("DISPLAY");
    SendEMailByMailClient(archive, "MM");
    // The failed start may be reported after the call has returned, so the message is waited for.
    waitFor([] { return !ui().messages.empty(); });
    expectTold("not startable");
    // The script writes this file whenever it runs, so its absence shows that it was not started.
    EXPECT_FALSE(QFile::exists(noted()));
}

TEST_F(MailDesktop, TheMailProgramGetsTheArchiveAttachedWithSubjectAndBody) {
    chooseMailProgram(true);
    SendEMailByMailClient(archive, "MM");
    waitFor([] { return QFile::exists(noted()); });
    // The script notes its argument followed by a line break, which is trimmed off. Decoding turns
    // "%20" back into a space, so the checks can use readable text.
    const QString link = QUrl::fromPercentEncoding(core::readFile(noted()).trimmed());
    EXPECT_TRUE(link.startsWith("mailto:")) << link.toStdString();
    EXPECT_THAT(link.toStdString(), testing::HasSubstr("attach=" + archive.toStdString()));
    // The subject takes the archive's name without its ending, Haus for Haus.zqz, and the body the
    // name handed over in the call.
    EXPECT_THAT(link.toStdString(), testing::HasSubstr("subject=Projekt: Haus&body=Bearbeiter: MM"));
    // Leaves time for a late message, so that the empty list does not just mean that none has come
    // yet.
    QTest::qWait(200);
    EXPECT_THAT(ui().messages, testing::IsEmpty());
}

}  // namespace
}  // namespace projmod
