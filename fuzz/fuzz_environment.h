/// For the targets whose code builds message frames: a frame built without a parent reads the environment file of a
/// first start, so each process gets one in a home of its own before its first run.
#pragma once

#include "corelib/project/environment.h"
#include "fuzz_support.h"

#include <QtGlobal>

#include <cstdio>

namespace fuzz {

namespace detail {

inline QtMessageHandler& previousHandler() {
    static QtMessageHandler previous = nullptr;
    return previous;
}

/// A frame looks for the environment file beside the program first. These processes have no application object,
/// so Qt warns at every frame that it cannot name the program's folder; the file in the home is found all the same.
/// Left in, the warning would bury the fuzzer's own output under one line per run.
inline void withoutFolderWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.startsWith(QLatin1String("QCoreApplication::applicationDirPath")))
        return;
    if (previousHandler())
        previousHandler()(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace detail

inline void firstStartEnvironment() {
    static const bool written = [] {
        detail::previousHandler() = qInstallMessageHandler(&detail::withoutFolderWarning);
        qputenv("OMNIVAR_HOME", scratchFolder().toUtf8());
        corelib::createDefaultEnvironment();
        return true;
    }();
    (void)written;
}

}  // namespace fuzz
