#include "platform/core/files.h"
#include "platform/core/library.h"
#include "platform/core/paths.h"
#include "platform/core/process.h"
#include "platform/core/settings.h"
#include "support/support.h"

#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

namespace core {
namespace {

using testing_support::errorOf;
using testing_support::HasText;
using testing_support::tempPath;

TEST(Errors, ReadAsAChainAndStopAtTheGuard) {
    EXPECT_FALSE(guarded("Page->Save", [] { traced("Table->Write", [] { throw std::runtime_error("full"); }); }));
    EXPECT_EQ(testing_support::ui().shown(), "Page->Save: Table->Write: full (Number: -2147220504/1000)");
}

struct Wall {
    std::source_location measure() { return std::source_location::current(); }
    std::source_location inHandler() {
        return [] { return std::source_location::current(); }();
    }
    template <class Unit>
    std::source_location convert(Unit) {
        return std::source_location::current();
    }
    std::function<void()> failing() {
        return handler([] { throw Error("zu dünn"); });
    }
};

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

    wall.failing()();
    EXPECT_THAT(testing_support::ui().shown(), HasText("Wall->failing: zu dünn"));
}

TEST(Libraries, AreLoadedFromBesideTheProgramsOwnAndNamedWhenTheyFail) {
    // The library that is loaded already is the one found, not a second copy of it.
    EXPECT_EQ(libraryFunction("omnivar_core", "_ZN4core10fileExistsERK7QString"), reinterpret_cast<void*>(&fileExists));
    EXPECT_THAT(errorOf([] { libraryFunction("omnivar_missing", "entry"); }).description(), HasText("omnivar_missing"));
    EXPECT_THAT(errorOf([] { libraryFunction("omnivar_core", "missingEntry"); }).description(),
                HasText("missingEntry"));
}

TEST(Paths, AreFoundWhateverTheirSpelling) {
    makeFolder(tempPath("Bäder/Katalog"));
    EXPECT_EQ(resolvePath(tempPath("BÄDER\\katalog\\Neu.zq3")), tempPath("Bäder/Katalog/Neu.zq3"));
    EXPECT_TRUE(isInside("/a/B/c", "/A/b/"));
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
    EXPECT_EQ(readFile(tempPath("A")), "old");
    EXPECT_THAT(errorOf([] { writeFile(tempPath("missing/a"), "x"); }).description(), HasText("missing/a"));
}

TEST(Files, AFolderIsReplacedWholeOrNotAtAll) {
    for (const QString name : {"source", "target"}) {
        makeFolder(tempPath(name));
        writeFile(tempPath(name + '/' + name), "x");
    }
    errorOf([] { copyPath(tempPath("missing"), tempPath("target")); });
    errorOf([] { copyPath(tempPath("source"), tempPath("source/inner")); });
    EXPECT_TRUE(fileExists(tempPath("target/target")));

    copyPath(tempPath("source"), tempPath("target"));
    EXPECT_EQ(QDir(tempPath("target")).entryList(QDir::Files), QStringList{"source"});
    EXPECT_THAT(QDir(tempPath()).entryList({".omnivar*"}, QDir::Dirs | QDir::Hidden), testing::IsEmpty());
}

/// In a child, which `work` ends before it can clear away what it made.
void stoppedWhile(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(1);
    }
    int status = 0;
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
    const Staging running(target);
    makeFolder(running.path());

    const Staging next(target);
    const QStringList left = staged();
    EXPECT_FALSE(left.contains(abandoned));
    EXPECT_TRUE(left.contains(foreign));
    EXPECT_TRUE(left.contains(QFileInfo(QFileInfo(running.path()).path()).fileName()));
    EXPECT_EQ(left.size(), 3);  // with the one just begun

    // So goes the scratch folder of a stopped process.
    makeFolder(tempPath("Temp"));
    stoppedWhile([] {
        const QTemporaryDir stopped(processFolderPattern(tempPath("Temp"), "omnivar-"));
        _exit(0);
    });
    ASSERT_EQ(QDir(tempPath("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    const QTemporaryDir scratch(processFolderPattern(tempPath("Temp"), "omnivar-"));
    EXPECT_EQ(QDir(tempPath("Temp")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(scratch.path()).fileName()});
}

TEST(Settings, KeepCommasAndBackslashes) {
    EXPECT_EQ(setting("debug/send error"), std::nullopt);
    setSetting("debug/send error", "2004\\12,x");
    EXPECT_EQ(setting("debug/send error"), "2004\\12,x");
}

TEST(Processes, GetTheirArgumentsUnchanged) {
    EXPECT_EQ(runProgram({"printf", {"%s|", "a b", "$HOME;"}}).output, "a b|$HOME;|");
    EXPECT_EQ(errorOf([] { runProgram({"no-such-program"}); }).number(), errc::fileNotFound);
}

}  // namespace
}  // namespace core
