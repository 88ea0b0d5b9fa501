/// The error trap for a context that is only known at run time.
#pragma once

#include "platform/core/error.h"

namespace core {

/// Like `guarded`, but `context` is put in front as it stands, without a colon.
bool guardedWith(const QString& context, const std::function<void()>& work) noexcept;

}  // namespace core
