/// Libraries of the program that are loaded when they are first needed rather than when it starts. They give what
/// they have through functions declared `extern "C"`, so that these can be found by name.
#pragma once

#include <QString>

namespace core {

/// Loads `lib<name>.so` from the folder the program's own libraries lie in, once, and returns the address of
/// its function `function`. Throws an `Error` that names the library if it cannot be loaded or lacks the function.
void* libraryFunction(const QString& name, const char* function);

/// Where `lib<name>.so` lies, or would lie, beside the program's own libraries.
QString libraryFile(const QString& name);

/// The same, typed after the function's declaration: `libraryFunction<decltype(omnivarPack)>(library, "omnivarPack")`.
template <class Function>
Function* libraryFunction(const QString& name, const char* function) {
    return reinterpret_cast<Function*>(libraryFunction(name, function));
}

}  // namespace core
