/*
 * Works out the steady heat flow through a wall and, by Glaser's method, the condensate of the
 * winter and the drying of the summer. `checkVapour` builds a `GlaserDiagram`, whose constructor
 * first samples the winter saturation pressure through the wall and then stretches the vapour
 * pressure line beneath it. `evaluate` reads layer states, chart segments and amounts off that
 * line. Vertices and faces refer to samples by index, so the samples must be complete before the
 * line is built and stay unchanged afterwards.
 */
#include "partscalc/physics/wall.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace partscalc {
namespace {

constexpr double airVapourResistance = 1.5e6;  // m·h·Pa/kg
constexpr double sampleStep = 0.005;           // m
// Takes effect above 100 m (20000 × 0.005): from there the step grows with the layer, which bounds
// the number of samples.
constexpr double mostSamplesPerLayer = 20000;
constexpr double leastFaceMass = 0.001;  // kg/m²

double totalResistance(std::span<const Layer> layers, SurfaceResistances surfaces) {
    double sum = surfaces.inside + surfaces.outside;
    for (const Layer& layer : layers)
        sum += layer.resistance();
    return sum;
}

double vapourPressure(double temperature, double humidity) {
    return saturationPressure(temperature) * humidity / 100;
}

/// kg/(m²·h)
double flux(double pressureDrop, double sd) {
    // A drop of 600 Pa over an sd of 2 m gives 600 / (1.5e6 × 2) = 0.0002. Without any sd the flux
    // counts as 0 instead of dividing by zero.
    return sd > 0 ? pressureDrop / (airVapourResistance * sd) : 0;
}

/// A plane within the wall.
struct Sample {
    double sd;        ///< from the inner surface
    double position;  ///< its share of the resistance from the inside air to the outside air
    double saturation;
};

/// A bend or an end of the pressure line.
struct Vertex {
    double sd;
    double pressure;
    std::size_t sample;
};

class GlaserDiagram {
public:
    GlaserDiagram(std::span<const Layer> layers, SurfaceResistances surfaces, const Period& winter) : winter_(winter) {
        sample(layers, surfaces);
        stretchPressureLine();
    }

    VapourCheck evaluate(const Period& summer) const {
        VapourCheck check;
        // `faces_` holds one entry more than there are layers; layer n lies between entries n and
        // n + 1.
        for (std::size_t layer = 0; layer + 1 < faces_.size(); ++layer) {
            check.layers.push_back(layerState(faces_[layer], faces_[layer + 1]));
            addPressureSegments(check.pressure, check.layers.back(), faces_[layer], faces_[layer + 1]);
        }
        for (std::size_t i = 1; i < samples_.size(); ++i) {
            const Sample& from = samples_[i - 1];
            check.saturation.push_back({from.sd, from.saturation, samples_[i].sd, samples_[i].saturation});
        }
        // Without a contact the line is one straight piece and nothing condenses. Otherwise what
        // enters through the first piece and does not leave through the last stays in the wall.
        // The line is convex, so the flux can only fall on the way outwards.
        if (!contacts().empty()) {
            check.condensate = winter_.hours * (fluxAfter(0) - fluxAfter(line_.size() - 2));
            check.evaporation = evaporation(summer);
        }
        return check;
    }

private:
    static double temperature(const Period& period, double position) {
        // In steady flow the temperature changes in proportion to the resistance passed: between
        // 20 and -10 °C, position 0.25 is at 12.5 °C.
        return std::lerp(period.insideTemperature, period.outsideTemperature, position);
    }

    void sample(std::span<const Layer> layers, SurfaceResistances surfaces) {
        const double total = totalResistance(layers, surfaces);
        const auto add = [&](double sd, double resistance) {
            const double position = total > 0 ? resistance / total : 0;
            samples_.push_back({sd, position, saturationPressure(temperature(winter_, position))});
        };
        double sd = 0;
        double resistance = surfaces.inside;
        add(sd, resistance);
        faces_.push_back(0);
        for (const Layer& layer : layers) {
            const double step = std::max(sampleStep, layer.thickness / mostSamplesPerLayer);
            // The small margin keeps rounding from placing a sample on the outer face, which is
            // added separately below. A layer of 20 mm gets samples at 5, 10 and 15 mm.
            for (int i = 1; i * step < layer.thickness - step / 1000; ++i)
                add(sd + i * step * layer.mu, resistance + i * step / layer.conductivity);
            sd += layer.sd();
            resistance += layer.resistance();
            // Taken before `add`, so it is the index that the face's sample is about to get.
            faces_.push_back(samples_.size());
            add(sd, resistance);
        }
    }

    /// Like a rope pulled taut under the saturation curve: the lower convex hull.
    void stretchPressureLine() {
        const auto extend = [this](Vertex next) {
            while (line_.size() >= 2) {
                const Vertex& a = line_[line_.size() - 2];
                const Vertex& b = line_.back();
                // Keeps b only if it lies below the straight line from a to the next point. With a
                // at (0, 1200) and the next at (2, 400), that line passes 800 at sd 1: b = (1,
                // 600) stays, b = (1, 900) is dropped.
                if ((b.sd - a.sd) * (next.pressure - a.pressure) > (b.pressure - a.pressure) * (next.sd - a.sd))
                    break;
                line_.pop_back();
            }
            line_.push_back(next);
        };
        extend({0, vapourPressure(winter_.insideTemperature, winter_.insideHumidity), 0});
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            // Samples at the sd of either surface are left out, because the ends of the line carry
            // the vapour pressure of the air.
            if (samples_[i].sd > 0 && samples_[i].sd < totalSd())
                extend({samples_[i].sd, samples_[i].saturation, i});
        }
        // The loop in `extend` stops at one vertex, so the first is never dropped and the line
        // ends up with at least two; `contacts` depends on that.
        extend({totalSd(), vapourPressure(winter_.outsideTemperature, winter_.outsideHumidity), samples_.size() - 1});
    }

    double totalSd() const { return samples_.back().sd; }

    /// Where the pressure line touches the saturation curve.
    std::span<const Vertex> contacts() const { return std::span(line_).subspan(1, line_.size() - 2); }

    /// The first vertex of the piece of the line that runs outwards from a sample.
    std::size_t pieceAt(std::size_t sample) const {
        // Counts the contacts at or before the sample, which is also the index of the piece's
        // first vertex. With contacts at samples 4 and 7, sample 3 gives 0, sample 4 gives 1 and
        // sample 7 gives 2.
        const auto beyond = std::ranges::upper_bound(contacts(), sample, {}, &Vertex::sample);
        return static_cast<std::size_t>(beyond - contacts().begin());
    }

    double fluxAfter(std::size_t vertex) const {
        return flux(line_[vertex].pressure - line_[vertex + 1].pressure, line_[vertex + 1].sd - line_[vertex].sd);
    }

    Face face(std::size_t sample) const {
        const Sample& at = samples_[sample];
        const Vertex& from = line_[pieceAt(sample)];
        const Vertex& to = line_[pieceAt(sample) + 1];
        const double way = to.sd > from.sd ? (at.sd - from.sd) / (to.sd - from.sd) : 0;
        return {temperature(winter_, at.position), std::lerp(from.pressure, to.pressure, way), at.saturation};
    }

    LayerState layerState(std::size_t innerFace, std::size_t outerFace) const {
        const std::size_t entering = pieceAt(innerFace);
        // The sample before the outer face still lies on the piece that reaches the face, whereas
        // `leaving` starts at the face if that is a contact. Their difference in flux is what
        // condenses on the face itself.
        const std::size_t arriving = pieceAt(outerFace - 1);
        const std::size_t leaving = pieceAt(outerFace);

        LayerState state{.inner = face(innerFace), .outer = face(outerFace)};
        state.fluxIn = fluxAfter(entering);
        state.fluxOut = fluxAfter(leaving);
        if (const double mass = winter_.hours * (fluxAfter(arriving) - state.fluxOut); mass >= leastFaceMass)
            state.outerFaceMass = mass;
        // True if there are contacts between the two faces. The zone runs from the first of them
        // to the last one at or before the outer face, measured in sd from the inner face. Its
        // mass stops at the arriving flux, so what condenses on the outer face is not counted
        // twice.
        if (arriving > entering) {
            const Vertex& first = line_[entering + 1];
            const Vertex& last = line_[leaving];
            const double origin = samples_[innerFace].sd;
            state.zone = {first.sd - origin, last.sd - origin, first.pressure, last.pressure,
                          winter_.hours * (state.fluxIn - fluxAfter(arriving))};
        }
        return state;
    }

    void addPressureSegments(std::vector<Segment>& segments, const LayerState& state, std::size_t innerFace,
                             std::size_t outerFace) const {
        const double from = samples_[innerFace].sd;
        const double to = samples_[outerFace].sd;
        // Within the zone the pressure follows the saturation curve, so no segment is added there.
        // A layer from sd 1 to 3 with a zone from 0.5 to 1.2 gets segments from 1 to 1.5 and from
        // 2.2 to 3.
        if (const CondensationZone& zone = state.zone; zone.end > 0) {
            segments.push_back({from, state.inner.pressure, from + zone.start, zone.startSaturation});
            segments.push_back({from + zone.end, zone.endSaturation, to, state.outer.pressure});
        } else {
            segments.push_back({from, state.inner.pressure, to, state.outer.pressure});
        }
    }

    /// Whether two successive contacts belong to one wet zone: they are neighbours, or lie in one layer and are not
    /// just its two faces.
    bool joined(const Vertex& inner, const Vertex& outer) const {
        if (outer.sample == inner.sample + 1)
            return true;
        // With faces at samples 0, 10 and 14, contacts 11 and 14 are joined, 10 and 14 are two
        // separate planes, and 9 and 11 are separate because a face lies between them. A next face
        // exists, as a contact lies before the last sample.
        const auto nextFace = std::ranges::upper_bound(faces_, inner.sample);
        const bool bothFaces = *(nextFace - 1) == inner.sample && *nextFace == outer.sample;
        return outer.sample <= *nextFace && !bothFaces;
    }

    double positionAt(double sd) const {
        // Needs an sd above 0 and no greater than the total, so that there is a sample on either
        // side. The one before is strictly smaller, which keeps the divisor above 0.
        const auto beyond = std::ranges::lower_bound(samples_, sd, {}, &Sample::sd);
        const Sample& before = *(beyond - 1);
        return std::lerp(before.position, beyond->position, (sd - before.sd) / (beyond->sd - before.sd));
    }

    /// The innermost plane or zone dries inwards, the outermost one outwards; a zone does so from its middle.
    double evaporation(const Period& summer) const {
        const std::span<const Vertex> wet = contacts();
        // Needs at least one contact, which `evaluate` checks. If all contacts are joined, both
        // searches span the same zone and it dries both ways from one middle. Wet planes between
        // the innermost and the outermost group do not enter the result.
        std::size_t innerEnd = 0;
        while (innerEnd + 1 < wet.size() && joined(wet[innerEnd], wet[innerEnd + 1]))
            ++innerEnd;
        std::size_t outerStart = wet.size() - 1;
        while (outerStart > 0 && joined(wet[outerStart - 1], wet[outerStart]))
            --outerStart;

        const double inner = std::midpoint(wet.front().sd, wet[innerEnd].sd);
        const double outer = std::midpoint(wet[outerStart].sd, wet.back().sd);
        const auto saturationAt = [&](double sd) { return saturationPressure(temperature(summer, positionAt(sd))); };
        const double inwards =
            flux(saturationAt(inner) - vapourPressure(summer.insideTemperature, summer.insideHumidity), inner);
        const double outwards = flux(
            saturationAt(outer) - vapourPressure(summer.outsideTemperature, summer.outsideHumidity), totalSd() - outer);
        // Only the sum is limited to 0: a negative flux on one side, where the air is more humid
        // than the wet plane, reduces the drying on the other.
        return std::max(0.0, summer.hours * (inwards + outwards));
    }

    Period winter_;
    std::vector<Sample> samples_;
    std::vector<std::size_t> faces_;  ///< the samples that are faces of layers
    std::vector<Vertex> line_;
};

}  // namespace

double uValue(std::span<const Layer> layers, SurfaceResistances surfaces) {
    // Surface resistances of 0.13 and 0.04 and layers of 4.83 add up to 5, which gives 0.2. A sum
    // of 0 yields 0, which callers take as no U-value.
    const double resistance = totalResistance(layers, surfaces);
    return resistance > 0 ? 1 / resistance : 0;
}

double weightPerArea(std::span<const Layer> layers) {
    double sum = 0;
    for (const Layer& layer : layers)
        sum += layer.density * layer.thickness;
    return sum;
}

float surfaceCorrection(float uValue) {
    // The upper limits are inclusive: 1.5 gets no correction, 2.5 gets 0.1, 3.1 gets 0.2 and
    // anything above gets 0.3.
    if (uValue <= 1.5F)
        return 0;
    if (uValue <= 2.5F)
        return 0.1F;
    return uValue <= 3.1F ? 0.2F : 0.3F;
}

double saturationPressure(double temperature) {
    // Water and ice have separate curves that nearly meet at 0 °C, at about 611 Pa. 20 °C gives
    // about 2340 Pa and -10 °C about 260 Pa.
    if (temperature >= 0)
        return 288.68 * std::pow(1.098 + temperature / 100, 8.02);
    // Below -148.6 °C the base would be negative, and `pow` with a fractional exponent would
    // return NaN; the limit gives 0 instead.
    return 4.689 * std::pow(std::max(0.0, 1.486 + temperature / 100), 12.3);
}

VapourCheck checkVapour(std::span<const Layer> layers, SurfaceResistances surfaces, const Period& winter,
                        const Period& summer) {
    return GlaserDiagram(layers, surfaces, winter).evaluate(summer);
}

}  // namespace partscalc
