/// The monthly climate of DIN V 4108-6, read from resources/climate.txt.
#pragma once

#include "energycalc/enums.h"
#include "energycalc/results.h"

#include <optional>

namespace energycalc {

/// The orientations for which irradiance is given.
enum class Exposure { Horizontal, South, SouthEast, SouthWest, East, West, NorthWest, NorthEast, North };

/// Surfaces are taken as tilted by 30°, 45°, 60° or 90°.
inline constexpr int tiltClassCount = 4;

/// Throws for a direction that is neither one of the eight main ones nor horizontal, such as one between them.
Exposure getHimmelsrichtungIndex(ZqHimmelsrichtung_t_ direction);

/// January is 0. February has 28.
int daysOf(int month);

/// The kWh that a mean power of 1 W gives in the month.
double kilowattHoursPerWatt(int month);

/// °C. The balance uses the reference climate, whatever the project's region.
const Monthly& outsideTemperatures(EvZone_t_ zone = EvZone_Deutschland);

/// W/m²; nothing where the file has no values. The reference climate has all.
const std::optional<Monthly>& irradiance(EvZone_t_ zone, Exposure exposure, int tiltClass);

}  // namespace energycalc
