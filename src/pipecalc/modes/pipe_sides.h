/// Which side of a two-pipe net a pipe belongs to, and whether a pipe laid for one side meets the other: the modes
/// that join consumers to mains must never join the supply to the return.
#pragma once

namespace bldmodel {
class ZqElementsABC_t_;
}

namespace pipecalc {

/// Whether `e` is a pipe drawn for the supply (`supply`) or the return, and for no other side.
bool isPipeOfSide(const bldmodel::ZqElementsABC_t_* e, bool supply);

/// Whether `pipe`, laid for the supply (`supply`) or the return, is joined to a pipe of the other side at one of
/// its ends, straight or through the fitting there (a bend, a tee, a cross): it would feed the net backwards.
bool joinsOtherSide(const bldmodel::ZqElementsABC_t_* pipe, bool supply);

}  // namespace pipecalc
