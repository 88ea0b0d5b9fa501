/// The sections the pumps of a net drive: each is a pair of corresponding elements, its start on the supply side
/// and its end on the return side. Found and checked in the analysis, before any size is known.
#pragma once

#include "pipecalc/calc/calc_net.h"

#include <unordered_map>

namespace pipecalc {

/// The element calc flags of the pump sections.
enum RcPumpSectionFlag_t_ : std::uint32_t {
    RcSection_Start = 0x200,
    RcSection_End = 0x400,
    /// The element lies on the critical path of its section.
    RcSection_Critical = 0x10,
    /// A mixer whose bypass a pump drives.
    RcSection_PumpedMixer = 0x2000000,
};

/// The pump flag the generator circuit has when neither it feeds consumers itself nor holds a fixed pump: its
/// first pump that is not fixed also takes the drop of the generator circuit.
constexpr std::uint32_t RcRun_GeneratorFeeds = 0x4000;

/// A mixer, whose bypass separates the circuit below it from the one above, or a branch element whose third
/// opening leads through one pipe or joint to a stopper: both take the circuit below as one of its own.
bool isMixerOrBranchPipe(const RcElementsABC_t_& e);

/// Marks the net's own section (supply start to return start), finds and checks the section of every pump, and
/// checks that every mixer is driven or starts or ends a section. False, with message 20 for each bad pump and 55
/// for each undriven mixer, when any is not.
bool checkPumpSections(RcNet_t_& net);

/// The section of one pump: the given start and end when both are given, else the nearest mixer above the pump
/// (at most seven steps up) or, failing that, the nearest element above it that is paired both ways with its
/// corresponding element. False, with message 20, when the section is not a valid pair.
bool checkPumpSection(RcNet_t_& net, RcElementsABC_t_& pump);

/// Writes the excess `a` into the line of `x` and hands every branch below the stretch end its own excess over
/// the smallest branch, added to what reaches the branch point. Below a mixer whose bypass no pump drives the
/// excess starts again from 0. From level 1 on the walk stays inside its section.
void distributeThrottle(RcNet_t_& net, RcElementsABC_t_& x, double a, int level);
/// The excess of the whole net, what the return side brings back over the generator's drop, spread from the
/// return start.
void distributeNetThrottle(RcNet_t_& net);
/// The head the pumps above the section start deliver on the way to the root, up to the next mixer, on both
/// sides; 0 for the generator circuit.
double upstreamHead(RcNet_t_& net, RcElementsABC_t_& start);

/// `upstreamHead` for many elements of one net whose pumps are sized: the sums of the elements passed on the way up
/// are kept, so that a walk ends where an earlier one has been.
class RcUpstreamHeads {
public:
    explicit RcUpstreamHeads(RcNet_t_& net) : net_(net) {}
    double of(RcElementsABC_t_& start);

private:
    /// The pumps' heads from `e` up to the root or to the first mixer or branch pipe, and whether that way passes
    /// the return start element.
    struct Up {
        double sum = 0;
        bool passesReturnStart = false;
    };
    Up up(RcElementsABC_t_* e);

    RcNet_t_& net_;
    std::unordered_map<const RcElementsABC_t_*, Up> known_;
};
/// The head every pump must deliver, section by section from the generator down, with the valves fully open;
/// warns about fixed pumps that are too weak and pumps that are not needed.
void sizePumps(RcNet_t_& net);

}  // namespace pipecalc
