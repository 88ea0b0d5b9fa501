/// Times an edit in a grid as the user makes it: typing the value is not timed, Enter and the repaint that follows
/// are; a check after each Enter, not timed either, makes sure that the edit did what it must.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

namespace bench {

/// Shows the window at the size of a common screen and waits until it is active.
inline void showActive(QWidget& window) {
    window.resize(1280, 800);
    window.show();
    window.activateWindow();
    for (int round = 0; round < 100 && !window.isActiveWindow(); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

/// The widget that takes the keys: the cell's editor once it runs, else the grid.
inline QWidget& keyTarget(QWidget& grid) {
    return QApplication::focusWidget() ? *QApplication::focusWidget() : grid;
}

inline void typeNumber(QWidget& grid, int value) {
    for (const QChar digit : QString::number(value)) {
        QKeyEvent key(QEvent::KeyPress, digit.unicode(), Qt::NoModifier, digit);
        QApplication::sendEvent(&keyTarget(grid), &key);
    }
}

/// Ends the edit and lets the window repaint what has changed.
inline void pressEnter(QWidget& grid) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&keyTarget(grid), &key);
    QApplication::processEvents();
}

struct GridEdit {
    std::function<void()> type;     ///< starts the cell's editor with the next value
    std::function<void()> enter;    ///< ends the edit
    std::function<qint64()> count;  ///< what one Enter must raise by exactly one
    std::function<bool()> stored;   ///< whether the file holds the value typed
    QString counted;                ///< what `count` counts, for the message of a failed edit
};

inline void timeEnter(benchmark::State& state, const GridEdit& edit) {
    for ([[maybe_unused]] auto iteration : state) {
        state.PauseTiming();
        edit.type();
        const qint64 before = edit.count();
        state.ResumeTiming();
        edit.enter();
        state.PauseTiming();
        const qint64 made = edit.count() - before;
        const bool stored = edit.stored();
        if (made != 1 || !stored) {
            state.SkipWithError(QString("Enter made %1 %2 and stored %3")
                                    .arg(made)
                                    .arg(edit.counted, stored ? "the value" : "nothing")
                                    .toStdString()
                                    .c_str());
            break;
        }
        state.ResumeTiming();
    }
}

}  // namespace bench
