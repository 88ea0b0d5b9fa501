/// The flow of a one-pipe ring: the valves of special radiators in series on one pipe, all fed by the same mass,
/// each radiator cooling the ring by its demand.
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <vector>

namespace pipecalc {

/// The ring from its start (a valve on the supply side) along the first children to its end element.
std::vector<RcElementsABC_t_*> ringChain(RcElementsABC_t_& start);

/// The mass the ring starting at `start` needs for the spread it has, kg/s, written into every element of the
/// ring with its temperature; each radiator learns its inlet and outlet temperature, its share of the mass and the
/// heat it gives. 0, stored at the start only, when the ring has no spread.
double ringMass(RcNet_t_& net, RcElementsABC_t_& start);

}  // namespace pipecalc
