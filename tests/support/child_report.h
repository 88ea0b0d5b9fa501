/// How a forked child tells its parent, line by line through a pipe, which steps it finished before it was killed.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QList>

#include <unistd.h>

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

/// In the child: reports a finished step, or ends the child when the parent can no longer hear it.
inline void reportStep(int descriptor, const char* what, int number) {
    const QByteArray line = QByteArray(what) + ' ' + QByteArray::number(number) + '\n';
    // One write of a short line reaches the pipe whole, or not at all.
    if (write(descriptor, line.constData(), line.size()) != line.size())
        _exit(3);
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
