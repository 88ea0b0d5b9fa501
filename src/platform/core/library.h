/// Libraries of the program that are loaded when they are first needed rather than when it starts. Each
/// gives what it has through one function, which it declares `extern "C"` so that it can be found by name.
#pragma once

#include <QString>

namespace core {

/// Loads `lib<name>.so` from the folder the program's own libraries lie in, once, and returns the address of
/// its function `function`. Throws an `Error` that names the library if it cannot be loaded or lacks the function.
void* libraryFunction(const QString& name, const char* function);

}  // namespace core
