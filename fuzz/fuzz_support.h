/// What every fuzz target shares: a quiet user interface, and the conversion of the input.
#pragma once

#include "platform/core/recording_ui.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The sanitizer runtime is a shared library here, and Qt's libraries may be loaded before it.
extern "C" const char* __asan_default_options() {
    return "verify_asan_link_order=0";
}

namespace fuzz {

/// Failures that the code reports to the user land here instead of on the standard error stream.
inline core::RecordingUi& quietUi() {
    static core::RecordingUi ui;
    static core::UiScope scope(ui);
    ui.messages.clear();
    ui.errors.clear();
    return ui;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

/// A folder of this process that outlives every run.
inline const QString& scratchFolder() {
    static QTemporaryDir folder;
    static const QString path = folder.path();
    return path;
}

}  // namespace fuzz
