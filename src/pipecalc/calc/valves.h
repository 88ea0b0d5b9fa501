/// The last sizing phase: the excess the sized net still has is spread over its branches once more, now with the
/// valves counting with the drop of their setting, and every element learns how the pressure divides along its
/// strand (`DropLine`, `ValveLine`).
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

void sizeValves(RcNet_t_& net);
/// From both start elements: every stretch start (and every element behind a pump, transition or special-radiator
/// valve) takes the drop and the valve drop of its line, the elements below it take the same values, and a pump
/// shows its head as a negative line drop.
void writeLineValues(RcNet_t_& net);
/// The drop of the line that starts at `x`, Pa.
double lineDrop(RcElementsABC_t_& x);
/// The valve drops of the line that starts at `x`, up to its branch point or end element, Pa.
double lineValveDrop(RcElementsABC_t_& x);

}  // namespace pipecalc
