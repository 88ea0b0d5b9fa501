/// Runs a script of the independent DXF reader and writer (python3-ezdxf), for comparisons with our own reading.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace cadkit_test {

/// Whether the independent reader is missing on this machine; the comparisons with it are then skipped.
inline bool independentReaderMissing() {
    static const bool missing =
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-I"), QStringLiteral("-c"), QStringLiteral("import ezdxf")}) != 0;
    return missing;
}

/// Skips a test that needs the independent reader where it is missing.
#define CADKIT_NEEDS_INDEPENDENT_READER()                                                                              \
    if (::cadkit_test::independentReaderMissing())                                                                     \
    GTEST_SKIP() << "python3-ezdxf is not installed"

/// What the script printed; nothing, and a failure of the test, when it did not run to its end.
inline std::optional<QByteArray> runIndependent(const char* script, const QStringList& args) {
    QProcess p;
    // Isolated, so that nothing in the working folder shadows the package.
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{QStringLiteral("-I"), QStringLiteral("-c"), QString::fromUtf8(script)} + args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        ADD_FAILURE() << "python3-ezdxf: " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

/// The JSON object that the script printed; an empty one when it failed.
inline QJsonObject independentJson(const char* script, const QStringList& args) {
    const std::optional<QByteArray> printed = runIndependent(script, args);
    return printed ? QJsonDocument::fromJson(*printed).object() : QJsonObject();
}

}  // namespace cadkit_test
