/// The running numbers of the elements of a calculated net, as lists and labels show them: the root first, then
/// consumer by consumer, starting with the one whose branch has the least excess, the path from the root down to
/// it and the return path back, the two sides kept level with each other; pipes no path reached come last.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

void numberElements(RcNet_t_& net);

}  // namespace pipecalc
