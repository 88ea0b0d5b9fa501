/// Heat loss and solar gains of one facade and its components, by DIN V 4108-6.
#pragma once

#include "energycalc/data/building.h"
#include "energycalc/results.h"

namespace corelib {
class ZqFrame_t_;
}

namespace partscalc {
class ElementCalculator;
}

namespace energycalc {

/// The inside temperature for which the ordinance has buildings calculated, °C.
inline constexpr float insideTemperature = 19;

/// Up to this volume in m³ a building only has to keep maximum U-values.
inline constexpr float smallBuildingVolume = 100;

struct Facade {
    EvFassade_t_ row;
    std::vector<EvBauteil_t_> components;
};

/// What a calculation draws on besides its variant, and where it reports.
struct Setting {
    const EvProjekt_t_& project;
    partscalc::ElementCalculator& elements;
    corelib::ZqFrame_t_& frame;
};

/// Expands the element groups, and gives the components their U-values and net areas. False if a row was reported.
bool refreshComponents(Facade& facade, const Setting& setting);

/// Fills in the derived columns of the facade and its components. `volume` is the building's Ve in m³.
FacadeResults calcFassade(Facade& facade, float volume, const Setting& setting);

}  // namespace energycalc
