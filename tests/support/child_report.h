/// How a forked child tells its parent, line by line through a pipe, which steps it finished before it was killed.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// What a child wrote: its finished steps as ("edit", 7), and the text of a fault if it failed instead.
struct ChildReport {
    std::vector<std::pair<QByteArray, int>> steps;
    QByteArray fault;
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

/// What the child was doing when it was killed, where its work reports the beginning of each step ("saving") as well
/// as its end ("save"): the word of its last report, or "start" before the first.
inline QByteArray lastStep(const ChildReport& report) {
    return report.steps.empty() ? QByteArray("start") : report.steps.back().first;
}

/// "saving 40, editing 31, ..." of the counts by `lastStep`, the most frequent first.
inline std::string killedDuring(const std::map<QByteArray, int>& counts) {
    std::vector<std::pair<int, QByteArray>> sorted;
    for (const auto& [step, count] : counts)
        sorted.emplace_back(-count, step);
    std::ranges::sort(sorted);
    QByteArray text;
    for (const auto& [count, step] : sorted)
        text += (text.isEmpty() ? "" : ", ") + step + ' ' + QByteArray::number(-count);
    return text.toStdString();
}

/// In the child: reports a finished step, or ends the child when the parent can no longer hear it.
inline void reportStep(int descriptor, const char* what, int number) {
    const QByteArray line = QByteArray(what) + ' ' + QByteArray::number(number) + '\n';
    // One write of a short line reaches the pipe whole, or not at all.
    if (write(descriptor, line.constData(), line.size()) != line.size())
        _exit(3);
}

/// How a child that was to be killed ended, and what it reported.
struct KilledChild {
    bool killed = false;  ///< false when it ended by itself
    int exitCode = 0;     ///< of a child that ended by itself
    ChildReport report;
};

/// Forks a child that runs `work(ready, report)`. With `waitReady` the child writes one byte to `ready` once it is
/// at the work to be cut short, and the parent waits for it (or for the child's end); otherwise `ready` is -1.
/// Then the parent lets the child run `delay` microseconds more, kills it and reads the steps it reported to
/// `report`. A child's exception is reported as its fault.
inline KilledChild killDuring(bool waitReady, useconds_t delay,
                              const std::function<void(int ready, int report)>& work) {
    int report[2] = {-1, -1};
    int ready[2] = {-1, -1};
    if (::pipe(report) != 0 || (waitReady && ::pipe(ready) != 0))
        return {.report = {.fault = "no pipe"}};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (waitReady)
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
    if (waitReady) {
        close(ready[1]);
        char started = 0;
        (void)!read(ready[0], &started, 1);  // nothing if the child failed before
        close(ready[0]);
    }
    usleep(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    KilledChild ended{.killed = WIFSIGNALED(status), .exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0};
    ended.report = readChildReport(report[0]);
    close(report[0]);
    return ended;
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
