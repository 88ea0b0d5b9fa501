/// Pipe reduction: the excess a branch has over its critical path is used to make its pipes smaller, line by line
/// and one strategy size at a time, as long as the added friction fits into the excess and the velocity limit of
/// the strategy holds. Runs only when the net asks for it.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

void reducePipes(RcNet_t_& net);

/// Whether a stretch ends at `e`: a branch point, an end element, a pump, a transition or a valve of a special
/// radiator.
bool stopsStretch(const RcElementsABC_t_& e);
/// The element where the stretch of `x` ends.
RcElementsABC_t_* stretchEnd(RcElementsABC_t_* x);
/// Every element of `x`'s line takes the excess; what is within the pressure tolerance, or below it, counts as none.
void setLineThrottle(RcNet_t_& net, RcElementsABC_t_* x, double excess);

/// How an excess is used: by strand valves top down, by smaller pipes, or by thermostatic and lockshield valves
/// bottom up. The first and the last are the two valve passes.
enum RcDistributeMode_t_ : std::int32_t {
    StrangVentil = 1,
    RcDistribute_Reduction = 2,
    ThermVentil = 3,
};
/// Spreads the excess of `x`'s line and of everything below it; `work` is what the strands above took already
/// (top down only). Answers what the line used (top down) or what is left to it (bottom up).
double distributeByMode(RcNet_t_& net, RcElementsABC_t_* x, RcDistributeMode_t_ mode, double work);

/// The next size of the pipe's strategy below (above) its present size that its pipe series has; the present size
/// when there is none or when the pipe's size is fixed.
float nextSmallerSize(RcNet_t_& net, RcElementsABC_t_& pipe);
float nextLargerSize(RcNet_t_& net, RcElementsABC_t_& pipe);

}  // namespace pipecalc
