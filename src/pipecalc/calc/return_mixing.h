/// The temperature the return side brings back to the heat generator: the outlet temperatures of the consumers,
/// mixed bottom up by the masses that carry them and lowered by the heat each element loses.
#pragma once

#include "pipecalc/calc/calc_net.h"

namespace pipecalc {

/// Mixes the return side from its ends up to the return start element, storing each element's temperature;
/// answers the temperature arriving at the return start (°C).
double returnMixing(RcNet_t_& net);

}  // namespace pipecalc
