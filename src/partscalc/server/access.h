/// The two checks with which the members of every calculation server begin.
#pragma once

#include "corelib/errors/exception.h"
#include "corelib/records/recordset.h"

namespace partscalc {

/// What a server holds once `init` has succeeded.
template <class State>
State& initialized(const std::unique_ptr<State>& state) {
    if (!state)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "isn't initialized");
    return *state;
}

template <class T>
T& ofKind(corelib::ZqDbKind_t_ eKind, T& project, T& catalogue) {
    if (eKind != corelib::ZqDbKind_Project && eKind != corelib::ZqDbKind_Catalog)
        corelib::ZqExceptionError_t_::sendErrorInfo(0, "unknown eKind");
    return eKind == corelib::ZqDbKind_Project ? project : catalogue;
}

}  // namespace partscalc
