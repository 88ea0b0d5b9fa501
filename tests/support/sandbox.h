/// The surroundings in which a test or a benchmark runs.
#pragma once

#include "platform/core/locale.h"
#include "platform/core/recording_ui.h"

#include <QFile>
#include <QTemporaryDir>

namespace testing_support {

/// A private, empty `OMNIVAR_HOME`, no region, the German language and a recording `Ui`.
struct Sandbox {
    Sandbox() {
        qputenv("OMNIVAR_HOME", QFile::encodeName(folder.filePath("home")));
        // Numbers are shown as the region has them; a region without a country leaves them to the language.
        qputenv("LC_ALL", "C.UTF-8");
        core::setLanguage(core::Language::German);
    }

    QTemporaryDir folder;
    core::RecordingUi ui;
    core::UiScope scope{ui};
};

/// Call before the application object is made. `OMNIVAR_TEST_PLATFORM=xcb` lets you watch. `OMNIVAR_TEST_SCALE=2`
/// gives the offscreen platform one screen of 1280×800 at scale factor 2, on which the same layouts must hold.
inline void chooseOffscreenPlatform() {
    static const QTemporaryDir runtimeFolder;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    QString platform = qEnvironmentVariable("OMNIVAR_TEST_PLATFORM", "offscreen");
    if (const int scale = qEnvironmentVariableIntValue("OMNIVAR_TEST_SCALE"); scale > 1 && platform == "offscreen") {
        constexpr int width = 1280;
        constexpr int height = 800;
        QFile screen(runtimeFolder.filePath("screen.json"));
        if (screen.open(QIODevice::WriteOnly))
            screen.write(QString(R"({"screens": [{"name": "scaled", "x": 0, "y": 0, "width": %1, "height": %2, )"
                                 R"("logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %3}]})")
                             .arg(width * scale)
                             .arg(height * scale)
                             .arg(scale)
                             .toUtf8());
        platform += ":configfile=" + screen.fileName();
    }
    qputenv("QT_QPA_PLATFORM", platform.toUtf8());
}

}  // namespace testing_support
