/// The last sizing phase: the excess the sized net still has is spread over its branches once more, now with the
/// valves counting with the drop of their setting, and every element learns how the pressure divides along its
/// strand (`DropLine`, `ValveLine`).
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <initializer_list>

namespace pipecalc {

/// With presetting on: the valves are prepared, the strand valves take the excess top down and the thermostatic
/// and lockshield valves bottom up; then the excess left is spread and the line values are written.
void sizeValves(RcNet_t_& net);

/// The element calc flag of a pump-section start.
constexpr std::uint32_t RcCalcFlag_SectionStart = 0x200;

/// A valve record found on the pipes of a line, with the pipe that carries it and the valve element itself.
struct RcFoundValve {
    RcElementVentil_t_* valve = nullptr;
    RcElementsABC_t_* pipe = nullptr;
    RcElementsABC_t_* element = nullptr;
    explicit operator bool() const { return valve != nullptr; }
    /// What the sizing reads of the valve's place: the valve's number, the pipe's mass, size and excess.
    RcValveElement place() const;
};
/// The first valve record on the pipes of `x`'s line whose kind is in `kinds`. A list that starts with a strand
/// valve kind takes only valves that may take the whole excess of their strand (`MaxP`), and no thermostatic
/// valve of a consumer's own branch.
RcFoundValve findValve(RcElementsABC_t_& x, std::initializer_list<std::int16_t> kinds);
/// The valves of the net's thermostatic valves learn their available pressure and their largest admissible drop.
void prepareValves(RcNet_t_& net);
/// Presets the thermostatic valves at and below `x` for the pressure `target`; true when one of them was set.
bool presetSection(RcNet_t_& net, RcElementsABC_t_& x, float target, std::int32_t reference, int level, bool final);
/// Mode 1 strand valves top down, mode 3 thermostatic and lockshield valves bottom up.
void valvePass(RcNet_t_& net, std::int32_t nCurMode);
/// What is left of the excess `a` after the valves of `x`'s line took what they can.
double valveAbsorption(RcNet_t_& net, RcElementsABC_t_& x, double a, std::int32_t nCurMode);
/// Where the static pressures of a differential-pressure valve are read; null when there is none.
RcElementsABC_t_* measuringPoint(RcElementsABC_t_& x);
/// From both start elements: every stretch start (and every element behind a pump, transition or special-radiator
/// valve) takes the drop and the valve drop of its line, the elements below it take the same values, and a pump
/// shows its head as a negative line drop.
void writeLineValues(RcNet_t_& net);
/// The drop of the line that starts at `x`, Pa.
double lineDrop(RcNet_t_& net, RcElementsABC_t_& x);
/// The valve drops of the line that starts at `x`, up to its branch point or end element, Pa.
double lineValveDrop(RcNet_t_& net, RcElementsABC_t_& x);

}  // namespace pipecalc
