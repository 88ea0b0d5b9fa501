/// Heat and vapour through a plane build-up of layers: EN ISO 6946 and the Glaser method of DIN 4108-3.
#pragma once

#include <span>
#include <vector>

namespace partscalc {

/// One layer of a wall, counted from the inside.
struct Layer {
    double thickness = 0;     ///< m
    double conductivity = 0;  ///< W/(m·K), above 0
    double mu = 0;            ///< vapour diffusion resistance factor
    double density = 0;       ///< kg/m³

    double resistance() const { return thickness / conductivity; }
    /// The thickness of air that resists vapour as much, m.
    double sd() const { return thickness * mu; }
};

/// m²·K/W
struct SurfaceResistances {
    double inside = 0;
    double outside = 0;
};

/// The air on both sides during one period of the year.
struct Period {
    double insideTemperature = 0;   ///< °C
    double insideHumidity = 0;      ///< %
    double outsideTemperature = 0;  ///< °C
    double outsideHumidity = 0;     ///< %
    double hours = 0;
};

/// Thermal transmittance in W/(m²·K); 0 if nothing resists.
double uValue(std::span<const Layer> layers, SurfaceResistances surfaces);

/// kg/m²
double weightPerArea(std::span<const Layer> layers);

/// The surcharge Δk of DIN 4701 for the cold inner surface of a poorly insulated component, W/(m²·K).
float surfaceCorrection(float uValue);

/// Pa, over water from 0 °C up and over ice below.
double saturationPressure(double temperature);

/// A straight piece of a curve in the Glaser diagram: x is sd from the inner surface in m, y a pressure in Pa.
struct Segment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

/// The state at one face of a layer in the condensation period.
struct Face {
    double temperature = 0;  ///< °C
    double pressure = 0;     ///< Pa
    double saturation = 0;   ///< Pa
};

/// Where in a layer vapour condenses. All is 0 if it does not.
struct CondensationZone {
    double start = 0;            ///< sd from the layer's inner face, m
    double end = 0;              ///< the same
    double startSaturation = 0;  ///< Pa
    double endSaturation = 0;    ///< Pa
    double mass = 0;             ///< kg/m²
};

struct LayerState {
    Face inner;
    Face outer;
    CondensationZone zone;
    double fluxIn = 0;         ///< vapour that enters through the inner face, kg/(m²·h)
    double fluxOut = 0;        ///< vapour that passes on beyond the outer face
    double outerFaceMass = 0;  ///< condensate in the plane behind the layer, kg/m²
};

struct VapourCheck {
    std::vector<LayerState> layers;
    std::vector<Segment> pressure;    ///< one piece for a layer, or the two around its zone
    std::vector<Segment> saturation;  ///< in steps of 5 mm
    double condensate = 0;            ///< formed in the condensation period, kg/m²
    double evaporation = 0;           ///< that can leave in the evaporation period; 0 without condensate
};

VapourCheck checkVapour(std::span<const Layer> layers, SurfaceResistances surfaces, const Period& winter,
                        const Period& summer);

}  // namespace partscalc
