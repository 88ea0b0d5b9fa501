/// The set pressures that a differential-pressure valve offers: its catalogue steps, and between two steps the
/// pressures of the setting steps in between.
#pragma once

#include <vector>

namespace valvemod {

/// One catalogue step of the set pressure.
struct SetPressureStep {
    float PSoll = 0;     ///< Pa; 0 for a step that offers nothing
    float FEinstB = 0;   ///< the setting
    float SchrittB = 0;  ///< width of one setting step, 0 for none
};

/// The list ends here, however fine the steps.
inline constexpr int maxSetPressures = 1000;

/// In catalogue order; a value equal to the one before is listed once.
std::vector<float> setPressureList(const std::vector<SetPressureStep>& steps);

}  // namespace valvemod
