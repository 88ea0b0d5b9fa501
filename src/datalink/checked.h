/// Index checks and error traps shared inside this library.
#pragma once

#include "platform/core/error.h"
#include "platform/core/locale.h"

#include <iterator>
#include <source_location>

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

// The traps of this library take their place from the routine that they are written in, as `core::guarded` does.
// Some routines have always named their object with another spelling than its class's; they give that spelling as
// `object`.

/// "Object->Routine" of the routine that `where` lies in, with `object` for the object when it is given.
inline QString placeIn(const std::source_location& where, const char* object = nullptr) {
    return object ? core::placeOf(object, where) : core::placeOf(where);
}

/// Like `core::guarded`, for a place that `place()` builds, only once `work` has failed.
template <class Place, class Work>
bool guardedAs(Place&& place, Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        core::showCaught(place());
        return false;
    }
}

/// Like `core::guarded`, with the object spelled as `object`.
template <class Work>
bool guardedIn(const char* object, Work&& work, std::source_location where = std::source_location::current()) {
    return guardedAs([&] { return placeIn(where, object); }, work);
}

/// Like `core::traced`, with the object spelled as `object`.
template <class Work>
decltype(auto) tracedIn(const char* object, Work&& work, std::source_location where = std::source_location::current()) {
    try {
        return work();
    } catch (...) {
        core::rethrowFrom(placeIn(where, object));
    }
}

/// The result of `work`, or `fallback` once its failure has been shown.
template <class Result, class Work>
Result guardedOr(Result fallback, Work&& work, const char* object = nullptr,
                 std::source_location where = std::source_location::current()) {
    guardedAs([&] { return placeIn(where, object); }, [&] { fallback = work(); });
    return fallback;
}

/// Like `core::guarded`, with the text of `details()` between the routine's place and the cause.
template <class Details, class Work>
bool guardedWith(Details&& details, Work&& work, const char* object = nullptr,
                 std::source_location where = std::source_location::current()) {
    return guardedAs([&] { return placeIn(where, object); }, [&] { explained(details, work); });
}

}  // namespace datalink
