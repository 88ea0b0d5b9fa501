#include "applib/globals.h"
#include "applib/ini/ini_file.h"
#include "corelib/project/environment.h"
#include "platform/core/paths.h"
#include "support/support.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTest>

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

}  // namespace
