/// Starting other programs. Arguments are always a list, so no shell ever reads a path.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace core {

struct Command {
    QString program;  ///< a path, or a name to find on the search path
    QStringList arguments;
    QString workingFolder;
};

struct ProcessResult {
    int exitCode;
    QByteArray output;  ///< both streams
};

/// The full path of a program in our own folder or on the search path; empty if there is none.
QString findProgram(const QString& name);

/// Waits for the program's end while windows go on painting. Throws if it cannot start or crashes.
ProcessResult runProgram(const Command& command);

/// Starts the program and leaves it to itself. Throws if it cannot start.
void startProgram(const Command& command);
/// The same, and calls `finished` from the event loop when it has ended, with -1 for a crash.
void startProgram(const Command& command, std::function<void(int exitCode)> finished);

/// Calls `close` from the event loop, while `context` lives, when the system asks the program to end
/// (SIGTERM, SIGINT, SIGHUP), so that it ends as if its window had been closed.
void onEndRequest(QObject& context, std::function<void()> close);

/// Whether a process of this machine with that number runs, or may run as it belongs to another user. One that was
/// killed and that its parent has not yet collected does not.
bool isProcessRunning(qint64 process);
/// The number of this process.
qint64 processNumber();

/// Hands a file or a web or mail address to the desktop's program for it.
void openWithDesktop(const QString& fileOrAddress);

}  // namespace core
