/*
 * Checks what becomes of project files when they are moved, copied, replaced, deleted or
 * completed, above all when a step is refused or fails halfway. Some tests press keys in the tree,
 * others call CopyProject and the ShareFile functions directly; all then compare the files on the
 * disk, their tables or the messages with what was there before. Before a test changes a database
 * from outside or has it checked for other users, the program's own connections are closed, by
 * CloseAllDBs or by closing the window.
 */
#include "window_fixture.h"

#include "platform/store/database.h"
#include "platform/store/use_lock.h"
#include "projmod/pages/addresses.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/module_files.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace projmod {
namespace {

using namespace testing_support;
using core::Answer;
using testing::ElementsAre;

/// Another process that holds the file open until it is killed.
class Holder {
public:
    // The child takes the lock and stops itself. With WUNTRACED, waitpid returns as soon as the
    // child has stopped, so when the constructor is done the child is already past the line that
    // takes the lock. A child that ended instead fails the check.
    explicit Holder(const QString& file) : child_(fork()) {
        if (child_ == 0) {
            // The lock is a local that must outlive the stop: the child rests on the next line
            // with it still in scope.
            const auto lock = store::UseLock::take(file);
            raise(SIGSTOP);
            // Ends the child without running the exit handlers and destructors it has copied from
            // the test program.
            _exit(0);
        }
        int status = 0;
        waitpid(child_, &status, WUNTRACED);
        EXPECT_TRUE(WIFSTOPPED(status)) << status;
    }
    ~Holder() {
        // SIGKILL also ends a stopped process, which would not act on a milder signal until it was
        // continued.
        kill(child_, SIGKILL);
        // Waits for the end of the child, so that its files are closed when the destructor returns
        // and no zombie is left.
        waitpid(child_, nullptr, 0);
    }
    // A copy would kill and await the same process a second time.
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

private:
    pid_t child_;
};

TEST_F(ProjectWindow, AFileOpenInAnotherProcessBlocksMoveAndDelete) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    core::makeFolder(path("Ablage"));
    tree().CloseAllDBs();
    {
        const Holder other(path("Haus.zq3/Haus_BT.zq3"));
        // The Yes is there for a question that may come first, so that a refusal is owed to the
        // other process and not to a No.
        const auto refused = [&](const char* node, const std::function<void()>& action) {
            choose(node);
            ui.answers = {Answer::Yes};
            action();
            return told();
        };
        EXPECT_THAT(refused("Haus.zq3", [&] { press(Qt::Key_Delete); }), HasText("Um das Projekt zu löschen"));
        EXPECT_THAT(refused("Haus.zq3/Haus_BT.zq3", [&] { press(Qt::Key_Delete); }),
                    HasText("Um die Anlage löschen zu können"));
        EXPECT_THAT(refused("Haus.zq3",
                            [&] {
                                press(Qt::Key_F2);
                                type("Villa");
                                press(Qt::Key_Return);
                            }),
                    HasText("Um das Projekt zu löschen"));
        EXPECT_THAT(refused("Haus.zq3",
                            [&] {
                                press(Qt::Key_X, Qt::ControlModifier);
                                choose("Ablage");
                                // Cutting and pasting count as one action here: the name is asked
                                // for on pasting, and the messages of both steps are read
                                // together.
                                naming("Haus", [&] { press(Qt::Key_V, Qt::ControlModifier); });
                            }),
                    HasText("nicht verschieben"));
        EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3"));
        EXPECT_FALSE(core::folderExists(path("Villa.zq3")));
        EXPECT_FALSE(core::folderExists(path("Ablage/Haus.zq3")));
    }
    // The same deletion as above, now with the other process gone. That it works shows that only
    // the open file stood in the way.
    choose("Haus.zq3");
    ui.answers = {Answer::Yes};
    press(Qt::Key_Delete);
    EXPECT_FALSE(core::folderExists(path("Haus.zq3")));
}

TEST_F(ProjectWindow, AReplacedProjectStaysUntilItsSuccessorIsComplete) {
    newProject("Haus");
    newModule("Haus.zq3/Haus_BT.zq3", "Haus");
    closeModules();
    newProject("Villa");
    enter(*window->findChild<Adressen*>()->findChild<QLineEdit*>(), "Alt");
    tree().CloseAllDBs();
    const QStringList old = dataOf(path("Villa.zq3/Villa_PR.zq3"));
    const QStringList copied = dataOf(path("Haus.zq3/Haus_PR.zq3"));
    // Were both contents equal, the later comparisons could not tell the old project from the
    // copy.
    ASSERT_NE(old, copied);
    // It would take the name that the copy of "Haus_PR.zq3" needs.
    core::copyPath(path("Haus.zq3/Haus_PR.zq3"), path("Haus.zq3/Villa_PR.zq3"));

    // Copying Haus as Villa renames Haus_PR.zq3 to Villa_PR.zq3, which the extra file already
    // claims, so the copy fails although the replacement was agreed to. A move has to leave the
    // source whole as well.
    for (const bool move : {false, true}) {
        ui.answers = {Answer::Yes};
        EXPECT_FALSE(CopyProject(path("Haus.zq3"), path(), "Villa", {.bMove = move}));
        EXPECT_THAT(told(), HasText("Villa_PR.zq3"));
        EXPECT_THAT(files("Villa.zq3"), ElementsAre("Villa_PR.zq3"));
        EXPECT_EQ(dataOf(path("Villa.zq3/Villa_PR.zq3")), old);
        EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Villa_PR.zq3"));
    }
    core::removePath(path("Haus.zq3/Villa_PR.zq3"));
    // With the obstacle gone, the No alone stops the move, and the old Villa stays.
    ui.answers = {Answer::No};
    EXPECT_FALSE(CopyProject(path("Haus.zq3"), path(), "Villa", {.bMove = true}));
    EXPECT_EQ(dataOf(path("Villa.zq3/Villa_PR.zq3")), old);
    ui.answers = {Answer::Yes};
    EXPECT_TRUE(CopyProject(path("Haus.zq3"), path(), "Villa", {.bMove = true}));
    // The files take the new project's name: Haus_BT.zq3 arrives as Villa_BT.zq3.
    EXPECT_THAT(files("Villa.zq3"), ElementsAre("Villa_BT.zq3", "Villa_PR.zq3"));
    EXPECT_EQ(dataOf(path("Villa.zq3/Villa_PR.zq3")), copied);
    EXPECT_FALSE(core::folderExists(path("Haus.zq3")));
    // Neither the failed attempts nor the successful one may leave a working folder beside the
    // projects. QDir lists names that begin with a dot only if Hidden is given.
    EXPECT_THAT(QDir(path()).entryList({".omnivar*"}, QDir::AllEntries | QDir::Hidden), testing::IsEmpty());
    told();
    tree().MakeEventProjectNodeClick();
}

TEST_F(ProjectWindow, WhatCannotBeCheckedCountsAsInUse) {
    newProject("Haus");
    tree().CloseAllDBs();
    // False means that nobody uses the file; any doubt has to come out as true.
    EXPECT_FALSE(ShareFile(path("Haus.zq3/Haus_PR.zq3")));
    EXPECT_FALSE(ShareFileInProjectFolder(path("Haus.zq3")));
    EXPECT_EQ(told(), "");
    // A file that is missing, and a folder where a file is expected.
    for (const char* odd : {"Haus.zq3/Fehlt_PR.zq3", "Haus.zq3"}) {
        EXPECT_TRUE(ShareFile(path(odd))) << odd;
        EXPECT_THAT(told(), HasText("mModulsFile->ShareFile")) << odd;
    }
    EXPECT_TRUE(ShareFileInProjectFolder(path("Fehlt.zq3")));
    EXPECT_THAT(told(), HasText("mModulsFile->ShareFileInProjectFolder"));
    tree().MakeEventProjectNodeClick();
}

TEST_F(ProjectWindow, EachStartCompletesTheWorkersTemplateButReplacesNothing) {
    const QString templates = corelib::ZqPaths().VorgabePath() + "/zq.zq3";
    ASSERT_TRUE(core::fileExists(templates + "/zq_EV.zq3"));
    window->close();
    // The window has to be gone before the templates are changed, as start() builds a new one that
    // looks at them afresh.
    window.reset();
    core::removePath(templates + "/zq_EV.zq3");
    // Serves as a mark: if the start replaced the file, the table would be missing and the query
    // below would throw.
    store::Database(templates + "/zq_BT.zq3").execute("CREATE TABLE Eigenes (Wert TEXT)");

    ASSERT_TRUE(start());
    EXPECT_TRUE(core::fileExists(templates + "/zq_EV.zq3"));
    store::Database kept(templates + "/zq_BT.zq3");
    EXPECT_NO_THROW(store::Query(kept, "SELECT * FROM Eigenes").step());
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, AWorkersMissingTemplateFolderIsToldAndMadeAnewButTheFirstStartFindsItThere) {
    // The first start (in SetUp) has said nothing: the program comes with the default worker's template project.
    const QString templates = corelib::ZqPaths().VorgabePath() + "/zq.zq3";
    ASSERT_TRUE(core::fileExists(templates + "/zq_EV.zq3"));

    // Also for a user whose own settings are new, as on another account of the same machine.
    for (const bool settingsKept : {true, false}) {
        window->close();
        window.reset();
        core::removePath(templates);
        // The second round also removes the settings file, and the message has to come all the
        // same.
        if (!settingsKept)
            core::removePath(applib::CZqGlobals::GetZQIniFile());
        ASSERT_TRUE(start());
        const QString shown = told();
        EXPECT_THAT(shown, HasText("Der Vorgabeordner "));
        EXPECT_THAT(shown, HasText("zq.zq3\r\nfür den Bearbeiter zq konnte nicht gefunden werden.\r\nLege den Ordner "
                                   "neu an."));
        EXPECT_TRUE(core::fileExists(templates + "/zq_EV.zq3")) << settingsKept;
    }
}

TEST_F(ProjectWindow, ANewEnergyFileBringsTheComponentsFileButNeverReplacesIt) {
    newProject("Haus");
    // No file belongs to this node yet; it is the entry under which a new module is made. The
    // listing below therefore holds Plan_EV.zq3 but no Haus_EV.zq3.
    newModule("Haus.zq3/Haus_EV.zq3", "Plan");
    closeModules();
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Plan_EV.zq3"));
    tree().CloseAllDBs();
    // Marks the components file, so that a replacement by the second energy file would show.
    store::Database(path("Haus.zq3/Haus_BT.zq3")).execute("CREATE TABLE Eigenes (Wert TEXT)");
    tree().MakeEventProjectNodeClick();

    newModule("Haus.zq3/Plan_EV.zq3", "Neubau");
    closeModules();
    tree().CloseAllDBs();
    EXPECT_THAT(files("Haus.zq3"), ElementsAre("Haus_BT.zq3", "Haus_PR.zq3", "Neubau_EV.zq3", "Plan_EV.zq3"));
    store::Database kept(path("Haus.zq3/Haus_BT.zq3"));
    EXPECT_NO_THROW(store::Query(kept, "SELECT * FROM Eigenes").step());
    EXPECT_EQ(told(), "");
}

}  // namespace
}  // namespace projmod
