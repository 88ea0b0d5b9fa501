/// How a forked child tells its parent, line by line through a pipe, which steps it finished before it was killed.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace testing_support {

/// What a child wrote: its finished steps as ("edit", 7), and the text of a fault if it failed instead.
struct ChildReport {
    std::vector<std::pair<QByteArray, int>> steps;
    QByteArray fault;

    /// The numbers of the steps of one kind, in the order they were finished.
    std::vector<int> numbersOf(const QByteArray& what) const {
        std::vector<int> numbers;
        for (const auto& [kind, number] : steps)
            if (kind == what)
                numbers.push_back(number);
        return numbers;
    }
};

/// Reads the pipe to its end, which comes when the child has ended or was killed.
inline ChildReport readChildReport(int descriptor) {
    QByteArray text;
    char chunk[4096];
    for (ssize_t got; (got = read(descriptor, chunk, sizeof chunk)) > 0;)
        text.append(chunk, got);
    ChildReport report;
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("fault "))
            report.fault = line.mid(6);
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2)
            report.steps.emplace_back(words[0], words[1].toInt());
    }
    return report;
}

/// In the child: reports a finished step, or ends the child when the parent can no longer hear it.
inline void reportStep(int descriptor, const char* what, int number) {
    const QByteArray line = QByteArray(what) + ' ' + QByteArray::number(number) + '\n';
    // One write of a short line reaches the pipe whole, or not at all.
    if (write(descriptor, line.constData(), line.size()) != line.size())
        _exit(3);
}

/// What one round gave: the child's report, and whether it was killed or ended by itself with `exitCode`.
struct KilledChild {
    ChildReport report;
    bool killed = false;
    int exitCode = 0;
};

/// Forks a child that runs `work(ready, report)`, which never returns: it may write one byte to `ready` once its
/// work begins, and reports each finished step to `report` (`reportStep`); a fault it throws ends it with the
/// fault's text in the report. The parent waits for that byte (or the child's end) when `waitForReady`, then
/// `microseconds` more, kills the child and reads what it reported.
inline KilledChild killWhileWorking(int microseconds, const std::function<void(int ready, int report)>& work,
                                    bool waitForReady = true) {
    int report[2], ready[2];
    if (::pipe(report) != 0 || ::pipe(ready) != 0)
        throw std::runtime_error("no pipe to the child");
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        close(ready[0]);
        try {
            work(ready[1], report[1]);
        } catch (const std::exception& error) {
            const QByteArray line = QByteArray("fault ") + error.what() + '\n';
            (void)!write(report[1], line.constData(), line.size());
        }
        _exit(5);
    }
    close(report[1]);
    close(ready[1]);
    if (waitForReady) {
        char started = 0;
        (void)!read(ready[0], &started, 1);  // nothing if the child failed before
    }
    close(ready[0]);
    usleep(static_cast<useconds_t>(microseconds));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    KilledChild result{.report = readChildReport(report[0]), .killed = WIFSIGNALED(status)};
    close(report[0]);
    if (!result.killed)
        result.exitCode = WEXITSTATUS(status);
    return result;
}

/// In the child: swallows what would make widgets paint. The child has none of the parent's threads, so the
/// painter would wait for them forever.
struct NoPainting : QObject {
    NoPainting() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest;
    }
};

}  // namespace testing_support
