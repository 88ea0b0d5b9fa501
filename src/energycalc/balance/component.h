/// Heat loss and solar gains of one component, and the gains through a glazed annex.
#pragma once

#include "energycalc/balance/facade.h"

namespace energycalc {

/// What the factors of components on the ground depend on. The bands are decided in single precision.
struct Ground {
    float dimension = 0;   ///< B', m
    float resistance = 0;  ///< R_f, m²·K/W
    bool flowingWater = false;
};

/// The temperature correction factor F_x of DIN V 4108-6, table 3.
float calcFx(EvBauteilTyp_t_ position, const Ground& ground);

/// The mean irradiance on the component in W/m². Reports a missing orientation and an implausible tilt.
Monthly getStrahlungBauteil(const EvBauteil_t_& component, const Setting& setting);

/// Mean powers, W.
struct SolarGains {
    Monthly window;
    Monthly opaque;
};

/// Sets `fFx` and `fHTrans`, and gives a window the usual factors where it has none.
SolarGains calcBauteil(EvBauteil_t_& component, const Ground& ground, const Setting& setting);

/// What reaches the building through the facade's annex, kWh. The adjoining components take the annex's kind.
Monthly calcGlasvorbau(Facade& facade, const Setting& setting);

}  // namespace energycalc
