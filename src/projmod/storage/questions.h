/// The messages that several of the storage routines show.
#pragma once

#include "platform/core/ui.h"

namespace projmod {

/// Yes or No, with No as the default: for whatever cannot be undone.
bool confirmLoss(const QString& question, core::Icon icon = core::Icon::Question);

/// Whether an existing file is to be replaced. No is the default.
core::Answer askToOverwrite(const QString& path, core::Buttons buttons);
/// The same for a module file, named by its kind and name.
core::Answer askToOverwriteModule(const QString& path, core::Buttons buttons);

/// True, after a message, if the file is in use.
bool refusedAsInUse(const QString& path);

enum class Replacing { yes, no, stop };
/// What the answer to whether `target` is to be replaced comes to: stop when it was Cancel, or, after a message,
/// when the target is in use.
Replacing replacingAfter(core::Answer answer, const QString& target);

}  // namespace projmod
