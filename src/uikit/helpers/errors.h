/// One-line ways for a module to show its errors.
#pragma once

#include "corelib/errors/error_dialog.h"

namespace uikit {

/// For a grid's `zqError`. Only an error with a positive number is shown.
void ShowErrObject(const corelib::CZqErrObject& error);
corelib::CZqErrObject NewErrObject(const core::Error& error);
/// Tells the user what to try when a module file could not be loaded, and the cause if that is known.
void ShowLoadError(const QString& cause = {});

}  // namespace uikit
