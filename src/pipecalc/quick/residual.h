/// What is left of a throttle pressure that a valve cannot take.
#pragma once

#include <cmath>

namespace pipecalc::quick {

/// Differences up to this are no residual pressure, Pa.
inline constexpr float restTolerance = 0.5F;

/// Pa of `given` that the valve's drop `result` leaves; 0 when it takes it all, or more.
inline float residualPressure(float given, float result) {
    const float rest = given - result;
    return rest != 0.0F && std::fabs(rest) > restTolerance && rest > 0 ? rest : 0.0F;
}

}  // namespace pipecalc::quick
