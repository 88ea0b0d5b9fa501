/// Index checks and error traps shared inside this library.
#pragma once

#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <iterator>

namespace datalink {

[[noreturn]] inline void throwOutOfRange() {
    throw core::Error(core::errc::outOfRange,
                      core::localized("Index außerhalb des gültigen Bereichs", "Subscript out of range"));
}

template <class Pointer>
void requireSet(const Pointer& pointer) {
    if (!pointer)
        throw core::Error(core::errc::objectNotSet,
                          core::localized("Objektvariable nicht festgelegt", "Object variable not set"));
}

template <class Container>
int countOf(const Container& items) {
    return static_cast<int>(std::size(items));
}

/// Indexes come from forms and settings strings, so a wrong one is an error to report and not a crash.
template <class Container>
auto& checkedAt(Container& items, int index) {
    if (index < 0 || index >= countOf(items))
        throwOutOfRange();
    return items[index];
}

/// The result of `work`, or `fallback` once its failure has been shown.
template <class Result, class Work>
Result guardedOr(const char* routine, Result fallback, Work&& work) {
    core::guarded(routine, [&] { fallback = work(); });
    return fallback;
}

/// Passes a failure of `work` on with the text of `details()` in front, which is only built then.
template <class Details, class Work>
void explained(Details&& details, Work&& work) {
    try {
        work();
    } catch (core::Error& error) {
        error.prepend(details());
        throw;
    }
}

/// Like `core::guarded`, with the text of `details()` between the routine's name and the cause.
template <class Details, class Work>
bool guardedWith(const char* routine, Details&& details, Work&& work) {
    return core::guarded(routine, [&] { explained(details, work); });
}

/// Like `core::guarded`, for a routine name that tells how far `work` got.
template <class Routine, class Work>
bool guardedAs(Routine&& routine, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        core::showCaught(QString(routine()).toUtf8().constData());
        return false;
    }
}

}  // namespace datalink
