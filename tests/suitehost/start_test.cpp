/*
 * Starts the main window on small made-up products and checks what a start creates, what it leaves
 * alone and what stops it: data files, the environment file, the command line, the language and
 * the version. The later tests work on the link, a local socket with a lock file beside it. A
 * LinkServer first claims the link, then serves a loaded window, and a client sends one line of
 * JSON per request and gets one line back. Server and client share a thread, so the waits for an
 * answer must keep the event loop running.
 */
#include "corelib/project/environment.h"
#include "platform/core/settings.h"
#include "suitehost/host_fixture.h"
#include "suitehost/shell/link/link_server.h"
#include "suitehost/shell/start/program.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMenu>
#include <QSysInfo>

#include <sys/wait.h>
#include <unistd.h>

namespace suitehost {
namespace {

using namespace testing_support;

TEST_F(Host, TheFirstStartMakesTheDataFilesAndSetsTheDataFolderVariablesTheUserLeftUnset) {
    // The environment belongs to the whole process and outlasts a test, so both variables are put
    // into a known state here and removed again at the end.
    qunsetenv("OMNIVAR_PROBE_OWN");
    qputenv("OMNIVAR_PROBE_USERS", "/eigen");
    product.dataFolderVariables = {"OMNIVAR_PROBE_OWN", "OMNIVAR_PROBE_USERS"};
    product.dataFiles = {{"MSG/WQMSG.DAT", [](const QString& path) { core::writeFile(path, "neu"); }}};
    ASSERT_TRUE(start());
    EXPECT_TRUE(core::samePath(QString::fromLocal8Bit(qgetenv("OMNIVAR_PROBE_OWN")), core::dataFolder()));
    EXPECT_EQ(qgetenv("OMNIVAR_PROBE_USERS"), "/eigen");
    EXPECT_EQ(core::readFile(core::dataFolder() + "/MSG/WQMSG.DAT"), "neu");

    // With the file now holding the user's own text, a second start must not run the writer again,
    // which would put "neu" back.
    core::writeFile(core::dataFolder() + "/MSG/WQMSG.DAT", "meins");
    ASSERT_TRUE(start());
    EXPECT_EQ(core::readFile(core::dataFolder() + "/MSG/WQMSG.DAT"), "meins");
    qunsetenv("OMNIVAR_PROBE_OWN");
    qunsetenv("OMNIVAR_PROBE_USERS");
}

TEST_F(Host, TheFirstStartMakesWhatIsMissingAndOverwritesNothing) {
    bool fails = true;
    const auto write = [](const QString& path) { core::writeFile(path, "neu"); };
    product.catalogues = {{"Katalog_PR.zq3", write}};
    // Writes the file first and throws afterwards, so the failure comes when there is already
    // something on the disk. The check after the failed start shows that such a half-made template
    // is not left under its final name, where the next start would take it for finished.
    product.templates = {{"Vorgabe_PR.zq3", [&](const QString& path) {
                              write(path);
                              if (fails)
                                  throw core::Error("Platte voll");
                          }}};
    product.example = {{"Beispiel_PR.zq3", write}};
    EXPECT_FALSE(start());
    EXPECT_THAT(ui().shown(), HasText("Platte voll"));
    const corelib::ProgramPaths paths = corelib::readEnvironment();
    EXPECT_FALSE(core::fileExists(paths.VorgabePath + "/Vorgabe.zq3/Vorgabe_PR.zq3"));

    fails = false;
    // The user's catalogue is put in place before the start that succeeds, so that start has to
    // make the template and the example while passing over the catalogue.
    core::writeFile(paths.CatalogPath + "/Katalog_PR.zq3", "meins");
    ASSERT_TRUE(start());
    EXPECT_EQ(core::readFile(paths.CatalogPath + "/Katalog_PR.zq3"), "meins");
    EXPECT_TRUE(core::fileExists(paths.VorgabePath + "/Vorgabe.zq3/Vorgabe_PR.zq3"));
    EXPECT_TRUE(core::fileExists(paths.ProjectPath + "/Beispiel.zq3/Beispiel_PR.zq3"));

    // An example project that the user has deleted must stay deleted: the start may not make it
    // again just because it is missing.
    core::removePath(paths.ProjectPath + "/Beispiel.zq3");
    ASSERT_TRUE(start());
    EXPECT_FALSE(core::folderExists(paths.ProjectPath + "/Beispiel.zq3"));

    core::writeFile(corelib::environmentFile(), "\xFF\xFEkaputt");
    EXPECT_FALSE(start());
    EXPECT_THAT(ui().shown(), HasText("Fehler in Enviroment.asc: 2"));
}

TEST_F(Host, ABadEnvironmentFileIsToldByItsLineAndWhatToDo) {
    ASSERT_TRUE(start());
    const QString file = QDir::toNativeSeparators(corelib::environmentFile());
    // The file as a start writes it. Cut off before "/ Programm" it still names the catalogues and
    // the module numbers, which gives "2 der 5" and error 1, while a line that cannot be
    // understood gives error 2.
    const QByteArray sound = core::readFile(corelib::environmentFile());
    const struct {
        std::string damage;
        QByteArray text;
        std::vector<QString> told;
    } cases[] = {
        {"garbage",
         "\xFF\xFEkaputt\n\x01\x02",
         {"Fehler in Enviroment.asc: 2", "Die Zeile 1 der Datei '" + file + "'", "kaputt', den es nicht gibt"}},
        {"too few lines",
         sound.left(sound.indexOf("/ Programm")),
         {"Fehler in Enviroment.asc: 1", "Die Datei '" + file + "' nennt 2 der 5 Ordner",
          "Kataloge, Modulnummern, Programm, Projekte und Vorgaben"}},
    };
    for (const auto& each : cases) {
        core::writeFile(corelib::environmentFile(), each.text);
        // Without this the messages of the case before could satisfy the checks of this one.
        ui().messages.clear();
        EXPECT_FALSE(start()) << each.damage;
        for (const QString& part : each.told)
            EXPECT_THAT(ui().shown(), HasText(part)) << each.damage;
        EXPECT_THAT(ui().shown(), HasText("Berichtigen Sie die Datei, oder löschen Sie sie")) << each.damage;
        // The refused start must leave the damaged file byte for byte as it was, because the user
        // is told to correct it and may still need what it holds.
        EXPECT_TRUE(core::readFile(corelib::environmentFile()) == each.text) << each.damage;
    }

    // Deleted as told, it is made afresh.
    core::removePath(corelib::environmentFile());
    EXPECT_TRUE(start());
}

TEST_F(Host, TheCommandLineNamesAModuleFile) {
    makeFile("Plan ä_EV.zq3");
    const QString temporary = qEnvironmentVariable("TMPDIR");
    // Moves the temporary folder into the project, so that the module's scratch folder turns up at
    // a place the test can look at. It is put back right after the start, and removed if it was
    // not set before.
    qputenv("TMPDIR", QFile::encodeName(project));
    // The argument gives name and code as "Plan ä.EV", while the file on the disk is "Plan
    // ä_EV.zq3"; the start has to find the one from the other.
    ASSERT_TRUE(start({"-modul", project + "/Plan ä.EV"}));
    temporary.isEmpty() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", QFile::encodeName(temporary));
    EXPECT_EQ(active().prop->Modulname(), "Plan ä");
    EXPECT_TRUE(core::folderExists(project + "/zq")) << "the module's scratch folder";
    // Two different refusals: a proper module file name with no file behind it, and a file that
    // exists but whose name carries no module code.
    EXPECT_FALSE(start({"-modul", project + "/Weg_EV.zq3"}));
    EXPECT_THAT(ui().shown(), HasText("Weg_EV.zq3' wurde nicht gefunden"));
    EXPECT_FALSE(start({"-modul", makeFile("Brief.txt")}));
    EXPECT_THAT(ui().shown(), HasText("ist keine Moduldatei"));
}

TEST_F(Host, TheLanguageChangesWithTheNextStart) {
    // The language menu ticks the language that the next start takes.
    const auto ticked = [&] {
        QMenu* help = window->menuBar()->actions().last()->menu();
        // The menu has to be told that it is about to show before its entries are read, since its
        // contents and ticks are brought up to date at that moment. The submenu below needs the
        // same.
        Q_EMIT help->aboutToShow();
        const QList<QAction*> entries = help->actions();
        const auto entry = std::ranges::find(entries, QString("Sprache"), &QAction::text);
        EXPECT_NE(entry, entries.end());
        // Q_EMIT expands to nothing, so the bracket after it is the dereferenced iterator and not
        // an argument.
        Q_EMIT(*entry)->menu()->aboutToShow();
        QStringList names;
        for (const QAction* language : (*entry)->menu()->actions())
            if (language->isChecked())
                names << language->text();
        return names;
    };
    ASSERT_TRUE(start());
    EXPECT_THAT(ticked(), testing::ElementsAre("Deutsch"));
    clickTool("tEnglish");
    // The click stores the choice only: the running program stays German while the menu already
    // ticks English.
    EXPECT_EQ(core::language(), core::Language::German);
    EXPECT_THAT(ticked(), testing::ElementsAre("English"));
    // Takes up the stored choice, as the next start would.
    FindZqLanguage();
    EXPECT_EQ(core::language(), core::Language::English);
}

TEST_F(Host, ANewVersionStopsTheStartOnlyWhereASetupExists) {
    const QString program = makeFile("suitehost");
    core::setSetting("version", "2003\\06\\24");
    // With no setup beside the program the old version is let through without a word. The check
    // also brings the stored version up to date, which is why the call after the setup appears
    // still succeeds, and why the old value has to be set again before the start can be refused.
    EXPECT_TRUE(CheckVersion(program));
    EXPECT_EQ(ui().shown(), "");

    // The setup is looked for in the folder zqclient next to the program file, and the program
    // file lies in the project folder here.
    core::makeFolder(project + "/zqclient");
    makeFile("zqclient/setup.exe");
    EXPECT_TRUE(CheckVersion(program));
    core::setSetting("version", "2003\\06\\24");
    EXPECT_FALSE(CheckVersion(program));
    EXPECT_THAT(ui().shown(), HasText("nicht die aktuelle Version"));
}

TEST_F(Host, TheLinkKeepsASecondInstanceOutAndCarriesRequests) {
    LinkServer link;
    ASSERT_TRUE(link.claim());
    // The first server still holds the claim, so a second one is turned away even within the same
    // process.
    EXPECT_FALSE(LinkServer().claim());
    // Only the user who runs the program may write to the socket, since a request can open files
    // and change modules in that user's name.
    EXPECT_FALSE(QFile::permissions(LinkServer::socketPath()) & (QFile::WriteGroup | QFile::WriteOther));
    ASSERT_TRUE(start());
    link.serve(*window);

    QLocalSocket client;
    client.connectToServer(LinkServer::socketPath());
    // Sends one request, ended by a line break, and returns the answer without its own. The wait
    // runs the event loop, in which the server reads and answers; a plain blocking read would wait
    // for ever.
    const auto ask = [&](const QString& request) {
        client.write(request.toUtf8() + '\n');
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }));
        return QString::fromUtf8(client.readLine().trimmed());
    };
    const QString show = R"({"request": "OnShowElemNr", "sModulPath": "%1", "lElemNr": %2})";
    const QString file = makeFile("Haus_EV.zq3");

    // Three ways to be wrong: no JSON at all, a request name that is not known, and an element
    // number that is not whole.
    for (const QString& malformed : {QString("[[["), QString(R"({"request": "Format"})"), show.arg(file, "1.5")})
        EXPECT_THAT(ask(malformed), HasText("\"error\""));
    EXPECT_EQ(ask(show.arg(project + "/Weg_EV.zq3", "1")), R"({"sErr":"fehlt"})");
    // Only the project window is there: the missing file was refused before any window was made
    // for it.
    EXPECT_EQ(window->moduleWindows().size(), 1);
    EXPECT_EQ(ask(show.arg(file, "4711")), R"({"sErr":""})");
    // The sender and the XML are two log entries, so more than one means that the message has
    // arrived whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return active().log.size() > 1; }));
    EXPECT_EQ(active().log.value(0), "") << "no sender";
    EXPECT_THAT(active().log.value(1), testing::AllOf(HasText("ZQ_RB_MMM"), HasText("ElemNr"), HasText("4711")));
}

TEST_F(Host, EveryLinkRequestIsAnsweredWithWhatTheModuleToldAndNothingWaitsForAClick) {
    LinkServer link;
    ASSERT_TRUE(link.claim());
    ASSERT_TRUE(start());
    link.serve(*window);
    QLocalSocket client;
    client.connectToServer(LinkServer::socketPath());
    ASSERT_TRUE(client.waitForConnected(2000));

    // Holds JSON members without the braces, so that it can be put into a request as it is or
    // lengthened by a further member, as OnGotoHK does with sHk.
    const QString room = R"("sBuild": "1", "sFloor": "EG", "sApp": "", "sRoom": "003")";
    const std::vector<std::pair<QString, QString>> requests{
        {"OnGotoRoom", room},
        {"OnGotoHK", room + R"(, "sHk": "HK1")"},
        {"OnReadASCIIFile", R"("sASCIIPath": "/tmp/raeume.asc")"},
        {"OnReadXMLFile", R"("sXMLFile": "/tmp/raeume.xml")"},
        {"OnReadXML", R"("sXML": "<ZQ/>")"},
        {"OnShowElemNr", R"("lElemNr": 4711)"},
    };
    for (const char* code : {"EV", "BT"}) {
        const QString file = makeFile(QString("Haus_%1.zq3").arg(code));
        for (const auto& [name, parameters] : requests) {
            const QString request = QString(R"({"request": "%1", "sModulPath": "%2", %3})").arg(name, file, parameters);
            // The module tells of something and asks, and then fails.
            TestModule& module = open(code, "Haus");
            module.failsIn = "ReceiveZqModulMsg";
            // Takes the place of a module that opens dialogs in the middle of a request. The
            // question must come back at once as refused, because nobody at the other end of the
            // link could click it away.
            module.onMessage = [] {
                core::ui().inform("Raum 003 nicht gefunden");
                EXPECT_FALSE(core::ui().confirm("Neu anlegen?"));
            };
            ui().messages.clear();
            client.write(request.toUtf8() + '\n');
            ASSERT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); })) << name.toStdString() << " " << code;
            // The failure names the main window's handler of the request, as the error window would.
            const QString told =
                "Raum 003 nicht gefunden\\r\\nCfrmParent->ZqMessage_" + name + ": kaputt (Number: -2147220504/1000)";
            // The answer is compared undecoded, so the line break stands in it as the JSON escapes
            // \r\n, written with doubled backslashes above. What the module told comes first and
            // its failure second; the question leaves no text.
            EXPECT_EQ(QString::fromUtf8(client.readLine().trimmed()), R"({"sErr":")" + told + R"("})");
            // All that was told went into the answer and nothing to the user's screen.
            EXPECT_EQ(ui().shown(), "");
            EXPECT_THAT(module.log.last(), HasText("ZQ_RB_MMM"));
        }
    }

    // A module that is not installed gets no file made for it, and the project's own file has no window of its own.
    const auto openFile = [&](const QString& file) {
        client.write(QString(R"({"request": "OnOpenModul", "sModulPath": "%1"})").arg(file).toUtf8() + '\n');
        EXPECT_TRUE(QTest::qWaitFor([&] { return client.canReadLine(); }));
        return QString::fromUtf8(client.readLine().trimmed());
    };
    EXPECT_EQ(openFile(project + "/Netz_RC.zq3"), R"({"sErr":"Das Modul 'Rohrnetz' ist nicht installiert."})");
    EXPECT_THAT(openFile(makeFile("Haus_PR.zq3")), HasText("PR im Pfad"));
    EXPECT_EQ(ui().shown(), "");
    // The windows of PR, EV and BT: the twelve requests used the open ones again, and the two
    // refused files added none.
    EXPECT_EQ(window->moduleWindows().size(), 3);
}

TEST_F(Host, ALockLeftBehindIsTakenOverAndAnInstanceThatDoesNotAnswerIsNoReasonToEndSilently) {
    const QString lock = LinkServer::socketPath() + ".lock";
    // Writes a lock with the given content and sets its time back by so many seconds. The content
    // is three lines: process number, program name and host name.
    const auto leave = [&](const QByteArray& content, int ageSeconds) {
        core::writeFile(lock, content);
        QFile file(lock);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
    };
    // A process number that no process has, then a lock that a start was stopped in while writing.
    leave("999999999\nsuitehost\n" + QSysInfo::machineHostName().toUtf8() + '\n', 0);
    EXPECT_EQ(LinkServer().claimOrRaise(500), LinkServer::Start::claimed);
    // An empty lock names no process that could be looked up, so its age is all there is to judge
    // it by.
    leave("", 10);
    EXPECT_EQ(LinkServer().claimOrRaise(500), LinkServer::Start::claimed);
    // A process that was killed and not yet collected by its parent.
    const pid_t ended = fork();
    // The child leaves by _exit, so that it runs none of the destructors and exit handlers it
    // shares with the test process.
    if (ended == 0)
        _exit(0);
    // Gives the child time to end. Until waitpid collects it, its number still exists in the
    // process table, so a mere look for the number would take the lock's owner for running. The
    // collecting must therefore come after the claim.
    QTest::qWait(100);
    leave(QByteArray::number(ended) + "\nshell_tests\n" + QSysInfo::machineHostName().toUtf8() + '\n', 0);
    EXPECT_EQ(LinkServer().claimOrRaise(500), LinkServer::Start::claimed);
    waitpid(ended, nullptr, 0);
    // A killed start's process number given again to a running instance of this program, here this very one.
    leave(QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
              QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
              QSysInfo::machineHostName().toUtf8() + '\n',
          0);
    // The number and the program name in the lock both fit a running process, yet it is the
    // claiming process itself, which cannot be the other instance.
    EXPECT_EQ(LinkServer().claimOrRaise(500), LinkServer::Start::claimed);
    core::removePath(lock);

    // Held by an instance that is still starting: it takes the request but does not answer yet.
    LinkServer running;
    // This server claims but never serves, so a second start gets no answer and has to give up
    // after its 1500 milliseconds instead of hanging.
    ASSERT_TRUE(running.claim());
    QElapsedTimer waited;
    waited.start();
    EXPECT_EQ(LinkServer().claimOrRaise(1500), LinkServer::Start::unanswered);
    EXPECT_LT(waited.elapsed(), 5000);
}

TEST_F(Host, ALinkThatCannotBeOpenedIsToldOfAndTriedAgain) {
    core::makeFolder(LinkServer::socketPath());  // in the way of the socket
    LinkServer link;
    // The claim rests on the lock file and not on the socket, so it succeeds although the server
    // cannot listen.
    ASSERT_TRUE(link.claim());
    EXPECT_FALSE(link.isListening());
    ASSERT_TRUE(start());
    // The failure is told only now that there is a window, and once.
    link.serve(*window);
    ASSERT_EQ(ui().errors.size(), 1U);
    EXPECT_THAT(ui().errors[0].description, HasText("CfrmParent->CreateZqServer: "));
    ui().errors.clear();

    core::removePath(LinkServer::socketPath());
    // Nothing is called on the link here: with the folder gone it has to open by itself while the
    // event loop runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.isListening(); }, 5000));
    QLocalSocket client;
    client.connectToServer(LinkServer::socketPath());
    EXPECT_TRUE(client.waitForConnected(2000));
}

}  // namespace
}  // namespace suitehost
