#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "corelib/project/environment.h"
#include "platform/core/paths.h"
#include "support/random_walk.h"
#include "support/support.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <iostream>
#include <random>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace testing_support;

/// Asks the running program over its link whether it is ready; false until it has a window and listens.
bool answers(const QString& socket) {
    QLocalSocket client;
    client.connectToServer(socket);
    if (!client.waitForConnected(200))
        return false;
    client.write(R"({"request": "ReadyToSend"})"
                 "\n");
    return client.waitForReadyRead(2000) && client.readLine().contains(R"("bOk":true)");
}

QString linkSocket(const QString& runtime) {
    const QStringList sockets = QDir(runtime).entryList({"omnivar-*"}, QDir::System | QDir::Files);
    for (const QString& name : sockets)
        if (!name.endsWith(".lock"))
            return runtime + '/' + name;
    return {};
}

TEST(Program, StartsFromAnEmptyHomeAndEndsCleanlyWhenAskedTo) {
    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(OMNIVAR_PROGRAM, {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    EXPECT_TRUE(QTest::qWaitFor([&] { return answers(linkSocket(runtime)); }, 30000))
        << program.readAll().toStdString();

    const corelib::ProgramPaths paths = corelib::readEnvironment();
    for (const char* file :
         {"Beispiel.zq3/Beispiel_PR.zq3", "Beispiel.zq3/Beispiel_BT.zq3", "Beispiel.zq3/Beispiel_EV.zq3"})
        EXPECT_TRUE(core::fileExists(paths.ProjectPath + '/' + file)) << file;

    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    QStringList output = QString::fromLocal8Bit(program.readAll()).split('\n', Qt::SkipEmptyParts);
    output.removeAll("This plugin does not support propagateSizeHints()");  // the offscreen platform's own note
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_THAT(output, testing::IsEmpty()) << "no warning on the way";
    // The window has said where it stood, as it does when it is closed by hand.
    EXPECT_NE(applib::CzqIniManager(applib::CZqGlobals::GetZQIniFile()).GetLong("Start", "Width"), 0);
}

/// Started without QProcess, which would collect the process as soon as it ends: a program that was killed but not
/// yet collected by whoever started it still has its process number.
pid_t startUncollected() {
    const QByteArray program = QFile::encodeName(OMNIVAR_PROGRAM);
    const pid_t pid = fork();
    if (pid == 0) {
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        execl(program.constData(), program.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

/// Starts the program and kills it at a random moment: while it starts, or while it opens and edits a module
/// file that the link asked for. The start after it must come up, whether the killed program has been collected by
/// then or not, however many it takes.
TEST(Program, ComesUpAgainAfterItWasKilledInItsStartOrInAnEdit) {
    const std::vector<unsigned> seeds = seedsAsked("OMNIVAR_KILL_SEEDS", {1});
    const int rounds = qEnvironmentVariableIntValue("OMNIVAR_KILL_STARTS") > 0
                           ? qEnvironmentVariableIntValue("OMNIVAR_KILL_STARTS")
                           : 12;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    int starts = 0;
    for (const unsigned seed : seeds) {
        std::mt19937 random(seed);
        for (int round = 0; round < rounds; ++round) {
            const pid_t killed = startUncollected();
            ASSERT_GT(killed, 0);
            ++starts;
            const bool inStart = random() % 2 == 0;
            const bool collectedLate = random() % 2 == 0;
            const int killAfter = static_cast<int>(random() % (inStart ? 1500 : 800));
            const std::string where = "seed " + std::to_string(seed) + ", start " + std::to_string(round + 1) +
                                      (inStart ? ", killed in its start after " : ", killed in an edit after ") +
                                      std::to_string(killAfter) + " ms" +
                                      (collectedLate ? ", collected after the next start" : "");
            if (inStart) {
                QTest::qWait(killAfter);
            } else {
                const bool up = QTest::qWaitFor([&] { return answers(linkSocket(runtime)); }, 30000);
                if (!up) {
                    kill(killed, SIGKILL);
                    waitpid(killed, nullptr, 0);
                }
                ASSERT_TRUE(up) << where << ": it did not come up";
                // The example's energy file is opened, measured and handed a message.
                const QString example = corelib::readEnvironment().ProjectPath + "/Beispiel.zq3/Beispiel_EV.zq3";
                QLocalSocket client;
                client.connectToServer(linkSocket(runtime));
                EXPECT_TRUE(client.waitForConnected(2000)) << where;
                client.write(QString(R"({"request": "OnShowElemNr", "sModulPath": "%1", "lElemNr": %2})")
                                 .arg(example)
                                 .arg(round)
                                 .toUtf8() +
                             '\n');
                client.flush();
                QTest::qWait(killAfter);
            }
            kill(killed, SIGKILL);
            if (!collectedLate)
                waitpid(killed, nullptr, 0);

            QProcess again;
            again.setProcessChannelMode(QProcess::MergedChannels);
            again.start(OMNIVAR_PROGRAM, {});
            ASSERT_TRUE(again.waitForStarted(10000));
            ++starts;
            const bool up = QTest::qWaitFor([&] { return answers(linkSocket(runtime)); }, 30000);
            again.kill();
            again.waitForFinished(10000);
            if (collectedLate)
                waitpid(killed, nullptr, 0);
            ASSERT_TRUE(up) << where << ": the next start did not come up\n" << again.readAll().toStdString();
        }
    }
    std::cout << "[          ] " << starts << " starts\n";
    RecordProperty("starts", starts);
}

}  // namespace
