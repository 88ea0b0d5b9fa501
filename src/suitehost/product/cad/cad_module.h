/// The drawing toolkit's part of the program, in a library that the program loads when it needs it.
#pragma once

#include <QString>

extern "C" {
/// Writes the toolkit's message file at `path`.
void omnivarCadMessages(const QString& path);
}
