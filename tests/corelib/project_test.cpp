#include "corelib/messages/frame.h"
#include "corelib/project/naming.h"
#include "corelib/project/used_keys.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "support/support.h"

#include <QDir>

namespace corelib {
namespace {

using namespace testing_support;
using Names = CPRFunc_t_;

TEST(Naming, AModuleFileSplitsAtItsLastUnderscore) {
    const struct {
        const char *file, *name, *code;
    } cases[] = {{R"(C:\P_1.zq3\Mein_Haus_EV.zq3)", "Mein_Haus", "EV"},
                 {"/p/a.b_EV.zq3", "a.b", "EV"},
                 {"Haus_.zq3", "Haus", ""},
                 {"_EV.zq3", "", "EV"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Names::FileNameToModulName(c.file), c.name);
        EXPECT_EQ(Names::FileNameToModul(c.file), c.code);
    }
    EXPECT_EQ(errorOf([] { Names::FileNameToModul("a_b/Haus.zq3"); }).description(),
              "Kein Modul in Filename a_b/Haus.zq3 gefunden");
}

TEST(Naming, AProjectIsToldFromItsFiles) {
    EXPECT_TRUE(Names::IsPathProjectFolder("/Projekte/HAUS.ZQ3/"));
    EXPECT_TRUE(Names::IsPathProjectFolder("Haus.zq3"));
    EXPECT_FALSE(Names::IsPathProjectFolder(R"(C:\Haus.zq3\Haus_EV.zq3)"));
    EXPECT_FALSE(Names::IsPathProjectFolder("/Projekte/x.zq3.bak"));
    EXPECT_EQ(Names::ProjNameToPath("/Projekte/", "Haus"), "/Projekte/Haus.zq3");
    EXPECT_EQ(Names::PathToProjName(Names::ProjNameToPath("/Projekte", "Nr. 5")), "Nr. 5");
}

TEST(UsedKeys, IgnoreCaseButNotTheModule) {
    CZqUsedKeys_t_ keys;
    keys.add(ZqModulRC, "Rohr", "Ü1");
    EXPECT_TRUE(keys.isIn(ZqModulRC, "ROHR", "ü1"));
    EXPECT_FALSE(keys.isIn(ZqModulRV, "Rohr", "Ü1"));
}

TEST(Environment, ListsFivePathsRelativeToItself) {
    const QString file = tempPath("bin/environment.asc");
    core::makeFolder(tempPath("bin"));
    core::makeFolder(tempPath("Kataloge für alle"));
    const QByteArray fourPaths = "/ Kommentar\r\n\r\n..\\KATALOGE f\xFCr alle\\\r\n.\n.\n..\n";
    const auto failureWith = [&](const QByteArray& content) {
        core::writeFile(file, content);
        return errorOf([&] { readEnvironment(file); }).description();
    };
    EXPECT_THAT(errorOf([&] { readEnvironment(file); }).description(), HasText("FrameError: Couldn't open"));
    EXPECT_THAT(failureWith(fourPaths), HasText("environment.asc'/4/5"));
    EXPECT_THAT(failureWith(fourPaths + "fehlt\n"), HasText("bin/fehlt'/7"));

    core::writeFile(file, fourPaths + tempPath("bin").replace('/', '\\').toUtf8() + "\nfehlt\n");
    const ProgramPaths paths = readEnvironment(file);
    EXPECT_EQ(paths.CatalogPath, tempPath("Kataloge für alle"));
    EXPECT_EQ(paths.VorgabePath, tempPath("bin"));
}

TEST(Environment, AFrameReadsTheFileWhenBuiltAndWorksFromTheProgramFolder) {
    const QString before = QDir::currentPath();
    const ZqFrame_t_::Error_t_ missing = [] {
        try {
            ZqFrame_t_ frame;
        } catch (const ZqFrame_t_::Error_t_& error) {
            return error;
        }
        throw std::logic_error("no error");
    }();
    EXPECT_EQ(missing.type(), EnvironmentFault::CannotOpen);
    EXPECT_THAT(missing.description(), HasText("FrameError: Couldn't open environment.asc, path: "));
    EXPECT_EQ(QDir::currentPath(), before);

    createDefaultEnvironment();
    const ZqFrame_t_ frame;
    EXPECT_EQ(QDir::currentPath(), QDir(core::programFolder()).canonicalPath());
    // The paths were read with the frame: they outlive the file, and a frame built from it needs none.
    core::removePath(environmentFile());
    EXPECT_EQ(frame.paths().ProjectPath, core::documentsFolder());
    EXPECT_EQ(ZqFrame_t_(&frame).paths().ProjectPath, core::documentsFolder());
    EXPECT_THROW(ZqFrame_t_(), ZqFrame_t_::Error_t_);
}

TEST(Environment, AStartPathCountsFromWhereTheProgramWasStarted) {
    const QString before = QDir::currentPath();
    core::makeFolder(tempPath("Start"));
    QDir::setCurrent(tempPath("Start"));
    const struct {
        QString given, absolute;
    } cases[] = {{"Haus_EV.zq3", tempPath("Start/Haus_EV.zq3")},
                 {"..\\Netze\\Netz", tempPath("Netze/Netz")},
                 {"\\srv\\Netz", "/srv/Netz"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(absoluteStartPath(c.given), c.absolute) << c.given.toStdString();
    // Once a frame has moved the current directory, the same argument would name a file beside the program.
    createDefaultEnvironment();
    const ZqFrame_t_ frame;
    EXPECT_NE(absoluteStartPath("Haus_EV.zq3"), tempPath("Start/Haus_EV.zq3"));
    QDir::setCurrent(before);
}

TEST(Environment, PathsRecoverOnceTheFileIsRight) {
    const ZqPaths paths;
    EXPECT_EQ(paths.Error(), ZqPath_EnviromentNotValid);
    EXPECT_THROW(ZqFrame_t_().paths(), ZqFrame_t_::Error_t_);

    core::writeFile(environmentFile(), "fehlt\n");
    createDefaultEnvironment();
    const core::Error error = errorOf([&] { paths.CatalogPath(); });
    EXPECT_EQ(error.number(), core::errc::objectBase + 2);
    EXPECT_THAT(error.description(), HasText("environment.asc invalid: path in file invalid"));

    core::removePath(environmentFile());
    createDefaultEnvironment();
    EXPECT_EQ(paths.ProjectPath(), core::documentsFolder());
    EXPECT_EQ(ZqFrame_t_().paths().CatalogPath, paths.CatalogPath());
}

}  // namespace
}  // namespace corelib
