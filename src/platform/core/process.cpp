#include "platform/core/process.h"

#include "platform/core/error.h"
#include "platform/core/paths.h"
#include "platform/core/ui.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace core {
namespace {

[[noreturn]] void cannotStart(const Command& command) {
    throw Error(errc::fileNotFound, QString("Das Programm '%1' kann nicht gestartet werden.").arg(command.program));
}

#ifdef Q_OS_UNIX
/// A signal handler may only write; the event loop reads the other end.
int endRequestPipe[2] = {-1, -1};

void requestEnd(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(endRequestPipe[1], &byte, 1);
}
#endif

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

void startProgram(const Command& command, std::function<void(int exitCode)> finished) {
    auto* process = new QProcess(QCoreApplication::instance());
    process->setWorkingDirectory(command.workingFolder);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished = std::move(finished)](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         finished(status == QProcess::CrashExit ? -1 : exitCode);
                     });
    process->start(command.program, command.arguments);
    if (!process->waitForStarted(-1)) {
        process->disconnect();
        process->deleteLater();
        cannotStart(command);
    }
}

void openWithDesktop(const QString& fileOrAddress) {
    // A leading dash would be read as an option.
    startProgram({"xdg-open", {fileOrAddress.startsWith('-') ? "./" + fileOrAddress : fileOrAddress}});
}

void onEndRequest(QObject& context, std::function<void()> close) {
#ifdef Q_OS_UNIX
    if (endRequestPipe[0] < 0 && ::pipe2(endRequestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(endRequestPipe[0], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context, [close = std::move(close)] {
        char byte = 0;
        while (::read(endRequestPipe[0], &byte, 1) > 0) {
        }
        close();
    });
    struct sigaction action = {};
    action.sa_handler = requestEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
#else
    Q_UNUSED(context);
    Q_UNUSED(close);
#endif
}

bool isProcessRunning(qint64 process) {
    if (process <= 0 || (::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH))
        return false;
    QFile status(QString("/proc/%1/stat").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = status.readAll();
    const qsizetype nameEnd = line.lastIndexOf(')');
    return nameEnd < 0 || line.mid(nameEnd + 2, 1) != "Z";
}

qint64 processNumber() {
    return ::getpid();
}

}  // namespace core
