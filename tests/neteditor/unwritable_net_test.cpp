/// A net file that cannot be written or read: every road to a save and the opening tell it once, in German, by the
/// file's name and what stands in the way; the window, the net in it and the files on disk stay as they were.
#include "bldmodel/document/data_container.h"
#include "bldmodel/document/mode.h"
#include "example_window.h"
#include "platform/core/files.h"
#include "support/support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <functional>

namespace neteditor {
namespace {

using bldmodel::ZqDataContainer_t_;
using testing_support::HasText;
using testing_support::ui;

// Puts an obstacle in the way of a net's file, takes a road that saves or opens the net, and
// compares what was told, what the window still holds and what lies on disk with the state before.
// Boxes are not shown but recorded by the test user interface, which also gives the answers queued
// for its questions, so an answer must be queued before the step that asks. The recorded messages
// and errors are cleared just before the step under test, since the checks count them. Each
// obstacle is taken away again, because later rounds use the same paths.
class UnwritableNet : public ExampleWindow {
protected:
    QString netFile() const { return base + "_rcd.zq3"; }
    QString settingsFile() const { return base + "_rcf.zq3"; }
    QString folder() const { return QFileInfo(base).absolutePath(); }

    /// What the user may not see: the program's own class names and the system's English words. The sandbox's
    /// folder is named at random and may hold any of them, so only the words around its path are looked at.
    static auto toldInGerman() {
        // The text is copied because remove works in place, and the path is cut out inside the
        // matcher, so a failed check still prints the message in full.
        return testing::ResultOf([](const QString& text) { return QString(text).remove(testing_support::tempPath()); },
                                 testing::AllOf(testing::Not(HasText("Zq")), testing::Not(HasText("Error")),
                                                testing::Not(HasText("file")), testing::Not(HasText("directory"))));
    }
    /// The titles of the boxes shown with that sign.
    static QStringList titles(core::Icon icon) {
        QStringList out;
        for (const core::Message& message : ui().messages)
            if (message.icon == icon)
                out << message.title;
        return out;
    }
    /// The boxes shown with that sign.
    static QStringList shown(core::Icon icon) {
        QStringList texts;
        for (const core::Message& message : ui().messages)
            if (message.icon == icon)
                texts << message.text;
        return texts;
    }
};

// What stands where the net file is to be written, and what the user is told of it.
struct Obstacle {
    const char* what;
    // Called with the net file's full path and its folder; each obstacle uses the one it needs and
    // ignores the other.
    std::function<void(const QString& file, const QString& folder)> place;
    // Takes the obstacle away, but need not bring the net file back: where place deleted it, the
    // loop writes it anew.
    std::function<void(const QString& file, const QString& folder)> remove;
    // A part of the warning expected. The loop also knows the folder without write permission by
    // this text's beginning, "In den Ordner", so a new wording must be carried over there.
    const char* cause;
};

const Obstacle obstacles[] = {
    {"a folder in the file's place",
     [](const QString& file, const QString&) {
         // The file has to go first, as no folder can be made under a name that a file holds.
         QFile::remove(file);
         QDir().mkpath(file);
     },
     [](const QString& file, const QString&) { QDir(file).removeRecursively(); }, "An ihrer Stelle liegt ein Ordner."},
    {"a folder that is gone", [](const QString&, const QString& folder) { QDir().rename(folder, folder + "_weg"); },
     [](const QString&, const QString& folder) { QDir().rename(folder + "_weg", folder); },
     "Den Ordner gibt es nicht."},
    {"a folder that may not be written",
     [](const QString&, const QString& folder) {
         // Only the write permission is dropped. Read and execute stay, so the files inside can
         // still be reached and compared.
         QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
     },
     [](const QString&, const QString& folder) {
         QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                           QFile::WriteUser | QFile::ExeUser);
     },
     "In den Ordner darf nicht geschrieben werden."},
};

// Every obstacle meets every road: 3 obstacles times 5 roads make 15 rounds on one and the same
// window, so each round has to leave the net open, changed and with its file back in place.
TEST_F(UnwritableNet, EveryRoadToASaveTellsOnceWhyAndKeepsTheNetAndTheFile) {
    QApplication::setActiveWindow(&window);
    // Read once, before the first obstacle: the bytes that every later round must find again, and
    // the source for putting the file back.
    const QByteArray before = core::readFile(netFile());
    // Each road, and whether it asks first (answered "Ja").
    const struct {
        const char* road;
        std::function<void()> take;
        bool asks;
        /// Whether the status line says it too, where an earlier save's word may stand.
        bool toldOnStatusLine = false;
    } roads[] = {
        {"Strg+S", [&] { QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier); }, false, true},
        {"\"Speichern\" of the menu", [&] { window.findChild<QAction*>(QStringLiteral("save"))->trigger(); }, false,
         true},
        {"\"Speichern\" of the tool bar", [&] { window.findChild<QAction*>(QStringLiteral("saveButton"))->trigger(); },
         false, true},
        {"the timed save",
         [&] {
             // The mode starts before the save is marked as due, because starting the free mode
             // with the mark set would already ask. This way the question comes with the click
             // below.
             view().startMode(bldmodel::ZqMode_Free);
             QTest::mouseMove(&view(), QPoint(100, 100));
             view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
             // Drops whatever the steps before the click may have recorded, so that only the
             // click's own boxes are counted.
             ui().messages.clear();
             ui().answers.push_back(core::Answer::Yes);
             QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(140, 120));
         },
         true},
        {"\"Ja\" at the close",
         [&] {
             // Queued before the close, which asks and takes the answer within the one call.
             ui().answers.push_back(core::Answer::Yes);
             EXPECT_FALSE(window.close()) << "the window stays open with the net";
         },
         true},
    };
    for (const Obstacle& obstacle : obstacles) {
        for (const auto& road : roads) {
            SCOPED_TRACE(std::string(obstacle.what) + ", " + road.road);
            // Set anew in each round, so that there is a change to save and the check further down
            // can tell that a failed save did not clear it.
            view().container().setChanged(true);
            const int count = view().container().elements().getCount();
            // Read before the obstacle is placed: once the folder is renamed, this path leads
            // nowhere.
            const QByteArray settings = core::readFile(settingsFile());
            obstacle.place(netFile(), folder());
            // A user with rights over every folder, such as root, can still write here, so no save
            // would fail. The permissions are given back before the round is skipped, or the
            // folder would stay restricted for the rounds after it.
            if (std::string(obstacle.cause).starts_with("In den Ordner") && QFileInfo(folder()).isWritable()) {
                obstacle.remove(netFile(), folder());
                continue;  // this user may write into any folder
            }
            ui().messages.clear();
            ui().errors.clear();
            QLabel* outcome = window.findChild<QLabel*>(QStringLiteral("outcome"));
            // As after an earlier save.
            outcome->setText(QStringLiteral("Das Netz wurde gespeichert."));
            road.take();
            // One save, one message: a net not saved leaves its settings as they were with it.
            const QStringList told = shown(core::Icon::Warning);
            // An assertion that ends the test, since the next check takes the front of this list,
            // which must not be empty.
            ASSERT_EQ(told.filter("Haus_rcd.zq3").size(), 1) << ui().shown().toStdString();
            EXPECT_THAT(told.filter("Haus_rcd.zq3").front(),
                        testing::AllOf(HasText("Das Netz wurde nicht gespeichert: die Datei 'Haus_rcd.zq3' im Ordner"),
                                       HasText(obstacle.cause)));
            // A question is recorded as a message too: a road that asks leaves 2, the question and
            // the warning, while the others leave only the warning.
            EXPECT_EQ(ui().messages.size(), road.asks ? 2u : 1u) << ui().shown().toStdString();
            for (const core::Message& message : ui().messages)
                EXPECT_THAT(message.text, toldInGerman());
            for (const QString& title : titles(core::Icon::Warning))
                EXPECT_EQ(title, window.windowTitle()) << "titled as the window's other boxes";
            EXPECT_THAT(ui().errors, testing::IsEmpty()) << "a file in the way is no fault of the program";
            EXPECT_TRUE(view().isOpen());
            EXPECT_EQ(view().container().elements().getCount(), count);
            EXPECT_TRUE(view().container().getFlag(ZqDataContainer_t_::Changed)) << "the change is still unsaved";
            if (road.toldOnStatusLine) {
                EXPECT_EQ(outcome->text(), QStringLiteral("Das Netz wurde nicht gespeichert."));
            }
            // The renamed folder comes back with its file in it, but the folder in the file's
            // place leaves nothing behind, so there the bytes read at the start are written again.
            obstacle.remove(netFile(), folder());
            if (!QFileInfo::exists(netFile()))
                core::writeFile(netFile(), before);
            EXPECT_EQ(core::readFile(netFile()), before) << "no half-written file";
            EXPECT_EQ(core::readFile(settingsFile()), settings) << "the settings stay those of the net as saved";
        }
    }
    // With the way clear again the net is saved.
    ui().messages.clear();
    // The change marked in the last round still stands, as no road has saved it, so this key press
    // has something to write.
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(ui().messages.empty()) << ui().shown().toStdString();
    EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::Changed));
}

TEST_F(UnwritableNet, AfterASaveIntoAFolderThatIsGoneTheQuitStillAsksAndNeinQuitsWritingNothing) {
    QApplication::setActiveWindow(&window);
    view().container().setChanged(true);
    const QString gone = folder() + "_weg";
    ASSERT_TRUE(QDir().rename(folder(), gone));
    // Finds a file of the net in the renamed folder: ".../Haus_rcd.zq3" becomes
    // "..._weg/Haus_rcd.zq3". It is needed because folder() and netFile() are built from the base
    // path and go on naming the old place.
    const auto inGone = [&](const QString& path) { return gone + "/" + QFileInfo(path).fileName(); };
    const QByteArray net = core::readFile(inGone(netFile()));
    const QByteArray settings = core::readFile(inGone(settingsFile()));
    ui().messages.clear();
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    // The timed save answered "Ja" fails the same way, and waits for its next interval rather than ask again at
    // the next click.
    view().startMode(bldmodel::ZqMode_Free);
    QTest::mouseMove(&view(), QPoint(100, 100));
    view().container().setFlag(ZqDataContainer_t_::TimedSaveDue);
    ui().messages.clear();
    ui().answers.push_back(core::Answer::Yes);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(140, 120));
    // The question and the warning that follows "Ja".
    EXPECT_EQ(ui().messages.size(), 2u) << ui().shown().toStdString();
    // The mark is cleared although the save failed; left standing, it would bring the question
    // back with the next click.
    EXPECT_FALSE(view().container().getFlag(ZqDataContainer_t_::TimedSaveDue));
    ui().messages.clear();
    // No answer is queued here, as neither a question nor a warning is expected.
    QTest::mouseClick(&view(), Qt::LeftButton, {}, QPoint(160, 130));
    EXPECT_TRUE(ui().messages.empty()) << ui().shown().toStdString();

    ui().answers.push_back(core::Answer::No);
    EXPECT_TRUE(window.close()) << "\"Nein\" quits";
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    // The one message is the question itself: after "Nein" no save is tried, so no warning joins
    // it.
    EXPECT_EQ(ui().messages.front().icon, core::Icon::Question);
    EXPECT_FALSE(QFileInfo::exists(folder())) << "nothing is written where the folder was";
    EXPECT_EQ(core::readFile(inGone(netFile())), net);
    EXPECT_EQ(core::readFile(inGone(settingsFile())), settings);
    QDir().rename(gone, folder());
}

TEST_F(UnwritableNet, ANewNetInAFolderThatIsGoneIsRefusedInGermanAndTheOpenNetStays) {
    const int count = view().container().elements().getCount();
    const QString title = window.windowTitle();
    // Only the path is put together; its folder "Weg" is not created, and that is the obstacle
    // here.
    const QString gone = testing_support::tempPath("Weg/Neu");
    ui().messages.clear();
    ui().errors.clear();
    EXPECT_FALSE(window.openNet(gone));
    ASSERT_EQ(ui().messages.size(), 1u) << ui().shown().toStdString();
    EXPECT_THAT(ui().shown(), testing::AllOf(HasText("kann nicht angelegt werden"), HasText("Den Ordner"),
                                             HasText("gibt es nicht."), toldInGerman()));
    EXPECT_THAT(ui().errors, testing::IsEmpty());
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(gone).absolutePath())) << "no folder is made for a mistyped path";
    EXPECT_TRUE(view().isOpen());
    EXPECT_EQ(view().basePath(), base) << "the net open before stays";
    EXPECT_EQ(view().container().elements().getCount(), count);
    EXPECT_EQ(window.windowTitle(), title);
}

TEST_F(UnwritableNet, AWriteProtectedNetFileStaysAsItWas) {
    const QByteArray before = core::readFile(netFile());
    ASSERT_TRUE(QFile::setPermissions(netFile(), QFile::ReadOwner | QFile::ReadUser));
    // Where the permission does not bind this user, the save would succeed. The file is made
    // writable again first, because the skip leaves the test at once.
    if (QFileInfo(netFile()).isWritable()) {
        QFile::setPermissions(netFile(), QFile::ReadOwner | QFile::WriteOwner);
        GTEST_SKIP() << "this user may write any file";
    }
    view().container().setChanged(true);
    ui().messages.clear();
    QTest::keyClick(&view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_THAT(ui().messages, testing::SizeIs(1)) << ui().shown().toStdString();
    EXPECT_THAT(ui().shown(),
                testing::AllOf(HasText("Die Datei ist schreibgeschützt."),
                               HasText("Die Datei bleibt, wie sie zuletzt gespeichert wurde."), toldInGerman()));
    EXPECT_EQ(core::readFile(netFile()), before);
    QFile::setPermissions(netFile(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(UnwritableNet, ANetFileThatCannotBeReadIsNamedAndTheOpenNetStays) {
    const int count = view().container().elements().getCount();
    // A base path without the file's ending, in a folder that does exist, so that only the file
    // itself can be the reason for the refusal.
    const QString other = testing_support::tempPath("Anderes/Netz");
    QDir().mkpath(QFileInfo(other).absolutePath());
    QByteArray newer = core::readFile(netFile());
    // The first byte becomes 101, which the refusal names as "Version 101"; the other bytes remain
    // those of a readable net.
    newer[0] = char(101);
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
        const char* cause;
    } files[] = {
        {"empty", [](const QString& path) { core::writeFile(path, QByteArray()); }, "Die Datei ist leer."},
        {"cut off", [&](const QString& path) { core::writeFile(path, core::readFile(netFile()).left(40)); },
         "unvollständig"},
        {"of a newer version", [&](const QString& path) { core::writeFile(path, newer); },
         "neueren Programm-Version gespeichert (Version 101;"},
        {"a folder", [](const QString& path) { QDir().mkpath(path); }, "An ihrer Stelle liegt ein Ordner."},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        const QString path = other + "_rcd.zq3";
        file.make(path);
        ui().messages.clear();
        ui().errors.clear();
        EXPECT_FALSE(window.openNet(other));
        EXPECT_THAT(ui().messages, testing::SizeIs(1)) << ui().shown().toStdString();
        EXPECT_THAT(ui().shown(),
                    testing::AllOf(HasText("Die Datei 'Netz_rcd.zq3' im Ordner"), HasText(file.cause), toldInGerman()));
        EXPECT_THAT(ui().errors, testing::IsEmpty());
        EXPECT_EQ(view().basePath(), base) << "the net open before stays";
        EXPECT_EQ(view().container().elements().getCount(), count);
        // All cases share one path, so it must be free again: the folder of the last case could
        // not be made over a file left there. A folder and a file need different calls to go.
        QFileInfo(path).isDir() ? void(QDir(path).removeRecursively()) : void(QFile::remove(path));
    }
}

}  // namespace
}  // namespace neteditor
