/// What a mixer does to the flow: its circuit runs at temperatures of its own, and the bypass between its supply
/// and return mixer carries the return water the circuit takes back into its supply.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

/// Settles the circuit temperatures of a mixer: the ones given to it when set, else those given to its
/// corresponding element, else the net's design temperatures; both are kept with the mixer and its corresponding
/// element. Answers the circuit's supply
/// temperature (`supply`) or its return temperature.
float mixerCircuitTemperature(RcNet_t_& net, RcElementsABC_t_& mixer, bool supply);

/// The mass a supply-side mixer adds to its circuit's mass `circuit` through its bypass (negative where return
/// water is mixed in), written into the elements of the bypass. In the real pass a return-side mixer that no pump
/// drives takes the bypass mass of the ideal pass.
double mixerBypass(RcNet_t_& net, RcElementsABC_t_& mixer, double circuit, bool ideal);

}  // namespace pipecalc
