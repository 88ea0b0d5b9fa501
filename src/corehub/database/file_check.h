/// Whether a file can be opened as a database of a known layout, told before anything in it is touched.
#pragma once

#include "corehub/database/schema.h"

namespace corehub {

/// What keeps the file from being opened as a database of `definition`, in the user's words; empty if nothing
/// does. Beyond what the store finds, a database of another program and one whose tables a newer version of this
/// program has written are refused. Nothing is written.
QString fileFault(const QString& path, const DatabaseDef& definition);

/// Throws a `core::Refusal` that names the file and its fault, if it has one.
void requireSoundFile(const QString& path, const DatabaseDef& definition);

}  // namespace corehub
