/// The surroundings in which a test or a benchmark runs.
#pragma once

#include "platform/core/locale.h"
#include "platform/core/recording_ui.h"

#include <QTemporaryDir>

namespace testing_support {

/// A private, empty `OMNIVAR_HOME`, the German language and a recording `Ui`.
struct Sandbox {
    Sandbox() {
        qputenv("OMNIVAR_HOME", QFile::encodeName(folder.filePath("home")));
        core::setLanguage(core::Language::German);
    }

    QTemporaryDir folder;
    core::RecordingUi ui;
    core::UiScope scope{ui};
};

/// Call before the application object is made. `OMNIVAR_TEST_PLATFORM=xcb` lets you watch.
inline void chooseOffscreenPlatform() {
    static const QTemporaryDir runtimeFolder;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("OMNIVAR_TEST_PLATFORM", "offscreen").toUtf8());
}

}  // namespace testing_support
