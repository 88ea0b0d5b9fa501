/// Properties of heating water at the mean of flow and return temperature.
#pragma once

namespace valvemod {

/// Density in kg/m³ at the mean of two temperatures in °C; 60 °C when either is 0.
float Dichte(float ftVorlauf, float ftRuecklauf);

/// Specific heat capacity in kJ/(kg·K) at a temperature in °C.
double specificHeat(double t);

}  // namespace valvemod
