/*
 * Exercises language choice, error reports, library loading, paths, file replacement, settings and
 * child processes against the real file system and real processes. The file tests work below
 * tempPath() and compare what lies on disk before and after a failure. Where a process has to die
 * halfway, stoppedWhile() forks a child that leaves through _exit, so no destructor clears its
 * staging folders away, and the parent then checks what the next Staging or finishStoppedGroups()
 * makes of them. Error texts come either from the exception that errorOf() hands back or from what
 * ui() was shown.
 */
#include "platform/core/files.h"
#include "platform/core/library.h"
#include "platform/core/locale.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "support/support.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QSysInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace core {
namespace {

using testing_support::errorOf;
using testing_support::HasText;
using testing_support::tempPath;

TEST(Language, IsGermanOnlyForAGermanDesktop) {
    const std::pair<QLocale::Language, Language> cases[] = {{QLocale::German, Language::German},
                                                            {QLocale::English, Language::English},
                                                            {QLocale::French, Language::English},
                                                            {QLocale::C, Language::English}};
    for (const auto& [desktop, expected] : cases)
        EXPECT_EQ(languageFor(desktop), expected) << QLocale::languageToString(desktop).toStdString();
}

TEST(Errors, ReadAsAChainAndStopAtTheGuard) {
    // traced() puts its name in front while the exception passes through, and guarded() adds the
    // outermost name, shows the chain and returns false instead of throwing on.
    EXPECT_FALSE(guarded("Page->Save", [] { traced("Table->Write", [] { throw std::runtime_error("full"); }); }));
    EXPECT_EQ(testing_support::ui().shown(), "Page->Save: Table->Write: full (Number: -2147220504/1000)");
}

// Each method gives std::source_location a differently shaped function name, which placeOf() has
// to reduce to class and method.
struct Wall {
    std::source_location measure() { return std::source_location::current(); }
    std::source_location inHandler() {
        // The location is taken inside the lambda, so its function name is that of a call operator
        // nested in inHandler.
        return [] { return std::source_location::current(); }();
    }
    // A template's function name may also spell out its argument types. The test passes a
    // std::pair, whose type brings its own angle brackets, comma and colons.
    template <class Unit>
    std::source_location convert(Unit) {
        return std::source_location::current();
    }
    // The error is thrown only when the returned function runs, long after failing() has returned,
    // yet it is reported under failing.
    std::function<void()> failing() {
        return handler([] { throw Error("zu dünn"); });
    }
};

/// Known to the user under another name.
struct Sheet {
    // Takes the place of the class name in reports: an error in add() reads "Auslegung->add", not
    // "Sheet->add".
    static constexpr char placeName[] = "Auslegung";
    bool add() {
        return guarded(this, [] { throw Error("voll"); });
    }
};

// Without a class the namespace stands in front. The unnamed namespace around it is left out,
// which gives "core->looseRoutine".
std::source_location looseRoutine() {
    return std::source_location::current();
}

TEST(Errors, TakeThePlaceOfTheRoutineThatCaughtThem) {
    Wall wall;
    const std::pair<std::source_location, const char*> places[] = {{wall.measure(), "Wall->measure"},
                                                                   {wall.inHandler(), "Wall->inHandler"},
                                                                   {wall.convert(std::pair(1, 2.0)), "Wall->convert"},
                                                                   {looseRoutine(), "core->looseRoutine"}};
    for (const auto& [where, place] : places)
        EXPECT_EQ(placeOf(where), place) << where.function_name();

    // The first call makes the handler, the second runs it. The error ends in the handler and does
    // not reach the test.
    wall.failing()();
    EXPECT_THAT(testing_support::ui().shown(), HasText("Wall->failing: zu dünn"));
    Sheet sheet;
    EXPECT_FALSE(sheet.add());
    EXPECT_THAT(testing_support::ui().shown(), HasText("Auslegung->add: voll (Number: "));
}

// The long symbol is the mangled form of core::fileExists(const QString&), so a change to that
// signature needs a new string here.
TEST(Libraries, AreLoadedFromBesideTheProgramsOwnAndNamedWhenTheyFail) {
    // The library that is loaded already is the one found, not a second copy of it.
    EXPECT_EQ(libraryFunction("omnivar_core", "_ZN4core10fileExistsERK7QString"), reinterpret_cast<void*>(&fileExists));
    EXPECT_THAT(errorOf([] { libraryFunction("omnivar_missing", "entry"); }).description(), HasText("omnivar_missing"));
    EXPECT_THAT(errorOf([] { libraryFunction("omnivar_core", "missingEntry"); }).description(),
                HasText("missingEntry"));
}

TEST(Paths, AreFoundWhateverTheirSpelling) {
    makeFolder(tempPath("Bäder/Katalog"));
    // Folders that exist take their spelling from the disk, while the last part, which does not
    // exist yet, stays as written.
    EXPECT_EQ(resolvePath(tempPath("BÄDER\\katalog\\Neu.zq3")), tempPath("Bäder/Katalog/Neu.zq3"));
    EXPECT_TRUE(isInside("/a/B/c", "/A/b/"));
    // Whole path parts are compared: "/a/bc" begins with the characters of "/a/b" but is not
    // inside it.
    EXPECT_FALSE(isInside("/a/bc", "/a/b"));
    for (const char* name : {"", "..", "../x", "a\\b", "c:x"})
        EXPECT_FALSE(isPlainName(name)) << name;
}

TEST(Files, AFailedWriteKeepsTheOldContent) {
    writeFile(tempPath("a"), "old");
    errorOf([] {
        writeFileWith(tempPath("a"), [](QIODevice& file) {
            file.write("new");
            throw Error("stop");
        });
    });
    // The file was written as "a". It is found as "A" because the lookup ignores case.
    EXPECT_EQ(readFile(tempPath("A")), "old");
    EXPECT_THAT(errorOf([] { writeFile(tempPath("missing/a"), "x"); }).description(), HasText("missing/a"));
}

TEST(Files, AFolderIsReplacedWholeOrNotAtAll) {
    // Each folder holds one file with the folder's own name, so the file names tell later which
    // folder's content is in place.
    for (const QString name : {"source", "target"}) {
        makeFolder(tempPath(name));
        writeFile(tempPath(name + '/' + name), "x");
    }
    errorOf([] { copyPath(tempPath("missing"), tempPath("target")); });
    // A folder cannot be copied into itself. Like the missing source before, this has to fail
    // without touching the target.
    errorOf([] { copyPath(tempPath("source"), tempPath("source/inner")); });
    EXPECT_TRUE(fileExists(tempPath("target/target")));

    // The copy replaces and does not merge: the file "target" is gone afterwards and only "source"
    // is left.
    copyPath(tempPath("source"), tempPath("target"));
    EXPECT_EQ(QDir(tempPath("target")).entryList(QDir::Files), QStringList{"source"});
    EXPECT_THAT(QDir(tempPath()).entryList({".omnivar*"}, QDir::Dirs | QDir::Hidden), testing::IsEmpty());
}

/// In a child, which `work` ends before it can clear away what it made.
void stoppedWhile(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        // Reached only if `work` returns. Without it the child would go on to run the rest of the
        // tests a second time.
        _exit(1);
    }
    int status = 0;
    // Collecting the child also frees its process number, so it no longer counts as running when
    // the parent goes on.
    waitpid(child, &status, 0);
}

TEST(Files, WhatAStoppedProcessLeftBesideATargetGoesWithTheNextStaging) {
    const QString target = tempPath("Projekte/Haus.zq3");
    makeFolder(tempPath("Projekte"));
    const auto staged = [] {
        return QDir(tempPath("Projekte")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    stoppedWhile([&] {
        const Staging stopped(target);
        makeFolder(stopped.path());
        _exit(0);
    });
    ASSERT_EQ(staged().size(), 1);
    const QString abandoned = staged().front();
    // The same process number on another machine that shares the drive says nothing about that machine's process.
    const QString foreign = ".omnivar-x" + abandoned.mid(int(std::strlen(".omnivar-")));
    makeFolder(tempPath("Projekte/" + foreign));
    // Nor does it on a machine of the same name, which is another installation.
    const QByteArray identity = QSysInfo::machineUniqueId();
    QString twin;
    // A system may report no machine id. Then `twin` stays empty and the checks below allow for
    // that.
    if (!identity.isEmpty()) {
        const QString digest = QCryptographicHash::hash(identity, QCryptographicHash::Sha256).toHex().left(8);
        ASSERT_TRUE(abandoned.contains('.' + digest + '.')) << abandoned.toStdString();
        // Two replacements are at hand so that the new digest differs from this machine's own even
        // if that happens to be one of them.
        twin = QString(abandoned).replace('.' + digest + '.', digest == "0badcafe" ? ".1badcafe." : ".0badcafe.");
        makeFolder(tempPath("Projekte/" + twin));
    }
    // Belongs to this test process, which is alive, so the staging begun after it must leave its
    // folder alone.
    const Staging running(target);
    makeFolder(running.path());

    const Staging next(target);
    const QStringList left = staged();
    EXPECT_FALSE(left.contains(abandoned));
    EXPECT_TRUE(left.contains(foreign));
    EXPECT_TRUE(twin.isEmpty() || left.contains(twin));
    // The staging path lies one level below the marked folder, so the parent's name is the one to
    // look for.
    EXPECT_TRUE(left.contains(QFileInfo(QFileInfo(running.path()).path()).fileName()));
    // The three are `foreign`, `running` and `next`; `twin` is the fourth where there is a machine
    // id.
    EXPECT_EQ(left.size(), twin.isEmpty() ? 3 : 4);  // with the one just begun

    // So goes the scratch folder of a stopped process.
    makeFolder(tempPath("Temp"));
    stoppedWhile([] {
        const QTemporaryDir stopped(processFolderPattern(tempPath("Temp"), "omnivar-"));
        _exit(0);
    });
    ASSERT_EQ(QDir(tempPath("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // QTemporaryDir only creates its own folder, so it is processFolderPattern() that removes the
    // abandoned one.
    const QTemporaryDir scratch(processFolderPattern(tempPath("Temp"), "omnivar-"));
    EXPECT_EQ(QDir(tempPath("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(scratch.path()).fileName()});
}

TEST(Files, AKilledProcessThatItsParentHasNotYetCollectedCountsAsStopped) {
    const QString target = tempPath("Zombie/a.zq3");
    makeFolder(tempPath("Zombie"));
    const pid_t child = fork();
    if (child == 0) {
        const Staging stopped(target);
        makeFolder(stopped.path());
        ::kill(::getpid(), SIGKILL);
    }
    const auto collectable = [&] {
        const QByteArray line = readFile(QString("/proc/%1/stat").arg(child));
        // The state letter follows the command name in parentheses. The last ')' is searched for
        // because the name may contain one itself; two characters on, past the space, stands "Z"
        // for a zombie.
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    };
    // Waits at most 400 times 5 ms, two seconds.
    for (int wait = 0; wait < 400 && !collectable(); ++wait)
        usleep(5'000);
    ASSERT_TRUE(collectable());
    const Staging next(target);
    EXPECT_THAT(QDir(tempPath("Zombie")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::SizeIs(1));  // the one just begun
    // Collected only now: an earlier waitpid would end the zombie state that the test is about.
    int status = 0;
    waitpid(child, &status, 0);
}

/// Every file below `folder`, hidden ones too, with its content.
std::map<QString, QByteArray> contentsBelow(const QString& folder) {
    std::map<QString, QByteArray> found;
    for (QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();) {
        const QString file = files.next();
        // Only files are recorded, so empty folders do not show up in a comparison and need a
        // check of their own.
        found[QDir(folder).relativeFilePath(file)] = readFile(file);
    }
    return found;
}

TEST(Files, AGroupOfFilesThatAStoppedProcessLeftIsFinishedOnceItsRenamesHaveBegunAndElseTakenBack) {
    const QString home = tempPath("Haus.zq3");
    makeFolder(home);
    writeFile(home + "/a.txt", "alt");
    writeFile(home + "/weg.txt", "weg");
    const std::map<QString, QByteArray> before = contentsBelow(home);
    // One file that exists, one that is new, and one in a folder that does not exist yet.
    const auto build = [&](StagingGroup& group) {
        for (const char* name : {"a.txt", "b.txt", "Katalog/k.zq3"})
            writeFile(group.place(home + '/' + name), "neu");
    };

    stoppedWhile([&] {
        StagingGroup group(home);
        build(group);
        _exit(0);
    });
    const StoppedGroups takenBack = finishStoppedGroups(home);
    EXPECT_EQ(std::pair(takenBack.finished, takenBack.takenBack), std::pair(0, 1));
    EXPECT_EQ(contentsBelow(home), before);
    EXPECT_THAT(QDir(home).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), testing::IsEmpty());

    // A folder in the place of the second file stops the renames after the first.
    makeFolder(home + "/b.txt/voll");
    stoppedWhile([&] {
        StagingGroup group(home);
        build(group);
        // The list names files to remove once the renames are done. "a.txt" is also placed by the
        // group, and the placed file wins: it is still there at the end.
        errorOf([&] { group.commit({home + "/weg.txt", home + "/a.txt"}); });
        _exit(0);
    });
    ASSERT_EQ(readFile(home + "/a.txt"), "neu");
    // Removals come after the renames, so the failed rename leaves this file standing.
    ASSERT_TRUE(fileExists(home + "/weg.txt"));
    // A group of a process that still runs is left alone.
    StagingGroup running(home);
    writeFile(running.place(home + "/c.txt"), "läuft");
    // Clears the obstacle, so that the stopped group's remaining renames can now succeed.
    removePath(home + "/b.txt");

    const StoppedGroups finished = finishStoppedGroups(home);
    EXPECT_EQ(std::pair(finished.finished, finished.takenBack), std::pair(1, 0));
    const std::map<QString, QByteArray> after{{"a.txt", "neu"}, {"b.txt", "neu"}, {"Katalog/k.zq3", "neu"}};
    std::map<QString, QByteArray> found = contentsBelow(home);
    // The one file dropped here is the staged "c.txt" of the group still running. It has to be
    // there, but is no part of the result.
    EXPECT_EQ(std::erase_if(found, [](const auto& file) { return file.first.startsWith(".omnivar-group-"); }), 1);
    EXPECT_EQ(found, after);

    running.commit();
    EXPECT_EQ(readFile(home + "/c.txt"), "läuft");
    // QDir sorts by name without regard to case, which puts "Katalog" last. No group folder may be
    // left beside these.
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"a.txt", "b.txt", "c.txt", "Katalog"}));
}

TEST(Settings, KeepCommasAndBackslashes) {
    EXPECT_EQ(setting("debug/send error"), std::nullopt);
    setSetting("debug/send error", "2004\\12,x");
    EXPECT_EQ(setting("debug/send error"), "2004\\12,x");
}

TEST(Processes, GetTheirArgumentsUnchanged) {
    // printf repeats its format for each further argument. The space and "$HOME;" come back as
    // they were, so no shell has split or expanded them.
    EXPECT_EQ(runProgram({"printf", {"%s|", "a b", "$HOME;"}}).output, "a b|$HOME;|");
    EXPECT_EQ(errorOf([] { runProgram({"no-such-program"}); }).number(), errc::fileNotFound);
}

}  // namespace
}  // namespace core
