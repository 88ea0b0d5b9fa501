/// Elements as the automation objects take them, and the object errors they answer with.
#pragma once

#include "pipecalc/automation/objects/element_object.h"
#include "pipecalc/elements/element_types.h"
#include "platform/core/error.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace pipecalc_tests {

/// The object error that `call` raises, as its number within the objects' range and its text; -1 for none.
template <class Call>
std::pair<std::int32_t, QString> failure(Call call) {
    try {
        call();
    } catch (const core::Error& error) {
        return {error.number() - core::errc::objectBase, error.description()};
    }
    return {-1, "no failure"};
}

/// A straight pipe from `from` to `to` (metres, along X) whose ends are joined to `before` and `after`.
inline pipecalc::CRc3dElem_t_ pipe(long id, double from, double to, long before, long after) {
    pipecalc::CRc3dElem_t_ p(pipecalc::RcElem_RR);
    p.putId(id);
    p.PutXbase(1, 0, 0);
    p.PutYbase(0, 1, 0);
    p.PutOpenPos(0, from, 0, 0);
    p.PutOpenXbase(0, -1, 0, 0);
    p.PutOpenPos(1, to, 0, 0);
    p.PutOpenXbase(1, 1, 0, 0);
    p.putOpenId(0, before);
    p.putOpenId(1, after);
    p.putOpenLength(1, static_cast<float>(to - from));
    return p;
}

}  // namespace pipecalc_tests
