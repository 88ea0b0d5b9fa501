/// Pipe reduction: the excess a branch has over its critical path is used to make its pipes smaller, line by line
/// and one strategy size at a time, as long as the added friction fits into the excess and the velocity limit of
/// the strategy holds. Runs only when the net asks for it.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

void reducePipes(RcNet_t_& net);

/// The next size of the pipe's strategy below (above) its present size that its pipe series has; the present size
/// when there is none or when the pipe's size is fixed.
float nextSmallerSize(RcNet_t_& net, RcElementsABC_t_& pipe);
float nextLargerSize(RcNet_t_& net, RcElementsABC_t_& pipe);

}  // namespace pipecalc
