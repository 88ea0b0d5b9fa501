/// The climate of the vapour check that a new element starts with: the winter and summer periods of DIN 4108-3.
#pragma once

#include "partscalc/data/elements.h"
#include "partscalc/physics/wall.h"

#include <QString>

#include <utility>
#include <vector>

namespace partscalc {

/// 20 °C and 50 % inside, −12 °C and 100 % outside, for 60 days (1440 h).
inline constexpr Period standardWinter{20, 50, -12, 100, 1440};
/// 12 °C and 70 % on both sides, for 90 days (2160 h).
inline constexpr Period standardSummer{12, 70, 12, 70, 2160};

/// Both, into the element's fields.
void setStandardClimate(BtElement_t_& element);
/// The element fields that hold them, with their values: winter, then summer.
std::vector<std::pair<QString, double>> standardClimateFields();

}  // namespace partscalc
