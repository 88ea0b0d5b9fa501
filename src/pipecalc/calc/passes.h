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
/// The pressures of the whole net and what every branch has to throttle; answers the return start's value.
double pressurePass(RcNet_t_& net);
/// The pressures of the section from `start` (supply side) to `end` (return side). Level 0 is the whole net: the
/// supply start is at 0 and every drop is computed afresh. From level 1 on the walk starts at the pressure `start`
/// has and uses the drops as the last pass left them; a section inside, from the next level on, counts as driven
/// by its own pump: its end takes the pressure its start has. Open ends stand at 1e8 and never become the
/// smallest branch; the elements below a branch point that only lead to open ends show its pressure. Answers the
/// value at `end`.
double sectionPressures(RcNet_t_& net, RcElementsABC_t_& start, RcElementsABC_t_& end, int level);
/// The first pipe of a line, or null.
RcElementsABC_t_* firstPipe(const std::vector<RcElementsABC_t_*>& line);
/// Size `d` on the line of the stretch start `x`: at the input of every element without consumer data, or of every
/// element when `x` is on the supply side; the elements that are no pipe take the flow values of the first pipe.
/// With `keepGiven` a pipe with a size of its own keeps that size.
void applyLineSize(RcElementsABC_t_* x, const std::vector<RcElementsABC_t_*>& line, float d, bool keepGiven);
/// Static pressures referred to the reference, and the totals of the net.
void finalPass(RcNet_t_& net);

}  // namespace pipecalc
