// The pointer and keys of a journey: xdotool works them through the private X server, and each step waits until the
// program has taken in what the server sent it.
#pragma once

#include <QCursor>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace journeys {

/// Runs xdotool with the arguments and lets the program take in what the X server sends it, for `settle` ms more.
inline void xdo(const QStringList& args, int settle = 40) {
    QProcess tool;
    tool.start("xdotool", args);
    ASSERT_TRUE(tool.waitForStarted(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    QTest::qWait(settle);
}

/// Moves the pointer and waits until the program has seen it there (xdotool's own wait never ends when the pointer
/// is there already).
inline void pointAt(const QPoint& global) {
    xdo({"mousemove", QString::number(global.x()), QString::number(global.y())});
    EXPECT_TRUE(QTest::qWaitFor([&] { return QCursor::pos() == global; }, 2000));
    QTest::qWait(20);
}

}  // namespace journeys
