/// The C library's number formats switched to German for a test, as Qt does from the environment.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>

namespace cadkit_test {

/// Switches the C library to German number formats, making the locale where the system lacks it.
inline bool switchToGermanNumbers() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    static QTemporaryDir folder;
    QProcess::execute(QStringLiteral("localedef"),
                      {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                       folder.filePath(QStringLiteral("de_DE.UTF-8"))});
    setenv("LOCPATH", folder.path().toLocal8Bit().constData(), 1);
    return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

}  // namespace cadkit_test
