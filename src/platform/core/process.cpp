#include "platform/core/process.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"

#include <QProcess>
#include <QStandardPaths>

namespace core {
namespace {

[[noreturn]] void cannotStart(const Command& command) {
    throw Error(errc::fileNotFound, QString("Das Programm '%1' kann nicht gestartet werden.").arg(command.program));
}

}  // namespace

QString findProgram(const QString& name) {
    const QString own = QStandardPaths::findExecutable(name, {programFolder()});
    return own.isEmpty() ? QStandardPaths::findExecutable(name) : own;
}

ProcessResult runProgram(const Command& command) {
    constexpr int repaintInterval = 50;  // ms
    QProcess process;
    process.setWorkingDirectory(command.workingFolder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(command.program, command.arguments);
    if (!process.waitForStarted(-1))
        cannotStart(command);
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(repaintInterval))
        ui().keepAlive();
    if (process.exitStatus() == QProcess::CrashExit)
        throw Error(QString("Das Programm '%1' wurde unerwartet beendet.").arg(command.program));
    return {process.exitCode(), process.readAll()};
}

void startProgram(const Command& command) {
    if (!QProcess::startDetached(command.program, command.arguments, command.workingFolder))
        cannotStart(command);
}

void openWithDesktop(const QString& fileOrAddress) {
    // A leading dash would be read as an option.
    startProgram({"xdg-open", {fileOrAddress.startsWith('-') ? "./" + fileOrAddress : fileOrAddress}});
}

}  // namespace core
