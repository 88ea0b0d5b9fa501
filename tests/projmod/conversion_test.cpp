#include "window_fixture.h"

#include "applib/ini/ini_file.h"
#include "corehub/exchange/old_format.h"
#include "platform/store/use_lock.h"
#include "projmod/common/services.h"
#include "projmod/conversion/chain.h"
#include "projmod/conversion/folder_layout.h"
#include "projmod/storage/copying.h"
#include "projmod/storage/servers.h"

namespace projmod {
namespace {

using namespace testing_support;
using core::Answer;
using testing::ElementsAre;

/// Notes in the module file what it was asked to convert. It can also log skipped keys, or fail.
class StandIn final : public CalcServer {
public:
    enum class Does { Convert, LogSkipped, Fail };

    explicit StandIn(Does does) : does_(does) {}

    void init(corehub::CZqDbContainer&, const QString& sModulPath) override { file_ = sModulPath; }

    void convert(const QString& sPath, corelib::ZqDbKind_t_) override {
        if (does_ == Does::Fail)
            throw core::Error("Die alten Daten sind unlesbar.");
        willConvert("Tabelle", 1, 2);
        store::Database database(file_);
        database.execute("CREATE TABLE IF NOT EXISTS Konvertiert (Aus TEXT)");
        store::Query(database, "INSERT INTO Konvertiert VALUES (?)", {fileName(sPath)}).run();
        if (does_ == Does::LogSkipped)
            core::writeFile(file_ + ".err.asc", "Bauteil W01 doppelt");
    }

private:
    Does does_;
    QString file_;
};

QStringList convertedFrom(const QString& file) {
    store::Database database(file);
    QStringList sources;
    for (store::Query rows(database, "SELECT Aus FROM Konvertiert"); rows.step();)
        sources << rows.text(0);
    return sources;
}

class OldProject : public ProjectWindow {
protected:
    void SetUp() override {
        servers = ServerTable{};
        for (const char* code : {"PR", "BT", "WB", "RC"})
            (*servers)[code] = [this, code] { return std::make_unique<StandIn>(does[code]); };
        ProjectWindow::SetUp();
        core::makeFolder(path("Alt.zqw"));
        for (const char* file : {"Alt.px1", "Alt.wx1"})
            core::writeFile(path(QString("Alt.zqw/") + file), "alt");
        press(Qt::Key_F5);
    }

    /// Without the old catalogues. `then` answers the dialog that follows, if one does.
    void convert(std::function<void(QDialog&)> then = {}) {
        choose("Alt.zqw");
        std::optional<NextDialog> following;
        const NextDialog request([&](QDialog& dialog) {
            expectTidy(dialog, "convert_dialog");
            click(dialog, "Alte Kataloge konvertieren");
            if (then)
                following.emplace(then);
            click(dialog, "Ok");
        });
        manager().ABToolClick("tOldProjConv");
        regainFocus();
    }

    void installConverter() const {
        const QString converter = corehub::zq_convert::converterPath(corelib::ZqPaths().ProgPath());
        core::makeFolder(parentFolder(converter));
        core::writeFile(converter, "");
    }

    std::map<QString, StandIn::Does> does;
};

TEST_F(OldProject, WithoutConverterOrServerNothingIsTouched) {
    convert();
    // Told as what the installation lacks, not as a fault of the program.
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_THAT(told(), HasText("nicht installiert"));
    installConverter();
    servers->erase("WB");
    ASSERT_TRUE(start());
    convert();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_THAT(told(), HasText("-Konvertierungsmodul nicht initialisiert."));
    EXPECT_FALSE(core::folderExists(path("Alt.zq3")));
    EXPECT_THAT(QDir(path("Alt.zqw")).entryList(QDir::Files), ElementsAre("Alt.px1", "Alt.wx1"));
}

TEST_F(OldProject, AStoppedConversionKeepsWhatIsDoneAndAFailedOneReplacesNothing) {
    installConverter();
    does["BT"] = StandIn::Does::LogSkipped;
    bool logged = false;
    convert([&](QDialog& dialog) {
        logged = true;
        expectTidy(dialog, "conversion_log");
        click(dialog, "Nein");
    });
    EXPECT_TRUE(logged);
    EXPECT_EQ(told(), "");
    EXPECT_EQ(tree().GetPath(), path("Alt.zq3"));
    tree().CloseAllDBs();
    EXPECT_THAT(files("Alt.zq3"), ElementsAre("Alt_BT.zq3", "Alt_PR.zq3"));
    EXPECT_THAT(convertedFrom(path("Alt.zq3/Alt_PR.zq3")), ElementsAre("Alt"));
    EXPECT_THAT(convertedFrom(path("Alt.zq3/Alt_BT.zq3")), ElementsAre("Alt"));
    EXPECT_THAT(QDir(path("Alt.zqw")).entryList(QDir::Files), ElementsAre("Alt.px1", "Alt.wx1"));

    does["PR"] = StandIn::Does::Fail;
    does["BT"] = StandIn::Does::Convert;
    ASSERT_TRUE(start());
    ui.answers = {Answer::Yes};
    convert();
    EXPECT_THAT(told(), HasText("unlesbar"));
    tree().CloseAllDBs();
    EXPECT_THAT(convertedFrom(path("Alt.zq3/Alt_PR.zq3")), ElementsAre("Alt"));
    EXPECT_THAT(files("Alt.zq3"), ElementsAre("Alt_BT.zq3", "Alt_PR.zq3"));
    EXPECT_THAT(QDir(path()).entryList({".omnivar*"}, QDir::AllEntries | QDir::Hidden), testing::IsEmpty());
}

TEST_F(OldProject, AModuleFileThatCannotBeMadeIsLeftOutAndTheRestIsConverted) {
    installConverter();
    // The templates hold no heat-demand file, so the old heat demand has no file to go to.
    convert();
    EXPECT_THAT(told(), HasText("Bitte überprüfen Sie den eingegebenen Namen Alt_WB.zq3"));
    EXPECT_EQ(tree().GetPath(), path("Alt.zq3"));
    tree().CloseAllDBs();
    EXPECT_THAT(files("Alt.zq3"), ElementsAre("Alt_BT.zq3", "Alt_PR.zq3"));
    EXPECT_THAT(convertedFrom(path("Alt.zq3/Alt_BT.zq3")), ElementsAre("Alt"));
}

TEST_F(OldProject, AnOldNetIsConvertedIntoAModuleFileOfTheTemplateAndTheMessagesNameTheProject) {
    installConverter();
    core::writeFile(path("Alt.zqw/Netz.rx1"), "alt");
    EXPECT_TRUE(core::fileExists(corelib::ZqPaths().VorgabePath() + "/zq.zq3/zq_RC.zq3"));
    convert();
    // The heat demand has no template, which is told with the project as the user named it.
    const QString shown = told();
    EXPECT_THAT(shown, HasText("Alt_WB.zq3"));
    EXPECT_THAT(shown, HasText(path("Alt.zq3")));
    EXPECT_FALSE(shown.contains("/.")) << shown.toStdString();
    tree().CloseAllDBs();
    EXPECT_THAT(files("Alt.zq3"), ElementsAre("Alt_BT.zq3", "Alt_PR.zq3", "Alt_RB.zq3", "Netz_RC.zq3"));
    EXPECT_THAT(convertedFrom(path("Alt.zq3/Netz_RC.zq3")), ElementsAre("Netz"));
}

TEST_F(ProjectWindow, AConversionShowsOnlyItsOwnLogsAndLeavesTheCatalogueCompanionsTheCacheLacks) {
    Services services;
    ServerTable stand_ins;
    for (const char* code : {"RB", "RC"})
        stand_ins[code] = [] { return std::make_unique<StandIn>(StandIn::Does::Convert); };
    services.setServers(stand_ins);
    core::makeFolder(path("Alt.zqw"));
    for (const char* file : {"Alt.zqw/Netz.rx1", "Alt.zqw/Alt.bid"})
        core::writeFile(path(file), "alt");
    core::makeFolder(path("Kataloge/Katalog"));
    const QString templates = services.GetWorkerVorgabePath();
    const QString cache = path("Kataloge/Katalog_RC.zq3");

    const auto convertInto = [&](const QString& project, bool ownCompanion) {
        tree().CloseAllDBs();
        ASSERT_TRUE(CreateNewProjectOrModul(modulePath(templates, baseName(templates), "PR"), path(project)));
        const QString catalogue = path(project + "/Katalog/Katalog_RC.zq3");
        core::makeFolder(parentFolder(catalogue));
        // Left by earlier conversions into the same files.
        core::writeFile(catalogue + ".err.asc", "Ventil V7 unbekannt");
        core::writeFile(modulePath(path(project), baseName(project), "RB") + ".err.asc", "Raum 1 doppelt");
        if (ownCompanion)
            core::writeFile(catalogue + "_a", "eigene");
        bool logShown = false;
        const NextDialog log([&](QDialog& dialog) {
            logShown = true;
            click(dialog, "Ja");
        });
        ConversionChain(services, path("Alt.zqw"), {path(project), path("Kataloge")}).run();
        EXPECT_FALSE(logShown) << project.toStdString();
    };
    convertInto("Neu.zq3", false);
    ASSERT_TRUE(core::fileExists(cache));
    EXPECT_FALSE(core::fileExists(cache + "_a"));
    // Now from the cache, which has one companion only; the catalogue keeps the one the cache lacks.
    core::writeFile(cache + "_t", "aus dem Cache");
    convertInto("Zweit.zq3", true);
    EXPECT_EQ(core::readFile(path("Zweit.zq3/Katalog/Katalog_RC.zq3_t")), "aus dem Cache");
    EXPECT_EQ(core::readFile(path("Zweit.zq3/Katalog/Katalog_RC.zq3_a")), "eigene");
    EXPECT_EQ(told(), "");
}

TEST_F(ProjectWindow, AWorkersIniIsConvertedAlsoWhenTheTemplateFolderIsNot) {
    window->close();
    window.reset();
    const corelib::ZqPaths paths;
    core::writeFile(paths.CatalogPath() + "/Katalog.PR", "");
    // The worker's folder in the current layout stays, since the user keeps it; its ini is still brought over.
    const QString own = paths.VorgabePath() + "/Hans.zq3";
    core::makeFolder(own);
    core::makeFolder(paths.VorgabePath() + "/Hans.zq");
    const applib::CzqIniManager ini(own + "/PR.INI");
    ini.WriteString("Ravuveverurivuved", "Pfad", path("Haus.zq"));
    ini.WriteString("Ravuveverurivuved", "Modul0", path("Haus.zq/Haus.BT"));
    core::makeFolder(path("Haus.zq"));
    ui.answers = {Answer::No};
    EXPECT_TRUE(modUmstellung().StartProg());
    EXPECT_THAT(told(), HasText("unwiderruflich ersetzt"));
    EXPECT_TRUE(core::folderExists(paths.VorgabePath() + "/Hans.zq"));
    EXPECT_EQ(ini.GetString("Ravuveverurivuved", "Pfad"), path("Haus.zq3"));
    EXPECT_EQ(ini.GetString("Ravuveverurivuved", "Modul0"), "");
    EXPECT_TRUE(core::folderExists(path("Haus.zq3")));
    EXPECT_TRUE(core::fileExists(paths.CatalogPath() + "/Katalog_PR.zq3"));
}

TEST_F(ProjectWindow, TheDefaultTemplateOfThePreviousLayoutTakesWhatOnlyTheCurrentOneHasAndReplacesItsTwins) {
    window->close();
    window.reset();
    const corelib::ZqPaths paths;
    core::writeFile(paths.CatalogPath() + "/Katalog.PR", "");
    const QString current = paths.VorgabePath() + "/zq.zq3";
    ASSERT_TRUE(core::fileExists(current + "/zq_EV.zq3"));
    core::makeFolder(paths.VorgabePath() + "/zq.zq");
    core::writeFile(paths.VorgabePath() + "/zq.zq/zq.BT", "eigene Bauteile");
    EXPECT_TRUE(modUmstellung().StartProg());
    EXPECT_EQ(told(), "");
    EXPECT_FALSE(core::folderExists(paths.VorgabePath() + "/zq.zq"));
    EXPECT_EQ(core::readFile(current + "/zq_BT.zq3"), "eigene Bauteile");
    EXPECT_TRUE(core::fileExists(current + "/zq_EV.zq3"));
    // A replaced twin would travel with every module file made from the template, as one of its companions.
    EXPECT_THAT(QDir(current).entryList({"*.bak*"}, QDir::AllEntries | QDir::Hidden), testing::IsEmpty());
}

TEST_F(ProjectWindow, AConversionThatIsGivenUpLeavesTheProjectAsItWas) {
    core::makeFolder(path("Beispiel.zq"));
    core::copyPath(path("Beispiel.zq3/Beispiel_PR.zq3"), path("Beispiel.zq/Beispiel.PR"));
    tree().CloseAllDBs();
    const auto held = store::UseLock::take(path("Beispiel.zq3/Beispiel_PR.zq3"));
    press(Qt::Key_F5);
    ui.answers = {Answer::Yes, Answer::Ok, Answer::Cancel};
    choose("Beispiel.zq");
    const QString shown = told();
    EXPECT_THAT(shown, HasText("unwiderruflich ersetzt"));
    EXPECT_EQ(shown.count("kann nicht umbenannt werden"), 2);
    EXPECT_THAT(shown, HasText("Das Projekt ist unverändert geblieben."));
    EXPECT_THAT(files("Beispiel.zq3"), testing::Contains("Beispiel_BT.zq3"));
    EXPECT_THAT(QDir(path("Beispiel.zq")).entryList(QDir::Files), ElementsAre("Beispiel.PR"));
}

}  // namespace
}  // namespace projmod
