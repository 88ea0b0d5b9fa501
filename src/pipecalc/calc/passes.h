/// The phases after the analysis: pre-sizing with the design masses, the real calculation, pump sizing, the
/// pressure pass with the throttles each branch must take, and the final pass with the net totals.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

/// With heat losses on, the supply temperatures again for the sizes the net has now.
void supplyTemperaturePass(RcNet_t_& net);
/// The temperature the return side brings back to its start element: every inner element mixes what its
/// branches bring, weighted by their masses, less the heat lost on the way; answers the return start's value.
double returnMixingPass(RcNet_t_& net);
/// Message 11 when an element's opening sizes do not match those of its neighbours.
void checkLinkage(RcNet_t_& net);
/// Design masses from the heat demand, their balance on both sides, and the first size of every stretch.
void preSize(RcNet_t_& net);
/// The masses the sized net really carries, when the net is in Real mode.
void realCalc(RcNet_t_& net);
/// The pressures of both sides, the head each pump must deliver and what every branch has to throttle.
void sizePumps(RcNet_t_& net);
/// Supply pressures top down from 0 at the supply start, return pressures bottom up, and the excess each branch
/// below a return branch point has over the smallest of its siblings; answers the return start's value.
double pressurePass(RcNet_t_& net);
/// Static pressures referred to the reference, and the totals of the net.
void finalPass(RcNet_t_& net);

}  // namespace pipecalc
