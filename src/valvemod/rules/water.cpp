/*
 * Computes the density and specific heat of water from cubic polynomials in the temperature.
 */
#include "valvemod/rules/water.h"

namespace valvemod {

namespace {
/// Taken when a temperature is missing, °C.
constexpr double defaultMeanTemperature = 60;
}  // namespace

float Dichte(float ftVorlauf, float ftRuecklauf) {
    // Flow 55 and return 45 give 50 °C; a missing one gives 60 °C, about 983.4 kg/m³.
    const double t = ftVorlauf == 0.0F || ftRuecklauf == 0.0F
                         ? defaultMeanTemperature
                         : (static_cast<double>(ftVorlauf) + static_cast<double>(ftRuecklauf)) / 2;
    return static_cast<float>(1.002045e3 - 1.029905e-1 * t - 3.698162e-3 * t * t + 3.991053e-6 * t * t * t);
}

double specificHeat(double t) {
    return 4.173666 + 4.691707e-5 * t - 6.695665e-7 * t * t + 4.217099e-8 * t * t * t;
}

}  // namespace valvemod
