/// The monthly heat balance of DIN V 4108-6, with the night set-back of its annex C.
#pragma once

#include "energycalc/data/building.h"
#include "energycalc/results.h"

namespace energycalc {

/// q_i, W/m² of A_N.
float internalGains(EvGebaeudeart_t_ kind);

/// η for the ratio γ of gains to losses, and the parameter a that follows from the building's time constant.
double utilisation(double gamma, double a);

/// What switching the heating off at night saves, kWh. `HV` is in W/K. 0 where the model has no solution.
Monthly calcNachtabschaltung(EvGebaeudeart_t_ kind, const EvVariante_t_& variant, const EnvelopeSums& envelope,
                             double HV);

/// `airChange` is in 1/h.
Balance calcMonatsbilanz(EvGebaeudeart_t_ kind, const EvVariante_t_& variant, const EnvelopeSums& envelope,
                         double airChange);

}  // namespace energycalc
