/// Which side of a two-pipe net a pipe belongs to, and whether a pipe laid for one side meets the other: the modes
/// that join consumers to mains must never join the supply to the return.
#pragma once

#include "corelib/math/vectors.h"

#include <optional>
#include <vector>

namespace bldmodel {
class ZqElementsABC_t_;
}

namespace pipecalc {

/// Whether `e` is a pipe drawn for the supply (`supply`) or the return, and for no other side.
bool isPipeOfSide(const bldmodel::ZqElementsABC_t_* e, bool supply);

/// Whether `pipe`, laid for the supply (`supply`) or the return, is joined to a pipe of the other side at one of
/// its ends, straight or through the fitting there (a bend, a tee, a cross): it would feed the net backwards.
bool joinsOtherSide(const bldmodel::ZqElementsABC_t_* pipe, bool supply);

/// The side a pipe drawn to or from `at` joins there, of the elements `near` it: the supply (true) at a root's
/// supply point, on a supply pipe or at a fitting between supply pipes, the return (false) likewise. None where
/// nothing there belongs to a side, or where both sides meet.
std::optional<bool> sideAt(const std::vector<bldmodel::ZqElementsABC_t_*>& near, const corelib::ZqVectorLong_t_& at);

}  // namespace pipecalc
